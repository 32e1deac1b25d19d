#!/usr/bin/env bash
# Puts every C++ file into the style of .clang-format and every CMake file
# into that of .cmake-format.yaml (what tools/check-format.sh checks).
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -co --exclude-standard -z -- '*.cpp' '*.h' | xargs -0 -r clang-format -i
git ls-files -co --exclude-standard -z -- '*CMakeLists.txt' '*.cmake' |
  xargs -0 -r cmake-format -c .cmake-format.yaml -i
