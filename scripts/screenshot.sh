#!/usr/bin/env bash
# Runs a window under a virtual X server, converts a bundled example
# through the open-file dialog as a person would, and saves the window:
#   scripts/screenshot.sh [FILE]            the Qt window, docs/screenshot.png
#   scripts/screenshot.sh --windows [FILE]  lintaro.exe under wine,
#                                           docs/screenshot-windows.png
set -euo pipefail
cd "$(dirname "$0")/.."

windows=
if [ "${1:-}" = --windows ]; then
  windows=1
  shift
fi
default=docs/screenshot.png
[ -n "$windows" ] && default=docs/screenshot-windows.png
output=$(realpath -m "${1:-$default}")
# A folder of its own, so that the picture shows no path of this machine.
example=/tmp/lintaro/examples/polyline_3d.csv

if [ -z "${LINTARO_INSIDE_XVFB:-}" ]; then
  bash scripts/setup.sh --screenshot
  if [ -n "$windows" ]; then
    cmake -S . -B build-windows --toolchain cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
      -DLINTARO_BUILD_APP=OFF -DLINTARO_BUILD_BENCHMARKS=OFF >/dev/null
    cmake --build build-windows -j2 --target lintaro-win32 >/dev/null
  else
    cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build build -j2 --target lintaro >/dev/null
  fi
  LINTARO_INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" ${windows:+--windows} "$output"
fi

mkdir -p "$(dirname "$example")" "$(dirname "$output")"
cp examples/polyline_3d.csv "$example"

if [ -n "$windows" ]; then
  export WINEPREFIX="$PWD/build-windows/wineprefix"
  source scripts/wine-prefix.sh
  source scripts/wine-window.sh
  lintaro_wine_prefix
  wine build-windows/src/win32/lintaro.exe &
  program=$!
  trap 'kill "$program" 2>/dev/null || true; wineserver -k 2>/dev/null || true' EXIT
  window=$(window_of "$program" '^Lintaro')
  measure_frame "$window" 569 401
  click_client "$window" 44 20  # ファイル参照
  choose_in_dialog "$program" "$(winepath -w "$example")"
  focus "$window"
  sleep 1
  xdotool mousemove 1000 700
  sleep 0.5
  import -window "$window" "$output"
  echo "saved $output"
  exit 0
fi

export QT_QPA_PLATFORM=xcb LANG=C.UTF-8
build/src/app/lintaro &
program=$!
trap 'kill "$program" 2>/dev/null || true' EXIT

window=$(xdotool search --sync --onlyvisible --name '^Lintaro' | head -n 1)
sleep 1
# "ファイル参照" at 0, 8, 89 x 25.
xdotool mousemove --window "$window" 44 20 click 1
dialog=$(xdotool search --sync --onlyvisible --name '^Open' | head -n 1)
sleep 1
xdotool windowfocus --sync "$dialog"
xdotool type --delay 20 "$example"
xdotool key Return
# The dialog goes and the conversion fills the output area.
while xdotool search --onlyvisible --name '^Open' >/dev/null 2>&1; do sleep 0.2; done
sleep 1
xdotool mousemove 1000 700
sleep 0.5
import -window "$window" "$output"
echo "saved $output"
