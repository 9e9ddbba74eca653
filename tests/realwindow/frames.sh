#!/usr/bin/env bash
# Every frame a player sees of the real game, recorded from a virtual X display under a
# window manager (openbox) with FFmpeg's X11 capture at 25 frames a second: a full-screen
# start with four F11 switches (full screen, window, full screen, window, full screen)
# and a window start, at 1920 x 1080 and at 3840 x 2160. A frame fails when it is mostly
# white or when anything but black lies beside the 4:3 surface the game fits to the
# display (a picture left over from another size, a copy of a screen in a corner).
#   frames.sh PROGRAM_FOLDER
# The steps wait for what the window does (its size after a switch), bounded by counts;
# each frame is judged alone, so a slow machine records fewer frames, not other verdicts.
set -u
src="$1"
work="$(mktemp -d)"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  [ -f "$work/game.log" ] && { echo "--- the game said:"; cat "$work/game.log"; }
  exit 1
}
for tool in Xvfb openbox ffmpeg xdotool; do command -v "$tool" >/dev/null || fail "$tool is missing"; done

source "$(dirname "${BASH_SOURCE[0]}")/../common/program_folder.sh"
copy_program_folder "$src" "$work/game"
mkdir -p "$work/runtime"
chmod 700 "$work/runtime"

# The frames are judged at 1/20 (1080p) or 1/40 (4K) of the display, 96 x 54 pixels of
# grey averaged over their areas: columns 0 ... 11 and 84 ... 95 lie wholly beside the
# fitted surface (240 of 1920, 480 of 3840 pixels).
readonly kW=96 kH=54 kBar=12

judge() {  # judge FILE.gray LABEL
  od -An -v -tu1 -w"$kW" "$1" | awk -v w="$kW" -v h="$kH" -v bar="$kBar" -v label="$2" '
    {
      y = (NR - 1) % h
      if (y == 0) { bright = 0; beside = 0 }
      for (x = 1; x <= NF; ++x) {
        if ($x > 200) ++bright
        if ((x <= bar || x > w - bar) && $x > 24) ++beside
      }
      if (y == h - 1) {
        f = int((NR - 1) / h)
        if (bright * 2 > w * h) { printf "%s: frame %d is mostly white (%d of %d pixels)\n", label, f, bright, w * h; bad = 1 }
        if (beside > 0) { printf "%s: frame %d shows %d pixels beside the fitted surface\n", label, f, beside; bad = 1 }
        frames = f + 1
      }
    }
    END {
      if (frames == 0) { printf "%s: no frame was recorded\n", label; exit 1 }
      printf "%s: %d frames\n", label, frames
      exit bad
    }'
}

# The window's size as the window manager reports it, "W H", or nothing.
window_size() {
  local win
  win="$(DISPLAY="$display" xdotool search --onlyvisible --name '^Otazovna' 2>/dev/null | head -1)"
  [ -n "$win" ] || return 0
  DISPLAY="$display" xdotool getwindowgeometry --shell "$win" 2>/dev/null |
    awk -F= '/^WIDTH/ { w = $2 } /^HEIGHT/ { h = $2 } END { if (w) print w, h }'
}

# Waits until the window has the size "W H" (or any size for "any"), polling 200 times at most.
wait_size() {
  for _ in $(seq 1 200); do
    kill -0 "$game" 2>/dev/null || fail "the game ended by itself"
    local now
    now="$(window_size)"
    if [ -n "$now" ] && { [ "$1" = any ] || [ "$now" = "$1" ]; }; then return 0; fi
    sleep 0.1
  done
  fail "the window never reached the size $1 (it is '$(window_size)')"
}

# run W H MODE LABEL: one start recorded from before the window maps to the end.
run() {
  local w="$1" h="$2" mode="$3" label="$4"
  exec 5> "$work/displayfd"
  Xvfb -displayfd 5 -screen 0 "${w}x${h}x24" -nolisten tcp > /dev/null 2>&1 &
  local xvfb=$!
  pids+=("$xvfb")
  exec 5>&-
  for _ in $(seq 1 100); do [ -s "$work/displayfd" ] && break; sleep 0.1; done
  [ -s "$work/displayfd" ] || fail "Xvfb did not start"
  display=":$(head -1 "$work/displayfd")"
  : > "$work/displayfd"
  DISPLAY="$display" openbox > /dev/null 2>&1 &
  local wm=$!
  pids+=("$wm")
  sleep 1
  rm -f "$work/frames.gray"
  ffmpeg -loglevel error -nostdin -f x11grab -draw_mouse 0 -framerate 25 -video_size "${w}x${h}" -i "$display" \
    -vf "scale=$kW:$kH:flags=area,format=gray" -fps_mode passthrough -f rawvideo "$work/frames.gray" &
  local rec=$!
  pids+=("$rec")
  sleep 1
  (cd "$work/game" && exec env -u QT_LOGGING_RULES QT_QPA_PLATFORM=xcb DISPLAY="$display" \
    XDG_RUNTIME_DIR="$work/runtime" ./otazovna "$mode" > "$work/game.log" 2>&1) &
  game=$!
  pids+=("$game")
  if [ "$mode" = --fullscreen ]; then
    wait_size "$w $h"
    sleep 1.5
    for target in "640 480" "$w $h" "640 480" "$w $h"; do
      DISPLAY="$display" xdotool key F11
      wait_size "$target"
      sleep 1
    done
  else
    wait_size "640 480"
    sleep 1.5
  fi
  kill -TERM "$game"
  wait "$game" 2>/dev/null
  sleep 0.3
  kill -INT "$rec"
  wait "$rec" 2>/dev/null
  kill "$wm" "$xvfb" 2>/dev/null
  wait "$wm" "$xvfb" 2>/dev/null
  judge "$work/frames.gray" "$label" || failed=1
}

failed=0
for size in "1920 1080" "3840 2160"; do
  set -- $size
  run "$1" "$2" --fullscreen "full-screen start and four F11 at $1x$2"
  run "$1" "$2" --window "window start at $1x$2"
done
[ "$failed" = 0 ] || fail "frames the game did not draw"
echo "every frame black or the game's own"
