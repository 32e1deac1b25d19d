#!/usr/bin/env bash
# Runs every libFuzzer harness of fuzz/ for SECONDS each (default 60) and fails
# on any finding. Builds them first with clang in build-fuzz/ (or BUILD_DIR).
#   bench/fuzz.sh [SECONDS] [BUILD_DIR]
# The committed seeds in fuzz/corpus/ are read, never written: what a run
# learns goes to BUILD_DIR/corpus/, findings to BUILD_DIR/findings/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
build="${2:-$root/build-fuzz}"
"$root/tools/configure.sh" "$build" fuzz >/dev/null
harnesses=(settings_fuzz saved_state_fuzz number_text_fuzz formula_fuzz solver_fuzz
           cstimer_json_fuzz twisty_csv_fuzz)
cmake --build "$build" --target "${harnesses[@]}"
declare -A dictionary=([settings_fuzz]=settings [saved_state_fuzz]=saved_state
                       [number_text_fuzz]=number_text [formula_fuzz]=formula
                       [cstimer_json_fuzz]=cstimer_json [twisty_csv_fuzz]=twisty_csv)
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
failed=()
for h in "${harnesses[@]}"; do
  corpus="$build/corpus/$h"
  findings="$build/findings/$h"
  mkdir -p "$corpus" "$findings"
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
           -artifact_prefix="$findings/")
  if [[ -n "${dictionary[$h]:-}" ]]; then
    options+=(-dict="$root/fuzz/dict/${dictionary[$h]}.dict")
  fi
  echo "== $h: $seconds s"
  if "$build/fuzz/$h" "${options[@]}" "$corpus" "$root/fuzz/corpus/$h" \
       > "$build/findings/$h.log" 2>&1; then
    grep -E '^stat::number_of_executed_units|^#[0-9]+ +DONE' "$build/findings/$h.log" | tail -2 || true
  else
    tail -40 "$build/findings/$h.log"
    failed+=("$h")
  fi
done
if ((${#failed[@]})); then
  echo "Findings in: ${failed[*]} (inputs in $build/findings/)" >&2
  exit 1
fi
echo "fuzzing: ${#harnesses[@]} harnesses, $seconds s each, no findings"
