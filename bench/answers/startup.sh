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

readonly target=1.05

runs=${RUNS:-15}
cg_runs=${CALLGRIND_RUNS:-1}
finale=""
answers="$(dirname "${BASH_SOURCE[0]}")/../../examples/finale.csv"
while getopts "n:c:f:a:h" opt; do
    case $opt in
    n) runs=$OPTARG ;;
    c) cg_runs=$OPTARG ;;
    f) finale=$OPTARG ;;
    a) answers=$OPTARG ;;
    *) sed -n '2,19p' "$0"; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
bin=${1:-build/bin}

die() { echo "answers/startup.sh: $*" >&2; exit 2; }
[[ $runs =~ ^[1-9][0-9]*$ ]] || die "RUNS must be a positive number"
[[ $cg_runs =~ ^[0-9]+$ ]] || die "CALLGRIND_RUNS must be a number"
watcher=$bin/bench_first_frame
finale=${finale:-$bin/finale}
[[ -x $finale ]] || die "$finale is missing: build the tree first"
[[ -x $watcher ]] || die "$watcher is missing: install libx11-dev and libxdamage-dev, then build"
answers=$(realpath -e "$answers") || die "no answers file '$answers'"
command -v Xvfb >/dev/null || die "Xvfb is missing (apt-get install xvfb)"
((cg_runs == 0)) || command -v valgrind >/dev/null || die "valgrind is missing"

work=$(mktemp -d "${TMPDIR:-/tmp}/quizkit-answers-startup.XXXXXX")
xvfb_pid=""
cleanup() {
    if [[ -n $xvfb_pid ]]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 2' INT TERM

# A private X server on a display it picks itself (-displayfd).
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [[ -s $work/display ]] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
done
display=$(tr -d '[:space:]' <"$work/display")
[[ -n $display ]] || { cat "$work/xvfb.log" >&2; die "no usable Xvfb"; }

# The environment of bench/startup.sh: the private display through the xcb plugin, without
# the variables that change how Qt looks or scales.
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
unset QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS \
    QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING QT_FONT_DPI QT_DEBUG_PLUGINS \
    QT_LOGGING_RULES QT_ACCESSIBILITY QT_LINUX_ACCESSIBILITY_ALWAYS_ON
if [[ -z ${XDG_RUNTIME_DIR:-} ]]; then
    export XDG_RUNTIME_DIR=$work/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
fi

# The two starts, by name: their command lines (measure and count reach them by name).
start_builtin=("$finale")
start_file=("$finale" "$answers")

# measure NAME: one timed run; appends "ms peak_kb cpu_ms" to $work/NAME.time.
measure() {
    local -n command=start_$1
    local line
    line=$("$watcher" -t 60 -- "${command[@]}" 2>>"$work/$1.stderr") ||
        { tail -5 "$work/$1.stderr" >&2; die "no first frame from ${command[*]}"; }
    sed -E 's/.*first_frame_ms=([0-9.]+).*cpu_ms=([0-9.]+).*vmhwm_kb=([0-9]+).*/\1 \3 \2/' \
        <<<"$line" >>"$work/$1.time"
}

# count NAME: one run under callgrind, stopped at the first frame (see bench/startup.sh);
# appends the Ir total of the program's own process to $work/NAME.instr.
count() {
    local -n command=start_$1
    local line pid total
    line=$("$watcher" -t 600 -k term -- valgrind -q --tool=callgrind \
        --callgrind-out-file="$work/callgrind.$1.%p" "${command[@]}" 2>>"$work/$1.stderr") ||
        { tail -5 "$work/$1.stderr" >&2; die "no first frame from ${command[*]} under callgrind"; }
    pid=$(sed -E 's/.* pid=([0-9]+).*/\1/' <<<"$line")
    total=$(sed -n 's/^summary: *//p' "$work/callgrind.$1.$pid")
    [[ -n $total ]] || die "no callgrind total for ${command[*]}"
    echo "$total" >>"$work/$1.instr"
}

median() {
    awk -v c="$2" '{print $c}' "$1" | sort -g |
        awk '{v[NR] = $1} END {printf "%.3f\n", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}
spread() { awk -v c="$2" '{print $c}' "$1" | sort -g | awk 'NR == 1 {lo = $1} {hi = $1} END {printf "%.1f-%.1f", lo, hi}'; }

echo "Xvfb on :$display; $runs timed runs and $cg_runs callgrind run(s) of each start:" >&2
echo "  built-in: ${start_builtin[*]}" >&2
echo "  file:     ${start_file[*]}" >&2
measure builtin >/dev/null; rm -f "$work/builtin.time"   # untimed: warm caches
measure file >/dev/null; rm -f "$work/file.time"
for ((i = 1; i <= runs; ++i)); do
    if ((i % 2)); then measure builtin; measure file; else measure file; measure builtin; fi
done
for ((i = 1; i <= cg_runs; ++i)); do
    count builtin
    count file
done

failed=0
# row LABEL BUILTIN FILE FORMAT [NOTE]; CPU time only informs.
row() {
    local ratio verdict="(info)"
    ratio=$(awk -v b="$2" -v f="$3" 'BEGIN {printf "%.3f", f / b}')
    if [[ $1 != " "* ]]; then
        if awk -v r="$ratio" -v t="$target" 'BEGIN {exit !(r <= t)}'; then
            verdict="<= $target PASS"
        else
            verdict="<= $target FAIL"
            failed=1
        fi
    fi
    printf "%-30s $4 $4 %7s  %-14s %s\n" "$1" "$2" "$3" "$ratio" "$verdict" "${5:-}"
}

echo
echo "finale with $(basename "$answers") against the built-in tables (medians; $runs timed runs)"
printf "%-30s %14s %14s %7s  %s\n" "" "built-in" "with file" "ratio" "target"
row "time to first frame (ms)" "$(median "$work/builtin.time" 1)" "$(median "$work/file.time" 1)" \
    "%14.1f" "(spread: built-in $(spread "$work/builtin.time" 1), file $(spread "$work/file.time" 1) ms)"
row "  CPU time to first frame (ms)" "$(median "$work/builtin.time" 3)" \
    "$(median "$work/file.time" 3)" "%14.1f"
if ((cg_runs > 0)); then
    row "instructions to first frame" "$(median "$work/builtin.instr" 1)" \
        "$(median "$work/file.instr" 1)" "%14.0f"
fi
row "peak RSS at first frame (KiB)" "$(median "$work/builtin.time" 2)" \
    "$(median "$work/file.time" 2)" "%14.0f"
echo
if ((failed)); then
    echo "FAIL: the start with an answers file misses a target"
    exit 1
fi
echo "PASS: the start with an answers file meets its targets"
