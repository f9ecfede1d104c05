#!/usr/bin/env bash
# The whole export against dd writing the same bytes with one fsync at the
# end: both into the folder DIR, alternately, pinned to one core, RUNS pairs;
# prints each side's median and their ratio.
#   bench/export_vs_dd.sh DIR [RUNS] [LUMIVEX]
# CORE (default 1) picks the core. DIR should be on a disk (see `df DIR` and
# `stat -f DIR`): on tmpfs a flush costs nothing.
set -euo pipefail
dir=${1:?usage: bench/export_vs_dd.sh DIR [RUNS] [LUMIVEX]}
runs=${2:-21}
lumivex=${3:-$(cd "$(dirname "$0")/.." && pwd)/build/lumivex}
core=${CORE:-1}
mkdir -p "$dir"
echo "file system of $dir: $(stat -f -c %T "$dir")"

# The files once, replaced by each timed run as a repeated export replaces them.
"$lumivex" --export "$dir/export" --resolution 80 --texcoords >/dev/null
cat "$dir"/export/{floor,surface,sphere,cylinder,torus}.obj > "$dir/bytes"
echo "bytes: $(stat -c %s "$dir/bytes")"

now() { date +%s%N; }
export_ns=() dd_ns=()
for ((k = 0; k < runs; k++)); do
  t0=$(now)
  taskset -c "$core" "$lumivex" --export "$dir/export" --resolution 80 --texcoords >/dev/null
  t1=$(now)
  taskset -c "$core" dd if="$dir/bytes" of="$dir/dd.out" bs=1M conv=fsync status=none
  t2=$(now)
  export_ns+=($((t1 - t0))) dd_ns+=($((t2 - t1)))
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }
e=$(median "${export_ns[@]}") d=$(median "${dd_ns[@]}")
awk -v e="$e" -v d="$d" 'BEGIN {printf "export %.1f ms, dd conv=fsync %.1f ms: %.2f x\n", e / 1e6, d / 1e6, e / d}'
rm -rf "$dir/export" "$dir/bytes" "$dir/dd.out"
