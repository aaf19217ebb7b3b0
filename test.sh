#!/usr/bin/env bash
# Installs what is missing, builds and runs every test (scripts/run-tests.sh). The exit status is
# the tests' first run: a test that fails once fails the run (a failed installation or build
# fails too). Extra arguments go to ctest (e.g. -R test_common).
# With CI=true (CI services set it; .ci/run does) a compiler warning fails the build.
#
# Each test program that needs a database starts a throwaway MariaDB server under
# /tmp/vt-<its pid> and stops it when it ends; a small watchdog stops it when the program
# crashes or is killed. Before leaving, this script waits for those watchdogs and stops any
# server whose test program is gone, so nothing keeps running after the tests.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)

sweep_test_servers() {
  local d pid tries
  for d in /tmp/vt-*; do
    [ -d "$d" ] && [ -O "$d" ] || continue
    pid=${d#/tmp/vt-}
    pid=${pid%%-*}
    [[ $pid =~ ^[0-9]+$ ]] || continue
    [ -e "/proc/$pid" ] && continue # its test program still runs (another run of the tests)
    for tries in $(seq 1 50); do
      [ -d "$d" ] || break
      sleep 0.2
    done
    if [ -d "$d" ]; then
      bash "$root/scripts/db-server.sh" stop "$d" >/dev/null 2>&1 || true
      rm -rf "$d"
    fi
  done
}

"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build=${VESTREL_BUILD_DIR:-$root/build}
export QT_QPA_PLATFORM=offscreen
trap sweep_test_servers EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
"$root/scripts/run-tests.sh" "$build" "$@"
