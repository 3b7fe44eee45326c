#!/usr/bin/env bash
# A private, headless desktop with a screen reader, for one command: Xvfb, a session bus, the
# accessibility bus, speech-dispatcher (espeak-ng into a null sound device), a braille display
# of 40 cells (BRLTTY's tt driver, drawing the display into a tmux pane) and GNOME Orca, whose
# debug log holds every text it speaks and shows in braille. Whatever it started is ended when
# the command ends, however it ends: every process that carries this desktop's runtime folder
# in its environment.
#   tests/web/orca/session.sh COMMAND [ARGS...]
# The command runs with DISPLAY, the session bus, ORCA_DEBUG_LOG (Orca's debug log, written
# line by line), and BRAILLE_TMUX and BRAILLE_PANE: `tmux -S "$BRAILLE_TMUX" capture-pane -p -t
# "$BRAILLE_PANE"` reads the display (its first line is the 40 cells), and send-keys of Up,
# Down, Left, Right and Insert there are the display's own keys (line up and down, pan, back to
# the cursor). ORCA_KEEP=DIR copies Orca's, BRLTTY's and speech-dispatcher's logs to DIR at
# the end.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
kPatience_s=60  # for each piece to come up, however busy the machine

# One run at a time on the machine: Orca will not start beside another Orca of the same user.
exec 9>/tmp/ashwicket-orca.lock
flock -w 900 9 || { echo "session.sh: another run held the lock for 15 minutes" >&2; exit 1; }

# A short path: the sockets in the runtime folder must fit a Unix socket's name.
work="$(mktemp -d /tmp/ashwicket-orca.XXXXXX)"
run="$work/run"
mkdir -m 700 "$run" "$work/home" "$work/logs" "$work/tmp"

# Processes of this desktop only: the environment they were started with names its runtime
# folder. D-Bus starts some by itself (dconf-service, at-spi2-registryd), and Orca replaces its
# process name, so neither a list of our own pids nor a name would find them all.
ours() {
  # The search itself runs without the folder in its environment, or it would find itself.
  # shellcheck disable=SC2016  # $1 is the inner shell's
  env -u XDG_RUNTIME_DIR sh -c 'grep -lzxF "XDG_RUNTIME_DIR=$1" /proc/[0-9]*/environ 2>/dev/null |
    cut -d/ -f3' sh "$run"
}

cleanup() {
  local status=$? signal pids
  # A second signal (timeout signals the whole group) must not cut the clean-up short.
  trap "" INT TERM
  trap - EXIT
  # Orca may ignore SIGTERM: what is still there after a while gets SIGKILL.
  for signal in TERM TERM TERM KILL KILL; do
    pids="$(ours)"
    [ -z "$pids" ] && break
    # shellcheck disable=SC2086  # one pid a word
    kill "-$signal" $pids 2>/dev/null || true
    for _ in 1 2 3 4 5 6 7 8 9 10; do
      [ -z "$(ours)" ] && break 2
      sleep 0.2
    done
  done
  [ -n "$(ours)" ] && echo "session.sh: processes left running: $(ours)" >&2
  # A desktop that never came up says why in its pieces' own logs.
  if [ "$status" -ne 0 ] && [ -z "$started" ]; then tail -n 20 "$work/logs/"* >&2 2>/dev/null; fi
  if [ -n "${ORCA_KEEP:-}" ]; then
    mkdir -p "$ORCA_KEEP"
    cp "$work/logs/"* "$ORCA_KEEP/" 2>/dev/null || true
  fi
  rm -rf "$work"
  exit "$status"
}
started=
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Polls `$@` until it succeeds; fails with what it waited for.
wait_for() {
  local what="$1" deadline=$((SECONDS + kPatience_s))
  shift
  until "$@" >/dev/null 2>&1; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "session.sh: waited ${kPatience_s} s for $what" >&2
      return 1
    fi
    sleep 0.2
  done
}

unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS SESSION_MANAGER WAYLAND_DISPLAY SPEECHD_ADDRESS
# Temporary files too (Chromium's fresh profiles): whatever is left goes with the folder.
export XDG_RUNTIME_DIR="$run" HOME="$work/home" TMPDIR="$work/tmp"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"

# Xvfb picks a free display itself and says which.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/logs/xvfb.log" &
wait_for "Xvfb" test -s "$work/display"
DISPLAY=":$(cat "$work/display")"
export DISPLAY

dbus-daemon --session --fork --address="unix:path=$run/bus" --print-pid >/dev/null
export DBUS_SESSION_BUS_ADDRESS="unix:path=$run/bus"
wait_for "the session bus" dbus-send --session --dest=org.freedesktop.DBus --print-reply \
  /org/freedesktop/DBus org.freedesktop.DBus.ListNames

# Orca starts only where a screen reader is wanted, and Chromium exposes its pages only where
# the toolkit's accessibility is on.
gsettings set org.gnome.desktop.a11y.applications screen-reader-enabled true
gsettings set org.gnome.desktop.interface toolkit-accessibility true

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/logs/at-spi.log" 2>&1 &
wait_for "the accessibility bus" dbus-send --session --dest=org.a11y.Bus --print-reply \
  /org/a11y/bus org.a11y.Bus.GetAddress

# There is no sound card: speech goes to ALSA's null device. A copy of the system's settings
# with the output and the voice set, and no spawning of a second speech-dispatcher that would
# read the system's settings instead.
cp -r /etc/speech-dispatcher "$work/speechd"
cat >>"$work/speechd/speechd.conf" <<'EOF'
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DisableAutoSpawn
EOF
speech-dispatcher --run-daemon --timeout 0 --config-dir "$work/speechd" --log-dir "$work/logs" \
  --pid-file "$work/speechd.pid" >"$work/logs/speech-dispatcher.out" 2>&1
wait_for "speech-dispatcher" test -S "$run/speech-dispatcher/speechd.sock"

# The braille display: BRLTTY's tt driver draws 40 cells into a tmux pane of its own (the pane's
# program only keeps it open) and reads the pane's keys as the display's; Orca reaches it
# over BrlAPI on a local port, with a key of this run's own. BrlAPI's port is 4101 plus the
# number given; one nobody listens on is taken.
kBrailleCells=40
export BRAILLE_TMUX="$run/braille.tmux" BRAILLE_PANE=display
tmux -S "$BRAILLE_TMUX" new-session -d -s "$BRAILLE_PANE" -x "$kBrailleCells" -y 4 "sleep 86400"
braille_tty="$(tmux -S "$BRAILLE_TMUX" display -p -t "$BRAILLE_PANE" '#{pane_tty}')"
listening="$(ss -Htln 2>/dev/null | awk '{ print $4 }')"
for brlapi_number in $(seq 50 99); do
  grep -q ":$((4101 + brlapi_number))\$" <<<"$listening" || break
done
mkdir "$work/brltty"
head -c 32 /dev/urandom | od -An -tx1 | tr -d ' \n' >"$work/brltty/brlapi.key"
brltty -n -e -q -Z -f /dev/null -F "$work/brltty/prefs" -W "$work/brltty" -U "$work/brltty" \
  -P "$work/brltty/pid" -b tt -d "$braille_tty" \
  -B "term=xterm,lines=1,columns=$kBrailleCells" -x no -t en-nabcc \
  -A "host=127.0.0.1:$brlapi_number,auth=keyfile:$work/brltty/brlapi.key" \
  >"$work/logs/brltty.log" 2>&1 &
export BRLAPI_HOST="127.0.0.1:$brlapi_number" BRLAPI_AUTH="keyfile:$work/brltty/brlapi.key"
wait_for "BRLTTY's BrlAPI" sh -c 'ss -Htln | awk "{ print \$4 }" | grep -qx "127.0.0.1:$1"' sh \
  "$((4101 + brlapi_number))"
wait_for "BRLTTY's display" sh -c 'tmux -S "$1" capture-pane -p -t "$2" | grep -q .' sh \
  "$BRAILLE_TMUX" "$BRAILLE_PANE"

# Orca would refuse to start beside another Orca of the same user, and its --replace ends every
# process named orca on the machine: neither is ours to decide.
if pgrep -u "$(id -u)" -x orca >/dev/null; then
  echo "session.sh: another Orca runs as this user ($(pgrep -u "$(id -u)" -x orca | xargs)); it must end first" >&2
  exit 1
fi
export ORCA_DEBUG_LOG="$work/logs/orca-debug.log"
mkdir "$work/orca-prefs"
# Debian's own python3: another one earlier on the PATH may lack the speech module.
/usr/bin/python3 "$here/run_orca.py" -u "$work/orca-prefs" --debug-file="$ORCA_DEBUG_LOG" \
  >"$work/logs/orca.out" 2>&1 &
wait_for "Orca to speak" grep -q "SPEECH OUTPUT: " "$ORCA_DEBUG_LOG"

# In the background, so that a signal to this script is acted on at once, not when it ends.
started=yes
"$@" &
wait $!
