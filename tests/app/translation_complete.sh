#!/usr/bin/env bash
# Every translatable text of the sources has its English: lupdate run over
# the sources (tools/update-translations.sh) into a copy of
# translations/tekora222_en.ts must leave no entry unfinished (a text missing
# from the .ts comes in unfinished too).
#   translation_complete.sh SOURCE_DIR
set -euo pipefail
source=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$source/translations/tekora222_en.ts" "$work/en.ts"
"$source/tools/update-translations.sh" "$work/en.ts"
total=$(grep -c '<message>' "$work/en.ts")
unfinished=$(grep -c 'type="unfinished"' "$work/en.ts" || true)
if ((unfinished > 0)); then
  echo "FAIL: $unfinished of $total texts have no English (run tools/update-translations.sh):" >&2
  grep -B2 'type="unfinished"' "$work/en.ts" | grep -o '<source>.*</source>' >&2
  exit 1
fi
empty=$(grep -c '<translation></translation>' "$work/en.ts" || true)
((empty == 0)) || { echo "FAIL: $empty empty translations" >&2; exit 1; }
echo "all $total texts translated"
