#!/usr/bin/env bash
# Installs what is missing, builds and runs every test. The exit status is ctest's.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build=${VESTREL_BUILD_DIR:-$root/build}
export QT_QPA_PLATFORM=offscreen
cd "$build"
set +e
ctest --output-on-failure -j "$(nproc)" "$@"
rc=$?
exit $rc
