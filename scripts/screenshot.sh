#!/usr/bin/env bash
# Runs a window under a virtual X server, converts a bundled example
# through the open-file dialog as a person would, and saves the window:
#   scripts/screenshot.sh [FILE]            the Qt window, docs/screenshot.png
#   scripts/screenshot.sh --windows [FILE]  lintaro.exe under wine,
#                                           docs/screenshot-windows.png
#   scripts/screenshot.sh --windows --dpi=144 [FILE]
#                                           the same at 144 dpi,
#                                           docs/screenshot-windows-144dpi.png
#   scripts/screenshot.sh --sima [FILE]     the Qt window's drawing preview
#                                           of examples/lots.sim read as SIMA,
#                                           docs/screenshot-sima-preview.png
#   scripts/screenshot.sh --marks           the Qt window's drawing preview of
#                                           examples/survey_point_list.csv read
#                                           by its columns 3,2,4, drawn as lines
#                                           and as marks, by tests/qt's
#                                           preview_shot: docs/screenshot-
#                                           lines-preview.png and docs/
#                                           screenshot-marks-preview.png
#   scripts/screenshot.sh --degrees         the Qt window's drawing preview of
#                                           tests/core/fixtures/utf8_bom_open_
#                                           data_tokyo_places.csv read by its
#                                           columns 3,2, in degrees and in the
#                                           metres of zone IX, by tests/qt's
#                                           preview_shot: docs/screenshot-
#                                           degrees-preview.png and docs/
#                                           screenshot-metres-preview.png
# Under wine the window is drawn in wine's own visual style ("Light"), in a
# prefix of its own, so that the tests' prefix keeps the classic look.
# It then converts a site plan with both options, opens the drawing preview
# and saves it beside, as docs/screenshot-preview.png or
# docs/screenshot-windows-preview.png (the given name with -preview before
# its extension). The Qt window's preview is opened from the output area's
# context menu; lintaro.exe's by tests/win32's preview_shot.exe, which
# converts the file and opens the preview as that menu would. Under wine the
# reading settings are opened over the site plan from the menu bar, the
# heads of its columns 2, 3 and 4 clicked (X, Y, Z), and the dialog saved
# too, with -settings before the extension.
set -euo pipefail
cd "$(dirname "$0")/.."

windows=
sima=
marks=
degrees=
dpi=96
if [ "${1:-}" = --sima ]; then
  sima=1
  shift
elif [ "${1:-}" = --marks ]; then
  marks=1
  shift
elif [ "${1:-}" = --degrees ]; then
  degrees=1
  shift
elif [ "${1:-}" = --windows ]; then
  windows=1
  shift
  case "${1:-}" in
    --dpi=*)
      dpi=${1#--dpi=}
      shift
      ;;
  esac
fi
default=docs/screenshot.png
[ -n "$sima" ] && default=docs/screenshot-sima-preview.png
[ -n "$marks" ] && default=docs/screenshot-marks-preview.png
[ -n "$degrees" ] && default=docs/screenshot-degrees-preview.png
if [ -n "$windows" ]; then
  default=docs/screenshot-windows.png
  [ "$dpi" != 96 ] && default=docs/screenshot-windows-${dpi}dpi.png
fi
output=$(realpath -m "${1:-$default}")
preview_output="${output%.*}-preview.${output##*.}"
settings_output="${output%.*}-settings.${output##*.}"
# A folder of its own, so that the picture shows no path of this machine.
example=/tmp/lintaro/examples/polyline_3d.csv
site_plan=/tmp/lintaro/examples/site_plan.csv
sima_file=/tmp/lintaro/examples/lots.sim
point_list=/tmp/lintaro/examples/survey_point_list.csv
places=/tmp/lintaro/examples/tokyo_places.csv

if [ -z "${LINTARO_INSIDE_XVFB:-}" ]; then
  bash scripts/setup.sh --screenshot
  if [ -n "$windows" ]; then
    cmake -S . -B build-windows --toolchain cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
      -DLINTARO_BUILD_APP=OFF -DLINTARO_BUILD_BENCHMARKS=OFF >/dev/null
    cmake --build build-windows -j2 --target lintaro-win32 win32_preview_shot >/dev/null
  else
    cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build build -j2 --target lintaro qt_preview_shot >/dev/null
  fi
  # Room for the window at 144 dpi and for its dialog.
  screen=1024x768x24
  [ -n "$windows" ] && screen=1280x1024x24
  LINTARO_INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 $screen" bash "$0" ${windows:+--windows --dpi=$dpi} \
    ${sima:+--sima} ${marks:+--marks} ${degrees:+--degrees} "$output"
fi

mkdir -p "$(dirname "$example")" "$(dirname "$output")"
cp examples/polyline_3d.csv "$example"
cp examples/site_plan.csv "$site_plan"
cp examples/lots.sim "$sima_file"
cp examples/survey_point_list.csv "$point_list"
cp tests/core/fixtures/utf8_bom_open_data_tokyo_places.csv "$places"

if [ -n "$windows" ]; then
  export WINEPREFIX="$PWD/build-windows/wineprefix-screenshot"
  source scripts/wine-prefix.sh
  source scripts/wine-window.sh
  lintaro_wine_prefix
  # The figures for 96 dpi at the prefix's DPI, as the window scales them:
  # MulDiv(figure, dpi, 96).
  scaled() { echo $((($1 * dpi + 48) / 96)); }
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
  theme='HKCU\Software\Microsoft\Windows\CurrentVersion\ThemeManager'
  wine reg add "$theme" /v ThemeActive /d 1 /f >/dev/null
  wine reg add "$theme" /v DllName /d 'C:\windows\resources\themes\light\light.msstyles' /f >/dev/null
  wine reg add "$theme" /v ColorName /d Blue /f >/dev/null
  wine reg add "$theme" /v SizeName /d NormalSize /f >/dev/null
  wine build-windows/src/win32/lintaro.exe &
  program=$!
  trap 'kill "$program" 2>/dev/null || true; wineserver -k 2>/dev/null || true' EXIT
  window=$(window_of "$program" '^Lintaro')
  measure_frame "$window" "$(scaled 569)" "$(scaled 401)"
  click_client "$window" "$(scaled 44)" "$(scaled 20)"  # ファイル参照
  choose_in_dialog "$program" "$(winepath -w "$example")"
  focus "$window"
  sleep 1
  xdotool mousemove 1200 1000
  sleep 0.5
  import -window "$window" "$output"
  echo "saved $output"
  click_client "$window" "$(scaled 44)" "$(scaled 380)"  # 閉じる
  wait "$program" || true

  wine build-windows/tests/win32/preview_shot.exe "$(winepath -w "$site_plan")" &
  program=$!
  preview=$(window_of "$program" '図形の確認')
  focus "$preview"
  sleep 1
  xdotool mousemove 1270 1010
  sleep 0.5
  import -window "$preview" "$preview_output"
  echo "saved $preview_output"

  # 設定(S) → 読み込みの設定(R)... over the site plan's first rows, once a
  # click on its file-name box has brought the main window in front.
  window=$(window_of "$program" '^Lintaro')
  measure_frame "$window" "$(scaled 569)" "$(scaled 401)"
  click_client "$window" "$(scaled 300)" "$(scaled 20)"
  focus "$window"
  sleep 0.5
  xdotool key alt+s
  sleep 0.5
  xdotool key r
  settings=$(window_of "$program" '^読み込みの設定$')
  measure_frame "$settings" "$(scaled 520)" "$(scaled 488)"
  # The grid at 40, 178, inside its edge; its heads 90 wide.
  for column in 2 3 4; do
    click_client "$settings" $(($(scaled 40) + 2 + (column - 1) * $(scaled 90) + $(scaled 45))) \
      $(($(scaled 178) + $(scaled 10)))
    sleep 0.3
  done
  xdotool mousemove 1270 1010
  sleep 0.5
  import -window "$settings" "$settings_output"
  echo "saved $settings_output"
  focus "$settings"
  xdotool key Escape
  exit 0
fi

# Saves the preview preview_shot opens with the arguments after the first,
# as the picture the first names, and closes it.
shoot_preview() {
  local picture=$1
  shift
  build/tests/qt/preview_shot "$@" &
  local program=$!
  local preview
  preview=$(xdotool search --sync --onlyvisible --name '図形の確認' | head -n 1)
  sleep 1
  xdotool mousemove 1000 700
  sleep 0.5
  import -window "$preview" "$picture"
  echo "saved $picture"
  kill "$program"
  wait "$program" || true
}

if [ -n "$marks" ]; then
  export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 LANGUAGE=
  # The same list drawn each way.
  for drawing in lines marks; do
    shoot_preview "$(dirname "$output")/screenshot-$drawing-preview.png" "$point_list" 3,2,4 "$drawing"
  done
  exit 0
fi

if [ -n "$degrees" ]; then
  export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 LANGUAGE=
  # The same places in degrees and in the metres of their zone.
  shoot_preview "$(dirname "$output")/screenshot-degrees-preview.png" "$places" 3,2 lines
  shoot_preview "$(dirname "$output")/screenshot-metres-preview.png" "$places" 3,2 lines jgd2011:9
  exit 0
fi

# English, so that the open dialog is found by its caption "Open".
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 LANGUAGE=
build/src/qt/lintaro &
program=$!
trap 'kill "$program" 2>/dev/null || true' EXIT

window=$(xdotool search --sync --onlyvisible --name '^Lintaro' | head -n 1)
sleep 1
# The client area of 569 x 401 lies below the menu bar.
eval "$(xdotool getwindowgeometry --shell "$window")"
menu=$((HEIGHT - 401))
click_client() { xdotool mousemove --window "$window" "$1" $((menu + $2)) click "${3:-1}"; }

# Chooses the file through the dialog, as a person would.
choose() {
  # "ファイル参照" at 0, 8, 89 x 25.
  click_client 44 20
  local dialog
  dialog=$(xdotool search --sync --onlyvisible --name '^Open' | head -n 1)
  sleep 1
  xdotool windowfocus --sync "$dialog"
  xdotool key ctrl+a
  xdotool type --delay 20 "$1"
  xdotool key Return
  # The dialog goes and the conversion fills the output area.
  while xdotool search --onlyvisible --name '^Open' >/dev/null 2>&1; do sleep 0.2; done
  sleep 1
}

# The preview of the output area's text: its context menu's first entry.
# The output area at 96, 40.
save_preview() {
  click_client 300 200 3
  sleep 1
  xdotool key Down Return
  local preview
  preview=$(xdotool search --sync --onlyvisible --name '図形の確認' | head -n 1)
  sleep 1
  xdotool mousemove 1000 700
  sleep 0.5
  import -window "$preview" "$1"
  echo "saved $1"
}

if [ -n "$sima" ]; then
  # 読み込みの設定 from the menu 設定 (Alt+S): 読み方 SIMA (its item at
  # 200, 28, 100 x 18; the mark at its left), and OK.
  xdotool windowfocus --sync "$window"
  xdotool key alt+s
  sleep 0.5
  xdotool key Return
  settings=$(xdotool search --sync --onlyvisible --name '読み込みの設定' | head -n 1)
  sleep 1
  xdotool mousemove --window "$settings" 206 37 click 1
  sleep 0.3
  xdotool key Return
  while xdotool search --onlyvisible --name '読み込みの設定' >/dev/null 2>&1; do sleep 0.2; done
  choose "$sima_file"
  save_preview "$output"
  exit 0
fi

choose "$example"
xdotool mousemove 1000 700
sleep 0.5
import -window "$window" "$output"
echo "saved $output"

# "第1行無視" at 0, 112 and "第1列無視" at 0, 136, each 89 x 17.
click_client 8 120
click_client 8 144
choose "$site_plan"
save_preview "$preview_output"
