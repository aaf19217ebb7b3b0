#!/usr/bin/env bash
# Configures (once) and builds the project into build/ (or $VESTREL_BUILD_DIR).
# With CI=true a compiler warning fails the build (-Werror). The build folder follows CI and is
# re-configured when it changes; the switch changes no compile command (cmake/VestrelBuild.cmake)
# and the floors' check, which judges the warnings' response file again, passes without re-linking
# anything, so ./run.sh, ./test.sh and CI=true ./test.sh share one folder without compiling or
# linking anything again.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VESTREL_BUILD_DIR:-$root/build}
werror=OFF
if [ "${CI:-}" = true ]; then werror=ON; fi
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${VESTREL_BUILD_TYPE:-Debug} -DVESTREL_WERROR=$werror
elif ! grep -qx "VESTREL_WERROR:BOOL=$werror" "$build/CMakeCache.txt"; then
  cmake "$build" -DVESTREL_WERROR=$werror >/dev/null
fi
cmake --build "$build" "$@"
