#!/usr/bin/env bash
# Builds everything and runs every test: the unit tests, the soak, the end-to-end tests of both
# front-ends (a skipped one fails the run here), the Debian packages' contents, the
# distribution checks (a byte-for-byte double build, a Release -Werror build, lintian,
# AppStream, configure's messages), the Windows programs cross-built and played under Wine, the
# browser page in Chromium, Firefox ESR and WebKitGTK, the same page as the Orca screen reader speaks it and a braille
# display shows it, then the unit tests and a soak again under AddressSanitizer and UBSan, and
# every fuzz target for a fixed number of runs from its kept corpus.
#   scripts/test.sh   (the builds go to build/, build-windows/, build-web/, build-asan/ and
#                      build-fuzz/; the distribution check builds in a temporary folder)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

./scripts/install-deps.sh
# Tests on, also in a build folder the README's play command configured without them.
cmake -S . -B build -DASHWICKET_WERROR=ON -DASHWICKET_TESTS=ON
cmake --build build -j"$(nproc)"
# The tools every test needs were installed above, so a test that skipped itself (a tool
# missing after all) fails the run.
ctest --test-dir build --output-on-failure -j2 | tee build/ctest.log
if grep -A30 "The following tests did not run" build/ctest.log >&2; then
  echo "FAIL: tests were skipped (above); every test must run here" >&2
  exit 1
fi
./scripts/check-package.sh build
./scripts/test-distribution.sh
./scripts/test-windows.sh
./scripts/test-web.sh
./scripts/test-orca.sh
JOBS="$(nproc)" ./scripts/sanitized-tests.sh build-asan
JOBS="$(nproc)" ./scripts/fuzz.sh --runs 20000
