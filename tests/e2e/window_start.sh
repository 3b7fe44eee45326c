#!/usr/bin/env bash
# shellcheck disable=SC2015  # "check && pass || fail" is safe: pass always succeeds
# The window version where it cannot show a window:
#  - without a display: one line on stderr, status 1; a display that never answers: Ctrl-C and
#    SIGTERM still end it, with the transcript's last line;
#  - SDL_VIDEODRIVER=dummy is named as the reason for no window.
# Usage: window_start.sh BUILD_DIR   (see window_lib.sh for what it needs)
source "$(dirname "$0")/window_lib.sh"

# --- Without a display ---------------------------------------------------------------------
env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 "$EXE" >"$WORK/out" 2>"$WORK/err"
status=$?
lines=$(wc -l <"$WORK/err")
if [[ $status == 1 && $lines == 1 && ! -s $WORK/out ]] && grep -q 'display' "$WORK/err"; then
  pass "no display: status 1 and one line: $(cat "$WORK/err")"
else
  fail "no display: status $status, $lines line(s) on stderr: $(head -c 300 "$WORK/err")"
fi

# --- A display server that never answers ---------------------------------------------------
# It accepts the connection and says nothing: Ctrl-C and SIGTERM still end the game at once.
python3 -c 'import socket, sys
for n in range(150, 400):
    server = socket.socket()
    try:
        server.bind(("127.0.0.1", 6000 + n))
        break
    except OSError:
        server.close()
server.listen(8)
print(n, flush=True)
held = []
while True:
    held.append(server.accept()[0])
    print("connected", flush=True)' >"$WORK/silent" &
SILENT_PID=$!
for _ in $(seq 100); do [[ -s $WORK/silent ]] && break; sleep 0.1; done
for signal_case in "INT 130" "TERM 143"; do
  read -r name expected <<<"$signal_case"
  before=$(grep -c connected "$WORK/silent")
  rm -f "$WORK/silent.txt"
  DISPLAY=127.0.0.1:$(head -1 "$WORK/silent") start_unignored --transcript "$WORK/silent.txt"
  for _ in $(seq 100); do (($(grep -c connected "$WORK/silent") > before)) && break; sleep 0.1; done
  kill -"$name" "$GAME_PID"
  wait_for_exit 5
  if [[ $STATUS == "$expected" ]]; then
    pass "SIG$name while the display never answers: ended by it (status $STATUS)"
    [[ "$(tail -n 1 "$WORK/silent.txt")" == "The game ended: stopped by signal $((expected - 128)) ("* ]] &&
      pass "SIG$name while the display never answers: the transcript says how it ended" ||
      fail "SIG$name while the display never answers: transcript '$(cat "$WORK/silent.txt")'"
  else
    fail "SIG$name while the display never answers: status $STATUS, expected $expected"
    [[ $STATUS == running ]] && kill -KILL "$GAME_PID" && wait "$GAME_PID" 2>/dev/null
    GAME_PID=
  fi
done
kill "$SILENT_PID"
wait "$SILENT_PID" 2>/dev/null

start_xvfb 1280x1024
# A driver that draws nowhere, asked for by name, is named as the reason for no window.
SDL_VIDEODRIVER=dummy timeout 20 "$EXE" >"$WORK/out" 2>"$WORK/err"
status=$?
[[ $status == 1 && $(cat "$WORK/err") == "ashwicket-window: SDL_VIDEODRIVER=dummy draws the window nowhere it can be seen: unset it to use the display" ]] &&
  pass "SDL_VIDEODRIVER=dummy: status 1, named: $(cat "$WORK/err")" ||
  fail "SDL_VIDEODRIVER=dummy: status $status: $(head -c 300 "$WORK/err")"

finish
