#!/usr/bin/env bash
# Start-up benchmark: the real `finale` against an empty Qt window of the same size and title,
# both started the same way on a private Xvfb, measured from outside the processes.
#
#   bench/startup.sh [-n RUNS] [-c CALLGRIND_RUNS] [-k KEEP_DIR] [-f FINALE] [BIN_DIR]
#
#   BIN_DIR  the bin/ folder of a build tree holding finale, bench_empty_window and
#            bench_first_frame (default: build/bin)
#   -n       timed runs of each program (default 10; env RUNS)
#   -c       runs of each program under callgrind (default 1; env CALLGRIND_RUNS); the count is
#            deterministic to about 0.2 %, so one run is enough
#   -k       keep the callgrind profiles there (for callgrind_annotate / kcachegrind)
#   -f       the finale to start instead of BIN_DIR/finale, such as the installed package's
#            /usr/lib/games/quizkit/finale
#
# Figures, each the median over the runs, and the ratio finale / empty:
#   time   from fork() to the first frame drawn on screen (DAMAGE on the root window); the CPU
#          time of the program's threads up to then is shown too, for information
#   instr  instructions executed (callgrind's Ir, all threads) from exec to that first frame
#   peak   VmHWM, the high-water mark of the resident set, read when the first frame shows
# Exit status: 0 all targets met, 1 a target missed, 2 the benchmark itself could not run.
set -euo pipefail
# shellcheck source=SCRIPTDIR/first_frame.sh
source "$(dirname "${BASH_SOURCE[0]}")/first_frame.sh"
readonly me=startup.sh

# The targets of finale against the empty window (finale <= target x empty).
readonly target_time=1.15
readonly target_instr=1.5
readonly target_peak=1.1

keep=""
# own_option k KEEP_DIR: the one option of this benchmark alone.
own_option() { keep=$2; }
read_options 10 "k:" "$@"
empty=$bin/bench_empty_window
check_tools "$empty" "$finale"
start_session startup

# The two starts compared, by name (run_starts reaches their command lines through the name).
# shellcheck disable=SC2034
declare -a start_empty=("$empty") start_finale=("$finale")
echo "Xvfb on :$display; $runs timed runs and $cg_runs callgrind run(s) of each program" >&2
run_starts empty finale

failed=0
# row LABEL EMPTY FINALE TARGET UNIT-FORMAT [NOTE]; a TARGET of - only informs.
row() {
    local label=$1 e=$2 f=$3 target=$4 format=$5 note=${6:-}
    judge "$e" "$f" "$target"
    printf "%-30s $format $format %7s  %-8s %s  %s\n" "$label" "$e" "$f" "$ratio" "$limit" \
        "$verdict" "$note"
}

echo
echo "quizkit start-up: finale against an empty Qt window (medians; $runs timed runs)"
printf "%-30s %14s %14s %7s  %-8s %s\n" "" "empty" "finale" "ratio" "target" "result"
row "time to first frame (ms)" "$(figure empty time)" "$(figure finale time)" $target_time \
    "%14.1f" "(spread: empty $(time_spread empty), finale $(time_spread finale) ms)"
row "  CPU time to first frame (ms)" "$(figure empty cpu)" "$(figure finale cpu)" - "%14.1f" \
    "(all threads; less disturbed by a busy machine)"
if ((cg_runs > 0)); then
    row "instructions to first frame" "$(figure empty instr)" "$(figure finale instr)" \
        $target_instr "%14.0f"
else
    echo "instructions to first frame: not measured (CALLGRIND_RUNS=0)"
fi
row "peak RSS at first frame (KiB)" "$(figure empty peak)" "$(figure finale peak)" $target_peak \
    "%14.0f"
echo
if ((failed)); then
    echo "FAIL: finale misses at least one start-up target"
    exit 1
fi
echo "PASS: finale meets all start-up targets"
