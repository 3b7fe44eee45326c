#!/usr/bin/env bash
# shellcheck disable=SC2015  # "check && pass || fail" is safe: pass always succeeds
# The desktop window version end to end, on a virtual X server with no window manager: the real
# build/ashwicket-window is started, its window's pixels are read back with screenshots and keys
# are sent to it with xdotool.
#
#  - without a display: one line on stderr, status 1; a display that never answers: Ctrl-C and
#    SIGTERM still end it, with the transcript's last line;
#  - the VGA look: a 720x540 window (4:3) with its own icon, centred on the screen, the story page in dark grey on
#    black and the greys between them; Ctrl+F12 writes a 720x540 PNG of exactly what the window
#    shows, into ~/Pictures, names the file in the title for a while and does not reach the game;
#    without a pictures folder into the current folder, named in full; a folder that cannot take
#    it: the title says it was not saved and why;
#  - the prompt's countdown keeps moving on the screen; held keys repeat;
#  - a short win: any key, s, e, "present evidence", a blue page in yellow; on it, the picture is
#    the largest 4:3 area between black bars at every window size and full screen; the closing
#    pages, EndGame's line on row 25, then the process ends with status 0;
#  - --look square: 1280x800 (2x) at start, exact palette colours, every screen pixel a sharp
#    2x2 square, whole-number scales when resized;
#  - a screen smaller than the picture (320x200): the window fits on it, scaled down; --scale 8
#    says what it was reduced to;
#  - SDL_VIDEODRIVER=dummy is named as the reason for no window;
#  - closing the window (the window manager's request, Alt+F4, destroyed from outside) ends it
#    with status 0 and nothing on stderr; SIGTERM ends it by that signal; a killed connection
#    ends it with one line of ours and the transcript's last line; a transcript whose reader
#    leaves is reported not complete at the end (status 1);
#  - under a real window manager: full screen through it, and its close.
#
# Usage: window_play.sh BUILD_DIR
# Needs Xvfb, xdotool, xprop and ImageMagick (import, convert, compare); a C compiler with the Xlib
# headers for the close-button check, and openbox with wmctrl for the checks under a window
# manager (each skipped without them).
set -uo pipefail

BUILD=${1:?usage: window_play.sh BUILD_DIR}
EXE=$(cd "$BUILD" && pwd)/ashwicket-window
WORK=$(mktemp -d /tmp/ashwicket-window-e2e.XXXXXX)
PASSED=0
FAILED=0
XVFB_PID=
GAME_PID=

rm -f "$BUILD"/window_e2e_failure_*.png  # from an earlier run
pass() { echo "ok   $*"; PASSED=$((PASSED + 1)); }
fail() {
  echo "FAIL $*"
  FAILED=$((FAILED + 1))
  # Keep the last screenshot for a look.
  if [[ -f $WORK/shot.png ]]; then
    cp "$WORK/shot.png" "$BUILD/window_e2e_failure_$FAILED.png" 2>/dev/null &&
      echo "     screenshot kept in $BUILD/window_e2e_failure_$FAILED.png"
  fi
}
skip() { echo "skip $*"; }

cleanup() {
  [[ -n $GAME_PID ]] && kill "$GAME_PID" 2>/dev/null
  [[ -n $XVFB_PID ]] && kill "$XVFB_PID" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

# Without its tools the script is skipped (77: ctest's "not run"), as checks_lib.sh's
# need_tools does; scripts/test.sh installs them and fails on any skip.
for tool in Xvfb xdotool xprop import convert compare python3; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (Debian: xvfb xdotool x11-utils imagemagick python3)"
    exit 77
  fi
done
if [[ ! -x $EXE ]]; then
  echo "FAIL $EXE has not been built"
  echo "0 passed, 1 failed"
  exit 1
fi

# --- Without a display ---------------------------------------------------------------------
env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 "$EXE" >"$WORK/out" 2>"$WORK/err"
status=$?
lines=$(wc -l <"$WORK/err")
if [[ $status == 1 && $lines == 1 && ! -s $WORK/out ]] && grep -q 'display' "$WORK/err"; then
  pass "no display: status 1 and one line: $(cat "$WORK/err")"
else
  fail "no display: status $status, $lines line(s) on stderr: $(head -c 300 "$WORK/err")"
fi

# Waits up to $1 seconds for the game to end; sets STATUS ("running" if it did not end).
STATUS=
wait_for_exit() {
  local deadline=$((SECONDS + $1))
  while kill -0 "$GAME_PID" 2>/dev/null && ((SECONDS < deadline)); do sleep 0.1; done
  if kill -0 "$GAME_PID" 2>/dev/null; then
    STATUS=running
  else
    wait "$GAME_PID"
    STATUS=$?
    GAME_PID=
  fi
}

# Starts the game in the background with interrupt and quit at their defaults (a script's
# background jobs are started with them ignored, which the game would keep).
start_unignored() {
  python3 -c 'import os, signal, sys
signal.signal(signal.SIGINT, signal.SIG_DFL)
os.execv(sys.argv[1], sys.argv[1:])' "$EXE" "$@" >"$WORK/game.out" 2>"$WORK/game.err" &
  GAME_PID=$!
}

# --- A display server that never answers ---------------------------------------------------
# It accepts the connection and says nothing: Ctrl-C and SIGTERM still end the game at once.
python3 -c 'import socket, sys
for n in range(150, 400):
    server = socket.socket()
    try:
        server.bind(("127.0.0.1", 6000 + n))
        break
    except OSError:
        server.close()
server.listen(8)
print(n, flush=True)
held = []
while True:
    held.append(server.accept()[0])
    print("connected", flush=True)' >"$WORK/silent" &
SILENT_PID=$!
for _ in $(seq 100); do [[ -s $WORK/silent ]] && break; sleep 0.1; done
for signal_case in "INT 130" "TERM 143"; do
  read -r name expected <<<"$signal_case"
  before=$(grep -c connected "$WORK/silent")
  rm -f "$WORK/silent.txt"
  DISPLAY=127.0.0.1:$(head -1 "$WORK/silent") start_unignored --transcript "$WORK/silent.txt"
  for _ in $(seq 100); do (($(grep -c connected "$WORK/silent") > before)) && break; sleep 0.1; done
  kill -"$name" "$GAME_PID"
  wait_for_exit 5
  if [[ $STATUS == "$expected" ]]; then
    pass "SIG$name while the display never answers: ended by it (status $STATUS)"
    [[ "$(tail -n 1 "$WORK/silent.txt")" == "The game ended: stopped by signal $((expected - 128)) ("* ]] &&
      pass "SIG$name while the display never answers: the transcript says how it ended" ||
      fail "SIG$name while the display never answers: transcript '$(cat "$WORK/silent.txt")'"
  else
    fail "SIG$name while the display never answers: status $STATUS, expected $expected"
    [[ $STATUS == running ]] && kill -KILL "$GAME_PID" && wait "$GAME_PID" 2>/dev/null
    GAME_PID=
  fi
done
kill "$SILENT_PID"
wait "$SILENT_PID" 2>/dev/null

# --- A virtual screen -----------------------------------------------------------------------
# Starts Xvfb with a screen of this size; sets DISPLAY and XVFB_PID.
start_xvfb() {
  exec 3>"$WORK/display"
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  exec 3>&-
  for _ in $(seq 100); do [[ -s $WORK/display ]] && break; sleep 0.1; done
  if [[ ! -s $WORK/display ]]; then
    echo "FAIL Xvfb did not start: $(cat "$WORK/xvfb.log")"
    echo "$PASSED passed, $((FAILED + 1)) failed"
    exit 1
  fi
  DISPLAY=":$(head -1 "$WORK/display")"
  export DISPLAY
  : >"$WORK/display"
}
start_xvfb 1280x1024

# The game's home: a Pictures folder for screenshots; run from a folder of its own.
export HOME=$WORK/home XDG_CONFIG_HOME=$WORK/home/.config
unset XDG_PICTURES_DIR
mkdir -p "$HOME/Pictures" "$WORK/run"

WID=
start_game() {
  (cd "$WORK/run" && exec "$EXE" "$@") >"$WORK/game.out" 2>"$WORK/game.err" &
  GAME_PID=$!
  WID=$(timeout 15 xdotool search --sync --name '^Ashwicket( \(.*\))?$' 2>/dev/null | head -1)
  if [[ -z $WID ]]; then
    fail "no window titled Ashwicket appeared"
    return 1
  fi
  xdotool windowfocus --sync "$WID"
}

shot() { import -window "$WID" "$WORK/shot.png" 2>/dev/null; }
# The colours in an area of the last screenshot (WxH+X+Y, default all), as "r,g,b r,g,b ...".
colours() {
  convert "$WORK/shot.png" ${1:+-crop "$1" +repage} -format %c histogram:info:- |
    sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+)[,)].*/\1,\2,\3/' | sort -t, -n -k1,1 -k2,2 -k3,3 |
    tr '\n' ' ' | sed 's/ $//'
}
# The two most frequent colours of the last screenshot, in order of r,g,b.
main_colours() {
  convert "$WORK/shot.png" -format %c histogram:info:- | sort -rn | head -2 |
    sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+)[,)].*/\1,\2,\3/' | sort -t, -n -k1,1 | tr '\n' ' ' |
    sed 's/ $//'
}
has_colour() { [[ " $(colours "$2") " == *" $1 "* ]]; }
size() { identify -format '%wx%h' "$WORK/shot.png"; }
# Every colour of the last screenshot lies between two colours (r,g,b each in between): the
# palette colours of a page and the blends of the filtered scaling.
only_between() {
  local a=$1 b=$2 colour
  for colour in $(colours); do
    awk -v a="$a" -v b="$b" -v c="$colour" 'BEGIN {
      split(a, x, ","); split(b, y, ","); split(c, z, ",")
      for (i = 1; i <= 3; i++) {
        lo = x[i] < y[i] ? x[i] : y[i]; hi = x[i] < y[i] ? y[i] : x[i]
        if (z[i] < lo || z[i] > hi) exit 1
      }
    }' || return 1
  done
}

# The screen's geometry in the window: cell width and height and the picture's place, for crops.
LOOK=vga
AREA_X=0
AREA_Y=0
# Rows and columns of the screen in the current window (no bars), as crop geometry.
cells() {  # first_row last_row [first_column last_column]
  local r1=$1 r2=$2 c1=${3:-1} c2=${4:-80}
  if [[ $LOOK == vga ]]; then  # 9x16 cells at 1x across and 1.35x down
    local y1=$(((r1 - 1) * 16 * 135 / 100)) y2=$(((r2 * 16 * 135 + 99) / 100))
    echo "$(((c2 - c1 + 1) * 9))x$((y2 - y1))+$(((c1 - 1) * 9 + AREA_X))+$((y1 + AREA_Y))"
  else  # 8x16 cells at 2x
    echo "$(((c2 - c1 + 1) * 16))x$(((r2 - r1 + 1) * 32))+$(((c1 - 1) * 16))+$(((r1 - 1) * 32))"
  fi
}
# Repeats a check with fresh screenshots for up to $1 seconds.
eventually() {
  local deadline=$((SECONDS + $1))
  shift
  while :; do
    shot
    "$@" && return 0
    ((SECONDS >= deadline)) && return 1
    sleep 0.2
  done
}
# Every screen pixel a 2x2 square of one colour: halving and doubling by sampling changes nothing.
sharp_at_2x() {
  convert "$WORK/shot.png" -sample 50% -sample 200% "$WORK/resampled.png"
  [[ $(compare -metric AE "$WORK/shot.png" "$WORK/resampled.png" null: 2>&1) == 0 ]]
}
same_image() { [[ $(compare -metric AE "$1" "$2" null: 2>&1) == 0 ]]; }
window_at() { [[ $(xdotool getwindowgeometry "$WID") == *"Position: $1 "*"Geometry: $2"* ]]; }

# Square look: the window is w x h and shows the story page at scale s, centred, with only black
# around it.
page_at() {
  local w=$1 h=$2 s=$3
  local x=$(((w - 640 * s) / 2)) y=$(((h - 400 * s) / 2))
  [[ $(size) == "${w}x$h" ]] || return 1
  convert "$WORK/shot.png" -crop "$((640 * s))x$((400 * s))+$x+$y" +repage -sample "$((100 / s))%" \
    "$WORK/inner.png"
  same_image "$WORK/inner.png" "$WORK/story_1x.png" || return 1
  local outside
  outside=$(convert "$WORK/shot.png" -fill black \
    -draw "rectangle $x,$y $((x + 640 * s - 1)),$((y + 400 * s - 1))" -format %c histogram:info:- | wc -l)
  [[ $outside == 1 ]]
}
picture_box() {
  convert "$WORK/shot.png" -bordercolor black -border 1 -trim -format '%wx%h%O' info:
}
# VGA look on a page with a coloured background: the window is w x h and everything not black is
# the largest 4:3 area, centred.
vga_area_at() {
  local w=$1 h=$2 aw ah
  if ((w * 3 <= h * 4)); then aw=$w ah=$((w * 3 / 4)); else aw=$((h * 4 / 3)) ah=$h; fi
  # A black frame first, so that -trim knows black for the background even without bars.
  [[ $(size) == "${w}x$h" ]] && [[ $(picture_box) == "${aw}x${ah}+$(((w - aw) / 2 + 1))+$(((h - ah) / 2 + 1))" ]]
}

# Back to 1280x800 showing the story page as at the start. The window manager's frame may push
# an edge of it off the screen, so the part a screenshot sees is compared.
back_to_window() {
  [[ $(xdotool getwindowgeometry "$WID") == *"Geometry: 1280x800"* ]] || return 1
  convert "$WORK/story.png" -crop "$(size)+0+0" +repage "$WORK/story_part.png"
  same_image "$WORK/shot.png" "$WORK/story_part.png"
}

grey_page() { only_between 0,0,0 85,85,85 && [[ $(main_colours) == "0,0,0 85,85,85" ]]; }
story_page() { grey_page && has_colour 85,85,85 "$(cells 3 3)"; }
countdown_shown() { has_colour 85,85,85 "$(cells 2 2 32 42)"; }
blue_page() { only_between 0,0,170 255,255,85 && [[ $(main_colours) == "0,0,170 255,255,85" ]]; }
# The first closing page fills rows 1-16; the second only rows 1-8; EndGame writes on row 25.
second_page() { blue_page && ! has_colour 255,255,85 "$(cells 10 16)"; }
# Rows 3-25 as in before.png, taken before some keys.
rows_as_before() {
  convert "$WORK/shot.png" -crop "$(cells 3 25)" +repage "$WORK/after.png"
  same_image "$WORK/before.png" "$WORK/after.png"
}
# Rows 3-25 differ from before.png (taken before a command) and the prompt is back.
moved() { ! rows_as_before && countdown_shown; }
end_line() { blue_page && has_colour 255,255,85 "$(cells 25 25)"; }
title_is() { [[ $(xdotool getwindowname "$WID") == "$1" ]]; }

# A driver that draws nowhere, asked for by name, is named as the reason for no window.
SDL_VIDEODRIVER=dummy timeout 20 "$EXE" >"$WORK/out" 2>"$WORK/err"
status=$?
[[ $status == 1 && $(cat "$WORK/err") == "ashwicket-window: SDL_VIDEODRIVER=dummy draws the window nowhere it can be seen: unset it to use the display" ]] &&
  pass "SDL_VIDEODRIVER=dummy: status 1, named: $(cat "$WORK/err")" ||
  fail "SDL_VIDEODRIVER=dummy: status $status: $(head -c 300 "$WORK/err")"

# --- The VGA look and a short win -----------------------------------------------------------
if start_game; then
  pass "a window titled Ashwicket"
  if eventually 10 story_page; then
    pass "story page: dark grey (85,85,85) on black and the greys between, from row 3"
  else
    fail "story page: colours $(colours)"
  fi
  # 32c: the icon as numbers (width, height, pixels), not drawn as text.
  xprop -id "$WID" 32c _NET_WM_ICON | grep -q '= 48, 48, ' && pass "the window carries its own 48x48 icon" ||
    fail "no icon of the window's own: $(xprop -id "$WID" 32c _NET_WM_ICON | head -c 100)"
  window_at 280,242 720x540 && pass "window starts at 720x540 (4:3), centred on the screen" ||
    fail "window: $(xdotool getwindowgeometry "$WID" | tr '\n' ' ')"
  cp "$WORK/shot.png" "$WORK/story.png"

  # Ctrl+F12: a PNG of what the window shows, the title says so for a while, the page stays.
  xdotool key ctrl+F12
  for _ in $(seq 50); do compgen -G "$HOME/Pictures/ashwicket-*.png" >/dev/null && break; sleep 0.1; done
  png=$(compgen -G "$HOME/Pictures/ashwicket-*.png" | head -1)
  if [[ $png =~ /ashwicket-[0-9]{8}-[0-9]{6}\.png$ && $(identify -format '%wx%h' "$png") == 720x540 ]]; then
    pass "Ctrl+F12: $(basename "$png") in ~/Pictures, 720x540"
    same_image "$png" "$WORK/story.png" && pass "the screenshot is exactly what the window shows" ||
      fail "the screenshot differs from the window: $(compare -metric AE "$png" "$WORK/story.png" null: 2>&1) pixels"
  else
    fail "Ctrl+F12: no 720x540 screenshot in ~/Pictures ($(ls "$HOME/Pictures"))"
  fi
  title_is "Screenshot saved: $png" && pass "the title says where: $(xdotool getwindowname "$WID")" ||
    fail "title after Ctrl+F12: $(xdotool getwindowname "$WID")"
  for _ in $(seq 100); do title_is Ashwicket && break; sleep 0.1; done
  title_is Ashwicket && pass "and goes back to Ashwicket" || fail "title stays: $(xdotool getwindowname "$WID")"
  shot
  same_image "$WORK/shot.png" "$WORK/story.png" && pass "Ctrl+F12 did not reach the game" ||
    fail "the story page changed after Ctrl+F12"

  xdotool key x
  if eventually 10 countdown_shown; then
    pass "a key leaves the story page: countdown on row 2"
  else
    fail "no countdown on row 2 after a key"
  fi
  convert "$WORK/shot.png" -crop "$(cells 2 2 32 42)" +repage "$WORK/count1.png"
  changed_count() {
    convert "$WORK/shot.png" -crop "$(cells 2 2 32 42)" +repage "$WORK/count2.png"
    ! same_image "$WORK/count1.png" "$WORK/count2.png"
  }
  if eventually 5 changed_count; then
    pass "the countdown moves on the screen while the prompt waits"
  else
    fail "the countdown did not change in 5 s"
  fi

  # A held key repeats as the system repeats it: the echo grows by many letters, and a held
  # Backspace takes them all away again.
  convert "$WORK/shot.png" -crop "$(cells 3 25)" +repage "$WORK/before.png"
  xdotool keydown a
  sleep 1.5
  xdotool keyup a
  grown_by_five() {
    convert "$WORK/shot.png" -crop "$(cells 3 25)" +repage "$WORK/after.png"
    grown=$(convert "$WORK/before.png" "$WORK/after.png" -compose difference -composite -trim \
      -format %w info:)
    ((grown >= 5 * 9))
  }
  if eventually 10 grown_by_five; then
    pass "a held key repeats: the echo grew by $((grown / 9)) columns"
  else
    fail "a held key did not repeat: the echo grew by $grown pixels"
  fi
  xdotool keydown BackSpace
  sleep 2.5
  xdotool keyup BackSpace
  eventually 10 rows_as_before && pass "a held Backspace repeats: the line is empty again" ||
    fail "a held Backspace left the line as it was"

  # Each move changes what the rows below the countdown show; the accusation needs both.
  for move in s e; do
    convert "$WORK/shot.png" -crop "$(cells 3 25)" +repage "$WORK/before.png"
    xdotool type --delay 120 "$move"
    xdotool key Return
    if eventually 10 moved; then
      pass "\"$move\" Enter: a new room"
    else
      fail "\"$move\" Enter: the screen stayed the same"
    fi
    sleep 0.5
  done
  xdotool type --delay 120 "present evidence"
  xdotool key Return
  if eventually 10 blue_page && ! second_page; then
    pass "present evidence: blue (0,0,170) page with yellow (255,255,85) text and blends between"
  else
    fail "present evidence: colours $(colours)"
  fi

  # The blue page shows where the picture is: the largest 4:3 area, at every size.
  xdotool windowmove --sync "$WID" 0 0  # all of it on the screen, for the screenshots
  for size_case in "1000 700" "1280 1024" "500 300" "720 540"; do
    read -r w h <<<"$size_case"
    xdotool windowsize --sync "$WID" "$w" "$h"
    if eventually 5 vga_area_at "$w" "$h"; then
      pass "resized to ${w}x$h: the picture is the largest 4:3 area, centred, black bars"
    else
      fail "resized to ${w}x$h: picture at $(picture_box) (framed by 1) in $(size)"
    fi
  done
  # Full screen and back. With no window manager the window covers the display by itself.
  xdotool key alt+Return
  eventually 5 vga_area_at 1280 1024 &&
    pass "Alt+Enter: full screen 1280x1024, the 4:3 picture between bars, no key for the game" ||
    fail "Alt+Enter: no full-screen picture (window $(size))"
  xdotool key alt+Return
  eventually 5 vga_area_at 720 540 && pass "Alt+Enter again: the window as it was" ||
    fail "Alt+Enter again: the window did not come back as it was ($(size))"

  xdotool key space
  eventually 10 second_page && pass "a key: the second closing page" ||
    fail "no second closing page (colours $(colours))"
  xdotool key space
  eventually 10 end_line && pass "a key: EndGame's line on row 25" || fail "no line on row 25"
  xdotool key space
  wait_for_exit 10
  if [[ $STATUS == 0 ]]; then
    pass "a last key ends the game with status 0"
  else
    fail "after the last key: status $STATUS"
  fi
  [[ ! -s $WORK/game.err ]] && pass "nothing on stderr" || fail "stderr: $(head -c 300 "$WORK/game.err")"
fi

# --- The square look -----------------------------------------------------------------------
LOOK=square
if start_game --look square; then
  if eventually 10 story_page && [[ $(colours) == "0,0,0 85,85,85" ]]; then
    pass "--look square: the story page in exact palette colours only"
  else
    fail "--look square: story page colours $(colours)"
  fi
  window_at 0,112 1280x800 && pass "--look square: window starts at 2x, 1280x800, centred" ||
    fail "--look square window: $(xdotool getwindowgeometry "$WID" | tr '\n' ' ')"
  sharp_at_2x && pass "sharp glyphs: every pixel a 2x2 square" || fail "blurred or uneven pixels"
  cp "$WORK/shot.png" "$WORK/story.png"
  convert "$WORK/story.png" -sample 50% "$WORK/story_1x.png"
  xdotool windowmove --sync "$WID" 0 0
  for size_case in "1000 700 1" "1280 1024 2" "1279 1024 1" "1280 800 2"; do
    read -r w h s <<<"$size_case"
    xdotool windowsize --sync "$WID" "$w" "$h"
    if eventually 5 page_at "$w" "$h" "$s"; then
      pass "--look square, resized to ${w}x$h: the page at ${s}x, centred, black around it"
    else
      fail "--look square, resized to ${w}x$h: expected the page at ${s}x, centred (got $(size))"
    fi
  done
  xdotool key ctrl+F12
  for _ in $(seq 50); do (($(compgen -G "$HOME/Pictures/ashwicket-*.png" | wc -l) >= 2)) && break; sleep 0.1; done
  newest=$(ls -t "$HOME"/Pictures/ashwicket-*.png | head -1)
  if [[ $(identify -format '%wx%h' "$newest") == 640x400 ]] && same_image "$newest" "$WORK/story_1x.png"; then
    pass "--look square: Ctrl+F12 writes the 640x400 page"
  else
    fail "--look square: screenshot $newest is $(identify -format '%wx%h' "$newest")"
  fi
  xdotool key alt+F4
  wait_for_exit 10
fi
LOOK=vga

# --- The window's other options -------------------------------------------------------------
for option_case in "--scale 1 --look square|320,312 640x400" "--scale 2|0,32 1280x960" \
  "--fullscreen|0,0 1280x1024"; do
  IFS='|' read -r options geometry <<<"$option_case"
  # shellcheck disable=SC2086  # the options are words
  if start_game $options; then
    read -r position dimensions <<<"$geometry"
    for _ in $(seq 50); do window_at "$position" "$dimensions" && break; sleep 0.1; done
    window_at "$position" "$dimensions" && pass "$options: the window at $position, $dimensions" ||
      fail "$options: $(xdotool getwindowgeometry "$WID" | tr '\n' ' ')"
    xdotool key alt+F4
    wait_for_exit 10
  fi
done

# --- Closing the window --------------------------------------------------------------------
# What a window manager does for the close button: a WM_DELETE_WINDOW message to the window.
CLOSER=$WORK/close_window
cat >"$WORK/close_window.c" <<'EOF'
#include <X11/Xlib.h>
#include <stdlib.h>
int main(int argc, char** argv) {
  Display* display = XOpenDisplay(NULL);
  if (!display || argc != 2) return 2;
  XEvent event = {0};
  event.xclient.type = ClientMessage;
  event.xclient.window = (Window)strtoul(argv[1], NULL, 0);
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
  XCloseDisplay(display);
  return 0;
}
EOF
if cc -o "$CLOSER" "$WORK/close_window.c" -lX11 2>/dev/null; then
  # With a transcript and an unusual time limit, which the title names.
  if start_game --time-limit 45 --transcript "$WORK/transcript.txt"; then
    eventually 10 story_page
    title_is "Ashwicket (time limit: 45 minutes)" && pass "the title names a 45-minute limit" ||
      fail "title with --time-limit 45: $(xdotool getwindowname "$WID")"
    "$CLOSER" "$WID"
    wait_for_exit 10
    [[ $STATUS == 0 ]] && pass "the close button's request ends the game with status 0" ||
      fail "close request: status $STATUS"
    [[ $(head -n 1 "$WORK/transcript.txt") == "Time limit: 45 minutes." &&
       $(tail -n 1 "$WORK/transcript.txt") == "The game ended: the window was closed." ]] &&
      grep -qxF "Press any key to Continue..." "$WORK/transcript.txt" &&
      pass "the transcript holds the opening page and how the game ended" ||
      fail "transcript: $(head -c 300 "$WORK/transcript.txt")"
  fi
else
  skip "close button: no C compiler with Xlib headers to send the request"
fi

if start_game; then
  eventually 10 story_page
  xdotool key x
  eventually 10 countdown_shown
  xdotool key alt+F4
  wait_for_exit 10
  [[ $STATUS == 0 ]] && pass "Alt+F4 at the prompt ends the game with status 0" ||
    fail "Alt+F4: status $STATUS"
fi

# Alt+F4 as soon as the window is there, again and again: SDL's own wake-up message to the
# window may reach the server after the window is gone, which must not cost an X error.
closes=0
for _ in $(seq 10); do
  start_game || break
  xdotool key alt+F4
  wait_for_exit 10
  [[ $STATUS == 0 && ! -s $WORK/game.err ]] || break
  closes=$((closes + 1))
done
[[ $closes == 10 ]] && pass "Alt+F4 right after the start, 10 times: status 0, nothing on stderr" ||
  fail "Alt+F4 right after the start: status $STATUS after $closes good closes: $(head -c 300 "$WORK/game.err")"

# The window destroyed from outside, as a crashed window manager or xdotool does it.
if start_game; then
  eventually 10 story_page
  xdotool windowclose "$WID"
  wait_for_exit 10
  [[ $STATUS == 0 && ! -s $WORK/game.err ]] &&
    pass "window destroyed from outside: status 0, nothing on stderr" ||
    fail "window destroyed from outside: status $STATUS: $(head -c 300 "$WORK/game.err")"
fi

# Without a pictures folder the screenshot goes to the current folder, and the title names it in
# full; in a folder that cannot take it, the title says it was not saved, and why.
mkdir -p "$WORK/bare"
if HOME=$WORK/bare XDG_CONFIG_HOME=$WORK/bare/.config start_game; then
  eventually 10 story_page
  xdotool key ctrl+F12
  for _ in $(seq 50); do compgen -G "$WORK/run/ashwicket-*.png" >/dev/null && break; sleep 0.1; done
  png=$(compgen -G "$WORK/run/ashwicket-*.png" | head -1)
  [[ -n $png ]] && pass "no pictures folder: $(basename "$png") in the current folder" ||
    fail "no pictures folder: no screenshot in the current folder"
  for _ in $(seq 50); do title_is "Screenshot saved: $png" && break; sleep 0.1; done
  title_is "Screenshot saved: $png" && pass "no pictures folder: the title names the file in full" ||
    fail "no pictures folder: title '$(xdotool getwindowname "$WID")'"
  xdotool key alt+F4
  wait_for_exit 10
fi
if XDG_PICTURES_DIR=/proc/1 HOME=$WORK/bare XDG_CONFIG_HOME=$WORK/bare/.config start_game; then
  eventually 10 story_page
  xdotool key ctrl+F12
  not_saved() { [[ $(xdotool getwindowname "$WID") == "Screenshot not saved: cannot write /proc/1/ashwicket-"*": No such file or directory" ]]; }
  for _ in $(seq 50); do not_saved && break; sleep 0.1; done
  not_saved && pass "unusable pictures folder: $(xdotool getwindowname "$WID")" ||
    fail "unusable pictures folder: title '$(xdotool getwindowname "$WID")'"
  compgen -G "$WORK/run/ashwicket-*.png" | grep -qv "$(basename "$png")" &&
    fail "unusable pictures folder: saved in the current folder all the same" ||
    pass "unusable pictures folder: nothing saved elsewhere"
  xdotool key alt+F4
  wait_for_exit 10
fi

# The connection to the display killed (xdotool windowkill, xkill): one line in the game's own
# name rather than Xlib's, and the transcript's last line.
if start_game --transcript "$WORK/killed.txt"; then
  eventually 10 story_page
  xdotool windowkill "$WID"
  wait_for_exit 10
  [[ $STATUS == 1 && $(cat "$WORK/game.err") == "ashwicket-window: lost the connection to the display $DISPLAY" ]] &&
    pass "connection killed: status 1, one line: $(cat "$WORK/game.err")" ||
    fail "connection killed: status $STATUS: $(head -c 300 "$WORK/game.err")"
  [[ "$(tail -n 1 "$WORK/killed.txt")" == "The game ended: lost the connection to the display $DISPLAY." ]] &&
    pass "connection killed: the transcript says how it ended" ||
    fail "connection killed: the transcript ends with '$(tail -n 1 "$WORK/killed.txt")'"
fi

# The transcript's reader goes away: the game plays on, and at the end says the transcript is
# not complete (status 1), instead of dying of SIGPIPE.
mkfifo "$WORK/reader.fifo"
head -c 50 "$WORK/reader.fifo" >/dev/null &
READER_PID=$!
if start_game --transcript "$WORK/reader.fifo"; then
  wait "$READER_PID"
  xdotool key x
  eventually 10 countdown_shown && pass "reader gone: the game plays on" || fail "reader gone: no prompt"
  xdotool key alt+F4
  wait_for_exit 10
  [[ $STATUS == 1 && $(cat "$WORK/game.err") == "ashwicket-window: the transcript '$WORK/reader.fifo' is not complete: Broken pipe" ]] &&
    pass "reader gone: status 1, one line: $(cat "$WORK/game.err")" ||
    fail "reader gone: status $STATUS: $(head -c 300 "$WORK/game.err")"
fi

# Terminate while the game runs: the window closes, the process ends by the signal.
if start_game; then
  eventually 10 story_page
  xdotool key x
  eventually 10 countdown_shown
  kill -TERM "$GAME_PID"
  wait_for_exit 10
  [[ $STATUS == 143 && ! -s $WORK/game.err ]] &&
    pass "SIGTERM at the prompt: ended by it (status 143), nothing on stderr" ||
    fail "SIGTERM at the prompt: status $STATUS: $(head -c 300 "$WORK/game.err")"
fi

# --- Under a window manager, where there is one to run -------------------------------------
if command -v openbox >/dev/null && command -v wmctrl >/dev/null; then
  openbox >"$WORK/openbox.log" 2>&1 &
  WM_PID=$!
  for _ in $(seq 50); do wmctrl -m >/dev/null 2>&1 && wmctrl -l >/dev/null 2>&1 && break; sleep 0.1; done
  LOOK=square
  if start_game --look square && eventually 10 story_page; then
    cp "$WORK/shot.png" "$WORK/story.png"
    xdotool key alt+Return
    if eventually 5 page_at 1280 1024 2; then
      pass "window manager: Alt+Enter makes the window full screen, page at 2x between bars"
    else
      fail "window manager: no full-screen page (window $(size))"
    fi
    xdotool key alt+Return
    if eventually 5 back_to_window; then
      pass "window manager: Alt+Enter again gives the window back"
    else
      fail "window manager: not back to the window ($(size))"
    fi
    wmctrl -c Ashwicket
    wait_for_exit 10
    if [[ $STATUS == 0 ]]; then
      pass "window manager: closing the window ends the game with status 0"
    else
      fail "window manager close: status $STATUS; openbox $(kill -0 "$WM_PID" 2>/dev/null &&
        echo running || echo gone): $(head -c 300 "$WORK/openbox.log")"
    fi
  fi
  kill "$WM_PID" 2>/dev/null
  wait "$WM_PID" 2>/dev/null
else
  skip "under a window manager: openbox and wmctrl are not installed"
fi

# --- A screen smaller than the picture -------------------------------------------------------
kill "$XVFB_PID"
wait "$XVFB_PID" 2>/dev/null
start_xvfb 320x200
if start_game; then
  window_at 27,0 266x200 && pass "320x200 screen: the window is 266x200 (4:3) at 27,0, all of it on the screen" ||
    fail "320x200 screen: $(xdotool getwindowgeometry "$WID" | tr '\n' ' ')"
  eventually 10 grey_page && pass "320x200 screen: the story page, scaled down" ||
    fail "320x200 screen: colours $(colours)"
  xdotool key alt+F4
  wait_for_exit 10
fi
# A scale too large for the screen is reduced, and the player is told to what.
if start_game --scale 8; then
  window_at 27,0 266x200 && pass "320x200 screen, --scale 8: the window fits, 266x200" ||
    fail "320x200 screen, --scale 8: $(xdotool getwindowgeometry "$WID" | tr '\n' ' ')"
  [[ $(cat "$WORK/game.err") == "ashwicket-window: --scale 8 (5760x4320) does not fit the screen (320x200 usable): the window opens at 266x200 instead" ]] &&
    pass "320x200 screen, --scale 8: says so: $(cat "$WORK/game.err")" ||
    fail "320x200 screen, --scale 8: stderr '$(cat "$WORK/game.err")'"
  xdotool key alt+F4
  wait_for_exit 10
fi

echo "$PASSED passed, $FAILED failed"
((FAILED == 0))
