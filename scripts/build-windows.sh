#!/usr/bin/env bash
# Cross-builds the Windows programs on Debian with MinGW-w64, into build-windows/:
#   build-windows/build/ashwicket.exe, build-windows/build/ashwicket-window.exe, the unit tests,
#   and build-windows/ashwicket-windows-x64.zip for players.
#
# SDL2 and libpng for Windows are not in Debian's archive; they are built once from Debian's own
# source packages (apt-get source, through a private source list and apt state, so that the
# system's apt configuration is left alone) and kept in build-windows/deps/, as is GoogleTest,
# built from the sources Debian's googletest package installs. A second run only rebuilds the
# game. Everything is linked statically: the programs need nothing but Windows' own DLLs.
#
#   scripts/build-windows.sh          the dependencies if missing, the programs, the zip
#   scripts/build-windows.sh --deps   the dependencies only
#   scripts/build-windows.sh --zip    the dependencies if missing, the programs, the zip: no tests
# JOBS sets the parallel jobs (default: the number of processors).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root="$PWD"
out="$root/build-windows"
# The dependencies' own path, also where build-windows/deps is a link to them elsewhere: it is
# the path their CMake files record.
mkdir -p "$out/deps"
deps="$(cd "$out/deps" && pwd -P)"
prefix="$deps/prefix"
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
jobs="${JOBS:-$(nproc)}"
triple=x86_64-w64-mingw32

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

install_packages() {
  local packages=(
    cmake make pkg-config dpkg-dev            # the build; dpkg-dev unpacks source packages
    g++-mingw-w64-x86-64-posix libz-mingw-w64-dev  # the compiler, zlib for libpng
    googletest                                # GoogleTest's sources, built for Windows
    wine wine64                               # the tests run the programs under Wine
    zip man-db groff-base                     # the players' zip and its text manual
  )
  local missing=() package
  for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return
  echo "Installing: ${missing[*]}" >&2
  "${as_root[@]}" apt-get update -qq
  # Waits for another apt or dpkg to finish rather than failing on its lock.
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
    --no-install-recommends -o DPkg::Lock::Timeout=900 "${missing[@]}" >/dev/null
}

# apt with its own source list (deb-src lines for the Debian archives the system already uses),
# its own lists and its own cache, so that neither the system's sources nor its package lists
# change.
private_apt_options=(
  -o "Dir::Etc::SourceList=$deps/apt/sources.list" -o "Dir::Etc::SourceParts=$deps/apt/sources.list.d"
  -o "Dir::State::Lists=$deps/apt/lists" -o "Dir::Cache=$deps/apt/cache"
)
# As root, apt would hand the downloads to its _apt user, which cannot write our folders.
[ "$(id -u)" -ne 0 ] || private_apt_options+=(-o APT::Sandbox::User=root)
private_apt() { apt-get "${private_apt_options[@]}" "$@"; }
private_apt_cache() { apt-cache "${private_apt_options[@]}" "$@"; }

prepare_private_apt() {
  local dir="$deps/apt"
  [ -s "$dir/sources.list" ] && return
  mkdir -p "$dir/sources.list.d" "$dir/lists/partial" "$dir/cache/archives/partial"
  local keyring=/usr/share/keyrings/debian-archive-keyring.gpg signed=""
  [ -r "$keyring" ] && signed="[signed-by=$keyring] "
  apt-get indextargets --format '$(ORIGIN) $(IDENTIFIER) $(REPO_URI) $(RELEASE) $(COMPONENT)' |
    awk -v signed="$signed" '$1 == "Debian" && $2 == "Packages" {
      print "deb-src " signed $3 " " $4 " " $5 }' | sort -u >"$dir/sources.list.new"
  if [ ! -s "$dir/sources.list.new" ]; then
    echo "build-windows: apt uses no Debian archive to fetch SDL2's and libpng's sources from" >&2
    exit 1
  fi
  mv "$dir/sources.list.new" "$dir/sources.list"
  private_apt update -qq
}

# Unpacks Debian's source package $1 into deps/src/ and prints its folder. The newest version
# the archives list comes first; should a mirror not have its files (yet), the next one is taken.
fetch_source() {
  local name="$1" existing version
  mkdir -p "$deps/src"
  existing="$(find "$deps/src" -mindepth 1 -maxdepth 1 -type d -name "$name-*" | head -n1)"
  if [ -z "$existing" ]; then
    prepare_private_apt
    for version in $(private_apt_cache showsrc "$name" | sed -n 's/^Version: //p'); do
      if (cd "$deps/src" && private_apt source -qq "$name=$version" >&2); then
        break
      fi
      echo "build-windows: $name $version could not be fetched; trying an older one" >&2
    done
    existing="$(find "$deps/src" -mindepth 1 -maxdepth 1 -type d -name "$name-*" | head -n1)"
  fi
  if [ -z "$existing" ]; then
    echo "build-windows: no source of $name could be fetched" >&2
    exit 1
  fi
  echo "$existing"
}

# Builds and installs a CMake project for Windows into the prefix: $1 its name (for the stamp),
# $2 its source folder, then its cache options. The dependencies' folder is mapped to `deps` in
# what the compiler writes (SDL2's assertions keep their file names), so that the programs are
# the same wherever the dependencies were built.
build_dependency() {
  local name="$1" source="$2" map="-ffile-prefix-map=$deps=deps"
  shift 2
  cmake -S "$source" -B "$deps/build/$name" -G "Unix Makefiles" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DASHWICKET_MINGW_PREFIX="$prefix" \
    -DCMAKE_C_FLAGS="$map" -DCMAKE_CXX_FLAGS="$map" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >/dev/null
  cmake --build "$deps/build/$name" -j"$jobs" >/dev/null
  cmake --install "$deps/build/$name" >/dev/null
  touch "$deps/$name.done"
}

build_dependencies() {
  local started=$SECONDS source_dir
  if [ ! -e "$deps/sdl2.done" ]; then
    echo "build-windows: SDL2 for Windows, from Debian's libsdl2 source (a few minutes)" >&2
    # The window only opens a video window: no sound, joysticks, haptics or sensors.
    source_dir="$(fetch_source libsdl2)"
    build_dependency sdl2 "$source_dir" -DSDL_SHARED=OFF -DSDL_STATIC=ON \
      -DSDL_TEST=OFF -DSDL_AUDIO=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF \
      -DSDL_SENSOR=OFF
  fi
  if [ ! -e "$deps/libpng.done" ]; then
    echo "build-windows: libpng for Windows, from Debian's libpng1.6 source" >&2
    source_dir="$(fetch_source libpng1.6)"
    build_dependency libpng "$source_dir" -DPNG_SHARED=OFF -DPNG_STATIC=ON \
      -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DZLIB_USE_STATIC_LIBS=ON
  fi
  if [ ! -e "$deps/googletest.done" ]; then
    echo "build-windows: GoogleTest for Windows, from /usr/src/googletest" >&2
    build_dependency googletest /usr/src/googletest -DBUILD_GMOCK=OFF
  fi
  [ $((SECONDS - started)) -lt 2 ] || echo "build-windows: dependencies took $((SECONDS - started)) s" >&2
}

# $1: ON to build the tests too, OFF for the programs alone.
build_game() {
  cmake -S "$root" -B "$out/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DASHWICKET_MINGW_PREFIX="$prefix" -DASHWICKET_WERROR=ON -DASHWICKET_TESTS="$1" >/dev/null
  cmake --build "$out/build" -j"$jobs"
}

# What a Windows program takes from DLLs: only Windows' own may be named here.
imported_dlls() {
  "$triple-objdump" -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p' | sort -f
}

# Text for Windows: CRLF line ends.
crlf() { sed 's/\r*$/\r/'; }

# The time the programs' headers and the zip's files carry: SOURCE_DATE_EPOCH if set, else the
# commit's (from a source tarball, which git archive wrote into packaging/commit-time, or from
# git). MinGW's linker would otherwise stamp the programs with the time they were linked.
source_date_epoch() {
  local epoch="${SOURCE_DATE_EPOCH:-}"
  [[ "$epoch" =~ ^[0-9]+$ ]] || epoch="$(head -n1 packaging/commit-time)"
  [[ "$epoch" =~ ^[0-9]+$ ]] || epoch="$(git -C "$root" log -1 --format=%ct 2>/dev/null)" || true
  [[ "$epoch" =~ ^[0-9]+$ ]] || epoch="$(date +%s)"
  echo "$epoch"
}

# The players' zip: the two programs (without their debugging symbols), a README and the manual
# as text, in one folder. The same programs give the same zip: its files in name order, with
# the commit's time (in UTC: zip keeps local times) and fixed modes, and nothing of the
# machine's users (zip -X).
pack_zip() {
  local build="$out/build" name=ashwicket-windows-x64
  local stage="$out/zip/$name" program
  rm -rf "$out/zip" "$out/$name.zip"
  mkdir -p "$stage"
  for program in ashwicket.exe ashwicket-window.exe; do
    if [ ! -f "$build/$program" ]; then
      echo "build-windows: $build/$program was not built" >&2
      exit 1
    fi
    "$triple-strip" -o "$stage/$program" "$build/$program"
    echo "build-windows: $program imports: $(imported_dlls "$stage/$program" | tr '\n' ' ')" >&2
  done
  crlf <"$build/packaging/windows-readme.txt" >"$stage/README.txt"
  # The manual page as groff sets it for a terminal, without its bold and underlining.
  groff -man -Tutf8 -P-cbou "$build/packaging/ashwicket.6" | crlf >"$stage/ashwicket-manual.txt"
  find "$out/zip" -type d -exec chmod 755 {} + -o -type f -exec chmod 644 {} +
  chmod 755 "$stage"/*.exe
  find "$out/zip" -exec touch -d "@$SOURCE_DATE_EPOCH" {} +
  (cd "$out/zip" && find "$name" | LC_ALL=C sort | TZ=UTC zip -q -X -@ "$out/$name.zip")
  echo "build-windows: $out/$name.zip ($(stat -c %s "$out/$name.zip") bytes)" >&2
}

install_packages
build_dependencies
[ "${1:-}" = --deps ] && exit 0
SOURCE_DATE_EPOCH="$(source_date_epoch)"
export SOURCE_DATE_EPOCH
if [ "${1:-}" = --zip ]; then build_game OFF; else build_game ON; fi
pack_zip
