#!/usr/bin/env bash
# Makes the screen font the game carries (src/frontends/common/pixels/font_8x16.cpp) again from
# Debian's console fonts, with the font generator beside it, or checks that the kept file is
# still what the generator makes from them.
#   scripts/regenerate-font.sh [--generator PROGRAM]            rewrites font_8x16.cpp
#   scripts/regenerate-font.sh --check [--generator PROGRAM]    compares, changes nothing
# Without --generator the generator is compiled with $CXX (default c++). The fonts are read from
# $ASHWICKET_CONSOLE_FONT_DIR (default /usr/share/consolefonts; Debian: console-setup-linux).
# Exit status: 0 done or the same, 1 different or failed, 77 when the console fonts or gzip are
# not here to compare with (the one-line reason on standard output).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
kept="$root/src/frontends/common/pixels/font_8x16.cpp"
font_dir=${ASHWICKET_CONSOLE_FONT_DIR:-/usr/share/consolefonts}
# The first font that has a glyph for a character gives it.
fonts=(FullGreek-VGA16 Lat15-VGA16)

check=false
generator=
while (($# > 0)); do
  case $1 in
    --check) check=true ;;
    --generator) generator=${2:?--generator needs a program}; shift ;;
    *) echo "usage: scripts/regenerate-font.sh [--check] [--generator PROGRAM]" >&2; exit 1 ;;
  esac
  shift
done

skip() { echo "SKIP [font]: $*"; exit 77; }
command -v gzip >/dev/null || skip "gzip is not installed"
for name in "${fonts[@]}"; do
  [[ -f "$font_dir/$name.psf.gz" ]] || skip "no $font_dir/$name.psf.gz (Debian: console-setup-linux)"
done

work=$(mktemp -d "${TMPDIR:-/tmp}/ashwicket-font.XXXXXX")
trap 'rm -rf "$work"' EXIT
if [[ -z "$generator" ]]; then
  generator="$work/font_generator"
  "${CXX:-c++}" -std=c++20 -O1 -I"$root/src" "$root/src/frontends/common/pixels/font_generator.cpp" \
    -o "$generator"
fi
psfs=()
for name in "${fonts[@]}"; do
  gzip -dc "$font_dir/$name.psf.gz" >"$work/$name.psf"
  psfs+=("$work/$name.psf")
done
"$generator" "$work/font_8x16.cpp" "${psfs[@]}"

if $check; then
  if ! cmp -s "$work/font_8x16.cpp" "$kept"; then
    echo "FAIL [font]: $kept is not what the generator makes from $font_dir" \
      "(scripts/regenerate-font.sh makes it again):"
    diff -u "$kept" "$work/font_8x16.cpp" | head -20
    exit 1
  fi
  echo "ok   [font] font_8x16.cpp is what the generator makes from $font_dir"
else
  cp "$work/font_8x16.cpp" "$kept"
  echo "wrote $kept"
fi
