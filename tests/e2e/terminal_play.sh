#!/usr/bin/env bash
# The game in an 80x25 tmux pane: it draws in the right colours with no cursor, turns the
# terminal's keys into the game's, drops escape sequences it does not know, and ends on keys
# with status 0 and the terminal's settings as they were; on an 8-colour terminal too.
# Usage: terminal_play.sh [BUILD_DIR]   (default: build)
source "$(dirname "$0")/terminal_lib.sh" "${1:-build}"

start_game play 80 25
expect_opening_page

row3=$(tm capture-pane -p -e -t e2e -S 2 -E 2)
if [[ "$row3" == *"38;5;240"* && "$row3" == *"48;5;16"* ]]; then
  pass "dark grey (240) on an explicit black (16)"
else
  fail "row 3 not drawn as 256-colour 240 on 16: $(printf '%q' "$row3")"
fi
if [[ $(tm display-message -p -t e2e '#{cursor_flag}') == 0 ]]; then
  pass "cursor hidden"
else
  fail "cursor shown"
fi

# Ctrl-L redraws everything, in the same colours, and is no key for the game: the page stays.
tm send-keys -t e2e C-l
story_in_grey() { [[ "$(tm capture-pane -p -e -t e2e -S 2 -E 2)" == *"38;5;240"*"Sunday, August 20th, 1988."* ]]; }
if wait_until $PATIENCE story_in_grey && ! at_prompt; then
  pass "Ctrl-L repainted the page without leaving it"
else
  fail "after Ctrl-L row 3 is $(printf '%q' "$(tm capture-pane -p -e -t e2e -S 2 -E 2)")"
fi

# Escape on its own is a key like any other: it leaves the opening page.
tm send-keys -t e2e Escape
if wait_until $PATIENCE at_prompt; then pass "Escape alone left the page"; else fail "Escape alone did nothing"; fi

# An unknown CSI sequence, an unknown SS3 sequence, an OSC answer, mouse reports (X10 and
# SGR), cursor and function keys, with and without modifiers, Alt with letters, characters
# outside ASCII, and Ctrl-S (no flow control: the screen goes on): none of them may show up
# in the typed line.
tm send-keys -t e2e -H 1b 5b 39 39 7a
tm send-keys -t e2e -H 1b 4f 78
tm send-keys -t e2e -H 1b 5d 31 31 3b 72 67 62 07
tm send-keys -t e2e -H 1b 5b 4d 20 41 42
tm send-keys -t e2e -H 1b 5b 3c 30 3b 31 30 3b 35 4d 1b 5b 3c 30 3b 31 30 3b 35 6d
tm send-keys -t e2e Up Left F5 Home PageDown DC IC S-Up C-Right M-x M-A
tm send-keys -t e2e -H c3 a9 f0 9f 98 80
tm send-keys -t e2e C-s
tm send-keys -t e2e -l "look"
if wait_until $PATIENCE prompt_is "LOOK"; then
  pass "typed line is exactly LOOK"
else
  fail "typed line is not exactly '> LOOK'"
fi
for junk in "99z" "[9" "rgb" "~"; do
  screen_has "$junk" && fail "escape-sequence residue '$junk' on screen"
done

# Backspace as DEL (the Backspace key) and as ^H.
tm send-keys -t e2e BSpace
wait_until $PATIENCE prompt_is "LOO" && pass "DEL erases" || fail "DEL did not erase"
tm send-keys -t e2e C-h
wait_until $PATIENCE prompt_is "LO" && pass "^H erases" || fail "^H did not erase"
tm send-keys -t e2e -l "ok"
wait_until $PATIENCE prompt_is "LOOK" || fail "typing again did not give LOOK"

# Enter as a line feed: the look page comes up.
tm send-keys -t e2e C-j
if wait_until $PATIENCE screen_has "PRESS ANY KEY..."; then pass "LF is Enter"; else fail "LF did not enter the command"; fi
tm send-keys -t e2e Space
wait_until $PATIENCE at_prompt || fail "no prompt after the look page"

# No software flow control while the game runs (Ctrl-S would freeze the screen).
pane_tty=$(tm display-message -p -t e2e '#{pane_tty}')
if [[ " $(stty -a -F "$pane_tty") " == *" -ixon "* ]]; then
  pass "flow control off while the game runs"
else
  fail "IXON still on: $(stty -a -F "$pane_tty" | tr '\n' ' ')"
fi

# "Any key" is any key the terminal reports: each of these leaves the look page.
any_key_leaves_page() {
  local name=$1
  shift
  tm send-keys -t e2e -l "look"
  wait_until $PATIENCE prompt_is "LOOK" || fail "LOOK not typed before $name"
  tm send-keys -t e2e Enter
  wait_until $PATIENCE screen_has "PRESS ANY KEY..." || { fail "no look page for $name"; return; }
  tm send-keys -t e2e "$@"
  if wait_until $PATIENCE prompt_is ""; then pass "$name left the page"; else fail "$name did not leave the page"; fi
}
any_key_leaves_page "e acute" -H c3 a9
any_key_leaves_page "section sign" -H c2 a7
any_key_leaves_page "emoji" -H f0 9f 98 80
any_key_leaves_page "Alt+x" M-x
any_key_leaves_page "Shift+Up" S-Up
any_key_leaves_page "Ctrl+Right" C-Right
any_key_leaves_page "Shift+F3" S-F3
any_key_leaves_page "Ctrl-S" C-s

# An arrow key whose sequence arrives in two pieces, 60 ms apart (a slow link): still a key,
# never the letter. The check needs the gap to stay well inside the escape delay; when the
# machine is too busy to keep it so, it tries again.
split_arrow_typed() {
  local tries start end
  for tries in 1 2 3 4 5 6 7 8 9 10; do
    start=$EPOCHREALTIME
    tm send-keys -t e2e Escape
    sleep 0.06
    tm send-keys -t e2e -l "[A"
    end=$EPOCHREALTIME
    tm send-keys -t e2e -l "look"
    wait_until $PATIENCE eval 'screen_text | grep -qE "^> A?LOOK$"' || return 1
    if awk -v s="$start" -v e="$end" 'BEGIN { exit !(e - s < 0.14) }'; then
      prompt_is "LOOK"
      return
    fi
    tm send-keys -t e2e BSpace BSpace BSpace BSpace BSpace
    wait_until $PATIENCE prompt_is "" || return 1
  done
  echo "skip [$CASE] split arrow: no run kept the gap under 140 ms"
}
if split_arrow_typed; then pass "split arrow sequence is the arrow"; else fail "split arrow sequence typed a letter"; fi
tm send-keys -t e2e BSpace BSpace BSpace BSpace BSpace
wait_until $PATIENCE prompt_is "" || fail "could not clear the typed line"

# Quit with the keypad's Enter, then any key ends the game.
tm send-keys -t e2e -l "q"
tm send-keys -t e2e KPEnter
if wait_until $PATIENCE row_starts_with 25 "Press any key to continue"; then
  pass "keypad Enter ran QUIT"
else
  fail "no end message on row 25"
fi
tm send-keys -t e2e x
expect_exit 0
if wait_until $PATIENCE screen_has "record.sh"; then
  pass "the shell's own screen is back"
else
  fail "the shell's screen was not restored"
fi
[[ $(tm display-message -p -t e2e '#{cursor_flag}') == 1 ]] && pass "cursor shown again" || fail "cursor still hidden"

# 8-colour terminals: dark grey is the terminal's white, never bold black (black on black
# where bold is not bright), on an explicit black background. These two describe the mouse
# differently (screen: X10 reports, xterm: SGR reports); both kinds are dropped whole.
for term in screen xterm; do
  start_game "8-colour terminal $term" 80 25 TERM=$term
  expect_opening_page
  row3=$(tm capture-pane -p -e -t e2e -S 2 -E 2)
  if [[ "$row3" == *"[37m"* && "$row3" == *"[40m"* && "$row3" != *"[1m"* && "$row3" != *"[30m"* ]]; then
    pass "dark grey as plain white on black"
  else
    fail "row 3 not plain white on black: $(printf '%q' "$row3")"
  fi
  enter_game
  tm send-keys -t e2e -H 1b 5b 4d 20 41 42
  tm send-keys -t e2e -H 1b 5b 3c 30 3b 31 30 3b 35 4d 1b 5b 3c 30 3b 31 30 3b 35 6d
  tm send-keys -t e2e -l "q"
  if wait_until $PATIENCE prompt_is "Q"; then
    pass "mouse reports typed nothing"
  else
    fail "mouse reports typed: $(screen_text | grep '^>')"
  fi
  tm send-keys -t e2e BSpace
  wait_until $PATIENCE prompt_is "" || fail "could not clear the typed line"
  quit_game "at the end"
done

# NO_COLOR: the terminal's own colours, no colour sequence at all.
start_game "NO_COLOR" 80 25 NO_COLOR=1
expect_opening_page
coloured() { tm capture-pane -p -e -t e2e | grep -qP '\e\[([0-9]*;)*([34][0-9]|[34]8;5;[0-9]+)(;[0-9;]*)?m'; }
if ! coloured; then pass "no colour sequences"; else fail "colours drawn: $(tm capture-pane -p -e -t e2e -S 2 -E 2 | od -c | head -3)"; fi
enter_game
coloured && fail "colours drawn at the prompt"
quit_game "with NO_COLOR"

finish
