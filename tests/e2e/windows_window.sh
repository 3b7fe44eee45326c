#!/usr/bin/env bash
# The Windows window under Wine on a virtual X server, beside the Linux one: each shows the
# opening page and saves it with Ctrl+F12; the two PNGs are the same pixel for pixel. The
# Windows one lands in the user's Pictures folder under the Linux one's kind of name, and the
# title says where; closing the window (Alt+F4) ends the game with status 0 and the
# transcript's last line, as on Linux.
#   tests/e2e/windows_window.sh WINDOWS_BUILD_DIR LINUX_BUILD_DIR
# Needs Xvfb, xdotool, ImageMagick (import, compare) and Wine. Wine runs in WINEPREFIX
# (build-windows/wine unless set), which is made on first use.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/checks_lib.sh"
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
WINDOWS_EXE=$(cd "${1:?usage: windows_window.sh WINDOWS_BUILD_DIR LINUX_BUILD_DIR}" && pwd)/ashwicket-window.exe
LINUX_EXE=$(cd "${2:?usage: windows_window.sh WINDOWS_BUILD_DIR LINUX_BUILD_DIR}" && pwd)/ashwicket-window
for program in "$WINDOWS_EXE" "$LINUX_EXE"; do
  [[ -f $program ]] || { echo "FAIL: $program has not been built" >&2; exit 1; }
done
for tool in Xvfb xdotool import compare wine; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed" >&2; exit 1; }
done
export WINEPREFIX=${WINEPREFIX:-$ROOT/build-windows/wine} WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all
WORK=$(mktemp -d "${TMPDIR:-/tmp}/ashwicket-windows-window.XXXXXX")
XVFB_PID=
GAME_PID=
cleanup() {
  [[ -n $GAME_PID ]] && kill "$GAME_PID" 2>/dev/null
  [[ -n $XVFB_PID ]] && kill "$XVFB_PID" 2>/dev/null
  wineserver -k 2>/dev/null
  wait 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

# A virtual screen of its own (Xvfb picks a free display number).
exec 3>"$WORK/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
exec 3>&-
wait_until 10 test -s "$WORK/display" || { echo "FAIL: Xvfb did not start: $(cat "$WORK/xvfb.log")" >&2; exit 1; }
export DISPLAY=":$(head -1 "$WORK/display")"
# The Linux window's home, with a Pictures folder.
mkdir -p "$WORK/home/Pictures"
wine wineboot --init >/dev/null 2>&1  # a new prefix is made here, not in the first game's time
# Wine links the user's Pictures folder to the home folder when the desktop names none: the
# test's pictures go into a folder of the prefix's own instead.
PICTURES=$(winepath -u 'C:\users\'"$(id -un)"'\Pictures' 2>/dev/null)
if [[ -L ${PICTURES%/} ]]; then
  rm "${PICTURES%/}" && mkdir "${PICTURES%/}"
fi

WID=
title() { xdotool getwindowname "$WID" 2>/dev/null; }
# The opening page is up: dark grey text (85,85,85) on black in a 720x540 window.
opening_page() {
  import -window "$WID" "$WORK/shot.png" 2>/dev/null &&
    [[ $(identify -format '%wx%h' "$WORK/shot.png") == 720x540 ]] &&
    convert "$WORK/shot.png" -format %c histogram:info:- | grep -q '(85,85,85)'
}
saved() { [[ $(title) == "Screenshot saved: "* ]]; }

# play NAME COMMAND...: starts the game, waits for its opening page, presses Ctrl+F12 and closes
# the window. Sets SAVED (the path the title names) and STATUS.
play() {
  local name=$1
  shift
  SAVED=
  STATUS=
  CASE="$name: the opening page"
  (cd "$WORK" && exec "$@" --transcript "$WORK/$name.txt") >"$WORK/$name.out" 2>"$WORK/$name.err" &
  GAME_PID=$!
  WID=$(timeout 60 xdotool search --sync --name '^Ashwicket$' 2>/dev/null | head -1)
  if [[ -z $WID ]]; then
    fail "no window titled Ashwicket: $(head -c 300 "$WORK/$name.err")"
    kill "$GAME_PID" 2>/dev/null
    wait "$GAME_PID" 2>/dev/null
    GAME_PID=
    return
  fi
  wait_until 30 opening_page && pass "a 720x540 window shows it" || fail "not shown: $(identify "$WORK/shot.png" 2>&1)"
  CASE="$name: Ctrl+F12"
  # Wine takes the focus in its own time: the key is sent again until the title answers (it
  # never reaches the game, so a second press only makes a second picture).
  local attempt
  for attempt in 1 2 3; do
    xdotool windowfocus --sync "$WID" 2>/dev/null
    xdotool key ctrl+F12
    wait_until 10 saved && break
  done
  if saved; then
    SAVED=$(title)
    SAVED=${SAVED#Screenshot saved: }
    pass "the title names it: $SAVED"
  else
    fail "the title says: $(title)"
  fi
  CASE="$name: closing the window"
  xdotool key alt+F4
  local deadline=$((SECONDS + 30))
  while kill -0 "$GAME_PID" 2>/dev/null && ((SECONDS < deadline)); do sleep 0.1; done
  if kill -0 "$GAME_PID" 2>/dev/null; then
    fail "still running 30 s after Alt+F4"
    kill "$GAME_PID"
  fi
  wait "$GAME_PID"
  STATUS=$?
  GAME_PID=
  [[ $STATUS == 0 ]] && pass "status 0" || fail "status $STATUS: $(head -c 300 "$WORK/$name.err")"
  local last
  last=$(tail -n 1 "$WORK/$name.txt" 2>/dev/null | tr -d '\r')
  [[ $last == "The game ended: the window was closed." ]] && pass "the transcript's last line: $last" ||
    fail "the transcript ends: '$last'"
}

HOME=$WORK/home XDG_CONFIG_HOME=$WORK/home/.config play linux "$LINUX_EXE"
linux_png=$SAVED
play windows wine "$WINDOWS_EXE"
windows_png=
if [[ -n $SAVED ]]; then
  CASE="windows: the screenshot's place"
  # The user's Pictures folder in the prefix, and the name as on Linux.
  [[ ${SAVED,,} =~ ^c:\\users\\[^\\]+\\pictures\\ashwicket-[0-9]{8}-[0-9]{6}\.png$ ]] &&
    pass "in the user's Pictures folder, named as on Linux" || fail "saved as $SAVED"
  windows_png=$(winepath -u "$SAVED" 2>/dev/null)
fi

CASE="the two screenshots"
if [[ -f $linux_png && -f $windows_png ]]; then
  differing=$(compare -metric AE "$linux_png" "$windows_png" null: 2>&1)
  if [[ $differing == 0 ]]; then
    pass "identical pixel for pixel ($(identify -format '%wx%h' "$linux_png")); sha256 of the pixels: $(convert "$linux_png" rgb:- | sha256sum | cut -c1-16) and $(convert "$windows_png" rgb:- | sha256sum | cut -c1-16)"
  else
    fail "$differing pixels differ"
    cp "$linux_png" "$windows_png" "$ROOT/build-windows/" 2>/dev/null &&
      echo "     both kept in build-windows/ for a look" >&2
  fi
  rm -f "$windows_png"
else
  fail "missing: '${linux_png}' '${windows_png}'"
fi
finish
