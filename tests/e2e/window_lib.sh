# shellcheck shell=bash
# Shared helpers for the window version's end-to-end scripts (window_*.sh): sourced, not run.
# shellcheck disable=SC2015  # "check && pass || fail" is safe: pass always succeeds
#
# Each script runs the real build/ashwicket-window on a virtual X server of its own (Xvfb with
# no window manager), reads its window's pixels back with screenshots and sends it keys with
# xdotool.
#
# Needs Xvfb, xdotool, xprop and ImageMagick (import, convert, compare); a C compiler with the Xlib
# headers for the close-button check, and openbox with wmctrl for the checks under a window
# manager (each skipped without them).

if [[ "${BASH_SOURCE[0]}" == "$0" ]]; then
  echo "window_lib.sh holds helpers for the window_*.sh scripts; nothing to run." >&2
  exit 0
fi

set -uo pipefail
# For private_state; this file's own pass, fail and finish below replace the others.
source "$(dirname "${BASH_SOURCE[0]}")/checks_lib.sh"

BUILD=${1:?usage: $(basename "$0") BUILD_DIR}
EXE=$(cd "$BUILD" && pwd)/ashwicket-window
SCRIPT=$(basename "$0" .sh)
WORK=$(mktemp -d "/tmp/ashwicket-$SCRIPT.XXXXXX")
PASSED=0
FAILED=0
XVFB_PID=
GAME_PID=

rm -f "$BUILD/${SCRIPT}_failure_"*.png  # from an earlier run
pass() { echo "ok   $*"; PASSED=$((PASSED + 1)); }
fail() {
  echo "FAIL $*"
  FAILED=$((FAILED + 1))
  # Keep the last screenshot for a look.
  if [[ -f $WORK/shot.png ]]; then
    cp "$WORK/shot.png" "$BUILD/${SCRIPT}_failure_$FAILED.png" 2>/dev/null &&
      echo "     screenshot kept in $BUILD/${SCRIPT}_failure_$FAILED.png"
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

# Without its tools a script is skipped (77: ctest's "not run"), as checks_lib.sh's need_tools
# does; scripts/test.sh installs them and fails on any skip.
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
signal.signal(signal.SIGQUIT, signal.SIG_DFL)
os.execv(sys.argv[1], sys.argv[1:])' "$EXE" "$@" >"$WORK/game.out" 2>"$WORK/game.err" &
  GAME_PID=$!
}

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

# The game's home: a Pictures folder for screenshots; run from a folder of its own.
export HOME=$WORK/home XDG_CONFIG_HOME=$WORK/home/.config
private_state "$WORK/state"
unset XDG_PICTURES_DIR
mkdir -p "$HOME/Pictures" "$WORK/run"

WID=
# Each game starts with no kept game, unless KEEP_STATE is set.
start_game() {
  [[ -n ${KEEP_STATE:-} ]] || private_state "$WORK/state"
  (cd "$WORK/run" && exec env ${DEFAULT_SIGNALS:+--default-signal=$DEFAULT_SIGNALS} "$EXE" "$@") \
    >"$WORK/game.out" 2>"$WORK/game.err" &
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
# Repeats a check with fresh screenshots for up to $1 seconds. On a busy machine one screenshot
# and its comparisons of a 1280x1024 picture can take seconds, so callers give a generous limit:
# a check that passes returns at its first success.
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

finish() {
  echo "$PASSED passed, $FAILED failed"
  ((FAILED == 0))
}
