#!/usr/bin/env bash
# Runs every libFuzzer harness of this folder for SECONDS each (default 60),
# as many at a time as the machine has cores, and fails on any finding. Builds
# them first with clang in build-fuzz/ (or BUILD_DIR).
#   fuzz/run.sh [SECONDS] [BUILD_DIR]
# The harnesses are those fuzz/CMakeLists.txt adds (BUILD_DIR/fuzz/harnesses.txt);
# a harness NAME_fuzz reads the dictionary dict/NAME.dict when there is one.
# The committed seeds in corpus/ are read, never written: what a run learns
# goes to BUILD_DIR/corpus/, findings to BUILD_DIR/findings/.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
seconds="${1:-60}"
build="${2:-$root/build-fuzz}"
"$root/tools/configure.sh" "$build" fuzz >/dev/null
cmake --build "$build" --target tekora_fuzzers
mapfile -t harnesses < "$build/fuzz/harnesses.txt"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# One harness; its output goes to BUILD_DIR/findings/NAME.log.
fuzz_one() {
  local h="$1"
  local corpus="$build/corpus/$h" findings="$build/findings/$h"
  mkdir -p "$corpus" "$findings"
  local options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
                 -artifact_prefix="$findings/")
  local dictionary="$here/dict/${h%_fuzz}.dict"
  [[ -f "$dictionary" ]] && options+=(-dict="$dictionary")
  "$build/fuzz/$h" "${options[@]}" "$corpus" "$here/corpus/$h" > "$build/findings/$h.log" 2>&1
}

# Each harness is one process on one core: run them side by side.
jobs=$(nproc)
declare -A running=()   # pid -> harness
failed=()
reap_one() {
  local pid status=0
  wait -n -p pid "${!running[@]}" || status=$?
  local h="${running[$pid]}"
  unset "running[$pid]"
  echo "== $h: $seconds s"
  if ((status)); then
    tail -40 "$build/findings/$h.log"
    failed+=("$h")
  else
    grep -E '^stat::number_of_executed_units|^#[0-9]+ +DONE' "$build/findings/$h.log" | tail -2 || true
  fi
}
for h in "${harnesses[@]}"; do
  ((${#running[@]} < jobs)) || reap_one
  fuzz_one "$h" &
  running[$!]="$h"
done
while ((${#running[@]})); do reap_one; done

if ((${#failed[@]})); then
  echo "Findings in: ${failed[*]} (inputs in $build/findings/)" >&2
  exit 1
fi
echo "fuzzing: ${#harnesses[@]} harnesses, $seconds s each, no findings"
