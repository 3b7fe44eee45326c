#!/usr/bin/env bash
# Measures the Windows programs under Wine from outside: the console edition (ashwicket.exe in
# an 80x25 tmux pane, its console Wine's) and the window (ashwicket-window.exe on Xvfb), each
# at the prompt with its countdown running: the program's CPU, and that of Wine's own helpers
# (wineserver, and the console's host for the console edition) beside it.
#
#   bench/windows_measure.sh [--figures] [WINDOWS_BUILD_DIR] [SECONDS_PER_PHASE]
#        (defaults: build-windows/build, 10)
#   --figures   `name<TAB>value` lines on standard output for bench/run.sh, the report on
#               standard error
#
# Wine runs in WINEPREFIX, else in a prefix of its own made afresh (10-40 s).
# Needs wine, tmux, Xvfb and xdotool.
set -eu
FIGURES=0
ARGS=()
for arg in "$@"; do
  case $arg in
    --figures) FIGURES=1 ;;
    -h | --help) sed -n '2,13s/^# \{0,1\}//p' "$0"; exit 0 ;;
    *) ARGS+=("$arg") ;;
  esac
done
BUILD_DIR=$(cd "${ARGS[0]:-build-windows/build}" && pwd)
PHASE=${ARGS[1]:-10}
SETTLE=3
for program in ashwicket.exe ashwicket-window.exe; do
  [[ -f $BUILD_DIR/$program ]] || { echo "no $program in $BUILD_DIR (scripts/build-windows.sh builds it)" >&2; exit 1; }
done

say() { if ((FIGURES)); then echo "$*" >&2; else echo "$*"; fi; }
figure() { if ((FIGURES)); then printf '%s\t%s\n' "$1" "$2"; fi; }

WORK=$(mktemp -d /tmp/ashwicket-windows-bench.XXXXXX)
SOCKET="ashwicket-windows-bench-$$"
XVFB_PID=
WINDOW_PID=
# A prefix of its own unless given one: the games the bench ends are kept in the prefix's
# %LOCALAPPDATA%, and must greet neither the tests' next start nor a player.
WINEPREFIX=${WINEPREFIX:-$WORK/wine}
export WINEPREFIX WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=} WINEDEBUG=-all
cleanup() {
  set +e  # each step may find its process already gone; the status is the measurement's
  tmux -L "$SOCKET" kill-server >/dev/null 2>&1
  [[ -n $WINDOW_PID ]] && kill "$WINDOW_PID" 2>/dev/null
  [[ -n $XVFB_PID ]] && kill "$XVFB_PID" 2>/dev/null
  wineserver -k >/dev/null 2>&1
  wait 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT
if [[ ! -f $WINEPREFIX/system.reg ]]; then
  say "making a Wine prefix in $WINEPREFIX"
  env -u DISPLAY wine wineboot --init >/dev/null 2>&1
fi

cpu_ns() {  # CPU time so far of every thread of the processes given, in nanoseconds
  local total=0 ns _ task
  for pid in "$@"; do
    for task in /proc/"$pid"/task/*/schedstat; do
      read -r ns _ <"$task" 2>/dev/null && total=$((total + ns))
    done
  done
  echo "$total"
}
now_ns() { date +%s%N; }
# Processes of this Wine prefix by the name of their program (wineserver, conhost.exe, ...),
# as the kernel keeps it: its first 15 characters.
prefix_pids() {
  local pid
  for pid in $(pgrep -x "${1:0:15}"); do
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX" && echo "$pid"
  done
  return 0
}
# Two shares of a core over a phase: the program's, and Wine's helpers'.
phase_cpu() {
  local program=$1 helpers=$2 p0 h0 t0 p1 h1 t1
  p0=$(cpu_ns $program) h0=$(cpu_ns $helpers) t0=$(now_ns)
  sleep "$PHASE"
  p1=$(cpu_ns $program) h1=$(cpu_ns $helpers) t1=$(now_ns)
  awk -v p=$((p1 - p0)) -v h=$((h1 - h0)) -v t=$((t1 - t0)) 'BEGIN { printf "%.3f %.3f\n", 100 * p / t, 100 * h / t }'
}
wait_for() {  # wait_for SECONDS COMMAND...: until the command succeeds
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.2
  done
}

# The console edition, in a pane of 80x25.
tm() { tmux -L "$SOCKET" "$@"; }
pane_has() { tm capture-pane -p -t bench 2>/dev/null | grep -q -- "$1"; }
tm new-session -d -s bench -x 80 -y 25 "wine '$BUILD_DIR/ashwicket.exe'"
wait_for 60 pane_has 'Press any key' || { echo "the console edition did not show its opening page" >&2; exit 1; }
tm send-keys -t bench Enter
wait_for 30 pane_has '^> *$' || { echo "the console edition did not reach the prompt" >&2; exit 1; }
sleep "$SETTLE"
program=$(prefix_pids ashwicket.exe)
helpers="$(prefix_pids wineserver) $(prefix_pids conhost.exe)"
[[ -n $program ]] || { echo "ashwicket.exe not found among the processes" >&2; exit 1; }
read -r console_cpu console_helpers < <(phase_cpu "$program" "$helpers")
say "console edition at the prompt, $PHASE s: ashwicket.exe $console_cpu% of a core, wineserver and conhost.exe $console_helpers%"
figure wine.console_prompt_cpu_pct "$console_cpu"
figure wine.console_helpers_cpu_pct "$console_helpers"
tm kill-server >/dev/null 2>&1 || true
timeout 20 wineserver -w 2>/dev/null || true  # another program of the prefix may keep it up

# The window, on a virtual X server.
exec 3>"$WORK/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
exec 3>&-
wait_for 10 test -s "$WORK/display" || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -1 "$WORK/display")"
wine "$BUILD_DIR/ashwicket-window.exe" >/dev/null 2>&1 &
WINDOW_PID=$!
WID=$(timeout 60 xdotool search --sync --name '^Ashwicket$' | head -1)
[[ -n $WID ]] || { echo "the window did not appear within 60 s" >&2; exit 1; }
sleep "$SETTLE"  # the opening page drawn; nothing tells from outside but the picture
xdotool windowfocus --sync "$WID" key Return
sleep "$SETTLE"
program=$(prefix_pids ashwicket-window.exe)
helpers=$(prefix_pids wineserver)
[[ -n $program ]] || { echo "ashwicket-window.exe not found among the processes" >&2; exit 1; }
read -r window_cpu window_helpers < <(phase_cpu "$program" "$helpers")
say "window at the prompt, $PHASE s: ashwicket-window.exe $window_cpu% of a core, wineserver $window_helpers%"
figure wine.window_prompt_cpu_pct "$window_cpu"
figure wine.window_helpers_cpu_pct "$window_helpers"
