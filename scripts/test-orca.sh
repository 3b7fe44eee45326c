#!/usr/bin/env bash
# Builds the browser page and plays it with a real screen reader listening: GNOME Orca on a
# private headless desktop (tests/web/orca/session.sh), the page in the machine's Chromium,
# and the checks on what Orca spoke (tests/web/orca/orca.test.js). About three minutes.
#   scripts/test-orca.sh                 ORCA_TRANSCRIPT=1 prints what Orca spoke in each test
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

./scripts/build-web.sh -DASHWICKET_WERROR=ON
cd tests/web
export PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1
npm ci --no-audit --no-fund --loglevel=error
orca/session.sh node --test orca/orca.test.js
