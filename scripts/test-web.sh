#!/usr/bin/env bash
# Builds the browser page and plays it in three engines (tests/web): the machine's own Chromium
# (playwright-core), Firefox ESR (puppeteer-core over WebDriver BiDi) and WebKitGTK
# (WebKitWebDriver with MiniBrowser on a virtual X display, selenium-webdriver), all from the
# lockfile; no browser is downloaded. What an engine cannot do, its tests say in one line.
#   scripts/test-web.sh [TEST FILE...]      ENGINES="chromium firefox webkit" by default
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

./scripts/build-web.sh -DASHWICKET_WERROR=ON
cd tests/web
export PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 PUPPETEER_SKIP_DOWNLOAD=1
npm ci --no-audit --no-fund --loglevel=error
if [ $# -eq 0 ]; then set -- *.test.js; fi
status=0
for engine in ${ENGINES:-chromium firefox webkit}; do
  start=$SECONDS
  echo "== $engine"
  run=()
  # MiniBrowser needs a display: a virtual one, large enough for the tests' windows.
  [ "$engine" = webkit ] && run=(xvfb-run -a -s "-screen 0 1920x1200x24")
  # One file at a time: each starts its own browser, and the machine may have two cores.
  for file in "$@"; do
    ASHWICKET_ENGINE=$engine "${run[@]}" node --test "$file" || status=1
  done
  echo "== $engine: $((SECONDS - start)) s"
done
exit $status
