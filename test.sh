#!/usr/bin/env bash
# Builds (optimised) and runs every test: unit, exhaustive, widgets and e2e;
# then the unit and widget tests again under the sanitizers, and every fuzzing
# harness for 10 s (fuzz/run.sh), failing on any finding. Ends with each
# phase's time and the five slowest tests.
#
#   ./test.sh           everything (what CI runs)
#   ./test.sh --quick   the unit and widget tests of the optimised build only:
#                       the loop while changing a file
set -euo pipefail
cd "$(dirname "$0")"
quick=0
case "${1:-}" in
  --quick) quick=1 ;;
  "") ;;
  *) echo "usage: ./test.sh [--quick]" >&2; exit 2 ;;
esac

source tools/test-phases.sh
trap print_phase_summary EXIT

phase "packages" tools/ensure-packages.sh
phase "configure" tools/configure.sh build
if ((quick)); then
  phase "build (unit, widgets)" cmake --build build --target tekora_quick_tests
  phase "tests (unit, widgets)" run_ctest build 2 -L 'unit|widgets'
  exit 0
fi
phase "build" cmake --build build
phase "format" tools/check-format.sh
# Three at a time: the end-to-end tests mostly wait for the program they
# drive, and a third test keeps both cores busy meanwhile.
phase "tests" run_ctest build 3
# The unit and widget tests again under AddressSanitizer and UBSan, built by
# clang (preset "asan", build-asan/): a second compiler's warnings, and it
# compiles the instrumented tests in about half GCC's time. Any report fails
# its test.
phase "configure (sanitizers)" tools/configure.sh build-asan asan
phase "build (sanitizers)" cmake --build build-asan
phase "tests (sanitizers)" run_ctest build-asan 2 -L 'unit|widgets'
phase "fuzzing" fuzz/run.sh 10
