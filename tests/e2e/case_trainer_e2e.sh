#!/usr/bin/env bash
# End to end: the case trainer in the real program under Xvfb. Its window
# opens from its key; the CLL tab's "Sune" box chooses the six Sune cases;
# "次" poses one on the main window's cube. The script tells which case and
# angle by comparing the cube with every Sune case at every top-layer turn
# before and after (the cases and their algorithms as tekora222-solve --cases
# prints them), types the case's first offered algorithm with its top-layer
# turns into the history window, and finds the attempt in the practice store.
#   case_trainer_e2e.sh PROGRAM EXPECTED_COLOURS SOLVE_PROGRAM PRACTICE_PROGRAM OUTPUT_DIR
set -euo pipefail
if [[ -z "${E2E_INNER:-}" ]]; then
  export E2E_INNER=1
  exec xvfb-run -n 195 -a -s "-screen 0 1920x1080x24 -noreset" "$0" "$@"
fi

PROGRAM=$(realpath "$1")
EXPECTED_COLOURS=$(realpath "$2")
SOLVE=$(realpath "$3")
PRACTICE=$(realpath "$4")
SHOT_DIR=$(realpath -m "$5")
mkdir -p "$SHOT_DIR"
source "$(dirname "$0")/e2e_lib.sh"

RUN_DIR=$(mktemp -d)
PID=
trap 'kill "$PID" 2>/dev/null || true; rm -rf "$RUN_DIR"' EXIT
cd "$RUN_DIR"

# The Sune cases of CLL: identifier, name, set-up, first algorithm.
mapfile -t SUNE < <("$SOLVE" --cases cll | awk '$2 == "Sune" { print $1, $2 " " $3, $4, $5 }')
[[ ${#SUNE[@]} == 6 ]] || fail "tekora222-solve printed ${#SUNE[@]} Sune cases"

up_turns() {  # $1 quarter turns of the top layer: "", "U+", "U2", "U-"
  local names=("" "U+" "U2" "U-")
  echo "${names[$((($1 % 4 + 4) % 4))]}"
}

TEKORA_PRACTICE_SEED=2027 "$PROGRAM" > "$SHOT_DIR/program.log" 2>&1 &
PID=$!
MAIN=$(await_window '^Tekora222$')
xdotool windowmove --sync "$MAIN" 0 250
client_origin "$MAIN"
# "回転式表示" shows the history window.
click_twips $((6600 + 100)) $((5040 + 120))
HISTORY=$(await_window '回転式履歴222')
await "the history window to be drawn" "" window_drawn "$HISTORY"

# The trainer's key; the CLL tab, then the header box of its Sune cases.
xdotool windowfocus --sync "$MAIN"
xdotool key ctrl+k
TRAINER=$(await_window '^ケース練習$')
await "the case trainer to be drawn" "" window_drawn "$TRAINER"
window_origin "$TRAINER"
xdotool mousemove $((WX + 166)) $((WY + 27)) click 1
shot "$SHOT_DIR/cll-tab.png"
xdotool mousemove $((WX + 30)) $((WY + 372)) click 1
# "次", which has the focus: Space.
xdotool windowfocus --sync "$TRAINER"
xdotool key space
# The set-up is turned without animation: the cube changes at once.
cube_not_solved() { ! shows_cube "" "$1"; }
await_shot "$SHOT_DIR/posed.png" "a case on the cube" cube_not_solved

# Which Sune case, and at which angle: the first candidate the cube shows.
ANSWER= CASE_ID=
for line in "${SUNE[@]}"; do
  read -r id name number setup algorithm <<< "$line"
  for before in 0 1 2 3; do
    for after in 0 1 2 3; do
      if shows_cube "$(up_turns "$before")$setup$(up_turns "$after")" "$SHOT_DIR/posed.png"; then
        CASE_ID=$id
        ANSWER="$(up_turns $((-after)))$algorithm$(up_turns $((-before)))"
        break 3
      fi
    done
  done
done
[[ -n $CASE_ID ]] || fail "the cube shows none of the Sune cases (see $SHOT_DIR/posed.png)"
echo "posed $CASE_ID; answering $ANSWER"

# The answer on the keyboard, at a cuber's pace.
type_keys "$MAIN" "$ANSWER" 40

attempts() { "$PRACTICE" --store practice.sqlite3 attempts 2> /dev/null; }
one_attempt() { [[ -f practice.sqlite3 && $(attempts | wc -l) == 1 ]]; }
await "the attempt to be recorded" 60 one_attempt
read -r recorded seconds recognition hint <<< "$(attempts)"
[[ $recorded == "$CASE_ID" ]] || fail "the attempt is of $recorded, the cube showed $CASE_ID"
[[ -z ${hint:-} ]] || fail "a hint was recorded, none was asked for"
awk -v t="$seconds" -v r="$recognition" 'BEGIN { exit !(t >= 0 && t < 60 && r > 0 && r < 120) }' \
  || fail "time $seconds s, recognition $recognition s"
await_cube "" "$SHOT_DIR/solved.png"
eval "$(xdotool getwindowgeometry --shell "$TRAINER")"
convert "$SHOT_DIR/solved.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" "$SHOT_DIR/trainer-window.png"

# 終了(&Q): the choice is kept for the next run.
click_twips $((9000 + 300)) $((6480 + 150))
await_exit "$PID" "the program after 終了(&Q)" 10
PID=
[[ -f cases.ini ]] || fail "cases.ini not written"
CHOSEN=$(sed -n "s/^cases=//p" cases.ini | tr -d "\r")
[[ $(wc -w <<< "$CHOSEN") == 6 && " $CHOSEN " == *" $CASE_ID "* ]] \
  || fail "cases.ini keeps '$CHOSEN'"
! grep -q "could not be loaded" "$SHOT_DIR/program.log" \
  || fail "$(grep "could not be loaded" "$SHOT_DIR/program.log")"
echo "case trainer e2e passed"
