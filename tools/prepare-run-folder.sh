#!/usr/bin/env bash
# Lays out the run folder: the help text and the move pictures beside the
# files the program writes (TK222.INI, C22Jotai.tmp).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$1"
run="$2"
mkdir -p "$run"
if [[ -f "$root/assets/TEKORA22 help.txt" ]]; then
  cp -u "$root/assets/TEKORA22 help.txt" "$run/"
fi
if [[ -d "$build/pictures" ]]; then
  cp -u "$build"/pictures/*.bmp "$run/" 2>/dev/null || true
fi
