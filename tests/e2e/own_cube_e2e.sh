#!/usr/bin/env bash
# End to end: the practice timing the learner's own cube, in the real program
# under Xvfb. With the space bar chosen, opening the practice window poses
# the first scramble of a known seed: the main window's cube shows it and the
# net beside the scramble shows the same faces. Space held and released
# starts the clock, a key stops it: the store holds the solve with the time
# the script itself measured between the release and the key. With typed
# times chosen, a time typed and Enter records it.
#   own_cube_e2e.sh PROGRAM EXPECTED_COLOURS SOLVE_PROGRAM PRACTICE_PROGRAM OUTPUT_DIR
set -euo pipefail
if [[ -z "${E2E_INNER:-}" ]]; then
  export E2E_INNER=1
  exec xvfb-run -n 191 -a -s "-screen 0 1920x1080x24 -noreset" "$0" "$@"
fi

PROGRAM=$(realpath "$1")
EXPECTED_COLOURS=$(realpath "$2")
SOLVE=$(realpath "$3")
PRACTICE=$(realpath "$4")
SHOT_DIR=$(realpath -m "$5")
mkdir -p "$SHOT_DIR"
source "$(dirname "$0")/e2e_lib.sh"
: > "$SHOT_DIR/program.log"

RUN_DIR=$(mktemp -d)
PID=
trap 'kill "$PID" 2>/dev/null || true; rm -rf "$RUN_DIR"' EXIT
cd "$RUN_DIR"

readonly SEED=2027
mapfile -t SERIES < <("$SOLVE" --scramble 3 --seed "$SEED")

start_program() {
  printf '%s\r\n' "timer=$1" "inspection=0" > practice.ini
  TEKORA_PRACTICE_SEED=$SEED "$PROGRAM" >> "$SHOT_DIR/program.log" 2>&1 &
  PID=$!
  MAIN=$(await_window '^Tekora222$')
  xdotool windowmove --sync "$MAIN" 0 250
  client_origin "$MAIN"
  xdotool windowfocus --sync "$MAIN"
  xdotool key ctrl+p
  PRACTICE_WINDOW=$(await_window '^練習$')
  await "the practice window to be drawn" "" window_drawn "$PRACTICE_WINDOW"
  xdotool windowfocus --sync "$PRACTICE_WINDOW"
}

end_program() {
  kill "$PID"
  await_exit "$PID" "the program after its end was asked" 10
  PID=
}

store_holds() { [[ -f practice.sqlite3 && $(stat_of count) == "$1" ]]; }
await_count() { await "the store to hold $1 solves" 30 store_holds "$1"; }
stat_of() {
  "$PRACTICE" --store practice.sqlite3 stats | awk -v name="$1" '$1 == name { print $2 }'
}

# The times of the store's solves in milliseconds, one a line, in order.
recorded_times() {
  "$PRACTICE" --store practice.sqlite3 export --format cstimer-json times.json > /dev/null
  grep -oE '\[\[-?[0-9]+,[0-9]+\]' times.json | sed -E 's/.*,([0-9]+)\]/\1/'
}

# The net in the screenshot $1, within the practice window: found by the
# black corners of its 24 cells (cells of 11 pixels, a gap of 2 after each
# face's two cells); prints each face's four colours, sorted, one face a line
# in the order U L F R B D.
net_faces() {
  eval "$(xdotool getwindowgeometry --shell "$PRACTICE_WINDOW")"
  convert "$1" -crop "${WIDTH}x$((HEIGHT / 2))+${X}+${Y}" -depth 8 txt:- | awk '
    NR > 1 {
      split($1, at, /[,:]/)
      colour[at[1], at[2]] = $3
      if (at[1] > w) w = at[1]
      if (at[2] > h) h = at[2]
    }
    function cellx(c) { return c * 11 + int(c / 2) * 2 }
    END {
      # Columns and rows of each face block: U L F R B D.
      split("2 0 0 2 2 2 4 2 6 2 2 4", origin, " ")
      for (y = 0; y <= h - 71; ++y) for (x = 0; x <= w - 95; ++x) {
        if (colour[x, y + cellx(2)] != "#000000") continue
        ok = 1
        for (f = 0; f < 6 && ok; ++f) for (i = 0; i < 4 && ok; ++i) {
          c = origin[2 * f + 1] + i % 2; r = origin[2 * f + 2] + int(i / 2)
          if (colour[x + cellx(c), y + cellx(r)] != "#000000") ok = 0
          if (colour[x + cellx(c) + 11, y + cellx(r) + 11] != "#000000") ok = 0
          seen = colour[x + cellx(c) + 5, y + cellx(r) + 5]
          if (seen == "#000000" || seen == "") ok = 0
        }
        if (!ok) continue
        for (f = 0; f < 6; ++f) {
          line = ""
          for (i = 0; i < 4; ++i) {
            c = origin[2 * f + 1] + i % 2; r = origin[2 * f + 2] + int(i / 2)
            line = line " " colour[x + cellx(c) + 5, y + cellx(r) + 5]
          }
          print line
        }
        exit
      }
    }' | while read -r -a face; do printf '%s\n' "${face[@]}" | sort | tr '\n' ' '; echo; done
}

# What the net should show after the formula $1: each face's colours, sorted.
expected_faces() {
  local face
  for face in U L F R B D; do
    "$EXPECTED_COLOURS" "$1" | awk -v f="$face" 'substr($4, 1, 1) == f { print $3 }' | sort |
      tr '\n' ' '
    echo
  done
}

# --- The space bar -----------------------------------------------------------
start_program space
read -r FORMULA NOTATION <<< "${SERIES[0]}"
await_cube "$FORMULA" "$SHOT_DIR/scrambled.png"
NET=$(net_faces "$SHOT_DIR/scrambled.png")
[[ -n "$NET" ]] || fail "no net of the scramble found in the practice window"
[[ "$NET" == "$(expected_faces "$FORMULA")" ]] \
  || fail "the net shows faces
$NET
expected
$(expected_faces "$FORMULA")"

# Held past the hold time (0.3 s) and long enough for the key to repeat;
# the script's own time is xdotool's sleep between the release and the key
# (one process, so no start-up of another falls between them).
OWN=1500
xdotool keydown space sleep 0.9 keyup space sleep "$(printf '%d.%03d' $((OWN / 1000)) $((OWN % 1000)))" key a
await_count 1
shot "$SHOT_DIR/recorded.png"
TIME=$(recorded_times | tail -1)
DIFFERENCE=$((TIME - OWN))
((DIFFERENCE > -50 && DIFFERENCE < 50)) \
  || fail "the solve took $TIME ms, the script measured $OWN ms"
# The next scramble follows the recorded solve, on the main window's cube too.
read -r FORMULA NOTATION <<< "${SERIES[1]}"
await_cube "$FORMULA" "$SHOT_DIR/next.png"
end_program

# --- Typed times ---------------------------------------------------------------
start_program typed
read -r FORMULA NOTATION <<< "${SERIES[0]}"
await_cube "$FORMULA" "$SHOT_DIR/typed-scrambled.png"
xdotool type --delay 40 "12.34"
xdotool key Return
await_count 2
[[ $(recorded_times | tail -1) == 12340 ]] || fail "typed 12.34, recorded $(recorded_times | tail -1) ms"
end_program
