#!/usr/bin/env bash
# The web build's speed in headless Chromium at a phone's size: painting frames in brush and
# free painting (also at 4x CPU throttling), an unchanged frame, the time to the first menu
# frame, the worst frame in every scene and the wasm heap per scene (tests/web/bench.mjs).
# A report, not a test: it prints the figures with their goals.
set -euo pipefail
cd "$(dirname "$0")/.."
export NODE_PATH=/usr/share/nodejs
jobs=${JOBS:-$(nproc)}   # build jobs
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
node tests/web/bench.mjs
