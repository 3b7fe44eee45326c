# Shared helpers for the terminal front-end's end-to-end scripts: sourced, not run.
#
# Each script starts its own tmux server on a private socket, runs build/ashwicket in a pane
# under a plain bash that records the terminal's settings before and after and the exit
# status, drives it with send-keys and reads it back with capture-pane.
#
# Needs: bash, tmux (3.x), coreutils (stty, timeout, mktemp), procps (pgrep), awk, cmp (diffutils);
# the binary at $BUILD_DIR/ashwicket.

if [[ "${BASH_SOURCE[0]}" == "$0" ]]; then
  echo "terminal_lib.sh holds helpers for the terminal_*.sh scripts; nothing to run." >&2
  exit 0
fi

set -u
source "$(dirname "${BASH_SOURCE[0]}")/checks_lib.sh"
need_tools "Debian: tmux procps python3" tmux pgrep python3
unset TMUX  # our own server on its own socket, whether or not we run inside tmux

BUILD_DIR=${1:-build}
BIN=$(cd "$BUILD_DIR" 2>/dev/null && pwd)/ashwicket
if [[ ! -x "$BIN" ]]; then
  echo "FAIL: no executable at $BUILD_DIR/ashwicket" >&2
  exit 1
fi

# How long a check waits for what it expects before it fails. Generous: a loaded machine may
# take seconds over what an idle one does at once, and a passing check never waits this long.
PATIENCE=${ASHWICKET_E2E_PATIENCE:-30}

WORK=$(mktemp -d "${TMPDIR:-/tmp}/ashwicket-e2e.XXXXXX")
private_state "$WORK/state"
SOCKET="ashwicket-e2e-$$-0"

cat >"$WORK/tmux.conf" <<'CONF'
set -g default-terminal tmux-256color
set -g status off
CONF

tm() { tmux -L "$SOCKET" -f "$WORK/tmux.conf" "$@"; }

cleanup() {
  tm kill-server >/dev/null 2>&1
  rm -rf "$WORK"
}
trap cleanup EXIT

# Ends the last case's tmux server and moves to a new one. kill-server returns before that
# server has gone, and a session started on the same socket meanwhile dies with it ("server
# exited unexpectedly"), so every case has a socket of its own.
fresh_server() {
  tm kill-server >/dev/null 2>&1
  SOCKET="ashwicket-e2e-$$-$((${SOCKET##*-} + 1))"
}

# Starts a case: a fresh pane of the given size running the game from a recording script.
# start_game NAME COLUMNS ROWS [ENV=VALUE ...]
# LAUNCHER, if set, is a command that runs the game (setsid: a session of its own); GAME_ARGS,
# if set, are the game's options. Each case starts with no kept game, unless KEEP_STATE is set.
start_game() {
  CASE=$1
  local columns=$2 rows=$3
  shift 3
  fresh_server
  [[ -n ${KEEP_STATE:-} ]] || private_state "$WORK/state"
  rm -f "$WORK"/before "$WORK"/after "$WORK"/rc "$WORK"/recorder.pid
  # The recorder is the pane shell's foreground job, with the game in its process group, so
  # Ctrl-Z stops both and fg continues both, as for a player. Its traps keep Ctrl-C and the
  # shell's "kill %1" from ending it too, and it ignores the terminal's hang-up, so that it
  # outlives the terminal to tell how the game ended. The game, started afresh, has the default
  # dispositions (unless ENV=VALUE says otherwise: env --ignore-signal=HUP, say).
  cat >"$WORK/record.sh" <<RECORD
echo \$\$ > "$WORK/recorder.pid"
trap : INT TERM
trap '' HUP
stty -g > "$WORK/before"
${LAUNCHER:-} env --default-signal=HUP $* "$BIN" ${GAME_ARGS:-}
echo \$? > "$WORK/rc.tmp"
stty -g > "$WORK/after"
mv "$WORK/rc.tmp" "$WORK/rc"
RECORD
  # A plain interactive shell with job control.
  if ! tm new-session -d -s e2e -x "$columns" -y "$rows" "bash --norc --noprofile -i"; then
    echo "FAIL [$CASE]: cannot start tmux" >&2
    exit 1
  fi
  tm send-keys -t e2e "PS1='$ '; ulimit -c 0; bash $WORK/record.sh" Enter
}

# A failure shows the screen as it was.
fail() {
  fail_plainly "$@"
  echo "---- screen ----" >&2
  tm capture-pane -p -t e2e 2>/dev/null | sed 's/^/| /' >&2
  echo "----------------" >&2
}

screen_text() { tm capture-pane -p -t e2e 2>/dev/null; }
screen_row() { screen_text | sed -n "${1}p"; }

row_starts_with() { [[ "$(screen_row "$1")" == "$2"* ]]; }
screen_has() { screen_text | grep -qF -- "$1"; }
# The command prompt is up: a row that is "> " and whatever has been typed.
at_prompt() { screen_text | grep -qE '^>( |$)'; }
# The typed line reads exactly this (capture-pane drops trailing blanks).
prompt_is() {
  local want="> $1"
  screen_text | grep -qx -- "${want% }"
}
# Types a command once the prompt is empty, waits for its whole echo (what the reader keeps of
# it: capitals, the space, the full stop and the question mark), presses Enter and waits until
# the game has taken it.
send_command() {
  local echo
  echo=$(tr 'a-z' 'A-Z' <<<"$1" | tr -cd 'A-Z .?')
  wait_until $PATIENCE prompt_is "" || fail "no empty prompt for '$1'"
  tm send-keys -t e2e -l "$1"
  wait_until $PATIENCE prompt_is "$echo" || fail "the echo of '$1' never read '$echo'"
  tm send-keys -t e2e Enter
  wait_until $PATIENCE eval '! prompt_is "$echo"' || fail "'$1' was never taken"
}

game_pid() { [[ -f $WORK/recorder.pid ]] && pgrep -P "$(cat "$WORK/recorder.pid")" | head -1; }
exited() { [[ -f $WORK/rc ]]; }

# expect_opening_page: the opening story is up, its first line on row 3.
expect_opening_page() {
  if wait_until $PATIENCE row_starts_with 3 "Sunday, August 20th, 1988."; then
    pass "opening page drawn, row 3 begins the story"
  else
    fail "row 3 never showed the opening story"
    return 1
  fi
}

# expect_exit STATUS: the game ended with STATUS and the terminal's settings are as before.
expect_exit() {
  if ! wait_until $PATIENCE exited; then
    fail "the game did not end"
    return 1
  fi
  local rc
  rc=$(cat "$WORK/rc")
  if [[ "$rc" == "$1" ]]; then pass "exit status $rc"; else fail "exit status $rc, expected $1"; fi
  if cmp -s "$WORK/before" "$WORK/after"; then
    pass "stty -g after equals before"
  else
    fail "terminal settings changed: before $(cat "$WORK/before"), after $(cat "$WORK/after")"
  fi
}

# quit_game WHEN: QUIT at the prompt, then a key after the closing message; the game must end
# with status 0 and the terminal's settings as they were. WHEN names the moment in a failure.
quit_game() {
  tm send-keys -t e2e -l "q"
  tm send-keys -t e2e Enter
  wait_until $PATIENCE row_starts_with 25 "Press any key to continue" || fail "QUIT $1 did nothing"
  tm send-keys -t e2e x
  expect_exit 0
}

# The countdown on row 2, as the reader draws it from its first pass on (29: 7.000).
countdown_shown() { [[ "$(screen_row 2)" =~ ^\ +[0-9]+:[\ 0-9][0-9]\.[0-9]{3}$ ]]; }

# Leaves the opening page and waits for the prompt and its countdown.
enter_game() {
  tm send-keys -t e2e Space
  if wait_until $PATIENCE at_prompt && wait_until $PATIENCE countdown_shown; then
    pass "prompt reached"
  else
    fail "no prompt"
    return 1
  fi
}
