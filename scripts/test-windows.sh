#!/usr/bin/env bash
# The Windows suite (scripts/test.sh --windows): cross-builds lumivex.exe and
# its tests with MinGW-w64 on libraries built from Debian's sources, runs the
# tests under Wine on a private Xvfb, then drives lumivex.exe from the Linux
# end-to-end harness. Everything lives in build-windows/: the libraries, the
# Wine prefix, the cross build and the Linux build that drives the smoke.
# Exit status 77 when it cannot run here (skipped, never passed).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
win="$root/build-windows"
jobs=${LUMIVEX_JOBS:-$(nproc)}

skip() { echo "test.sh: Windows suite SKIPPED: $*"; exit 77; }
if command -v apt-get >/dev/null 2>&1; then
  bash "$root/scripts/install-deps.sh" test windows || skip "its packages could not be installed"
fi
command -v x86_64-w64-mingw32-g++-posix >/dev/null 2>&1 ||
  skip "no MinGW-w64 cross compiler (x86_64-w64-mingw32-g++-posix, Debian package g++-mingw-w64-x86-64-posix)"
command -v wine >/dev/null 2>&1 || skip "no Wine (the wine command, Debian packages wine and wine64)"
command -v Xvfb >/dev/null 2>&1 || skip "no Xvfb"

times=()
part() {  # <name> <command...>: runs it, notes its wall time
  local name=$1 start=$SECONDS status=0; shift
  echo "== Windows: $name"
  "$@" || status=$?
  if [[ $status -eq 0 ]]; then
    times+=("$name: $((SECONDS - start)) s")
  else
    times+=("$name: $((SECONDS - start)) s, FAILED")
    printf '   %s\n' "${times[@]}"
    exit $status
  fi
}

export LUMIVEX_WINDOWS_PREFIX="$win/deps/prefix"
cross_build() {
  cmake -S "$root" -B "$win/lumivex" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DLUMIVEX_WINDOWS_PREFIX="$LUMIVEX_WINDOWS_PREFIX" -DLUMIVEX_WERROR=ON \
    -DLUMIVEX_BUILD_TESTS=ON -DLUMIVEX_BUILD_BENCH=OFF >/dev/null
  cmake --build "$win/lumivex" -j "$jobs"
}

# Wine: a private prefix, quiet, without the Mono and Gecko installers, and
# without its debugger, which would wait for good on a crashed program
# instead of letting it fail. Without XInput too: GLFW loads it for joysticks
# at glfwInit and unloads it at glfwTerminate, and Wine's XInput leaves a
# thread running in the unloaded code, which then crashes the exiting
# process (here a few test programs in a thousand, after they had passed).
# Lumivex reads no joystick.
export WINEPREFIX="$win/wineprefix" WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d;xinput1_4,xinput1_3,xinput1_2,xinput1_1,xinput9_1_0=d"
under_wine() {  # runs the command with a wineserver of its own
  local status=0
  wine wineboot -i >/dev/null 2>&1 || true
  "$@" || status=$?
  wineserver -k 2>/dev/null || true
  return $status
}
# The Linux build beside it: the end-to-end harness for the smoke, the Linux
# pictures to compare with, and the frames of every render state that the
# Windows GL tests must match pixel for pixel.
frames="$win/frames"
host_build() {
  cmake -S "$root" -B "$win/host" -DLUMIVEX_BUILD_TESTS=ON -DLUMIVEX_BUILD_BENCH=OFF \
    -DLUMIVEX_WINDOWS_EXE="$win/lumivex/lumivex.exe" >/dev/null
  cmake --build "$win/host" -j "$jobs" --target lumivex windows_smoke_e2e_test frame_image_test
  rm -rf "$frames" && mkdir -p "$frames"
  LUMIVEX_FRAME_DIR="$frames" "$win/host/tests/app/frame_image_test" --gtest_brief=1
}
wine_tests() {
  LUMIVEX_REFERENCE_FRAMES="$frames" \
    under_wine ctest --test-dir "$win/lumivex" --output-on-failure -j "$jobs" --timeout 300
}
smoke() {
  ctest --test-dir "$win/host" --verbose --timeout 300 -L windows
}

# One private X server for the GL work of the whole suite, whatever DISPLAY
# says: Wine's windows never open on the desktop.
source "$root/scripts/private-xvfb.sh"
start_private_xvfb
part "dependencies from Debian's sources" bash "$root/scripts/windows-deps.sh" "$win/deps"
part "cross-build" cross_build
part "Linux build beside it" host_build
part "unit and GL tests under Wine" wine_tests
part "end-to-end smoke under Wine" smoke
printf '   %s\n' "${times[@]}"
echo "test.sh: Windows suite passed"
