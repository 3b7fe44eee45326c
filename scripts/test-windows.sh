#!/usr/bin/env bash
# The Windows programs, cross-built and tested under Wine: the build and the players' zip
# (scripts/build-windows.sh), the unit tests through ctest, plain play's long game against the
# Linux program's, the window's screenshot of the opening page against the Linux window's, and
# the console edition in tmux where the tree has its test.
#   scripts/test-windows.sh        (Windows builds in build-windows/, the Linux programs in build/)
# Wine runs in a prefix of its own, build-windows/wine, made on first use.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
started=$SECONDS

JOBS="${JOBS:-$(nproc)}" ./scripts/build-windows.sh
echo "test-windows: built in $((SECONDS - started)) s" >&2

export WINEPREFIX="$PWD/build-windows/wine" WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all
stop_wine() { wineserver -k 2>/dev/null || true; }
trap stop_wine EXIT
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  env -u DISPLAY wine wineboot --init >/dev/null 2>&1
fi

# Every suite runs, whatever an earlier one found; the verdict comes at the end.
failed=0
suite() {
  local suite_started=$SECONDS
  if ! "$@"; then
    echo "test-windows: FAILED: $*" >&2
    failed=1
  fi
  echo "test-windows: $* took $((SECONDS - suite_started)) s" >&2
}

# The programs import nothing but Windows' own DLLs: each of them is one Wine provides.
only_windows_dlls() {
  local program dll missing=0
  for program in ashwicket.exe ashwicket-window.exe; do
    while read -r dll; do
      if [ ! -e "$WINEPREFIX/drive_c/windows/system32/${dll,,}" ]; then
        echo "FAIL $program imports $dll, which is not Windows' own" >&2
        missing=1
      fi
    done < <(x86_64-w64-mingw32-objdump -p "build-windows/build/$program" |
      sed -n 's/^[[:space:]]*DLL Name: //p')
  done
  [ "$missing" = 0 ] && echo "ok   both programs import only Windows' own DLLs"
}
suite only_windows_dlls
suite ctest --test-dir build-windows/build --output-on-failure

# The Linux programs to compare with.
if [ ! -x build/ashwicket ] || [ ! -x build/ashwicket-window ]; then
  cmake -S . -B build -DASHWICKET_WERROR=ON >/dev/null
  cmake --build build -j"${JOBS:-$(nproc)}" --target ashwicket ashwicket-window
fi
suite bash tests/e2e/windows_plain.sh build-windows/build build
suite bash tests/e2e/windows_window.sh build-windows/build build
if [ -f tests/e2e/windows_console.sh ]; then
  suite bash tests/e2e/windows_console.sh build-windows/build
fi
suite bash tests/e2e/windows_kept.sh build-windows/build
echo "test-windows: done in $((SECONDS - started)) s" >&2
exit "$failed"
