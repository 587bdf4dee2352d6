#!/usr/bin/env bash
# Sets up, builds and plays the game: in a window when there is a display, otherwise
# headless, replaying a short scripted visit and printing what happened. Only the game is
# built, not the tests or benchmarks. The headless visit keeps its preferences in a
# temporary file, so it never marks the hint hands as seen in the player's own.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target colouring
game=build/release/colouring
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${COLOURING_HEADLESS:-}" ]; then
    exec "$game" "$@"
fi
echo "play: no display found, playing headless with scripts/demo.script"
# The visit's preferences and kept drawing stay in a folder of its own, not the player's.
visit=$(mktemp -d)
trap 'rm -rf "$visit"' EXIT
"$game" --headless --script scripts/demo.script --screenshot build/release/demo.png \
    --prefs "$visit/prefs.txt" --gallery "$visit/gallery" "$@"
