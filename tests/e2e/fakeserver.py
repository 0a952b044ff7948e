"""Scripted raw HTTP servers for the cloud scenarios.

A server listens on 127.0.0.1 or 169.254.169.254 only, and only inside a
private network namespace. Each connection's request bytes are recorded
exactly. The answer is picked by the first rule whose `match` begins the
request (the request line, e.g. "PUT /latest/api/token"); a rule says:

  status   int, the status line's code (default 200)
  reason   the status line's text (default from the code)
  headers  list of "Name: value" lines (default none)
  body     text of the body (default "")
  raw      bytes sent in place of the whole reply (oversized, unframed...)
  size     pad the reply with "x" to exactly this many bytes
  delay    seconds to wait before answering
  silence  accept, read, never answer (until the client closes)
  close    close at once (a rule without `match` closes before reading)
  times    the rule answers only its first `times` matching requests

A request that no rule matches gets a 404 with no headers. The harness's
server hook (servers/http.py) builds these from a row's server entry; bench/cloud
uses them directly.
"""

import socket
import threading
import time

ALLOWED_HOSTS = ("127.0.0.1", "169.254.169.254")
REASONS = {200: "OK", 401: "Unauthorized", 403: "Forbidden", 404: "Not Found",
           405: "Method Not Allowed", 500: "Internal Server Error"}
READ_LIMIT_S = 1.0     # a request that has not ended by then is taken as it is
SILENCE_LIMIT_S = 3.0  # a silent connection is held at most this long


def why_not_private_network():
    """Empty when this process's network namespace can reach nothing but itself:
    no default route and every IPv4 route on lo; else why not."""
    try:
        with open("/proc/self/net/route") as routes:
            next(routes, None)
            for line in routes:
                fields = line.split()
                if len(fields) < 2:
                    continue
                if fields[1] == "00000000":
                    return "there is a default route on " + fields[0]
                if fields[0] != "lo":
                    return "there is a route on " + fields[0]
    except OSError:
        return "no IPv4 route table"
    try:
        with open("/proc/self/net/ipv6_route") as routes:
            for line in routes:
                fields = line.split()
                if len(fields) >= 10 and fields[0] == "0" * 32 and fields[1] == "00" and fields[9] != "lo":
                    return "there is an IPv6 default route on " + fields[9]
    except OSError:
        pass
    return ""


def build_reply(rule):
    if "raw" in rule:
        data = rule["raw"]
        return data.encode("latin-1") if isinstance(data, str) else data
    status = rule.get("status", 200)
    reason = rule.get("reason", REASONS.get(status, "Status"))
    head = "HTTP/1.1 %d %s\r\n" % (status, reason)
    for line in rule.get("headers", []):
        head += line + "\r\n"
    body = rule.get("body", "")
    data = (head + "\r\n").encode("latin-1") + (body.encode("latin-1") if isinstance(body, str) else body)
    size = rule.get("size")
    if size is not None:
        data = data + b"x" * max(0, size - len(data))
    return data


class FakeServer:
    """One listening socket, served on a thread until stop()."""

    def __init__(self, host, port, rules, lifetime_s=60.0, on_accept=None):
        if host not in ALLOWED_HOSTS:
            raise ValueError("fake servers listen on %s only, not %s" % (" or ".join(ALLOWED_HOSTS), host))
        self.host, self.port, self.rules = host, port, [dict(rule) for rule in rules]
        self._on_accept = on_accept  # called on the serving thread as each connection is accepted
        self.requests = []  # exact request bytes, one per connection
        self._lifetime_s = lifetime_s
        self._lock = threading.Lock()
        self._stop = threading.Event()
        self._workers = []
        self._thread = None
        self._listener = None

    def start(self):
        """Binds and listens before it returns; serves from daemon threads."""
        why = why_not_private_network()
        if why:
            raise RuntimeError("refusing to listen outside a private network namespace: " + why)
        self._deadline = time.monotonic() + self._lifetime_s
        self._listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self._listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self._listener.bind((self.host, self.port))
        self._listener.listen(16)
        self._listener.settimeout(0.05)
        self._thread = threading.Thread(target=self._serve, daemon=True)
        self._thread.start()
        return self

    def _serve(self):
        # Answers on this thread: the client waits only 5 ms for a reply, so no
        # thread start may stand between its request and the answer.
        while not self._stop.is_set() and time.monotonic() < self._deadline:
            try:
                conn, _ = self._listener.accept()
            except socket.timeout:
                continue
            except OSError:
                return
            if self._on_accept is not None:
                self._on_accept()
            self._answer(conn)

    def _rule_for(self, request):
        text = request.decode("latin-1")
        with self._lock:
            for rule in self.rules:
                if not text.startswith(rule.get("match", "")):
                    continue
                if "times" in rule:
                    if rule["times"] <= 0:
                        continue
                    rule["times"] -= 1
                return rule
        return {"status": 404}

    def _read_request(self, conn):
        data = b""
        end = time.monotonic() + READ_LIMIT_S
        conn.settimeout(0.05)
        while b"\r\n\r\n" not in data and time.monotonic() < end and not self._stop.is_set():
            try:
                chunk = conn.recv(4096)
            except socket.timeout:
                continue
            except OSError:
                break
            if not chunk:
                break
            data += chunk
        return data

    def _answer(self, conn):
        first = self.rules[0] if self.rules else {}
        if first.get("close") and "match" not in first:
            with self._lock:
                self.requests.append(b"")
            conn.close()
            return
        request = self._read_request(conn)
        with self._lock:
            self.requests.append(request)
        rule = self._rule_for(request)
        if rule.get("silence") or rule.get("delay"):
            worker = threading.Thread(target=self._finish_late, args=(conn, rule), daemon=True)
            worker.start()
            self._workers.append(worker)
            return
        with conn:
            if not rule.get("close"):
                self._send(conn, rule)

    def _finish_late(self, conn, rule):
        with conn:
            if rule.get("silence"):
                end = time.monotonic() + SILENCE_LIMIT_S
                while time.monotonic() < end and not self._stop.is_set():
                    try:
                        if not conn.recv(4096):
                            return  # the client gave up
                    except socket.timeout:
                        continue
                    except OSError:
                        return
                return
            self._stop.wait(min(rule["delay"], SILENCE_LIMIT_S))
            self._send(conn, rule)

    @staticmethod
    def _send(conn, rule):
        try:
            conn.sendall(build_reply(rule))
        except OSError:
            pass  # the client has gone: its time-out ended the exchange

    def stop(self):
        """Bounded: the serving thread and every connection end within a few seconds."""
        self._stop.set()
        if self._thread is not None:
            self._thread.join(2.0)
        for worker in self._workers:
            worker.join(SILENCE_LIMIT_S + 1.0)
        if self._listener is not None:
            self._listener.close()

    def report(self):
        """The requests as received, one text per connection (bytes as latin-1)."""
        with self._lock:
            return [request.decode("latin-1") for request in self.requests]

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()


def main(argv):
    """fakeserver.py HOST PORT RULES_JSON [SECONDS]: serves until killed or SECONDS end."""
    import json
    import signal
    import sys
    host, port, rules = argv[1], int(argv[2]), json.loads(argv[3])
    seconds = float(argv[4]) if len(argv) > 4 else 600.0
    server = FakeServer(host, port, rules, lifetime_s=seconds).start()
    done = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: done.set())
    print("listening", flush=True)
    done.wait(seconds)
    server.stop()
    sys.stdout.write("%d requests\n" % len(server.report()))


if __name__ == "__main__":
    import sys
    main(sys.argv)
