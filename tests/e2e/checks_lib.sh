# What every end-to-end script shares: sourced, not run. Checks are counted as they pass or fail,
# each under the name of its case; finish ends the script with the verdict.

if [[ "${BASH_SOURCE[0]}" == "$0" ]]; then
  echo "checks_lib.sh holds helpers for the end-to-end scripts; nothing to run." >&2
  exit 0
fi

FAILURES=0
CASE="(setup)"

# need_tools "Debian: PACKAGES" TOOL...: a script whose tools are not all installed ends as
# skipped, with a one-line reason and status 77, which ctest counts as not run rather than
# failed (a packager's bare build machine). scripts/test.sh installs them all and fails on any
# skip.
need_tools() {
  local packages=$1 tool
  shift
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIP: $tool is not installed ($packages)"
      exit 77
    fi
  done
}

# private_state FOLDER: the game keeps a game that did not end by itself in the player's state
# folder; a script has one of its own instead (never the player's), emptied by each call, so that
# what one case leaves never greets the next.
private_state() {
  export XDG_STATE_HOME=$1
  rm -rf "$XDG_STATE_HOME"
  mkdir -p "$XDG_STATE_HOME"
}

# A failure, with nothing more to show; fail may add more (the terminal scripts show the screen).
fail_plainly() { echo "FAIL [$CASE]: $*" >&2; FAILURES=$((FAILURES + 1)); }
fail() { fail_plainly "$@"; }
pass() { echo "ok   [$CASE] $*"; }

# wait_until SECONDS COMMAND...: true once COMMAND succeeds.
wait_until() {
  local deadline=$((SECONDS + $1))
  shift
  while ((SECONDS <= deadline)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

finish() {
  if ((FAILURES > 0)); then
    echo "$FAILURES check(s) failed" >&2
    exit 1
  fi
  echo "all checks passed"
  exit 0
}
