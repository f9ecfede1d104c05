#!/usr/bin/env python3
"""What the shown control panel costs, in CPU time of the whole process
(every thread: Mesa's software renderer fills pixels on threads of its own),
for one or more builds, pinned to one core, on a virtual X display of its
own (Xvfb, Mesa's software OpenGL):

  bench/panel_cpu.py [--core N or LIST] [--rounds R] LABEL=BUILD_DIR [...]

Each round runs every build, one right after the other:
- bench: `control_panel_bench`'s frame_at_60 row, whole frames at 800 x 600
  and 60 a second, the panel hidden and shown in alternating blocks: its
  CPU per frame in each and shown over hidden;
- program: `lumivex` and `lumivex --panel`, the CPU time of the process
  (/proc/PID/stat) from 1 s to 4 s after it started, and the second over
  the first.
The table gives the medians over the rounds, of the times and of each
round's ratio.
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import time

from frame_loop import start_display, work_folder


def bench_row(build, core, env):
    out = subprocess.run(["taskset", "-c", str(core), os.path.abspath(build) + "/bench/control_panel_bench",
                          "--benchmark_filter=frame_at", "--benchmark_format=json"],
                         env=env, check=True, capture_output=True, text=True).stdout
    row = json.loads(out)["benchmarks"][0]
    return row["hidden_cpu_us"], row["shown_cpu_us"], row["x_hidden"]


def program_cpu_seconds(build, core, env, panel):
    folder = work_folder()
    command = ["taskset", "-c", str(core), os.path.abspath(build) + "/lumivex"] + (["--panel"] if panel else [])
    run = subprocess.Popen(command, cwd=folder, env=env, stdout=subprocess.DEVNULL)
    ticks = os.sysconf("SC_CLK_TCK")

    def cpu():
        with open("/proc/%d/stat" % run.pid) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / ticks  # utime and stime

    time.sleep(1.0)
    first = cpu()
    time.sleep(3.0)
    used = cpu() - first
    run.terminate()
    run.wait()
    shutil.rmtree(folder)
    return used


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--core", default="6", help="the cores for taskset -c: one, or a list")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("builds", nargs="+", help="LABEL=BUILD_DIR")
    args = parser.parse_args()
    builds = [b.split("=", 1) for b in args.builds]
    xvfb, display = start_display()
    env = dict(os.environ, DISPLAY=display)
    rows = {label: [] for label, _ in builds}
    try:
        for _ in range(args.rounds):
            for label, build in builds:
                hidden, shown, ratio = bench_row(build, args.core, env)
                plain = program_cpu_seconds(build, args.core, env, False)
                with_panel = program_cpu_seconds(build, args.core, env, True)
                rows[label].append((hidden, shown, ratio, plain, with_panel, with_panel / plain))
    finally:
        xvfb.terminate()
        xvfb.wait()
    print("| build | bench hidden us | bench shown us | bench shown / hidden "
          "| program ms/s | program --panel ms/s | program --panel / plain |")
    print("|---|---|---|---|---|---|---|")
    for label, _ in builds:
        m = [statistics.median(column) for column in zip(*rows[label])]
        print("| %s | %.0f | %.0f | %.2f | %.0f | %.0f | %.2f |" % (label, m[0], m[1], m[2], 1000 * m[3] / 3,
                                                                   1000 * m[4] / 3, m[5]))


if __name__ == "__main__":
    main()
