#!/usr/bin/env bash
# Both programs' command lines on the real binaries: --help and --version, every kind of
# mistake (status 2, the message and "Try '... --help'." on standard error, nothing on standard
# output), options that belong to the other program, values at the edges of their ranges, a
# full standard output, and --time-limit 1 on the real clock, full screen in tmux and in plain
# lines at the same time. Everything but the tmux case runs with standard input from /dev/null
# and no display: the command line is read before either is needed.
#   tests/e2e/command_line.sh BUILD_DIR
source "$(dirname "$0")/terminal_lib.sh" "${1:-build}"

BIN_DIR=$(dirname "$BIN")
GAME=$BIN
WINDOW=$BIN_DIR/ashwicket-window
# The version both programs must report: the CMake project's.
VERSION=$(sed -nE 's/^project\([A-Za-z]+ VERSION ([0-9]+(\.[0-9]+)*).*/\1/p' \
  "$(dirname "$0")/../../CMakeLists.txt")
if [[ -z "$VERSION" ]]; then
  echo "FAIL: no project(... VERSION ...) in CMakeLists.txt" >&2
  exit 1
fi

# run PROGRAM ARG...: runs it with no terminal and no display; sets OUT, ERR and RC.
run() {
  local program=$1
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY timeout 10 "$BIN_DIR/$program" "$@" \
    </dev/null >"$WORK/out" 2>"$WORK/err"
  RC=$?
  OUT=$(cat "$WORK/out")
  ERR=$(cat "$WORK/err")
}

programs=(ashwicket)
if [[ -x "$WINDOW" ]]; then
  programs+=(ashwicket-window)
else
  echo "note: no $WINDOW (built without SDL2?): its cases are left out"
fi

# --help: status 0, the usage line first, every option the program takes, nothing on stderr.
for program in "${programs[@]}"; do
  options=(--time-limit --transcript --help --version)
  others=()
  if [[ $program == ashwicket ]]; then
    options+=(--plain)
    others=(--fullscreen --scale --look)
  else
    options+=(--fullscreen --scale --look)
    others=(--plain)
  fi
  for ask in --help -h; do
    CASE="$program $ask"
    run "$program" "$ask"
    [[ $RC == 0 ]] || fail_plainly "status $RC"
    [[ "$OUT" == "Usage: $program [OPTION]..."$'\n'* ]] || fail_plainly "stdout begins '$(head -1 <<<"$OUT")'"
    [[ -z "$ERR" ]] || fail_plainly "stderr: $ERR"
    for option in "${options[@]}"; do
      grep -qE -- "^ +(-h, )?$option( |$)" <<<"$OUT" || fail_plainly "$option is not listed"
    done
    for option in "${others[@]}"; do
      grep -qE -- "^ +$option( |$)" <<<"$OUT" && fail_plainly "$option is listed, but is the other program's"
    done
    pass "status 0, usage, ${#options[@]} options"
  done

  CASE="$program --version"
  run "$program" --version
  [[ $RC == 0 && "$OUT" == "$program $VERSION" && -z "$ERR" ]] &&
    pass "'$OUT'" || fail_plainly "status $RC, stdout '$OUT', stderr '$ERR'; expected '$program $VERSION'"
done

# Mistakes: PROGRAM | ARGUMENTS | what the first line of the message must name.
mistakes=(
  "ashwicket|--bogus|'--bogus'"
  "ashwicket|-x|'-x'"
  "ashwicket|--time-limit|'--time-limit'"
  "ashwicket|--time-limit 0|'0'"
  "ashwicket|--time-limit 1000|'1000'"
  "ashwicket|--time-limit=-5|'-5'"
  "ashwicket|--time-limit 5m|'5m'"
  "ashwicket|--time-limit 1.5|'1.5'"
  "ashwicket|--time-limit=|'--time-limit'"
  "ashwicket|--transcript|'--transcript'"
  "ashwicket|--plain=yes|'--plain'"
  "ashwicket|--t 5|ambiguous"
  "ashwicket|extra|'extra'"
  "ashwicket|--plain extra|'extra'"
  "ashwicket|--scale 2|'--scale'"
  "ashwicket|--fullscreen|'--fullscreen'"
  "ashwicket|--look vga|'--look'"
  "ashwicket-window|--plain|'--plain'"
  "ashwicket-window|--scale|'--scale'"
  "ashwicket-window|--scale 0|'0'"
  "ashwicket-window|--scale 9|'9'"
  "ashwicket-window|--look ega|'ega'"
  "ashwicket-window|--look|'--look'"
  "ashwicket-window|--time-limit 1000|'1000'"
  "ashwicket-window|--fullscreen=1|'--fullscreen'"
  "ashwicket-window|extra|'extra'"
)
for row in "${mistakes[@]}"; do
  IFS='|' read -r program arguments names <<<"$row"
  [[ -x "$BIN_DIR/$program" ]] || continue
  CASE="$program $arguments"
  read -ra args <<<"$arguments"
  run "$program" "${args[@]}"
  first=$(head -1 <<<"$ERR")
  last=$(tail -1 <<<"$ERR")
  if [[ $RC == 2 && -z "$OUT" && "$first" == "$program: "*"$names"* &&
    "$last" == "Try '$program --help'." ]]; then
    pass "status 2: $first"
  else
    fail_plainly "status $RC (expected 2), stdout '$OUT', stderr '$ERR'"
  fi
done

# Values at the edges of their ranges are taken. Options are read in order, so an accepted
# value before --help gets as far as the help.
accepted=(
  "ashwicket|--time-limit 1 --time-limit=999 --transcript=$WORK/t.txt --plain --help"
  "ashwicket-window|--time-limit 999 --scale 1 --scale=8 --look vga --look=square --fullscreen --help"
)
for row in "${accepted[@]}"; do
  IFS='|' read -r program arguments <<<"$row"
  [[ -x "$BIN_DIR/$program" ]] || continue
  CASE="$program $arguments"
  read -ra args <<<"$arguments"
  run "$program" "${args[@]}"
  [[ $RC == 0 && "$OUT" == Usage:* && -z "$ERR" ]] && pass "all taken" || fail_plainly "status $RC, stderr '$ERR'"
  [[ -e "$WORK/t.txt" ]] && fail_plainly "--help went on to write a transcript"
done

# Playing for real: the limit is the one asked for.
for limit in 1 999; do
  CASE="ashwicket --plain --time-limit $limit"
  printf '\n' | timeout 10 "$GAME" --plain --time-limit "$limit" >"$WORK/out" 2>"$WORK/err"
  RC=$?
  want="$((limit - 1)) minutes 59 seconds left."
  ((limit == 1)) && want="59 seconds left."
  [[ $RC == 0 ]] && grep -qxF "$want" "$WORK/out" && [[ ! -s "$WORK/err" ]] &&
    pass "'$want'" || fail_plainly "status $RC, no line '$want': $(head -c 300 "$WORK/err")"
done

# Run-time errors: status 1 and one line on stderr naming the program.
CASE="ashwicket with no terminal"
run ashwicket
[[ $RC == 1 && -z "$OUT" && "$ERR" == "ashwicket: "* && $(wc -l <"$WORK/err") == 1 ]] &&
  pass "status 1: $ERR" || fail_plainly "status $RC, stderr '$ERR'"

if [[ -x "$WINDOW" ]]; then
  CASE="ashwicket-window with no display"
  run ashwicket-window
  [[ $RC == 1 && "$ERR" == "ashwicket-window: "* && $(wc -l <"$WORK/err") == 1 ]] &&
    pass "status 1: $ERR" || fail_plainly "status $RC, stderr '$ERR'"
fi

# A full standard output is a write error, not a success.
full_output=(
  "ashwicket|--help" "ashwicket|--version" "ashwicket-window|--help" "ashwicket-window|--version"
  "ashwicket|--plain"
)
for row in "${full_output[@]}"; do
  IFS='|' read -r program arguments <<<"$row"
  [[ -x "$BIN_DIR/$program" ]] || continue
  CASE="$program $arguments >/dev/full"
  printf '\nquit\n\n' | env -u DISPLAY timeout 10 "$BIN_DIR/$program" $arguments \
    >/dev/full 2>"$WORK/err"
  RC=$?
  ERR=$(cat "$WORK/err")
  [[ $RC == 1 && "$ERR" == "$program: "* && $(wc -l <"$WORK/err") == 1 ]] &&
    pass "status 1: $ERR" || fail_plainly "status $RC (expected 1), stderr '$ERR'"
done

# A transcript that cannot be opened stops the game before it starts.
CASE="ashwicket --plain --transcript in a missing folder"
printf '\nquit\n\n' | timeout 10 "$GAME" --plain --transcript "$WORK/no/such/t.txt" \
  >"$WORK/out" 2>"$WORK/err"
RC=$?
ERR=$(cat "$WORK/err")
[[ $RC == 2 && ! -s "$WORK/out" && "$ERR" == "ashwicket: "*"$WORK/no/such/t.txt"* &&
  $(wc -l <"$WORK/err") == 1 ]] &&
  pass "status 2: $ERR" || fail_plainly "status $RC (expected 2), stdout $(wc -c <"$WORK/out") bytes, stderr '$ERR'"

# --time-limit 1 on the real clock, twice at once: full screen in tmux, and plain lines
# through a pipe. Each death page must come a minute after the clock started (when the opening
# page was left), never before 55 seconds, and not long after a minute either.
now() { echo "${EPOCHREALTIME/./}"; }  # microseconds
seconds_since() { echo "$(( ($(now) - $1) / 1000000 ))"; }
DEATH="The power goes out"

GAME_ARGS_WRAPPER=$WORK/ashwicket-one-minute
printf '#!/bin/sh\nexec "%s" --time-limit 1 "$@"\n' "$GAME" >"$GAME_ARGS_WRAPPER"
chmod +x "$GAME_ARGS_WRAPPER"
BIN=$GAME_ARGS_WRAPPER
start_game "time limit 1, full screen" 80 25
expect_opening_page

mkfifo "$WORK/plain.in"
timeout 150 "$GAME" --plain --time-limit 1 <"$WORK/plain.in" >"$WORK/plain.out" 2>&1 &
PLAIN_PID=$!
trap 'kill "$PLAIN_PID" 2>/dev/null; cleanup' EXIT
exec 3>"$WORK/plain.in"

full_started=$(now)
tm send-keys -t e2e Space
plain_started=$(now)
printf '\n' >&3
under_a_minute() { [[ "$(screen_row 2)" =~ ^\ +0:[0-5][0-9]\.[0-9]{3}$ ]]; }
if wait_until $PATIENCE at_prompt && wait_until $PATIENCE under_a_minute; then
  pass "prompt reached, the countdown below a minute: $(screen_row 2 | tr -d ' ')"
else
  fail "no prompt with a countdown under a minute (row 2: '$(screen_row 2)')"
fi

full_after="" plain_after=""
deadline=$(( $(now) + (60 + PATIENCE + 30) * 1000000 ))
while [[ -z "$full_after" || -z "$plain_after" ]] && (( $(now) < deadline )); do
  [[ -z "$full_after" ]] && screen_has "$DEATH" && full_after=$(seconds_since "$full_started")
  [[ -z "$plain_after" ]] && grep -qF "$DEATH" "$WORK/plain.out" &&
    plain_after=$(seconds_since "$plain_started")
  sleep 0.2
done
for edition in full plain; do
  after_var=${edition}_after
  after=${!after_var}
  [[ $edition == full ]] && CASE="time limit 1, full screen" || CASE="time limit 1, plain"
  if [[ -z "$after" ]]; then
    if [[ $edition == full ]]; then
      fail "no death page after $((60 + PATIENCE + 30)) s"
    else
      fail_plainly "no death page after $((60 + PATIENCE + 30)) s: $(tail -3 "$WORK/plain.out")"
    fi
  elif ((after < 55)); then
    fail_plainly "the death page came after only $after s"
  elif ((after > 60 + PATIENCE)); then
    fail_plainly "the death page came after $after s"
  else
    pass "the death page came after $after s"
  fi
done

CASE="time limit 1, full screen"
if [[ -n "$full_after" ]]; then
  wait_until $PATIENCE row_starts_with 25 "Press any key to continue" ||
    fail "the death page never asked for a key"
  tm send-keys -t e2e x
  expect_exit 0
fi

CASE="time limit 1, plain"
exec 3>&-  # the end of input is the last key
wait "$PLAIN_PID"
RC=$?
[[ $RC == 0 ]] && pass "status 0 after the end of input" || fail_plainly "status $RC"
grep -qE '^(1|2|5|10) minutes? left\.$' "$WORK/plain.out" &&
  fail_plainly "a minute mark announced with a one-minute limit" || pass "only the marks that were passed"

finish
