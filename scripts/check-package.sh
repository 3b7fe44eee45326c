#!/usr/bin/env bash
# Makes the Debian package from a build (cpack -G DEB) and checks it: both programs in
# /usr/games, the manual, the desktop entry and the icons, the libraries it depends on, that
# the unpacked programs tell the project's version, that the manual renders without warnings,
# and that lintian finds nothing but the copyright file the project does not have yet (the
# programs hardened as Debian's are, the changelog there). Each failure is one line naming
# what is wrong.
#   scripts/check-package.sh BUILD_DIR      (after cmake --build BUILD_DIR)
# Needs: cpack, dpkg-deb and dpkg-shlibdeps (dpkg-dev), man (man-db), lintian.
set -uo pipefail

build=${1:?usage: scripts/check-package.sh BUILD_DIR}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
failures=0
fail() { echo "FAIL [package]: $*" >&2; failures=$((failures + 1)); }
give_up() { echo "FAIL [package]: $*" >&2; exit 1; }

version=$(sed -nE 's/^project\([A-Za-z]+ VERSION ([0-9]+(\.[0-9]+)*).*/\1/p' "$root/CMakeLists.txt")
[[ -n "$version" ]] || give_up "no project(... VERSION ...) in CMakeLists.txt"
[[ -f "$build/CPackConfig.cmake" ]] || give_up "$build is not a configured build folder (no CPackConfig.cmake)"

work=$(mktemp -d "${TMPDIR:-/tmp}/ashwicket-package.XXXXXX")
trap 'rm -rf "$work"' EXIT

revision=$(sed -nE 's/^set\(ASHWICKET_DEBIAN_REVISION ([0-9]+)\)/\1/p' "$root/packaging/CMakeLists.txt")
[[ -n "$revision" ]] || give_up "no ASHWICKET_DEBIAN_REVISION in packaging/CMakeLists.txt"
deb="$build/ashwicket_${version}-${revision}_$(dpkg --print-architecture).deb"
rm -f "$deb"
if ! (cd "$build" && cpack -G DEB) >"$work/cpack.log" 2>&1; then
  sed 's/^/| /' "$work/cpack.log" >&2
  give_up "cpack -G DEB failed"
fi
[[ -f "$deb" ]] || give_up "cpack made no $(basename "$deb")"

# What it holds, at Debian's paths.
dpkg-deb -c "$deb" | awk '{ print substr($6, 2) }' >"$work/contents"
for path in /usr/games/ashwicket /usr/games/ashwicket-window \
  /usr/share/man/man6/ashwicket.6.gz /usr/share/man/man6/ashwicket-window.6.gz \
  /usr/share/applications/ashwicket-window.desktop \
  /usr/share/icons/hicolor/scalable/apps/ashwicket.svg \
  /usr/share/icons/hicolor/48x48/apps/ashwicket.png \
  /usr/share/doc/ashwicket/changelog.Debian.gz; do
  grep -qxF "$path" "$work/contents" || fail "no $path in the package"
done

# Its control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[[ "$(field Package)" == ashwicket ]] || fail "Package is '$(field Package)', not ashwicket"
[[ "$(field Version)" == "$version-$revision" ]] ||
  fail "Version is '$(field Version)', not $version-$revision"
[[ "$(field Section)" == games ]] || fail "Section is '$(field Section)', not games"
[[ -n "$(field Maintainer)" ]] || fail "no Maintainer"
depends=$(field Depends)
for library in libc6 libncurses libsdl2 libpng libstdc++6; do
  [[ "$depends" == *"$library"* ]] || fail "Depends names no $library: '$depends'"
done

# The programs as unpacked, with no display and no terminal.
dpkg-deb -x "$deb" "$work/root" || give_up "dpkg-deb -x failed"
for program in ashwicket ashwicket-window; do
  answer=$(env -u DISPLAY -u WAYLAND_DISPLAY "$work/root/usr/games/$program" --version </dev/null 2>&1)
  [[ "$answer" == "$program $version" ]] ||
    fail "/usr/games/$program --version says '$answer', not '$program $version'"
done
exec_line=$(grep '^Exec=' "$work/root/usr/share/applications/ashwicket-window.desktop" 2>/dev/null)
[[ "$exec_line" == "Exec=/usr/games/ashwicket-window" ]] ||
  fail "the desktop entry's Exec is '$exec_line', not /usr/games/ashwicket-window"

# The manual, rendered as man shows it; any warning from groff fails.
page="$work/root/usr/share/man/man6/ashwicket.6.gz"
if MANWIDTH=80 man --warnings -l "$page" >"$work/page" 2>"$work/page.err"; then
  [[ ! -s "$work/page.err" ]] || fail "the manual renders with warnings: $(head -3 "$work/page.err" | tr '\n' ' ')"
  grep -q "Ashwicket $version" "$work/page" || fail "the manual does not name version $version"
else
  fail "man cannot render the manual: $(head -3 "$work/page.err" | tr '\n' ' ')"
fi

# Debian's own checks. The project has no licence yet, so no copyright file: that one may stay.
command -v lintian >/dev/null || give_up "lintian is not installed (scripts/install-deps.sh)"
lintian --no-cfg --display-level ">=info" "$deb" >"$work/lintian" 2>&1
if grep -vE '^[EWIP]: ashwicket: no-copyright-file' "$work/lintian" | grep -qE '^[EWIP]: '; then
  fail "lintian: $(grep -vE '^[EWIP]: ashwicket: no-copyright-file' "$work/lintian" | grep -E '^[EWIP]: ' | head -5 | tr '\n' ';')"
fi

if ((failures > 0)); then
  echo "$failures package check(s) failed" >&2
  exit 1
fi
echo "ok   [package] $(basename "$deb"): $(wc -l <"$work/contents") entries; Depends: $depends"
