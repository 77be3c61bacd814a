#!/usr/bin/env bash
# Builds and runs the whole test suite in parallel.
set -euo pipefail
cd "$(dirname "$0")/.."
"$(pwd)/scripts/build.sh"
BUILD_DIR=${BUILD_DIR:-build}
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$BUILD_DIR" -j"$(nproc)" --output-on-failure --timeout 300 "$@"
