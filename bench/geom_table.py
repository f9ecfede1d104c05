#!/usr/bin/env python3
"""Runs geom_bench's fill rows for one or more builds, alternately, pinned to
one core, and prints the medians as the Markdown table of bench/README.md.

  bench/geom_table.py [--core N] [--rounds R] LABEL=BUILD_DIR [LABEL=BUILD_DIR ...]

Each round runs every build once, in the order given, with 5 repetitions; a
row's figure is the median over all rounds' repetitions of its time (us) and
of its x_memset (the generator's time over a memset of the same bytes).
"""
import argparse
import json
import statistics
import subprocess

FILTER = "fill/.*/255|fill/(floor|surface)/80"


def run(build, core):
    out = subprocess.run(
        ["taskset", "-c", str(core), build + "/bench/geom_bench", "--benchmark_filter=" + FILTER,
         "--benchmark_repetitions=5", "--benchmark_format=json"],
        check=True, capture_output=True, text=True).stdout
    rows = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("run_type") == "iteration":
            rows.setdefault(b["run_name"], []).append((b["real_time"], b["x_memset"]))
    return rows


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--core", type=int, default=13)
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("builds", nargs="+", help="LABEL=BUILD_DIR")
    args = parser.parse_args()
    builds = [b.split("=", 1) for b in args.builds]
    samples = {label: {} for label, _ in builds}
    for _ in range(args.rounds):
        for label, build in builds:
            for name, values in run(build, args.core).items():
                samples[label].setdefault(name, []).extend(values)
    names = list(samples[builds[0][0]])
    header = "| row |" + "".join(f" {label} us | {label} x memset |" for label, _ in builds)
    if len(builds) > 1:
        header += "".join(f" {label} / {builds[0][0]} |" for label, _ in builds[1:])
    print(header)
    print("|---|" + "---|---|" * len(builds) + "---|" * (len(builds) - 1))
    for name in names:
        medians = []
        for label, _ in builds:
            values = samples[label].get(name, [])
            medians.append((statistics.median(v[0] for v in values), statistics.median(v[1] for v in values))
                           if values else None)
        cells = "".join(f" {m[0]:.1f} | {m[1]:.2f} |" if m else " – | – |" for m in medians)
        ratios = "".join(f" {m[0] / medians[0][0]:.2f} |" if m and medians[0] else " – |" for m in medians[1:])
        print(f"| `{name}` |{cells}{ratios}")


if __name__ == "__main__":
    main()
