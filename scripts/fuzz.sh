#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each for a bounded time from its seed
# corpus in fuzz/corpus. Fails on any finding; a crashing input is left in
# build-fuzz/findings.
#   FUZZ_SECONDS   time per target (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}

cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DLINTARO_FUZZ=ON \
  -DLINTARO_BUILD_TESTS=OFF -DLINTARO_BUILD_BENCHMARKS=OFF -DLINTARO_BUILD_APP=OFF >/dev/null
cmake --build build-fuzz -j"$(nproc 2>/dev/null || echo 2)" --target fuzz_text_functions fuzz_number_text fuzz_conversion fuzz_columns fuzz_sima fuzz_drawing

mkdir -p build-fuzz/findings
status=0
for target in text_functions number_text conversion columns sima drawing; do
  # Work on a copy, so that the inputs the run discovers stay out of the repository.
  work=build-fuzz/corpus/$target
  mkdir -p "$work"
  cp fuzz/corpus/$target/* "$work"/
  echo "== fuzz_$target for ${seconds}s"
  if ! ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      "build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="build-fuzz/findings/$target-" "$work" > "build-fuzz/fuzz_$target.log" 2>&1; then
    tail -n 40 "build-fuzz/fuzz_$target.log"
    echo "fuzz_$target found a fault: see build-fuzz/findings"
    status=1
  else
    grep -E '^stat::number_of_executed_units|^Done' "build-fuzz/fuzz_$target.log" || true
  fi
done
exit $status
