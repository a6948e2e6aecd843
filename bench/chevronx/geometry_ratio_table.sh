#!/usr/bin/env bash
# The forward model's cost with a new geometry over its cost with the
# geometry kept, as one table: a row per kind of new geometry, a column per
# case (3, 4 and 5 layers, each with 7, 9 and 10 sensors). Each cell is the
# median over the repetitions of bench_chevronx's geometry_ratio, which
# times the two calls in turns so that both see the same machine; run the
# script a few times, as the machine's speed drifts between runs. On a
# shared machine one repetition of a cell scatters by about 0.05 (the
# drift is between repetitions, not within one), so that medians of a few
# repetitions move by up to 0.1 from run to run: take 15 or more where a
# cell's figure matters. After changing the engine, rebuild before timing.
#
#   bench/chevronx/geometry_ratio_table.sh [BUILD_DIR] [REPETITIONS] [CPU]
#
# BUILD_DIR defaults to ./build, REPETITIONS to 3; CPU, when given, is the
# core the benchmark is pinned to (taskset).
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
reps=${2:-3}
cpu=${3:-}
bench=$build/bench/bench_chevronx
[ -x "$bench" ] || { echo "missing $bench (build first)" >&2; exit 2; }
pin=()
[ -n "$cpu" ] && pin=(taskset -c "$cpu")

echo "geometry: 1 new radius and thicknesses, 2 and new offsets, 3 lone run (fresh storage),"
echo "          4 new thicknesses, 5 new radius"
echo "columns:  3 layers x 7, 9, 10 sensors | 4 layers x ... | 5 layers x ..."
"${pin[@]}" "$bench" --benchmark_filter='geometry_ratio' --benchmark_repetitions="$reps" \
  --benchmark_report_aggregates_only=true 2>/dev/null |
  sed -n 's/.*layers:\([0-9]*\)\/sensors:\([0-9]*\)\/geometry:\([0-9]*\)_median.*ratio=\([0-9.]*\).*/\3 \1 \2 \4/p' |
  sort -k1,1n -k2,2n -k3,3n |
  awk '{ if ($1 != row) { if (row != "") print line; row = $1; line = "g" $1 ":"; n = 0 }
         if (n > 0 && n % 3 == 0) line = line " |"
         line = line sprintf(" %.2f", $4); n++ }
       END { if (row != "") print line }'
