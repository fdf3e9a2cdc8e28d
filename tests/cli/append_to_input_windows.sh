#!/bin/sh
# lintaro-convert.exe in.csv >> in.csv, the redirection made by cmd.exe under
# wine: refused with exit status 2 before anything is written, in.csv whole.
#   append_to_input_windows.sh WINE PROGRAM POINTS WORK
set -u
wine=$1
program=$2
points=$3
work=$4
rm -rf "$work"
mkdir -p "$work"
cp "$points" "$work/in.csv"
cd "$work" || exit 1
"$wine" cmd /c "$(winepath -w "$program") in.csv >> in.csv" 2>stderr
status=$?
[ "$status" -eq 2 ] || { echo "exit status $status, expected 2"; exit 1; }
grep -q '^lintaro-convert: standard output is the input file in.csv: nothing written' stderr ||
  { echo "standard error: $(cat stderr)"; exit 1; }
cmp -s in.csv "$points" || { echo "in.csv was written to"; exit 1; }
