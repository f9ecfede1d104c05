#!/usr/bin/env bash
# Installs what is missing, builds Lumivex with its tests and runs them all.
# GL tests need an X display: when none is set, a virtual one (Xvfb, with
# Mesa's software OpenGL) is started for the run.
#
#   scripts/test.sh              the suite, in build/
#   scripts/test.sh --werror     the same, warnings as errors
#   scripts/test.sh --sanitize   the suite under ASan+UBSan, in build-sanitize/
#   scripts/test.sh --fuzz N     also runs each fuzzer for N seconds (clang)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

werror=OFF sanitize=OFF fuzz_seconds=0 builddir="$root/build"
while [[ $# -gt 0 ]]; do
  case "$1" in
    --werror) werror=ON ;;
    --sanitize) sanitize=ON; builddir="$root/build-sanitize" ;;
    --fuzz) fuzz_seconds=${2:?--fuzz needs a number of seconds}; shift ;;
    *) echo "test.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done

sets=(test)
[[ $fuzz_seconds -gt 0 ]] && sets+=(fuzz)
bash "$root/scripts/install-deps.sh" "${sets[@]}"

jobs=$(nproc)
cmake -S "$root" -B "$builddir" -DLUMIVEX_WERROR=$werror -DLUMIVEX_SANITIZE=$sanitize \
  -DLUMIVEX_BUILD_TESTS=ON -DLUMIVEX_BUILD_BENCH=ON >/dev/null
cmake --build "$builddir" -j "$jobs"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}

export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

run_ctest=(ctest --test-dir "$builddir" --output-on-failure -j "$jobs" --timeout 300)
if [[ -z "${DISPLAY:-}" ]]; then
  xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "${run_ctest[@]}"
else
  "${run_ctest[@]}"
fi

if [[ $fuzz_seconds -gt 0 ]]; then
  bash "$root/fuzz/run.sh" "$fuzz_seconds"
fi
