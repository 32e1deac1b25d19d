#!/usr/bin/env bash
# End to end: challenge mode in the real program under Xvfb. "チャレンジモード"
# is started from the menu "ﾌｧｲﾙ"; problem 1 is answered with the main
# window's turn buttons and judged with "判定する"; after "正解です" problem 2
# must be posed on the cube. Quitting with "終了(&Q)" must leave line 12 of
# "TK222.INI" at " 1". Screenshots of the challenge window go to OUTPUT_DIR.
#   challenge_e2e.sh PROGRAM EXPECTED_COLOURS OUTPUT_DIR
set -euo pipefail
if [[ -z "${E2E_INNER:-}" ]]; then
  export E2E_INNER=1
  exec xvfb-run -n 150 -a -s "-screen 0 1600x1200x24 -noreset" "$0" "$@"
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

# The main window at the top left, the message dialog below it, the challenge
# window to the right; no animation and no pause.
printf '%s\r\n' " 0" " 0" " 0" " 9000" " 0" " 0" " 0" " 8400" "" "" " 0" " 0" " 12300" " 0" \
  > TK222.INI
"$PROGRAM" >> "$SHOT_DIR/program.log" 2>&1 &
PID=$!
MAIN=$(await_window '^Tekora222$')
client_origin "$MAIN"

# The challenge window's client area: the first row below its menu bar that
# shows its pale blue. Sets PX and PY.
puzzle_origin() {
  area_origin "$1" "#C0C0FF" "challenge window"
  PX=$AX
  PY=$AY
}

# The challenge window alone, from a screenshot of the screen.
puzzle_shot() {
  shot "$SHOT_DIR/screen.png"
  convert "$SHOT_DIR/screen.png" -crop "$((8070 / 15))x$((3975 / 15 + 30))+$PX+$((PY - 30))" \
    +repage "$1"
}

# A turn button of the main window: row 0..5 (U F R L B D), column 0..2 (+ - 2),
# then the cube as it shows the formula $3 after that turn. Without animation
# and pause the turn is over when it is drawn.
turn() {
  click_twips $((9720 + 480 * $2 + 187)) $((3840 + 360 * $1 + 127))
  await_shot "$SHOT_DIR/turned.png" "the cube to show $3" shows_cube "$3"
}

# --- Start from the menu "ﾌｧｲﾙ": 保存, 開く, 支援モード, チャレンジモード. ----
open_file_menu
xdotool key Down Down Down Down Return
answer_message "the start question"
PUZZLE=$(await_window '^チャレンジモード$')
puzzle_origin "$PUZZLE"
await_cube "R-D+R+D-" "$SHOT_DIR/problem1.png"
puzzle_shot "$SHOT_DIR/challenge-problem1.png"

# --- Problem 1 answered with the turn buttons: D+ R- D- R+. -----------------
turn 5 0 "R-D+R+D-D+"
turn 2 1 "R-D+R+D-D+R-"
turn 5 1 "R-D+R+D-D+R-D-"
turn 2 0 "R-D+R+D-D+R-D-R+"
shot "$SHOT_DIR/answered.png"
expect_cube "" "$SHOT_DIR/answered.png"
xdotool search --onlyvisible --name '^確認$' > /dev/null 2>&1 && fail "judged before 判定する"
puzzle_shot "$SHOT_DIR/challenge-answered.png"

# "判定する".
xdotool mousemove $((PX + (2400 + 547) / 15)) $((PY + (3360 + 247) / 15)) click 1
answer_message "正解です" "$SHOT_DIR/correct.png"

# --- Problem 2 posed. -----------------------------------------------------------
await_cube "R-D-F-R-F+R+" "$SHOT_DIR/problem2.png"
puzzle_shot "$SHOT_DIR/challenge-problem2.png"

# --- "終了(&Q)" while the challenge waits: the level reached is written. -------
click_twips $((9000 + 300)) $((6480 + 150))
await_exit "$PID" "the program after 終了(&Q)" 10
PID=
level=$(sed -n '12p' TK222.INI | tr -d '\r')
[[ "$level" == " 1" ]] || fail "TK222.INI line 12 reads '$level', expected ' 1'"
[[ $(wc -l < TK222.INI) -eq 14 ]] || fail "TK222.INI has $(wc -l < TK222.INI) lines"
cp TK222.INI "$SHOT_DIR/TK222.INI"

echo "e2e: challenge scenario passed"
