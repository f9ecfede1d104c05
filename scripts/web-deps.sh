#!/usr/bin/env bash
# Unpacks the source the browser build compiles with emcc and Debian ships
# no emcc build of: Dear ImGui, at libimgui-dev's version, into <dir>/src/imgui
# (the place cmake/WebDependencies.cmake looks in for <build>/deps), once.
#
#   scripts/web-deps.sh <dir>
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$(mkdir -p "${1:?usage: web-deps.sh <dir>}" && cd "$1" && pwd)
src="$dir/src" apt="$dir/apt"
mkdir -p "$src"
source "$root/scripts/debian-sources.sh"
fetch_sources web-deps.sh imgui:libimgui-dev
unpacked imgui >/dev/null
