#!/usr/bin/env bash
# Measures the program side by side with a bare Qt 6 window (a main window with
# a menu bar, seven buttons and a painted picture, bench/bare_window.cpp) under
# a virtual X server of its own, and prints each figure with its goal as a
# Markdown table (medians over repeated runs).
#
#   bench/run.sh [--runs N] [--no-exhaustive] [--build DIR]
#
# Start-up time is taken from X's MapNotify of the first top-level window
# (bench/launch_probe.cpp), resident memory 2 s after the start, processor time
# from /proc over 10 s. The machine is shared: run it under the build lock,
#   flock /tmp/tekora-cpu.lock bench/run.sh
# and when `uptime` shows little load.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs=5
exhaustive=1
build="$root/build"
while [[ $# -gt 0 ]]; do
  case "$1" in
    --runs) runs=$2; shift ;;
    --no-exhaustive) exhaustive=0 ;;
    --build) build=$(realpath -m "$2"); shift ;;
    *) echo "usage: $0 [--runs N] [--no-exhaustive] [--build DIR]" >&2; exit 2 ;;
  esac
  shift
done

if [[ -z "${BENCH_INNER:-}" ]]; then
  "$root/tools/configure.sh" "$build" >/dev/null
  if ((exhaustive)); then
    cmake --build "$build" --target all tekora_benchmarks >/dev/null
  else
    cmake --build "$build" --target tekora222 tekora_move_pictures bare_window launch_probe \
      display_bench support_wait_cpu challenge_wait_cpu shortest_positions >/dev/null
  fi
  export BENCH_INNER=1
  args=(--runs "$runs" --build "$build")
  ((exhaustive)) || args+=(--no-exhaustive)
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "${args[@]}"
fi

PROGRAM="$build/src/app/tekora222"
BARE="$build/bench/bare_window"
PROBE="$build/bench/launch_probe"
work=$(mktemp -d)
PID=
trap 'cd /; [[ -n "$PID" ]] && kill "$PID" 2>/dev/null; rm -rf "$work"' EXIT
SHOT_DIR="$work/shots"
mkdir -p "$SHOT_DIR"
# shellcheck source=../tests/e2e/e2e_lib.sh
source "$root/tests/e2e/e2e_lib.sh"

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "n/a"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# Processor time of process $1 over $2 seconds, in % of one core.
cpu_percent() {
  local pid=$1 seconds=$2 hz before after
  hz=$(getconf CLK_TCK)
  before=$(ticks "$pid")
  sleep "$seconds"
  after=$(ticks "$pid")
  awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.2f", 100 * t / hz / s }'
}

# A fresh run folder, as a new user's first start: pictures and help, no settings.
fresh_folder() {
  cd "$work"
  rm -rf "$work/run"
  "$root/tools/prepare-run-folder.sh" "$build" "$work/run"
  cd "$work/run"
}

# Starts a program under the probe; sets PID, MAP_MS and RSS_KB.
launch() {
  local report="$work/report"
  rm -f "$report"
  "$PROBE" "$report" 2000 -- "$@" >>"$work/program.log" 2>&1 &
  for ((i = 0; i < 200; i++)); do
    grep -qx ready "$report" 2>/dev/null && break
    sleep 0.1
  done
  grep -qx ready "$report" || { echo "no window from $1" >&2; exit 1; }
  PID=$(awk '$1 == "pid" { print $2 }' "$report")
  MAP_MS=$(awk '$1 == "map_ms" { print $2 }' "$report")
  RSS_KB=$(awk '$1 == "rss_kb" { print $2 }' "$report")
}

stop() {
  kill "$PID" 2>/dev/null || true
  wait 2>/dev/null || true
  PID=
}

# Start-up, memory and idle processor time of one program, $runs times.
measure_idle() {
  local name=$1
  shift
  : >"$work/$name.map" >"$work/$name.rss" >"$work/$name.idle"
  # One start first that is not counted, so that every counted start finds
  # the libraries and the font cache in memory.
  fresh_folder
  launch "$@"
  stop
  for ((r = 0; r < runs; r++)); do
    fresh_folder
    launch "$@"
    echo "$MAP_MS" >>"$work/$name.map"
    echo "$RSS_KB" >>"$work/$name.rss"
    cpu_percent "$PID" 10 >>"$work/$name.idle"
    echo >>"$work/$name.idle"
    stop
  done
}

# The automatic solve: processor time while it plays (animated, 100 ms a
# step) and while it is paused with "停止/再開".
measure_solve() {
  : >"$work/solve.play" >"$work/solve.pause"
  for ((r = 0; r < runs; r++)); do
    fresh_folder
    # Main window at the top left, 100 ms pauses, animation on.
    printf '%s\r\n' " 0" " 0" " 9000" " 0" " 100" "-1" " 0" " 8400" "" "" " 0" " 0" "" "" \
      >TK222.INI
    launch "$PROGRAM"
    client_origin "$(await_window '^Tekora222$')"
    click_twips $((7560 + 607)) $((6480 + 187)) 0.3  # 崩す
    click_twips $((600 + 607)) $((6120 + 187)) 1     # 自動解法
    cpu_percent "$PID" 5 >>"$work/solve.play"
    echo >>"$work/solve.play"
    click_twips $((2520 + 607)) $((6480 + 187)) 1  # 停止/再開
    cpu_percent "$PID" 10 >>"$work/solve.pause"
    echo >>"$work/solve.pause"
    stop
  done
}

# The support mode and the challenge mode waiting for the user: each wait
# benchmark prints "... = P % of one core" after a 10-second wait.
measure_mode_waits() {
  : >"$work/support.wait" >"$work/challenge.wait"
  local mode
  for ((r = 0; r < runs; r++)); do
    for mode in support challenge; do
      (cd "$work" && "$build/bench/${mode}_wait_cpu" 10000) 2>>"$work/program.log" |
        sed -n 's/.*= \([0-9.]*\) % of one core.*/\1/p' >>"$work/$mode.wait"
    done
  done
}

measure_idle bare "$BARE"
measure_idle program "$PROGRAM"
measure_solve
measure_mode_waits

bare_map=$(median <"$work/bare.map")
prog_map=$(median <"$work/program.map")
bare_rss=$(median <"$work/bare.rss")
prog_rss=$(median <"$work/program.rss")

# Display benchmarks (offscreen), medians of 5 repetitions, in ms.
bench_ms() {
  awk -v name="$1_median" '$1 == name {
      v = $2; unit = $3
      if (unit == "ns") v /= 1e6; else if (unit == "us") v /= 1e3; else if (unit == "s") v *= 1e3
      printf "%.3f", v }' "$work/display_bench.txt"
}
QT_QPA_PLATFORM=offscreen "$build/bench/display_bench" --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true \
  --benchmark_filter='BM_FullRedraw|BM_AnimatedQuarterTurn|BM_AnimationFrame/0/1' \
  >"$work/display_bench.txt" 2>/dev/null

exhaustive_s="not run"
if ((exhaustive)); then
  start=$(date +%s.%N)
  if ctest --test-dir "$build" -L exhaustive -j2 >"$work/exhaustive.txt" 2>&1; then
    exhaustive_s=$(awk -v s="$start" -v e="$(date +%s.%N)" 'BEGIN { printf "%.1f s", e - s }')
  else
    exhaustive_s="FAILED"
  fi
fi

# Shortest solutions per second, ours and the peer's, on the same 500 random
# positions (bench/shortest_vs_peer.sh; needs node and npm).
shortest="failed"
shortest_peer=""
if "$root/bench/shortest_vs_peer.sh" "$build" >"$work/shortest.txt" 2>>"$work/program.log"; then
  shortest=$(awk '/^Tekora222/ { printf "%.0f /s", $(NF - 3) }' "$work/shortest.txt")
  shortest_peer=$(awk '/^cubing/ { printf "%s: %.1f /s", $1 " " $2 " " $3, $(NF - 3) }' "$work/shortest.txt")
  shortest_ratio=$(awk '/^Ratio:/ { print $2 }' "$work/shortest.txt")
  shortest="$shortest (${shortest_ratio} ×)"
fi

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
mb() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
ok() { awk "BEGIN { exit !($1) }" && echo yes || echo NO; }

map_ratio=$(ratio "$prog_map" "$bare_map")
idle_prog=$(median <"$work/program.idle")
idle_bare=$(median <"$work/bare.idle")
pause=$(median <"$work/solve.pause")
play=$(median <"$work/solve.play")
redraw=$(bench_ms BM_FullRedraw)
quarter=$(bench_ms BM_AnimatedQuarterTurn)
frame=$(bench_ms BM_AnimationFrame/0/1)
support_wait=$(median <"$work/support.wait")
challenge_wait=$(median <"$work/challenge.wait")
exh_ok=n/a
[[ "$exhaustive_s" == *" s" ]] && exh_ok=$(ok "${exhaustive_s% s} <= 40")

echo "Medians of $runs runs; $(nproc) cores; load before the run: $(cut -d' ' -f1-3 /proc/loadavg)"
echo
echo "| Figure | Program | Bare Qt window | Goal | Met |"
echo "|---|---|---|---|---|"
echo "| start to the window mapped (X MapNotify) | ${prog_map} ms (${map_ratio} ×) | ${bare_map} ms | at most 1.2 × the bare window | $(ok "$map_ratio <= 1.2") |"
echo "| resident memory 2 s after start | $(mb "$prog_rss") MB | $(mb "$bare_rss") MB | at most 40 MB | $(ok "$prog_rss <= 40 * 1024") |"
echo "| processor over 10 s idle | ${idle_prog} % | ${idle_bare} % | 0 | $(ok "$idle_prog == 0") |"
echo "| processor while an animated solve plays (5 s, 100 ms steps) | ${play} % | | about 2 % of a core | $(ok "$play <= 3") |"
# The stopwatch goes on counting in a pause: its label is redrawn once a second.
echo "| processor over 10 s paused in an automatic solve | ${pause} % | | about 0 (under 0.5 %; the stopwatch ticks) | $(ok "$pause < 0.5") |"
echo "| processor over 10 s while the support mode waits | ${support_wait} % | | about 0 (under 0.5 %) | $(ok "$support_wait < 0.5") |"
echo "| processor over 10 s while the challenge mode waits | ${challenge_wait} % | | about 0 (under 0.5 %) | $(ok "$challenge_wait < 0.5") |"
echo "| one full redraw of the cube | ${redraw} ms | | under 0.3 ms | $(ok "$redraw < 0.3") |"
echo "| one animated quarter turn, pauses left out (3 frames + redraw) | ${quarter} ms | | | |"
echo "| one animation frame (U+ frame 2) | ${frame} ms | | | |"
echo "| whole \`exhaustive\` label, \`ctest -j2\` | ${exhaustive_s} | | at most 40 s | ${exh_ok} |"
echo "| shortest solutions per second against the peer | ${shortest} | ${shortest_peer} | more than the peer | $(ok "${shortest_ratio:-0} > 1") |"
