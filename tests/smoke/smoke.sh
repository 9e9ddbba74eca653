#!/usr/bin/env bash
# The real game in a real (virtual) X display: it must reach its first screen,
# put up its window, and end cleanly when asked to.
set -u
src="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# A program folder of its own: the game writes its logs there.
cp "$src/otazovna" "$work/"
cp -r "$src/qst" "$src/gfx" "$src/sfx" "$work/" 2>/dev/null
[ -f "$src/gfx.ini" ] && cp "$src/gfx.ini" "$work/"
mkdir -p "$work/logs" "$work/save"
# Skip the display-mode question so the game goes on to its screens by itself.
printf '1-1\r\n' > "$work/start.dat"

cat > "$work/run.sh" <<'INNER'
#!/usr/bin/env bash
cd "$1"
./otazovna > game.log 2>&1 &
pid=$!
found=0
for _ in $(seq 1 60); do
  if ! kill -0 "$pid" 2>/dev/null; then echo "the game ended by itself"; cat game.log; exit 1; fi
  if xwininfo -root -tree 2>/dev/null | grep -q '"Otazovna'; then found=1; break; fi
  sleep 0.5
done
if [ "$found" != 1 ]; then echo "no Otazovna window appeared"; kill -9 "$pid"; cat game.log; exit 1; fi
sleep 3
if ! kill -0 "$pid" 2>/dev/null; then echo "the game died after showing its window"; cat game.log; exit 1; fi
kill -TERM "$pid"
for _ in $(seq 1 20); do kill -0 "$pid" 2>/dev/null || break; sleep 0.5; done
if kill -0 "$pid" 2>/dev/null; then echo "the game did not end when asked"; kill -9 "$pid"; exit 1; fi
wait "$pid"
rc=$?
if [ "$rc" != 0 ]; then echo "the game ended with status $rc"; cat game.log; exit 1; fi
echo "window shown, ended cleanly"
INNER
chmod +x "$work/run.sh"
exec xvfb-run -a -s "-screen 0 1024x768x24" "$work/run.sh" "$work"
