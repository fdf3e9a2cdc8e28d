#!/usr/bin/env bash
# Builds lintaro.exe and lintaro-convert.exe for 64-bit Windows and writes
# dist/lintaro-VERSION-win64.zip: the two programs, linked statically so
# that they need nothing installed, a read-me and the licence.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

build=build-windows-package
cmake -S . -B "$build" --toolchain cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
  -DLINTARO_BUILD_APP=OFF -DLINTARO_BUILD_BENCHMARKS=OFF -DLINTARO_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc 2>/dev/null || echo 2)" --target lintaro-win32 lintaro-convert

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name=lintaro-$version-win64
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
mkdir "$stage/$name"

for program in src/win32/lintaro.exe src/cli/lintaro-convert.exe; do
  x86_64-w64-mingw32-strip -o "$stage/$name/$(basename "$program")" "$build/$program"
done
# Text files as Windows' own editor reads them: CR LF, and UTF-8 marked as
# such so that the Japanese shows whatever the code page.
windows_text() {
  printf '\xef\xbb\xbf'
  sed 's/$/\r/' "$1"
}
sed "s/@VERSION@/$version/" packaging/windows/README.txt >"$stage/README.txt.in"
windows_text "$stage/README.txt.in" >"$stage/$name/README.txt"
windows_text LICENSE >"$stage/$name/LICENSE.txt"

mkdir -p dist
rm -f "dist/$name.zip"
(cd "$stage" && TZ=UTC zip -q -r -X "$OLDPWD/dist/$name.zip" "$name")
echo "wrote dist/$name.zip"
zip -sf "dist/$name.zip"
