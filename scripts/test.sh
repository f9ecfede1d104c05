#!/usr/bin/env bash
# Installs what is missing, builds Lumivex with its tests and runs them all.
# GL tests need an X display: when none is set, a virtual one (Xvfb, with
# Mesa's software OpenGL) is started for the run.
#
#   scripts/test.sh              the suite, in build/
#   scripts/test.sh --werror     the same, warnings as errors
#   scripts/test.sh --sanitize   the suite under ASan+UBSan, in build-sanitize/
#   scripts/test.sh --fuzz N     also runs each fuzzer for N seconds (clang)
#   scripts/test.sh --x86-64-v3  also builds the GL-free mesh tests for
#                                x86-64-v3 (FMA) in build-x86-64-v3/ and runs
#                                them: the meshes keep their recorded bits
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

werror=OFF sanitize=OFF fuzz_seconds=0 x86_64_v3=OFF builddir="$root/build"
while [[ $# -gt 0 ]]; do
  case "$1" in
    --werror) werror=ON ;;
    --sanitize) sanitize=ON; builddir="$root/build-sanitize" ;;
    --fuzz) fuzz_seconds=${2:?--fuzz needs a number of seconds}; shift ;;
    --x86-64-v3) x86_64_v3=ON ;;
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

if [[ $x86_64_v3 == ON ]]; then
  missing=()
  for flag in avx avx2 bmi1 bmi2 f16c fma abm movbe xsave; do
    grep -qw "$flag" /proc/cpuinfo 2>/dev/null || missing+=("$flag")
  done
  if [[ ${#missing[@]} -gt 0 ]]; then
    echo "test.sh: x86-64-v3 mesh tests skipped: this CPU lacks ${missing[*]}"
  else
    v3dir="$root/build-x86-64-v3"
    cmake -S "$root" -B "$v3dir" -DCMAKE_CXX_FLAGS=-march=x86-64-v3 -DLUMIVEX_WERROR=$werror \
      -DLUMIVEX_BUILD_TESTS=ON -DLUMIVEX_BUILD_BENCH=OFF >/dev/null
    cmake --build "$v3dir" -j "$jobs" --target geom_generator_test scene_meshes_test
    for t in geom/geom_generator_test scene/scene_meshes_test; do
      "$v3dir/tests/$t" --gtest_brief=1
    done
    echo "test.sh: x86-64-v3 mesh tests passed"
  fi
fi

if [[ $fuzz_seconds -gt 0 ]]; then
  bash "$root/fuzz/run.sh" "$fuzz_seconds"
fi
