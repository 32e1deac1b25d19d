# Phases of ./test.sh, timed; sourced, not run.
#   phase NAME COMMAND...        runs COMMAND and keeps its wall time
#   run_ctest BUILD_DIR JOBS [ARGS]
#                                ctest in BUILD_DIR, JOBS tests at a time, its
#                                output and its test programs' timings
#                                (BUILD_DIR/test-results/) kept for the summary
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
  rm -rf "$dir/test-results"  # a test program run earlier must not count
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
    { test_times_of_programs "${logs[@]}"; test_times_of_ctest "${logs[@]}"; } |
      sort -rn | awk 'NR <= 5 { printf "%8.1f s  %s (%s)\n", $1, $2, $3 }' || true
    # (awk reads to the end: a "head" would close the pipe early, and sort,
    # killed by SIGPIPE, would fail the whole test command under pipefail.)
  fi
  return "$status"
}

# "SECONDS Suite.Name BUILD_DIR" for each test of the test programs that
# ctest ran whole, from GoogleTest's reports beside each log:
#   <testcase name="Name" ... time="0.25" ... classname="Suite" />
test_times_of_programs() {
  local log
  for log in "$@"; do
    local dir
    dir=$(dirname "$log")
    cat "$dir"/test-results/*.xml 2>/dev/null | awk -v dir="$(basename "$dir")" '/<testcase / {
      name = attribute(" name="); suite = attribute(" classname="); seconds = attribute(" time=")
      if (seconds != "") print seconds, suite "." name, dir
    }
    function attribute(key) {
      if (!match($0, key "\"[^\"]*\"")) return ""
      return substr($0, RSTART + length(key) + 1, RLENGTH - length(key) - 2)
    }' || true
  done
}

# "SECONDS NAME BUILD_DIR" for each ctest test that is not a whole test program (the
# end-to-end scripts, the exhaustive tests), from ctest's lines:
#   "  3/412 Test  #17: name ......   Passed   12.34 sec"
test_times_of_ctest() {
  local log
  for log in "$@"; do
    local dir results
    dir=$(dirname "$log")
    results="$dir/test-results"
    grep -h -E 'Test +#[0-9]+: ' "$log" |
      sed -E 's/.*Test +#[0-9]+: ([^ ]+) .* ([0-9.]+) sec$/\2 \1/' |
      grep -E '^[0-9.]+ ' |
      while read -r seconds name; do
        [[ -f "$results/$name.xml" ]] || echo "$seconds $name $(basename "$dir")"
      done || true  # no line matched: nothing to list
  done
}
