#!/usr/bin/env bash
# Start-up of `round` with a round's questions against the start of `finale`, measured the same
# way as bench/startup.sh measures finale (bench_first_frame on a private Xvfb, callgrind stopped
# at the first frame), the two alternately in one run, each as a host starts it: `finale`, and
# `round FILE`.
#
#   bench/round/startup.sh [-n RUNS] [-c CALLGRIND_RUNS] [-f FINALE] [-q FILE] [-k KEEP_DIR]
#                          [BIN_DIR]
#
#   BIN_DIR  the bin/ folder of a build tree holding finale, round and bench_first_frame
#            (default: build/bin)
#   -n       timed runs of each start (default 15; env RUNS)
#   -c       runs of each start under callgrind (default 1; env CALLGRIND_RUNS)
#   -f       the finale to start instead of BIN_DIR/finale
#   -q       the questions, a file round accepts (default: examples/round.csv of this source
#            tree)
#   -k       keep the callgrind profiles there (for callgrind_annotate)
#
# Figures, medians over the runs, and the ratio round / finale; target <= 1.05 for each:
#   time to the first frame, instructions to it (callgrind's Ir), peak RSS (VmHWM) at it.
# Exit status: 0 all targets met, 1 a target missed, 2 the benchmark itself could not run.
set -euo pipefail
# shellcheck source=SCRIPTDIR/../first_frame.sh
source "$(dirname "${BASH_SOURCE[0]}")/../first_frame.sh"
readonly me=round/startup.sh

readonly target=1.05

questions="$(dirname "${BASH_SOURCE[0]}")/../../examples/round.csv"
keep=""
# own_option q FILE | k KEEP_DIR: the options of this benchmark alone.
own_option() {
    case $1 in
    q) questions=$2 ;;
    k) keep=$2 ;;
    esac
}
read_options 15 "q:k:" "$@"
round=$bin/round
check_tools "$finale" "$round"
[[ -e $questions ]] || die "no questions file '$questions'"
questions=$(realpath "$questions")
start_session round-startup

# The two starts compared, by name.
# shellcheck disable=SC2034
declare -a start_finale=("$finale") start_round=("$round" "$questions")
echo "Xvfb on :$display; $runs timed runs and $cg_runs callgrind run(s) of each start:" >&2
echo "  finale: ${start_finale[*]}" >&2
echo "  round:  ${start_round[*]}" >&2
run_starts finale round

failed=0
echo
echo "round with $(basename "$questions") against finale (medians; $runs timed runs)"
report_pair finale finale round round $target
echo
if ((failed)); then
    echo "FAIL: round's start misses a target"
    exit 1
fi
echo "PASS: round's start meets its targets"
