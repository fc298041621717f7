#!/usr/bin/env bash
# Start-up of `finale` with a host's answers file against its start with the built-in tables:
# the same program measured the same way as bench/startup.sh does (bench_first_frame on a
# private Xvfb, callgrind stopped at the first frame), once as `finale` and once as
# `finale FILE`, alternately in one run.
#
#   bench/answers/startup.sh [-n RUNS] [-c CALLGRIND_RUNS] [-f FINALE] [-a FILE] [BIN_DIR]
#
#   BIN_DIR  the bin/ folder of a build tree holding finale and bench_first_frame
#            (default: build/bin)
#   -n       timed runs of each start (default 15; env RUNS)
#   -c       runs of each start under callgrind (default 1; env CALLGRIND_RUNS)
#   -f       the finale to start instead of BIN_DIR/finale
#   -a       the answers file, one the board accepts (default: examples/finale.csv of this
#            source tree); a refused file would show its message and measure nothing useful
#
# Figures, medians over the runs, and the ratio with file / built-in; target <= 1.05 for each:
#   time to the first frame, instructions to it (callgrind's Ir), peak RSS (VmHWM) at it.
# Exit status: 0 all targets met, 1 a target missed, 2 the benchmark itself could not run.
set -euo pipefail
# shellcheck source=SCRIPTDIR/../first_frame.sh
source "$(dirname "${BASH_SOURCE[0]}")/../first_frame.sh"
readonly me=answers/startup.sh

readonly target=1.05

answers="$(dirname "${BASH_SOURCE[0]}")/../../examples/finale.csv"
# own_option a FILE: the one option of this benchmark alone.
own_option() { answers=$2; }
read_options 15 "a:" "$@"
check_tools "$finale"
[[ -e $answers ]] || die "no answers file '$answers'"
answers=$(realpath "$answers")
start_session answers-startup

# The two starts compared, by name: the same program without and with the file.
start_builtin=("$finale")
start_file=("$finale" "$answers")
echo "Xvfb on :$display; $runs timed runs and $cg_runs callgrind run(s) of each start:" >&2
echo "  built-in: ${start_builtin[*]}" >&2
echo "  file:     ${start_file[*]}" >&2
run_starts builtin file

failed=0
echo
echo "finale with $(basename "$answers") against the built-in tables (medians; $runs timed runs)"
report_pair builtin built-in file "with file" $target
echo
if ((failed)); then
    echo "FAIL: the start with an answers file misses a target"
    exit 1
fi
echo "PASS: the start with an answers file meets its targets"
