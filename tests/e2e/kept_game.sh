#!/usr/bin/env bash
# The game kept when something outside ends it, and offered back at the next start: a hang-up
# after a move and a take, then the offer, Y, the same room, the item still carried and the
# clock where it stood; QUIT, then no offer; plain play through a pipe leaves a kept game as it
# is; a second game at once is not offered the first one's and does not touch it; plain play at
# a terminal kept on SIGTERM and resumed, the transcript saying so; a damaged file set aside and
# named; a state folder that cannot be made, said once.
# Usage: kept_game.sh [BUILD_DIR]   (default: build)
source "$(dirname "$0")/terminal_lib.sh" "${1:-build}"

KEPT=$WORK/state/ashwicket/kept-game
kept_has() { grep -qx -- "$1" "$KEPT" 2>/dev/null; }
kept_left_ms() { sed -n 's/^left_ms //p' "$KEPT"; }
# The countdown on row 2 in milliseconds.
countdown_ms() { screen_row 2 | awk -F'[:.]' '{gsub(/ /, ""); print ($1 * 60 + $2) * 1000 + $3}'; }
offer_shown() { row_starts_with 3 "Your last game was interrupted, with " && row_starts_with 5 "Press Y to resume it, or N"; }
# within_ms A B LIMIT: A and B differ by no more than LIMIT.
within_ms() { local d=$(($1 - $2)); ((d < 0)) && d=$((-d)); ((d <= $3)); }

start_game "a hang-up after a move and a take" 80 25
expect_opening_page
enter_game
send_command "south"
send_command "east"
send_command "take train ticket"
wait_until $PATIENCE kept_has "carried 00010" && pass "the take is kept at the end of its turn" ||
  fail "no kept game with the ticket: $(cat "$KEPT" 2>&1)"
before_ms=$(countdown_ms)
kill -HUP "$(game_pid)"
expect_exit 129
left_ms=$(kept_left_ms)
[[ -n $left_ms ]] && within_ms "$before_ms" "$left_ms" 1000 &&
  pass "kept on the hang-up with ${left_ms} ms left (the countdown read ${before_ms})" ||
  fail "kept with '${left_ms}' ms left, the countdown read ${before_ms}"

KEEP_STATE=1 start_game "the offer, then Y" 80 25
wait_until $PATIENCE offer_shown && pass "offered before the opening story" || fail "no offer"
minutes=$((left_ms / 60000)) seconds=$((left_ms % 60000 / 1000))
screen_has "with $minutes minutes $seconds second" && pass "the offer says the time left" ||
  fail "the offer does not say $minutes minutes $seconds seconds"
tm send-keys -t e2e x  # not an answer
sleep 0.3
offer_shown && pass "any other key leaves the question up" || fail "a key other than Y or N answered"
tm send-keys -t e2e y
wait_until $PATIENCE countdown_shown || fail "no countdown after Y"
after_ms=$(countdown_ms)
within_ms "$left_ms" "$after_ms" 1000 &&
  pass "the clock goes on from ${after_ms} ms, ${left_ms} ms when it stopped" ||
  fail "the clock reads ${after_ms} ms, ${left_ms} ms when it stopped"
screen_has "You are standing before the check in desk." && pass "in the room it was in" ||
  fail "not at the desk"
send_command "inventory"
wait_until $PATIENCE screen_has "Train Ticket" && pass "the ticket is still carried" ||
  fail "the inventory has no ticket"
tm send-keys -t e2e Space
wait_until $PATIENCE at_prompt || fail "no prompt after the inventory"

CASE="QUIT, then no offer"
quit_game "in the resumed game"
[[ ! -e $KEPT ]] && pass "nothing kept once the game was quit" || fail "a kept game is left: $(cat "$KEPT")"
KEEP_STATE=1 start_game "QUIT, then no offer" 80 25
expect_opening_page
enter_game
quit_game "on the next start"

CASE="a pipe with a kept game present"
mkdir -p "$(dirname "$KEPT")"
printf 'ashwicket kept game\nversion 1\nroom 10\ncarried 00101\nleft_ms 754320\nlimit_min 30\ncheck 040bbb3a\n' >"$KEPT"
cp "$KEPT" "$WORK/kept.before"
printf '\nsouth\nquit\n\n' | timeout 30 "$BIN" --plain >"$WORK/piped.txt" 2>&1
grep -q "interrupted" "$WORK/piped.txt" && fail "offered to a pipe" || pass "no offer to a pipe"
grep -q "Sunday, August 20th, 1988." "$WORK/piped.txt" && pass "the pipe's game opens on the story" ||
  fail "the pipe's game: $(head -3 "$WORK/piped.txt")"
cmp -s "$KEPT" "$WORK/kept.before" && pass "the kept game unchanged after the pipe's QUIT" ||
  fail "the pipe changed the kept game"

KEEP_STATE=1 start_game "two games at once" 80 25
wait_until $PATIENCE offer_shown && pass "the first game is offered the kept one" || fail "no offer"
tm send-keys -t e2e y
wait_until $PATIENCE countdown_shown || fail "the first game did not resume"
cp "$KEPT" "$WORK/kept.first"
# The second game, in a terminal of its own while the first one plays.
tm new-window -d -t e2e -n second "env XDG_STATE_HOME=$XDG_STATE_HOME $BIN; sleep 30"
second_row() { tm capture-pane -p -t e2e:second | sed -n "${1}p"; }
wait_until $PATIENCE eval '[[ "$(second_row 3)" == "Sunday, August 20th, 1988."* ]]' &&
  pass "the second game opens on the story, not the offer" || fail "the second game did not open on the story"
wait_until $PATIENCE eval 'tm capture-pane -p -t e2e:second | grep -qx "Another game of Ashwicket is running: this one is not kept."' &&
  pass "the second game says in one line that it is not kept" || fail "no line about the first game"
tm send-keys -t e2e:second Space
sleep 0.5
tm send-keys -t e2e:second -l "q"
tm send-keys -t e2e:second Enter
wait_until $PATIENCE eval '[[ "$(second_row 25)" == "Press any key to continue"* ]]' || fail "the second game did not quit"
tm send-keys -t e2e:second x
sleep 0.5
[[ -e $KEPT ]] && pass "the second game's QUIT leaves the first one's kept game" || fail "the kept game is gone"
quit_game "the first game"

CASE="plain play at a terminal, SIGTERM, then resumed"
private_state "$WORK/state"
fresh_server
tm new-session -d -s e2e -x 80 -y 25 "$BIN --plain --transcript $WORK/first.txt; sleep 30"
wait_until $PATIENCE screen_has "Press any key to Continue..." || fail "no opening page"
tm send-keys -t e2e Enter
wait_until $PATIENCE eval 'screen_text | grep -q "^> *$"' || fail "no prompt"
tm send-keys -t e2e -l "south" && tm send-keys -t e2e Enter
wait_until $PATIENCE kept_has "room 2" && pass "plain play at a terminal keeps its turns" || fail "not kept"
pkill -TERM -f "^$BIN --plain --transcript $WORK/first.txt"
wait_until $PATIENCE eval '[[ "$(tail -n 1 "$WORK/first.txt")" == "The game ended: stopped by signal 15 (Terminated)." ]]' &&
  pass "ended by SIGTERM" || fail "the transcript ends: $(tail -n 1 "$WORK/first.txt")"
fresh_server
tm new-session -d -s e2e -x 80 -y 25 "$BIN --plain --transcript $WORK/resumed.txt; sleep 30"
wait_until $PATIENCE screen_has "Press Y to resume it, or N to start a new game." &&
  pass "the offer as lines" || fail "no offer in plain play"
tm send-keys -t e2e -l "y" && tm send-keys -t e2e Enter
wait_until $PATIENCE eval 'grep -q "^The game is resumed, with [0-9]* minutes\? [0-9]* seconds\? left.$" "$WORK/resumed.txt"' &&
  pass "the transcript says the game was resumed, and with how much time" ||
  fail "the transcript: $(cat "$WORK/resumed.txt")"
wait_until $PATIENCE grep -q "NORTH OR EAST" "$WORK/resumed.txt" &&
  pass "resumed in room 2" || fail "not in room 2: $(cat "$WORK/resumed.txt")"
tm send-keys -t e2e -l "quit" && tm send-keys -t e2e Enter && tm send-keys -t e2e Enter
wait_until $PATIENCE eval '[[ ! -e $KEPT ]]' && pass "QUIT drops it" || fail "still kept after QUIT"

private_state "$WORK/state"
mkdir -p "$(dirname "$KEPT")"
printf 'ashwicket kept game\nversion 1\nroom 10\ncarried 00101\nleft_ms 754320\nlimit_min 30\ncheck 00000000\n' >"$KEPT.tmp"
cp "$KEPT.tmp" "$KEPT"
KEEP_STATE=1 start_game "a damaged kept game" 80 25
expect_opening_page
wait_until $PATIENCE screen_has "The kept game is unreadable (damaged): set aside as kept-game.bad." &&
  pass "one line names it and why" || fail "no line about the damaged file"
enter_game
cmp -s "$KEPT.tmp" "$KEPT.bad" && pass "set aside whole, beside the kept game's name" ||
  fail "not set aside"
quit_game "after the damaged file"

echo "a file" >"$WORK/not-a-folder"
LAUNCHER="env XDG_STATE_HOME=$WORK/not-a-folder/state" start_game "a state folder that cannot be made" 80 25
expect_opening_page
# The line is longer than the screen is wide: it goes on on the next row.
wait_until $PATIENCE eval 'screen_text | tr -d "\n" | grep -qF "This game cannot be kept: cannot make $WORK/not-a-folder/state: Not a directory."' &&
  pass "said once at the start" || fail "no line about the folder"
enter_game
send_command "south"
quit_game "without a state folder"

finish
