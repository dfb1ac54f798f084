#!/usr/bin/env python3
"""Local servers for the download tests, all on 127.0.0.1.

Usage: local_servers.py WORKDIR

Starts a plain HTTP origin, the same origin over TLS (with a certificate made in WORKDIR by
the openssl tool) and a forwarding HTTP proxy, and prints one line:
    http=PORT https=PORT proxy=PORT refused=PORT cert=PATH
"refused" is a port that refuses connections. Then it answers commands on stdin, one per
line; every answer ends with a line "END":
    log origin | log proxy   the request heads received, each followed by a line "--"
    clear                    forget the logged requests and hold /held again
    release                  let the requests waiting on /held be answered
It ends when stdin closes.

Origin paths:
    /body/N[?close|?chunked]  N bytes of the test pattern, with Content-Length, without it
                              (the end is the closed connection) or chunked
    /status/CODE              that status with a short body
    /moved                    302 with a short HTML body, to /body/1000
    /hops/N                   N redirects in a row, then /body/1000
    /loop                     302 to itself
    /truncated                announces 1000 bytes, sends 400 and closes
    /truncated-chunked        one chunk, then closes without the last chunk
    /stall                    announces 1000 bytes, sends 100, then nothing
    /drip/MS                  announces 1000 bytes and sends one every MS milliseconds
    /endless                  a body without length that never ends
    /held                     /body/1000 once "release" has come
"""

import socket
import ssl
import subprocess
import sys
import threading
import time

LOCAL = "127.0.0.1"

lock = threading.Lock()
logs = {"origin": [], "proxy": []}
released = threading.Event()


# The test pattern repeats every 97 * 251 bytes: big bodies are copies of one period.
PERIOD = 97 * 251
ONE_PERIOD = bytes((i * 31 + i // 97) % 251 for i in range(PERIOD))


def pattern(n):
    return (ONE_PERIOD * (n // PERIOD + 1))[:n]


def record(server, head):
    with lock:
        logs[server].append(head.decode("latin-1"))


def read_head(conn):
    data = b""
    while b"\r\n\r\n" not in data:
        chunk = conn.recv(4096)
        if not chunk:
            return None, b""
        data += chunk
    head, rest = data.split(b"\r\n\r\n", 1)
    return head, rest


def respond(conn, status, body, headers=()):
    lines = ["HTTP/1.1 %d Test" % status, "Connection: close"]
    lines += list(headers)
    lines.append("Content-Length: %d" % len(body))
    conn.sendall(("\r\n".join(lines) + "\r\n\r\n").encode("latin-1") + body)


def redirect(conn, location):
    respond(conn, 302, b"<html>przeniesiono</html>", ["Location: " + location])


def send_body(conn, size, mode):
    body = pattern(size)
    if mode == "close":
        conn.sendall(b"HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + body)
    elif mode == "chunked":
        conn.sendall(b"HTTP/1.1 200 OK\r\nConnection: close\r\nTransfer-Encoding: chunked\r\n\r\n")
        for start in range(0, size, 7000):
            piece = body[start:start + 7000]
            conn.sendall(b"%x\r\n" % len(piece) + piece + b"\r\n")
        conn.sendall(b"0\r\n\r\n")
    else:
        respond(conn, 200, body)


def wait_for_close(conn):
    while conn.recv(4096):
        pass


def origin(conn):
    head, _ = read_head(conn)
    if head is None:
        return
    record("origin", head)
    target = head.split(b"\r\n", 1)[0].split(b" ")[1].decode("latin-1")
    path, _, query = target.partition("?")
    parts = path.strip("/").split("/")
    if parts[0] == "body":
        send_body(conn, int(parts[1]), query)
    elif parts[0] == "status":
        respond(conn, int(parts[1]), b"blad %s" % parts[1].encode())
    elif parts[0] == "moved":
        redirect(conn, "/body/1000")
    elif parts[0] == "hops":
        left = int(parts[1])
        redirect(conn, "/hops/%d" % (left - 1) if left > 0 else "/body/1000")
    elif parts[0] == "loop":
        redirect(conn, "/loop")
    elif parts[0] == "truncated":
        conn.sendall(b"HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 1000\r\n\r\n"
                     + pattern(400))
    elif parts[0] == "truncated-chunked":
        conn.sendall(b"HTTP/1.1 200 OK\r\nConnection: close\r\nTransfer-Encoding: chunked\r\n\r\n"
                     + b"190\r\n" + pattern(400) + b"\r\n")
    elif parts[0] == "stall":
        conn.sendall(b"HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 1000\r\n\r\n"
                     + pattern(100))
        wait_for_close(conn)
    elif parts[0] == "drip":
        conn.sendall(b"HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 1000\r\n\r\n")
        for byte in pattern(1000):
            time.sleep(int(parts[1]) / 1000)
            conn.sendall(bytes([byte]))
    elif parts[0] == "endless":
        conn.sendall(b"HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n")
        while True:
            conn.sendall(ONE_PERIOD)
    elif parts[0] == "held":
        released.wait()
        send_body(conn, 1000, "")
    else:
        respond(conn, 404, b"brak")


def relay(source, sink):
    try:
        while True:
            data = source.recv(65536)
            if not data:
                break
            sink.sendall(data)
    except OSError:
        pass
    finally:
        try:
            sink.shutdown(socket.SHUT_WR)
        except OSError:
            pass


def split_host_port(text):
    host, _, port = text.rpartition(":")
    return host, int(port)


def proxy(conn):
    head, rest = read_head(conn)
    if head is None:
        return
    record("proxy", head)
    lines = head.decode("latin-1").split("\r\n")
    method, target, version = lines[0].split(" ")
    if method == "CONNECT":
        host, port = split_host_port(target)
    else:
        address = target.split("://", 1)[1]
        hostport, _, path = address.partition("/")
        host, port = split_host_port(hostport)
    if host != LOCAL:
        respond(conn, 502, b"tylko 127.0.0.1")
        return
    upstream = socket.create_connection((LOCAL, port))
    with upstream:
        if method == "CONNECT":
            conn.sendall(b"HTTP/1.1 200 Connection established\r\n\r\n")
            upstream.sendall(rest)
        else:
            # Hop-by-hop headers stay with the proxy, as in every real one.
            kept = [line for line in lines[1:]
                    if not line.lower().startswith(("proxy-", "connection:"))]
            request = ["%s /%s %s" % (method, path, version)] + kept + ["Connection: close"]
            upstream.sendall(("\r\n".join(request) + "\r\n\r\n").encode("latin-1") + rest)
        back = threading.Thread(target=relay, args=(upstream, conn), daemon=True)
        back.start()
        relay(conn, upstream)
        back.join()


def serve(listener, handler, tls=None):
    def run(conn):
        try:
            if tls is not None:
                conn = tls.wrap_socket(conn, server_side=True)
            handler(conn)
        except (OSError, ssl.SSLError, ValueError, IndexError):
            pass
        finally:
            conn.close()

    while True:
        conn, _ = listener.accept()
        threading.Thread(target=run, args=(conn,), daemon=True).start()


def listen():
    listener = socket.socket()
    listener.bind((LOCAL, 0))
    listener.listen(64)
    return listener


def make_certificate(workdir):
    cert, key = workdir + "/cert.pem", workdir + "/key.pem"
    subprocess.run(["openssl", "req", "-x509", "-newkey", "ec",
                    "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                    "-keyout", key, "-out", cert, "-days", "2", "-subj", "/CN=127.0.0.1",
                    "-addext", "subjectAltName=IP:127.0.0.1"],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return cert, key


def main():
    cert, key = make_certificate(sys.argv[1])
    tls = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    tls.load_cert_chain(cert, key)

    plain, secure, forwarder = listen(), listen(), listen()
    # Bound but not listening: connections to it are refused.
    refused = socket.socket()
    refused.bind((LOCAL, 0))

    for listener, handler, context in ((plain, origin, None), (secure, origin, tls),
                                       (forwarder, proxy, None)):
        threading.Thread(target=serve, args=(listener, handler, context), daemon=True).start()

    print("http=%d https=%d proxy=%d refused=%d cert=%s" % (
        plain.getsockname()[1], secure.getsockname()[1], forwarder.getsockname()[1],
        refused.getsockname()[1], cert), flush=True)

    for line in sys.stdin:
        words = line.split()
        if words[:1] == ["log"]:
            with lock:
                for head in logs[words[1]]:
                    print(head.replace("\r\n", "\n"))
                    print("--")
        elif words == ["clear"]:
            with lock:
                for entries in logs.values():
                    entries.clear()
            released.clear()
        elif words == ["release"]:
            released.set()
        print("END", flush=True)


if __name__ == "__main__":
    main()
