#!/usr/bin/env bash
# Builds the fuzzers with clang in build-fuzz/ and runs each for SECONDS.
# Fails on any crash, leak or sanitizer report; prints each fuzzer's number
# of executions. Installs nothing (scripts/test.sh --fuzz brings clang).
#
#   fuzz/run.sh SECONDS
#
# New inputs found are kept in fuzz/corpus-<name>/ (not committed); the
# committed seeds are in fuzz/seeds/<name>/.
set -euo pipefail
seconds=${1:?usage: fuzz/run.sh SECONDS}
root=$(cd "$(dirname "$0")/.." && pwd)
builddir="$root/build-fuzz"

# name, then extra seed directories (read only)
fuzzers=("shader_source:$root/data" "compile_log:")

targets=()
for entry in "${fuzzers[@]}"; do
  targets+=("${entry%%:*}_fuzzer")
done
cmake -S "$root" -B "$builddir" -DCMAKE_CXX_COMPILER=clang++ -DLUMIVEX_BUILD_FUZZ=ON \
  -DLUMIVEX_BUILD_TESTS=OFF -DLUMIVEX_BUILD_BENCH=OFF -DLUMIVEX_WERROR=ON >/dev/null
cmake --build "$builddir" -j "$(nproc)" --target "${targets[@]}" lumivex
# The shader reader's fuzzer links the reader alone; the window program's
# module, which links GL, is the check's control.
cmake "-DBINARIES=$builddir/fuzz/shader_source_fuzzer" "-DCONTROL=$builddir/liblumivex_window.so" \
  -P "$root/tests/cmake/LinksNoGlTest.cmake"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

failed=0
for entry in "${fuzzers[@]}"; do
  name=${entry%%:*}
  IFS=: read -r -a extra <<<"${entry#*:}"
  corpus="$root/fuzz/corpus-$name"
  mkdir -p "$corpus"
  dict=()
  [[ -f "$root/fuzz/$name.dict" ]] && dict=(-dict="$root/fuzz/$name.dict")
  log="$builddir/$name.log"
  rc=0
  (cd "$builddir" && "$builddir/fuzz/${name}_fuzzer" -max_total_time="$seconds" -print_final_stats=1 \
    "${dict[@]}" "$corpus" "$root/fuzz/seeds/$name" "${extra[@]}") >"$log" 2>&1 || rc=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  if [[ $rc -ne 0 ]] || grep -qE "ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:" "$log"; then
    tail -n 80 "$log"
    echo "fuzz: $name FAILED (exit $rc); full log in $log, crashing input in $builddir"
    failed=1
  else
    echo "fuzz: $name ran ${runs:-an unknown number of} executions in $seconds s: no crash, leak or sanitizer report"
  fi
done
exit $failed
