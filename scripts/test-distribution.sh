#!/usr/bin/env bash
# What a distribution needs of the build, checked on the last commit as a packager gets it:
#  - configure stops with a message naming the Debian packages to install (or the option that
#    does without) when ncurses, GoogleTest or SDL2 is missing, each hidden from CMake with
#    CMAKE_DISABLE_FIND_PACKAGE_<name>, and succeeds without SDL2 once the window is turned off;
#  - a gcc Release build (-O3) with warnings as errors, the tests included;
#  - the two Debian packages, built twice from the same commit in two different folders, are
#    the same bytes (their checksums are printed), and pass scripts/check-package.sh (lintian
#    --pedantic, appstreamcli, desktop-file-validate, install hygiene).
# The two builds run side by side; the second builds only what the packages hold.
#   scripts/test-distribution.sh            (works in a temporary folder; the tree is untouched)
# Needs: git, cmake, g++, and what scripts/check-package.sh needs (scripts/install-deps.sh).
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=${JOBS:-$(nproc)}
failures=0
fail() { echo "FAIL [distribution]: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok   [distribution] $*"; }
give_up() { echo "FAIL [distribution]: $*" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/ashwicket-distribution.XXXXXX")
trap 'rm -rf "$work"' EXIT
commit=$(git -C "$root" rev-parse HEAD) || give_up "$root is not a git checkout"

# The same commit in two folders of different names and depths.
one="$work/one/ashwicket"
two="$work/second/place/ashwicket-$commit"
for tree in "$one" "$two"; do
  git clone --quiet --no-checkout "$root" "$tree" && git -C "$tree" checkout --quiet --detach "$commit" ||
    give_up "cannot check out $commit into $tree"
done

# expect_configure_failure NAME EXPECTED CMAKE_ARGS...: configure stops and says EXPECTED.
expect_configure_failure() {
  local name=$1 expected=$2
  shift 2
  if cmake -S "$one" -B "$work/configure-$name" "$@" >"$work/configure-$name.log" 2>&1; then
    fail "configure without $name succeeded"
  elif ! tr -s ' \n' ' ' <"$work/configure-$name.log" | grep -qF "$expected"; then
    fail "configure without $name does not say '$expected':"
    sed 's/^/| /' "$work/configure-$name.log" | tail -15 >&2
  else
    pass "configure without $name: $(grep -A4 'CMake Error' "$work/configure-$name.log" | tr -s ' \n' ' ')"
  fi
}
configure_checks() {
  expect_configure_failure SDL2 \
    "needs SDL2, which was not found. On Debian: apt-get install libsdl2-dev. Or configure with -DASHWICKET_WINDOW=OFF" \
    -DASHWICKET_TESTS=OFF -DCMAKE_DISABLE_FIND_PACKAGE_SDL2=ON
  expect_configure_failure Curses "needs ncurses, which was not found. On Debian: apt-get install libncurses-dev." \
    -DASHWICKET_TESTS=OFF -DCMAKE_DISABLE_FIND_PACKAGE_Curses=ON
  expect_configure_failure GTest \
    "need GoogleTest, which was not found. On Debian: apt-get install libgtest-dev. Or configure with -DASHWICKET_TESTS=OFF" \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
  if cmake -S "$one" -B "$work/configure-no-window" -DASHWICKET_TESTS=OFF -DASHWICKET_WINDOW=OFF \
    -DCMAKE_DISABLE_FIND_PACKAGE_SDL2=ON >"$work/configure-no-window.log" 2>&1; then
    pass "configure without SDL2 and with -DASHWICKET_WINDOW=OFF succeeds"
  else
    fail "configure with -DASHWICKET_WINDOW=OFF fails without SDL2: $(grep -A3 'CMake Error' "$work/configure-no-window.log" | tr '\n' ' ')"
  fi
}

# The same configuration in both folders: a gcc Release build with warnings as errors and debug
# information (so that the folders' paths would show in it if they could).
configure_release() {
  CXX=g++ cmake -S "$1" -B "$1/build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS=-g \
    -DASHWICKET_WERROR=ON >"$work/$2-configure.log" 2>&1
}
build() {  # build FOLDER LOG [TARGET]
  local folder=$1 log=$2
  shift 2
  configure_release "$folder" "$log" &&
    cmake --build "$folder/build" -j"$jobs" "$@" >"$work/$log-build.log" 2>&1
}

start=$SECONDS
configure_checks
build "$one" one & one_pid=$!
build "$two" two --target package_contents & two_pid=$!
wait "$one_pid" || {
  grep -E 'error|Error' -A3 "$work/one-configure.log" "$work/one-build.log" | head -30 >&2
  give_up "the gcc Release build with -Werror failed (tests included)"
}
pass "gcc Release build with -Werror, the tests included ($((SECONDS - start)) s with the second build beside it)"
wait "$two_pid" || {
  tail -20 "$work/two-build.log" >&2
  give_up "the second build failed"
}

# The first build's packages are checked in full; the second's are only made.
"$root/scripts/check-package.sh" "$one/build" || fail "scripts/check-package.sh on the first build"
(cd "$two/build" && cpack -G DEB) >"$work/two-cpack.log" 2>&1 || {
  tail -20 "$work/two-cpack.log" >&2
  give_up "cpack -G DEB failed in the second folder"
}
for first in "$one"/build/*.deb; do
  second="$two/build/$(basename "$first")"
  sum_one=$(sha256sum <"$first" | cut -d' ' -f1)
  sum_two=$(sha256sum <"$second" 2>/dev/null | cut -d' ' -f1)
  if [[ "$sum_one" == "$sum_two" ]]; then
    pass "$(basename "$first") the same from both folders: sha256 $sum_one"
  else
    fail "$(basename "$first") differs between the two folders: sha256 $sum_one and ${sum_two:-(missing)}"
    diff <(dpkg-deb -c "$first") <(dpkg-deb -c "$second") | head -10 >&2
  fi
done

if ((failures > 0)); then
  echo "$failures distribution check(s) failed" >&2
  exit 1
fi
echo "ok   [distribution] all checks in $((SECONDS - start)) s"
