#!/usr/bin/env bash
# Generates the benchmark inputs (nothing large is kept in the repository),
# runs the core benchmarks, times lintaro-convert beside wc -l and an awk
# conversion of the same file, measures its peak memory on a 50 MB and a
# 500 MB file, and prints a table. bench/compare.sh measures this build
# against an earlier one, side by side with wc -l, cat, mawk and a plain
# standard-library converter, on each kind of file.
#   BENCH_DIR   where the inputs go (default: a fresh temporary folder, removed after)
#   BENCH_MB    size of each conversion input in MB (default 50)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

megabytes=${BENCH_MB:-50}
folder=${BENCH_DIR:-$(mktemp -d)}
[ -n "${BENCH_DIR:-}" ] || trap 'rm -rf "$folder" "${measure:-}"' EXIT
mkdir -p "$folder"

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc 2>/dev/null || echo 2)" --target core_bench lintaro-convert >/dev/null
convert=build/src/cli/lintaro-convert

for kind in points_2d points_3d labelled segments; do
  [ -s "$folder/$kind.csv" ] || awk -v kind=$kind -v megabytes="$megabytes" -f bench/generate.awk > "$folder/$kind.csv"
done
[ -s "$folder/large_2d.csv" ] || awk -v kind=points_2d -v megabytes=500 -f bench/generate.awk > "$folder/large_2d.csv"
[ -s "$folder/medium_2d.csv" ] || awk -v kind=points_2d -v megabytes=50 -f bench/generate.awk > "$folder/medium_2d.csv"

echo "## Core benchmarks"
LINTARO_BENCH_DIR="$folder" build/bench/core_bench --benchmark_min_time=0.5

measure=$(mktemp)
# The best wall time of five runs of a command, in seconds.
best_of_five() {
  local best="" t
  for _ in 1 2 3 4 5; do
    /usr/bin/time -f %e -o "$measure" "$@" >/dev/null 2>/dev/null
    t=$(tail -n 1 "$measure")
    if [ -z "$best" ] || awk -v a="$t" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$t; fi
  done
  echo "$best"
}

# Peak resident memory of a command, in MB.
peak_mb() {
  /usr/bin/time -f %M -o "$measure" "$@" >/dev/null 2>/dev/null
  tail -n 1 "$measure" | awk '{ printf "%.1f", $1 / 1024 }'
}

input="$folder/points_2d.csv"
wc_time=$(best_of_five wc -l "$input")
lintaro_time=$(best_of_five "$convert" --mode=vextal --max-output-bytes=0 "$input")
awk_time=$(best_of_five mawk -f bench/convert_2d.awk "$input")

echo
echo "## Whole conversion of a ${megabytes} MB 2D point file (output limit lifted, to /dev/null)"
echo
echo "| command | seconds | relative to lintaro-convert |"
echo "|---|---|---|"
awk -v w="$wc_time" -v l="$lintaro_time" -v a="$awk_time" 'BEGIN {
  printf "| wc -l | %.3f | %.1fx faster |\n", w, l / w
  printf "| lintaro-convert --mode=vextal | %.3f | 1 |\n", l
  printf "| awk conversion (bench/convert_2d.awk) | %.3f | %.1fx slower |\n", a, a / l
}'

echo
echo "## Peak memory of lintaro-convert (output limit lifted, to /dev/null)"
echo
echo "| input | peak resident memory |"
echo "|---|---|"
echo "| 50 MB 2D points | $(peak_mb "$convert" --mode=vextal --max-output-bytes=0 "$folder/medium_2d.csv") MB |"
echo "| 500 MB 2D points | $(peak_mb "$convert" --mode=vextal --max-output-bytes=0 "$folder/large_2d.csv") MB |"
