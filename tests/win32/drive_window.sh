#!/usr/bin/env bash
# Drives the real lintaro.exe under wine as a person would: a click on
# ファイル参照, the file's path typed into the system's open dialog, Return,
# a click on 全選択, Ctrl+C; then compares the clipboard, as X has it, with
# what lintaro-convert.exe writes for the same file and mode.
#   drive_window.sh LINTARO_EXE LINTARO_CONVERT_EXE INPUT vextal|vextal3d
# Needs DISPLAY and a wine prefix set up by scripts/wine-prefix.sh.
set -euo pipefail
window_program=$1
converter=$2
input=$3
mode=$4

work=$(mktemp -d)
program=
cleanup() {
  [ -n "$program" ] && kill "$program" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Retries a command until it prints something; xdotool's own waiting dies
# when a window goes while it looks.
retry() {
  local output
  for _ in $(seq 100); do
    output=$("$@" 2>/dev/null || true)
    if [ -n "$output" ]; then
      printf '%s\n' "$output"
      return 0
    fi
    sleep 0.1
  done
  echo "gave up waiting for: $*" >&2
  return 1
}

# Without a window manager keys go to the window under the pointer unless
# the window is given the focus; a window just mapped may refuse it for a
# moment.
focus() {
  for _ in $(seq 50); do
    timeout 5 xdotool windowfocus --sync "$1" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "could not focus window $1" >&2
  return 1
}

cp "$input" "$work/points.csv"
path=$(winepath -w "$work/points.csv")

start=$(date +%s.%N)
wine "$window_program" &
program=$!
main=$(retry xdotool search --all --onlyvisible --pid "$program" --name '^Lintaro' | head -n 1)

# Wine draws the frame itself: the client area sits inside the X window by
# the border on each side and the caption above.
eval "$(xdotool getwindowgeometry --shell "$main")"
border=$(((WIDTH - 569) / 2))
caption=$((HEIGHT - 401 - border))
click() {
  xdotool mousemove --window "$main" $((border + $1)) $((caption + $2)) click 1
}

# The mode group starts at Vextal3D; its first item reads "Vextal".
[ "$mode" = vextal ] && click 30 66
click 44 20  # ファイル参照
dialog=$(retry xdotool search --all --onlyvisible --pid "$program" --name '^Open$' | head -n 1)
focus "$dialog"
# The name box has the focus when the dialog opens.
xdotool type --delay 10 "$path"
xdotool key Return
while xdotool search --all --pid "$program" --name '^Open$' >/dev/null 2>&1; do sleep 0.1; done

click 44 340  # 全選択
focus "$main"
xdotool key ctrl+c
# Wine hands the clipboard to X as UTF-8 with LF line ends, ended by a NUL.
copied=
for _ in $(seq 100); do
  copied=$(xclip -o -selection clipboard 2>/dev/null | head -z -n 1 | tr -d '\0'; echo .)
  [ "$copied" != . ] && break
  sleep 0.1
done
click 44 380  # 閉じる
timeout 20 tail --pid="$program" -f /dev/null || true
program=
end=$(date +%s.%N)

expected=$(wine "$converter" --mode="$mode" --encoding=utf-8 "$work/points.csv" | tr -d '\r'; echo .)
if [ "$copied" != "$expected" ]; then
  echo "the clipboard holds:"
  printf '%s\n' "$copied"
  echo "lintaro-convert wrote:"
  printf '%s\n' "$expected"
  exit 1
fi
lines=$(printf '%s' "$expected" | wc -l)
echo "$mode: $lines lines copied as lintaro-convert writes them, in $(awk "BEGIN { print $end - $start }") s"
