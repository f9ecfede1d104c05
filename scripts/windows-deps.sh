#!/usr/bin/env bash
# Builds Lumivex's Windows dependencies with MinGW-w64 from Debian's own
# source packages, into <dir>/prefix, and caches them there: a library is
# built again only when its stamp is missing. Nothing is installed into the
# system, and the system's apt set-up is left as it is: the sources come
# through a private deb-src list and private package lists under <dir>/apt.
#
#   scripts/windows-deps.sh <dir>
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$(mkdir -p "${1:?usage: windows-deps.sh <dir>}" && cd "$1" && pwd)
prefix="$dir/prefix" src="$dir/src" apt="$dir/apt"
jobs=${LUMIVEX_JOBS:-$(nproc)}
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
mkdir -p "$prefix" "$src"

# The Linux build's libraries, from Debian's sources (scripts/debian-sources.sh).
source "$root/scripts/debian-sources.sh"
source_packages=(glfw3:libglfw3-dev glew:libglew-dev imgui:libimgui-dev googletest:googletest
                 libpng1.6:libpng-dev zlib:zlib1g-dev cli11:libcli11-dev)

cmake_lib() {  # <name> <source dir> <cmake options...>
  local name=$1 s=$2; shift 2
  cmake -S "$s" -B "$dir/build/$name" -G "Unix Makefiles" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DLUMIVEX_WINDOWS_PREFIX="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_SHARED_LIBS=OFF -Wno-dev "$@" >/dev/null
  cmake --build "$dir/build/$name" -j "$jobs" >/dev/null
  cmake --install "$dir/build/$name" >/dev/null
}

built() { [[ -f $prefix/.$1 ]]; }
done_() { touch "$prefix/.$1"; echo "   $1 built"; }

fetch_sources windows-deps.sh "${source_packages[@]}"

if ! built zlib; then
  # Debian's zlib source lacks the Windows makefiles; its library is these files.
  s=$(unpacked zlib)
  mkdir -p "$dir/build/zlib" && rm -f "$dir/build/zlib"/*.o
  (cd "$dir/build/zlib" && x86_64-w64-mingw32-gcc-posix -O2 -c \
     "$s"/{adler32,compress,crc32,deflate,gzclose,gzlib,gzread,gzwrite,infback,inffast,inflate,inftrees,trees,uncompr,zutil}.c)
  x86_64-w64-mingw32-ar rcs "$dir/build/zlib/libz.a" "$dir/build/zlib"/*.o
  install -D -m 644 "$dir/build/zlib/libz.a" "$prefix/lib/libz.a"
  install -D -m 644 -t "$prefix/include" "$s/zlib.h" "$s/zconf.h"
  done_ zlib
fi
if ! built libpng; then
  cmake_lib libpng "$(unpacked libpng1.6)" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
  done_ libpng
fi
if ! built glfw; then
  cmake_lib glfw "$(unpacked glfw3)" -DGLFW_BUILD_EXAMPLES=OFF -DGLFW_BUILD_TESTS=OFF -DGLFW_BUILD_DOCS=OFF
  done_ glfw
fi
if ! built glew; then
  cmake_lib glew "$(unpacked glew)/build/cmake" -DBUILD_UTILS=OFF
  done_ glew
fi
if ! built googletest; then
  cmake_lib googletest "$(unpacked googletest)" -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON
  done_ googletest
fi
if ! built imgui; then
  cmake_lib imgui "$root/cmake/imgui" -DIMGUI_SOURCE_DIR="$(unpacked imgui)"
  done_ imgui
fi
if ! built cli11; then
  cmake_lib cli11 "$(unpacked cli11)" -DCLI11_BUILD_TESTS=OFF -DCLI11_BUILD_EXAMPLES=OFF \
    -DCLI11_BUILD_DOCS=OFF
  done_ cli11
fi
