#!/usr/bin/env bash
# Installs what is missing, builds Lumivex and runs it from data/, where its
# shader file lives.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

bash "$root/scripts/install-deps.sh"
# Warnings never stop this build, whatever `scripts/test.sh --werror` left in
# build/: a newer compiler's new warnings must not keep the program from running.
cmake -S "$root" -B "$root/build" -DLUMIVEX_WERROR=OFF -DLUMIVEX_BUILD_TESTS=OFF \
  -DLUMIVEX_BUILD_BENCH=OFF >/dev/null
cmake --build "$root/build" --target lumivex -j "$(nproc)"
cd "$root/data"
exec "$root/build/lumivex"
