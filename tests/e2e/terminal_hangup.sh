#!/usr/bin/env bash
# A terminal that goes away without a hang-up signal reaching the game: the game was started
# with SIGHUP ignored (nohup-like parents), or in a session of its own (setsid), so the closed
# terminal is all it can see. In every state (the opening page, the prompt, a page, the end
# page, the size notice) it must end promptly by SIGHUP (status 129), as for a hang-up it was
# told of, instead of drawing to or polling a dead terminal for ever.
# Also: in a session of its own, a normal QUIT still gives the terminal's settings back.
# Usage: terminal_hangup.sh [BUILD_DIR]   (default: build)
source "$(dirname "$0")/terminal_lib.sh" "${1:-build}"

# reach STATE: drives a started game to that state; false if it never got there.
reach() {
  case $1 in
    notice) wait_until $PATIENCE screen_has "80 columns by 12 rows" ;;
    opening) expect_opening_page ;;
    prompt) expect_opening_page && enter_game ;;
    page)
      expect_opening_page && enter_game || return 1
      tm send-keys -t e2e -l "look"
      tm send-keys -t e2e Enter
      wait_until $PATIENCE screen_has "PRESS ANY KEY..."
      ;;
    end)
      expect_opening_page && enter_game || return 1
      tm send-keys -t e2e -l "q"
      tm send-keys -t e2e Enter
      wait_until $PATIENCE row_starts_with 25 "Press any key to continue"
      ;;
  esac
}

# check_hangup HOW STATE: the pane's terminal is closed (the tmux server goes, and with it the
# terminal's master side) with the game in STATE.
check_hangup() {
  local how=$1 state=$2 rows=25
  [[ $state == notice ]] && rows=12  # tmux does not resize on request: the notice stays
  if [[ $how == "SIGHUP ignored" ]]; then
    LAUNCHER="" start_game "$how, $state" 80 $rows --ignore-signal=HUP
  else
    LAUNCHER=setsid start_game "$how, $state" 80 $rows
  fi
  reach "$state" || { fail "never reached the $state"; return; }
  pass "reached the $state"
  local pid
  pid=$(game_pid)
  tm kill-server || fail "tmux kill-server failed"
  if wait_until $PATIENCE exited; then
    local rc
    rc=$(cat "$WORK/rc")
    [[ $rc == 129 ]] && pass "ended with status 129" || fail "ended with status $rc, expected 129"
  else
    fail "still running after the terminal closed (game: $(cat "/proc/$pid/stat" 2>/dev/null | cut -d' ' -f3) $(cat "/proc/$pid/wchan" 2>/dev/null); recorder: $(cat "/proc/$(cat "$WORK/recorder.pid")/stat" 2>/dev/null | cut -d' ' -f3))"
    # Gone before the next case starts, so that its recorder cannot write into that case.
    [[ -n $pid ]] && kill -KILL "$pid" 2>/dev/null && wait_until $PATIENCE exited
  fi
}

for how in "SIGHUP ignored" "own session"; do
  for state in opening prompt page end notice; do
    check_hangup "$how" "$state"
  done
done

# Input and output on two terminals, one of which goes away at the prompt: an I/O error on
# output alone, or end-of-file on input alone, ends the game the same way; where the output
# terminal is still there, it gets its screen back. Prints what it saw.
split_terminals() {
  python3 - "$BIN" "$1" "$PATIENCE" <<'PYTHON'
import fcntl, os, pty, re, select, struct, sys, termios, time
binary, gone, patience = sys.argv[1], sys.argv[2], float(sys.argv[3])
keys, keys_slave = pty.openpty()
screen, screen_slave = pty.openpty()
for fd in (keys_slave, screen_slave):
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
pid = os.fork()
if pid == 0:  # a session of its own: no hang-up signal for either terminal
    os.setsid()
    os.dup2(keys_slave, 0)
    os.dup2(screen_slave, 1)
    os.dup2(screen_slave, 2)
    os.environ["TERM"] = "xterm-256color"
    os.execv(binary, [binary])
os.close(keys_slave)
os.close(screen_slave)
out = b""

def read_until(done):
    global out
    deadline = time.monotonic() + patience
    while not done() and time.monotonic() < deadline:
        if select.select([screen], [], [], 0.05)[0]:
            try:
                out += os.read(screen, 65536)
            except OSError:
                return

read_until(lambda: b"Sunday, August" in out)
os.write(keys, b" ")
read_until(lambda: re.search(rb"2[89]:[ 0-9][0-9]\.[0-9]{3}", out))
os.close(screen if gone == "output" else keys)
status, deadline = None, time.monotonic() + patience
while status is None and time.monotonic() < deadline:
    if gone == "input" and select.select([screen], [], [], 0.05)[0]:
        try:
            out += os.read(screen, 65536)  # keep the screen's side read, as a terminal does
        except OSError:
            pass
    else:
        time.sleep(0.05)
    done, waited = os.waitpid(pid, os.WNOHANG)
    status = waited if done else None
if status is None:
    os.kill(pid, 9)
    os.waitpid(pid, 0)
    print("still running")
else:
    if gone == "input":
        read_until(lambda: False)
    ended = f"signal {os.WTERMSIG(status)}" if os.WIFSIGNALED(status) else f"exit {os.WEXITSTATUS(status)}"
    restored = gone == "output" or b"\x1b[?1049l" in out[-100:]
    print(f"{ended} restored={int(restored)}")
PYTHON
}
for gone in output input; do
  CASE="$gone terminal gone at the prompt"
  seen=$(split_terminals $gone)
  [[ $seen == "signal 1 restored=1" ]] && pass "ended by SIGHUP ($seen)" || fail "saw: $seen"
done

# In a session of its own the terminal is not the game's controlling terminal; its settings
# come back all the same.
LAUNCHER=setsid start_game "own session, QUIT" 80 25
expect_opening_page && enter_game && quit_game "in a session of its own"

finish
