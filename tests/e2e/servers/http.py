"""Server kinds 'http' and 'http-stdout': scripted raw HTTP servers (see fakeserver.py).

A row's server entry: {'kind': ..., 'host': ..., 'port': ..., 'rules': [...]}.
'http': report() is the list of requests exactly as received, one per connection.
'http-stdout': the same server, which also notes, as it accepts each connection, how
much the program had written to its standard output by then; report() is
{'requests': [...], 'stdout_at_accept': [the output up to that point, one per connection]}.
"""
from fakeserver import FakeServer


def make(entry, work):
    return FakeServer(entry['host'], entry['port'], entry.get('rules', []))


class StdoutAtAccept:
    def __init__(self, entry):
        self._stdout = None
        self._marks = []
        self._server = FakeServer(entry['host'], entry['port'], entry.get('rules', []),
                                  on_accept=lambda: self._marks.append(self._stdout.written()))

    def watch(self, stdout):
        self._stdout = stdout

    def start(self):
        self._server.start()

    def stop(self):
        self._server.stop()

    def report(self):
        return {'requests': self._server.report(),
                'stdout_at_accept': [self._stdout.text(count) for count in self._marks]}


SERVER_KINDS = {'http': make, 'http-stdout': lambda entry, work: StdoutAtAccept(entry)}
