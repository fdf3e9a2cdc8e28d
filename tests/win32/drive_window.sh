#!/usr/bin/env bash
# Drives the real lintaro.exe under wine as a person would: a click on
# ファイル参照, the file's path typed into the system's open dialog, Return,
# a click on 全選択, then Ctrl+C (vextal) or a right click on the output
# area and its context menu's コピー (vextal3d); then compares the clipboard,
# as X has it, with what lintaro-convert.exe writes for the same file and
# mode. With `sima`, the file looks like SIMA: its warning box comes up
# after the conversion, and its button 「SIMAとして変換し直す」 is pressed from
# the keyboard (Shift+Tab from OK, Space) before the text is copied, which is
# then lintaro-convert's with --format=sima. With `columns`, the file's
# drawing is doubtful read by its lines: its box is closed (Return, OK), the
# menu bar's 設定(S) → 読み込みの設定(R)... opens the reading settings, where
# the pointer clicks the heads of columns 3, 2 and 4 (X, Y, Z), then
# 「X と Y を入れ替え」 and OK, which converts the file shown again; the
# text is then lintaro-convert's with --columns=2,3,4.
#   drive_window.sh LINTARO_EXE LINTARO_CONVERT_EXE INPUT vextal|vextal3d [sima|columns]
# Needs DISPLAY and a wine prefix set up by scripts/wine-prefix.sh.
set -euo pipefail
window_program=$1
converter=$2
input=$3
mode=$4
format=${5:-coordinates}

work=$(mktemp -d)
program=
cleanup() {
  [ -n "$program" ] && kill "$program" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "$0")/../../scripts/wine-window.sh"

cp "$input" "$work/points.csv"
path=$(winepath -w "$work/points.csv")

start=$(date +%s.%N)
wine "$window_program" &
program=$!
main=$(window_of "$program" '^Lintaro')
measure_frame "$main" 569 401
click() { click_client "$main" "$@"; }

# The mode group starts at Vextal3D; its first item reads "Vextal".
[ "$mode" = vextal ] && click 30 66
click 44 20  # ファイル参照
choose_in_dialog "$program" "$path"
if [ "$format" != coordinates ]; then
  # The warning box is the only window titled just so; its own button
  # stands left of OK, the default.
  box=$(window_of "$program" '^Lintaro$')
  focus "$box"
  if [ "$format" = sima ]; then xdotool key shift+Tab space; else xdotool key Return; fi
  while xdotool search --all --pid "$program" --name '^Lintaro$' >/dev/null 2>&1; do sleep 0.1; done
fi
options=(--format="$format")
if [ "$format" = columns ]; then
  options=(--columns=2,3,4)
  focus "$main"
  xdotool key alt+s
  sleep 0.5
  xdotool key r
  settings=$(window_of "$program" '^読み込みの設定$')
  measure_frame "$settings" 520 488
  # The grid at 40, 178, inside its edge of 2; its heads 90 wide, their
  # middle 10 below the grid's top.
  for column in 3 2 4; do
    click_client "$settings" $((42 + (column - 1) * 90 + 45)) 188
    sleep 0.2
  done
  click_client "$settings" 355 344  # X と Y を入れ替え
  sleep 0.2
  click_client "$settings" 378 465  # OK: the file converted again
  while xdotool search --all --pid "$program" --name '^読み込みの設定$' >/dev/null 2>&1; do sleep 0.1; done
  measure_frame "$main" 569 401
fi

click 44 340  # 全選択
focus "$main"
if [ "$mode" = vextal ]; then
  xdotool key ctrl+c
else
  xdotool mousemove --window "$main" $((border + 300)) $((caption + 200)) click 3
  sleep 0.5
  xdotool key c  # コピー(&C)
fi
# Wine hands the clipboard to X as UTF-8 with LF line ends, ended by a NUL.
copied=
for _ in $(seq 100); do
  copied=$(xclip -o -selection clipboard 2>/dev/null | head -z -n 1 | tr -d '\0'; echo .)
  [ "$copied" != . ] && break
  sleep 0.1
done
if [ "$mode" = vextal3d ]; then
  # The preview, from the menu bar's 表示(V) → 図形の確認(P)...
  focus "$main"
  xdotool key alt+v
  sleep 0.5
  xdotool key p
  window_of "$program" '^図形の確認' >/dev/null
fi
click 44 380  # 閉じる
if ! timeout 20 tail --pid="$program" -f /dev/null; then
  echo "lintaro.exe still runs after 閉じる" >&2
  exit 1
fi
program=
end=$(date +%s.%N)

expected=$(wine "$converter" --mode="$mode" "${options[@]}" --encoding=utf-8 "$work/points.csv" | tr -d '\r'; echo .)
if [ "$copied" != "$expected" ]; then
  echo "the clipboard holds:"
  printf '%s\n' "$copied"
  echo "lintaro-convert wrote:"
  printf '%s\n' "$expected"
  exit 1
fi
lines=$(printf '%s' "$expected" | wc -l)
echo "$mode: $lines lines copied as lintaro-convert writes them, in $(awk "BEGIN { print $end - $start }") s"
