#!/usr/bin/env bash
# Sets up, builds and plays the game: in a window when there is a display, otherwise
# headless, replaying a short scripted visit and printing what happened.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
game=build/release/colouring
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${COLOURING_HEADLESS:-}" ]; then
    exec "$game" "$@"
fi
echo "play: no display found, playing headless with scripts/demo.script"
exec "$game" --headless --script scripts/demo.script --screenshot build/release/demo.png "$@"
