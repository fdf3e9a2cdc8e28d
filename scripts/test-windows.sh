#!/usr/bin/env bash
# Cross-builds the core, lintaro-convert and their tests for 64-bit Windows
# with mingw-w64 and runs the tests under wine, headless. scripts/test.sh
# calls it after scripts/setup.sh has installed the compilers and wine.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc 2>/dev/null || echo 2)
build=build-windows

cmake -S . -B "$build" --toolchain cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
  -DLINTARO_BUILD_APP=OFF -DLINTARO_BUILD_BENCHMARKS=OFF
cmake --build "$build" -j"$jobs"

# A prefix of its own, so that nothing of the user's ~/.wine is used or
# changed. No debugger: without it a crashing program exits 0 now and then.
# Wine reads Unix file names and arguments in the locale's character set:
# UTF-8, so that names outside any ANSI code page arrive intact.
export WINEPREFIX="$PWD/$build/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES=winedbg.exe=d
export LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY

# One persistent server for all tests, set up before the first one runs:
# otherwise every test pays for starting it, and its helper processes keep
# CTest's pipes open for seconds after a test has ended.
mkdir -p "$WINEPREFIX"
wineserver -p
trap 'wineserver -k 2>/dev/null || true' EXIT
wineboot -i
ctest --test-dir "$build" --output-on-failure -j"$jobs"
