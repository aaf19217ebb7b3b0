#!/usr/bin/env bash
# Configures (once) and builds the project into build/ (or $VESTREL_BUILD_DIR).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VESTREL_BUILD_DIR:-$root/build}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${VESTREL_BUILD_TYPE:-Debug}
fi
cmake --build "$build" "$@"
