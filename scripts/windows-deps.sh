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

# The machine's Debian binary entries (one-line and deb822 lists), as deb-src
# lines for the same archives, suites and keys.
debian_binary_entries() {
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -f $f ]] || continue
    awk '$1 == "deb" { opts = ""; i = 2
                       if ($2 ~ /^\[/) { while ($i !~ /\]$/) { opts = opts " " $i; i++ }
                                         opts = opts " " $i; i++ }
                       uri = $i; suite = $(i + 1); comps = ""
                       for (j = i + 2; j <= NF; j++) comps = comps " " $j
                       if (uri ~ /\/debian(-security)?\/?$/) print "deb-src" opts " " uri " " suite comps }' "$f"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -f $f ]] || continue
    awk 'function flush() {
           if (types ~ /(^| )deb( |$)/ && uris ~ /\/debian(-security)?\/?( |$)/) {
             n = split(suites, s, " ")
             for (k = 1; k <= n; k++)
               print "deb-src" (key != "" ? " [signed-by=" key "]" : "") " " uris " " s[k] " " comps
           }
           types = uris = suites = comps = key = ""
         }
         /^[ \t]*$/ { flush(); next }
         /^#/ { next }
         { v = $0; sub(/^[^:]*:[ \t]*/, "", v) }
         /^Types:/ { types = v } /^URIs:/ { uris = v } /^Suites:/ { suites = v }
         /^Components:/ { comps = v } /^Signed-By:/ { key = v }
         END { flush() }' "$f"
  done
}

apt_opts=(-o Dir::Etc::SourceList="$apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
          -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache"
          -o Debug::NoLocking=true)
fetch_sources() {
  [[ -f $src/.fetched ]] && return 0
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial"
  debian_binary_entries | sort -u >"$apt/sources.list"
  if [[ ! -s $apt/sources.list ]]; then
    echo "windows-deps.sh: no Debian entries in /etc/apt/sources.list*: cannot fetch sources" >&2
    exit 1
  fi
  echo "== Debian sources for the Windows build (lists in $apt)"
  apt-get "${apt_opts[@]}" update -qq
  # Each at the version of the Linux build's own package when that is
  # installed and still offered (Dear ImGui must match libimgui-dev's), else
  # the newest offered that the archive serves.
  local pkg dev version offered fetched
  for pkg in glfw3:libglfw3-dev glew:libglew-dev imgui:libimgui-dev googletest:googletest \
             libpng1.6:libpng-dev zlib:zlib1g-dev cli11:libcli11-dev; do
    dev=${pkg#*:} pkg=${pkg%%:*} fetched=no
    offered=$(apt-cache "${apt_opts[@]}" showsrc "$pkg" | awk '/^Version:/ { print $2 }' | sort -V -r -u)
    for version in $(dpkg-query -W -f='${source:Version}\n' "$dev" 2>/dev/null || true) $offered; do
      grep -qxF "$version" <<<"$offered" || continue
      if (cd "$src" && apt-get "${apt_opts[@]}" source -qq --download-only "$pkg=$version" >/dev/null 2>&1); then
        echo "   $pkg $version"; fetched=yes; break
      fi
    done
    [[ $fetched == yes ]] || { echo "windows-deps.sh: could not fetch the source of $pkg" >&2; exit 1; }
  done
  touch "$src/.fetched"
}

# unpacked <source package>: the folder of its unpacked, patched source.
unpacked() {
  local dsc
  dsc=$(ls "$src/$1"_*.dsc | head -n 1)
  local out="$src/$1"
  if [[ ! -d $out ]]; then
    dpkg-source --no-check -x "$dsc" "$out" >/dev/null
  fi
  echo "$out"
}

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

fetch_sources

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
