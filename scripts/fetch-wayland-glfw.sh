#!/usr/bin/env bash
# Unpacks Debian's Wayland build of GLFW (libglfw3-wayland) into DIR, for the
# Wayland end-to-end test to load through LD_LIBRARY_PATH.
#
# Never install that package: it replaces the X11 libglfw3 that the build
# and every other test use. Its package file is downloaded and unpacked
# privately instead; the system library stays untouched.
#
#   scripts/fetch-wayland-glfw.sh DIR     DIR/libglfw.so.3 afterwards
set -euo pipefail
dest=${1:?usage: fetch-wayland-glfw.sh DIR}
[[ -e "$dest/libglfw.so.3" ]] && exit 0

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# apt-get writes the file into the current directory; its lists may be
# missing on a fresh machine, so they are read once more if needed.
if ! apt-get download libglfw3-wayland >/dev/null 2>&1; then
  apt-get update -qq >/dev/null 2>&1 || true
  apt-get download libglfw3-wayland >/dev/null 2>&1 || {
    echo "fetch-wayland-glfw.sh: could not download libglfw3-wayland; the Wayland test will be skipped" >&2
    exit 1
  }
fi
dpkg-deb -x libglfw3-wayland_*.deb unpacked
mkdir -p "$dest"
cp -a unpacked/usr/lib/*/libglfw.so.3* "$dest/"
