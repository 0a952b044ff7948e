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
  close    accept and close at once, reading nothing

A request that no rule matches gets a 404 with no headers.
"""

import os
import socket
import threading
import time

ALLOWED_HOSTS = ("127.0.0.1", "169.254.169.254")
REASONS = {200: "OK", 401: "Unauthorized", 403: "Forbidden", 404: "Not Found",
           405: "Method Not Allowed", 500: "Internal Server Error"}
READ_LIMIT_S = 1.0     # a request that has not ended by then is taken as it is
SILENCE_LIMIT_S = 3.0  # a silent connection is held at most this long


def why_not_private_network():
    """Empty when this process is in a network namespace of its own whose only
    routes are on lo, with no default route; else why not."""
    try:
        own = os.readlink("/proc/self/ns/net")
    except OSError:
        return "the network namespace can't be read"
    try:
        if own == os.readlink("/proc/1/ns/net"):
            return "this is the network namespace of process 1"
    except OSError:
        pass  # process 1 hidden from us: the routes decide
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

    def __init__(self, host, port, rules, lifetime_s=60.0):
        if host not in ALLOWED_HOSTS:
            raise ValueError("fake servers listen on %s only, not %s" % (" or ".join(ALLOWED_HOSTS), host))
        why = why_not_private_network()
        if why:
            raise RuntimeError("refusing to listen outside a private network namespace: " + why)
        self.host, self.port, self.rules = host, port, list(rules)
        self.requests = []  # exact request bytes, one per connection
        self._lock = threading.Lock()
        self._stop = threading.Event()
        self._deadline = time.monotonic() + lifetime_s
        self._listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self._listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self._listener.bind((host, port))
        self._listener.listen(16)
        self._listener.settimeout(0.05)
        self._workers = []
        self._thread = threading.Thread(target=self._serve, daemon=True)
        self._thread.start()

    def _serve(self):
        while not self._stop.is_set() and time.monotonic() < self._deadline:
            try:
                conn, _ = self._listener.accept()
            except socket.timeout:
                continue
            except OSError:
                return
            worker = threading.Thread(target=self._answer, args=(conn,), daemon=True)
            worker.start()
            self._workers.append(worker)

    def _rule_for(self, request):
        text = request.decode("latin-1")
        for rule in self.rules:
            if text.startswith(rule.get("match", "")):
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
        with conn:
            first = self.rules[0] if self.rules else {}
            if first.get("close") and not first.get("match"):
                with self._lock:
                    self.requests.append(b"")
                return
            request = self._read_request(conn)
            with self._lock:
                self.requests.append(request)
            rule = self._rule_for(request)
            if rule.get("close"):
                return
            if rule.get("silence"):
                end = time.monotonic() + SILENCE_LIMIT_S
                while time.monotonic() < end and not self._stop.is_set():
                    try:
                        if not conn.recv(4096):
                            return
                    except socket.timeout:
                        continue
                    except OSError:
                        return
                return
            delay = rule.get("delay", 0)
            if delay:
                self._stop.wait(min(delay, SILENCE_LIMIT_S))
            try:
                conn.sendall(build_reply(rule))
            except OSError:
                pass

    def stop(self):
        self._stop.set()
        self._thread.join(2.0)
        for worker in self._workers:
            worker.join(SILENCE_LIMIT_S + 1.0)
        self._listener.close()
        with self._lock:
            return list(self.requests)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()
