#!/usr/bin/env bash
# Peak memory of the game in a window after painting, under a virtual X server: the menu,
# brush painting on the first picture, a few strokes with the crayon, a pattern and the large
# brush; then the process's peak resident size (VmHWM) from /proc. Needs xvfb and xdotool
# (apt-get install xvfb xdotool).
#   bash scripts/window-memory.sh                       # builds and measures build/release
#   GAME=/path/to/colouring bash scripts/window-memory.sh
set -euo pipefail
cd "$(dirname "$0")/.."
game=${GAME:-build/release/colouring}
if [ -z "${GAME:-}" ]; then
    cmake --preset release >/dev/null
    cmake --build --preset release -j "$(nproc)" --target colouring >/dev/null
fi
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null ||
        { echo "window-memory: $tool is missing (apt-get install xvfb xdotool)" >&2; exit 2; }
done

source scripts/xvfb-session.sh

COLOURING_PREFS="$work/prefs.txt" SDL_AUDIODRIVER=dummy "$game" --window --size 1280x720 \
    >"$work/game.log" 2>&1 &
game_pid=$!
window=""
for _ in $(seq 50); do
    window=$(xdotool search --pid "$game_pid" 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    sleep 0.2
done
[ -n "$window" ] || { echo "window-memory: no window; the game's log:" >&2; cat "$work/game.log" >&2; exit 1; }
sleep 2

# Positions in the 1280 x 720 window, y from the top, as in the headless scripts.
tap() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep "${3:-0.4}"; }
stroke() {  # x1 y1 x2 y2: pressed at the first point, ten moves to the second
    xdotool mousemove --window "$window" "$1" "$2" mousedown 1
    for i in $(seq 1 10); do
        xdotool mousemove --window "$window" $(($1 + ($3 - $1) * i / 10)) $(($2 + ($4 - $2) * i / 10))
        sleep 0.03
    done
    xdotool mouseup 1
    sleep 0.3
}
tap 495 400        # the brush painting card
tap 280 250 5      # the first picture, then the loading page
stroke 300 470 365 530
tap 1180 375 0.8   # the pattern category
stroke 170 300 250 430
tap 1030 375 0.8   # paint
tap 55 460         # the large brush
stroke 575 370 645 370
sleep 1
kill -0 "$game_pid" 2>/dev/null || { echo "window-memory: the game stopped; its log:" >&2; cat "$work/game.log" >&2; exit 1; }
grep -q "scene 3" "$work/game.log" ||
    { echo "window-memory: brush painting did not open; the game's log:" >&2; cat "$work/game.log" >&2; exit 1; }
awk '/VmHWM/ { printf "peak resident size in a window after painting: %.1f MB\n", $2 * 1024 / 1e6 }' \
    "/proc/$game_pid/status"
