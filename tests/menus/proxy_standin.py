#!/usr/bin/env python3
"""A local HTTP proxy for tests: tunnels CONNECT requests to loopback ports only, after checking
Basic credentials. Each request line and the credentials it carried are logged."""
import argparse
import base64
import os
import select
import socket
import socketserver


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--port-file", required=True)
    args = parser.parse_args()
    expected = "Basic " + base64.b64encode(f"{args.user}:{args.password}".encode("latin-1")).decode()

    class Handler(socketserver.StreamRequestHandler):
        def read_request(self):
            request = self.rfile.readline().decode("latin-1").strip()
            headers = {}
            while True:
                line = self.rfile.readline().decode("latin-1").strip()
                if not line:
                    break
                name, _, value = line.partition(":")
                headers[name.strip().lower()] = value.strip()
            return request, headers

        def handle(self):
            # A client that asks without credentials first tries again on the same connection.
            while True:
                request, headers = self.read_request()
                if not request:
                    return
                credentials = headers.get("proxy-authorization", "")
                verdict = "good" if credentials == expected else "bad" if credentials else "none"
                with open(args.log, "a") as log:
                    log.write(f"{request}\t{verdict}\n")
                if credentials == expected:
                    break
                self.wfile.write(b"HTTP/1.1 407 Proxy Authentication Required\r\n"
                                 b"Proxy-Authenticate: Basic realm=\"standin\"\r\nContent-Length: 0\r\n\r\n")
                self.wfile.flush()
                if credentials:
                    return
            method, target, _ = (request.split(" ") + ["", "", ""])[:3]
            host, _, port = target.rpartition(":")
            if method != "CONNECT" or host not in ("127.0.0.1", "localhost"):
                self.wfile.write(b"HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n")
                return
            upstream = socket.create_connection(("127.0.0.1", int(port)), timeout=10)
            self.wfile.write(b"HTTP/1.1 200 Connection established\r\n\r\n")
            self.wfile.flush()
            sockets = [self.connection, upstream]
            while True:
                readable, _, _ = select.select(sockets, [], [], 10)
                if not readable:
                    break
                for s in readable:
                    data = s.recv(65536)
                    if not data:
                        upstream.close()
                        return
                    (upstream if s is self.connection else self.connection).sendall(data)

    class Server(socketserver.ThreadingTCPServer):
        daemon_threads = True
        allow_reuse_address = True

    server = Server(("127.0.0.1", 0), Handler)
    server.timeout = 60
    with open(args.port_file + ".part", "w") as f:
        f.write(str(server.server_address[1]))
    os.rename(args.port_file + ".part", args.port_file)
    timed_out = []
    server.handle_timeout = lambda: timed_out.append(True)
    # Stops by itself after a quiet minute when the test could not end it.
    while not timed_out:
        server.handle_request()


if __name__ == "__main__":
    main()
