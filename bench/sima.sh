#!/usr/bin/env bash
# Measures the SIMA reading beside the default one, as a table: processor
# time per byte against the default reading's, and peak resident memory, on
# generated files of each size in SIZES (a 2D point file of bench/generate.awk
# and a SIMA file of lots of bench/generate_sima.awk, each of about that many
# MB), and with SIMA_2GB=1 once on a 2 GB SIMA file of 40 million points,
# which is removed after (it needs 2.1 GB of disk and as much memory again).
#
# Each run's conversion is checked before it counts: exit status 0, and as
# many command lines as the first run of the default reading wrote, or as
# the SIMA file's parcels have sides. Processor time is user
# + system of one process pinned to one CPU with taskset; the runs of the two
# readings take turns, so that a slow spell of the shared machine falls on
# both alike, and the median of RUNS is given. Peak memory is the maximum
# resident set size of /usr/bin/time -v.
#   BENCH_DIR   where the inputs go (default: a fresh temporary folder, removed after)
#   SIZES       sizes in MB (default "45 400")
#   RUNS        runs of each reading (default 7)
#   CPU         the CPU to pin to (default 1)
#   SIMA_2GB    1: also the 2 GB file, one run
set -euo pipefail
cd "$(dirname "$0")/.."

sizes=${SIZES:-45 400}
runs=${RUNS:-7}
cpu=${CPU:-1}
scratch=$(mktemp -d)
folder=${BENCH_DIR:-$scratch/inputs}
trap 'rm -rf "$scratch"' EXIT
trap 'exit 130' INT TERM
mkdir -p "$folder"

fail() {
  echo "sima.sh: $*" >&2
  exit 1
}

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc 2>/dev/null || echo 2)" --target lintaro-convert >/dev/null
convert=build/src/cli/lintaro-convert
pin=()
if command -v taskset >/dev/null; then pin=(taskset -c "$cpu"); fi

measure=$scratch/measure
# Runs one conversion of reading $1 on file $2, checks it and prints
# "seconds peak-kB".
run() {
  local reading=$1 input=$2 expected=$3 lines
  local options=(--max-output-bytes=0)
  [ "$reading" = sima ] && options+=(--format=sima)
  lines=$(/usr/bin/time -v -o "$measure" "${pin[@]}" "$convert" "${options[@]}" "$input" | wc -l) ||
    fail "$reading on $input ended with status $?"
  [ "$lines" = "$expected" ] || fail "$reading on $input wrote $lines lines, not $expected"
  awk -F': ' '/User time/ { user = $2 } /System time/ { kernel = $2 } /Maximum resident/ { peak = $2 }
    END { printf "%.3f %d\n", user + kernel, peak }' "$measure"
}

# The command lines a conversion of a SIMA file of lots must write: the
# header and the twelve sides of each parcel.
expected_lines() { echo $((3 + 12 * $(grep -c '^D00' "$1"))); }

median() { sort -n | awk '{ value[NR] = $1 } END { print (NR % 2) ? value[(NR + 1) / 2] : (value[NR / 2] + value[NR / 2 + 1]) / 2 }'; }

echo "| file | size | points | default: s per MB | SIMA: s per MB | SIMA × default | default peak | SIMA peak | SIMA bytes a point |"
echo "|---|---|---|---|---|---|---|---|---|"
for megabytes in $sizes; do
  points_file=$folder/points_2d_${megabytes}mb.csv
  sima_file=$folder/sima_${megabytes}mb.sim
  [ -s "$points_file" ] || mawk -v kind=points_2d -v megabytes="$megabytes" -f bench/generate.awk >"$points_file"
  [ -s "$sima_file" ] || mawk -v megabytes="$megabytes" -f bench/generate_sima.awk >"$sima_file"
  default_lines=$("$convert" --max-output-bytes=0 "$points_file" | wc -l)
  sima_lines=$(expected_lines "$sima_file")
  : >"$scratch/default" && : >"$scratch/sima"
  for ((round = 1; round <= runs; round++)); do
    echo "$megabytes MB, round $round of $runs" >&2
    run default "$points_file" "$default_lines" >>"$scratch/default"
    run sima "$sima_file" "$sima_lines" >>"$scratch/sima"
  done
  default_seconds=$(cut -d' ' -f1 "$scratch/default" | median)
  sima_seconds=$(cut -d' ' -f1 "$scratch/sima" | median)
  default_peak=$(cut -d' ' -f2 "$scratch/default" | median)
  sima_peak=$(cut -d' ' -f2 "$scratch/sima" | median)
  awk -v d="$default_seconds" -v s="$sima_seconds" -v db="$(stat -c %s "$points_file")" \
    -v sb="$(stat -c %s "$sima_file")" -v dp="$default_peak" -v sp="$sima_peak" -v mb="$megabytes" \
    -v points="$(grep -c '^A01' "$sima_file")" 'BEGIN {
      dpm = d / (db / 1e6); spm = s / (sb / 1e6)
      printf "| %s MB | %.1f / %.1f MB | %d | %.4f | %.4f | %.2f | %.1f MB | %.1f MB | %.1f |\n",
        mb, db / 1e6, sb / 1e6, points, dpm, spm, spm / dpm, dp / 1024, sp / 1024, (sp - dp) * 1024 / points
    }'
done

if [ "${SIMA_2GB:-0}" = 1 ]; then
  large=$folder/sima_40m_points.sim
  echo "the 2 GB file" >&2
  mawk -v style=compact -v points=40000000 -f bench/generate_sima.awk >"$large"
  read -r seconds peak < <(run sima "$large" "$(expected_lines "$large")")
  awk -v s="$seconds" -v p="$peak" -v b="$(stat -c %s "$large")" -v points="$(grep -c '^A01' "$large")" 'BEGIN {
    printf "\n2 GB file (bench/generate_sima.awk, style=compact): %.2f GB, %d points: %.1f s processor time, %.2f GB peak, %.1f bytes a point\n",
      b / 1e9, points, s, p / 1048576, p * 1024 / points
  }'
  rm -f "$large"
fi
