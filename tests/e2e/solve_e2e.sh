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
  exec xvfb-run -n 120 -a -s "-screen 0 1280x1024x24 -noreset" "$0" "$@"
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
MODE_LABEL=(1440 120 3255 240)
PAUSE_BUTTON=(2520 6480 1215 375)
ABORT_BUTTON=(4320 6480 1215 375)
FACE_BUTTONS=(8880 3840 2175 2055)  # the six rows with their headings
ROTATION_FRAME=(8880 360 2175 3135)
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

# Conditions for the waits, on a screenshot given last: image a, an area in
# twips (x y width height), image b.
area_alike() { [[ $(differing_pixels "$1" "$6" "$2" "$3" "$4" "$5") -eq 0 ]]; }
area_differs() { ! area_alike "$@"; }

# At least one sticker does not show its start colour.
expect_not_solved() {
  shows_cube "" "$1" && fail "$(basename "$1") shows the solved cube"
  return 0
}
not_solved() { ! shows_cube "" "$1"; }

# Automatic mode: the mode label reads otherwise than on start, the solve's
# buttons are shown and the move controls hidden.
in_automatic_mode() {
  area_differs "$SHOT_DIR/start.png" "${MODE_LABEL[@]}" "$1" &&
    area_differs "$SHOT_DIR/start.png" "${PAUSE_BUTTON[@]}" "$1" &&
    area_differs "$SHOT_DIR/start.png" "${ABORT_BUTTON[@]}" "$1" &&
    area_differs "$SHOT_DIR/start.png" "${FACE_BUTTONS[@]}" "$1"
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
  client_origin "$MAIN"
}

# Presses the OK button of the completion message and waits until it has gone.
answer_completion() {
  press_message_ok
  await_no_window '^確認$'  # or the message is still open after OK
}

# The window is back in manual mode: the mode label, the solve's buttons and
# the move controls look as they did on start. After its message the method
# still turns the whole cube back to the start orientation, a pause after
# each quarter turn, so the screenshot is taken once the mode label is back
# over the solved cube.
back_in_manual_mode() { area_alike "$SHOT_DIR/start.png" "${MODE_LABEL[@]}" "$1" && shows_cube "" "$1"; }
expect_manual_mode() {
  local image=$1
  await_shot "$image" "the mode label of manual mode over the solved cube" back_in_manual_mode
  expect_cube "" "$image"
  expect_same "modeLabel" "$SHOT_DIR/start.png" "$image" "${MODE_LABEL[@]}"
  expect_same "pauseButton" "$SHOT_DIR/start.png" "$image" "${PAUSE_BUTTON[@]}"
  expect_same "abortButton" "$SHOT_DIR/start.png" "$image" "${ABORT_BUTTON[@]}"
  expect_same "face buttons" "$SHOT_DIR/start.png" "$image" "${FACE_BUTTONS[@]}"
  expect_same "rotationFrame" "$SHOT_DIR/start.png" "$image" "${ROTATION_FRAME[@]}"
}

quit_program() {
  click_twips $((9000 + 300)) $((6480 + 150))
  await_exit "$PID" "the program after 終了(&Q)" 10
  PID=
}

# --- Without a pause: the solve runs straight through to its message. -------
start_program 0
await_cube "" "$SHOT_DIR/start.png"

click_twips $((7560 + 607)) $((6480 + 187))  # 崩す
await_shot "$SHOT_DIR/scrambled.png" "the scrambled cube" not_solved
expect_not_solved "$SHOT_DIR/scrambled.png"

click_twips $((600 + 607)) $((6120 + 187))  # 自動解法
await_message "the completion message" 20
# Still in automatic mode under the message: the mode label reads otherwise,
# the solve's buttons are shown and the move controls hidden. The main window
# may be drawn a moment after the message.
await_shot "$SHOT_DIR/at-message.png" "automatic mode under the message" in_automatic_mode
expect_different "modeLabel" "$SHOT_DIR/start.png" "$SHOT_DIR/at-message.png" "${MODE_LABEL[@]}"
expect_different "pauseButton" "$SHOT_DIR/start.png" "$SHOT_DIR/at-message.png" "${PAUSE_BUTTON[@]}"
expect_different "abortButton" "$SHOT_DIR/start.png" "$SHOT_DIR/at-message.png" "${ABORT_BUTTON[@]}"
expect_different "face buttons" "$SHOT_DIR/start.png" "$SHOT_DIR/at-message.png" \
  "${FACE_BUTTONS[@]}"

answer_completion
expect_manual_mode "$SHOT_DIR/solved.png"
quit_program

# --- With a pause after each move: "停止/再開" holds the solve. ---------------
start_program 150
await_shot "$SHOT_DIR/start.png" "the solved cube on start" shows_cube ""
click_twips $((7560 + 607)) $((6480 + 187))  # 崩す
await_shot "$SHOT_DIR/now.png" "the scrambled cube" not_solved
click_twips $((600 + 607)) $((6120 + 187))  # 自動解法
await_shot "$SHOT_DIR/now.png" "the solve to start" in_automatic_mode
click_twips $((2520 + 607)) $((6480 + 187))  # 停止/再開: pause
# Paused once the cube stops: a move comes every 150 ms while it runs.
await_still $((DRAWING[2] / 15)) $((DRAWING[3] / 15)) $((CX + DRAWING[0] / 15)) \
  $((CY + DRAWING[1] / 15)) 0.4
cp "$SHOT_DIR/still.png" "$SHOT_DIR/paused.png"
# Not a wait but the check's span: nothing may move in ten moves' time.
sleep 1.5
shot "$SHOT_DIR/still-paused.png"
expect_same "the cube while paused" "$SHOT_DIR/paused.png" "$SHOT_DIR/still-paused.png" \
  "${DRAWING[@]}"
expect_not_solved "$SHOT_DIR/paused.png"
expect_different "pauseButton while paused" "$SHOT_DIR/start.png" "$SHOT_DIR/paused.png" \
  "${PAUSE_BUTTON[@]}"
xdotool search --onlyvisible --name '^確認$' > /dev/null 2>&1 && fail "a message while paused"

click_twips $((2520 + 607)) $((6480 + 187))  # 停止/再開: resume
await_shot "$SHOT_DIR/resumed.png" "the cube to move after resuming" \
  area_differs "$SHOT_DIR/paused.png" "${DRAWING[@]}"
expect_different "the cube after resuming" "$SHOT_DIR/paused.png" "$SHOT_DIR/resumed.png" \
  "${DRAWING[@]}"
await_message "the completion message" 60
answer_completion
expect_manual_mode "$SHOT_DIR/solved-after-pause.png"
quit_program

echo "e2e: solve scenario passed"
