#!/usr/bin/env bash
# Shortest solutions per second: ours against the 2x2x2 solver of the npm
# package `cubing` (experimentalSolve2x2x2), on the same random positions, in
# one run.
#
#   bench/shortest_vs_peer.sh [BUILD_DIR] [COUNT] [SEED]
#
# BUILD_DIR (default build/) must hold bench/shortest_positions. COUNT random
# positions (default 500) are drawn uniformly from all 3,674,160 and written
# as scrambles; both solvers solve every one of them. Each solver's first
# solve, which builds its tables, is timed apart from the rest.
#
# `cubing` is installed only here, into a folder of its own:
# $TEKORA_PEER_DIR, by default /tmp/tekora-cubing-peer. Nothing of it reaches
# the build or the tests. Needs node and npm (and the network on first use).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(realpath "${1:-$root/build}")"
count="${2:-500}"
seed="${3:-2222}"
peer="${TEKORA_PEER_DIR:-/tmp/tekora-cubing-peer}"
readonly cubing_version=0.63.4
positions_tool="$build/bench/shortest_positions"

[[ -x "$positions_tool" ]] || { echo "no $positions_tool: build the target shortest_positions" >&2; exit 2; }
command -v node >/dev/null && command -v npm >/dev/null || { echo "needs node and npm" >&2; exit 2; }

mkdir -p "$peer"
installed="$(node -p "require('$peer/node_modules/cubing/package.json').version" 2>/dev/null || true)"
if [[ "$installed" != "$cubing_version" ]]; then
  echo "Installing cubing@$cubing_version into $peer ..."
  (cd "$peer" && npm install --prefix "$peer" --no-audit --no-fund --loglevel=error \
    "cubing@$cubing_version" >/dev/null)
fi

cat >"$peer/solve_positions.mjs" <<'EOF'
// Solves every scramble of a file with cubing's 2x2x2 solver, one after the
// other, and checks each solution on the puzzle.
import { readFileSync } from "node:fs";
import { experimentalSolve2x2x2 } from "cubing/search";
import { cube2x2x2 } from "cubing/puzzles";

const scrambles = readFileSync(process.argv[2], "utf8").split("\n").filter((l) => l.trim());
const kpuzzle = await cube2x2x2.kpuzzle();
const solved = kpuzzle.defaultPattern();
const patterns = scrambles.map((s) => solved.applyAlg(s));

let start = performance.now();
await experimentalSolve2x2x2(patterns[0]);
const firstMs = performance.now() - start;

let totalLength = 0;
let wrong = 0;
start = performance.now();
for (const pattern of patterns) {
  const solution = await experimentalSolve2x2x2(pattern);
  totalLength += solution.experimentalNumChildAlgNodes();
  if (!pattern.applyAlg(solution).isIdentical(solved)) ++wrong;
}
const seconds = (performance.now() - start) / 1000;
console.log(`positions ${patterns.length}`);
console.log(`first_solve_ms ${firstMs}`);
console.log(`seconds ${seconds}`);
console.log(`solutions_per_second ${patterns.length / seconds}`);
console.log(`mean_length ${totalLength / patterns.length}`);
console.log(`wrong ${wrong}`);
process.exit(0);
EOF

list="$peer/positions.txt"
"$positions_tool" make "$count" "$seed" >"$list"

ours="$("$positions_tool" solve "$list" 2)"
theirs="$(cd "$peer" && node solve_positions.mjs "$list")"

field() { awk -v k="$2" '$1 == k { print $2 }' <<<"$1"; }
our_rate="$(field "$ours" solutions_per_second)"
their_rate="$(field "$theirs" solutions_per_second)"

printf 'Shortest solutions of %s random positions (seed %s), %s\n' "$count" "$seed" "$(date -u +%F)"
printf '%-34s %16s %12s %18s\n' "" "solutions/s" "mean turns" "first use"
printf '%-34s %16.0f %12.2f %15.1f ms\n' "Tekora222 (shortestSolution)" "$our_rate" \
  "$(field "$ours" mean_length)" "$(field "$ours" table_build_ms)"
printf '%-34s %16.1f %12.2f %15.1f ms\n' "cubing $cubing_version experimentalSolve2x2x2" \
  "$their_rate" "$(field "$theirs" mean_length)" "$(field "$theirs" first_solve_ms)"
printf 'Ratio: %.0f times as many solutions per second\n' \
  "$(awk -v a="$our_rate" -v b="$their_rate" 'BEGIN { print a / b }')"
if [[ "$(field "$theirs" wrong)" != "0" ]]; then
  echo "cubing left $(field "$theirs" wrong) positions unsolved" >&2
fi
