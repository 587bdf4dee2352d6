#!/usr/bin/env bash
# Builds the web version of the game into build/web/ and serves it on this machine, printing
# the address to open (in a phone's browser on the same machine, or with the browser's
# device mode). Needs Debian's emscripten and Node (scripts/setup.sh installs them).
#   bash scripts/web.sh            # http://127.0.0.1:8080/
#   PORT=9000 bash scripts/web.sh
set -euo pipefail
cd "$(dirname "$0")/.."
export NODE_PATH=/usr/share/nodejs   # Debian's emscripten finds its Node modules there
jobs=${JOBS:-$(nproc)}   # build jobs
command -v em++ >/dev/null || { echo "web: em++ is missing (bash scripts/setup.sh)" >&2; exit 2; }
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
exec node tests/web/serve.mjs build/web "${PORT:-8080}"
