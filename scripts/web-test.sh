#!/usr/bin/env bash
# Builds the web version (build/web/), runs the unit tests of its toolchain's differences
# under Node (web_unit_tests), and plays it in headless Chromium at a phone's size with real
# touch input: tests/web/browser.test.mjs, through Node's test runner. Screenshots
# go to build/web-test/. Needs emscripten and chromium (scripts/setup.sh) and the npm
# registry for the pinned playwright-core (tests/web/package-lock.json).
set -euo pipefail
cd "$(dirname "$0")/.."
export NODE_PATH=/usr/share/nodejs
jobs=${JOBS:-$(nproc)}   # build jobs
for tool in em++ chromium node npm; do
    command -v "$tool" >/dev/null || { echo "web-test: $tool is missing (bash scripts/setup.sh)" >&2; exit 2; }
done
started=$SECONDS
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
# The unit tests of what differs on the web toolchain, run by its own compiler under Node.
cmake --build --preset web -j "$jobs" --target web_unit_tests
node build/web/web_unit_tests.js
built=$SECONDS
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
node --test --test-concurrency=1 tests/web/browser.test.mjs
echo "web-test: build $((built - started)) s, browser tests $((SECONDS - built)) s"
