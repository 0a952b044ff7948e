"""Server kind 'http': a scripted raw HTTP server (see fakeserver.py).

Spec: {'kind': 'http', 'host': ..., 'port': ..., 'rules': [...]}; report() is the
list of requests exactly as received, one per connection.
"""
from fakeserver import FakeServer


def make(spec, work):
    return FakeServer(spec['host'], spec['port'], spec.get('rules', []))


SERVER_KINDS = {'http': make}
