#!/usr/bin/env bash
# The console edition's game kept when a console control event ends it (Ctrl-C), under Wine in
# tmux, in %LOCALAPPDATA%\Ashwicket: offered at the next start, Y resumes it in the room it was
# in, and QUIT drops it.
#   tests/e2e/windows_kept.sh BUILD_DIR|PATH/TO/ashwicket.exe
#
# Wine runs in $WINEPREFIX if set (scripts/test-windows.sh sets its own), else in a prefix of
# its own, made afresh. The kept game is looked for, and removed first, in that prefix.
# Needs: bash, tmux (3.x), wine (wine64), coreutils.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/checks_lib.sh"
unset TMUX

target=${1:-build-windows/build}
EXE=$target
[[ -d $target ]] && EXE=$target/ashwicket.exe
[[ -f $EXE ]] || { echo "FAIL: no ashwicket.exe at $target" >&2; exit 1; }
EXE=$(cd "$(dirname "$EXE")" && pwd)/$(basename "$EXE")

PATIENCE=${ASHWICKET_E2E_PATIENCE:-60}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/ashwicket-wine-kept.XXXXXX")
SOCKET="ashwicket-wine-kept-$$"
export WINEPREFIX=${WINEPREFIX:-$WORK/wine}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export WINEDEBUG=${WINEDEBUG:--all}
tm() { tmux -L "$SOCKET" -f /dev/null "$@"; }
cleanup() {
  tm kill-server >/dev/null 2>&1
  [[ $WINEPREFIX == "$WORK/wine" ]] && wineserver -k >/dev/null 2>&1
  rm -rf "$WORK"
}
trap cleanup EXIT
if [[ ! -f $WINEPREFIX/system.reg ]]; then
  env -u DISPLAY wine wineboot --init >/dev/null 2>&1 || { echo "FAIL: no Wine prefix" >&2; exit 1; }
fi
# Where Windows' LOCALAPPDATA is in this prefix.
LOCAL=$(env -u DISPLAY wine cmd /c echo %LOCALAPPDATA% 2>/dev/null | tr -d '\r')
KEPT_DIR=$(env -u DISPLAY winepath -u "$LOCAL\\Ashwicket" 2>/dev/null)
[[ -n $KEPT_DIR ]] || { echo "FAIL: Wine names no LOCALAPPDATA" >&2; exit 1; }
rm -rf "$KEPT_DIR"
KEPT=$KEPT_DIR/kept-game

screen_text() { tm capture-pane -p -t wine 2>/dev/null; }
screen_has() { screen_text | grep -qF -- "$1"; }
prompt_is() { local want="> $1"; screen_text | grep -qx -- "${want% }"; }
kept_has() { grep -qx -- "$1" "$KEPT" 2>/dev/null; }
exited() { [[ -f $WORK/rc ]]; }
# Each start on a server of its own: a new server on the socket of one just killed can meet it
# still going away ("server exited unexpectedly").
starts=0
start() {
  tm kill-server >/dev/null 2>&1
  starts=$((starts + 1))
  SOCKET="ashwicket-wine-kept-$$-$starts"
  rm -f "$WORK/rc"
  tm new-session -d -s wine -x 80 -y 25 \
    "wine '$EXE' 2>/dev/null; echo \$? > '$WORK/rc.tmp'; mv '$WORK/rc.tmp' '$WORK/rc'; sleep 600"
}
command() {
  wait_until "$PATIENCE" prompt_is "" || fail "no empty prompt for '$1'"
  tm send-keys -t wine -l "$1"
  wait_until "$PATIENCE" prompt_is "$(tr 'a-z' 'A-Z' <<<"$1")" || fail "no echo of '$1'"
  tm send-keys -t wine Enter
}

CASE="Ctrl-C after a move"
start
wait_until "$PATIENCE" screen_has "Press any key to Continue..." || fail "no opening page"
tm send-keys -t wine Space
command south
wait_until "$PATIENCE" kept_has "room 2" && pass "the move is kept in %LOCALAPPDATA%\\Ashwicket" ||
  fail "nothing kept in $KEPT_DIR: $(ls -la "$KEPT_DIR" 2>&1)"
wait_until "$PATIENCE" prompt_is "" || fail "no prompt in room 2"
tm send-keys -t wine C-c
wait_until "$PATIENCE" exited && [[ $(cat "$WORK/rc") == 130 ]] && pass "ended by Ctrl-C: status 130" ||
  fail "status $(cat "$WORK/rc" 2>/dev/null)"
kept_has "room 2" && pass "still kept after the control event" || fail "not kept"

CASE="the next start"
start
wait_until "$PATIENCE" screen_has "Press Y to resume it, or N to start a new game." &&
  pass "offered before the opening story" || fail "no offer"
screen_text >"$WORK/offer.txt"
tm send-keys -t wine y
countdown_shown() { [[ "$(screen_text | sed -n 2p)" =~ ^\ +[0-9]+:[\ 0-9][0-9]\.[0-9]{3}$ ]]; }
wait_until "$PATIENCE" countdown_shown && pass "resumed at a turn" || fail "not resumed"
command quit
wait_until "$PATIENCE" screen_has "Press any key to continue" || fail "QUIT did nothing"
tm send-keys -t wine x
wait_until "$PATIENCE" exited && [[ $(cat "$WORK/rc") == 0 ]] && pass "QUIT: status 0" || fail "status $(cat "$WORK/rc" 2>/dev/null)"
[[ ! -e $KEPT ]] && pass "nothing kept after QUIT" || fail "still kept after QUIT"

finish
