#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, if any are missing.
# Runs apt-get as root, or through sudo for anyone else.
#   scripts/install-deps.sh          the game in the terminal and the window, and their tests
#   scripts/install-deps.sh --web    also the browser page and its tests (Emscripten, Chromium, Firefox ESR, WebKitGTK, Orca)
set -euo pipefail

packages=(
  cmake g++ make pkg-config       # the build
  libncurses-dev                  # the terminal version
  libsdl2-dev libpng-dev libx11-dev  # the window version, its screenshots, its window manager checks
  console-setup-linux             # the console fonts the kept screen font is checked against
  libgtest-dev                    # unit tests
  tmux                            # the terminal version, end to end
  xvfb xdotool imagemagick x11-apps x11-utils openbox wmctrl  # the window version, end to end
  clang libclang-rt-14-dev        # the sanitizer build and the fuzz targets (libFuzzer)
  python3 procps strace           # benchmarks and process figures
  dpkg-dev man-db lintian         # the Debian packages (cpack's dpkg-shlibdeps), their manual, their checks
  desktop-file-utils appstream    # the window's desktop entry and software-centre entry, checked
  git                             # the packages built twice from the last commit
  g++-mingw-w64-x86-64-posix libz-mingw-w64-dev googletest  # the Windows programs, cross-built
  wine wine64 zip groff-base      # the Windows programs' tests under Wine, and the players' zip
)

# The browser page: Emscripten (its optimiser needs acorn), and Chromium for the tests, which
# npm drives; and a screen reader to listen to it on a headless desktop (Xvfb and xdotool are
# in the list above), with a braille display drawn into a tmux pane (BRLTTY; ss finds it a free
# port) and a terminal Orca can read, for plain play (xfce4-terminal; Orca cannot read xterm).
if [ "${1:-}" = --web ]; then
  packages+=(emscripten node-acorn chromium)
  packages+=(firefox-esr webkit2gtk-driver)   # the page's tests in the two other engines
  packages+=(orca speech-dispatcher speech-dispatcher-espeak-ng dbus-x11 at-spi2-core)
  packages+=(brltty iproute2 xfce4-terminal)
  # npm comes with some Node.js packages (NodeSource's) and separately with Debian's.
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}" >&2
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
