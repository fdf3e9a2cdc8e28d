#!/usr/bin/env bash
# Installs what is missing, builds, and starts the window, lintaro.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc 2>/dev/null || echo 2)" --target lintaro >/dev/null
exec build/src/qt/lintaro
