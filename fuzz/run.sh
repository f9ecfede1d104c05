#!/usr/bin/env bash
# Builds the fuzzers with clang in build-fuzz/ and runs each for SECONDS.
# Fails on any crash, leak or sanitizer report; prints each fuzzer's number
# of executions. Installs nothing (scripts/test.sh --fuzz brings clang).
#
#   fuzz/run.sh SECONDS
#
# The fuzzers run side by side, as many at a time as there are cores, each
# on a core of its own for its SECONDS. LUMIVEX_GL_CONTROL may name a binary
# already built that links GL (scripts/test.sh passes its own window module),
# for the check below; without it the window module is built here too.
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
control=${LUMIVEX_GL_CONTROL:-}
[[ -n $control ]] || { control="$builddir/liblumivex_window.so"; targets+=(lumivex_window); }
cmake --build "$builddir" -j "$(nproc)" --target "${targets[@]}"
# The shader reader's fuzzer links the reader alone; the window program's
# module, which links GL, is the check's control.
cmake "-DBINARIES=$builddir/fuzz/shader_source_fuzzer" "-DCONTROL=$control" \
  -P "$root/tests/cmake/LinksNoGlTest.cmake"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

fuzz_one() {  # <name> <extra seed directories...>: exit status in $builddir/<name>.rc
  local name=$1 rc=0; shift
  local corpus="$root/fuzz/corpus-$name" dict=()
  mkdir -p "$corpus"
  [[ -f "$root/fuzz/$name.dict" ]] && dict=(-dict="$root/fuzz/$name.dict")
  (cd "$builddir" && "$builddir/fuzz/${name}_fuzzer" -max_total_time="$seconds" -print_final_stats=1 \
    "${dict[@]}" "$corpus" "$root/fuzz/seeds/$name" "$@") >"$builddir/$name.log" 2>&1 || rc=$?
  echo "$rc" >"$builddir/$name.rc"
}

cores=$(nproc) running=0
for entry in "${fuzzers[@]}"; do
  IFS=: read -r -a extra <<<"${entry#*:}"
  if [[ $running -ge $cores ]]; then
    wait -n || true
    running=$((running - 1))
  fi
  rm -f "$builddir/${entry%%:*}.rc"
  fuzz_one "${entry%%:*}" "${extra[@]}" &
  running=$((running + 1))
done
wait

failed=0
for entry in "${fuzzers[@]}"; do
  name=${entry%%:*}
  log="$builddir/$name.log"
  rc=$(cat "$builddir/$name.rc" 2>/dev/null || echo "none")
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  if [[ $rc != 0 ]] || grep -qE "ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:" "$log"; then
    tail -n 80 "$log"
    echo "fuzz: $name FAILED (exit $rc); full log in $log, crashing input in $builddir"
    failed=1
  else
    echo "fuzz: $name ran ${runs:-an unknown number of} executions in $seconds s: no crash, leak or sanitizer report"
  fi
done
exit $failed
