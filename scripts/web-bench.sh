#!/usr/bin/env bash
# The web build's speed in headless Chromium at a phone's size: painting frames in brush and
# free painting (also at 4x CPU throttling, and in the native benchmark's 1280 x 720 view
# beside the native figures measured in this same run: the release build's whole-scene
# benchmarks PaintingPaced/ and Painting/, the game's frame told from the page's Present),
# an unchanged frame, the time to the first menu frame, the worst
# frame in every scene and the wasm heap per scene (tests/web/bench.mjs).
# A report, not a test: it prints the figures with their goals.
set -euo pipefail
cd "$(dirname "$0")/.."
export NODE_PATH=/usr/share/nodejs
jobs=${JOBS:-$(nproc)}   # build jobs
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target colouring_bench colouring_content_copy
mkdir -p build/web-bench
# NATIVE_CORE=N pins the native benchmark to core N (a shared machine).
${NATIVE_CORE:+taskset -c "$NATIVE_CORE"} \
    build/release/colouring_bench --benchmark_filter='Painting(Paced)?/(FreePainting|BrushPainting)' \
    --benchmark_format=json --benchmark_out=build/web-bench/native.json >/dev/null
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
node tests/web/bench.mjs build/web-bench/native.json
