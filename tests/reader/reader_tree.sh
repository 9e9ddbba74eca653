#!/usr/bin/env bash
# The real game in a virtual X display with a D-Bus session and an AT-SPI bus of
# its own; reader_tree.py reads the tree a screen reader gets and plays through it.
#   reader_tree.sh PROGRAM_FOLDER READER_TREE_PY
set -u
src="$1"
script="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/../common/program_folder.sh"
copy_program_folder "$src" "$work"

cat > "$work/run.sh" <<'INNER'
#!/usr/bin/env bash
cd "$1"
mkdir -m 700 runtime
export XDG_RUNTIME_DIR="$PWD/runtime"
# The accessibility bus first, so the game finds it as a desktop's session has it.
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || launcher=/usr/lib/at-spi2-core/at-spi-bus-launcher
"$launcher" --launch-immediately > bus.log 2>&1 &
bus=$!
for _ in $(seq 1 40); do
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress > /dev/null 2>&1 && break
  sleep 0.25
done
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 ./otazovna --window > game.log 2>&1 &
pid=$!
/usr/bin/python3 "$2" "$pid"
rc=$?
kill -TERM "$pid" 2>/dev/null
for _ in $(seq 1 20); do kill -0 "$pid" 2>/dev/null || break; sleep 0.5; done
kill -9 "$pid" 2>/dev/null
kill "$bus" 2>/dev/null
if [ "$rc" != 0 ]; then echo "--- the game said:"; cat game.log; fi
exit "$rc"
INNER
chmod +x "$work/run.sh"
exec xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- "$work/run.sh" "$work" "$script"
