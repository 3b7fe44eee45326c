#!/usr/bin/env bash
# shellcheck disable=SC2015  # "check && pass || fail" is safe: pass always succeeds
# The window version's looks, on a virtual X server with no window manager:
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
#    2x2 square, whole-number scales when resized; --scale and --fullscreen;
#  - a screen smaller than the picture (320x200): the window fits on it, scaled down; --scale 8
#    says what it was reduced to.
# Usage: window_look.sh BUILD_DIR   (see window_lib.sh for what it needs)
source "$(dirname "$0")/window_lib.sh"

start_xvfb 1280x1024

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
  if eventually 20 changed_count; then
    pass "the countdown moves on the screen while the prompt waits"
  else
    fail "the countdown did not change in 20 s"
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
    if eventually 20 vga_area_at "$w" "$h"; then
      pass "resized to ${w}x$h: the picture is the largest 4:3 area, centred, black bars"
    else
      fail "resized to ${w}x$h: picture at $(picture_box) (framed by 1) in $(size)"
    fi
  done
  # Full screen and back. With no window manager the window covers the display by itself.
  xdotool key alt+Return
  eventually 20 vga_area_at 1280 1024 &&
    pass "Alt+Enter: full screen 1280x1024, the 4:3 picture between bars, no key for the game" ||
    fail "Alt+Enter: no full-screen picture (window $(size))"
  xdotool key alt+Return
  eventually 20 vga_area_at 720 540 && pass "Alt+Enter again: the window as it was" ||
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
    if eventually 20 page_at "$w" "$h" "$s"; then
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


finish
