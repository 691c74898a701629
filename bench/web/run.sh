#!/usr/bin/env bash
# Prints the web build's figures: download size, start times, frames (see measure.mjs).
set -euo pipefail
cd "$(dirname "$0")/../.."
./web --build-only
[ -d tests/web/node_modules/puppeteer-core ] || (cd tests/web && npm ci --no-audit --no-fund)
node bench/web/measure.mjs build/web/dist
