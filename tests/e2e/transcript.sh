#!/usr/bin/env bash
# --transcript end to end: a game played full screen in tmux writes the very lines --plain
# prints, each flushed while the game waits; an unusual time limit shows in the terminal's
# title (the shell's back while the game is suspended) and on the transcript's first line; a
# killed game says how it ended; a transcript whose reader leaves is reported not complete at
# the end; a transcript that cannot be written, or a pipe that nothing reads, stops the game
# before it starts.
#   tests/e2e/transcript.sh BUILD_DIR
source "$(dirname "$0")/terminal_lib.sh"

TRANSCRIPT=$WORK/transcript.txt
file_has() { grep -qxF -- "$2" "$1"; }
last_line_is() { [[ "$(tail -n 1 "$1")" == "$2" ]]; }
title() { tm display -p -t e2e '#{pane_title}'; }
title_is() { [[ "$(title)" == "$1" ]]; }
# The screen has this text, with the lines the terminal wrapped joined again.
joined_has() { tm capture-pane -p -J -t e2e | grep -qF -- "$1"; }
# The times differ from game to game, and only the transcript holds the commands after their
# prompt; everything else must match line for line.
without_times() { sed -E 's/^([0-9]+ minutes? )?([0-9]+ seconds? )?left\.$/TIME left./; s/^> .*$/> /' "$1"; }

CASE="a full-screen game with a 45-minute limit"
LAUNCHER="printf '\\033]2;the shell\\007';" GAME_ARGS="--time-limit 45 --transcript $TRANSCRIPT" \
  start_game limit 80 25
expect_opening_page
wait_until $PATIENCE file_has "$TRANSCRIPT" "Press any key to Continue..." &&
  pass "the opening page is in the file while it waits" || fail "opening page not written"
[[ "$(head -n 1 "$TRANSCRIPT")" == "Time limit: 45 minutes." ]] && pass "first line names the limit" ||
  fail "first line: $(head -n 1 "$TRANSCRIPT")"
wait_until $PATIENCE title_is "Ashwicket (time limit: 45 minutes)" && pass "the title names the limit" ||
  fail "title: $(title)"
enter_game
wait_until $PATIENCE file_has "$TRANSCRIPT" "Exits: SOUTH." && pass "the first turn is in the file at the prompt" ||
  fail "first turn not written"
grep -qE "^44 minutes( [0-9]+ seconds?)? left\.$" "$TRANSCRIPT" && pass "the countdown starts from 45 minutes" ||
  fail "no '44 minutes ... left.' line"
# Each key waits for the screen it answers: a key typed ahead of a page is thrown away by the
# game, as on the PC.
tm send-keys -t e2e -l "help"
tm send-keys -t e2e Enter
wait_until $PATIENCE screen_has "HERE ARE SOME BASIC COMMANDS" || fail "no help page"
tm send-keys -t e2e Enter
wait_until $PATIENCE at_prompt || fail "the help page did not go back to the prompt"
tm send-keys -t e2e -l "south"
tm send-keys -t e2e Enter
wait_until $PATIENCE file_has "$TRANSCRIPT" "Exits: NORTH OR EAST." && pass "moved south" || fail "never reached the lobby"
tm send-keys -t e2e C-z
wait_until $PATIENCE title_is "the shell" && pass "suspended: the shell's title back" ||
  fail "title while suspended: $(title)"
tm send-keys -t e2e "fg" Enter
wait_until $PATIENCE title_is "Ashwicket (time limit: 45 minutes)" && wait_until $PATIENCE at_prompt &&
  pass "fg: the game and its title again" || fail "after fg: title $(title)"
quit_game "in the lobby"
file_has "$TRANSCRIPT" "> HELP" && file_has "$TRANSCRIPT" "> SOUTH" &&
  pass "the commands are in the file after their prompt" || fail "no '> HELP' and '> SOUTH' lines"
last_line_is "$TRANSCRIPT" "Press any key to continue" && pass "ends with the game's last line" ||
  fail "ends with: $(tail -n 1 "$TRANSCRIPT")"
title_is "the shell" && pass "the shell's title given back" || fail "title left as '$(title)'"

CASE="the same lines as --plain"
printf '%s\n' "" help "" south quit "" | timeout 30 "$BIN" --plain --time-limit 45 >"$WORK/plain.txt"
if diff <(tail -n +2 "$TRANSCRIPT" | without_times /dev/stdin) <(without_times "$WORK/plain.txt") >"$WORK/diff"; then
  pass "$(wc -l <"$WORK/plain.txt") lines alike"
else
  fail "the transcript differs from --plain: $(head -20 "$WORK/diff")"
fi

CASE="killed at the prompt"
rm -f "$TRANSCRIPT"
GAME_ARGS="--transcript $TRANSCRIPT" start_game killed 80 25
expect_opening_page
enter_game
wait_until $PATIENCE file_has "$TRANSCRIPT" "> " || fail "no prompt in the file"
[[ "$(head -n 1 "$TRANSCRIPT")" == "Time limit"* ]] && fail "a 30-minute game names its limit" ||
  pass "no limit line for the usual 30 minutes"
kill -TERM "$(game_pid)"
expect_exit 143
last_line_is "$TRANSCRIPT" "The game ended: stopped by signal 15 (Terminated)." && pass "says how it ended" ||
  fail "ends with: $(tail -n 2 "$TRANSCRIPT")"

CASE="the transcript's reader goes away"
# A write to a pipe whose reader has left fails like a full disk: the game plays on, and says
# at the end that the transcript is not complete.
mkfifo "$WORK/reader.fifo"
head -c 50 "$WORK/reader.fifo" >/dev/null &
READER_PID=$!
GAME_ARGS="--transcript $WORK/reader.fifo" start_game "reader gone" 80 25
expect_opening_page
wait "$READER_PID"
enter_game
tm send-keys -t e2e -l "q"
tm send-keys -t e2e Enter
wait_until $PATIENCE row_starts_with 25 "Press any key to continue" && pass "the game played on" ||
  fail "QUIT did nothing"
tm send-keys -t e2e x
expect_exit 1
joined_has "ashwicket: the transcript '$WORK/reader.fifo' is not complete: Broken pipe" &&
  pass "one line says the transcript is not complete" || fail "no line about the transcript"

CASE="a pipe that nothing reads"
GAME_ARGS="--transcript $WORK/reader.fifo" start_game "no reader" 120 25
expect_exit 2
joined_has "ashwicket: cannot write the transcript '$WORK/reader.fifo': it is a pipe that nothing reads (start its reader first)" &&
  pass "refused at once, saying why" || fail "no message about the pipe"
screen_has "Sunday, August" && fail "the game started" || pass "before the game starts"

CASE="a transcript that cannot be written"
GAME_ARGS="--transcript /nonexistent/t.txt" start_game unwritable 100 25
expect_exit 2
screen_has "ashwicket: cannot write the transcript '/nonexistent/t.txt': No such file or directory" &&
  pass "one line naming the file" || fail "no message naming the file"
screen_has "Sunday, August" && fail "the game started" || pass "before the game starts"

finish
