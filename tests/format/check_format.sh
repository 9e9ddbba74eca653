#!/usr/bin/env bash
# check_format.sh SOURCE_DIR CLANG_FORMAT
# Fails, naming each file, when clang-format would change a tracked .cpp or .h
# file. `clang-format -i FILE` (or the command it prints) puts one right.
set -uo pipefail
src="$1"
tool="${2:-}"
if [ -z "$tool" ] || [ "$tool" = "OTAZOVNA_CLANG_FORMAT-NOTFOUND" ]; then
  echo "clang-format is not installed (bash tools/setup.sh test installs it)"
  exit 1
fi
cd "$src" || exit 1
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
  # A source tree without git (an unpacked release): every source below it but the build folders.
  mapfile -t files < <(find . -path './build*' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sort)
fi
if [ "${#files[@]}" -eq 0 ]; then
  echo "no sources found in $src"
  exit 1
fi
# One run over all files; clang-format names each place it would change.
report="$("$tool" --dry-run -Werror "${files[@]}" 2>&1)"
status=$?
mapfile -t bad < <(printf '%s\n' "$report" | grep -E '^[^ ]+:[0-9]+:[0-9]+: error' | cut -d: -f1 | sort -u)
echo "$("$tool" --version): ${#files[@]} files checked"
if [ "$status" -ne 0 ] && [ "${#bad[@]}" -eq 0 ]; then
  printf '%s\n' "$report"  # clang-format itself failed
  exit 1
fi
if [ "${#bad[@]}" -gt 0 ]; then
  printf 'not formatted: %s\n' "${bad[@]}"
  echo "to fix: (cd $src && clang-format -i ${bad[*]})"
  exit 1
fi
