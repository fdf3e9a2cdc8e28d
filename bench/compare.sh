#!/usr/bin/env bash
# Times lintaro-convert of this tree ("after") against a build of an earlier
# revision ("before"), side by side with wc -l, cat, the mawk peers and
# from_chars_convert, on a generated 2D point file, 3D point file and segment file,
# and prints a markdown table. It first checks that both builds write the
# same bytes on every file, and stops if they do not.
#
# Every figure is processor time (user + system) of one process, the best of
# RUNS runs; the runs of the different commands take turns, so a slow spell
# of the shared machine falls on all of them alike, and they are pinned to
# CPU 1 when taskset exists. wc -l reads eight copies of the file in one run
# and counts an eighth of it, so its start-up does not decide its figure.
#   BENCH_DIR   where the inputs go (default: a fresh temporary folder,
#               removed after); the before build is kept there, for the next run
#   BENCH_MB    size of each input in MB (default 45)
#   RUNS        runs of each command (default 5)
#   BEFORE_REV  the revision of the before build (default 6461703)
#   BEFORE_BIN  a ready before lintaro-convert, instead of building BEFORE_REV
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

megabytes=${BENCH_MB:-45}
runs=${RUNS:-5}
scratch=$(mktemp -d)
folder=${BENCH_DIR:-$scratch/inputs}
before_tree=""
cleanup() {
  if [ -n "$before_tree" ]; then git worktree remove --force "$before_tree" || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
mkdir -p "$folder"

fail() {
  echo "compare.sh: $*" >&2
  exit 1
}

kinds=(points_2d points_3d segments)
declare -A mode=([points_2d]=vextal [points_3d]=vextal3d [segments]=vextal)
declare -A awk_peer=([points_2d]=bench/convert_2d.awk [points_3d]=bench/convert_3d.awk [segments]=bench/convert_2d.awk)
for kind in "${kinds[@]}"; do
  input="$folder/${kind}_${megabytes}mb.csv"
  if [ ! -s "$input" ]; then
    mawk -v kind="$kind" -v megabytes="$megabytes" -f bench/generate.awk >"$input.part"
    mv "$input.part" "$input"
  fi
done

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DLINTARO_BUILD_BENCHMARKS=ON >/dev/null
cmake --build build -j"$(nproc 2>/dev/null || echo 2)" --target lintaro-convert from_chars_convert >/dev/null
after=build/src/cli/lintaro-convert
from_chars=build/bench/from_chars_convert
after_name=$(git describe --always --dirty=", with uncommitted changes")

if [ -n "${BEFORE_BIN:-}" ]; then
  before=$BEFORE_BIN
  before_name=$BEFORE_BIN
else
  revision=$(git rev-parse --verify "${BEFORE_REV:-6461703}^{commit}")
  before_name=$(git rev-parse --short "$revision")
  before=$folder/lintaro-convert-$revision
  [ -n "${BENCH_DIR:-}" ] || before=$scratch/lintaro-convert-before
  if [ ! -x "$before" ]; then
    echo "Building lintaro-convert at $before_name (a few minutes)" >&2
    before_tree=$scratch/before
    git worktree add --quiet --detach "$before_tree" "$revision"
    cmake -S "$before_tree" -B "$before_tree/build" -DCMAKE_BUILD_TYPE=Release -DLINTARO_BUILD_TESTS=OFF \
      -DLINTARO_BUILD_BENCHMARKS=OFF -DLINTARO_BUILD_APP=OFF >/dev/null
    cmake --build "$before_tree/build" -j"$(nproc 2>/dev/null || echo 2)" --target lintaro-convert >/dev/null
    cp "$before_tree/build/src/cli/lintaro-convert" "$before.part"
    mv "$before.part" "$before"
    git worktree remove --force "$before_tree"
    before_tree=""
  fi
fi
[ -x "$before" ] || fail "no before build at $before"

cores=$(nproc)
pinned="not pinned (no taskset)"
if command -v taskset >/dev/null; then
  taskset -pc 1 $$ >/dev/null
  pinned="pinned to CPU 1"
fi

# The same bytes from both builds, and as many command lines as the
# from_chars converter writes, so that neither a change of output nor a conversion that
# stopped early on both sides passes for a result. The peak memory is taken
# from these runs; a run that does not end with status 0 stops everything.
measure=$scratch/measure
declare -A peak_before peak_after lines
peak_mb() {
  /usr/bin/time -f %M -o "$measure" "$@" >/dev/null || fail "$* ended with status $?"
  awk '{ printf "%.1f", $1 / 1024 }' "$measure"
}
for kind in "${kinds[@]}"; do
  input="$folder/${kind}_${megabytes}mb.csv"
  convert=(--mode="${mode[$kind]}" --max-output-bytes=0 "$input")
  peak_before[$kind]=$(peak_mb "$before" "${convert[@]}")
  peak_after[$kind]=$(peak_mb "$after" "${convert[@]}")
  if ! cmp <("$before" "${convert[@]}") <("$after" "${convert[@]}"); then
    fail "OUTPUTS DIFFER: lintaro-convert before ($before_name) and after ($after_name) on $kind"
  fi
  lines[$kind]=$("$after" "${convert[@]}" | wc -l)
  from_chars_lines=$("$from_chars" --mode="${mode[$kind]}" "$input" | wc -l)
  [ "${lines[$kind]}" = "$from_chars_lines" ] ||
    fail "on $kind lintaro-convert writes ${lines[$kind]} lines and from_chars_convert $from_chars_lines"
done
echo "outputs identical: before and after write the same bytes on all three files" >&2

TIMEFORMAT='%3U %3S'
# Processor seconds of one run of the command, its output discarded.
cpu_seconds() {
  { time "$@" >/dev/null 2>"$scratch/errors"; } 2>"$measure" ||
    fail "$* ended with status $?: $(head -c 500 "$scratch/errors")"
  awk '{ printf "%.4f", $1 + $2 }' "$measure"
}

commands=(wc cat before after mawk from_chars)
run() {
  local name=$1 kind=$2 input="$folder/${2}_${megabytes}mb.csv"
  case $name in
    wc)
      cpu_seconds wc -l "$input" "$input" "$input" "$input" "$input" "$input" "$input" "$input" |
        awk '{ printf "%.4f", $1 / 8 }'
      ;;
    cat) cpu_seconds cat "$input" ;;
    before) cpu_seconds "$before" --mode="${mode[$kind]}" --max-output-bytes=0 "$input" ;;
    after) cpu_seconds "$after" --mode="${mode[$kind]}" --max-output-bytes=0 "$input" ;;
    mawk) cpu_seconds mawk -f "${awk_peer[$kind]}" "$input" ;;
    from_chars) cpu_seconds "$from_chars" --mode="${mode[$kind]}" "$input" ;;
  esac
}
declare -A best
for ((round = 1; round <= runs; round++)); do
  echo "round $round of $runs" >&2
  for kind in "${kinds[@]}"; do
    for name in "${commands[@]}"; do
      seconds=$(run "$name" "$kind")
      key=$name/$kind
      if [ -z "${best[$key]:-}" ] || awk -v a="$seconds" -v b="${best[$key]}" 'BEGIN { exit !(a < b) }'; then
        best[$key]=$seconds
      fi
    done
  done
done

declare -A label=(
  [wc]="\`wc -l\` (eight copies in one run, per copy)"
  [cat]="\`cat FILE > /dev/null\`"
  [before]="\`lintaro-convert\` before ($before_name)"
  [after]="\`lintaro-convert\` after ($after_name)"
  [mawk]="mawk (\`bench/convert_2d.awk\`, \`bench/convert_3d.awk\` for 3D)"
  [from_chars]="\`from_chars_convert\` (\`from_chars\`, \`to_chars\` with 15 digits)"
)
size_mb() { awk -v b="$(stat -c %s "$folder/${1}_${megabytes}mb.csv")" 'BEGIN { printf "%.1f MB", b / 1e6 }'; }

echo "## lintaro-convert before and after, side by side"
echo
echo "$(grep -m 1 'model name' /proc/cpuinfo | sed 's/.*: //') ($cores cores), $(date -u '+%Y-%m-%d %H:%M UTC')."
echo "Processor time (user + system) in seconds, best of $runs alternating runs, $pinned; inputs from"
echo "bench/generate.awk in the page cache, output to /dev/null, lintaro-convert with --max-output-bytes=0;"
echo "2D points and segments in --mode=vextal, 3D points in --mode=vextal3d."
echo
echo "| command | 2D points, $(size_mb points_2d) | 3D points, $(size_mb points_3d) | segments, $(size_mb segments) | 2D, × \`wc -l\` |"
echo "|---|---|---|---|---|"
for name in "${commands[@]}"; do
  awk -v label="${label[$name]}" -v a="${best[$name/points_2d]}" -v b="${best[$name/points_3d]}" \
    -v c="${best[$name/segments]}" -v w="${best[wc/points_2d]}" 'BEGIN {
      printf "| %s | %s | %s | %s | %.1f |\n", label, seconds(a), seconds(b), seconds(c), (w > 0 ? a / w : 0)
    }
    function seconds(s) {
      return sprintf(s < 0.1 ? "%.4f" : "%.3f", s)
    }'
done
awk -v a1="${best[after/points_2d]}" -v b1="${best[before/points_2d]}" -v a2="${best[after/points_3d]}" \
  -v b2="${best[before/points_3d]}" -v a3="${best[after/segments]}" -v b3="${best[before/segments]}" 'BEGIN {
    printf "| speed-up, before / after | %.2f× | %.2f× | %.2f× | |\n", b1 / a1, b2 / a2, b3 / a3
  }'
echo "| peak resident memory, before / after | ${peak_before[points_2d]} / ${peak_after[points_2d]} MB" \
  "| ${peak_before[points_3d]} / ${peak_after[points_3d]} MB | ${peak_before[segments]} / ${peak_after[segments]} MB | |"
echo "| command lines written | ${lines[points_2d]} | ${lines[points_3d]} | ${lines[segments]} | |"
echo
echo "outputs identical: before and after wrote the same bytes on all three files (cmp)."
