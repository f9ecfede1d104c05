#!/usr/bin/env python3
"""The frame loop's two figures, for one or more builds, pinned to one core,
on a virtual X display of its own (Xvfb, Mesa's software OpenGL):

  bench/frame_loop.py [--core N] [--pairs P] [--runs R] LABEL=BUILD_DIR [...]

- screenshot: `lumivex --paused --screenshot F --frames 120` against
  `--frames 1`, whole runs (start to exit), in P alternating pairs, every
  build in each round; the median of each and the median ratio.
- idle: an idle window's buffer swaps from 1 s to 4 s after its first,
  counted by bench/SwapCounter.cpp (build/bench/swap_counter.so, or --counter;
  loaded with LD_PRELOAD), over 3 s:
  the median of R runs, as frames a second.

Each run starts in a fresh folder holding a copy of data/Lumivex.glsl.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def start_display():
    """A virtual display of its own: Xvfb picks a free number and says which."""
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as f:
        number = f.readline().strip()
    if not number:
        xvfb.wait()
        sys.exit("frame_loop.py: no virtual display started")
    return xvfb, ":" + number


def work_folder():
    folder = tempfile.mkdtemp(prefix="lumivex-frame-loop-")
    shutil.copy(os.path.join(ROOT, "data", "Lumivex.glsl"), folder)
    return folder


def screenshot_seconds(build, core, env, frames):
    folder = work_folder()
    start = time.monotonic()
    subprocess.run(["taskset", "-c", str(core), os.path.abspath(build) + "/lumivex", "--paused",
                    "--screenshot", "shot.png", "--frames", str(frames)],
                   cwd=folder, env=env, check=True, stdout=subprocess.DEVNULL)
    took = time.monotonic() - start
    shutil.rmtree(folder)
    return took


def idle_rate(build, core, env, counter):
    folder = work_folder()
    count_file = os.path.join(folder, "swaps.txt")
    run_env = dict(env, LD_PRELOAD=counter, LUMIVEX_SWAP_COUNT=count_file)
    run = subprocess.Popen(["taskset", "-c", str(core), os.path.abspath(build) + "/lumivex"],
                           cwd=folder, env=run_env, stdout=subprocess.DEVNULL)
    deadline = time.monotonic() + 20
    while not os.path.exists(count_file) and time.monotonic() < deadline and run.poll() is None:
        time.sleep(0.1)
    time.sleep(0.1)
    run.terminate()
    run.wait()
    with open(count_file) as f:
        swaps = int(f.read().split()[0])
    shutil.rmtree(folder)
    return swaps / 3.0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--core", type=int, default=7)
    parser.add_argument("--pairs", type=int, default=5)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--counter", default=os.path.join(ROOT, "build", "bench", "swap_counter.so"),
                        help="the swap counter, from any build of this tree")
    parser.add_argument("builds", nargs="+", help="LABEL=BUILD_DIR")
    args = parser.parse_args()
    builds = [b.split("=", 1) for b in args.builds]
    counter = os.path.abspath(args.counter)
    xvfb, display = start_display()
    env = dict(os.environ, DISPLAY=display)
    try:
        one = {label: [] for label, _ in builds}
        many = {label: [] for label, _ in builds}
        for _ in range(args.pairs):
            for label, build in builds:
                one[label].append(screenshot_seconds(build, args.core, env, 1))
                many[label].append(screenshot_seconds(build, args.core, env, 120))
        rates = {label: [] for label, _ in builds}
        for _ in range(args.runs):
            for label, build in builds:
                rates[label].append(idle_rate(build, args.core, env, counter))
    finally:
        xvfb.terminate()
        xvfb.wait()
    print("| build | --frames 1 ms | --frames 120 ms | 120 / 1 | idle frames a second |")
    print("|---|---|---|---|---|")
    for label, _ in builds:
        ratios = [m / o for m, o in zip(many[label], one[label])]
        print("| %s | %.0f | %.0f | %.2f | %.1f |" % (label, 1000 * statistics.median(one[label]),
                                                    1000 * statistics.median(many[label]),
                                                    statistics.median(ratios), statistics.median(rates[label])))


if __name__ == "__main__":
    main()
