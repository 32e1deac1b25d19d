#!/usr/bin/env bash
# End to end: the real program under Xvfb, ended at a random moment, again and
# again. Each run starts in a fresh run folder, sets something going and ends
# the program a random time later in one of four ways:
#   closebox  the main window's close box (the request a window manager sends)
#   button    "終了(&Q)"
#   menu      "終了" of the menu "ﾌｧｲﾙ"
#   sigterm   SIGTERM, as at a logout
# The moments: turns with the animation on, a long formula run from the
# history window's "式入力", an automatic solve with "手順ごとに確認"
# (explanations in the message dialog), a paused solve, and the waits of the
# support and challenge modes.
# Every time the program must end within 2 s with status 0; "TK222.INI" must
# be byte for byte what it was after the menu "終了" and otherwise a
# well-formed 14-line file of CR LF lines; no temporary file may be left.
# While a message is open the main window takes no clicks (the message is
# modal), so such a run is ended by its close box or by SIGTERM.
# The moments and the ways come in turn, every pair of them within 24 runs;
# the time of the end and the turns are random.
#   close_stress_e2e.sh PROGRAM CLOSE_REQUEST PICTURE_DIR OUTPUT_DIR [CLOSES [SEED]]
# The seed is printed; the same CLOSES and SEED replay the same choices.
set -euo pipefail
if [[ -z "${E2E_INNER:-}" ]]; then
  export E2E_INNER=1
  exec xvfb-run -n 170 -a -s "-screen 0 1600x1200x24 -noreset" "$0" "$@"
fi

PROGRAM=$(realpath "$1")
CLOSE_REQUEST=$(realpath "$2")
PICTURE_DIR=$(realpath "$3")
SHOT_DIR=$(realpath -m "$4")
CLOSES=${5:-100}
SEED=${6:-$(($(date +%s%N) / 1000 % 32768))}
mkdir -p "$SHOT_DIR"
source "$(dirname "$0")/e2e_lib.sh"

echo "close stress: $CLOSES closes, seed $SEED (replay: $(basename "$0") ... $CLOSES $SEED)"
RANDOM=$SEED

RUN_DIR=$(mktemp -d)
PID=
trap '[[ -n "$PID" ]] && kill -9 "$PID" 2>/dev/null; rm -rf "$RUN_DIR"' EXIT
LOG="$SHOT_DIR/program.log"
: > "$LOG"

# Either list may be narrowed for a replay, e.g. CLOSE_STRESS_WAYS="menu".
read -ra MOMENTS <<< "${CLOSE_STRESS_MOMENTS:-animation formula explained paused support challenge}"
read -ra WAYS <<< "${CLOSE_STRESS_WAYS:-closebox button menu sigterm}"

# The main window at the top left, the history window below it (shown at
# start), the message dialog, the support and the challenge windows to the
# right; turns animated with a pause of 100 ms.
write_settings() {
  printf '%s\r\n' " 0" " 0" " 0" " 8700" " 100" "-1" " 12300" " 0" " 12300" " 2400" \
    " 1" " 0" " 12300" " 9000" > "$RUN_DIR/TK222.INI"
}

# Milliseconds of sleep. The sleeps of random length below are the random
# moments themselves (between clicks, before the end); they wait for nothing.
sleep_ms() { sleep "$(printf '%d.%03d' $(($1 / 1000)) $(($1 % 1000)))"; }

# A turn button of the main window: row 0..5 (U F R L B D), column 0..2 (+ - 2).
turn() {
  xdotool mousemove $((CX + (9720 + 480 * $2 + 187) / 15)) $((CY + (3840 + 360 * $1 + 127) / 15)) click 1
}
click_at() {  # twips of the client area, no pause
  xdotool mousemove $((CX + $1 / 15)) $((CY + $2 / 15)) click 1
}
message_open() { xdotool search --onlyvisible --name '^確認$' > /dev/null 2>&1; }
menu_or_message() { new_window_shown "$1" || message_open; }

# Sets the moment going. Leaves the program running, the moment under way.
set_going() {
  case $1 in
    animation)  # a few turns, each click while the last one still turns
      for _ in $(seq $((2 + RANDOM % 4))); do
        turn $((RANDOM % 6)) $((RANDOM % 3))
        sleep_ms $((RANDOM % 200))
      done
      ;;
    formula)  # a formula of 60 moves through "式入力"
      local history formula=""
      history=$(await_window '回転式履歴222')
      window_origin "$history"
      for _ in $(seq 15); do formula+="r+u-f2l+"; done
      xdotool mousemove $((WX + (360 + 1000) / 15)) $((WY + (240 + 150) / 15)) click 1
      xdotool type --delay 5 "${formula:0:120}"
      xdotool mousemove $((WX + (7560 + 577) / 15)) $((WY + (240 + 247) / 15)) click 1
      ;;
    explained)  # "手順ごとに確認", "崩す", "自動解法"; a few explanations answered
      # The program takes the clicks in turn; the scramble is done at once.
      click_at $((600 + 100)) $((5640 + 127))
      click_at $((7560 + 607)) $((6480 + 187))
      click_at $((600 + 607)) $((6120 + 187))
      for _ in $(seq $((RANDOM % 3))); do
        local message
        message=$(timeout 10 xdotool search --sync --onlyvisible --name '^確認$' | head -1) || break
        # Drawn, its button in place (or gone already: the click then misses).
        poll 10 window_drawn "$message" || true
        window_origin "$message"
        xdotool mousemove $((WX + (1560 + 607) / 15)) $((WY + (960 + 247) / 15)) click 1
        sleep_ms $((RANDOM % 600))
      done
      # Every other time the end comes while an explanation is open.
      if ((explained_runs++ % 2 == 0)); then
        timeout 10 xdotool search --sync --onlyvisible --name '^確認$' > /dev/null 2>&1 || true
      fi
      ;;
    paused)  # "崩す", "自動解法", then "停止/再開"
      click_at $((7560 + 607)) $((6480 + 187))
      click_at $((600 + 607)) $((6120 + 187))
      sleep_ms $((200 + RANDOM % 1500))
      click_at $((2520 + 607)) $((6480 + 187))
      ;;
    support)  # "崩す", then "支援モード" answered with OK: it waits for turns
      click_at $((7560 + 607)) $((6480 + 187))
      open_file_menu
      xdotool key Down Down Down Return
      answer_message "the support mode's question"
      await_window '^６面完成支援$' > /dev/null
      ;;
    challenge)  # "チャレンジモード" answered with OK: it waits for the answer
      open_file_menu
      xdotool key Down Down Down Down Return
      answer_message "the challenge mode's question"
      await_window '^チャレンジモード$' > /dev/null
      ;;
  esac
}

end_program() {
  case $1 in
    closebox) "$CLOSE_REQUEST" "$MAIN" ;;
    button) click_at $((9000 + 300)) $((6480 + 150)) ;;
    menu)  # "終了" is the last item: Up from the freshly opened menu
      local before
      before=$(shown_windows)
      xdotool mousemove $((CX + 15)) $((CY - 10)) click 1
      # The menu opens, or a message opened first and takes no click.
      await "the menu ﾌｧｲﾙ or a message to open" 10 menu_or_message "$before"
      message_open && return  # the keys would answer it
      xdotool key Up Return
      ;;
    sigterm) kill -TERM "$PID" ;;
  esac
}

# The settings file as the program writes it: 14 lines, each a number text
# (a blank or "-", digits, maybe decimals) or nothing, each ending in CR LF.
well_formed_settings() {
  local file=$1
  [[ $(wc -l < "$file") -eq 14 ]] || return 1
  [[ $(tr -cd '\r' < "$file" | wc -c) -eq 14 ]] || return 1
  [[ $(tail -c 2 "$file" | od -An -c | tr -d ' ') == '\r\n' ]] || return 1
  LC_ALL=C grep -qvE $'^([ -][0-9]+(\\.[0-9]+)?)?\r$' "$file" && return 1
  return 0
}

ended_within_2s() {
  for _ in $(seq 40); do
    kill -0 "$PID" 2>/dev/null || return 0
    sleep 0.05
  done
  ! kill -0 "$PID" 2>/dev/null
}

clean=0
raced=0
modal_ends=0
explained_runs=0
declare -A seen_ways seen_moments
for ((run = 1; run <= CLOSES; run++)); do
  moment=${MOMENTS[(run - 1) % ${#MOMENTS[@]}]}
  # Every pair of moment and way within 24 runs.
  way=${WAYS[(run - 1 + (run - 1) / 12) % ${#WAYS[@]}]}
  delay=$((RANDOM % 1500))

  find "$RUN_DIR" -mindepth 1 -delete
  cp "$PICTURE_DIR"/Img*.bmp "$RUN_DIR/"
  write_settings
  cp "$RUN_DIR/TK222.INI" "$SHOT_DIR/before.ini"
  (cd "$RUN_DIR" && exec "$PROGRAM") >> "$LOG" 2>&1 &
  PID=$!
  MAIN=$(await_window '^Tekora222$')
  client_origin "$MAIN"  # drawn: its pale green is there

  set_going "$moment"
  sleep_ms "$delay"
  # A modal message takes every click of the main window for itself; the
  # close box and SIGTERM take turns then, the close box first.
  if message_open; then
    if ((modal_ends % 2 == 0)); then way=closebox; else way=sigterm; fi
    modal_ends=$((modal_ends + 1))
  fi
  what="run $run: $moment, ${delay} ms, $way"
  echo "$what" >> "$LOG"
  shot "$SHOT_DIR/before-end.png"
  end_program "$way"

  # A solve's next explanation can open between the look for a message and
  # the click, and take the click: the close box ends it then.
  if ! ended_within_2s && [[ $way == button || $way == menu ]] && message_open; then
    echo "$what: a message opened first; the close box ends it" >> "$LOG"
    what+=" (a message opened first: closebox)"
    way=closebox
    raced=$((raced + 1))
    end_program closebox
  fi
  if ! ended_within_2s; then
    shot "$SHOT_DIR/still-running.png"
    fail "$what: still running 2 s after the end"
  fi
  status=0
  wait "$PID" || status=$?
  PID=
  [[ $status -eq 0 ]] || fail "$what: ended with status $status"

  if [[ $way == menu ]]; then
    cmp -s "$SHOT_DIR/before.ini" "$RUN_DIR/TK222.INI" \
      || fail "$what: TK222.INI changed by the menu 終了"
  else
    cp "$RUN_DIR/TK222.INI" "$SHOT_DIR/after.ini"
    well_formed_settings "$RUN_DIR/TK222.INI" || fail "$what: TK222.INI not well formed"
  fi
  leftovers=$(find "$RUN_DIR" -name '*.new*' | head -3)
  [[ -z "$leftovers" ]] || fail "$what: temporary files left: $leftovers"
  grep -q 'could not write' "$LOG" && fail "$what: a save failed"

  seen_ways[$way]=1
  seen_moments[$moment]=1
  clean=$((clean + 1))
done

echo "e2e: $clean of $CLOSES closes clean (seed $SEED; $modal_ends with a message open, $raced raced by one; ways: ${!seen_ways[*]}; moments: ${!seen_moments[*]})"
