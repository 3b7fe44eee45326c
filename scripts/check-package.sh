#!/usr/bin/env bash
# Makes the two Debian packages from a build (cpack -G DEB) and checks them: ashwicket (the
# terminal game and its plain lines, with no SDL2 or X11) and ashwicket-window (the window, its
# menu entry, icons and software-centre entry). Each holds its files at Debian's paths, its
# copyright and changelog, the libraries it depends on and nothing of the other's; the
# unpacked programs tell the project's version; the manual renders without warnings; lintian
# --pedantic, desktop-file-validate and appstreamcli find nothing. A plain `cmake --install`
# gets none of the Debian-only files and writes nothing into the build folder. Each failure is
# one line naming what is wrong.
#   scripts/check-package.sh BUILD_DIR      (after cmake --build BUILD_DIR)
# Needs: cpack, dpkg-deb and dpkg-shlibdeps (dpkg-dev), man (man-db), lintian,
# desktop-file-validate (desktop-file-utils), appstreamcli (appstream).
set -uo pipefail

build=${1:?usage: scripts/check-package.sh BUILD_DIR}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
failures=0
fail() { echo "FAIL [package]: $*" >&2; failures=$((failures + 1)); }
give_up() { echo "FAIL [package]: $*" >&2; exit 1; }

version=$(sed -nE 's/^project\([A-Za-z]+ VERSION ([0-9]+(\.[0-9]+)*).*/\1/p' "$root/CMakeLists.txt")
[[ -n "$version" ]] || give_up "no project(... VERSION ...) in CMakeLists.txt"
[[ -f "$build/CPackConfig.cmake" ]] || give_up "$build is not a configured build folder (no CPackConfig.cmake)"
revision=$(sed -nE 's/^set\(ASHWICKET_DEBIAN_REVISION ([0-9]+)\)/\1/p' "$root/packaging/CMakeLists.txt")
[[ -n "$revision" ]] || give_up "no ASHWICKET_DEBIAN_REVISION in packaging/CMakeLists.txt"
appstream_id=$(sed -nE 's/^ASHWICKET_APPSTREAM_ID:STRING=(.*)/\1/p' "$build/CMakeCache.txt")
[[ -n "$appstream_id" ]] || give_up "$build was configured without the window (ASHWICKET_WINDOW=OFF)"
for tool in lintian desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || give_up "$tool is not installed (scripts/install-deps.sh)"
done

work=$(mktemp -d "${TMPDIR:-/tmp}/ashwicket-package.XXXXXX")
trap 'rm -rf "$work"' EXIT

arch=$(dpkg --print-architecture)
terminal_deb="$build/ashwicket_${version}-${revision}_$arch.deb"
window_deb="$build/ashwicket-window_${version}-${revision}_$arch.deb"
rm -f "$terminal_deb" "$window_deb"
if ! (cd "$build" && cpack -G DEB) >"$work/cpack.log" 2>&1; then
  sed 's/^/| /' "$work/cpack.log" >&2
  give_up "cpack -G DEB failed"
fi
for deb in "$terminal_deb" "$window_deb"; do
  [[ -f "$deb" ]] || give_up "cpack made no $(basename "$deb")"
done

# check_contents DEB PATH...: each PATH is in the package; the package holds no file of the
# other package's (a line of $work/<package>.not).
contents() { dpkg-deb -c "$1" | awk '{ print substr($6, 2) }'; }
check_contents() {
  local deb=$1 path
  shift
  contents "$deb" >"$work/contents"
  for path in "$@"; do
    grep -qxF "$path" "$work/contents" || fail "no $path in $(basename "$deb")"
  done
}
doc=/usr/share/doc
check_contents "$terminal_deb" /usr/games/ashwicket /usr/share/man/man6/ashwicket.6.gz \
  $doc/ashwicket/changelog.Debian.gz $doc/ashwicket/copyright $doc/ashwicket/README.md \
  $doc/ashwicket/font_8x16.copyright.txt /usr/share/lintian/overrides/ashwicket
check_contents "$window_deb" /usr/games/ashwicket-window /usr/share/man/man6/ashwicket-window.6.gz \
  /usr/share/applications/ashwicket-window.desktop \
  /usr/share/icons/hicolor/scalable/apps/ashwicket.svg \
  /usr/share/icons/hicolor/48x48/apps/ashwicket.png \
  "/usr/share/metainfo/$appstream_id.metainfo.xml" \
  $doc/ashwicket-window/changelog.Debian.gz $doc/ashwicket-window/copyright \
  /usr/share/lintian/overrides/ashwicket-window
# No file in both (folders aside).
comm -12 <(contents "$terminal_deb" | grep -v '/$' | sort) <(contents "$window_deb" | grep -v '/$' | sort) \
  >"$work/both"
[[ ! -s "$work/both" ]] || fail "in both packages: $(tr '\n' ' ' <"$work/both")"

# Their control fields.
field() { dpkg-deb -f "$1" "$2"; }
for deb in "$terminal_deb" "$window_deb"; do
  name=$(basename "$deb" | cut -d_ -f1)
  [[ "$(field "$deb" Package)" == "$name" ]] || fail "Package is '$(field "$deb" Package)', not $name"
  [[ "$(field "$deb" Version)" == "$version-$revision" ]] ||
    fail "$name: Version is '$(field "$deb" Version)', not $version-$revision"
  [[ "$(field "$deb" Section)" == games ]] || fail "$name: Section is '$(field "$deb" Section)', not games"
  [[ -n "$(field "$deb" Maintainer)" ]] || fail "$name: no Maintainer"
done
terminal_depends=$(field "$terminal_deb" Depends)
window_depends=$(field "$window_deb" Depends)
for library in libc6 libncurses libstdc++6; do
  [[ "$terminal_depends" == *"$library"* ]] || fail "ashwicket's Depends names no $library: '$terminal_depends'"
done
for library in libsdl2 libpng libx11; do
  [[ "$terminal_depends" != *"$library"* ]] || fail "ashwicket depends on $library: '$terminal_depends'"
done
for library in "ashwicket (= $version-$revision)" libc6 libsdl2 libpng libx11 libstdc++6; do
  [[ "$window_depends" == *"$library"* ]] || fail "ashwicket-window's Depends names no $library: '$window_depends'"
done

# The programs as unpacked, with no display and no terminal.
dpkg-deb -x "$terminal_deb" "$work/root" && dpkg-deb -x "$window_deb" "$work/root" ||
  give_up "dpkg-deb -x failed"
for program in ashwicket ashwicket-window; do
  answer=$(env -u DISPLAY -u WAYLAND_DISPLAY "$work/root/usr/games/$program" --version </dev/null 2>&1)
  [[ "$answer" == "$program $version" ]] ||
    fail "/usr/games/$program --version says '$answer', not '$program $version'"
done
entry="$work/root/usr/share/applications/ashwicket-window.desktop"
exec_line=$(grep '^Exec=' "$entry" 2>/dev/null)
[[ "$exec_line" == "Exec=/usr/games/ashwicket-window" ]] ||
  fail "the desktop entry's Exec is '$exec_line', not /usr/games/ashwicket-window"
desktop-file-validate "$entry" >"$work/desktop" 2>&1 && [[ ! -s "$work/desktop" ]] ||
  fail "desktop-file-validate: $(head -3 "$work/desktop" | tr '\n' ' ')"
metainfo="$work/root/usr/share/metainfo/$appstream_id.metainfo.xml"
appstreamcli validate --no-net --pedantic "$metainfo" >"$work/appstream" 2>&1 ||
  fail "appstreamcli validate: $(grep -E '^[EWIP]:' "$work/appstream" | head -5 | tr '\n' ' ')"

# The manual, rendered as man shows it; any warning from groff fails.
page="$work/root/usr/share/man/man6/ashwicket.6.gz"
if MANWIDTH=80 man --warnings -l "$page" >"$work/page" 2>"$work/page.err"; then
  [[ ! -s "$work/page.err" ]] || fail "the manual renders with warnings: $(head -3 "$work/page.err" | tr '\n' ' ')"
  grep -q "Ashwicket $version" "$work/page" || fail "the manual does not name version $version"
else
  fail "man cannot render the manual: $(head -3 "$work/page.err" | tr '\n' ' ')"
fi

# Debian's own checks, the pedantic ones included.
lintian --no-cfg --info --pedantic "$terminal_deb" "$window_deb" >"$work/lintian" 2>&1
if grep -qE '^[EWIPX]: ' "$work/lintian"; then
  fail "lintian: $(grep -E '^[EWIPX]: ' "$work/lintian" | head -5 | tr '\n' ';')"
fi

# A plain install: every file of the two packages but the Debian-only ones, and nothing new in
# the build folder but CMake's own list of what it installed.
touch "$work/before-install"
sleep 1  # a file written in the same second would not be newer
DESTDIR="$work/installed" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
  fail "cmake --install failed: $(tail -3 "$work/install.log" | tr '\n' ' ')"
(cd "$work/installed" && find . ! -type d | sed 's/^\.//' | sort) >"$work/install.files"
for path in $doc/ashwicket/changelog.Debian.gz $doc/ashwicket/copyright \
  /usr/share/lintian/overrides/ashwicket $doc/ashwicket-window; do
  ! grep -q "^$path" "$work/install.files" || fail "cmake --install puts Debian's $path in place"
done
for path in /usr/games/ashwicket /usr/games/ashwicket-window $doc/ashwicket/README.md \
  /usr/share/applications/ashwicket-window.desktop "/usr/share/metainfo/$appstream_id.metainfo.xml"; do
  grep -qxF "$path" "$work/install.files" || fail "cmake --install puts no $path in place"
done
find "$build" -newer "$work/before-install" ! -type d ! -name install_manifest.txt >"$work/written"
[[ ! -s "$work/written" ]] || fail "cmake --install wrote into the build folder: $(head -3 "$work/written" | tr '\n' ' ')"

if ((failures > 0)); then
  echo "$failures package check(s) failed" >&2
  exit 1
fi
for deb in "$terminal_deb" "$window_deb"; do
  echo "ok   [package] $(basename "$deb"): $(contents "$deb" | grep -vc '/$') files; Depends: $(field "$deb" Depends)"
done
