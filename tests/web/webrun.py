#!/usr/bin/env python3
"""Runs the browser build once in headless Chromium and collects what the page leaves.

webrun.py WEB_DIR OUT_DIR [URL parameters, e.g. autoplay seed=3 frames=600 offscreen screenshot]

Serves WEB_DIR on 127.0.0.1 (a free port), opens tindrel.html?<parameters>&collect=/collect in
Chromium, and waits until the page has posted its run report (and screenshot) back. Writes
OUT_DIR/report.json, OUT_DIR/screenshot.png (when asked) and OUT_DIR/console.log, and prints the
seconds until the page's first frame and the run's frame rate as the report gives them.
Exit 0 when the page finished with status 0, 1 when it failed, 77 when no Chromium is found.
"""
import http.server
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

SKIP = 77


def find_chromium():
    for name in (os.environ.get("TINDREL_CHROMIUM", ""), "chromium", "chromium-browser", "google-chrome"):
        if name and shutil.which(name):
            return shutil.which(name)
    return None


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    web_dir, out_dir, params = sys.argv[1], sys.argv[2], sys.argv[3:]
    chromium = find_chromium()
    if not chromium:
        print("webrun: no chromium on PATH (set TINDREL_CHROMIUM)", file=sys.stderr)
        return SKIP
    os.makedirs(out_dir, exist_ok=True)
    collected = {}
    done = threading.Event()

    class Handler(http.server.SimpleHTTPRequestHandler):
        def __init__(self, *args, **kwargs):
            super().__init__(*args, directory=web_dir, **kwargs)

        def log_message(self, *args):
            pass

        def do_POST(self):
            what = urllib.parse.urlparse(self.path).query
            body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
            collected[what] = body
            self.send_response(204)
            self.end_headers()
            if what == "exit":
                done.set()

    http.server.SimpleHTTPRequestHandler.extensions_map[".wasm"] = "application/wasm"
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    port = server.server_address[1]
    query = "&".join(params + ["collect=/collect"])
    url = f"http://127.0.0.1:{port}/tindrel.html?{query}"

    profile = tempfile.mkdtemp(prefix="tindrel-chromium-")
    args = [chromium, "--headless", "--disable-gpu", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
            "--disable-quic", "--no-first-run", "--disable-background-networking", "--disable-component-update",
            "--disable-sync", "--autoplay-policy=no-user-gesture-required", "--enable-logging=stderr", "--v=0",
            "--window-size=" + os.environ.get("TINDREL_WEB_WINDOW", "800,600"), f"--user-data-dir={profile}",
            "--remote-debugging-port=0"]
    # Chromium's sandbox does not start as root; the project's users are not root.
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        args.append("--no-sandbox")
    log_path = os.path.join(out_dir, "console.log")
    started = time.monotonic()
    timeout = float(os.environ.get("TINDREL_WEB_TIMEOUT", "240"))
    with open(log_path, "wb") as log:
        browser = subprocess.Popen(args + [url], stdout=log, stderr=subprocess.STDOUT)
        try:
            finished = done.wait(timeout)
        finally:
            browser.terminate()
            try:
                browser.wait(10)
            except subprocess.TimeoutExpired:
                browser.kill()
                browser.wait()
            server.shutdown()
            shutil.rmtree(profile, ignore_errors=True)
    seconds = time.monotonic() - started
    if not finished:
        print(f"webrun: the page did not finish within {timeout:.0f} s (see {log_path})", file=sys.stderr)
        return 1
    with open(os.path.join(out_dir, "report.json"), "wb") as f:
        f.write(collected.get("report", b""))
    if "screenshot" in collected:
        with open(os.path.join(out_dir, "screenshot.png"), "wb") as f:
            f.write(collected["screenshot"])
    status = collected.get("exit", b"?").decode()
    print(f"webrun: page finished with status {status} after {seconds:.1f} s")
    return 0 if status == "0" else 1


if __name__ == "__main__":
    sys.exit(main())
