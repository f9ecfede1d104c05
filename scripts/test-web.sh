#!/usr/bin/env bash
# The browser suite (scripts/test.sh --web): builds build-web/ with emcc (its
# GL-free unit tests run under node through CTest, and its site/ is the page),
# builds the desktop program in build/ for the pictures to compare against,
# then drives the page in headless chromium (tests/web/, puppeteer-core from
# the lockfile, which downloads no browser). `--werror` as for test.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${LUMIVEX_JOBS:-$(nproc)}
werror=${1:-OFF}

bash "$root/scripts/install-deps.sh" test web
bash "$root/scripts/web-deps.sh" "$root/build-web/deps"
# Debian's emcc finds its node modules (acorn) here.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

echo "== web: build-web/ (emcc) and its unit tests under node"
emcmake cmake -S "$root" -B "$root/build-web" -DLUMIVEX_WERROR="$werror" -DLUMIVEX_BUILD_TESTS=ON >/dev/null
cmake --build "$root/build-web" -j "$jobs"
ctest --test-dir "$root/build-web" --output-on-failure -j "$jobs" --timeout 300

echo "== web: the desktop program, in build/, for the pictures"
cmake -S "$root" -B "$root/build" -DLUMIVEX_WERROR="$werror" -DLUMIVEX_BUILD_TESTS=ON \
  -DLUMIVEX_BUILD_BENCH=ON -DLUMIVEX_CORE_PROFILE=OFF >/dev/null
cmake --build "$root/build" -j "$jobs" --target lumivex

echo "== web: the page in headless chromium"
# npm ci only when the lockfile changed since the last install.
web="$root/tests/web"
if ! cmp -s "$web/package-lock.json" "$web/node_modules/.package-lock.json.installed" 2>/dev/null; then
  (cd "$web" && npm ci --no-audit --no-fund --loglevel=error)
  cp "$web/package-lock.json" "$web/node_modules/.package-lock.json.installed"
fi
source "$root/scripts/private-xvfb.sh"
[[ -n "${DISPLAY:-}" ]] || start_private_xvfb  # the desktop program's screenshots
LUMIVEX_SITE="$root/build-web/site" LUMIVEX_DESKTOP="$root/build/lumivex" LUMIVEX_DATA="$root/data" \
  node --test --test-reporter=tap "$web/page.test.js"
