#!/usr/bin/env bash
# The game on the terminals people have. At 80x24 (xterm's, GNOME Terminal's and a tmux
# window's size) and 80x23 (the same under tmux's status line) a short game plays through with
# the blank rows at the bottom of the scroll area left out and the closing line on the bottom
# row. In a larger terminal (132x43) the screen sits in the middle, the rest blank. Shrinking
# an 80x25 terminal to 80x23 mid-game and growing it back keeps the game on the screen. And a
# terminal without an alternate screen (vt100, linux, ansi) is left as clean as one with it:
# the game's screen cleared, the shell's prompt on a clean line.
# Usage: terminal_fit.sh [BUILD_DIR]   (default: build)
source "$(dirname "$0")/terminal_lib.sh" "${1:-build}"

# The pane's row, or the bottom row.
bottom_row() { screen_row "$ROWS"; }
no_notice() { ! screen_has "needs a terminal"; }

# QUIT leaves its command on the screen under the closing line.
send_quit() {
  wait_until $PATIENCE prompt_is "" || fail "no empty prompt for QUIT"
  tm send-keys -t e2e -l q
  tm send-keys -t e2e Enter
}
# command_shows COMMAND ROW TEXT: the command brings TEXT up on the pane's ROW, and no notice.
command_shows() {
  send_command "$1"
  if wait_until $PATIENCE row_starts_with "$2" "$3" && no_notice; then
    pass "$1: row $2 shows '$3'"
  else
    fail "$1: row $2 never showed '$3'"
  fi
}

# A short game in a pane of 80 columns and ROWS rows: the opening page, a walk to the fullest
# turn screen (the desk: its prompt on row 22), a page, a command line typed and rubbed out
# (at 80x23 one long enough to need row 23), and QUIT, whose closing line comes on the bottom
# row.
for ROWS in 24 23; do
  start_game "80x$ROWS" 80 "$ROWS"
  expect_opening_page || continue
  no_notice && pass "no size notice" || fail "size notice at 80x$ROWS"
  enter_game || continue
  command_shows s 17 "You are standing at the entrance"
  command_shows e 21 "You see a TRAIN TICKET pinned to the wall...odd."
  row_starts_with 22 ">" && pass "prompt on row 22" || fail "the desk's prompt is not on row 22"
  if ((ROWS == 23)); then
    # A line too long for the rest of row 22 goes on row 23, which 80x23 has no room for: the
    # notice, under which the line still takes keys, so Backspace brings the game back.
    long=$(printf 'A%.0s' {1..78})
    tm send-keys -t e2e -l "$long"
    wait_until $PATIENCE prompt_is "$long" || fail "the 78 characters that fit are not shown"
    tm send-keys -t e2e -l "A"
    if wait_until $PATIENCE screen_has "The command being typed needs a terminal of at least 80 columns by 24 rows." &&
      screen_has "Backspace brings the game back"; then
      pass "a 79th character: the notice asks for 80x24 or Backspace"
    else
      fail "no notice naming 80x24 and Backspace for a line on row 23"
    fi
    tm send-keys -t e2e BSpace
    wait_until $PATIENCE prompt_is "$long" && pass "Backspace: the game again" ||
      fail "Backspace under the notice did not bring the game back"
    for ((i = 0; i < 78; ++i)); do tm send-keys -t e2e BSpace; done
  fi
  command_shows "look" 3 "PRESS ANY KEY..."
  tm send-keys -t e2e x
  wait_until $PATIENCE prompt_is "" || fail "no prompt after the page"
  tm send-keys -t e2e -l "examine inn keeper"
  wait_until $PATIENCE prompt_is "EXAMINE INN KEEPER" && no_notice && pass "typed line shown" ||
    fail "typed line not shown"
  for ((i = 0; i < 18; ++i)); do tm send-keys -t e2e BSpace; done
  send_quit
  if wait_until $PATIENCE eval '[[ $(bottom_row) == "Press any key to continue" ]]'; then
    pass "closing line on the bottom row ($ROWS)"
  else
    fail "the bottom row never showed the closing line"
  fi
  tm send-keys -t e2e x
  expect_exit 0
done

# The 80x25 screen of a larger pane, TOP rows down and LEFT columns in.
view_row() { screen_row $((TOP + $1)) | cut -c$((LEFT + 1))-$((LEFT + 80)); }
view_row_starts_with() { [[ "$(view_row "$1")" == "$2"* ]]; }
# Everything of the pane outside the screen, as one string: blank when nothing is there.
outside_screen() {
  screen_text | awk -v top="$TOP" -v left="$LEFT" '
    NR <= top || NR > top + 25 { print; next }
    { print substr($0, 1, left) substr($0, left + 81) }' | tr -d ' \n'
}

start_game "132x43" 132 43
TOP=9 LEFT=26
if wait_until $PATIENCE view_row_starts_with 3 "Sunday, August 20th, 1988."; then
  pass "opening page in the middle: row 3 on pane row 12, from column 27"
else
  fail "the opening page is not in the middle"
fi
tm send-keys -t e2e Space
view_prompt() { [[ "$(view_row 20)" =~ ^\>\ *$ ]]; }
wait_until $PATIENCE view_prompt && pass "prompt on the screen's row 20" || fail "no prompt"
[[ -z $(outside_screen) ]] && pass "the rest of the pane blank" || fail "outside the screen: $(outside_screen)"
corner=$(tm capture-pane -p -e -t e2e -S 0 -E 0)
[[ $corner == *"48;5;16"* ]] && pass "the rest is the screen's black" ||
  fail "the rest is not black: $(printf '%q' "$corner")"
tm resize-window -t e2e -x 100 -y 31
TOP=3 LEFT=10
wait_until $PATIENCE eval 'view_prompt && [[ -z $(outside_screen) ]]' &&
  pass "resized to 100x31: the screen moves with the middle" || fail "not in the middle of 100x31"
tm send-keys -t e2e -l q
tm send-keys -t e2e Enter
if wait_until $PATIENCE view_row_starts_with 25 "Press any key to continue"; then
  pass "closing line on the screen's row 25 (pane row 28)"
else
  fail "no closing line"
fi
tm send-keys -t e2e x
expect_exit 0

start_game "80x25 to 80x23 and back" 80 25
expect_opening_page && enter_game
tm send-keys -t e2e -l "lo"
wait_until $PATIENCE prompt_is "LO" || fail "typed line not shown"
tm resize-window -t e2e -x 80 -y 23
if wait_until $PATIENCE eval '[[ $(screen_text | wc -l) == 23 ]] && row_starts_with 20 "> LO"' &&
  no_notice && countdown_shown; then
  pass "at 80x23 the game stays, with its typed line and the countdown"
else
  fail "the game did not stay at 80x23"
fi
tm send-keys -t e2e -l "ok"
wait_until $PATIENCE prompt_is "LOOK" && pass "keys reach the game at 80x23" || fail "keys lost at 80x23"
tm resize-window -t e2e -x 80 -y 25
wait_until $PATIENCE eval '[[ $(screen_text | wc -l) == 25 ]] && prompt_is "LOOK"' &&
  pass "back at 80x25 with the typed line" || fail "not back at 80x25"
tm send-keys -t e2e BSpace BSpace BSpace BSpace
quit_game "after the resizes"

# Without an alternate screen the game's screen would stay behind it: after QUIT the pane
# must hold the shell's prompt on a row of its own and nothing of the game. The same holds
# for a terminal with one.
for term in vt100 linux ansi tmux-256color; do
  start_game "TERM=$term, the screen after the game" 80 24 TERM=$term
  expect_opening_page && enter_game || continue
  send_quit
  wait_until $PATIENCE eval '[[ $(screen_row 24) == "Press any key to continue" ]]' ||
    fail "no closing line"
  tm send-keys -t e2e x
  expect_exit 0
  shell_prompt_last() { [[ $(screen_text | awk 'NF { last = $0 } END { print last }') == '$' ]]; }
  if wait_until $PATIENCE shell_prompt_last && ! screen_has "Press any key" &&
    ! screen_has "If you are stuck"; then
    pass "nothing of the game left, the prompt on a clean line"
  else
    fail "the game's screen stayed, or the prompt is not on a line of its own"
  fi
done

finish
