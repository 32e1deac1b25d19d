#!/usr/bin/env bash
# Configures a build folder once from a preset of CMakePresets.json; later runs
# reuse it.  tools/configure.sh [BUILD_DIR [PRESET]]
#   build/       preset "release": optimised, every test (the default)
#   build-asan/  preset "asan": unit and widget tests under ASan and UBSan
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(realpath -m "${1:-$root/build}")"
preset="${2:-release}"
# A folder made by an older preset with another compiler starts afresh: CMake
# keeps the first compiler it found for the life of a cache.
fresh=()
if [[ -f "$build/CMakeCache.txt" ]]; then
  wanted=$(cd "$root" && cmake --preset "$preset" -N 2>/dev/null |
           sed -nE 's/^ *CMAKE_CXX_COMPILER="?([^"]*)"?$/\1/p')
  cached=$(sed -nE 's/^CMAKE_CXX_COMPILER:[A-Z]+=(.*)$/\1/p' "$build/CMakeCache.txt")
  if [[ -n "$wanted" && "$(basename "$cached")" != "$wanted" ]]; then
    fresh=(--fresh)
    rm -f "$build/build.ninja"
  fi
fi
if [[ ! -f "$build/build.ninja" ]]; then
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  (cd "$root" && cmake --preset "$preset" -B "$build" "${fresh[@]}" "${launcher[@]}")
fi
