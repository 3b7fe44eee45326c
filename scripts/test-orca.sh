#!/usr/bin/env bash
# Builds the browser page and the terminal program, and plays them with a real screen reader:
# GNOME Orca on a private headless desktop with a 40-cell braille display (tests/web/orca/
# session.sh), the page in the machine's Chromium, plain play in xfce4-terminal, and the checks
# on what Orca spoke (tests/web/orca/orca.test.js) and what the display showed
# (tests/web/orca/braille.test.js). About five minutes.
#   scripts/test-orca.sh      ORCA_TRANSCRIPT=1 prints what Orca spoke in each test,
#                             BRAILLE_TRANSCRIPT=1 what the display showed at each step
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

./scripts/build-web.sh -DASHWICKET_WERROR=ON
cmake -S . -B build -DASHWICKET_WERROR=ON >/dev/null
cmake --build build --target ashwicket -j"${JOBS:-$(nproc)}"
cd tests/web
export PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1
npm ci --no-audit --no-fund --loglevel=error
# One file at a time: they share the one desktop and its screen reader.
orca/session.sh sh -c 'node --test orca/orca.test.js && node --test orca/braille.test.js'
