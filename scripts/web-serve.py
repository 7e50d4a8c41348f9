#!/usr/bin/env python3
"""web-serve.py DIR [--config FILE] [--port N]: serves the browser build on 127.0.0.1.

The first free port from N (default 47900) on is taken and one line names the address. With
--config, /leaderboard.json answers with that file (the leaderboard configuration the local service
was started with), which the page copies into its data folder on first start. Runs until stopped.
"""
import argparse
import http.server
import os
import signal
import sys


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("dir")
    parser.add_argument("--config")
    parser.add_argument("--port", type=int, default=int(os.environ.get("TINDREL_WEB_PORT", "47900")))
    args = parser.parse_args()
    root = os.path.abspath(args.dir)

    class Handler(http.server.SimpleHTTPRequestHandler):
        def __init__(self, *a, **kw):
            super().__init__(*a, directory=root, **kw)

        def log_message(self, *a):
            pass

        def do_GET(self):
            if self.path.split("?")[0] == "/leaderboard.json" and args.config:
                try:
                    with open(args.config, "rb") as f:
                        body = f.read()
                except OSError:
                    self.send_error(404)
                    return
                self.send_response(200)
                self.send_header("Content-Type", "application/json")
                self.send_header("Content-Length", str(len(body)))
                self.send_header("Cache-Control", "no-store")
                self.end_headers()
                self.wfile.write(body)
                return
            super().do_GET()

    Handler.extensions_map[".wasm"] = "application/wasm"
    for port in range(args.port, args.port + 20):
        try:
            server = http.server.ThreadingHTTPServer(("127.0.0.1", port), Handler)
            break
        except OSError:
            continue
    else:
        sys.exit(f"web-serve: no free port from {args.port} to {args.port + 19}")
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    print(f"play: the game is at http://127.0.0.1:{port}/tindrel.html (Ctrl+C stops)", file=sys.stderr, flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
