# shellcheck shell=bash
# What the start-up benchmarks share: bench/startup.sh, bench/answers/startup.sh and
# bench/round/startup.sh each compare two starts on a private Xvfb, measured from outside the
# processes by bench_first_frame (time, CPU time and peak RSS at the first frame) and by
# callgrind stopped at that frame (instructions). Sourcing this file only defines functions;
# nothing runs until a script calls them, in this order:
#
#   read_options RUNS OWN "$@"           the command line
#   check_tools PROGRAM...               before anything starts
#   start_session NAME                   scratch folder, Xvfb, Qt environment
#   run_starts A B                       all the runs of start A and start B
#   figure A time|cpu|peak|instr, time_spread A, judge MEDIAN_A MEDIAN_B TARGET   for the report
#   report_pair A LABEL_A B LABEL_B TARGET   the report of two starts against one target
#
# The caller sets `me` (the name its messages begin with), defines own_option for its own
# options, and sets for each start NAME an array start_NAME holding its command line; it may set
# `keep` to a folder for the callgrind profiles.
# These functions set the globals runs, cg_runs, finale, bin, watcher, work, xvfb_pid, display,
# and (judge) ratio, limit, verdict and failed.

# die MESSAGE...: the benchmark itself cannot run: says why and exits 2.
die() {
    echo "${me:?}: $*" >&2
    exit 2
}

# usage: prints the comment block at the head of the script (from its second line) and exits 2.
usage() {
    awk 'NR > 1 && !/^#/ {exit} NR > 1' "$0"
    exit 2
}

# read_options RUNS OWN ARG...: reads the script's command line ARG...: -n RUNS (default RUNS,
# or the environment's RUNS), -c CALLGRIND_RUNS (default 1, or the environment's
# CALLGRIND_RUNS), -f FINALE and BIN_DIR (default build/bin). The option letters in OWN, in
# getopts' form such as "k:", are the script's own: they go to its own_option OPT ARG. -h and a
# wrong option show the usage. Then checks the counts and sets runs, cg_runs, bin, the watcher
# in it, and finale (BIN_DIR/finale unless -f named one).
read_options() {
    local default_runs=$1 own=$2 opt OPTIND=1
    shift 2
    runs=${RUNS:-$default_runs}
    cg_runs=${CALLGRIND_RUNS:-1}
    finale=""
    while getopts "n:c:f:h$own" opt; do
        case $opt in
        n) runs=$OPTARG ;;
        c) cg_runs=$OPTARG ;;
        f) finale=$OPTARG ;;
        h | '?') usage ;;
        *) own_option "$opt" "${OPTARG-}" ;;
        esac
    done
    shift $((OPTIND - 1))
    bin=${1:-build/bin}
    [[ $runs =~ ^[1-9][0-9]*$ ]] || die "RUNS must be a positive number"
    [[ $cg_runs =~ ^[0-9]+$ ]] || die "CALLGRIND_RUNS must be a number"
    watcher=$bin/bench_first_frame
    finale=${finale:-$bin/finale}
}

# check_tools PROGRAM...: the programs to start, the watcher, Xvfb and, when there are callgrind
# runs, valgrind must all be there; else says what to build or install.
check_tools() {
    local program
    for program; do
        [[ -x $program ]] || die "$program is missing: build the tree first"
    done
    [[ -x $watcher ]] || die "$watcher is missing: install libx11-dev and libxdamage-dev, then" \
        "configure and build again"
    command -v Xvfb >/dev/null || die "Xvfb is missing (apt-get install xvfb)"
    if ((cg_runs > 0)); then
        command -v valgrind >/dev/null || die "valgrind is missing (apt-get install valgrind)"
    fi
}

# start_session NAME: a scratch folder quizkit-NAME.* in TMPDIR and a private Xvfb, both gone
# when the script exits, and the Qt environment on that display.
start_session() {
    work=$(mktemp -d "${TMPDIR:-/tmp}/quizkit-$1.XXXXXX")
    xvfb_pid=""
    trap cleanup EXIT
    trap 'exit 2' INT TERM
    start_display
    use_private_display
}

cleanup() {
    stop_xvfb
    rm -rf "$work"
}

stop_xvfb() {
    if [[ -n $xvfb_pid ]]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=""
    fi
}

# start_display: a private X server on a free display. Other users of the machine may start X
# servers at the same moment; if the display is not usable (its socket missing, the server
# gone), start another one.
start_display() {
    for _ in 1 2 3; do
        try_xvfb && return
        stop_xvfb
    done
    cat "$work/xvfb.log" >&2
    die "no usable Xvfb"
}

# try_xvfb: starts Xvfb, which picks the display number itself and writes it out (-displayfd);
# fails when no display comes or the watcher cannot open it.
try_xvfb() {
    : >"$work/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" \
        2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [[ -s $work/display ]] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    display=$(tr -d '[:space:]' <"$work/display")
    [[ -n $display ]] && kill -0 "$xvfb_pid" 2>/dev/null || return 1
    # The watcher exits 2 when it cannot open the display (1 here: `true` shows no frame).
    local status=0
    DISPLAY=":$display" "$watcher" -t 5 -- true >/dev/null 2>&1 || status=$?
    ((status != 2))
}

# use_private_display: one environment for every start: the caller's, on the private display
# through the xcb plugin, without the variables that change how Qt looks or scales.
use_private_display() {
    export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
    unset QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS \
        QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING QT_FONT_DPI QT_DEBUG_PLUGINS \
        QT_LOGGING_RULES QT_ACCESSIBILITY QT_LINUX_ACCESSIBILITY_ALWAYS_ON
    if [[ -z ${XDG_RUNTIME_DIR:-} ]]; then
        export XDG_RUNTIME_DIR=$work/runtime # else Qt warns and falls back to /tmp/runtime-$USER
        mkdir -m 700 "$XDG_RUNTIME_DIR"
    fi
}

# run_starts A B: one untimed run of each start first (disk cache, fontconfig cache, the dynamic
# loader's caches), then RUNS timed runs of each, then CALLGRIND_RUNS of each under callgrind.
run_starts() {
    local i
    warm_up "$1"
    warm_up "$2"
    for ((i = 1; i <= runs; ++i)); do
        # Alternate which one goes first, so that a drift of the machine hits both alike.
        if ((i % 2)); then
            measure "$1"
            measure "$2"
        else
            measure "$2"
            measure "$1"
        fi
    done
    for ((i = 1; i <= cg_runs; ++i)); do
        count "$1"
        count "$2"
    done
}

# warm_up NAME: one run of start NAME, not measured.
warm_up() {
    local -n cmd=start_$1
    "$watcher" -t 60 -- "${cmd[@]}" >/dev/null 2>&1 || true
}

# measure NAME: one timed run of start NAME; appends "ms peak_kb cpu_ms" to $work/NAME.time.
measure() {
    local -n cmd=start_$1
    local line
    if ! line=$("$watcher" -t 60 -- "${cmd[@]}" 2>>"$work/$1.stderr"); then
        tail -5 "$work/$1.stderr" >&2
        die "no first frame from ${cmd[*]}"
    fi
    sed -E 's/.*first_frame_ms=([0-9.]+).*cpu_ms=([0-9.]+).*vmhwm_kb=([0-9]+).*/\1 \3 \2/' \
        <<<"$line" >>"$work/$1.time"
}

# count NAME: one run of start NAME under callgrind, stopped at the first frame; appends the Ir
# total of the program's own process to $work/NAME.instr, and keeps the profile in $keep if set.
#
# How the count is stopped at the first frame: the watcher stops the process (SIGSTOP) when the
# frame shows, then sends SIGTERM + SIGCONT and waits. Valgrind turns a fatal signal of the guest
# into an orderly end: it runs the tool's final step, and callgrind writes its totals then (the
# profile says "Trigger: Program termination"); no callgrind_control --dump is needed. What runs
# between the frame and the signal is a few scheduler time slices of valgrind, next to nothing
# against the tens of millions counted (runs agree to about 0.2 %).
# Qt's D-Bus thread may fork (libdbus autolaunching a session bus when none is set); callgrind
# writes a profile for such a fork child too, so only the file of the program's own pid counts.
count() {
    local -n cmd=start_$1
    local line pid total
    if ! line=$("$watcher" -t 600 -k term -- valgrind -q --tool=callgrind \
        --callgrind-out-file="$work/callgrind.$1.%p" "${cmd[@]}" 2>>"$work/$1.stderr"); then
        tail -5 "$work/$1.stderr" >&2
        die "no first frame from ${cmd[*]} under callgrind"
    fi
    pid=$(sed -E 's/.* pid=([0-9]+).*/\1/' <<<"$line")
    total=$(sed -n 's/^summary: *//p' "$work/callgrind.$1.$pid")
    [[ -n $total ]] || die "no callgrind total for ${cmd[*]}"
    echo "$total" >>"$work/$1.instr"
    if [[ -n ${keep:-} ]]; then
        mkdir -p "$keep"
        cp "$work/callgrind.$1.$pid" "$keep/callgrind.out.$1.$pid"
    fi
}

# figure NAME time|cpu|peak|instr: the median over the runs of start NAME of the time to the
# first frame (ms), the CPU time to it (ms), the peak RSS at it (KiB) or the instructions to it.
figure() {
    case $2 in
    time) median "$work/$1.time" 1 ;;
    peak) median "$work/$1.time" 2 ;;
    cpu) median "$work/$1.time" 3 ;;
    instr) median "$work/$1.instr" 1 ;;
    *) die "no figure '$2'" ;;
    esac
}

# time_spread NAME: the shortest and the longest time to the first frame of start NAME, "LO-HI".
time_spread() {
    sorted_column "$work/$1.time" 1 | awk 'NR == 1 {lo = $1} {hi = $1} END {printf "%.1f-%.1f", lo, hi}'
}

# median FILE COLUMN
median() {
    sorted_column "$1" "$2" |
        awk '{v[NR] = $1} END {printf "%.3f\n", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}

# sorted_column FILE COLUMN: the numbers in that column of FILE, smallest first.
sorted_column() {
    awk -v c="$2" '{print $c}' "$1" | sort -g
}

# judge MEDIAN_A MEDIAN_B TARGET: sets ratio to B / A (three decimals), limit to "<= TARGET" and
# verdict to PASS when the ratio is within it, else to FAIL, and then failed to 1. A TARGET of -
# only informs: limit is empty and verdict "(info)".
# shellcheck disable=SC2034 # ratio, limit and verdict are for the caller's report
judge() {
    ratio=$(awk -v a="$1" -v b="$2" 'BEGIN {printf "%.3f", b / a}')
    limit=""
    verdict="(info)"
    if [[ $3 == - ]]; then
        return
    fi
    limit="<= $3"
    if awk -v r="$ratio" -v t="$3" 'BEGIN {exit !(r <= t)}'; then
        verdict=PASS
    else
        verdict=FAIL
        failed=1
    fi
}

# report_pair A LABEL_A B LABEL_B TARGET: the medians of start A and start B side by side, with
# the ratio B / A of each against TARGET (the CPU time only informs), under their column labels.
report_pair() {
    local a=$1 b=$3 bound=$5
    printf "%-30s %14s %14s %7s  %s\n" "" "$2" "$4" "ratio" "target"
    pair_row "time to first frame (ms)" "$(figure "$a" time)" "$(figure "$b" time)" "$bound" \
        "%14.1f" "(spread: $2 $(time_spread "$a"), $4 $(time_spread "$b") ms)"
    pair_row "  CPU time to first frame (ms)" "$(figure "$a" cpu)" "$(figure "$b" cpu)" - "%14.1f"
    if ((cg_runs > 0)); then
        pair_row "instructions to first frame" "$(figure "$a" instr)" "$(figure "$b" instr)" \
            "$bound" "%14.0f"
    fi
    pair_row "peak RSS at first frame (KiB)" "$(figure "$a" peak)" "$(figure "$b" peak)" \
        "$bound" "%14.0f"
}

# pair_row LABEL A B TARGET FORMAT [NOTE]: one row of report_pair; a TARGET of - only informs.
pair_row() {
    judge "$2" "$3" "$4"
    printf "%-30s $5 $5 %7s  %-14s %s\n" "$1" "$2" "$3" "$ratio" "${limit:+$limit }$verdict" \
        "${6:-}"
}
