#!/usr/bin/env bash
# Generates the benchmark inputs (nothing large is kept in the repository),
# runs the core benchmarks and measures the peak memory of lintaro-convert on
# a 50 MB and a 500 MB file. bench/compare.sh times the whole conversion,
# against an earlier build, side by side with wc -l, cat, mawk and
# from_chars_convert, a standard-library converter, on each kind of file;
# bench/sima.sh the SIMA reading beside the default one.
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
[ -s "$folder/lots.sim" ] || awk -v megabytes="$megabytes" -f bench/generate_sima.awk > "$folder/lots.sim"
[ -s "$folder/large_2d.csv" ] || awk -v kind=points_2d -v megabytes=500 -f bench/generate.awk > "$folder/large_2d.csv"
[ -s "$folder/medium_2d.csv" ] || awk -v kind=points_2d -v megabytes=50 -f bench/generate.awk > "$folder/medium_2d.csv"

echo "## Core benchmarks"
LINTARO_BENCH_DIR="$folder" build/bench/core_bench --benchmark_min_time=0.5

measure=$(mktemp)
# Peak resident memory of a command, in MB.
peak_mb() {
  /usr/bin/time -f %M -o "$measure" "$@" >/dev/null 2>/dev/null
  tail -n 1 "$measure" | awk '{ printf "%.1f", $1 / 1024 }'
}

echo
echo "## Peak memory of lintaro-convert (output limit lifted, to /dev/null)"
echo
echo "| input | peak resident memory |"
echo "|---|---|"
echo "| 50 MB 2D points | $(peak_mb "$convert" --mode=vextal --max-output-bytes=0 "$folder/medium_2d.csv") MB |"
echo "| 500 MB 2D points | $(peak_mb "$convert" --mode=vextal --max-output-bytes=0 "$folder/large_2d.csv") MB |"
