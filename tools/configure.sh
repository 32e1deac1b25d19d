#!/usr/bin/env bash
# Configures a build folder once from a preset of CMakePresets.json; later runs
# reuse it.  tools/configure.sh [BUILD_DIR [PRESET]]
#   build/       preset "release": optimised, every test (the default)
#   build-asan/  preset "asan": unit and widget tests under ASan and UBSan
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(realpath -m "${1:-$root/build}")"
preset="${2:-release}"
if [[ ! -f "$build/build.ninja" ]]; then
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  (cd "$root" && cmake --preset "$preset" -B "$build" "${launcher[@]}")
fi
