#!/usr/bin/env bash
# End to end: the colour entry, the speed dialog, the About box and the help
# item of the real program under Xvfb, clicked with xdotool.
#   colour_entry_e2e.sh PROGRAM EXPECTED_COLOURS OUTPUT_DIR
set -euo pipefail
if [[ -z "${E2E_INNER:-}" ]]; then
  export E2E_INNER=1
  exec xvfb-run -n 140 -a -s "-screen 0 1280x1024x24 -noreset" "$0" "$@"
fi

PROGRAM=$(realpath "$1")
EXPECTED_COLOURS=$(realpath "$2")
SHOT_DIR=$(realpath -m "$3")
mkdir -p "$SHOT_DIR"
source "$(dirname "$0")/e2e_lib.sh"

RUN_DIR=$(mktemp -d)
trap 'kill "$PID" 2>/dev/null || true; rm -rf "$RUN_DIR"' EXIT
cd "$RUN_DIR"
"$PROGRAM" > "$SHOT_DIR/program.log" 2>&1 &
PID=$!

MAIN=$(await_window '^Tekora222$')
client_origin "$MAIN"

# Opens the menu "ﾌｧｲﾙ" with a click, then walks the menu bar with the keys.
menu_keys() {
  open_file_menu
  xdotool key "$@"
}

# --- Colour entry: a real cube's colours painted with clicks -----------------
REAL="R+U-F+"
menu_keys Right Down Return
ENTRY=$(await_window '^色入れ$')
window_origin "$ENTRY"
EX=$WX
EY=$WY
await_pixel $((EX + 20)) $((EY + 20)) "#C0FFFF"
shot "$SHOT_DIR/colour-entry-open.png"
[[ $(pixel "$SHOT_DIR/colour-entry-open.png" $((EX + 20)) $((EY + 20))) == "#C0FFFF" ]] \
  || fail "colour entry background at $EX,$EY: $(pixel "$SHOT_DIR/colour-entry-open.png" $((EX + 20)) $((EY + 20)))"

# Click areas (left, top in twips; each 375 wide at least, 345 high) per slot.
declare -A AREA=(
  [U1]="2160 840" [U2]="2760 1080" [U3]="1440 1080" [U4]="2160 1440"
  [F1]="1920 1800" [F2]="1920 2520" [F3]="1320 1560" [F4]="1320 2280"
  [R1]="3120 1560" [R2]="3120 2280" [R3]="2520 1800" [R4]="2520 2520"
  [B1]="5160 960" [B2]="5160 1680" [B3]="4560 1320" [B4]="4560 1920"
  [L1]="6360 1320" [L2]="6360 1920" [L3]="5760 960" [L4]="5760 1680"
  [D1]="4800 2520" [D2]="5400 2280" [D3]="5520 2880" [D4]="6000 2520"
)
# Palette box of each colour, in the order white, orange, green, yellow, red, blue.
declare -A BOX=([#FFFFFF]=0 [#FF8000]=1 [#00C000]=2 [#FFFF00]=3 [#E00000]=4 [#0000FF]=5)
# The program takes the clicks in the order they come; none waits for the last.
click_entry() { xdotool mousemove $((EX + $1 / 15)) $((EY + $2 / 15)) click 1; }

while read -r _ _ colour slot; do
  box=${BOX[$colour]:-}
  [[ -n "$box" ]] || fail "no palette box for $colour"
  click_entry $((1680 + 600 * box + 150)) $((3720 + 150))
  read -r left top <<< "${AREA[$slot]}"
  click_entry $((left + 180)) $((top + 170))
done < <("$EXPECTED_COLOURS" "$REAL")
# The clicks worked off: the window has stopped changing.
eval "$(xdotool getwindowgeometry --shell "$ENTRY")"
await_still "$WIDTH" "$HEIGHT" "$EX" "$EY"
cp "$SHOT_DIR/still.png" "$SHOT_DIR/colour-entry-painted.png"
import -window "$ENTRY" "$SHOT_DIR/colour-entry.png"

# "配色決定", then OK to its question: the window closes.
click_entry $((1440 + 840)) $((5040 + 240))
await_message "the question of 配色決定"
import -window "$MESSAGE" "$SHOT_DIR/colour-entry-question.png"
xdotool key Return
await_no_window '^確認$'
await_no_window '^色入れ$'  # or it is still open
await_shot "$SHOT_DIR/colours-taken-over.png" "the entered colours on the cube" shows_cube "$REAL"
while read -r x y colour slot; do
  seen=$(pixel "$SHOT_DIR/colours-taken-over.png" $((CX + x)) $((CY + y)))
  [[ "$seen" == "$colour" ]] || fail "entered colours: $slot shows $seen, expected $colour"
done < <("$EXPECTED_COLOURS" "$REAL")

# The next turn starts from them: "＋" of the row "上面:U".
click_twips $((9720 + 187)) $((3840 + 127))
await_cube "${REAL}U+" "$SHOT_DIR/entered-then-turned.png"
after_move_pause

# --- About box and help ------------------------------------------------------
# The About box has no name: it is the program's window of 428 x 211.
about_box() {
  local id found=
  for id in $(xdotool search --onlyvisible --class 'tekora222' 2> /dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$id")"
    [[ $WIDTH -eq 428 && $HEIGHT -eq 211 ]] && found=$id
  done
  [[ -n "$found" ]] && echo "$found"
}
no_about_box() { ! about_box > /dev/null; }

menu_keys Left Down Return  # the last menu, "ﾍﾙﾌﾟ"
await "an About box of 428 x 211" "" about_box > /dev/null
ABOUT=$(about_box)
await_focus "$ABOUT"
await "the About box to be drawn" "" window_drawn "$ABOUT"
shot "$SHOT_DIR/about-screen.png"
window_origin "$ABOUT"
[[ $WX -eq 426 && $WY -eq 406 ]] || fail "About box at $WX,$WY, not centred at 426,406"
import -window "$ABOUT" "$SHOT_DIR/about.png"
xdotool key Return
await "the About box to close" "" no_about_box

# No help file in this folder: the message says so.
menu_keys Left Return
await_message "no help file"
import -window "$MESSAGE" "$SHOT_DIR/help-missing.png"
xdotool key Return
await_no_window '^確認$'

# --- Speed: "動作表示なし" -----------------------------------------------------
menu_keys Right Return
SPEED=$(await_window '^動作表示の設定$')
await "the speed dialog to be drawn" "" window_drawn "$SPEED"
window_origin "$SPEED"
import -window "$SPEED" "$SHOT_DIR/speed.png"
xdotool mousemove $((WX + (840 + 120) / 15)) $((WY + (1800 + 187) / 15)) click 1
xdotool mousemove $((WX + (960 + 547) / 15)) $((WY + (2280 + 247) / 15)) click 1
await_no_window '^動作表示の設定$'  # or the speed dialog is still open

# "終了(&Q)" writes the settings: lines 5 and 6 " 0" and " 0".
click_twips $((9000 + 300)) $((6480 + 150))
await_exit "$PID" "the program after 終了(&Q)" 10
[[ $(sed -n 5p TK222.INI) == $' 0\r' ]] || fail "line 5 of TK222.INI: $(sed -n 5p TK222.INI | od -c)"
[[ $(sed -n 6p TK222.INI) == $' 0\r' ]] || fail "line 6 of TK222.INI: $(sed -n 6p TK222.INI | od -c)"
echo "e2e: colour entry, speed, About and help passed"
