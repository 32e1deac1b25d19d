#!/usr/bin/env bash
# Brings translations/tekora222_en.ts up to date with every tr() text of the
# sources (Japanese, the source language); new texts come in unfinished and
# need their English before the translation test passes. The build turns the
# .ts into the .qm the program carries (lrelease).
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate=$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)
"$lupdate" -locations none -no-obsolete -source-language ja -target-language en \
  src -ts translations/tekora222_en.ts
