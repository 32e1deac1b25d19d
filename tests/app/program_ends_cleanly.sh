#!/usr/bin/env bash
# The real program under an X server of its own, ended the ways a session ends
# it: SIGTERM (a logout) and the close box (the request a window manager sends),
# each once with nothing open and once while the modal colour entry is open.
# Every time the program must end with status 0, leave a whole 14-line
# "TK222.INI" and no temporary file, and write no sanitizer report: in the
# sanitizer build a leak or a memory error at the end makes the process fail
# and print a report, so that this test fails with it.
#   program_ends_cleanly.sh PROGRAM CLOSE_REQUEST
set -euo pipefail
if [[ -z "${TEKORA_EXIT_INNER:-}" ]]; then
  export TEKORA_EXIT_INNER=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

PROGRAM=$(realpath "$1")
CLOSE_REQUEST=$(realpath "$2")
# The Japanese window titles, whatever the locale of the test run; UTF-8, so
# that xdotool can read them.
export LC_ALL=C.UTF-8 LANG=C.UTF-8
unset LANGUAGE

WORK=$(mktemp -d)
PID=
trap '[[ -n "$PID" ]] && kill -9 "$PID" 2>/dev/null; rm -rf "$WORK"' EXIT

fail() {
  echo "FAIL: $*" >&2
  [[ -f "${LOG:-}" ]] && sed 's/^/  program: /' "$LOG" >&2
  exit 1
}

await_window() {  # title regex, seconds; prints the window id
  timeout "${2:-30}" xdotool search --sync --onlyvisible --name "$1" 2> /dev/null | head -1
}

# Opens "設定" → "面の色入れ" from the menu bar: a click on "ﾌｧｲﾙ", then keys.
# A click while the program is still starting may be lost: tried again.
open_colour_entry() {
  local x y
  eval "$(xdotool getwindowgeometry --shell "$1")"
  x=$X y=$Y
  for _ in 1 2 3; do
    xdotool mousemove $((x + 15)) $((y + 10)) click 1
    sleep 0.7
    xdotool key Right
    sleep 0.4
    xdotool key Down Return
    if [[ -n "$(await_window '^色入れ$' 5)" ]]; then
      sleep 0.3
      return
    fi
    xdotool key Escape Escape
  done
  fail "$what: the colour entry did not open"
}

run_once() {  # way (sigterm | closebox), moment (idle | colour-entry)
  local way=$1 moment=$2 main status lines
  what="$way, $moment"
  local run="$WORK/$way-$moment"
  mkdir -p "$run"
  LOG="$run/stderr.txt"
  (cd "$run" && exec "$PROGRAM") 2> "$LOG" &
  PID=$!
  main=$(await_window '^Tekora222$') || true
  [[ -n "$main" ]] || fail "$what: no main window"
  sleep 0.5
  [[ $moment == colour-entry ]] && open_colour_entry "$main"
  case $way in
    sigterm) kill -TERM "$PID" ;;
    closebox) "$CLOSE_REQUEST" "$main" ;;
  esac
  status=0
  # A sanitizer build ends slowly: its leak check runs at the exit.
  for _ in $(seq 200); do
    kill -0 "$PID" 2> /dev/null || break
    sleep 0.1
  done
  kill -0 "$PID" 2> /dev/null && fail "$what: still running 20 s after the request"
  wait "$PID" || status=$?
  PID=
  grep -q -e 'Sanitizer' -e 'runtime error' "$LOG" && fail "$what: a sanitizer report"
  ((status == 0)) || fail "$what: ended with status $status"
  [[ -f "$run/TK222.INI" ]] || fail "$what: no TK222.INI written"
  lines=$(tr -cd '\n' < "$run/TK222.INI" | wc -c)
  ((lines == 14)) || fail "$what: TK222.INI has $lines lines"
  compgen -G "$run/TK222.INI.new*" > /dev/null && fail "$what: a temporary file was left"
  echo "ok: $what"
}

for moment in ${TEKORA_EXIT_MOMENTS:-idle colour-entry}; do
  for way in sigterm closebox; do
    run_once "$way" "$moment"
  done
done
