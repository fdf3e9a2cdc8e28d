#!/usr/bin/env bash
# Runs the window under a virtual X server, converts a bundled example
# through the open-file dialog as a person would, and saves the window as
# docs/screenshot.png (or the file given).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --screenshot
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j2 --target lintaro >/dev/null

output=$(realpath -m "${1:-docs/screenshot.png}")
# A folder of its own, so that the picture shows no path of this machine.
example=/tmp/lintaro/examples/polyline_3d.csv

if [ -z "${LINTARO_INSIDE_XVFB:-}" ]; then
  LINTARO_INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$output"
fi

mkdir -p "$(dirname "$example")"
cp examples/polyline_3d.csv "$example"
# English, so that the open dialog is found by its caption "Open".
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 LANGUAGE=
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
mkdir -p "$(dirname "$output")"
import -window "$window" "$output"
echo "saved $output"
