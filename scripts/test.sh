#!/usr/bin/env bash
# Sets up, builds and runs every test: the web build played in headless Chromium, the unit,
# scene and program tests under AddressSanitizer and UndefinedBehaviorSanitizer (with
# assertions on and warnings as errors; the benchmarks are built too, so that they keep
# compiling), and a short fuzz run. One sanitizer build instead of a plain debug build and a
# sanitizer build keeps the whole run short on a two-core machine.
# Each step's full output goes to a log file under build/test-logs/; the end is a short
# summary naming them. A failing step prints the end of its log and fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
logs=build/test-logs
mkdir -p "$logs"
started=$SECONDS
summary=()

# step NAME LOG COMMAND...: runs the command with its output in the log.
step() {
    local name=$1 log=$2
    shift 2
    echo "test: $name (log: $log)"
    if ! "$@" >"$log" 2>&1; then
        echo "test: $name FAILED; the end of $log:" >&2
        tail -n 40 "$log" >&2
        echo "test: FAILED at '$name' after $((SECONDS - started)) s; full log: $log" >&2
        exit 1
    fi
}

# One summary line for a ctest log: suites, tests passed, time.
ctest_summary() {
    local name=$1 log=$2 passed total suites
    passed=$(grep -cE 'Test +#[0-9]+: .* Passed' "$log" || true)
    total=$(sed -nE 's/.*tests passed, [0-9]+ tests failed out of ([0-9]+).*/\1/p' "$log" | tail -n 1)
    suites=$(sed -nE 's/.*Test +#[0-9]+: ([A-Za-z0-9_]+)\..* Passed.*/\1/p' "$log" | sort -u | wc -l)
    summary+=("$(printf '%-6s %4d suites, %4d of %s tests passed   %s' \
        "$name" "$suites" "$passed" "${total:-?}" "$log")")
}

step "set-up" "$logs/setup.log" bash scripts/setup.sh

step "web build and browser tests" "$logs/web.log" bash scripts/web-test.sh
summary+=("$(printf '%-6s %4s tests passed in headless Chromium   %s' web \
    "$(sed -nE 's/^# pass ([0-9]+)$/\1/p' "$logs/web.log" | tail -n 1)" "$logs/web.log")")

step "asan build" "$logs/asan-build.log" \
    bash -c "cmake --preset asan && cmake --build --preset asan -j $jobs"
step "asan tests" "$logs/asan-tests.log" ctest --preset asan -j "$jobs"
ctest_summary asan "$logs/asan-tests.log"

if [ -x scripts/fuzz.sh ]; then
    step "fuzz" "$logs/fuzz.log" bash scripts/fuzz.sh
    # libFuzzer ends each target's run with "Done N runs in S second(s)".
    read -r targets runs < <(awk '/Done [0-9]+ runs in/ {
        for (i = 1; i < NF; ++i) if ($i == "Done") { n += $(i + 1); ++t } }
        END { printf "%d %d\n", t, n }' "$logs/fuzz.log")
    summary+=("$(printf '%-6s %4d targets, %d runs, no crash   %s' fuzz "$targets" "$runs" \
        "$logs/fuzz.log")")
fi

echo
echo "test: everything passed in $((SECONDS - started)) s"
printf '  %s\n' "${summary[@]}"
