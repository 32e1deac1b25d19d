# Helpers for driving the real program under Xvfb with xdotool and reading
# the screen's pixels. Sourced by the scenarios.

fail() {
  echo "FAIL: $*" >&2
  [[ -n "${SHOT_DIR:-}" ]] && import -window root "$SHOT_DIR/failure.png" 2>/dev/null
  exit 1
}

shot() { import -window root "$1"; }

# Colour of one pixel of a screenshot as #RRGGBB.
pixel() {
  convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -1
}

# Waits for a window whose name matches, prints its id.
await_window() {
  local id
  id=$(timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -1) || fail "no window '$1'"
  echo "$id"
}

# Window origin on the screen: sets WX and WY.
window_origin() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  WX=$X
  WY=$Y
}

# Top of a window's client area: the first row below its menu bar or
# caption that shows its background colour $2 (#RRGGBB); $3 names the window
# in a failure. Sets AX and AY.
area_origin() {
  local id=$1 colour=$2 probe
  window_origin "$id"
  shot "$SHOT_DIR/origin.png"
  for ((dy = 0; dy < 80; dy++)); do
    probe=$(pixel "$SHOT_DIR/origin.png" $((WX + 4)) $((WY + dy)))
    if [[ "$probe" == "$colour" ]]; then
      AX=$WX
      AY=$((WY + dy))
      return
    fi
  done
  fail "${3:-main window}'s client area not found"
}

# The main window's client area, pale green. Sets CX and CY.
client_origin() {
  area_origin "$1" "#C0FFC0"
  CX=$AX
  CY=$AY
}

# Click at a point given in twips of the client area.
click_twips() {
  xdotool mousemove $((CX + $1 / 15)) $((CY + $2 / 15)) click 1
  sleep "${3:-0.8}"
}

# Every fill point shows the colour the model expects after a formula.
expect_cube() {
  local formula=$1 image=$2 x y colour slot seen
  while read -r x y colour slot; do
    seen=$(pixel "$image" $((CX + x)) $((CY + y)))
    [[ "$seen" == "$colour" ]] || fail "after '$formula' $slot at ($x,$y) shows $seen, expected $colour"
  done < <("$EXPECTED_COLOURS" "$formula")
}

# Waits for a message "確認" ($1 names it in a failure), takes a screenshot
# into $2 when given, presses its OK button and waits until it has gone.
answer_message() {
  local message
  message=$(timeout 10 xdotool search --sync --onlyvisible --name '^確認$' | head -1) \
    || fail "no message: $1"
  sleep 0.5
  [[ -n "${2:-}" ]] && shot "$2"
  window_origin "$message"
  xdotool mousemove $((WX + (1560 + 607) / 15)) $((WY + (960 + 247) / 15)) click 1
  for _ in $(seq 25); do
    xdotool search --onlyvisible --name '^確認$' > /dev/null 2>&1 || { sleep 0.5; return; }
    sleep 0.2
  done
  fail "the message is still open after OK: $1"
}
