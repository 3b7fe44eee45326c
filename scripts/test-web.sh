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
node --test --test-concurrency=1 "$@"
