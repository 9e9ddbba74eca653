#!/usr/bin/env bash
# Installs the game into a temporary prefix, makes it read-only, and plays from there
# with the headless driver: content comes from the prefix, everything the game writes
# lands in a temporary XDG_DATA_HOME. Also validates the desktop files.
#   install_test.sh BUILD_DIR
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
prefix="$work/prefix"
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/otazovna bin/otazovna-qst lib/otazovna/otazovna-sim share/otazovna/gfx.ini \
         share/otazovna/qst share/otazovna/gfx share/otazovna/sfx \
         share/applications/org.otazovna.Otazovna.desktop share/metainfo/org.otazovna.Otazovna.metainfo.xml \
         share/icons/hicolor/48x48/apps/org.otazovna.Otazovna.png share/icons/hicolor/256x256/apps/org.otazovna.Otazovna.png \
         share/otazovna/screenshots/question.png share/man/man6/otazovna.6; do
  [ -e "$prefix/$f" ] || fail "not installed: $f"
done
[ -n "$(ls "$prefix/share/otazovna/qst")" ] || fail "no question files installed"
desktop-file-validate "$prefix/share/applications/org.otazovna.Otazovna.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/org.otazovna.Otazovna.metainfo.xml"

"$prefix/bin/otazovna" --version | grep -q '^otazovna ' || fail "--version"
"$prefix/bin/otazovna" --help | grep -q -- '--version' || fail "--help"
if "$prefix/bin/otazovna" --fullscreen >/dev/null 2>&1; then fail "an unknown option was accepted"; fi

chmod -R a-w "$prefix"
before="$(cd "$prefix" && find . -printf '%p %s %m\n' | sort | md5sum)"

# From the first start to a first question: the display-mode dialog (a window, do not
# ask again), the start-up checks, both notice pages, a new game straight into the
# main game, and a right or wrong answer.
play() {
  env -u DISPLAY XDG_DATA_HOME="$1" HOME="$work/home" QT_QPA_PLATFORM=offscreen \
    "$prefix/lib/otazovna/otazovna-sim" > "$2" <<'SCRIPT'
wait 10
click Option1
click Check1
click Command1
until activate frmSplash
wait 1600
key Space
wait 1600
key Space
wait 500
click lblNova
click lblSet(1)
type Jana Nováková
wait 100
key Enter
until visible frmMain.lblD 1 60000
key A
wait 30000
SCRIPT
}

xdg="$work/xdg"
mkdir -p "$work/home"
play "$xdg" "$work/journal" || fail "the driver failed: $(tail -5 "$work/journal")"
grep -q 'question ' "$work/journal" || fail "no question was drawn: $(cat "$work/journal")"
[ "$(head -c 3 "$xdg/otazovna/start.dat")" = "1-1" ] || fail "start.dat not in XDG_DATA_HOME"
[ -s "$xdg/otazovna/logs/01.log" ] || fail "the rotation log of level 1 not in XDG_DATA_HOME"
[ -d "$xdg/otazovna/save" ] || fail "no save folder in XDG_DATA_HOME"
after="$(cd "$prefix" && find . -printf '%p %s %m\n' | sort | md5sum)"
[ "$before" = "$after" ] || fail "the installed tree changed"
[ ! -e "$work/home/.local/share/otazovna" ] || fail "HOME's data folder used although XDG_DATA_HOME is set"

# A player data folder that cannot be made: the game still plays and says so once.
mkdir -p "$work/blocked"
: > "$work/blocked/otazovna"   # a file where the folder would be
play "$work/blocked" "$work/journal2" || fail "the driver failed without a data folder"
grep -q 'question ' "$work/journal2" || fail "no question without a data folder"
[ "$(grep -c 'msgbox.*nelze ukládat' "$work/journal2")" = 1 ] || fail "the player was not told once: $(grep msgbox "$work/journal2")"
echo "install test passed"
