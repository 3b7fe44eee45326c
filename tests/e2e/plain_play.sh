#!/usr/bin/env bash
# `ashwicket --plain` end to end: scripted games through real pipes, the end of input, a reader
# that goes away, the death page on the real clock, a player at a dumb terminal in tmux, and
# the long game (bench/long_game.txt) within its word budget.
#   tests/e2e/plain_play.sh BUILD_DIR
set -u
source "$(dirname "${BASH_SOURCE[0]}")/checks_lib.sh"
need_tools "Debian: tmux procps python3" tmux pgrep python3
BUILD_DIR=${1:-build}
BIN=$(cd "$BUILD_DIR" 2>/dev/null && pwd)/ashwicket
[[ -x "$BIN" ]] || { echo "FAIL: no executable at $BUILD_DIR/ashwicket" >&2; exit 1; }
WORK=$(mktemp -d "${TMPDIR:-/tmp}/ashwicket-plain.XXXXXX")
SOCKET="ashwicket-plain-$$"
private_state "$WORK/state"
unset TMUX
tm() { tmux -L "$SOCKET" "$@"; }
cleanup() {
  tm kill-server >/dev/null 2>&1
  [[ -n "${GAME_PID:-}" ]] && kill "$GAME_PID" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT
has() { grep -qF -- "$2" "$1" 2>/dev/null; }

# Only printable text and line ends, ever.
expect_plain_text() {
  if LC_ALL=C grep -q $'[\x01-\x09\x0b-\x1f\x7f]' "$1"; then
    fail "control characters in the output: $(LC_ALL=C grep -n $'[\x01-\x09\x0b-\x1f\x7f]' "$1" | head -3 | cat -v)"
  else
    pass "plain text only"
  fi
}

# expect_lines FILE LINE...: these whole lines appear in FILE in this order.
expect_lines() {
  local file=$1 from=1 line at
  shift
  for line in "$@"; do
    at=$(tail -n "+$from" "$file" | grep -nxF -- "$line" | head -1 | cut -d: -f1)
    if [[ -z "$at" ]]; then
      fail "no line '$line' after line $from"
      sed 's/^/| /' "$file" >&2
      return 1
    fi
    from=$((from + at))
  done
  pass "$# lines in order"
}

CASE="winning game through a pipe"
printf '%s\n' "" "south" "help" "look" "east" "take train ticket" "inventory" "" \
  "sou'th2" "present evidence" "" "" "" |
  TERM=dumb timeout 60 "$BIN" --plain >"$WORK/win" 2>"$WORK/win.err"
rc=$?
[[ $rc == 0 ]] && pass "status 0" || fail "status $rc: $(cat "$WORK/win.err")"
[[ ! -s "$WORK/win.err" ]] && pass "nothing on stderr" || fail "stderr: $(cat "$WORK/win.err")"
expect_plain_text "$WORK/win"
expect_lines "$WORK/win" "Press any key to Continue..." "29 minutes 59 seconds left." \
  "Corvellane, Episode Two: Ashwicket. Written by: Orvandel." \
  "If you are stuck just type HELP." "Exits: SOUTH." "> " "Exits: NORTH OR EAST." \
  "PRESS ANY KEY..." "NORTH OR EAST" "PRESS ANY KEY..." "Exits: EAST OR WEST." "> " \
  "You have taken the Train Ticket." "INVENTORY..." "Train Ticket" "Stay Tuned for the next installment of" \
  "Corvellane Episode 3: Tessolind." "[Press Enter to continue.]" "" "Press any key to continue"
[[ "$(tail -c 26 "$WORK/win")" == "Press any key to continue" ]] && pass "ends with the last key's line" ||
  fail "ends with '$(tail -n 1 "$WORK/win")'"
# "look" left the help page and was then carried out: nothing typed is lost.
grep -qx "NORTH OR EAST" "$WORK/win" && pass "a command typed at a page is carried out" ||
  fail "the look typed at the help page was lost"
grep -q "Time left\|> [A-Z]" "$WORK/win" && fail "a clock time or an echoed command on stdout" ||
  pass "time in words, no echo"

CASE="end of input at the prompt"
start=$SECONDS
printf '\n' | env -u TERM timeout 10 "$BIN" --plain >"$WORK/eof"
rc=$?
[[ $rc == 0 ]] && pass "status 0" || fail "status $rc"
((SECONDS - start <= 3)) && pass "ended at once" || fail "took $((SECONDS - start)) s"
[[ "$(tail -n 2 "$WORK/eof")" == $'> \nPress any key to continue' ]] && pass "quits like QUIT" ||
  fail "ends with: $(tail -n 2 "$WORK/eof")"

CASE="the reader goes away"
start=$SECONDS
yes '' | timeout 20 "$BIN" --plain 2>"$WORK/gone.err" | head -n 1 >/dev/null
rc=${PIPESTATUS[1]}
[[ $rc == 0 ]] && pass "status 0" || fail "status $rc"
((SECONDS - start <= 5)) && pass "no hang" || fail "took $((SECONDS - start)) s"
[[ ! -s "$WORK/gone.err" ]] && pass "quietly" || fail "stderr: $(cat "$WORK/gone.err")"

CASE="death page on the real clock, input still open"
mkfifo "$WORK/in"
timeout 120 "$BIN" --plain --time-limit 1 <"$WORK/in" >"$WORK/death" &
GAME_PID=$!
exec 3>"$WORK/in"
printf '\n' >&3
if wait_until 90 has "$WORK/death" "Press any key to continue"; then
  pass "the death page came without a line"
  expect_lines "$WORK/death" "59 seconds left." "> " "30 seconds left." "> " "10 seconds left." \
    "> " "The power goes out...you hear someone running toward you in the dark." \
    "Press any key to continue"
  grep -qE "^(1|2|5|10) minutes? left.$" "$WORK/death" && fail "a minute mark was announced with a one-minute limit" ||
    pass "only the marks that were passed"
else
  fail "no death page within 90 s"
fi
exec 3>&-
wait "$GAME_PID"
rc=$?
GAME_PID=
[[ $rc == 0 ]] && pass "the end of input is the last key: status 0" || fail "status $rc"

# A signal ends the game by that signal, and the transcript says so as in the other modes. A
# script's background jobs start with interrupt and quit ignored, which the game would keep.
for signal_case in "TERM 15 Terminated" "INT 2 Interrupt" "HUP 1 Hangup" "QUIT 3 Quit" \
  "USR1 10 User defined signal 1"; do
  read -r name number description <<<"$signal_case"
  CASE="SIG$name at the prompt, with a transcript"
  rm -f "$WORK/sig.in" "$WORK/sig.txt"
  mkfifo "$WORK/sig.in"
  env --default-signal=INT,QUIT timeout 60 "$BIN" --plain --transcript "$WORK/sig.txt" \
    <"$WORK/sig.in" >"$WORK/sig.out" &
  GAME_PID=$!
  exec 3>"$WORK/sig.in"
  printf '\n' >&3
  wait_until 30 has "$WORK/sig.txt" "Exits: SOUTH." || fail "no first turn in the transcript"
  wait_until 30 eval '[[ "$(tail -c 2 "$WORK/sig.txt")" == "> " ]]' || fail "no prompt in the transcript"
  kill -"$name" "$(pgrep -P "$GAME_PID" -x ashwicket)"
  wait "$GAME_PID"
  rc=$?
  GAME_PID=
  exec 3>&-
  [[ $rc == $((128 + number)) ]] && pass "status $rc" || fail "status $rc, not $((128 + number))"
  [[ "$(tail -n 1 "$WORK/sig.txt")" == "The game ended: stopped by signal $number ($description)." ]] &&
    pass "the transcript says how it ended" || fail "the transcript ends with: $(tail -n 2 "$WORK/sig.txt")"
done

CASE="input that cannot be read"
for how in "a directory" "closed"; do
  if [[ $how == "a directory" ]]; then
    timeout 10 "$BIN" --plain <"$WORK" >"$WORK/unusable" 2>"$WORK/unusable.err"
  else
    timeout 10 "$BIN" --plain <&- >"$WORK/unusable" 2>"$WORK/unusable.err"
  fi
  rc=$?
  [[ $rc == 1 && $(wc -l <"$WORK/unusable.err") == 1 && ! -s "$WORK/unusable" ]] &&
    pass "$how: status 1, $(cat "$WORK/unusable.err")" || fail "$how: status $rc, stderr '$(cat "$WORK/unusable.err")'"
done

CASE="endless input without a line end"
"$BIN" --plain </dev/zero >/dev/null 2>&1 &
GAME_PID=$!
rss() { sed -n 's/^VmRSS:[[:space:]]*\([0-9]*\).*/\1/p' "/proc/$GAME_PID/status"; }
sleep 1
before=$(rss)
sleep 3
after=$(rss)
kill "$GAME_PID"
wait "$GAME_PID" 2>/dev/null
GAME_PID=
[[ -n $before && -n $after ]] && ((after - before < 1024)) && pass "memory flat: ${before} kB, then ${after} kB" ||
  fail "memory grew: ${before:-?} kB, then ${after:-?} kB"

CASE="a terminal that goes away, its hang-up signal ignored"
if python3 - "$BIN" "$WORK/hup.txt" <<'PYTHON'
import os, pty, select, signal, sys, time
binary, transcript = sys.argv[1], sys.argv[2]
pid, fd = pty.fork()
if pid == 0:
    signal.signal(signal.SIGHUP, signal.SIG_IGN)
    os.execv(binary, [binary, "--plain", "--transcript", transcript])
seen = b""
deadline = time.monotonic() + 10
while b"Continue..." not in seen and time.monotonic() < deadline:
    if select.select([fd], [], [], 1)[0]:
        seen += os.read(fd, 4096)
os.write(fd, b"\n")
while b"> " not in seen and time.monotonic() < deadline:
    if select.select([fd], [], [], 1)[0]:
        seen += os.read(fd, 4096)
os.close(fd)
deadline = time.monotonic() + 10
while time.monotonic() < deadline:
    done, status = os.waitpid(pid, os.WNOHANG)
    if done:
        # 129 as a shell sees it: ended by the hang-up, as the full-screen game is.
        hung_up = (os.WIFEXITED(status) and os.WEXITSTATUS(status) == 129) or \
            (os.WIFSIGNALED(status) and os.WTERMSIG(status) == signal.SIGHUP)
        sys.exit(0 if hung_up else 1)
    time.sleep(0.05)
os.kill(pid, signal.SIGKILL)
sys.exit(1)
PYTHON
then
  pass "status 129, as for a hang-up"
else
  fail "not status 129"
fi
[[ "$(tail -n 1 "$WORK/hup.txt")" == "The game ended: stopped by signal 1 (Hangup)." ]] &&
  pass "the transcript says how it ended" || fail "transcript ends with: $(tail -n 1 "$WORK/hup.txt")"

CASE="the long game, for a listener"
# Every room, item, witness and question (bench/long_game.txt). Before the rules for listeners
# (rooms told once, every wait cued, time in words) it made 3,517 words, then 2,682 with the
# time after every command and the room again after a take. Telling the time only when it is
# new and a take once brings it to 2,229; the ceiling is 85% of 2,682 (see bench/README.md).
LONG_GAME=$(dirname "${BASH_SOURCE[0]}")/../../bench/long_game.txt
timeout 60 "$BIN" --plain <"$LONG_GAME" >"$WORK/long"
rc=$?
words=$(wc -w <"$WORK/long")
[[ $rc == 0 ]] && has "$WORK/long" "Corvellane Episode 3: Tessolind." && pass "the case solved" ||
  fail "status $rc, the long game did not reach its end"
((words <= 2280)) && pass "$words words ($((words * 100 / 2682))% of 2,682)" ||
  fail "$words words: more than 2,280"

CASE="the long game at --width 40"
# A 40-cell braille display: no line longer, the same words in the same order, the lines that
# are lines (the help page, the exits) still whole lines.
timeout 60 "$BIN" --plain --width 40 <"$LONG_GAME" >"$WORK/long40"
rc=$?
[[ $rc == 0 ]] && pass "status 0" || fail "status $rc"
longest=$(awk '{ if (length($0) > n) n = length($0) } END { print n + 0 }' "$WORK/long40")
((longest <= 40)) && pass "the longest line is $longest characters" || fail "a line of $longest characters"
if cmp -s <(tr -s ' \n' '\n\n' <"$WORK/long") <(tr -s ' \n' '\n\n' <"$WORK/long40"); then
  pass "the same words in the same order"
else
  fail "the words differ: $(diff <(tr -s ' \n' '\n\n' <"$WORK/long") <(tr -s ' \n' '\n\n' <"$WORK/long40") | head -5)"
fi
expect_lines "$WORK/long40" "END - END GAME" "Exits: SOUTH." "[Press Enter to continue.]"

CASE="a player at a dumb terminal"
private_state "$WORK/state"  # the hang-up above kept its game
tm new-session -d -s plain -x 80 -y 24 "env TERM=dumb $BIN --plain; echo \"rc=\$?\"; sleep 30"
screen_has() { tm capture-pane -p -t plain | grep -qF -- "$1"; }
# The line the cursor rests on: what a braille display, which follows the cursor, shows.
cursor_line() { tm capture-pane -p -t plain | sed -n "$(($(tm display -p -t plain '#{cursor_y}') + 1))p"; }
rests_on() { [[ "$(cursor_line)" == "$1" ]]; }
expect_rest() {
  wait_until 10 rests_on "$1" && pass "the cursor rests on '$1'" ||
    fail "the cursor rests on '$(cursor_line)', not '$1'"
}
if wait_until 10 screen_has "Press any key to Continue..."; then pass "opening page"; else fail "no opening page"; fi
expect_rest "Press any key to Continue..."
tm send-keys -t plain Enter
wait_until 10 screen_has "Exits: SOUTH." && pass "first turn" || fail "no first turn"
expect_rest ">"  # "> ", as the pane reads without trailing blanks
tm send-keys -t plain -l "talk to officer grant"
tm send-keys -t plain Enter
expect_rest "[Press Enter to continue.]"
tm send-keys -t plain Enter
expect_rest ">"
tm send-keys -t plain -l "help"
tm send-keys -t plain Enter
expect_rest "PRESS ANY KEY..."
# The page's line is ended by the player's own Enter, not by an empty line more.
tm send-keys -t plain -l "south"
tm send-keys -t plain Enter
wait_until 10 screen_has "OFFICER GRANT keeps" && pass "a command typed at the help page" || fail "south was lost"
tm capture-pane -p -t plain | grep -A1 -xF "PRESS ANY KEY...south" | tail -1 | grep -q . &&
  pass "no empty line after the page's line" || fail "$(tm capture-pane -p -t plain | tail -8)"
expect_rest ">"
tm send-keys -t plain -l "quit"
tm send-keys -t plain Enter
wait_until 10 screen_has "Press any key to continue" && pass "quit" || fail "QUIT did nothing"
expect_rest "Press any key to continue"
tm send-keys -t plain Enter
wait_until 10 screen_has "rc=0" && pass "status 0" || fail "$(tm capture-pane -p -t plain | tail -3)"
tm capture-pane -p -t plain | grep -qx "rc=0" && pass "what follows the game starts on its own line" ||
  fail "$(tm capture-pane -p -t plain | tail -3)"
tm capture-pane -p -t plain | grep -q $'\e' && fail "escape sequences on the screen" || true

finish
