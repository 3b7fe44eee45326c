#!/usr/bin/env bash
# Builds the browser page, build-web/ashwicket.html: one file to open from disk or put on any
# static web host. Installs Emscripten first if it is missing.
#   scripts/build-web.sh [CMAKE OPTIONS...]     (JOBS=n to set the build's parallelism)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

./scripts/install-deps.sh --web
emcmake cmake -S . -B build-web "$@" >/dev/null
cmake --build build-web -j"${JOBS:-$(nproc)}"
echo "Built build-web/ashwicket.html: open it in a browser."
