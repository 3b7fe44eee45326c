#!/usr/bin/env bash
# What a distribution and a player need of the release, checked on the last commit:
#  - configure stops with a message naming the Debian packages to install (or the option that
#    does without) when ncurses, GoogleTest or SDL2 is missing, each hidden from CMake with
#    CMAKE_DISABLE_FIND_PACKAGE_<name>, and succeeds without SDL2 once the window is turned off;
#  - scripts/release.sh run twice, from two clones in folders of different names and depths,
#    one after the other (so at different times) and the second in another time zone, locale
#    and umask, gives the same SHA256SUMS: every artefact the same bytes;
#  - the version of CMakeLists.txt is in every artefact: the file names, the tarball's folder,
#    the packages' fields, the programs' --version (the Windows ones under Wine), the manual,
#    the AppStream release, the Windows readme, the page; sha256sum -c SHA256SUMS passes; no
#    artefact holds a path of the machine's folders or its host name;
#  - the source tarball, unpacked alone (no git), builds as a gcc Release build (-O3) with
#    warnings as errors, the tests included, and its packages pass scripts/check-package.sh
#    (lintian --pedantic, appstreamcli, desktop-file-validate, install hygiene).
# The Windows dependencies are this checkout's build-windows/deps, built there first if
# missing (scripts/build-windows.sh --deps), and shared by both releases; Wine runs in
# build-windows/wine.
#   scripts/test-distribution.sh            (works in a temporary folder; the tree is untouched)
# Outside a git checkout (a source tarball) only the configure checks and the Release build run.
# Needs: git, cmake, g++, and what scripts/release.sh and scripts/check-package.sh need.
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=${JOBS:-$(nproc)}
failures=0
fail() { echo "FAIL [distribution]: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok   [distribution] $*"; }
give_up() { echo "FAIL [distribution]: $*" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/ashwicket-distribution.XXXXXX")
trap 'rm -rf "$work"' EXIT
version=$(sed -nE 's/^project\([A-Za-z]+ VERSION ([0-9]+(\.[0-9]+)*).*/\1/p' "$root/CMakeLists.txt")
[[ -n "$version" ]] || give_up "no project(... VERSION ...) in CMakeLists.txt"
start=$SECONDS

# The same commit in two folders of different names and depths. From a source tarball, the
# tree itself is the one source there is.
if commit=$(git -C "$root" rev-parse HEAD 2>/dev/null); then
  one="$work/one/ashwicket"
  two="$work/second/place/ashwicket-$commit"
  for tree in "$one" "$two"; do
    git clone --quiet --no-checkout "$root" "$tree" &&
      git -C "$tree" checkout --quiet --detach "$commit" ||
      give_up "cannot check out $commit into $tree"
  done
else
  commit=""
  one="$root"
fi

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

# A gcc Release build with warnings as errors and debug information (so that the folders'
# paths would show in it if they could), the tests included, and its packages checked in full.
release_build() {
  local source=$1 build=$2
  CXX=g++ cmake -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS=-g \
    -DASHWICKET_WERROR=ON >"$work/werror-configure.log" 2>&1 &&
    cmake --build "$build" -j"$jobs" >"$work/werror-build.log" 2>&1 || {
    grep -E 'error|Error' -A3 "$work/werror-configure.log" "$work/werror-build.log" | head -30 >&2
    give_up "the gcc Release build with -Werror failed (tests included)"
  }
  pass "gcc Release build with -Werror from $3, the tests included ($((SECONDS - start)) s so far)"
  "$source/scripts/check-package.sh" "$build" || fail "scripts/check-package.sh on the Release build"
}

configure_checks
if [[ -z "$commit" ]]; then
  release_build "$root" "$work/build" "this tree"
  echo "not run [distribution]: the release built twice: $root is not a git checkout" >&2
  ((failures == 0)) || { echo "$failures distribution check(s) failed" >&2; exit 1; }
  echo "ok   [distribution] the checks a source tree allows, in $((SECONDS - start)) s"
  exit 0
fi

# Both releases share this checkout's Windows dependencies, built once.
if ! "$root/scripts/build-windows.sh" --deps >"$work/deps.log" 2>&1; then
  tail -20 "$work/deps.log" >&2
  give_up "the Windows dependencies could not be built (scripts/build-windows.sh --deps)"
fi
for tree in "$one" "$two"; do
  mkdir -p "$tree/build-windows"
  ln -s "$(cd "$root/build-windows/deps" && pwd -P)" "$tree/build-windows/deps"
done

# release N TREE [ENV...]: scripts/release.sh of TREE into $work/dist-N.
release() {
  local n=$1 tree=$2 release_started=$SECONDS
  shift 2
  if ! env "$@" "$tree/scripts/release.sh" --work "$tree/build-release" "$work/dist-$n" \
    >"$work/release-$n.log" 2>&1; then
    tail -25 "$work/release-$n.log" >&2
    give_up "scripts/release.sh failed in $tree"
  fi
  pass "release $n from $tree in $((SECONDS - release_started)) s:"
  sed 's/^/  /' "$work/release-$n.log"
}
release one "$one"
release two "$two" TZ=Pacific/Kiritimati LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 \
  bash -c 'umask 077 && exec "$0" "$@"'

# The same checksums from both, side by side: the first release's, the second's, the file.
side_by_side() {
  join -j2 -a1 -a2 -e '(missing)' -o 1.1,2.1,0 \
    <(sort -k2 "$work/dist-one/SHA256SUMS") <(sort -k2 "$work/dist-two/SHA256SUMS") |
    awk '{ print "  " $1 "  " $2 "  " $3 ($1 == $2 ? "" : "  DIFFERENT") }'
}
if cmp -s "$work/dist-one/SHA256SUMS" "$work/dist-two/SHA256SUMS"; then
  pass "the same SHA256SUMS from both releases (the first's, the second's):"
  side_by_side
else
  fail "the two releases differ: the SHA256SUMS of the first and of the second:"
  side_by_side >&2
fi

dist="$work/dist-one"
arch=$(dpkg --print-architecture)
revision=$(sed -nE 's/^set\(ASHWICKET_DEBIAN_REVISION ([0-9]+)\)/\1/p' "$root/packaging/CMakeLists.txt")
expected=("ashwicket-$version.tar.gz" "ashwicket_$version-${revision}_$arch.deb"
  "ashwicket-window_$version-${revision}_$arch.deb" "ashwicket-$version-windows-x64.zip"
  "ashwicket-$version.html" "ashwicket-$version-web.zip")
listed=$(awk '{ print $2 }' "$dist/SHA256SUMS" | sed 's/^\*//' | sort)
if [[ "$listed" == "$(printf '%s\n' "${expected[@]}" | sort)" ]]; then
  pass "SHA256SUMS lists the six artefacts named with $version"
else
  fail "SHA256SUMS lists $(echo $listed), not $(printf '%s ' "${expected[@]}")"
fi
if (cd "$dist" && sha256sum --quiet -c SHA256SUMS) >&2; then
  pass "sha256sum -c SHA256SUMS"
else
  fail "sha256sum -c SHA256SUMS fails in the release folder"
fi

# Every artefact unpacked, to read its version and look for the machine in it.
open="$work/open"
mkdir -p "$open"/{source,terminal,window,windows,web}
tar -xzf "$dist/ashwicket-$version.tar.gz" -C "$open/source"
dpkg-deb -x "$dist/ashwicket_$version-${revision}_$arch.deb" "$open/terminal"
dpkg-deb -x "$dist/ashwicket-window_$version-${revision}_$arch.deb" "$open/window"
unzip -q "$dist/ashwicket-$version-windows-x64.zip" -d "$open/windows"
unzip -q "$dist/ashwicket-$version-web.zip" -d "$open/web"

# says WHAT ACTUAL EXPECTED: one line for each place the version is read from.
says() {
  if [[ "$2" == "$3" ]]; then pass "$1: $2"; else fail "$1 says '$2', not '$3'"; fi
}
says "the tarball's folder" "$(ls "$open/source")" "ashwicket-$version"
says "the tarball's commit time" "$(cat "$open/source/ashwicket-$version/packaging/commit-time")" \
  "$(git -C "$root" log -1 --format=%ct "$commit")"
for package in ashwicket ashwicket-window; do
  says "$package's Version" "$(dpkg-deb -f "$dist/${package}_$version-${revision}_$arch.deb" Version)" \
    "$version-$revision"
done
says "ashwicket --version" \
  "$(env -u DISPLAY "$open/terminal/usr/games/ashwicket" --version 2>&1 </dev/null)" "ashwicket $version"
says "ashwicket-window --version" \
  "$(env -u DISPLAY "$open/window/usr/games/ashwicket-window" --version 2>&1 </dev/null)" \
  "ashwicket-window $version"
says "the manual's version" \
  "$(zcat "$open/terminal/usr/share/man/man6/ashwicket.6.gz" | sed -nE 's/^\.TH .*"Ashwicket ([^"]*)".*/\1/p')" \
  "$version"
says "the Debian changelog's version" \
  "$(zcat "$open/terminal/usr/share/doc/ashwicket/changelog.Debian.gz" | sed -nE '1s/.*\(([^)]*)\).*/\1/p')" \
  "$version-$revision"
says "the AppStream release" \
  "$(sed -nE 's/.*<release version="([^"]*)".*/\1/p' "$open/window"/usr/share/metainfo/*.metainfo.xml)" "$version"
says "the Windows readme's first line" "$(head -n1 "$open/windows/ashwicket-windows-x64/README.txt" | tr -d '\r')" \
  "Ashwicket $version for Windows (64-bit)"
export WINEPREFIX="$root/build-windows/wine"
for program in ashwicket ashwicket-window; do
  says "$program.exe --version under Wine" \
    "$(env -u DISPLAY "$root/cmake/wine-run.sh" "$open/windows/ashwicket-windows-x64/$program.exe" --version \
      2>/dev/null </dev/null | tr -d '\r')" "$program $version"
done
wineserver -k 2>/dev/null || true
says "the page's help line tooltip" \
  "$(grep -o '<p id="how" title="[^"]*"' "$dist/ashwicket-$version.html" | sed 's/.*title="//; s/"$//')" \
  "Ashwicket $version"
if cmp -s "$open/web/index.html" "$dist/ashwicket-$version.html"; then
  pass "the web zip's index.html is ashwicket-$version.html"
else
  fail "the web zip's index.html is not ashwicket-$version.html"
fi

# Nothing of the machine: the folders the releases were built in (and this checkout, where
# the Windows dependencies were built), or the host's name, in any file of any artefact.
find "$open" -name '*.gz' ! -name '*.tar.gz' -exec gzip -dk {} +
machine=("$work" "$(cd "$root" && pwd -P)" "$root")
host=$(hostname)
((${#host} < 6)) || machine+=("$host")
found=$(for text in "${machine[@]}"; do grep -rlaF -- "$text" "$open" "$dist"; done | sort -u)
if [[ -z "$found" ]]; then
  pass "no artefact holds the build's folders or the host's name"
else
  fail "the build's folders or the host's name in: $(echo $found)"
fi

# The tarball alone, unpacked where no git is, is built and its packages checked.
mkdir -p "$work/tarball"
tar -xzf "$dist/ashwicket-$version.tar.gz" -C "$work/tarball" ||
  give_up "ashwicket-$version.tar.gz does not unpack"
release_build "$work/tarball/ashwicket-$version" "$work/tarball/build" "the source tarball alone"

if ((failures > 0)); then
  echo "$failures distribution check(s) failed" >&2
  exit 1
fi
echo "ok   [distribution] all checks in $((SECONDS - start)) s"
