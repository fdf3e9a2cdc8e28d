#!/usr/bin/env bash
# Times --draw=marks against the default drawing on the 2D and 3D point files
# of bench/generate.awk (45 MB each), and prints a markdown table: processor
# time, the points written (the ends of the segments in the output: two a
# segment) and the time per point written, the marks' over the default's.
# Marks read the file twice, for the box of the points that sizes them,
# unless --mark-size is given; both are timed. The generated points fill a
# box just under 20,000 wide, so that both give marks 100 wide: before it times
# anything it checks that they write the same bytes, and as many marks as
# the default drawing draws points.
#   BENCH_DIR   where the inputs go (default: a fresh temporary folder, removed after)
#   BENCH_MB    size of each input in MB (default 45)
#   RUNS        runs of each command (default 5)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

megabytes=${BENCH_MB:-45}
runs=${RUNS:-5}
scratch=$(mktemp -d)
folder=${BENCH_DIR:-$scratch/inputs}
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$folder"

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc 2>/dev/null || echo 2)" --target lintaro-convert >/dev/null
convert=build/src/cli/lintaro-convert

kinds=(points_2d points_3d)
declare -A mode=([points_2d]=vextal [points_3d]=vextal3d)
for kind in "${kinds[@]}"; do
  input="$folder/${kind}_${megabytes}mb.csv"
  if [ ! -s "$input" ]; then
    mawk -v kind="$kind" -v megabytes="$megabytes" -f bench/generate.awk >"$input.part"
    mv "$input.part" "$input"
  fi
done

fail() {
  echo "marks.sh: $*" >&2
  exit 1
}

measure=$scratch/measure
TIMEFORMAT='%3U %3S'
cpu_seconds() {
  { time "$@" >/dev/null 2>"$scratch/errors"; } 2>"$measure" ||
    fail "$* ended with status $?: $(head -c 500 "$scratch/errors")"
  awk '{ printf "%.4f", $1 + $2 }' "$measure"
}

cores=$(nproc)
pinned="not pinned (no taskset)"
if command -v taskset >/dev/null; then
  taskset -pc 1 $$ >/dev/null
  pinned="pinned to CPU 1"
fi

drawings=(default marks sized)
arguments() {
  case $1 in
    default) echo "" ;;
    marks) echo "--draw=marks" ;;
    sized) echo "--draw=marks --mark-size=100" ;;
  esac
}
# The points written, counted from the commands in the output.
declare -A points
for kind in "${kinds[@]}"; do
  input="$folder/${kind}_${megabytes}mb.csv"
  for drawing in "${drawings[@]}"; do
    # shellcheck disable=SC2046
    "$convert" --mode="${mode[$kind]}" --max-output-bytes=0 $(arguments "$drawing") "$input" \
      >"$scratch/$drawing.txt" 2>/dev/null || fail "$drawing on $kind ended with status $?"
    points[$drawing/$kind]=$((2 * $(grep -c 'LINE' "$scratch/$drawing.txt")))
  done
  cmp -s "$scratch/marks.txt" "$scratch/sized.txt" || fail "marks sized from the box and given differ on $kind"
  # Each polyline of the default drawing has one point more than segments.
  polylines=$(tr -d '\r' <"$input" | grep -c '^$' || true)
  [ $((points[marks/$kind] / 4)) -eq $((points[default/$kind] / 2 + polylines + 1)) ] ||
    fail "on $kind the marks are not one a point"
done
rm -f "$scratch"/*.txt

declare -A best
for ((round = 1; round <= runs; round++)); do
  echo "round $round of $runs" >&2
  for kind in "${kinds[@]}"; do
    input="$folder/${kind}_${megabytes}mb.csv"
    for drawing in "${drawings[@]}"; do
      # shellcheck disable=SC2046
      seconds=$(cpu_seconds "$convert" --mode="${mode[$kind]}" --max-output-bytes=0 $(arguments "$drawing") "$input")
      key=$drawing/$kind
      if [ -z "${best[$key]:-}" ] || awk -v a="$seconds" -v b="${best[$key]}" 'BEGIN { exit !(a < b) }'; then
        best[$key]=$seconds
      fi
    done
  done
done

echo "## --draw=marks beside the default drawing"
echo
echo "$(grep -m 1 'model name' /proc/cpuinfo | sed 's/.*: //') ($cores cores), $(date -u '+%Y-%m-%d %H:%M UTC')."
echo "Processor time (user + system) in seconds, best of $runs alternating runs, $pinned; inputs from"
echo "bench/generate.awk in the page cache, output to /dev/null, --max-output-bytes=0. Points written:"
echo "the ends of the segments written, two a command line."
echo
echo "| input | drawing | seconds | points written | ns per point written | × default, per point written | × default, in all |"
echo "|---|---|---|---|---|---|---|"
for kind in "${kinds[@]}"; do
  for drawing in "${drawings[@]}"; do
    awk -v kind="$kind" -v drawing="$drawing" -v s="${best[$drawing/$kind]}" -v p="${points[$drawing/$kind]}" \
      -v s0="${best[default/$kind]}" -v p0="${points[default/$kind]}" 'BEGIN {
        name = drawing == "default" ? "lines (default)" : drawing == "marks" ? "marks, sized from the box (two passes)" : "marks, --mark-size=100 (one pass)"
        printf "| %s | %s | %.3f | %d | %.1f | %.2f | %.2f |\n", kind, name, s, p, 1e9 * s / p, (s / p) / (s0 / p0), s / s0
      }'
  done
done
