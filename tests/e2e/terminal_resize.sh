#!/usr/bin/env bash
# Terminal size: at 80x12, where the opening page does not fit (tmux ignores the request to
# resize), a notice says what the terminal has and what the game needs, how to leave and what
# fits any window; keys typed under it are dropped; at 80x25 the game appears and goes on, and
# shrinking or growing the terminal mid-game keeps the game's state. (terminal_fit.sh plays
# at 80x24, 80x23 and in larger terminals.)
# Then, in a bare pseudo-terminal: the game asks the terminal once to resize itself to 80x25
# (CSI 8;25;80 t) when a frame does not fit, and never when it does (80x25, and 80x24 or
# 80x23 without their blank rows); a terminal that honours the request goes straight to the
# game, without the notice.
# Usage: terminal_resize.sh [BUILD_DIR]   (default: build)
# Needs python3 besides tmux.
source "$(dirname "$0")/terminal_lib.sh" "${1:-build}"

# The game's screens need 80x23 (a typed line apart, see terminal_fit.sh).
notice_shown() {
  screen_has "Ashwicket needs a terminal of at least 80 columns by 23 rows." &&
    screen_has "This one has $1 columns by $2 rows."
}

start_game "starts at 80x12" 80 12
if wait_until $PATIENCE notice_shown 80 12; then pass "size notice names 80x12 and 80x23"; else fail "no size notice"; fi
screen_has "Ctrl-C leaves the game. ashwicket --plain plays it as lines in any window." &&
  pass "the notice says how to leave and that --plain fits any window" ||
  fail "the notice does not name Ctrl-C and --plain"
screen_has "Sunday, August" && fail "the game shows through the notice"
# A key the player cannot see the effect of is dropped. The game must have read it before the
# terminal grows: wait until its count of bytes read goes up.
bytes_read() { awk '/^rchar:/ { print $2 }' "/proc/$1/io" 2>/dev/null; }
pid=$(game_pid)
before=$(bytes_read "$pid")
tm send-keys -t e2e x
wait_until $PATIENCE eval '(( $(bytes_read "$pid") > before ))' || fail "the game never read the key"
tm resize-window -t e2e -x 80 -y 25
if wait_until $PATIENCE row_starts_with 3 "Sunday, August 20th, 1988."; then
  pass "grown to 80x25: the opening page"
else
  fail "no opening page at 80x25"
fi
# (Had the key been kept, the prompt would follow at once.)
sleep 0.5
row_starts_with 3 "Sunday, August 20th, 1988." && pass "the key typed blind was not taken" ||
  fail "the key typed under the notice left the opening page"
enter_game
tm send-keys -t e2e -l "lo"
wait_until $PATIENCE prompt_is "LO" || fail "typed line not shown"

tm resize-window -t e2e -x 79 -y 30
if wait_until $PATIENCE notice_shown 79 30; then pass "too narrow: notice"; else fail "no notice at 79x30"; fi
tm resize-window -t e2e -x 100 -y 30
# In the middle of 100x30: two rows down, ten columns in.
centred_prompt_is_lo() { screen_text | grep -qx "          > LO"; }
if wait_until $PATIENCE centred_prompt_is_lo; then pass "grown to 100x30: the game is back with its typed line"; else fail "game not back at 100x30"; fi
rest=$(tm capture-pane -p -e -t e2e -S 27 -E 27)
[[ $rest == *"48;5;16"* ]] && pass "the rest is explicit black" || fail "the rest is not black: $(printf '%q' "$rest")"

tm resize-window -t e2e -x 80 -y 25
tm send-keys -t e2e BSpace BSpace
wait_until $PATIENCE prompt_is "" || fail "keys do not reach the game after resizing"
quit_game "after resizing"

# pty_run ROWS HONOUR [PLAYER_RESIZES]: runs the game in a pseudo-terminal of 80 columns,
# resizing it to 80x25 when asked to if HONOUR is 1, until it shows the story or the notice,
# and from the story on to the turn screen; with PLAYER_RESIZES 1 the terminal is instead
# resized to 100x30 at the story, as a player would. Ends it with
# SIGTERM and prints what it saw: requests for 80x25, the notice, the story, and requests for
# the old size back after the game.
pty_run() {
  python3 - "$BIN" "$1" "$2" "${3:-0}" "$PATIENCE" <<'PYTHON'
import fcntl, os, pty, re, select, signal, struct, sys, termios, time
binary, rows, honour, player, patience = (sys.argv[1], int(sys.argv[2]), sys.argv[3] == "1",
                                          sys.argv[4] == "1", float(sys.argv[5]))
request = b"\x1b[8;25;80t"
give_back = b"\x1b[8;%d;80t" % rows
master, slave = pty.openpty()
fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", rows, 80, 0, 0))
pid = os.fork()
if pid == 0:  # a session of its own with the pty as its terminal, sized before it starts
    os.setsid()
    fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
    for fd in (0, 1, 2):
        os.dup2(slave, fd)
    os.environ["TERM"] = "xterm-256color"
    os.execv(binary, [binary])
os.close(slave)
out, resized = b"", False

def read_until(done):
    global out, resized
    deadline = time.monotonic() + patience
    while not done() and time.monotonic() < deadline:
        if select.select([master], [], [], 0.05)[0]:
            try:
                chunk = os.read(master, 65536)
            except OSError:
                return  # the game has closed the terminal: it ended
            if not chunk:
                return
            out += chunk
        if honour and not resized and request in out:
            fcntl.ioctl(master, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
            resized = True

read_until(lambda: b"Sunday, August" in out or b"needs a terminal" in out)
if b"Sunday, August" in out and not player:  # on to the turn screen, the prompt on row 20
    os.write(master, b" ")
    read_until(lambda: re.search(rb"2[89]:[ 0-9][0-9]\.[0-9]{3}", out))
shown = out
if player:
    fcntl.ioctl(master, termios.TIOCSWINSZ, struct.pack("HHHH", 30, 100, 0, 0))
    read_until(lambda: out.count(b"Sunday, August") > shown.count(b"Sunday, August"))
during = len(out)
os.kill(pid, signal.SIGTERM)
read_until(lambda: False)
os.waitpid(pid, 0)
print(f"requests={shown.count(request)} notice={int(b'needs a terminal' in shown)} "
      f"story={int(b'Sunday, August' in shown)} given_back={out[during:].count(give_back)}")
PYTHON
}

# pty_check NAME EXPECTED ROWS HONOUR [PLAYER_RESIZES]
pty_check() {
  CASE=$1
  local expected=$2 seen tries
  shift 2
  # A terminal that honours the request answers well within the game's grace on any machine
  # that is not starved for seconds; should this one be, the run is tried again.
  for tries in 1 2 3 4 5; do
    private_state "$WORK/state"  # each run ends its game with SIGTERM, which keeps it
    seen=$(pty_run "$@")
    [[ $seen == "$expected" ]] && break
  done
  [[ $seen == "$expected" ]] && pass "$seen" || fail "expected $expected, saw: $seen"
}

pty_check "terminal honours the resize request" "requests=1 notice=0 story=1 given_back=1" 12 1
pty_check "terminal ignores the resize request" "requests=1 notice=1 story=0 given_back=0" 12 0
pty_check "player resizes after the game did" "requests=1 notice=0 story=1 given_back=0" 12 1 1
for rows in 25 24 23; do
  pty_check "terminal of 80x$rows: the game fits as it is" "requests=0 notice=0 story=1 given_back=0" $rows 0
done

finish
