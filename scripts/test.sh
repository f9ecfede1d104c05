#!/usr/bin/env bash
# Installs what is missing, builds Lumivex with its tests and runs them all.
# GL tests need an X display: when none is set, a virtual one (Xvfb, with
# Mesa's software OpenGL) is started for the run.
#
#   scripts/test.sh                   the suite, in build/; then the GL and
#                                     end-to-end tests again on an OpenGL core
#                                     profile context, in build-core/
#   scripts/test.sh --werror          the same, warnings as errors
#   scripts/test.sh --sanitize        the suite under ASan+UBSan, in build-sanitize/
#   scripts/test.sh --compiler clang  the suite built by clang++ with -Werror,
#                                     in build-clang/
#   scripts/test.sh --fuzz N          also runs each fuzzer for N seconds (clang)
#   scripts/test.sh --x86-64-v3       also builds the GL-free mesh tests for
#                                     x86-64-v3 (FMA) in build-x86-64-v3/ and
#                                     runs them: the meshes keep their recorded bits
#   scripts/test.sh --windows         only the Windows suite, in build-windows/:
#                                     lumivex.exe and the tests cross-built with
#                                     MinGW-w64 (-Werror) on libraries built from
#                                     Debian's sources, the tests run under Wine
#                                     on a private Xvfb, then an end-to-end smoke
#                                     of lumivex.exe driven by the Linux harness.
#                                     Exit status 77: skipped (no cross compiler
#                                     or no Wine), said so on the console
#   scripts/test.sh --web             only the browser suite: build-web/ built
#                                     by emcc, its unit tests under node, then
#                                     the page in headless chromium against
#                                     the desktop program's pictures (build/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

werror=OFF sanitize=OFF fuzz_seconds=0 x86_64_v3=OFF compiler=gcc windows=no web=no
while [[ $# -gt 0 ]]; do
  case "$1" in
    --werror) werror=ON ;;
    --sanitize) sanitize=ON ;;
    --compiler)
      compiler=${2:?--compiler needs gcc or clang}; shift
      [[ $compiler == gcc || $compiler == clang ]] || { echo "test.sh: --compiler gcc or clang" >&2; exit 2; } ;;
    --fuzz) fuzz_seconds=${2:?--fuzz needs a number of seconds}; shift ;;
    --x86-64-v3) x86_64_v3=ON ;;
    --windows) windows=yes ;;
    --web) web=yes ;;
    *) echo "test.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done

if [[ $windows == yes ]]; then
  exec bash "$root/scripts/test-windows.sh"
fi
if [[ $web == yes ]]; then
  exec bash "$root/scripts/test-web.sh" "$werror"
fi

builddir="$root/build"
[[ $sanitize == ON ]] && builddir+="-sanitize"
compiler_args=()
if [[ $compiler == clang ]]; then
  builddir+="-clang"
  werror=ON
  compiler_args=(-DCMAKE_CXX_COMPILER=clang++)
fi
# The core-profile pass comes with the everyday run; the sanitizer and clang
# runs repeat only their own build.
core_pass=$([[ $sanitize == OFF && $compiler == gcc ]] && echo yes || echo no)

sets=(test)
[[ $fuzz_seconds -gt 0 || $compiler == clang ]] && sets+=(fuzz)
bash "$root/scripts/install-deps.sh" "${sets[@]}"

jobs=${LUMIVEX_JOBS:-$(nproc)}  # other builds sharing the machine may want fewer
# Tests run two to a core: the end-to-end ones spend most of their time
# waiting on the program they drive, with the core idle. Not under the
# sanitizers, whose programs keep their cores busy: there two to a core
# starve the end-to-end tests' frames.
test_jobs=${LUMIVEX_TEST_JOBS:-$([[ $sanitize == ON ]] && echo "$jobs" || echo $((2 * jobs)))}
configure_and_build() {  # <build dir> [--target <targets...> --] <cmake options...>
  local dir=$1 targets=(); shift
  if [[ ${1:-} == --target ]]; then
    shift
    while [[ $1 != -- ]]; do targets+=("$1"); shift; done
    shift
  fi
  cmake -S "$root" -B "$dir" "${compiler_args[@]}" -DLUMIVEX_WERROR=$werror -DLUMIVEX_SANITIZE=$sanitize \
    -DLUMIVEX_BUILD_TESTS=ON "$@" >/dev/null
  local start=$SECONDS
  cmake --build "$dir" -j "$jobs" ${targets[@]+--target "${targets[@]}"}
  echo "test.sh: built ${dir#"$root"/} in $((SECONDS - start)) s"
}

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}

export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# Without a display, one private Xvfb serves every ctest pass of this run.
source "$root/scripts/private-xvfb.sh"
run_ctest() {  # <build dir> <ctest options...>
  local dir=$1; shift
  [[ -n "${DISPLAY:-}" ]] || start_private_xvfb
  local status=0 start=$SECONDS
  ctest --test-dir "$dir" --output-on-failure -j "$test_jobs" --timeout 300 "$@" || status=$?
  echo "test.sh: ran the tests in ${dir#"$root"/} in $((SECONDS - start)) s"
  # A skipped test says why; CTest keeps that in its log only.
  grep -h -A1 ': Skipped$' "$dir"/Testing/Temporary/LastTest*.log 2>/dev/null | grep -v -e '^--$' || true
  return $status
}

# The Wayland test's private GLFW (scripts/fetch-wayland-glfw.sh), fetched
# here rather than by the build, once a run: a second build folder gets a
# copy, and a fetch that failed (offline) is reported once and not retried.
wayland_glfw_from="" wayland_glfw_failed=no
fetch_wayland_glfw() {  # <build dir>
  local dest="$1/tests/e2e/wayland-glfw"
  if [[ -e "$dest/libglfw.so.3" ]]; then
    wayland_glfw_from=${wayland_glfw_from:-$dest}
  elif [[ $wayland_glfw_failed == yes ]]; then
    return 0
  elif [[ -n $wayland_glfw_from ]]; then
    mkdir -p "$dest" && cp -a "$wayland_glfw_from"/libglfw.so.3* "$dest/"
  elif bash "$root/scripts/fetch-wayland-glfw.sh" "$dest"; then
    wayland_glfw_from=$dest
  else
    wayland_glfw_failed=yes  # the script has said why, and that the test will skip
  fi
}

configure_and_build "$builddir" -DLUMIVEX_BUILD_BENCH=ON -DLUMIVEX_CORE_PROFILE=OFF
fetch_wayland_glfw "$builddir"
if [[ $core_pass == no ]]; then
  run_ctest "$builddir"
else
  # The frames the default context draws, for the core-profile pass to match.
  frames="$builddir/frames"
  rm -rf "$frames" && mkdir -p "$frames"
  LUMIVEX_FRAME_DIR="$frames" run_ctest "$builddir"

  echo "== GL and end-to-end tests again on a core profile context, in build-core/"
  # Only what those tests run: the GL-free tests have passed in build/.
  configure_and_build "$root/build-core" --target lumivex lumivex_gl_e2e_tests -- \
    -DLUMIVEX_BUILD_BENCH=OFF -DLUMIVEX_CORE_PROFILE=ON
  fetch_wayland_glfw "$root/build-core"
  LUMIVEX_REFERENCE_FRAMES="$frames" run_ctest "$root/build-core" -L 'gl|e2e'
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
    cmake --build "$v3dir" -j "$jobs" --target geom_generator_test geom_meshes_test
    for t in geom/geom_generator_test geom/geom_meshes_test; do
      "$v3dir/tests/$t" --gtest_brief=1
    done
    echo "test.sh: x86-64-v3 mesh tests passed"
  fi
fi

if [[ $fuzz_seconds -gt 0 ]]; then
  # The window module built above links GL: the fuzz build's check needs no second one.
  LUMIVEX_GL_CONTROL="$builddir/liblumivex_window.so" bash "$root/fuzz/run.sh" "$fuzz_seconds"
fi
