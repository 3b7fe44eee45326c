#!/usr/bin/env bash
# Runs a cross-built Windows program under Wine, quietly, in the project's own Wine prefix
# (build-windows/wine unless WINEPREFIX is set), without Wine's .NET and HTML engines, which
# nothing here needs and which Wine would otherwise offer to install. ctest runs the Windows
# test programs through this (CMAKE_CROSSCOMPILING_EMULATOR).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
export WINEPREFIX="${WINEPREFIX:-$here/../build-windows/wine}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
export WINEDEBUG="${WINEDEBUG:--all}"
exec wine "$@"
