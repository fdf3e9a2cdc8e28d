#!/usr/bin/env bash
# Installs what is missing, builds, and converts a bundled example.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc 2>/dev/null || echo 2)" --target lintaro-convert >/dev/null
exec build/src/cli/lintaro-convert --encoding=utf-8 "${@:-examples/polyline_3d.csv}"
