#!/usr/bin/env bash
# The real game in a real (virtual) X display: it must reach its first screen, put up
# a window whose class is the one its desktop entry names, be played with the keyboard
# and the mouse into a first question (real clips and sounds through FFmpeg), say
# nothing on the terminal meanwhile but at most one line about a missing sound device,
# and end cleanly when asked to.
#   smoke.sh PROGRAM_FOLDER DESKTOP_FILE
set -u
src="$1"
desktop="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/../common/program_folder.sh"
# A program folder of its own: the game writes its logs there.
copy_program_folder "$src" "$work"
# The class the desktop looks for: StartupWMClass, or else the entry's own name.
class="$(sed -n 's/^StartupWMClass=//p' "$desktop")"
[ -n "$class" ] || class="$(basename "$desktop" .desktop)"

cat > "$work/run.sh" <<'INNER'
#!/usr/bin/env bash
cd "$1"
class="$2"
# The terminal as a player on a desktop sees it: a session's runtime folder, no
# logging rules of the caller's.
mkdir -m 700 runtime
env -u QT_LOGGING_RULES XDG_RUNTIME_DIR="$PWD/runtime" ./otazovna > game.log 2>&1 &
pid=$!
fail() { echo "FAIL: $*"; kill -9 "$pid" 2>/dev/null; echo "--- the game said:"; cat game.log; exit 1; }
win=""
for _ in $(seq 1 60); do
  kill -0 "$pid" 2>/dev/null || fail "the game ended by itself"
  win="$(xdotool search --onlyvisible --name '^Otazovna' 2>/dev/null | head -1)"
  [ -n "$win" ] && break
  sleep 0.5
done
[ -n "$win" ] || fail "no Otazovna window appeared"

# WM_CLASS(STRING) = "otazovna", "Otazovna": the second is the class.
wmclass="$(xprop -id "$win" WM_CLASS)"
got="$(sed -n 's/.*= "[^"]*", "\([^"]*\)".*/\1/p' <<<"$wmclass")"
[ "$got" = "$class" ] || fail "the window's class is '$got' ($wmclass), the desktop entry says '$class'"

# Through the notice pages to the menu, a new game straight into the main game and its
# first question. Every step is repeated until the rotation log of level 1 shows that
# a question was drawn; a step that comes too early does nothing (a key before the
# notice prompt, a click on a notice page) or, on the new-game panel, the same again.
for _ in $(seq 1 90); do
  [ -s logs/01.log ] && break
  kill -0 "$pid" 2>/dev/null || fail "the game ended while being played"
  xdotool mousemove --window "$win" 319 165 click 1 mousemove --window "$win" 336 308 click 1 \
    type --delay 20 'Jana' 2>/dev/null
  xdotool key space key Return 2>/dev/null
  sleep 1
done
[ -s logs/01.log ] || fail "no first question was drawn"
# Its clips and music play for a while.
sleep 4
kill -0 "$pid" 2>/dev/null || fail "the game died in the main game"

kill -TERM "$pid"
for _ in $(seq 1 20); do kill -0 "$pid" 2>/dev/null || break; sleep 0.5; done
if kill -0 "$pid" 2>/dev/null; then fail "the game did not end when asked"; fi
wait "$pid"
rc=$?
[ "$rc" = 0 ] || fail "the game ended with status $rc"

# A quiet terminal: nothing at all, or one line about the sound device.
lines="$(grep -c '' game.log)"
if [ "$lines" -gt 1 ]; then fail "$lines lines on the terminal"; fi
if [ "$lines" = 1 ] && ! grep -qi 'audio\|sound\|pulse\|alsa' game.log; then fail "a line on the terminal"; fi
echo "window of class $class shown, played into a question quietly, ended cleanly"
INNER
chmod +x "$work/run.sh"
exec xvfb-run -a -s "-screen 0 1024x768x24" "$work/run.sh" "$work" "$class"
