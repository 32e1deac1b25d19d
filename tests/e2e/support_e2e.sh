#!/usr/bin/env bash
# End to end: support mode in the real program under Xvfb. The cube is
# scrambled with the main window's turn buttons (left, back and down layers
# only, so the white-red-blue piece stays at the front top right with white
# up and the first formula asked for is "X+"). "支援モード" is started from
# the menu "ﾌｧｲﾙ" and its question answered with OK. The first formula is
# entered wrongly ("U+" with a turn button): the move must be turned back,
# "確認" shown, and the formula asked again, so that "任せる" then turns "X+".
# Every further formula is handed over with "任せる"; the cube must end solved
# in the start orientation. Screenshots of the support window go to OUTPUT_DIR.
#   support_e2e.sh PROGRAM EXPECTED_COLOURS PICTURE_DIR OUTPUT_DIR
set -euo pipefail
if [[ -z "${E2E_INNER:-}" ]]; then
  export E2E_INNER=1
  exec xvfb-run -n 160 -a -s "-screen 0 1600x1200x24 -noreset" "$0" "$@"
fi

PROGRAM=$(realpath "$1")
EXPECTED_COLOURS=$(realpath "$2")
PICTURE_DIR=$(realpath "$3")
SHOT_DIR=$(realpath -m "$4")
mkdir -p "$SHOT_DIR"
source "$(dirname "$0")/e2e_lib.sh"

RUN_DIR=$(mktemp -d)
PID=
trap '[[ -n "$PID" ]] && kill "$PID" 2>/dev/null; rm -rf "$RUN_DIR"' EXIT
cd "$RUN_DIR"
cp "$PICTURE_DIR"/Img*.bmp .

# The main window at the top left, the message dialog below it, the support
# window (lines 9 and 10) to the right; no animation and no pause.
printf '%s\r\n' " 0" " 0" " 0" " 9000" " 0" " 0" " 0" " 8400" " 12300" " 0" " 0" " 0" "" "" \
  > TK222.INI
"$PROGRAM" >> "$SHOT_DIR/program.log" 2>&1 &
PID=$!
MAIN=$(await_window '^Tekora222$')
client_origin "$MAIN"

# The support window's client area: the first row below its caption that
# shows its pale orange (&HC0E0FF). Sets SX and SY.
support_origin() {
  area_origin "$1" "#FFE0C0" "support window"
  SX=$AX
  SY=$AY
}

# The support window alone (client area 7575 x 5265 twips), from a screenshot.
support_shot() {
  shot "$SHOT_DIR/screen.png"
  convert "$SHOT_DIR/screen.png" -crop "$((7575 / 15))x$((5265 / 15 + 30))+$SX+$((SY - 30))" \
    +repage "$1"
}

# A button of the support window by its left, top, width, height in twips.
support_click() {
  xdotool mousemove $((SX + ($1 + $3 / 2) / 15)) $((SY + ($2 + $4 / 2) / 15)) click 1
}
HAND_OVER=(3720 4680 1095 495)  # "任せる"

# A turn button of the main window: row 0..5 (U F R L B D), column 0..2 (+ - 2),
# then the cube as it shows the formula $3 after that turn. Without animation
# and pause the turn is over when it is drawn.
turn() {
  click_twips $((9720 + 480 * $2 + 187)) $((3840 + 360 * $1 + 127))
  await_shot "$SHOT_DIR/turned.png" "the cube to show $3" shows_cube "$3"
}

# The four views of the cube, on the screen: width, height, left, top.
drawing_area() { echo $((6200 / 15)) $((4600 / 15)) $((CX + 1800 / 15)) $((CY + 800 / 15)); }
# True when the cube in the image $2 looks otherwise than in the image $1.
cube_changed() {
  local area
  read -ra area <<< "$(drawing_area)"
  [[ $(differing_screen_pixels "$1" "$2" "${area[@]}") -gt 0 ]]
}

# True when every fill point shows the solved cube in the start orientation.
solved_on_screen() {
  local x y colour slot seen
  while read -r x y colour slot; do
    seen=$(pixel "$1" $((CX + x)) $((CY + y)))
    [[ "$seen" == "$colour" ]] || return 1
  done < <("$EXPECTED_COLOURS" "")
}

# --- Scramble with the turn buttons: L+ D- B+ D2 L- B- D+. -------------------
SCRAMBLE="L+D-B+D2L-B-D+"
turn 3 0 "L+"
turn 5 1 "L+D-"
turn 4 0 "L+D-B+"
turn 5 2 "L+D-B+D2"
turn 3 1 "L+D-B+D2L-"
turn 4 1 "L+D-B+D2L-B-"
turn 5 0 "$SCRAMBLE"
shot "$SHOT_DIR/scrambled.png"
expect_cube "$SCRAMBLE" "$SHOT_DIR/scrambled.png"

# --- Start from the menu "ﾌｧｲﾙ": 保存, 開く, 支援モード. ----------------------
open_file_menu
xdotool key Down Down Down Return
answer_message "the start question"
SUPPORT=$(await_window '^６面完成支援$')
support_origin "$SUPPORT"
support_shot "$SHOT_DIR/support-first-formula.png"
await_cube "$SCRAMBLE" "$SHOT_DIR/first-formula.png"

# --- The first formula ("X+") entered wrongly as "U+": turned back, asked again.
click_twips $((9720 + 187)) $((3840 + 127))  # "＋" of the row "上面:U"
answer_message "入力が違います" "$SHOT_DIR/wrong-entry.png"
await_cube "$SCRAMBLE" "$SHOT_DIR/turned-back.png"
support_click "${HAND_OVER[@]}"
await_cube "${SCRAMBLE}X+" "$SHOT_DIR/first-handed-over.png"

# --- Every further formula handed over; at most nine steps in all. -----------
# A step is over once its formula is drawn: the cube looks otherwise.
solved=
before="$SHOT_DIR/first-handed-over.png"
for step in $(seq 2 9); do
  support_shot "$SHOT_DIR/support-step$step.png"
  support_click "${HAND_OVER[@]}"
  await_shot "$SHOT_DIR/after-step$step.png" "the formula of step $step to turn the cube" \
    cube_changed "$before"
  before="$SHOT_DIR/after-step$step.png"
  if solved_on_screen "$SHOT_DIR/after-step$step.png"; then
    solved=$step
    break
  fi
done
[[ -n "$solved" ]] || fail "the cube is not solved after nine handed-over formulas"
expect_cube "" "$SHOT_DIR/after-step$solved.png"
# Whatever the completion brings has come once the support window stays as it is.
eval "$(xdotool getwindowgeometry --shell "$SUPPORT")"
await_still "$WIDTH" "$HEIGHT" "$X" "$Y" 0.3
support_shot "$SHOT_DIR/support-completed.png"
xdotool search --onlyvisible --name '^確認$' > /dev/null 2>&1 && fail "a message after the completion"
xdotool search --onlyvisible --name '^６面完成支援$' > /dev/null 2>&1 \
  || fail "the support window closed at the completion"

echo "e2e: support scenario passed after $solved formulas"
