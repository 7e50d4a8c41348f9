#!/usr/bin/env python3
"""The browser build in a real headless Chromium, against the native game.

check_web.py --root SRC --native TINDREL --out DIR [--seed N] [--frames F]

Builds the browser version (scripts/web.sh) and plays the same autoplay session in Chromium twice
rendered (?autoplay&seed=N&frames=F&offscreen: WebGL with a fixed frame time) and twice headless
(&headless: the game's logic alone, whose report holds the runs, the pools and what was stored).
Checks that
  - every run finishes and writes its report; the rendered ones save a screenshot,
  - runs of one seed repeat each other byte for byte: reports (timing left out) and screenshots,
  - the reports match the native game's for the same flags, all but timing; when they differ, the
    first frame whose report differs is found by halving the frame count, and named.
Exit 77 (skipped) with the reason when emcc or Chromium is missing, or TINDREL_WEB is 0.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77
HERE = os.path.dirname(os.path.abspath(__file__))


def skip(reason):
    print(f"check_web: skipped: {reason}")
    sys.exit(SKIP)


def without_timing(text):
    report = json.loads(text)
    report.pop("timing", None)
    return json.dumps(report, indent=2, sort_keys=True)


def web_run(web_dir, out, seed, frames, mode, shot=False):
    params = ["autoplay", f"seed={seed}", f"frames={frames}", mode] + (["screenshot"] if shot else [])
    rc = subprocess.call([sys.executable, os.path.join(HERE, "webrun.py"), web_dir, out] + params)
    if rc != 0:
        with open(os.path.join(out, "console.log"), errors="replace") as log:
            tail = [line for line in log if "CONSOLE" in line][-20:]
        sys.exit(f"check_web: the page failed (exit {rc}); its console's last lines:\n" + "".join(tail))
    with open(os.path.join(out, "report.json")) as f:
        return f.read()


def native_run(native, work, seed, frames, mode):
    data = tempfile.mkdtemp(prefix="tindrel-native-", dir=work)
    report = os.path.join(data, "report.json")
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    subprocess.run([native, f"--{mode}", "--autoplay", "--seed", str(seed), "--frames", str(frames),
                    "--data-dir", data, "--report", report], env=env, check=True, stdout=subprocess.DEVNULL)
    with open(report) as f:
        return f.read()


def first_divergent_frame(native, web_dir, work, seed, frames, mode):
    """The smallest frame count whose reports differ (they agree at 1 frame less)."""
    low, high = 0, frames  # agree at low (0 frames: nothing run), differ at high
    while high - low > 1:
        mid = (low + high) // 2
        web = without_timing(web_run(web_dir, os.path.join(work, f"bisect-{mid}"), seed, mid, mode))
        same = web == without_timing(native_run(native, work, seed, mid, mode))
        low, high = (mid, high) if same else (low, mid)
    return high


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--native", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--seed", type=int, default=7)
    parser.add_argument("--frames", type=int, default=300, help="frames of the rendered runs")
    parser.add_argument("--headless-frames", type=int, default=3600, help="frames of the headless runs")
    args = parser.parse_args()

    if os.environ.get("TINDREL_WEB", "") == "0":
        skip("TINDREL_WEB is 0 (TINDREL_WEB=1 scripts/setup.sh installs the browser build's tools)")
    for tool in ("emcc", "tclsh"):
        if not shutil.which(tool):
            skip(f"{tool} is not installed (TINDREL_WEB=1 scripts/setup.sh installs it)")
    if not any(shutil.which(n) for n in (os.environ.get("TINDREL_CHROMIUM", ""), "chromium") if n):
        skip("chromium is not installed (TINDREL_WEB=1 scripts/setup.sh installs it)")

    started = time.monotonic()
    subprocess.run(["bash", os.path.join(args.root, "scripts", "web.sh")], check=True)
    print(f"check_web: web build ready in {time.monotonic() - started:.0f} s")
    web_dir = os.path.join(args.root, "build", "web")
    shutil.rmtree(args.out, ignore_errors=True)
    os.makedirs(args.out)

    failures = []
    reports = {}
    for mode, frames in (("offscreen", args.frames), ("headless", args.headless_frames)):
        shot = mode == "offscreen"
        runs = [web_run(web_dir, os.path.join(args.out, f"{mode}{i}"), args.seed, frames, mode, shot)
                for i in (1, 2)]
        reports[mode] = runs[0]
        if without_timing(runs[0]) != without_timing(runs[1]):
            failures.append("two %s browser runs of seed %d differ:\n%s\n---\n%s" %
                            (mode, args.seed, without_timing(runs[0]), without_timing(runs[1])))
        if shot:
            pictures = []
            for i in (1, 2):
                path = os.path.join(args.out, f"{mode}{i}", "screenshot.png")
                pictures.append(open(path, "rb").read() if os.path.exists(path) else b"")
            if not pictures[0]:
                failures.append(f"the {mode} browser run saved no screenshot")
            elif pictures[0] != pictures[1]:
                failures.append(f"the screenshots of two {mode} browser runs of seed {args.seed} differ")
        native = native_run(args.native, args.out, args.seed, frames, mode)
        if without_timing(native) == without_timing(runs[0]):
            print(f"check_web: the browser's --{mode} report matches the native one (all but timing)")
            continue
        frame = first_divergent_frame(args.native, web_dir, args.out, args.seed, frames, mode)
        failures.append(f"the browser's --{mode} report differs from the native one from frame {frame} on:\n"
                        f"{without_timing(runs[0])}\n--- native\n{without_timing(native)}")
    timing = json.loads(reports["offscreen"]).get("timing", {})
    print("check_web: rendered browser run: first frame after %.2f s, %.1f frames per second" %
          (timing.get("firstFrameSeconds", 0), timing.get("framesPerSecond", 0)))
    for failure in failures:
        print("check_web: " + failure)
    print(f"check_web: {args.out} holds the reports, screenshots and console logs")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
