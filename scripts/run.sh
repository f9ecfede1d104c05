#!/usr/bin/env bash
# Installs what is missing, builds Lumivex and runs it from data/, where its
# shader file lives.
#
#   scripts/run.sh                    the desktop program
#   scripts/run.sh --web [--port N]   the browser build: built into build-web/,
#                                     its site (build-web/site/) served on
#                                     http://localhost:N/ (8080) until Ctrl+C;
#                                     open the printed address in a browser
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

web=no port=8080
while [[ $# -gt 0 ]]; do
  case "$1" in
    --web) web=yes ;;
    --port) port=${2:?--port needs a number}; shift ;;
    *) echo "run.sh: unknown option $1 (use: --web, --port N)" >&2; exit 2 ;;
  esac
  shift
done
if ! [[ $port =~ ^[0-9]+$ ]] || (( port < 1 || port > 65535 )); then
  echo "run.sh: --port takes a port number, 1 to 65535, not '$port'" >&2
  exit 2
fi

if [[ $web == yes ]]; then
  bash "$root/scripts/install-deps.sh" web
  export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}  # where Debian's emcc finds acorn
  bash "$root/scripts/web-deps.sh" "$root/build-web/deps"
  emcmake cmake -S "$root" -B "$root/build-web" -DLUMIVEX_WERROR=OFF -DLUMIVEX_BUILD_TESTS=OFF >/dev/null
  cmake --build "$root/build-web" --target lumivex -j "$(nproc)"
  echo "Lumivex in the browser: http://localhost:$port/ (Ctrl+C stops the server)"
  exec python3 -m http.server "$port" --bind localhost --directory "$root/build-web/site"
fi

bash "$root/scripts/install-deps.sh"
# Warnings never stop this build, whatever `scripts/test.sh --werror` left in
# build/: a newer compiler's new warnings must not keep the program from running.
cmake -S "$root" -B "$root/build" -DLUMIVEX_WERROR=OFF -DLUMIVEX_BUILD_TESTS=OFF \
  -DLUMIVEX_BUILD_BENCH=OFF >/dev/null
cmake --build "$root/build" --target lumivex -j "$(nproc)"
cd "$root/data"
exec "$root/build/lumivex"
