#!/usr/bin/env bash
# The web build's tests: the unit suites compiled to wasm under Node, then the page in Debian's
# chromium, headless, as a touch phone (tests/web). Builds what is missing first (./web does the
# libraries); screenshots land in build/web/shots (docs/web-*.png are taken from there).
set -euo pipefail
cd "$(dirname "$0")/.."
start=$SECONDS
./web --build-only
cmake --build --preset web -j "${TUMBLEROOST_JOBS:-5}"
ctest --preset web -j "${TUMBLEROOST_JOBS:-5}"
unit=$((SECONDS - start))
cd tests/web
[ -d node_modules/puppeteer-core ] || npm ci --no-audit --no-fund
node --test --test-timeout=600000
echo "web tests: build and unit suites ${unit} s, all $((SECONDS - start)) s"
