#!/usr/bin/env bash
# An installed copy with no folder of its own: started without HOME or
# XDG_DATA_HOME by a user whose account's home folder cannot be made
# ("nobody", home /nonexistent), in a folder anyone may write to. The
# program must say why it cannot start, end when the message is answered,
# and leave nothing in the folder it was started in.
#   working_folder_e2e.sh PROGRAM OUTPUT_DIR
set -euo pipefail
if [[ -z "${E2E_INNER:-}" ]]; then
  export E2E_INNER=1
  exec xvfb-run -n 180 -a -s "-screen 0 1280x1024x24 -noreset" "$0" "$@"
fi

PROGRAM=$(realpath "$1")
SHOT_DIR=$(realpath -m "$2")
mkdir -p "$SHOT_DIR"
source "$(dirname "$0")/e2e_lib.sh"

if [[ $(id -u) != 0 ]]; then
  echo "e2e: working folder skipped: needs root to start the program as nobody"
  exit 0
fi
home=$(getent passwd nobody | cut -d: -f6)
[[ -n "$home" && ! -e "$home" ]] || fail "nobody's home folder '$home' exists; the scenario needs one that does not"

WORK=$(mktemp -d)
PID=""
trap '[[ -n "$PID" ]] && kill -9 "$PID" 2>/dev/null; rm -rf "$WORK"' EXIT
chmod 0755 "$WORK"
# The installed layout: bin/tekora222 beside share/tekora222/pictures.
mkdir -p "$WORK/prefix/bin" "$WORK/prefix/share/tekora222/pictures"
cp "$PROGRAM" "$WORK/prefix/bin/tekora222"
cp "$XAUTHORITY" "$WORK/xauth"
chmod 0644 "$WORK/xauth"
START="$WORK/started-here"
mkdir -m 0777 "$START"

cd "$START"
setpriv --reuid=nobody --regid=nogroup --clear-groups \
  env -i DISPLAY="$DISPLAY" XAUTHORITY="$WORK/xauth" PATH=/usr/bin:/bin \
  "$WORK/prefix/bin/tekora222" > "$SHOT_DIR/program.log" 2>&1 &
PID=$!

BOX=$(await_window '^Tekora222$')
await "the message box to be drawn" "" window_drawn "$BOX"
shot "$SHOT_DIR/message.png"
grep -q '起動できません' "$SHOT_DIR/program.log" ||
  fail "no reason given: $(cat "$SHOT_DIR/program.log")"
xdotool windowfocus --sync "$BOX" key Return
await_exit "$PID" "the program without a folder of its own" 5
status=0
wait "$PID" || status=$?
PID=""
((status == 1)) || fail "exit status $status, expected 1"
[[ -z "$(ls -A "$START")" ]] || fail "files written in the start folder: $(ls -A "$START")"
echo "e2e: working folder: ok"
