#!/usr/bin/env bash
# Measures what the game's window costs while the child does nothing: the share of one core
# that the game's process (every thread of it) uses over a few seconds, read from /proc,
# under a virtual X server. Two cases: the menu with nothing moving, and tap colouring on a
# first visit, where only the hint hand plays.
#   bash scripts/idle-cpu.sh            # builds the release game, needs xvfb (apt-get install xvfb)
#   SETTLE=3 SECONDS_MEASURED=5 GAME=build/release/colouring bash scripts/idle-cpu.sh
set -euo pipefail
cd "$(dirname "$0")/.."
settle=${SETTLE:-4}
measured=${SECONDS_MEASURED:-5}
game=${GAME:-build/release/colouring}
if [ -z "${GAME:-}" ]; then
    cmake --preset release >/dev/null
    cmake --build --preset release -j "$(nproc)" --target colouring >/dev/null
fi
command -v Xvfb >/dev/null || { echo "idle-cpu: Xvfb is missing (apt-get install xvfb)" >&2; exit 2; }

source scripts/xvfb-session.sh

ticks_per_second=$(getconf CLK_TCK)
# utime + stime of the whole process (fields 14 and 15; the name in field 2 has no spaces here).
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

measure() {
    local label=$1; shift
    rm -f "$work/prefs.txt"
    DISPLAY=$display COLOURING_PREFS="$work/prefs.txt" SDL_AUDIODRIVER=dummy \
        "$game" "$@" >"$work/game.log" 2>&1 &
    game_pid=$!
    sleep "$settle"
    if ! kill -0 "$game_pid" 2>/dev/null; then
        echo "idle-cpu: the game stopped; its log:" >&2
        cat "$work/game.log" >&2
        exit 1
    fi
    local start end threads
    start=$(cpu_ticks "$game_pid")
    sleep "$measured"
    end=$(cpu_ticks "$game_pid")
    threads=$(ls "/proc/$game_pid/task" | wc -l)
    kill "$game_pid"
    wait "$game_pid" 2>/dev/null || true
    game_pid=""
    awk -v label="$label" -v t=$((end - start)) -v hz="$ticks_per_second" -v s="$measured" \
        -v n="$threads" 'BEGIN { printf "%-34s %5.1f%% of a core (%d threads, %d s)\n", label, 100 * t / hz / s, n, s }'
}

measure "menu, nothing moving:" 
measure "tap colouring, hint hand playing:" --scene 4
