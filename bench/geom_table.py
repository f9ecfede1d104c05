#!/usr/bin/env python3
"""Runs geom_bench's fill rows for one or more builds, alternately, pinned to
one core, and prints the medians as the Markdown table of bench/README.md.

  bench/geom_table.py [--core N] [--rounds R] [--filter REGEX] LABEL=BUILD_DIR [LABEL=BUILD_DIR ...]

Each round runs every row once for every build, the builds one after the
other (in the order given) before the next row, so that a row's runs in a
round are seconds apart. A row's figures are the medians over the rounds of
its time (us) and of its x_memset (the generator's time over a memset of the
same bytes, measured in the same run). The ratio columns pair each build's
run with the first build's in the same round and give the median of those
ratios, of the times and of the x_memset figures: the load of a shared
machine (its caches are shared too) moves between rounds far more than
between two neighbouring runs.
"""
import argparse
import json
import re
import statistics
import subprocess

FILTER = "fill/.*/255|fill/(floor|surface)/80"


def bench(build, core, args):
    return subprocess.run(["taskset", "-c", str(core), build + "/bench/geom_bench"] + args,
                          check=True, capture_output=True, text=True).stdout


def rows_of(build, core, regex):
    listed = bench(build, core, ["--benchmark_list_tests=true", "--benchmark_filter=" + regex])
    return [line for line in listed.splitlines() if line]


def run_row(build, core, row):
    out = bench(build, core, ["--benchmark_filter=^" + re.escape(row) + "$", "--benchmark_format=json"])
    for b in json.loads(out)["benchmarks"]:
        if b.get("run_type") == "iteration":
            return b["real_time"], b["x_memset"]
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--core", type=int, default=13)
    parser.add_argument("--rounds", type=int, default=9)
    parser.add_argument("--filter", default=FILTER, help="geom_bench rows to run")
    parser.add_argument("builds", nargs="+", help="LABEL=BUILD_DIR")
    args = parser.parse_args()
    builds = [b.split("=", 1) for b in args.builds]
    listed = {label: rows_of(build, args.core, args.filter) for label, build in builds}
    names = []
    for label, _ in builds:
        names += [n for n in listed[label] if n not in names]

    samples = {(label, name): [] for label, _ in builds for name in names}  # per round: (us, x)
    for _ in range(args.rounds):
        for name in names:
            for label, build in builds:
                result = run_row(build, args.core, name) if name in listed[label] else None
                samples[(label, name)].append(result)

    base = builds[0][0]
    header = "| row |" + "".join(f" {label} us | {label} x memset |" for label, _ in builds)
    header += "".join(f" {label} / {base} us | {label} / {base} x memset |" for label, _ in builds[1:])
    print(header)
    print("|---|" + "---|---|" * len(builds) + "---|---|" * (len(builds) - 1))
    for name in names:
        cells = ""
        for label, _ in builds:
            got = [s for s in samples[(label, name)] if s]
            cells += (f" {statistics.median(s[0] for s in got):.1f} | {statistics.median(s[1] for s in got):.2f} |"
                      if got else " – | – |")
        for label, _ in builds[1:]:
            pairs = [(s, b) for s, b in zip(samples[(label, name)], samples[(base, name)]) if s and b]
            cells += (f" {statistics.median(s[0] / b[0] for s, b in pairs):.2f} |"
                      f" {statistics.median(s[1] / b[1] for s, b in pairs):.2f} |" if pairs else " – | – |")
        print(f"| `{name}` |{cells}")


if __name__ == "__main__":
    main()
