#!/usr/bin/env bash
# The real game (real window, real clips and sounds, real time) in a virtual X
# display, pressed and clicked at random: OTAZOVNA_MONKEY_SESSIONS games
# (default 20) of OTAZOVNA_MONKEY_STEPS keys and clicks each (default 300), from
# OTAZOVNA_MONKEY_SEED (default 1). A game may end by itself, with status 0; one
# still running after its steps must end cleanly when asked. A soak run: it takes
# real minutes, and needs xdotool.
set -u
src="$1"
seed="${OTAZOVNA_MONKEY_SEED:-1}"
sessions="${OTAZOVNA_MONKEY_SESSIONS:-20}"
steps="${OTAZOVNA_MONKEY_STEPS:-300}"
command -v xdotool > /dev/null || { echo "xdotool is needed: apt-get install xdotool"; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cat > "$work/run.sh" <<'INNER'
#!/usr/bin/env bash
set -u
src="$1"; seed="$2"; sessions="$3"; steps="$4"; work="$5"
keys=(a b c d Return Escape Delete F5 F6 F7 F10 space BackSpace 1 2 x shift+a shift+Escape Tab)
for ((s = 0; s < sessions; s++)); do
  RANDOM=$((seed + s))
  game="$work/game$s"
  mkdir -p "$game/logs" "$game/save"
  cp "$src/otazovna" "$game/"
  cp -r "$src/qst" "$src/gfx" "$src/sfx" "$src/gfx.ini" "$game/"
  # Half the games ask for the display mode first.
  if ((RANDOM % 2)); then printf '1-1\r\n' > "$game/start.dat"; fi
  (cd "$game" && exec ./otazovna > game.log 2>&1) &
  pid=$!
  wid=""
  for _ in $(seq 1 60); do
    wid="$(xdotool search --pid "$pid" --onlyvisible 2>/dev/null | head -n 1)"
    [ -n "$wid" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.5
  done
  if [ -z "$wid" ]; then echo "seed $((seed + s)): no window appeared"; cat "$game/game.log"; kill -9 "$pid" 2>/dev/null; exit 1; fi
  ended=0
  for ((i = 0; i < steps; i++)); do
    if ! kill -0 "$pid" 2>/dev/null; then ended=1; break; fi
    wid="$(xdotool search --pid "$pid" --onlyvisible 2>/dev/null | tail -n 1)"
    [ -z "$wid" ] && { sleep 0.2; continue; }
    if ((RANDOM % 3)); then
      xdotool key --window "$wid" "${keys[RANDOM % ${#keys[@]}]}" 2>/dev/null
    else
      xdotool mousemove --window "$wid" $((RANDOM % 640)) $((RANDOM % 480)) click 1 2>/dev/null
    fi
    sleep "0.$((5 + RANDOM % 20))"
  done
  if [ "$ended" = 0 ] && kill -0 "$pid" 2>/dev/null; then
    kill -TERM "$pid"
    for _ in $(seq 1 20); do kill -0 "$pid" 2>/dev/null || break; sleep 0.5; done
    if kill -0 "$pid" 2>/dev/null; then
      echo "seed $((seed + s)): the game did not end when asked"; kill -9 "$pid"; cat "$game/game.log"; exit 1
    fi
  fi
  wait "$pid"
  rc=$?
  if [ "$rc" != 0 ]; then echo "seed $((seed + s)): the game ended with status $rc"; cat "$game/game.log"; exit 1; fi
  echo "seed $((seed + s)): $i steps, $([ "$ended" = 1 ] && echo "ended by itself" || echo "ended when asked")"
  rm -rf "$game"
done
echo "real-window monkey: $sessions games (seeds $seed ... $((seed + sessions - 1))), 0 findings"
INNER
chmod +x "$work/run.sh"
xvfb-run -a -s "-screen 0 1024x768x24" "$work/run.sh" "$src" "$seed" "$sessions" "$steps" "$work"
