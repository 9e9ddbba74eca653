#!/usr/bin/env bash
# Makes the .deb with CPack in a temporary folder and checks it the way Debian checks a
# package: lintian passes it without an error or a warning and without a hardening note,
# and every note it still gives at the pedantic level is one the README's packaging
# section lists with its reason. Then what lintian does not look at: the programs in
# /usr/games and nothing in /usr/bin, the version from the changelog, the description's
# lines, and the copyright file read as Debian's machine-readable format, with each
# installed file under the licence meant for it.
#   package_test.sh BUILD_DIR README
set -euo pipefail
build="$1"
readme="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1) ||
  fail "cpack: $(tail -20 "$work/cpack.log")"
debs=("$work"/out/otazovna_*.deb)
[ "${#debs[@]}" = 1 ] && [ -f "${debs[0]}" ] || fail "not one package made: ${debs[*]}"
deb="${debs[0]}"

lintian --pedantic --display-info --fail-on none "$deb" >"$work/lintian" 2>&1 || fail "lintian did not run: $(cat "$work/lintian")"
tags="$(grep -E '^[A-Z]: otazovna' "$work/lintian" || true)"
echo "$tags"
bad="$(grep -E '^[EW]: |hardening-' <<<"$tags" || true)"
[ -z "$bad" ] || fail "lintian: $bad"
# The README names each remaining note (as `tag`) in its packaging section.
section="$(sed -n '/^### Installing it as a package/,/^## /p' "$readme")"
for tag in $(sed -n 's/^[IP]: otazovna[^:]*: \([a-z0-9-]*\).*/\1/p' <<<"$tags" | sort -u); do
  grep -qF "\`$tag\`" <<<"$section" || fail "lintian's note $tag is not explained in the README's packaging section"
done

dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's:^\./::' >"$work/files"
for f in usr/games/otazovna usr/games/otazovna-qst usr/lib/otazovna/otazovna-sim \
         usr/share/man/man6/otazovna.6.gz usr/share/man/man6/otazovna-qst.6.gz \
         usr/share/doc/otazovna/changelog.Debian.gz usr/share/doc/otazovna/copyright \
         usr/share/otazovna/screenshots/question.png usr/share/otazovna/screenshots/menu.png; do
  grep -qx "$f" "$work/files" || fail "not in the package: $f"
done
! grep -q '^usr/bin/' "$work/files" || fail "programs in /usr/bin: $(grep '^usr/bin/' "$work/files")"
! grep -q '^usr/share/man/.*\.[0-9]$' "$work/files" || fail "an uncompressed manual page: $(grep '\.[0-9]$' "$work/files")"

# The menu entry starts a program the package puts on the path.
mkdir -p "$work/root"
dpkg-deb -x "$deb" "$work/root"
exec_line="$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$work/root/usr/share/applications/org.otazovna.Otazovna.desktop")"
[ -x "$work/root/usr/games/$exec_line" ] || fail "the menu entry's Exec=$exec_line is not in /usr/games"

# The version is the changelog's newest entry; the summary and every line of the
# long description are under 80 characters, and there is a long description.
version="$(dpkg-deb -f "$deb" Version)"
newest="$(gzip -dc "$work/root/usr/share/doc/otazovna/changelog.Debian.gz" | sed -n '1s/^otazovna (\([^)]*\)).*/\1/p')"
[ -n "$version" ] && [ "$version" = "$newest" ] || fail "package version '$version', changelog '$newest'"
dpkg-deb -f "$deb" Description >"$work/description"
long="$(awk 'length >= 80' "$work/description")"
[ -z "$long" ] || fail "description lines of 80 characters or more: $long"
[ "$(wc -l <"$work/description")" -ge 4 ] || fail "no long description: $(cat "$work/description")"
maintainer="$(dpkg-deb -f "$deb" Maintainer)"
[[ "$maintainer" =~ ^[^\<]+\ \<[^@\>]+@[^@\>]+\>$ ]] || fail "Maintainer is not 'name <address>': $maintainer"

# Debian's own reader of the format, strict: the installed files and the game's sources
# fall under the licences meant for them, the fonts under theirs.
/usr/bin/python3 - "$work/root/usr/share/doc/otazovna/copyright" <<'PY' || fail "the copyright file"
import sys
from debian import copyright

with open(sys.argv[1], encoding="utf-8") as f:
    c = copyright.Copyright(f, strict=True)
expected = {
    "usr/games/otazovna": "MIT",
    "usr/lib/otazovna/otazovna-sim": "MIT",
    "game/frmMain.cpp": "MIT",
    "tools/sfxgen/CMakeLists.txt": "MIT",
    "usr/share/otazovna/qst/01-001.qst": "CC0-1.0",
    "usr/share/otazovna/sfx/bgm1.wav": "CC0-1.0",
    "usr/share/otazovna/screenshots/question.png": "CC0-1.0",
    "usr/share/man/man6/otazovna.6.gz": "CC0-1.0",
    "questions/bank/main-01-05.tsv": "CC0-1.0",
    "questions/bank/CMakeLists.txt": "MIT",
    "build/resources/fonts/LiberationSans-Bold.ttf": "GPL-2.0-only WITH Font-exception-2.0",
    "build/resources/fonts/DejaVuSans.ttf": "Bitstream-Vera",
}
wrong = []
for path, licence in expected.items():
    paragraph = c.find_files_paragraph(path)
    got = paragraph.license.synopsis if paragraph else None
    if got != licence:
        wrong.append(f"{path}: {got}, not {licence}")
# Every licence named by a files paragraph has its text, there or in a paragraph of its own.
texts = {p.license.synopsis for p in c.all_license_paragraphs()}
for p in c.all_files_paragraphs():
    if not p.license.text and p.license.synopsis not in texts:
        wrong.append(f"no text for {p.license.synopsis}")
if wrong:
    sys.exit("\n".join(wrong))
PY
echo "package test passed: $(basename "$deb")"
