#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the fuzz targets for
# a bounded time, then the tests in a release build, once more with
# AddressSanitizer and UndefinedBehaviorSanitizer, and once for 64-bit
# Windows, cross-built with mingw-w64 and run under wine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=$(nproc 2>/dev/null || echo 2)

# The window's tests run against a real X server, started here for each run.
with_display() {
  QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
}

echo "== fuzzing"
bash scripts/fuzz.sh

echo "== release build"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$jobs"
with_display ctest --test-dir build --output-on-failure -j"$jobs"

echo "== address and undefined behaviour sanitizers"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DLINTARO_SANITIZE=address,undefined -DLINTARO_BUILD_BENCHMARKS=OFF
cmake --build build-sanitize -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp":print_suppressions=0 \
  with_display ctest --test-dir build-sanitize --output-on-failure -j"$jobs"

echo "== windows (mingw-w64 cross build, tests under wine)"
bash scripts/test-windows.sh
