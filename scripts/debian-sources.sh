# Debian source packages for builds that cannot use the installed binaries
# (the Windows cross-build, the browser build), fetched through a private
# deb-src list and private package lists, so that the system's apt set-up is
# left as it is. Sourced, with $src (where the sources go) and $apt (the
# private lists) set.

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
fetch_sources() {  # <script name> <source package>:<its Linux build's package>...
  local script=$1; shift
  [[ -f $src/.fetched ]] && return 0
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial"
  debian_binary_entries | sort -u >"$apt/sources.list"
  if [[ ! -s $apt/sources.list ]]; then
    echo "$script: no Debian entries in /etc/apt/sources.list*: cannot fetch sources" >&2
    exit 1
  fi
  echo "== Debian sources (lists in $apt)"
  apt-get "${apt_opts[@]}" update -qq
  # Each at the version of the Linux build's own package when that is
  # installed and still offered (Dear ImGui must match libimgui-dev's), else
  # the newest offered that the archive serves.
  local pkg dev version offered fetched
  for pkg in "$@"; do
    dev=${pkg#*:} pkg=${pkg%%:*} fetched=no
    offered=$(apt-cache "${apt_opts[@]}" showsrc "$pkg" | awk '/^Version:/ { print $2 }' | sort -V -r -u)
    for version in $(dpkg-query -W -f='${source:Version}\n' "$dev" 2>/dev/null || true) $offered; do
      grep -qxF "$version" <<<"$offered" || continue
      if (cd "$src" && apt-get "${apt_opts[@]}" source -qq --download-only "$pkg=$version" >/dev/null 2>&1); then
        echo "   $pkg $version"; fetched=yes; break
      fi
    done
    [[ $fetched == yes ]] || { echo "$script: could not fetch the source of $pkg" >&2; exit 1; }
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

