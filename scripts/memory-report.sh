#!/usr/bin/env bash
# Start-up, loading and memory of the game, headless: each activity's script of
# tests/scripts/ is played by colouring_scene_report (bench/report/), a fresh process each.
# Prints, per build: the time from the program's start to the first menu frame (the fastest
# of the runs), the first frame of each activity after the loading page (the scene is built
# in it and drawn whole; its drawing in brackets) and each scene's peak resident size.
#   bash scripts/memory-report.sh                    # builds and measures build/release
#   bash scripts/memory-report.sh DIR1 DIR2 ...      # release build folders, side by side
#   RUNS=3 bash scripts/memory-report.sh ...         # each script this many times (best kept)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${RUNS:-1}
builds=()
for b in "$@"; do builds+=("$(cd "$b" && pwd)"); done
if [ ${#builds[@]} -eq 0 ]; then
    (cd "$root" && cmake --preset release >/dev/null &&
        cmake --build --preset release -j "$(nproc)" --target colouring_scene_report colouring_content_copy >/dev/null)
    builds=("$root/build/release")
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

activities=(tap_colouring brush_painting free_painting colour_by_number)
scenes=(4 3 1 2)

# One file of "key value ..." lines per build: every run of every script.
for b in "${!builds[@]}"; do
    program=${builds[$b]}/colouring_scene_report
    [ -x "$program" ] && [ -d "${builds[$b]}/content" ] ||
        { echo "memory-report: no $program or its content folder (build its release preset)" >&2; exit 2; }
    for a in "${!activities[@]}"; do
        for ((r = 0; r < runs; r++)); do
            mkdir -p "$work/run"
            (cd "$work/run" && "$program" "$root/tests/scripts/${activities[$a]}.script" 2>>"$work/log") |
                grep -E '^(startup|scene|peak)' | sed "s/^/${activities[$a]} /" >>"$work/$b.txt" ||
                { echo "memory-report: ${activities[$a]} failed with $program" >&2; exit 1; }
            rm -rf "$work/run"
        done
    done
done

# figure KEY: the value for each build, in columns.
row() {
    local label=$1 filter=$2
    printf '%-48s' "$label"
    for b in "${!builds[@]}"; do
        printf ' %14s' "$(awk "$filter" "$work/$b.txt")"
    done
    printf '\n'
}

printf '%-48s' "figure"
# Each build named by the folder its build folder sits in (the worktree).
for b in "${builds[@]}"; do printf ' %14s' "$(basename "$(dirname "$(dirname "$b")")")"; done
printf '\n'
row "start-up to the first menu frame (ms)" \
    '$2=="startup_to_first_menu_frame_ms" { if (m=="" || $3<m) m=$3 } END { print m }'
# A run's lines start with its start-up; its first menu visit ends when the activity opens.
row "menu: peak resident size (MB)" \
    '$2=="startup_to_first_menu_frame_ms" { fresh=1 } $2=="scene" && fresh { fresh=0; if ($13>m) m=$13 } END { print m }'
for a in "${!activities[@]}"; do
    name=${activities[$a]//_/ }
    s=${scenes[$a]}
    row "$name: first frame after loading (ms)" \
        "\$2==\"startup_to_first_menu_frame_ms\" { fresh=1 } \$1==\"${activities[$a]}\" && \$2==\"scene\" && \$3==$s && fresh { fresh=0; if (m==\"\" || \$7<m) { m=\$7; d=\$9 } } END { printf \"%s (%s)\", m, d }"
    row "$name: peak resident size (MB)" \
        "\$1==\"${activities[$a]}\" && \$2==\"scene\" && \$3==$s { if (\$13>m) m=\$13 } END { print m }"
done
