#!/usr/bin/env bash
# Installs what Lumivex needs and is missing, through the system package
# manager. `install-deps.sh` alone: what building and running need;
# `install-deps.sh test`: also what the test suite needs; `... fuzz`: also clang;
# `... windows`: the MinGW-w64 cross compiler, Wine and what fetches and
# unpacks Debian's sources for the Windows build; `... web`: emscripten and
# what builds and serves the browser build (scripts/run.sh --web), and with
# `test` also the browser and npm for its tests (scripts/test.sh --web).
set -euo pipefail

run_pkgs=(build-essential cmake pkg-config libglfw3-dev libglew-dev libgl-dev libgl1-mesa-dri
          libcli11-dev libpng-dev libimgui-dev libstb-dev libwayland-dev)
test_pkgs=(libgtest-dev libbenchmark-dev xvfb xauth xdotool imagemagick glslang-tools strace
           libegl-dev libegl-mesa0 libglx-mesa0
           weston libwayland-client0 libwayland-cursor0 libwayland-egl1 libxkbcommon0)
fuzz_pkgs=(clang libclang-rt-dev)
windows_pkgs=(g++-mingw-w64-x86-64-posix wine64 wine dpkg-dev xvfb xauth xdotool imagemagick)
web_pkgs=(emscripten nodejs python3 dpkg-dev libstb-dev libcli11-dev libgtest-dev)

wanted=("${run_pkgs[@]}")
for extra in "$@"; do
  case "$extra" in
    test) wanted+=("${test_pkgs[@]}") ;;
    fuzz) wanted+=("${fuzz_pkgs[@]}") ;;
    windows) wanted+=("${windows_pkgs[@]}") ;;
    web) wanted+=("${web_pkgs[@]}") ;;
    *) echo "install-deps.sh: unknown set '$extra' (use: test, fuzz, windows, web)" >&2; exit 2 ;;
  esac
done
if [[ " $* " == *" test "* && " $* " == *" web "* ]]; then
  wanted+=(chromium)
  # npm comes with some builds of node (NodeSource's), which Debian's npm
  # package would conflict with.
  command -v npm >/dev/null 2>&1 || wanted+=(npm)
fi

if ! command -v apt-get >/dev/null 2>&1 || ! command -v dpkg-query >/dev/null 2>&1; then
  echo "This is not a Debian-like system; install these (or your system's equivalents) and run again:"
  echo "  ${wanted[*]}"
  echo "(a C++17 compiler, CMake 3.20+, GLFW 3.2+, GLEW, OpenGL headers, Dear ImGui 1.86+ with its"
  echo " GLFW and OpenGL 3 back ends and a pkg-config module imgui, on Linux wayland-client's"
  echo " headers; for tests GoogleTest, Google Benchmark, Xvfb, xdotool, ImageMagick, glslangValidator"
  echo " and strace)"
  exit 1
fi

missing=()
for p in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null 2>&1 || { echo "Not root and no sudo: install ${missing[*]} as root." >&2; exit 1; }
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
