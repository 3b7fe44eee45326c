#!/usr/bin/env bash
# Makes a release of the checked-out commit, every artefact in one folder (dist/ unless given):
#   ashwicket-VERSION.tar.gz                 the source, the committed tree only (git archive)
#   ashwicket_VERSION-1_ARCH.deb             the terminal game's Debian package
#   ashwicket-window_VERSION-1_ARCH.deb      the window's Debian package
#   ashwicket-VERSION-windows-x64.zip        the Windows programs
#   ashwicket-VERSION.html                   the page
#   ashwicket-VERSION-web.zip                the page as index.html, for hosts of zipped web games
#   SHA256SUMS                               the checksums of all of them (sha256sum -c SHA256SUMS)
# Everything but the tarball is built from the tarball itself, unpacked, so what is published
# is what the source builds. The same commit gives the same bytes wherever and whenever it is
# built: the time stamps are the commit's (SOURCE_DATE_EPOCH), the build folders' paths are
# mapped away, and the machine's locale, time zone, umask and compiler flags are left out.
#
#   scripts/release.sh [--work DIR] [FOLDER]
# --work: where it builds (default build-release/); the Windows dependencies are taken from,
# or built once into, this checkout's build-windows/deps. JOBS sets the parallel jobs.
# Earlier artefacts in FOLDER are replaced; nothing else there is touched.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
work="$root/build-release"
dist="$root/dist"
while [ $# -gt 0 ]; do
  case "$1" in
    --work) work="${2:?--work needs a folder}"; shift 2 ;;
    -*) echo "usage: scripts/release.sh [--work DIR] [FOLDER]" >&2; exit 2 ;;
    *) dist="$1"; shift ;;
  esac
done
jobs="${JOBS:-$(nproc)}"

# Nothing of the machine reaches the artefacts: its locale, time zone, umask, compiler choice
# and flags.
export LC_ALL=C.UTF-8 TZ=UTC
unset LANG LANGUAGE CFLAGS CXXFLAGS CPPFLAGS LDFLAGS CC CXX MAKEFLAGS
umask 022

started=$SECONDS
mkdir -p "$dist" "$work/logs"
dist=$(cd "$dist" && pwd)
work=$(cd "$work" && pwd)

# step NAME COMMAND...: runs one step with its output in a log, and says it on one line, with
# its time; a step that fails ends the release with one line naming it.
step() {
  local step_name="$1" log="$work/logs/${1//[^[:alnum:].]/-}.log" step_started=$SECONDS
  shift
  printf 'release: %s ... ' "$step_name"
  # Not under `if`, which would keep -e from stopping the step at its first failure.
  set +e
  (set -e; "$@") >"$log" 2>&1
  local status=$?
  set -e
  if [ "$status" -eq 0 ]; then
    echo "$((SECONDS - step_started)) s"
  else
    echo "failed"
    tail -n 20 "$log" | sed 's/^/| /' >&2
    echo "release: FAILED at \"$step_name\" (its whole log: $log)" >&2
    exit 1
  fi
}

commit=$(git -C "$root" rev-parse HEAD 2>/dev/null) || {
  echo "release: FAILED: $root is not a git checkout (the release is made from a commit)" >&2
  exit 1
}
version=$(git -C "$root" show HEAD:CMakeLists.txt |
  sed -nE 's/^project\([A-Za-z]+ VERSION ([0-9]+(\.[0-9]+)*).*/\1/p')
[ -n "$version" ] || { echo "release: FAILED: no project(... VERSION ...) in CMakeLists.txt" >&2; exit 1; }
SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct HEAD)
export SOURCE_DATE_EPOCH
name="ashwicket-$version"
src="$work/$name"
echo "release: $name from commit $commit ($(date -u -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S UTC')) into $dist"
if [ -n "$(git -C "$root" status --porcelain --untracked-files=no)" ]; then
  echo "release: note: the changes not committed are not in the release"
fi

install_packages() {
  local packages=(
    git gzip cmake g++ make pkg-config            # the source tarball, the build
    libncurses-dev libsdl2-dev libpng-dev libx11-dev  # the terminal game and the window
    dpkg-dev                                      # the Debian packages (dpkg-shlibdeps)
    emscripten node-acorn                         # the page
    zip                                           # the zips; build-windows.sh installs the rest
  )
  local missing=() package
  for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return
  echo "Installing: ${missing[*]}"
  local as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
    --no-install-recommends -o DPkg::Lock::Timeout=900 "${missing[@]}"
}

# The committed tree, its files in the order git keeps them, owned by root, modes 644 and 755,
# all with the commit's time (git archive's own); gzip without a name or time.
source_tarball() {
  rm -f "$dist/$name.tar.gz"
  git -C "$root" -c tar.umask=0022 archive --format=tar --prefix="$name/" HEAD |
    gzip -9n >"$dist/$name.tar.gz"
  rm -rf "$src" "$work/build" "$work/build-web" "$work/web"
  tar -xzf "$dist/$name.tar.gz" -C "$work"
}

debian_packages() {
  cmake -S "$src" -B "$work/build" -DASHWICKET_TESTS=OFF
  cmake --build "$work/build" -j"$jobs" --target package_contents
  (cd "$work/build" && cpack -G DEB)
  rm -f "$dist"/ashwicket_*.deb "$dist"/ashwicket-window_*.deb
  cp "$work/build"/ashwicket_*.deb "$work/build"/ashwicket-window_*.deb "$dist/"
}

# The tarball's own build-windows.sh, with the dependencies of this checkout (built there once).
windows_zip() {
  mkdir -p "$root/build-windows/deps" "$src/build-windows"
  ln -sfn "$(cd "$root/build-windows/deps" && pwd -P)" "$src/build-windows/deps"
  JOBS="$jobs" "$src/scripts/build-windows.sh" --zip
  cp "$src/build-windows/ashwicket-windows-x64.zip" "$dist/$name-windows-x64.zip"
}

# The page, and the same page as index.html in a zip (name, time and mode fixed as above).
web_page() {
  emcmake cmake -S "$src" -B "$work/build-web"
  cmake --build "$work/build-web" -j"$jobs" --target web_page
  cp "$work/build-web/ashwicket.html" "$dist/$name.html"
  mkdir -p "$work/web"
  cp "$work/build-web/ashwicket.html" "$work/web/index.html"
  chmod 644 "$work/web/index.html"
  touch -d "@$SOURCE_DATE_EPOCH" "$work/web/index.html"
  rm -f "$dist/$name-web.zip"
  (cd "$work/web" && zip -q -X "$dist/$name-web.zip" index.html)
}

checksums() (
  cd "$dist"
  # shellcheck disable=SC2046  # the artefacts' names, which have no spaces
  sha256sum -- $(ls -1 "$name.tar.gz" ashwicket_*.deb ashwicket-window_*.deb \
    "$name-windows-x64.zip" "$name.html" "$name-web.zip" | LC_ALL=C sort) >SHA256SUMS
)

step "installing what the release needs" install_packages
step "source tarball $name.tar.gz" source_tarball
step "Debian packages (from the tarball)" debian_packages
step "Windows zip $name-windows-x64.zip (from the tarball)" windows_zip
step "page $name.html and $name-web.zip (from the tarball)" web_page
step "SHA256SUMS" checksums
ls -l "$dist"
echo "release: $name done in $((SECONDS - started)) s: $dist"
