#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer) and runs each one for a while
# on its seed corpus. Fails when a target crashes, leaks or times out on an input.
#   FUZZ_SECONDS=300 scripts/fuzz.sh    # a longer run
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-15}

cmake --preset fuzz >/dev/null
# Only the fuzz targets and what they link: the tests were built by the other presets.
targets=()
for src in fuzz/*.cpp; do targets+=("$(basename "$src" .cpp)"); done
cmake --build build/fuzz -j "$(nproc)" --target "${targets[@]}"

# Target name -> seed corpus folder under fuzz/corpus.
declare -A corpus=([svg_parser_fuzz]=svg [font_fuzz]=font [prefs_fuzz]=prefs [script_fuzz]=script
                  [named_path_fuzz]=level)

status=0
for src in fuzz/*.cpp; do
    name=$(basename "$src" .cpp)
    seeds="fuzz/corpus/${corpus[$name]:-$name}"
    work="build/fuzz/corpus/$name"
    mkdir -p "$work" "build/fuzz/crashes/$name"
    echo "fuzz: $name for ${seconds}s on $seeds"
    # New inputs go to the build folder; the checked-in seeds stay as they are.
    if ! "build/fuzz/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
            -artifact_prefix="build/fuzz/crashes/$name/" "$work" "$seeds"; then
        echo "fuzz: $name FAILED; the input is in build/fuzz/crashes/$name/" >&2
        status=1
    fi
done
exit $status
