#!/usr/bin/env bash
# Cross-builds the core, lintaro-convert, the window lintaro.exe and their
# tests for 64-bit Windows with mingw-w64 and runs the tests under wine, on a
# virtual X server of its own. scripts/test.sh calls it after
# scripts/setup.sh has installed the compilers, wine and the X tools.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc 2>/dev/null || echo 2)
build=build-windows

if [ -z "${LINTARO_INSIDE_XVFB:-}" ]; then
  cmake -S . -B "$build" --toolchain cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
    -DLINTARO_BUILD_APP=OFF -DLINTARO_BUILD_BENCHMARKS=OFF
  cmake --build "$build" -j"$jobs"
  # The window needs a display; the other tests do not mind one.
  LINTARO_INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi

export WINEPREFIX="$PWD/$build/wineprefix"
source scripts/wine-prefix.sh
lintaro_wine_prefix
# Now and then wine fails to start a program, or loses its output: a test
# that ran in a few hundredths of a second and printed nothing. A failed test
# runs once more, alone, and the leg fails only when it fails again; the
# first failure stays in the log above.
if ! ctest --test-dir "$build" --output-on-failure -j"$jobs"; then
  echo "== the tests that failed under wine, once more, one at a time"
  ctest --test-dir "$build" --output-on-failure --rerun-failed
fi
