#!/usr/bin/env bash
# One table of the whole game's costs, measured from outside on the built binaries: the
# terminal front-end in a pty, --plain through pipes, the window front-end on Xvfb, the
# browser page in Chromium (and in Firefox and WebKit), the Windows programs under Wine, and
# the headless soak driver.
# Builds nothing; see bench/README.md for what each figure means.
# Usage: bench/run.sh [BUILD_DIR] [SECONDS_PER_PHASE]   (defaults: build, 10)
# BENCH_TERM picks the terminal type for the terminal rows (default xterm-256color);
# BENCH_WEB_PAGE the page for the browser rows (default build-web/ashwicket.html);
# BENCH_WINDOWS_BUILD the Windows programs (default build-windows/build).
# Exit status: 0 every measured figure met its goal, 1 one did not or a measurement failed,
# 2 nothing to measure. Rows skipped for a missing binary or tool are noted, not failed.
set -u
BENCH_DIR=$(cd "$(dirname "$0")" && pwd)
case ${1:-} in -h | --help) sed -n '2,10s/^# \{0,1\}//p' "$0"; exit 0 ;; esac
BUILD_DIR=${1:-build}
PHASE=${2:-10}
if ! [[ $PHASE =~ ^[0-9]+([.][0-9]+)?$ ]] || [[ $PHASE =~ ^0+([.]0*)?$ ]]; then
  echo "bench/run.sh: SECONDS_PER_PHASE must be a positive number, not '$PHASE'" >&2
  exit 2
fi
if [[ ! -x $BUILD_DIR/ashwicket ]]; then
  cat >&2 <<EOF
bench/run.sh: no $BUILD_DIR/ashwicket to measure. Build first, e.g.:
  cmake -S . -B $BUILD_DIR -DCMAKE_BUILD_TYPE=RelWithDebInfo && cmake --build $BUILD_DIR
EOF
  exit 2
fi

WORK=$(mktemp -d /tmp/ashwicket-bench.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
NOTES=$WORK/notes.tsv
: >"$NOTES"
note() { printf 'note\t%s\n' "$*" >>"$NOTES"; }
FAILED=0
FILES=("$NOTES")
LOAD_BEFORE=$(cut -d' ' -f1 /proc/loadavg)

echo "== terminal: bin $BUILD_DIR/ashwicket, $PHASE s a phase (about $(awk -v p="$PHASE" 'BEGIN { print int(4 * p + 8) }') s)" >&2
if ! "$BENCH_DIR/terminal_measure.sh" --figures "$BUILD_DIR" "$PHASE" >"$WORK/terminal.tsv"; then
  note "the terminal measurement stopped early (its message is above the table)"
  FAILED=1
fi
FILES+=("$WORK/terminal.tsv")

echo "== plain: bin $BUILD_DIR/ashwicket --plain (about $(awk -v p="$PHASE" 'BEGIN { print int(2 * p + 2) }') s)" >&2
if ! python3 "$BENCH_DIR/plain_measure.py" --figures "$BUILD_DIR" "$PHASE" >"$WORK/plain.tsv"; then
  note "the plain measurement stopped early (its message is above the table)"
  FAILED=1
fi
FILES+=("$WORK/plain.tsv")

if [[ ! -x $BUILD_DIR/ashwicket-window ]]; then
  note "window rows skipped: no $BUILD_DIR/ashwicket-window"
elif ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
  note "window rows skipped: they need Xvfb and xdotool"
else
  echo "== window: bin $BUILD_DIR/ashwicket-window on Xvfb (about $(awk -v p="$PHASE" 'BEGIN { print int(3 * p + 4) }') s)" >&2
  if ! "$BENCH_DIR/window_measure.sh" --figures "$BUILD_DIR" "$PHASE" >"$WORK/window.tsv"; then
    note "the window measurement stopped early (its message is above the table)"
    FAILED=1
  fi
  FILES+=("$WORK/window.tsv")
fi

WEB_PAGE=${BENCH_WEB_PAGE:-build-web/ashwicket.html}
if [[ ! -f $WEB_PAGE ]]; then
  note "browser rows skipped: no $WEB_PAGE (scripts/build-web.sh builds it)"
elif [[ ! -d $BENCH_DIR/../tests/web/node_modules/playwright-core ]] || ! command -v node >/dev/null; then
  note "browser rows skipped: they need node and playwright-core (npm ci in tests/web)"
elif [[ ! -x ${CHROMIUM:-/usr/bin/chromium} ]]; then
  note "browser rows skipped: no Chromium at ${CHROMIUM:-/usr/bin/chromium}"
else
  echo "== browser: $WEB_PAGE in Chromium (about $(awk -v p="$PHASE" 'BEGIN { print int(3 * p + 25) }') s)" >&2
  if ! node "$BENCH_DIR/web_measure.mjs" --figures "$WEB_PAGE" "$PHASE" >"$WORK/web.tsv"; then
    note "the browser measurement stopped early (its message is above the table)"
    FAILED=1
  fi
  FILES+=("$WORK/web.tsv")
fi

if [[ ! -f $WEB_PAGE || ! -d $BENCH_DIR/../tests/web/node_modules/puppeteer-core ]]; then
  note "rows of the page in three engines skipped: they need $WEB_PAGE and the packages of tests/web (npm ci there)"
elif ! command -v xvfb-run >/dev/null; then
  note "rows of the page in three engines skipped: WebKit's MiniBrowser needs xvfb-run"
else
  echo "== browser: $WEB_PAGE in Chromium, Firefox and WebKit (about $(awk -v p="$PHASE" 'BEGIN { print int(6 * p + 90) }') s)" >&2
  if ! xvfb-run -a -s "-screen 0 1920x1200x24" node "$BENCH_DIR/engines_measure.mjs" --figures "$WEB_PAGE" "$PHASE" >"$WORK/engines.tsv"; then
    note "the measurement in three engines stopped early (its message is above the table)"
    FAILED=1
  fi
  FILES+=("$WORK/engines.tsv")
fi

WINDOWS_DIR=${BENCH_WINDOWS_BUILD:-build-windows/build}
if [[ ! -f $WINDOWS_DIR/ashwicket.exe || ! -f $WINDOWS_DIR/ashwicket-window.exe ]]; then
  note "Windows rows skipped: no $WINDOWS_DIR/ashwicket.exe and ashwicket-window.exe (scripts/build-windows.sh)"
elif ! command -v wine >/dev/null || ! command -v tmux >/dev/null || ! command -v Xvfb >/dev/null; then
  note "Windows rows skipped: they need wine, tmux and Xvfb"
else
  echo "== Windows: $WINDOWS_DIR under Wine (about $(awk -v p="$PHASE" 'BEGIN { print int(2 * p + 30) }') s)" >&2
  if ! "$BENCH_DIR/windows_measure.sh" --figures "$WINDOWS_DIR" "$PHASE" >"$WORK/windows.tsv"; then
    note "the Windows measurement stopped early (its message is above the table)"
    FAILED=1
  fi
  FILES+=("$WORK/windows.tsv")
fi

SOAK=()
if [[ ! -x $BUILD_DIR/ashwicket_soak ]]; then
  note "headless row skipped: no $BUILD_DIR/ashwicket_soak"
else
  echo "== headless: $BUILD_DIR/ashwicket_soak --seed 1 --keys 200000" >&2
  "$BUILD_DIR/ashwicket_soak" --seed 1 --keys 200000 >"$WORK/soak.txt"
  status=$?
  tail -n 1 "$WORK/soak.txt" >&2
  if ((status != 0)); then
    note "the soak driver ended with status $status (a game rule broke; see its report)"
    FAILED=1
  fi
  SOAK=(--soak "$WORK/soak.txt")
fi
echo >&2

BUILD_TYPE=$(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$BUILD_DIR/CMakeCache.txt" 2>/dev/null)
TITLE="Ashwicket costs: $BUILD_DIR (${BUILD_TYPE:-build type unknown}), $PHASE s a phase, TERM=${BENCH_TERM:-xterm-256color}, $(nproc) CPUs, load average ${LOAD_BEFORE} before, $(cut -d' ' -f1 /proc/loadavg) after"
python3 "$BENCH_DIR/figures_table.py" --title "$TITLE" "${SOAK[@]}" "${FILES[@]}" || FAILED=1
exit "$FAILED"
