#!/usr/bin/env bash
# Builds the browser page and plays it in Chromium (tests/web): the machine's own Chromium,
# driven by playwright-core from the lockfile; no browser is downloaded.
#   scripts/test-web.sh [TEST FILE...]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

./scripts/build-web.sh -DASHWICKET_WERROR=ON
cd tests/web
export PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1
npm ci --no-audit --no-fund --loglevel=error
if [ $# -eq 0 ]; then set -- *.test.js; fi
# One file at a time: each starts its own browser, and the machine may have two cores.
for file in "$@"; do node --test "$file"; done
