#!/usr/bin/env bash
# `ashwicket.exe --plain` under Wine through pipes, beside the Linux program: the long game
# (bench/long_game.txt, every room, item, witness and question) gives the same lines, line
# ends and the lines that tell the time aside (the two games do not run in the same second).
#   tests/e2e/windows_plain.sh WINDOWS_BUILD_DIR LINUX_BUILD_DIR
# Wine runs in WINEPREFIX (build-windows/wine unless set), which is made on first use.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/checks_lib.sh"
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
WINDOWS_EXE=$(cd "${1:?usage: windows_plain.sh WINDOWS_BUILD_DIR LINUX_BUILD_DIR}" && pwd)/ashwicket.exe
LINUX_EXE=$(cd "${2:?usage: windows_plain.sh WINDOWS_BUILD_DIR LINUX_BUILD_DIR}" && pwd)/ashwicket
for program in "$WINDOWS_EXE" "$LINUX_EXE"; do
  [[ -f $program ]] || { echo "FAIL: $program has not been built" >&2; exit 1; }
done
export WINEPREFIX=${WINEPREFIX:-$ROOT/build-windows/wine} WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all
WORK=$(mktemp -d "${TMPDIR:-/tmp}/ashwicket-windows-plain.XXXXXX")
cleanup() { rm -rf "$WORK"; }
trap cleanup EXIT
LONG_GAME=$ROOT/bench/long_game.txt

# The lines that tell the time left, which depend on when the game runs.
TIME_LEFT='^([0-9]+ minutes?|[0-9]+ minutes? [0-9]+ seconds?|[0-9]+ seconds?) left\.$'
without_time() { grep -Ev "$TIME_LEFT"; }

CASE="the long game on Linux"
timeout 120 "$LINUX_EXE" --plain <"$LONG_GAME" >"$WORK/linux.out" 2>"$WORK/linux.err"
status=$?
[[ $status == 0 && ! -s $WORK/linux.err ]] && pass "status 0, $(wc -l <"$WORK/linux.out") lines" ||
  fail "status $status: $(head -c 300 "$WORK/linux.err")"

CASE="the long game under Wine"
# Unsetting DISPLAY keeps Wine from opening anything on a screen: plain play needs none.
env -u DISPLAY timeout 300 wine "$WINDOWS_EXE" --plain <"$LONG_GAME" >"$WORK/windows.out" 2>"$WORK/windows.err"
status=$?
[[ $status == 0 && ! -s $WORK/windows.err ]] && pass "status 0, $(wc -l <"$WORK/windows.out") lines" ||
  fail "status $status: $(head -c 300 "$WORK/windows.err")"
grep -q $'\r$' "$WORK/windows.out" && pass "Windows line ends (CRLF)" ||
  pass "Unix line ends (LF), which every Windows reader takes too"
grep -qF "Corvellane Episode 3" "$WORK/windows.out" && pass "it reaches the game's end" ||
  fail "the game's end is missing"

CASE="the same lines"
tr -d '\r' <"$WORK/windows.out" | without_time >"$WORK/windows.lines"
without_time <"$WORK/linux.out" >"$WORK/linux.lines"
told=$(grep -cE "$TIME_LEFT" "$WORK/linux.out")
if diff -u "$WORK/linux.lines" "$WORK/windows.lines" >"$WORK/diff"; then
  pass "$(wc -l <"$WORK/linux.lines") lines alike, $told lines of the time left aside"
else
  fail "they differ:"
  head -40 "$WORK/diff" >&2
fi
finish
