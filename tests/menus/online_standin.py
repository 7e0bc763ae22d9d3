#!/usr/bin/env python3
"""A local stand-in for the online service, for tests: HTTPS on loopback, canned answers per path,
and a log of every request it received (one JSON object a line)."""
import argparse
import base64
import email.parser
import email.policy
import http.server
import json
import os
import socketserver
import ssl
import time
import urllib.parse

# How long a stalling answer waits before its body: longer than any limit a test sets.
STALL_SECONDS = 20
# The piece an endless answer sends at a time.
ENDLESS_PIECE = b"x" * 65536


def parse_form(content_type, body):
    if content_type.startswith("multipart/form-data"):
        message = email.parser.BytesParser(policy=email.policy.HTTP).parsebytes(
            b"Content-Type: " + content_type.encode() + b"\r\n\r\n" + body)
        parts = []
        for part in message.iter_parts():
            parts.append({
                "name": part.get_param("name", header="content-disposition"),
                "filename": part.get_filename(),
                "content": base64.b64encode(part.get_payload(decode=True) or b"").decode(),
            })
        return {"multipart": parts}
    return {"fields": urllib.parse.parse_qs(body.decode("latin-1"), keep_blank_values=True, encoding="latin-1")}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--answers", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--port-file", required=True)
    args = parser.parse_args()

    class Handler(http.server.BaseHTTPRequestHandler):
        def do_POST(self):
            length = int(self.headers.get("Content-Length", "0"))
            body = self.rfile.read(length)
            record = {"path": self.path, "expect": self.headers.get("Expect")}
            record.update(parse_form(self.headers.get("Content-Type", ""), body))
            with open(args.log, "a") as log:
                log.write(json.dumps(record) + "\n")
            with open(args.answers) as f:
                answers = json.load(f)
            answer = answers.get(self.path, {"status": 404, "body": ""})
            payload = answer["body"].encode("latin-1")
            self.send_response(answer.get("status", 200))
            mode = answer.get("mode", "whole")
            if mode == "endless":
                # No length: the answer would end when the connection does.
                self.end_headers()
                try:
                    while True:
                        self.wfile.write(ENDLESS_PIECE)
                except OSError:
                    return
            self.send_header("Content-Length", str(len(payload)))
            self.end_headers()
            if mode == "stall":
                # The headers at once, the body only after a long silence.
                self.wfile.flush()
                time.sleep(STALL_SECONDS)
            try:
                self.wfile.write(payload)
            except OSError:
                pass

        def log_message(self, *_):
            pass

    class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
        daemon_threads = True
        timed_out = False

        def handle_timeout(self):
            self.timed_out = True

    server = Server(("127.0.0.1", 0), Handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    server.timeout = 60
    with open(args.port_file + ".part", "w") as f:
        f.write(str(server.server_address[1]))
    os.rename(args.port_file + ".part", args.port_file)
    # Serves until the test ends it; one left behind stops by itself after a quiet minute.
    while not server.timed_out:
        try:
            server.handle_request()
        except (ssl.SSLError, OSError):
            pass


if __name__ == "__main__":
    main()
