#!/usr/bin/env bash
# The console edition, ashwicket.exe, under Wine in tmux, as a player at a Windows console would
# meet it: at 80x25 and at 80x24 (where the lowest blank rows are left out and row 25 comes on
# the bottom row) a short game: the opening page, a room with its countdown running, SOUTH,
# HELP, a function key and an arrow each leaving a page, QUIT, the closing line on the bottom
# row, and exit status 0; at 80x25 with --transcript, whose file holds the game as plain play
# prints it. Then, started from a program that shares its console (as from cmd), a game to
# QUIT leaves that console as it was: modes, buffer and window size, cursor, colours, colour
# table, title and code pages (windows_console_state.cpp, built here with MinGW; the case is
# left out, and says so, without x86_64-w64-mingw32-g++-posix). Each case's last screen, with its colours, is kept in
# $ASHWICKET_E2E_KEEP if that is set.
#   tests/e2e/windows_console.sh BUILD_DIR|PATH/TO/ashwicket.exe
#
# Wine runs in $WINEPREFIX if set (scripts/test-windows.sh sets its own), else in a prefix of
# its own, made afresh (some 10-40 s). Keys are sent only once the game has drawn its first
# screen: keys that arrive before the program has set its console mode are mangled.
# Needs: bash, tmux (3.x), wine (wine64), coreutils.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/checks_lib.sh"
unset TMUX

target=${1:-build-windows/build}
EXE=$target
[[ -d $target ]] && EXE=$target/ashwicket.exe
if [[ ! -f $EXE ]]; then
  echo "FAIL: no ashwicket.exe at $target" >&2
  exit 1
fi
EXE=$(cd "$(dirname "$EXE")" && pwd)/$(basename "$EXE")

PATIENCE=${ASHWICKET_E2E_PATIENCE:-60}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/ashwicket-wine-console.XXXXXX")
SOCKET="ashwicket-wine-console-$$-0"
export WINEPREFIX=${WINEPREFIX:-$WORK/wine}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export WINEDEBUG=${WINEDEBUG:--all}

tm() { tmux -L "$SOCKET" "$@"; }
cleanup() {
  tm kill-server >/dev/null 2>&1
  # Our own prefix's wineserver; one we were given belongs to whoever gave it.
  [[ $WINEPREFIX == "$WORK/wine" ]] && wineserver -k >/dev/null 2>&1
  rm -rf "$WORK"
}
trap cleanup EXIT

if [[ ! -f $WINEPREFIX/system.reg ]]; then
  env -u DISPLAY wine wineboot --init >/dev/null 2>&1 || {
    echo "FAIL: wineboot could not make a Wine prefix in $WINEPREFIX" >&2
    exit 1
  }
fi

screen_text() { tm capture-pane -p -t wine 2>/dev/null; }
screen_row() { screen_text | sed -n "${1}p"; }
row_starts_with() { [[ "$(screen_row "$1")" == "$2"* ]]; }
# The screen but its countdown, which changes on its own.
screen_but_clock() { screen_text | sed 2d; }
prompt_is() {
  local want="> $1"
  screen_text | grep -qx -- "${want% }"
}
countdown_shown() { [[ "$(screen_row 2)" =~ ^\ +[0-9]+:[\ 0-9][0-9]\.[0-9]{3}$ ]]; }
countdown_moved_from() { countdown_shown && [[ "$(screen_row 2)" != "$1" ]]; }
exited() { [[ -f $WORK/rc ]]; }

fail() {
  fail_plainly "$@"
  echo "---- screen ----" >&2
  screen_text | sed 's/^/| /' >&2
  echo "----------------" >&2
}

# Types a command at the empty prompt, waits for its echo in capitals, presses Enter and waits
# until the game has taken it.
send_command() {
  local echo
  echo=$(tr 'a-z' 'A-Z' <<<"$1" | tr -cd 'A-Z .?')
  wait_until "$PATIENCE" prompt_is "" || fail "no empty prompt for '$1'"
  tm send-keys -t wine -l "$1"
  wait_until "$PATIENCE" prompt_is "$echo" || fail "the echo of '$1' never read '$echo'"
  tm send-keys -t wine Enter
  wait_until "$PATIENCE" eval '! prompt_is "$echo"' || fail "'$1' was never taken"
}

# leave_page KEY WHAT: at a page that waits for a key, KEY (a tmux key name) brings the prompt back.
leave_page() {
  local before
  before=$(screen_but_clock)
  tm send-keys -t wine "$1"
  if wait_until "$PATIENCE" prompt_is "" && [[ "$(screen_but_clock)" != "$before" ]]; then
    pass "$2 left the page"
  else
    fail "$2 did not leave the page"
  fi
}

# After the closing line's key: the game ends, with status 0. Fails (1) if it never ends.
ends_with_status_0() {
  if ! wait_until "$PATIENCE" exited; then
    fail "the game did not end"
    return 1
  fi
  local rc
  rc=$(cat "$WORK/rc")
  if [[ $rc == 0 ]]; then pass "exit status 0"; else fail "exit status $rc, expected 0"; fi
  return 0
}

play_short_game() {
  local rows=$1
  CASE="80x$rows"
  tm kill-server >/dev/null 2>&1
  SOCKET="ashwicket-wine-console-$$-$rows"
  local transcript=$2
  rm -f "$WORK/rc"
  # Wine's own start-up notes go to a file; the game's standard input and output are the pane.
  tm new-session -d -s wine -x 80 -y "$rows" \
    "wine '$EXE' ${transcript:+--transcript '$transcript'} 2>'$WORK/stderr-$rows'; echo \$? > '$WORK/rc.tmp'; mv '$WORK/rc.tmp' '$WORK/rc'; sleep 600"
  if wait_until "$PATIENCE" row_starts_with 3 "Sunday, August 20th, 1988."; then
    pass "opening page drawn, row 3 begins the story"
  else
    fail "row 3 never showed the opening story"
    return
  fi
  tm send-keys -t wine Space
  if wait_until "$PATIENCE" prompt_is "" && wait_until "$PATIENCE" countdown_shown; then
    pass "a room and its prompt, the countdown on row 2: $(screen_row 2 | tr -s ' ')"
  else
    fail "no prompt and countdown after the opening page"
    return
  fi
  local shown
  shown=$(screen_row 2)
  if wait_until "$PATIENCE" countdown_moved_from "$shown"; then
    pass "the countdown runs: $(screen_row 2 | tr -s ' ')"
  else
    fail "the countdown stood still at $shown"
  fi
  local room
  room=$(screen_but_clock)
  send_command "south"
  if wait_until "$PATIENCE" prompt_is "" && [[ "$(screen_but_clock)" != "$room" ]]; then
    pass "SOUTH was taken and answered"
  else
    fail "SOUTH changed nothing"
  fi
  send_command "help"
  if wait_until "$PATIENCE" eval '! prompt_is ""'; then
    pass "HELP shows its page"
  else
    fail "HELP showed no page"
  fi
  leave_page F1 "a function key (F1)"
  send_command "help"
  wait_until "$PATIENCE" eval '! prompt_is ""' || fail "HELP showed no page the second time"
  leave_page Down "an arrow (Down)"

  tm send-keys -t wine -l "quit"
  tm send-keys -t wine Enter
  if wait_until "$PATIENCE" row_starts_with "$rows" "Press any key to continue"; then
    pass "QUIT: the closing line on the bottom row ($rows)"
  else
    fail "QUIT: no closing line on row $rows"
  fi
  [[ -n ${ASHWICKET_E2E_KEEP:-} ]] && tm capture-pane -p -e -t wine >"$ASHWICKET_E2E_KEEP/windows-console-80x$rows.txt"
  tm send-keys -t wine x
  ends_with_status_0 || return
  [[ -n $transcript ]] || return
  if grep -qx "> SOUTH" "$transcript" && [[ "$(tail -n 1 "$transcript")" == "Press any key to continue" ]]; then
    pass "the transcript holds the commands and ends on the closing line"
  else
    fail "the transcript is not the game's: $(head -c 300 "$transcript")"
  fi
}

# Started from a program that shares the console, played to QUIT: the console as before.
shared_console_case() {
  CASE="shared console"
  local compiler=x86_64-w64-mingw32-g++-posix
  if ! command -v "$compiler" >/dev/null; then
    pass "left out: no $compiler to build the console's witness"
    return
  fi
  if ! "$compiler" -std=c++20 -O1 -static -o "$WORK/state.exe" \
    "$(dirname "${BASH_SOURCE[0]}")/windows_console_state.cpp"; then
    fail "the console's witness did not build"
    return
  fi
  tm kill-server >/dev/null 2>&1
  SOCKET="ashwicket-wine-console-$$-shared"
  rm -f "$WORK/rc"
  tm new-session -d -s wine -x 80 -y 25 \
    "wine '$WORK/state.exe' '$WORK/report' '$EXE' 2>'$WORK/stderr-shared'; echo \$? > '$WORK/rc.tmp'; mv '$WORK/rc.tmp' '$WORK/rc'; sleep 600"
  wait_until "$PATIENCE" row_starts_with 3 "Sunday, August 20th, 1988." || {
    fail "row 3 never showed the opening story"
    return
  }
  tm send-keys -t wine Space
  wait_until "$PATIENCE" prompt_is "" || fail "no prompt after the opening page"
  tm send-keys -t wine -l "quit"
  tm send-keys -t wine Enter
  wait_until "$PATIENCE" row_starts_with 25 "Press any key to continue" || fail "QUIT: no closing line"
  tm send-keys -t wine x
  ends_with_status_0 || return
  if [[ "$(tr -d '\r' <"$WORK/report" 2>/dev/null)" == "console as before" ]]; then
    pass "the console as before: modes, sizes, cursor, colours, title, code pages"
  else
    fail "the console was not given back: $(tr -d '\r' <"$WORK/report" 2>/dev/null)"
  fi
}

play_short_game 25 "$WORK/transcript.txt"
play_short_game 24 ""
shared_console_case
finish
