#!/usr/bin/env bash
# shellcheck disable=SC2015  # "check && pass || fail" is safe: pass always succeeds
# The window's game kept when the window is closed, offered back by the window, and resumed in
# the terminal: the three share one kept game.
# Usage: window_kept.sh BUILD_DIR   (see window_lib.sh for what it needs)
source "$(dirname "$0")/window_lib.sh"
command -v tmux >/dev/null || { echo "SKIP: tmux is not installed (Debian: tmux)"; exit 77; }

start_xvfb 1280x1024
KEPT=$XDG_STATE_HOME/ashwicket/kept-game
wait_until() { local d=$((SECONDS + $1)); shift; until "$@"; do ((SECONDS >= d)) && return 1; sleep 0.1; done; }
kept_has() { grep -qx -- "$1" "$KEPT" 2>/dev/null; }
# The offer: row 3 says the game was interrupted, row 4 is empty, row 5 asks.
offer_page() {
  grey_page && has_colour 85,85,85 "$(cells 3 3)" && ! has_colour 85,85,85 "$(cells 4 4)" &&
    has_colour 85,85,85 "$(cells 5 5)" && ! has_colour 85,85,85 "$(cells 6 12)"
}

if start_game; then
  eventually 10 story_page
  xdotool key x
  eventually 10 countdown_shown
  xdotool type --delay 150 "s"
  xdotool key Return
  wait_until 20 kept_has "room 2" && pass "the move south is kept at the end of its turn" ||
    fail "no kept game in room 2: $(cat "$KEPT" 2>&1)"
  xdotool key alt+F4
  wait_for_exit 10
  [[ $STATUS == 0 ]] && pass "the window closed: status 0" || fail "closing: status $STATUS"
  kept_has "room 2" && pass "kept when the window closed" || fail "nothing kept: $(cat "$KEPT" 2>&1)"
fi

if KEEP_STATE=1 start_game; then
  eventually 10 offer_page && pass "the window offers the kept game before the story" ||
    fail "no offer in the window"
  xdotool key y
  eventually 10 countdown_shown && pass "Y resumes the game at a turn" || fail "no turn after Y"
  xdotool key alt+F4
  wait_for_exit 10
  kept_has "room 2" && pass "kept again when closed again" || fail "not kept on the second close"
fi

# The terminal takes it up.
SOCKET="ashwicket-window-kept-$$"
tm() { tmux -L "$SOCKET" -f /dev/null "$@"; }
trap 'tm kill-server >/dev/null 2>&1; cleanup' EXIT
tm new-session -d -s kept -x 80 -y 25 "env -u DISPLAY $(dirname "$EXE")/ashwicket; sleep 30"
screen_has() { tm capture-pane -p -t kept | grep -qF -- "$1"; }
wait_until 20 screen_has "Press Y to resume it, or N to start a new game." &&
  pass "the terminal offers the game the window left" || fail "no offer in the terminal"
tm send-keys -t kept y
countdown_row() { [[ $(tm capture-pane -p -t kept | sed -n 2p) =~ ^\ +[0-9]+:[\ 0-9][0-9]\.[0-9]{3}$ ]]; }
wait_until 20 countdown_row && pass "resumed in the terminal at a turn" ||
  fail "the terminal after Y: $(tm capture-pane -p -t kept)"
tm send-keys -t kept -l q
tm send-keys -t kept Enter
wait_until 20 eval '[[ ! -e $KEPT ]]' && pass "QUIT in the terminal drops it" || fail "still kept after QUIT"
tm send-keys -t kept x

finish
