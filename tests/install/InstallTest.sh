#!/usr/bin/env bash
# Installs the game into a fresh folder and checks it as a desktop and a player would find
# it: every file in its place, a valid menu entry and AppStream metadata, a man page that
# formats cleanly, and the installed game running from another folder. Then the same for a
# copy of the built program with its content folder, and a missing content folder.
#
#   InstallTest.sh BUILD_FOLDER BUILT_PROGRAM [CMAKE]
set -euo pipefail

build=$1
program=$2
cmake=${3:-cmake}
id=org.colouringgame.Colouring

work=$(mktemp -d "${TMPDIR:-/tmp}/colouring-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

need() {
    command -v "$1" >/dev/null || { echo "FAIL: $1 is missing (bash scripts/setup.sh installs it)"; exit 1; }
}
need desktop-file-validate
need appstreamcli

# Width and height of a PNG file, from its header.
png_size() {
    local bytes
    bytes=$(od -An -tu1 -j16 -N8 "$1" | tr -s ' ')
    read -r w1 w2 w3 w4 h1 h2 h3 h4 <<<"$bytes"
    echo "$(((w1 << 24) | (w2 << 16) | (w3 << 8) | w4))x$(((h1 << 24) | (h2 << 16) | (h3 << 8) | h4))"
}

is_png() {
    [ -s "$1" ] && [ "$(od -An -c -j1 -N3 "$1" | tr -d ' ')" = "PNG" ]
}

# Runs a game headless for one second in a folder of its own (not the program's) with fresh
# preferences and no content folder from the environment; its log goes to LOG.
#   run_game LOG PROGRAM ARGUMENTS...
run_game() {
    local log=$1 game=$2
    shift 2
    local here="$work/elsewhere-$RANDOM"
    mkdir -p "$here"
    (cd "$here" && env -u COLOURING_CONTENT "$game" --headless --prefs prefs.txt "$@") >"$log" 2>&1
}

# The game runs one second from another folder, exits 0 and writes its screenshot.
expect_plays() {
    local what=$1 game=$2
    local shot="$work/$what.png"
    if ! run_game "$work/$what.log" "$game" --seconds 1 --screenshot "$shot"; then
        fail "$what: the game did not exit 0"
        cat "$work/$what.log"
    elif ! is_png "$shot"; then
        fail "$what: no screenshot was written"
    elif [ "$(png_size "$shot")" != "1280x720" ]; then
        fail "$what: the screenshot is $(png_size "$shot"), not 1280x720"
    fi
}

# The game exits 2 and its message names every place given.
expect_missing_content() {
    local what=$1 game=$2
    shift 2
    local places=()
    while [ "$1" != "--" ]; do
        places+=("$1")
        shift
    done
    shift
    local code=0
    run_game "$work/$what.log" "$game" --frames 1 "$@" || code=$?
    [ "$code" -eq 2 ] || fail "$what: exit code $code, not 2"
    for place in "${places[@]}"; do
        grep -qF "$place" "$work/$what.log" || fail "$what: the message does not name $place"
    done
    grep -q "content folder is missing" "$work/$what.log" || {
        fail "$what: no message about the content folder"
        cat "$work/$what.log"
    }
}

# --- the installed game -------------------------------------------------------------------
prefix="$work/prefix"
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log"

for file in bin/colouring \
    share/colouring-game/content/fonts/Andika-Bold.ttf \
    share/colouring-game/content/fonts/OFL.txt \
    share/colouring-game/content/pictures/fish.svg \
    share/colouring-game/content/resources/Prefebs/Lvl_Prefebs/Select_Lvl_prefeb/01_fish.level \
    "share/applications/$id.desktop" \
    "share/metainfo/$id.metainfo.xml" \
    share/man/man6/colouring.6 \
    "share/icons/hicolor/scalable/apps/$id.svg"; do
    [ -s "$prefix/$file" ] || fail "$file was not installed"
done
[ -x "$prefix/bin/colouring" ] || fail "bin/colouring is not executable"
if find "$prefix/share/colouring-game" -name '*.cpp' -o -name '*.h' | grep -q .; then
    fail "C++ sources were installed with the content"
fi
for size in 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
    if ! is_png "$icon"; then
        fail "the ${size}x${size} icon is missing or not a PNG"
    elif [ "$(png_size "$icon")" != "${size}x${size}" ]; then
        fail "the ${size}x${size} icon is $(png_size "$icon")"
    fi
done

desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate"
grep -qx "Icon=$id" "$prefix/share/applications/$id.desktop" || fail "the menu entry's icon is not $id"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" ||
    fail "appstreamcli validate"
if command -v groff >/dev/null; then
    warnings=$(groff -man -Tutf8 -ww -z "$prefix/share/man/man6/colouring.6" 2>&1)
    [ -z "$warnings" ] || fail "the man page: $warnings"
fi
# The man page has an entry (a tagged paragraph) for every option in the program's usage.
entries=$(grep -A1 '^\.TP' "$prefix/share/man/man6/colouring.6" | grep -E '^\.B[IR]? ' | cut -d' ' -f2 |
    tr -d '",' | sed 's/\\-/-/g')
for option in $("$program" --help | grep -oE -- '--[a-z-]+' | sort -u); do
    grep -qx -- "$option" <<<"$entries" || fail "the man page has no entry for $option"
done

expect_plays installed "$prefix/bin/colouring"
# Moved elsewhere as a whole, the install still finds its content.
mv "$prefix" "$work/moved-prefix"
expect_plays moved-install "$work/moved-prefix/bin/colouring"

# --- a copy of the build --------------------------------------------------------------------
copy="$work/copy"
mkdir -p "$copy"
cp "$program" "$copy/"
cp -r "$build/content" "$copy/content"
expect_plays copied-build "$copy/colouring"
expect_missing_content named-folder "$copy/colouring" /nonexistent -- --content /nonexistent
# An explicit folder in the environment is the only one looked at, like --content.
code=0
(cd "$work" && COLOURING_CONTENT=/nonexistent-too "$copy/colouring" --headless --frames 1 \
    --prefs prefs.txt >"$work/environment.log" 2>&1) || code=$?
[ "$code" -eq 2 ] && grep -qF /nonexistent-too "$work/environment.log" ||
    fail "COLOURING_CONTENT=/nonexistent-too: exit code $code, or the folder is not named"

# --- no content anywhere ----------------------------------------------------------------------
lonely="$work/lonely/bin"
mkdir -p "$lonely"
cp "$program" "$lonely/"
expect_missing_content nowhere "$lonely/colouring" "$lonely/content" \
    "$work/lonely/share/colouring-game/content" --

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "install: every check passed"
