#!/usr/bin/env bash
# Runs every test of a build folder with ctest (./test.sh calls it after the build):
#   scripts/run-tests.sh BUILD_FOLDER [ctest arguments...]
# The exit status is the first run's. A test program that failed runs once more, alone, to tell
# a rare failure (a race, a crash under load) apart from one that fails every time; that second
# run is information only: a test that failed once is a fault, so the status stays a failure.
set -uo pipefail
build=$1
shift
cd "$build" || exit 1
ctest --output-on-failure -j "$(nproc)" "$@"
rc=$?
if [ $rc -ne 0 ] && [ -s Testing/Temporary/LastTestsFailed.log ]; then
  first=$(cut -d: -f2 Testing/Temporary/LastTestsFailed.log | tr '\n' ' ')
  echo
  echo "== Failed on the first run: $first- running them once more, one at a time (for information)"
  if ctest --output-on-failure --rerun-failed -j 1; then
    echo "== FLAKY: $first- failed on the first run and passed on the second; the run fails all the same"
  else
    echo "== FAILED: $first- failed on both runs"
  fi
fi
exit $rc
