#!/usr/bin/env bash
# Installs the game stripped into a temporary prefix, makes it read-only, and plays from
# there with the headless driver: content comes from the prefix, everything the game
# writes lands in a temporary XDG_DATA_HOME, a saved game included. Also validates the
# desktop files, the manual pages (they name the prefix) and the licence ids.
#   install_test.sh BUILD_DIR [SIZE_LIMIT]   (bytes for bin/otazovna; 0: no limit)
set -euo pipefail
build="$1"
size_limit="${2:-6291456}"
work="$(mktemp -d)"
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
prefix="$work/prefix"
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" --strip >/dev/null

for f in bin/otazovna bin/otazovna-qst lib/otazovna/otazovna-sim lib/otazovna/modules/otazovna-media.so lib/otazovna/speech/otazovna-speech.so share/otazovna/gfx.ini \
         share/otazovna/qst share/otazovna/gfx share/otazovna/sfx \
         share/applications/org.otazovna.Otazovna.desktop share/metainfo/org.otazovna.Otazovna.metainfo.xml \
         share/icons/hicolor/48x48/apps/org.otazovna.Otazovna.png share/icons/hicolor/256x256/apps/org.otazovna.Otazovna.png \
         share/otazovna/screenshots/question.png share/man/man6/otazovna.6.gz share/man/man6/otazovna-qst.6.gz \
         share/doc/otazovna/copyright share/doc/otazovna/fonts/liberation-sans.copyright \
         share/doc/otazovna/fonts/dejavu-sans.copyright; do
  [ -e "$prefix/$f" ] || fail "not installed: $f"
done
[ -n "$(ls "$prefix/share/otazovna/qst")" ] || fail "no question files installed"
desktop-file-validate "$prefix/share/applications/org.otazovna.Otazovna.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/org.otazovna.Otazovna.metainfo.xml"

# Stripped programs; the game itself under 6 MB.
for f in bin/otazovna bin/otazovna-qst lib/otazovna/otazovna-sim lib/otazovna/modules/otazovna-media.so; do
  file -b "$prefix/$f" | grep -q ', stripped' || fail "$f is not stripped: $(file -b "$prefix/$f")"
done
size="$(stat -c %s "$prefix/bin/otazovna")"
[ "$size_limit" = 0 ] || [ "$size" -lt "$size_limit" ] || fail "bin/otazovna is $size bytes, over $size_limit"

# The manual pages name the prefix they were installed under, render without a
# warning, and tell of every option the game takes.
# They are compressed as man reads them, and render in the C locale's ASCII as in UTF-8.
mkdir -p "$work/man"
for page in otazovna otazovna-qst; do
  man="$work/man/$page.6"
  gzip -dc "$prefix/share/man/man6/$page.6.gz" > "$man" || fail "$page.6.gz is not compressed"
  grep -q "$prefix/share/otazovna" "$man" || fail "$page.6 does not name $prefix/share/otazovna"
  ! grep -q '@[A-Z_]*@\|/usr/local' "$man" || fail "$page.6: $(grep -n '@[A-Z_]*@\|/usr/local' "$man")"
  for device in utf8 ascii; do
    warnings="$(LC_ALL=C groff -k -man -T"$device" -ww -z "$man" 2>&1)"
    [ -z "$warnings" ] || fail "$page.6 does not render cleanly on $device: $warnings"
  done
done
for option in -h --help --version --window --fullscreen --ask-display; do
  grep -qF -- "${option//-/\\-}" "$work/man/otazovna.6" || fail "the manual leaves out $option"
done
# The currency: its letter in UTF-8, a plain c where the terminal has only ASCII.
LC_ALL=C groff -k -man -Tutf8 "$work/man/otazovna.6" | grep -q '1.000 Kč' || fail "UTF-8 manual lacks 1.000 Kč"
LC_ALL=C groff -k -man -Tascii "$work/man/otazovna.6" | grep -q '1.000 Kc' || fail "ASCII manual lacks 1.000 Kc"

# One licence: the metainfo's project_license is the copyright file's expression, and
# every id in it has a License stanza there.
license="$(sed -n 's:.*<project_license>\(.*\)</project_license>.*:\1:p' \
  "$prefix/share/metainfo/org.otazovna.Otazovna.metainfo.xml")"
[ "$license" = "$(sed -n 's/^SPDX-License-Identifier: //p' "$prefix/share/doc/otazovna/copyright")" ] ||
  fail "project_license '$license' is not the copyright file's"
for id in $(tr -s ' ()' '\n' <<<"$license" | grep -v -x 'AND\|OR\|WITH' | grep -v -x 'Font-exception-2.0'); do
  grep -q "^License: $id\( \|$\)" "$prefix/share/doc/otazovna/copyright" || fail "no License stanza for $id"
done
grep -q '<developer_name>.' "$prefix/share/metainfo/org.otazovna.Otazovna.metainfo.xml" || fail "no developer named"
# No made-up addresses where a real one would belong.
placeholder="$(grep -rIn '\(://\|@\)[A-Za-z0-9.-]*\(example\|localhost\|invalid\)' "$prefix/share/applications" \
  "$prefix/share/metainfo" "$prefix/share/man" "$prefix/share/doc/otazovna/copyright" || true)"
[ -z "$placeholder" ] || fail "a placeholder address in $placeholder"

"$prefix/bin/otazovna" --version | grep -q '^otazovna [0-9]' || fail "--version"
"$prefix/bin/otazovna-qst" --version | grep -q '^otazovna-qst [0-9]' || fail "otazovna-qst --version"
for help in -h --help; do
  "$prefix/bin/otazovna" "$help" | grep -q -- '--ask-display' || fail "$help"
done
# A wrong command line ends with status 2, a word and the usage on stderr, before any
# window: without any display too.
for wrong in --bogus "--window --fullscreen" stray "-platform offscreen --bogus"; do
  # shellcheck disable=SC2086
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/otazovna" $wrong >"$work/out" 2>"$work/err" || status=$?
  [ "$status" = 2 ] || fail "otazovna $wrong ended with status $status: $(cat "$work/err")"
  { grep -q 'try --help' "$work/err" && grep -q '^Usage: otazovna' "$work/err"; } || fail "otazovna $wrong: $(cat "$work/err")"
done
# Help and the version need no display either.
for answer in --help --version; do
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/otazovna" "$answer" >"$work/out" 2>"$work/err" ||
    fail "otazovna $answer without a display: $(cat "$work/err")"
done

chmod -R a-w "$prefix"
before="$(cd "$prefix" && find . -printf '%p %s %m\n' | sort | md5sum)"

# From the first start to a first question: the display-mode dialog (a window, do not
# ask again), the start-up checks, both notice pages, a new game straight into the
# main game with its first question file drawn (01-001), and what comes after it,
# read from stdin.
play() {
  { cat <<'SCRIPT'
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
rnd 0.0
key Enter
until visible frmMain.lblD 1 60000
SCRIPT
    cat; } | env -u DISPLAY -u XDG_DATA_HOME ${1:+"XDG_DATA_HOME=$1"} HOME="${3:-$work/home}" \
    QT_QPA_PLATFORM=offscreen "$prefix/lib/otazovna/otazovna-sim" > "$2"
}

# The right answer of the installed 01-001, read with the installed question tool.
mkdir -p "$work/first"
cp "$prefix/share/otazovna/qst/01-001.qst" "$work/first/"
right="$(QT_QPA_PLATFORM=offscreen "$prefix/bin/otazovna-qst" export "$work/first" | awk -F'\t' 'NR == 2 { print $7 }')"
case "$right" in A | B | C | D) ;; *) fail "no right answer read from 01-001.qst: '$right'" ;; esac

xdg="$work/xdg"
mkdir -p "$work/home"
# The save is asked for from the menu bar during the question; after the right answer
# the save screen comes, and slot 1 ends the game on the menu.
save_script="click picMenu(1)
wait 400
click picMenu(2)
wait 5000
key $right
until show frmSave 60000
wait 500
click picSave(0)
until activate frmMenu 10000
wait 500"
play "$xdg" "$work/journal" <<<"$save_script" || fail "the driver failed: $(tail -5 "$work/journal")"
grep -q 'question qst/01-001.qst' "$work/journal" || fail "not the first question drawn: $(grep question "$work/journal")"
grep -q 'msgbox' "$work/journal" && fail "a message came up: $(grep msgbox "$work/journal")"
slot="$xdg/otazovna/save/01.sav"
[ "$(stat -c %s "$slot" 2>/dev/null)" = 63 ] || fail "no 63-byte saved game in XDG_DATA_HOME: $(ls -l "$xdg/otazovna/save")"
[ "$(head -c 40 "$slot" | iconv -f WINDOWS-1250 -t UTF-8 | sed 's/ *$//')" = "Jana Nováková" ] ||
  fail "the saved name is not the player's: $(head -c 40 "$slot" | od -c | head -3)"
[ "$(od -An -tx1 -j40 -N2 "$slot" | tr -d ' ')" = 0200 ] || fail "the saved game does not go on at question 2"
[ "$(ls "$xdg/otazovna/save")" = 01.sav ] || fail "more than the one slot written: $(ls "$xdg/otazovna/save")"
[ "$(head -c 3 "$xdg/otazovna/start.dat")" = "1-1" ] || fail "start.dat not in XDG_DATA_HOME"
[ -s "$xdg/otazovna/logs/01.log" ] || fail "the rotation log of level 1 not in XDG_DATA_HOME"
[ -d "$xdg/otazovna/save" ] || fail "no save folder in XDG_DATA_HOME"
after="$(cd "$prefix" && find . -printf '%p %s %m\n' | sort | md5sum)"
[ "$before" = "$after" ] || fail "the installed tree changed"
[ ! -e "$work/home/.local/share/otazovna" ] || fail "HOME's data folder used although XDG_DATA_HOME is set"

# A player data folder that cannot be made: the game still plays and says so once.
mkdir -p "$work/blocked"
: > "$work/blocked/otazovna"   # a file where the folder would be
printf 'key A\nwait 30000\n' | play "$work/blocked" "$work/journal2" || fail "the driver failed without a data folder"
grep -q 'question ' "$work/journal2" || fail "no question without a data folder"
[ "$(grep -c 'msgbox.*nelze ukládat' "$work/journal2")" = 1 ] || fail "the player was not told once: $(grep msgbox "$work/journal2")"
# A logs folder that cannot be made (a file in its place) costs the rotation, not the saves:
# the player is told that, once, and the game is saved all the same.
mkdir -p "$work/logsfile/otazovna"
: > "$work/logsfile/otazovna/logs"
play "$work/logsfile" "$work/journal3" <<<"$save_script" || fail "the driver failed with logs a file"
[ "$(grep -c 'msgbox' "$work/journal3")" = 1 ] || fail "not one message with logs a file: $(grep msgbox "$work/journal3")"
grep -q 'msgbox.*logs nelze zapisovat.*Hrát i ukládat můžete' "$work/journal3" ||
  fail "the message does not say what happened: $(grep msgbox "$work/journal3")"
[ "$(stat -c %s "$work/logsfile/otazovna/save/01.sav" 2>/dev/null)" = 63 ] || fail "no saved game with logs a file"

# Folder names that are no UTF-8 are used as given, byte for byte, both from
# XDG_DATA_HOME and from HOME; no look-alike folder appears beside them.
odd="$work/"$'hr\xe1\xe8i'
mkdir -p "$odd"
play "$odd" "$work/journal4" <<<"$save_script" || fail "the driver failed with XDG_DATA_HOME not UTF-8"
grep -q 'msgbox' "$work/journal4" && fail "a message came up with XDG_DATA_HOME not UTF-8: $(grep msgbox "$work/journal4")"
[ "$(stat -c %s "$odd/otazovna/save/01.sav" 2>/dev/null)" = 63 ] || fail "no saved game in the XDG_DATA_HOME given"
[ -s "$odd/otazovna/logs/01.log" ] || fail "no rotation log in the XDG_DATA_HOME given"
[ "$(ls "$work" | grep -c '^hr')" = 1 ] || fail "another folder was made: $(ls "$work")"
oddhome="$work/"$'dom\xf9v'
mkdir -p "$oddhome"
play "" "$work/journal5" "$oddhome" <<<"$save_script" || fail "the driver failed with HOME not UTF-8"
[ "$(stat -c %s "$oddhome/.local/share/otazovna/save/01.sav" 2>/dev/null)" = 63 ] || fail "no saved game in the HOME given"
[ "$(ls "$work" | grep -c '^dom')" = 1 ] || fail "another home was made: $(ls "$work")"
echo "install test passed"
