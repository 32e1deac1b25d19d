#!/usr/bin/env bash
# End to end: the real program under Xvfb, clicked with xdotool; the screen's
# pixels and the files it writes are checked.
#   main_window_e2e.sh PROGRAM EXPECTED_COLOURS OUTPUT_DIR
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
trap 'kill "$PID" 2>/dev/null || true; rm -rf "$RUN_DIR"' EXIT
cd "$RUN_DIR"
"$PROGRAM" > "$SHOT_DIR/program.log" 2>&1 &
PID=$!

MAIN=$(await_window '^Tekora222$')
sleep 1
client_origin "$MAIN"

# The solved cube on start.
shot "$SHOT_DIR/start.png"
expect_cube "" "$SHOT_DIR/start.png"
[[ $(pixel "$SHOT_DIR/start.png" $((CX + 5)) $((CY + 300))) == "#C0FFC0" ]] || fail "background"

# The "＋" button of the row "上面:U", then the click zone on U4 that turns F+.
click_twips $((9720 + 187)) $((3840 + 127)) 1.5
click_twips $((4800 + 127)) $((1980 + 127)) 1.5
shot "$SHOT_DIR/after-clicks.png"
expect_cube "U+F+" "$SHOT_DIR/after-clicks.png"

# "１手戻す" undoes the F+.
click_twips $((6720 + 300)) $((5760 + 150)) 1.5
shot "$SHOT_DIR/after-undo.png"
expect_cube "U+" "$SHOT_DIR/after-undo.png"

# "回転式表示" shows the history window; a typed formula runs through "式入力".
click_twips $((6600 + 100)) $((5040 + 120)) 1
HISTORY=$(await_window '回転式履歴222')
window_origin "$HISTORY"
xdotool mousemove $((WX + (360 + 1000) / 15)) $((WY + (240 + 150) / 15)) click 1
xdotool type --delay 50 "r+u2"
xdotool mousemove $((WX + (7560 + 577) / 15)) $((WY + (240 + 247) / 15)) click 1
sleep 3
shot "$SHOT_DIR/after-formula.png"
expect_cube "U+R+U2" "$SHOT_DIR/after-formula.png"

# "保存" from the menu "ﾌｧｲﾙ", confirmed in the question box.
xdotool mousemove $((CX + 15)) $((CY - 10)) click 1
sleep 0.5
xdotool key Down Return
sleep 1
xdotool key Return
sleep 1
[[ -f C22Jotai.tmp ]] || fail "C22Jotai.tmp not written"
[[ $(wc -l < C22Jotai.tmp) -eq 32 ]] || fail "C22Jotai.tmp has $(wc -l < C22Jotai.tmp) lines"
grep -q $'\r$' C22Jotai.tmp || fail "C22Jotai.tmp lines do not end in CR LF"
[[ $(head -1 C22Jotai.tmp) == $' 16777215\r' || $(head -1 C22Jotai.tmp) =~ ^\ [0-9]+$'\r'$ ]] \
  || fail "C22Jotai.tmp first line"

# The main window as the README shows it.
import -window "$MAIN" "$SHOT_DIR/main-window.png"

# "終了(&Q)" writes the settings and ends the program.
click_twips $((9000 + 300)) $((6480 + 150)) 0.5
for _ in $(seq 50); do kill -0 "$PID" 2>/dev/null || break; sleep 0.2; done
kill -0 "$PID" 2>/dev/null && fail "program still running after 終了(&Q)"
[[ -f TK222.INI ]] || fail "TK222.INI not written"
[[ $(wc -l < TK222.INI) -eq 14 ]] || fail "TK222.INI has $(wc -l < TK222.INI) lines"
[[ $(sed -n 5p TK222.INI) == $' 100\r' ]] || fail "line 5 of TK222.INI: $(sed -n 5p TK222.INI | od -c)"
[[ $(sed -n 6p TK222.INI) == $'-1\r' ]] || fail "line 6 of TK222.INI"
[[ $(sed -n 11p TK222.INI) == $' 1\r' ]] || fail "line 11 of TK222.INI"
echo "e2e: main window scenario passed"
