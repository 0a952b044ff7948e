"""Server kind 'http': a scripted raw HTTP server (see fakeserver.py).

A row's server entry: {'kind': 'http', 'host': ..., 'port': ..., 'rules': [...]};
report() is the list of requests exactly as received, one per connection.
"""
from fakeserver import FakeServer


def make(entry, work):
    return FakeServer(entry['host'], entry['port'], entry.get('rules', []))


SERVER_KINDS = {'http': make}
