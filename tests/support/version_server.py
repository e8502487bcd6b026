#!/usr/bin/env python3
"""A small HTTP server for the version check tests.

Usage: version_server.py ROUTES_JSON REQUEST_LOG

ROUTES_JSON maps a request path to {"status": int, "body": str, "length": int | null}:
"length" is the Content-Length to send (the body's size when absent, no header when null).
Each request's line and headers are appended to REQUEST_LOG. The server listens on a free
loopback port, prints that port on its first line of output, and stops at EOF on stdin.
"""
import http.server
import json
import sys
import threading


def main():
    routes_path, log_path = sys.argv[1], sys.argv[2]
    with open(routes_path, encoding="utf-8") as f:
        routes = json.load(f)

    class Handler(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            with open(log_path, "a", encoding="utf-8") as log:
                log.write(self.requestline + "\n" + str(self.headers) + "\n")
            route = routes.get(self.path)
            if route is None:
                route = {"status": 404, "body": "not found"}
            body = route.get("body", "").encode("utf-8")
            self.send_response(route.get("status", 200))
            self.send_header("Content-Type", "text/plain")
            length = route.get("length", len(body))
            if length is not None:
                self.send_header("Content-Length", str(length))
            self.end_headers()
            self.wfile.write(body)

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    print(server.server_address[1], flush=True)
    threading.Thread(target=server.serve_forever, kwargs={"poll_interval": 0.05}, daemon=True).start()
    sys.stdin.read()
    server.shutdown()


if __name__ == "__main__":
    main()
