#!/usr/bin/env bash
# Plants faults a user would notice, one at a time, and tells which the tests
# catch. A developer's tool: not part of ./test.sh.
#
# Each line of tools/planted-faults.txt names a file, a text that occurs in it
# exactly once and what to put instead. For every selected line the script
# plants the change into a scratch copy of this tree, builds incrementally, runs
# the unit and widget tests (stopping at the first failure) and puts the file
# back. A fault is CAUGHT when a test fails, MISSED when every test passes.
#
#   tools/plant-faults.sh                   every fault of the list
#   tools/plant-faults.sh 3 7-9 src/ui/     faults 3, 7 to 9 and those in files under src/ui/
#   tools/plant-faults.sh --list            the numbered list, nothing built
#   tools/plant-faults.sh --check           only check that every text still occurs once
#
# Options:
#   --e2e            run the e2e tests too (the real program under Xvfb)
#   --asan           build with the sanitizers (preset asan, <scratch>/build-asan)
#                    and plant the faults of tools/planted-faults-asan.txt:
#                    memory and undefined-behaviour faults only that build sees
#   --labels REGEX   ctest labels to run instead (default: unit|widgets)
#   --timeout S      seconds a single test may take (default 60)
#   --jobs N         tests run at once (default 2; 1 whenever e2e tests run)
#   --faults FILE    another list in the same format
#   --tree DIR       the scratch copy (default /tmp/plant-faults/<this tree's folder name>)
#   --no-baseline    skip the first run on the unchanged tree
#
# The scratch copy and its build folder stay between runs, so a second run
# builds only what changed. Each fault's build and test run holds
# /tmp/tekora-cpu.lock, so other builds can go in between two faults.
# Logs of every fault: <scratch>/plant-logs/.
set -uo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source_root="$(cd "$here/.." && pwd)"
faults_file=""
asan=0
labels='unit|widgets'
timeout=60
jobs=2
tree=""
baseline=1
mode=run
selectors=()
readonly cpu_lock=/tmp/tekora-cpu.lock
readonly sep=' ||| '
readonly newline_mark=$'\u2424'  # ␤ stands for a line end inside a text

usage() {
  sed -n '2,/^set -uo/p' "${BASH_SOURCE[0]}" | sed '$d' | sed 's/^# \{0,1\}//'
  exit "${1:-0}"
}

while (($#)); do
  case "$1" in
    --e2e) labels="$labels|e2e" ;;
    --asan) asan=1 ;;
    --labels) labels="$2"; shift ;;
    --timeout) timeout="$2"; shift ;;
    --jobs) jobs="$2"; shift ;;
    --faults) faults_file="$(realpath "$2")"; shift ;;
    --tree) tree="$2"; shift ;;
    --no-baseline) baseline=0 ;;
    --list) mode=list ;;
    --check) mode=check ;;
    -h | --help) usage 0 ;;
    -*) echo "unknown option $1" >&2; usage 2 ;;
    *) selectors+=("$1") ;;
  esac
  shift
done
if [[ -z "$faults_file" ]]; then
  faults_file="$here/planted-faults.txt"
  ((asan)) && faults_file="$here/planted-faults-asan.txt"
fi
[[ -f "$faults_file" ]] || { echo "no list $faults_file" >&2; exit 2; }
[[ "$labels" == *e2e* ]] && jobs=1
[[ -n "$tree" ]] || tree="/tmp/plant-faults/$(basename "$source_root")"

# ---- the list -----------------------------------------------------------
files=() olds=() news=() effects=() list_lines=() bad_lines=()
line_no=0
while IFS= read -r line || [[ -n "$line" ]]; do
  line_no=$((line_no + 1))
  line="${line%$'\r'}"
  [[ -z "${line//[[:space:]]/}" || "$line" == \#* ]] && continue
  rest="$line"
  fields=()
  while [[ "$rest" == *"$sep"* ]]; do
    fields+=("${rest%%"$sep"*}")
    rest="${rest#*"$sep"}"
  done
  fields+=("$rest")
  if ((${#fields[@]} != 4)) || [[ -z "${fields[0]}" || -z "${fields[1]}" ]]; then
    bad_lines+=("line $line_no: needs four fields separated by '$sep', the text not empty")
    continue
  fi
  files+=("${fields[0]}")
  olds+=("${fields[1]//$newline_mark/$'\n'}")
  news+=("${fields[2]//$newline_mark/$'\n'}")
  effects+=("${fields[3]}")
  list_lines+=("$line_no")
done <"$faults_file"
if ((${#bad_lines[@]})); then
  printf 'Malformed %s:\n' "$faults_file" >&2
  printf '  %s\n' "${bad_lines[@]}" >&2
  exit 2
fi
count=${#files[@]}

selected() {  # fault number (1-based)
  local n=$1 s
  ((${#selectors[@]} == 0)) && return 0
  for s in "${selectors[@]}"; do
    if [[ "$s" =~ ^[0-9]+$ ]]; then
      ((n == s)) && return 0
    elif [[ "$s" =~ ^([0-9]+)-([0-9]+)$ ]]; then
      ((n >= BASH_REMATCH[1] && n <= BASH_REMATCH[2])) && return 0
    elif [[ "${files[n - 1]}" == *"$s"* ]]; then
      return 0
    fi
  done
  return 1
}

chosen=()
for ((n = 1; n <= count; n++)); do selected "$n" && chosen+=("$n"); done
if ((${#chosen[@]} == 0)); then
  echo "No fault of $count matches: ${selectors[*]}" >&2
  exit 2
fi

if [[ "$mode" == list ]]; then
  for n in "${chosen[@]}"; do
    printf '%3d  %s\n     %s\n' "$n" "${files[n - 1]}" "${effects[n - 1]}"
  done
  exit 0
fi

# How often the text occurs in a file (0 when the file is missing).
occurrences() {  # file text
  [[ -f "$1" ]] || { echo 0; return; }
  OLD="$2" perl -0777 -ne 'BEGIN { $o = $ENV{OLD} } $c = () = /\Q$o\E/g; print $c + 0' "$1"
}

plant() {  # file old new
  OLD="$2" NEW="$3" perl -0777 -i -pe 'BEGIN { $o = $ENV{OLD}; $n = $ENV{NEW} } s/\Q$o\E/$n/' "$1"
}

stale_reason() {  # root n
  local file="$1/${files[$2 - 1]}" found
  [[ -f "$file" ]] || { echo "no file ${files[$2 - 1]}"; return; }
  found=$(occurrences "$file" "${olds[$2 - 1]}")
  ((found == 1)) || echo "the text occurs $found times in ${files[$2 - 1]}, not once"
}

if [[ "$mode" == check ]]; then
  stale=0
  for n in "${chosen[@]}"; do
    reason=$(stale_reason "$source_root" "$n")
    if [[ -n "$reason" ]]; then
      printf '#%-3d STALE   %s (list line %d)\n' "$n" "$reason" "${list_lines[n - 1]}"
      stale=$((stale + 1))
    fi
  done
  echo "${#chosen[@]} checked, $stale stale"
  ((stale == 0))
  exit
fi

# ---- the scratch copy ---------------------------------------------------
mkdir -p "$tree"
exec 8>"$tree/.plant-faults.lock"
flock -n 8 || { echo "Another run uses $tree (give --tree DIR)" >&2; exit 2; }
logs="$tree/plant-logs"
mkdir -p "$logs"

# Copies the files git knows (committed or not, ignored ones left out) whose
# content differs. Copies get a fresh time stamp, so the build sees every
# change, including a fault left behind by an interrupted run.
sync_tree() {
  local f wanted
  wanted=$(mktemp)
  (cd "$source_root" && git ls-files -z --cached --others --exclude-standard) >"$wanted"
  while IFS= read -r -d '' f; do
    [[ -f "$source_root/$f" ]] || continue
    if ! cmp -s "$source_root/$f" "$tree/$f"; then
      mkdir -p "$(dirname "$tree/$f")"
      cp "$source_root/$f" "$tree/$f"
    fi
  done <"$wanted"
  # Files gone from the source go from the copy too (the build folder stays).
  (cd "$tree" && find . -path ./build -prune -o -path ./build-asan -prune -o \
    -path ./plant-logs -prune -o \
    -type f ! -name '.plant-faults*' -print0) |
    while IFS= read -r -d '' f; do
      f="${f#./}"
      grep -qzxF -- "$f" "$wanted" || rm -f "$tree/$f"
    done
  rm -f "$wanted"
}

echo "Copying $source_root to $tree"
sync_tree
build="$tree/build"
((asan)) && build="$tree/build-asan"
# Paths inside the copy are hashed relative to it, as the checkouts' own
# builds are relative to theirs: the first build mostly hits the cache.
export CCACHE_BASEDIR="$tree"
if ((asan)); then
  "$tree/tools/configure.sh" "$build" asan >"$logs/configure.log" 2>&1 ||
    { echo "Configuring failed: $logs/configure.log" >&2; exit 2; }
elif [[ ! -f "$build/build.ninja" ]]; then
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S "$tree" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTEKORA_BUILD_BENCH=OFF "${launcher[@]}" >"$logs/configure.log" 2>&1 ||
    { echo "Configuring failed: $logs/configure.log" >&2; exit 2; }
fi

# While a fault is planted, an interrupt puts the file back first.
planted_file="" original=""
restore() {
  if [[ -n "$planted_file" ]]; then
    cp "$original" "$planted_file"
    planted_file=""
  fi
}
trap 'restore; exit 130' INT TERM
trap restore EXIT
original="$tree/.plant-faults-original"

# The first failing ctest test; for a whole test program, with its first
# failing test from the program's report ("main_window_tests: Suite.Name").
first_failed() {
  local name
  name=$(sed -n 's/^[0-9]*://p' "$build/Testing/Temporary/LastTestsFailed.log" 2>/dev/null | head -1)
  [[ -n "$name" ]] || return 0
  local report="$build/test-results/$name.xml" failing=""
  if [[ -f "$report" ]]; then
    failing=$(awk '/<testcase / { match($0, / name="[^"]*"/); test = substr($0, RSTART + 7, RLENGTH - 8)
                                  match($0, / classname="[^"]*"/); suite = substr($0, RSTART + 12, RLENGTH - 13) }
                   /<failure/ { print suite "." test; exit }' "$report")
  fi
  echo "$name${failing:+: $failing}"
}

run_tests() {  # log jobs
  rm -rf "$build/Testing/Temporary/LastTestsFailed.log" "$build/test-results"
  (cd "$build" && ctest -L "$labels" -j"$2" --stop-on-failure --timeout "$timeout" \
    --output-on-failure) >"$1" 2>&1
}

# Builds and runs the tests under the CPU lock. Prints "ok", "build" or the
# name of the first failing test. With several jobs ctest runs the tests that
# failed last time first, so a fault like the one before is caught at once; a
# failure is then confirmed by the test alone, and a test that passes alone
# sends the decision to a run of one test at a time.
build_and_test() {  # log-prefix
  local result
  exec 9>"$cpu_lock"
  flock 9
  if ! cmake --build "$build" >"$1-build.log" 2>&1; then
    result=build
  elif run_tests "$1-test.log" "$jobs"; then
    result=ok
  else
    result=$(first_failed)
    if [[ -z "$result" ]]; then
      result="(ctest failed, see $1-test.log)"
    elif ((jobs > 1)); then
      pattern=$(printf '%s' "${result%%: *}" | sed 's/[][\.*^$+?(){}|]/\\&/g')
      if (cd "$build" && ctest -R "^$pattern\$" --timeout "$timeout" --output-on-failure) \
        >"$1-confirm.log" 2>&1; then
        if run_tests "$1-test-serial.log" 1; then
          result=ok
        else
          result=$(first_failed)
          [[ -n "$result" ]] || result="(ctest failed, see $1-test-serial.log)"
        fi
      fi
    fi
  fi
  flock -u 9
  exec 9>&-
  echo "$result"
}

if ((baseline)); then
  echo "Baseline: building and testing the unchanged tree (labels $labels)"
  outcome=$(build_and_test "$logs/baseline")
  case "$outcome" in
    ok) ;;
    build) echo "The unchanged tree does not build: $logs/baseline-build.log" >&2; exit 2 ;;
    *) echo "The unchanged tree fails $outcome: $logs/baseline-test.log" >&2; exit 2 ;;
  esac
fi

caught=0 missed=() stale=() nobuild=()
total=${#chosen[@]}
index=0
for n in "${chosen[@]}"; do
  index=$((index + 1))
  file="${files[n - 1]}"
  tag=$(printf '#%-3d' "$n")
  reason=$(stale_reason "$tree" "$n")
  if [[ -n "$reason" ]]; then
    printf '%s STALE   %s (list line %d)\n' "$tag" "$reason" "${list_lines[n - 1]}"
    stale+=("$n")
    continue
  fi
  cp "$tree/$file" "$original"
  planted_file="$tree/$file"
  plant "$planted_file" "${olds[n - 1]}" "${news[n - 1]}"
  started=$SECONDS
  outcome=$(build_and_test "$logs/fault-$n")
  restore
  took=$((SECONDS - started))
  case "$outcome" in
    ok)
      printf '%s MISSED  %-40s %s (%ds)\n' "$tag" "$file" "${effects[n - 1]}" "$took"
      missed+=("$n")
      ;;
    build)
      printf '%s NOBUILD %-40s the planted change does not compile: %s\n' "$tag" "$file" \
        "$logs/fault-$n-build.log"
      nobuild+=("$n")
      ;;
    *)
      printf '%s CAUGHT  %-40s by %s (%ds)\n' "$tag" "$file" "$outcome" "$took"
      caught=$((caught + 1))
      ;;
  esac
done

echo
echo "Caught $caught of $total planted faults (labels $labels)."
((${#missed[@]})) && echo "Missed: ${missed[*]}"
((${#stale[@]})) && echo "Stale lines (text not found exactly once): ${stale[*]}"
((${#nobuild[@]})) && echo "Not compiling: ${nobuild[*]}"
((caught == total))
