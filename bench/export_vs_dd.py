#!/usr/bin/env python3
"""The whole program's export against dd writing the same bytes, for one or
more builds, pinned to one core:

  bench/export_vs_dd.py [--core N] [--rounds R] [--into DIR] [--fsync] LABEL=BUILD_DIR [...]

Each round runs, one right after the other, for every build
`lumivex --export DIR/meshes --resolution 80 --texcoords` (the five files
replaced, as a second export does) and `dd if=ALL of=DIR/dd.bin bs=1M`,
where ALL holds the five files' bytes end to end. Printed: the medians of
each and the median of each round's ratio of the two, of the wall time
(start to exit) and of the CPU time (user + system, from the kernel's
account of the process), which the other load of a shared core moves less. DIR is /dev/shm
(tmpfs) unless --into says otherwise. With --fsync, dd flushes its file at
the end (conv=fsync), as the export flushes its files: for a DIR on a disk.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import tempfile
import time


def seconds(command, core):
    """Wall time and CPU time (user + system) of one run."""
    start = time.monotonic()
    run = subprocess.Popen(["taskset", "-c", str(core)] + command, stdout=subprocess.DEVNULL)
    _, status, usage = os.wait4(run.pid, 0)
    wall = time.monotonic() - start
    run.returncode = os.waitstatus_to_exitcode(status)
    if run.returncode != 0:
        raise SystemExit("export_vs_dd.py: %s exited with %d" % (command[0], run.returncode))
    return wall, usage.ru_utime + usage.ru_stime


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--core", type=int, default=7)
    parser.add_argument("--rounds", type=int, default=21)
    parser.add_argument("--into", default="/dev/shm")
    parser.add_argument("--fsync", action="store_true", help="dd with conv=fsync")
    parser.add_argument("builds", nargs="+", help="LABEL=BUILD_DIR")
    args = parser.parse_args()
    builds = [b.split("=", 1) for b in args.builds]
    folder = tempfile.mkdtemp(prefix="lumivex-export-", dir=args.into)
    try:
        meshes = os.path.join(folder, "meshes")
        export = lambda build: [os.path.abspath(build) + "/lumivex", "--export", meshes, "--resolution", "80",
                                "--texcoords"]
        subprocess.run(export(builds[0][1]), check=True, stdout=subprocess.DEVNULL)
        everything = os.path.join(folder, "all.bin")
        with open(everything, "wb") as out:
            for name in ("floor", "surface", "sphere", "cylinder", "torus"):
                with open(os.path.join(meshes, name + ".obj"), "rb") as f:
                    out.write(f.read())
        dd = ["dd", "if=" + everything, "of=" + os.path.join(folder, "dd.bin"), "bs=1M", "status=none"]
        if args.fsync:
            dd.append("conv=fsync")
        times = {label: [] for label, _ in builds}
        dds = {label: [] for label, _ in builds}
        for _ in range(args.rounds):
            for label, build in builds:
                times[label].append(seconds(export(build), args.core))
                dds[label].append(seconds(dd, args.core))
        print("%d bytes; %d rounds on core %d into %s" % (os.path.getsize(everything), args.rounds, args.core,
                                                         args.into))
        print("| build | export ms | dd ms | export / dd | export CPU ms | dd CPU ms | CPU export / dd |")
        print("|---|---|---|---|---|---|---|")
        for label, _ in builds:
            row = [label]
            for which in (0, 1):  # wall, CPU
                mine = [t[which] for t in times[label]]
                theirs = [d[which] for d in dds[label]]
                ratios = [m / t for m, t in zip(mine, theirs)]
                row += ["%.2f" % (1000 * statistics.median(mine)), "%.2f" % (1000 * statistics.median(theirs)),
                        "%.2f" % statistics.median(ratios)]
            print("| " + " | ".join(row) + " |")
    finally:
        shutil.rmtree(folder)


if __name__ == "__main__":
    main()
