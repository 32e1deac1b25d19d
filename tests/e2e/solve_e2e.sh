#!/usr/bin/env bash
# End to end: the automatic solve of the real program under Xvfb. The cube is
# scrambled with "崩す" and solved with "自動解法"; the completion message is
# answered with its OK button; the screen's pixels must then show the solved
# cube in the start orientation and the window back in manual mode. A second
# run, with a pause after each move, is paused and resumed with "停止/再開".
#   solve_e2e.sh PROGRAM EXPECTED_COLOURS OUTPUT_DIR
set -euo pipefail
if [[ -z "${E2E_INNER:-}" ]]; then
  export E2E_INNER=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

PROGRAM=$(realpath "$1")
EXPECTED_COLOURS=$(realpath "$2")
SHOT_DIR=$(realpath -m "$3")
mkdir -p "$SHOT_DIR"
source "$(dirname "$0")/e2e_lib.sh"

RUN_DIR=$(mktemp -d)
PID=
trap '[[ -n "$PID" ]] && kill "$PID" 2>/dev/null; rm -rf "$RUN_DIR"' EXIT
cd "$RUN_DIR"

# Places in twips of the client area: x y width height.
LBLM1=(1440 120 3255 240)
CMDSTOP=(2520 6480 1215 375)
CMDTYUSI=(4320 6480 1215 375)
FACE_BUTTONS=(8880 3840 2175 2055)  # the six rows with their headings
FRAME1=(8880 360 2175 3135)
DRAWING=(1800 800 6200 4600)        # the four views of the cube

# Number of pixels that differ between two screenshots in an area of the
# client area given in twips.
differing_pixels() {
  local a=$1 b=$2 x=$(($3 / 15)) y=$(($4 / 15)) w=$(($5 / 15)) h=$(($6 / 15))
  local geometry="${w}x${h}+$((CX + x))+$((CY + y))"
  convert "$a" -crop "$geometry" +repage "$SHOT_DIR/crop-a.png"
  convert "$b" -crop "$geometry" +repage "$SHOT_DIR/crop-b.png"
  compare -metric AE "$SHOT_DIR/crop-a.png" "$SHOT_DIR/crop-b.png" null: 2>&1 | awk '{ printf "%d", $1 }' || true
}

expect_same() {  # name, image a, image b, area
  local name=$1 n
  n=$(differing_pixels "$2" "$3" "${@:4}")
  [[ "$n" -eq 0 ]] || fail "$name: $n pixels differ between $(basename "$2") and $(basename "$3")"
}

expect_different() {
  local name=$1 n
  n=$(differing_pixels "$2" "$3" "${@:4}")
  [[ "$n" -gt 0 ]] || fail "$name: $(basename "$2") and $(basename "$3") are alike"
}

# At least one sticker does not show its start colour.
expect_not_solved() {
  local image=$1 x y colour slot seen
  while read -r x y colour slot; do
    seen=$(pixel "$image" $((CX + x)) $((CY + y)))
    [[ "$seen" == "$colour" ]] || return 0
  done < <("$EXPECTED_COLOURS" "")
  fail "$(basename "$image") shows the solved cube"
}

# The settings: the main window at the top left, the message dialog below it,
# no animation, `delay` milliseconds after each quarter turn.
write_settings() {
  local delay=$1
  printf '%s\r\n' " 0" " 0" " 9000" " 0" " $delay" " 0" " 0" " 8400" "" "" " 0" " 0" "" "" \
    > TK222.INI
}

start_program() {
  write_settings "$1"
  "$PROGRAM" >> "$SHOT_DIR/program.log" 2>&1 &
  PID=$!
  MAIN=$(await_window '^Tekora222$')
  sleep 1
  client_origin "$MAIN"
}

# Waits up to `seconds` for the completion message; sets MESSAGE to its window.
await_message() {
  local seconds=$1
  MESSAGE=$(timeout "$seconds" xdotool search --sync --onlyvisible --name '^確認$' | head -1) \
    || fail "no message within $seconds s"
  sleep 0.5
}

# Presses the OK button of the message dialog and waits until it has gone.
answer_message() {
  window_origin "$MESSAGE"
  xdotool mousemove $((WX + (1560 + 607) / 15)) $((WY + (960 + 247) / 15)) click 1
  for _ in $(seq 25); do
    xdotool search --onlyvisible --name '^確認$' > /dev/null 2>&1 || { sleep 0.5; return; }
    sleep 0.2
  done
  fail "the message is still open after OK"
}

# The window is back in manual mode: the mode label, the solve's buttons and
# the move controls look as they did on start. After its message the method
# still turns the whole cube back to the start orientation, a pause after
# each quarter turn, so the screenshot is taken once the mode label is back.
expect_manual_mode() {
  local image=$1
  for _ in $(seq 40); do
    shot "$image"
    [[ $(differing_pixels "$SHOT_DIR/start.png" "$image" "${LBLM1[@]}") -eq 0 ]] && break
    sleep 0.25
  done
  expect_cube "" "$image"
  expect_same "lblM1" "$SHOT_DIR/start.png" "$image" "${LBLM1[@]}"
  expect_same "cmdSTOP" "$SHOT_DIR/start.png" "$image" "${CMDSTOP[@]}"
  expect_same "cmdTYUSI" "$SHOT_DIR/start.png" "$image" "${CMDTYUSI[@]}"
  expect_same "face buttons" "$SHOT_DIR/start.png" "$image" "${FACE_BUTTONS[@]}"
  expect_same "Frame1" "$SHOT_DIR/start.png" "$image" "${FRAME1[@]}"
}

quit_program() {
  click_twips $((9000 + 300)) $((6480 + 150)) 0.5
  for _ in $(seq 50); do kill -0 "$PID" 2>/dev/null || break; sleep 0.2; done
  kill -0 "$PID" 2>/dev/null && fail "program still running after 終了(&Q)"
  PID=
}

# --- Without a pause: the solve runs straight through to its message. -------
start_program 0
shot "$SHOT_DIR/start.png"
expect_cube "" "$SHOT_DIR/start.png"

click_twips $((7560 + 607)) $((6480 + 187)) 1.5  # 崩す
shot "$SHOT_DIR/scrambled.png"
expect_not_solved "$SHOT_DIR/scrambled.png"

click_twips $((600 + 607)) $((6120 + 187)) 0  # 自動解法
await_message 20
shot "$SHOT_DIR/at-message.png"
# Still in automatic mode under the message: the mode label reads otherwise,
# the solve's buttons are shown and the move controls hidden.
expect_different "lblM1" "$SHOT_DIR/start.png" "$SHOT_DIR/at-message.png" "${LBLM1[@]}"
expect_different "cmdSTOP" "$SHOT_DIR/start.png" "$SHOT_DIR/at-message.png" "${CMDSTOP[@]}"
expect_different "cmdTYUSI" "$SHOT_DIR/start.png" "$SHOT_DIR/at-message.png" "${CMDTYUSI[@]}"
expect_different "face buttons" "$SHOT_DIR/start.png" "$SHOT_DIR/at-message.png" \
  "${FACE_BUTTONS[@]}"

answer_message
expect_manual_mode "$SHOT_DIR/solved.png"
quit_program

# --- With a pause after each move: "停止/再開" holds the solve. ---------------
start_program 150
shot "$SHOT_DIR/start.png"
click_twips $((7560 + 607)) $((6480 + 187)) 1.5  # 崩す
click_twips $((600 + 607)) $((6120 + 187)) 2     # 自動解法
click_twips $((2520 + 607)) $((6480 + 187)) 0.6  # 停止/再開: pause
shot "$SHOT_DIR/paused.png"
sleep 1.5
shot "$SHOT_DIR/still-paused.png"
expect_same "the cube while paused" "$SHOT_DIR/paused.png" "$SHOT_DIR/still-paused.png" \
  "${DRAWING[@]}"
expect_not_solved "$SHOT_DIR/paused.png"
expect_different "cmdSTOP while paused" "$SHOT_DIR/start.png" "$SHOT_DIR/paused.png" \
  "${CMDSTOP[@]}"
xdotool search --onlyvisible --name '^確認$' > /dev/null 2>&1 && fail "a message while paused"

click_twips $((2520 + 607)) $((6480 + 187)) 1  # 停止/再開: resume
shot "$SHOT_DIR/resumed.png"
expect_different "the cube after resuming" "$SHOT_DIR/paused.png" "$SHOT_DIR/resumed.png" \
  "${DRAWING[@]}"
await_message 60
answer_message
expect_manual_mode "$SHOT_DIR/solved-after-pause.png"
quit_program

echo "e2e: solve scenario passed"
