# Phases of ./test.sh, timed; sourced, not run.
#   phase NAME COMMAND...        runs COMMAND and keeps its wall time
#   run_ctest BUILD_DIR JOBS [ARGS]
#                                ctest in BUILD_DIR, JOBS tests at a time, its
#                                output kept for the summary
#   print_phase_summary          each phase's time and the five slowest tests

phase_lines=()
ctest_logs=()

phase() {
  local name="$1"; shift
  local start end status=0
  start=$(date +%s.%N)
  "$@" || status=$?
  end=$(date +%s.%N)
  phase_lines+=("$(printf '%-26s %7.1f s%s' "$name" "$(awk -v s="$start" -v e="$end" 'BEGIN { print e - s }')" \
                  "$( ((status)) && echo '  FAILED')")")
  return "$status"
}

run_ctest() {
  local dir="$1" jobs="$2"; shift 2
  local log="$dir/ctest-output.log"
  ctest_logs+=("$log")
  (cd "$dir" && ctest --output-on-failure --timeout 1200 -j"$jobs" "$@") 2>&1 | tee "$log"
}

print_phase_summary() {
  local status=$?
  ((${#phase_lines[@]})) || return "$status"
  echo
  echo "== Time of each phase"
  printf '%s\n' "${phase_lines[@]}"
  local logs=()
  for log in "${ctest_logs[@]}"; do [[ -f "$log" ]] && logs+=("$log"); done
  if ((${#logs[@]})); then
    echo "== The five slowest tests"
    # ctest's lines: "  3/412 Test  #17: name ......   Passed   12.34 sec"
    grep -h -E 'Test +#[0-9]+: ' "${logs[@]}" |
      sed -E 's/.*Test +#[0-9]+: ([^ ]+) .* ([0-9.]+) sec$/\2 \1/' |
      grep -E '^[0-9.]+ ' | sort -rn |
      awk 'NR <= 5 { printf "%8.1f s  %s\n", $1, $2 }'
    # (awk reads to the end: a "head" would close the pipe early, and sort,
    # killed by SIGPIPE, would fail the whole test command under pipefail.)
  fi
  return "$status"
}
