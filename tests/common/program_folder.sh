# Sourced by the real-window test scripts.
# copy_program_folder SRC DEST: a program folder of its own at DEST (the game, its
# content, empty logs/ and save/), with start.dat skipping the display-mode question
# so that the game goes on to its screens by itself in a window.
copy_program_folder() {
  mkdir -p "$2"
  cp "$1/otazovna" "$2/"
  cp -r "$1/qst" "$1/gfx" "$1/sfx" "$2/" 2>/dev/null
  [ -f "$1/gfx.ini" ] && cp "$1/gfx.ini" "$2/"
  mkdir -p "$2/logs" "$2/save"
  printf '1-1\r\n' > "$2/start.dat"
}
