#!/usr/bin/env bash
# The engine programs timed whole, each from its launch until its result
# files exist, in pairs against a small input so the ratio holds while the
# machine's speed drifts:
#   rendal  - 500 locations, 9 sensors, 4 layers  against 2 locations
#   corvex  - the default mesh                    against the smallest
# Two ends are timed: "files", until the result files exist, and
# "finished", until they exist and the program shows its outcome box
# ("Finished"), that is the run is over for its user with the window built.
# The engines start before the window, so a small run's files can exist
# before the window does: only the second end holds the start-up in both.
# Each figure is the launcher's own (bench/until_files); the medians and
# the median of the pairwise ratios are printed.
#
#   bench/programs/program_bench.sh [BUILD_DIR] [RUNS] [OPTION]
#
# BUILD_DIR defaults to ./build, RUNS to 9; OPTION is rendal's -o value
# (0: no iteration lines, the default; 1: one log line per iteration).
# The programs need a display: without DISPLAY a virtual X server (Xvfb)
# of its own is started for the call.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-9}
option=${3:-0}
bin=$build/bin
tools=$build/bench
for p in "$bin/rendal" "$bin/corvex" "$tools/until_files" "$tools/backcal_run" "$tools/med_writer"; do
  [ -x "$p" ] || { echo "missing $p (build first)" >&2; exit 2; }
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/zelkor-program-bench.XXXXXX")
xpid=
cleanup() {
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null && wait "$xpid" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
  xpid=$!
  for _ in $(seq 200); do [ -s "$scratch/display" ] && break; sleep 0.05; done
  export DISPLAY=":$(tr -dc '0-9' <"$scratch/display")"
fi
mkdir -p "$scratch/home"
export HOME="$scratch/home" GSETTINGS_BACKEND=memory

mkdir -p "$scratch/r500" "$scratch/r2" "$scratch/cdef" "$scratch/csmall"
"$tools/backcal_run" --survey 500 "$scratch/r500/survey.inp"
"$tools/backcal_run" --survey 2 "$scratch/r2/survey.inp"
"$tools/med_writer" default "$scratch/cdef/bench.med"
"$tools/med_writer" smallest "$scratch/csmall/bench.med"

rendal_files=(survey.bko survey.txt survey.plt survey.bks)
corvex_files=(bench.cxo bench.cxs bench.rplt bench.vplt)
wait_for=()
rendal() {  # folder
  "$tools/until_files" "${wait_for[@]}" -C "$1" "${rendal_files[@]}" -- \
    "$bin/rendal" "\"$1/survey.inp\"" -o "$option" -f survey.bkd
}
corvex() {  # folder
  "$tools/until_files" "${wait_for[@]}" -C "$1" "${corvex_files[@]}" -- "$bin/corvex" "\"$1/bench.med\""
}

median() { sort -g | awk '{v[NR]=$1} END {print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'; }

pairs() {  # name command-A folder-A command-B folder-B
  local name=$1 a=$2 fa=$3 b=$4 fb=$5 ta tb f
  f=$scratch/${name//\//-}
  "$a" "$fa" >/dev/null; "$b" "$fb" >/dev/null  # warm-up
  : >"$f.a"; : >"$f.b"; : >"$f.r"
  for _ in $(seq "$runs"); do
    ta=$("$a" "$fa"); tb=$("$b" "$fb")
    echo "$ta" >>"$f.a"; echo "$tb" >>"$f.b"
    awk -v x="$ta" -v y="$tb" 'BEGIN {print x / y}' >>"$f.r"
  done
  printf '%-16s %s s (median of %d)  against %s s  ratio %s\n' "$name" \
    "$(median <"$f.a")" "$runs" "$(median <"$f.b")" "$(median <"$f.r")"
}

for end in files finished; do
  if [ "$end" = finished ]; then wait_for=(-w Finished); else wait_for=(); fi
  pairs "rendal/$end" rendal "$scratch/r500" rendal "$scratch/r2"
  pairs "corvex/$end" corvex "$scratch/cdef" corvex "$scratch/csmall"
done
