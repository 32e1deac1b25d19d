#!/usr/bin/env bash
# Fails when a C++ file differs from the committed .clang-format style, or a
# CMake file from the committed .cmake-format.yaml style. tools/format.sh
# puts every file into its style.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t sources < <(git ls-files -co --exclude-standard -- '*.cpp' '*.h')
if ((${#sources[@]})); then
  clang-format --dry-run --Werror "${sources[@]}"
  echo "clang-format: ${#sources[@]} files clean"
fi
mapfile -t listfiles < <(git ls-files -co --exclude-standard -- '*CMakeLists.txt' '*.cmake')
if ((${#listfiles[@]})); then
  if ! cmake-format -c .cmake-format.yaml --check "${listfiles[@]}" 2>/dev/null; then
    # One run for all is quick; name the files one by one only when it fails.
    for file in "${listfiles[@]}"; do
      cmake-format -c .cmake-format.yaml --check "$file" 2>/dev/null ||
        echo "$file: not in the style of .cmake-format.yaml (tools/format.sh formats it)" >&2
    done
    exit 1
  fi
  echo "cmake-format: ${#listfiles[@]} files clean"
fi
