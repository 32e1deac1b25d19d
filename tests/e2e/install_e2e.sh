#!/usr/bin/env bash
# The installed program: installs the build into a temporary prefix, checks
# that every file lands where the desktop looks for it, validates the desktop
# entry and the AppStream metainfo, then starts the program the way the
# desktop entry does, from a fresh home folder under Xvfb: it must create its
# folder in the user's data folder, fill it with the pictures and the help
# text, show the solved cube and write its settings there when it closes.
#   install_e2e.sh BUILD_DIR SOURCE_DIR EXPECTED_COLOURS OUTPUT_DIR HAS_SOLVE_TOOL(0/1)
set -euo pipefail
if [[ -z "${E2E_INNER:-}" ]]; then
  export E2E_INNER=1
  exec xvfb-run -n 130 -a -s "-screen 0 1280x1024x24 -noreset" "$0" "$@"
fi

BUILD=$(realpath "$1")
SOURCE=$(realpath "$2")
EXPECTED_COLOURS=$(realpath "$3")
SHOT_DIR=$(realpath -m "$4")
HAS_SOLVE_TOOL=${5:-0}
mkdir -p "$SHOT_DIR"
source "$(dirname "$0")/e2e_lib.sh"

WORK=$(mktemp -d)
PID=""
trap '[[ -n "$PID" ]] && kill "$PID" 2>/dev/null; rm -rf "$WORK"' EXIT
PREFIX="$WORK/prefix"
cmake --install "$BUILD" --prefix "$PREFIX" > "$SHOT_DIR/install.log" || fail "cmake --install"

ID=org.tekora.tekora222
expected=(
  bin/tekora222
  "share/applications/$ID.desktop"
  "share/metainfo/$ID.metainfo.xml"
  "share/icons/hicolor/256x256/apps/$ID.png"
)
for move in F+ F- R+ R- R2 U+ U- U2 D+ D- D2 L2 B+ B- B2 X+ X- X2 Y- Y2 Z+ Z2; do
  expected+=("share/tekora222/pictures/Img$move.bmp")
done
[[ -f "$SOURCE/assets/TEKORA22 help.txt" ]] && expected+=("share/tekora222/TEKORA22 help.txt")
[[ "$HAS_SOLVE_TOOL" == 1 ]] && expected+=(bin/tekora222-solve)
for file in "${expected[@]}"; do
  [[ -s "$PREFIX/$file" ]] || fail "not installed: $file"
done
[[ -x "$PREFIX/bin/tekora222" ]] || fail "bin/tekora222 is not executable"
identify "$PREFIX/share/icons/hicolor/256x256/apps/$ID.png" | grep -q ' 256x256 ' || fail "icon size"

desktop-file-validate "$PREFIX/share/applications/$ID.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$PREFIX/share/metainfo/$ID.metainfo.xml" > "$SHOT_DIR/appstream.log" ||
  fail "appstreamcli validate: $(cat "$SHOT_DIR/appstream.log")"

# Start it as the desktop would: the entry's Exec line, the prefix's bin on
# the PATH, a home folder nobody has used, in a folder the program must not
# write to.
export HOME="$WORK/home"
mkdir -p "$HOME" "$WORK/elsewhere"
unset XDG_DATA_HOME XDG_CONFIG_HOME
EXEC=$(sed -n 's/^Exec=//p' "$PREFIX/share/applications/$ID.desktop")
cd "$WORK/elsewhere"
PATH="$PREFIX/bin:$PATH" $EXEC > "$SHOT_DIR/program.log" 2>&1 &
PID=$!

MAIN=$(await_window '^Tekora222$')
client_origin "$MAIN"
await_cube "" "$SHOT_DIR/start.png"

DATA="$HOME/.local/share/tekora222"
[[ -d "$DATA" ]] || fail "no folder $DATA"
for move in F+ R2 Z2; do
  cmp -s "$DATA/Img$move.bmp" "$PREFIX/share/tekora222/pictures/Img$move.bmp" ||
    fail "Img$move.bmp not in $DATA"
done
(( $(ls "$DATA"/Img*.bmp | wc -l) == 22 )) || fail "$(ls "$DATA" | wc -l) files in $DATA"
if [[ -f "$SOURCE/assets/TEKORA22 help.txt" ]]; then
  [[ -f "$DATA/TEKORA22 help.txt" ]] || fail "help text not in $DATA"
fi

# "終了(&Q)" writes the settings into that folder and nowhere else.
click_twips $((9000 + 300)) $((6480 + 150))
await_exit "$PID" "the program after 終了(&Q)" 10
PID=""
[[ -f "$DATA/TK222.INI" ]] || fail "TK222.INI not written in $DATA"
[[ -z "$(ls -A "$WORK/elsewhere")" ]] || fail "files written in the start folder: $(ls -A "$WORK/elsewhere")"
echo "installed program: ok"
