#!/usr/bin/env bash
# Builds (optimised) and runs every test: unit, exhaustive, widgets and e2e;
# then every fuzzing harness for 10 s (bench/fuzz.sh), failing on any finding.
set -euo pipefail
cd "$(dirname "$0")"
tools/ensure-packages.sh
tools/configure.sh build
cmake --build build
tools/check-format.sh
cd build
ctest --output-on-failure --timeout 1200 -j2
cd ..
# The unit and widget tests again under AddressSanitizer and UBSan
# (preset "asan", build-asan/); any report fails its test.
tools/configure.sh build-asan asan
cmake --build build-asan
(cd build-asan && ctest --output-on-failure --timeout 1200 -j2 -L 'unit|widgets')
bench/fuzz.sh 10
