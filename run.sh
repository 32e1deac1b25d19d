#!/usr/bin/env bash
# Builds the program and starts it in its run folder (run/).
set -euo pipefail
cd "$(dirname "$0")"
tools/ensure-packages.sh
tools/configure.sh build
cmake --build build --target tekora222 tekora_move_pictures
tools/prepare-run-folder.sh build run
cd run
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "No display found: starting under a virtual X server (xvfb-run)." >&2
  exec xvfb-run -a ../build/src/app/tekora222
fi
exec ../build/src/app/tekora222
