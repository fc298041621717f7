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

# The targets of finale against the empty window (finale <= target x empty).
readonly target_time=1.15
readonly target_instr=1.5
readonly target_peak=1.1

runs=${RUNS:-10}
cg_runs=${CALLGRIND_RUNS:-1}
keep=""
finale=""
while getopts "n:c:k:f:h" opt; do
    case $opt in
    n) runs=$OPTARG ;;
    c) cg_runs=$OPTARG ;;
    k) keep=$OPTARG ;;
    f) finale=$OPTARG ;;
    *) sed -n '2,22p' "$0"; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
bin=${1:-build/bin}

die() { echo "startup.sh: $*" >&2; exit 2; }
[[ $runs =~ ^[1-9][0-9]*$ ]] || die "RUNS must be a positive number"
[[ $cg_runs =~ ^[0-9]+$ ]] || die "CALLGRIND_RUNS must be a number"
watcher=$bin/bench_first_frame
empty=$bin/bench_empty_window
finale=${finale:-$bin/finale}
for program in "$empty" "$finale"; do
    [[ -x $program ]] || die "$program is missing: build the tree first"
done
[[ -x $watcher ]] || die "$watcher is missing: install libx11-dev and libxdamage-dev, then" \
    "configure and build again"
command -v Xvfb >/dev/null || die "Xvfb is missing (apt-get install xvfb)"
if ((cg_runs > 0)); then
    command -v valgrind >/dev/null || die "valgrind is missing (apt-get install valgrind)"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/quizkit-startup.XXXXXX")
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

# A private X server on a free display: -displayfd lets it pick the number and write it out.
# Other users of the machine may start X servers at the same moment; if the display is not
# usable (its socket missing, the server gone), start another one.
start_xvfb() {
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
display=""
for attempt in 1 2 3; do
    start_xvfb && break
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
    ((attempt < 3)) || { cat "$work/xvfb.log" >&2; die "no usable Xvfb"; }
done

# One environment for both programs: the caller's, on the private display through the xcb
# plugin, without the variables that change how Qt looks or scales.
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
unset QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS \
    QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING QT_FONT_DPI QT_DEBUG_PLUGINS \
    QT_LOGGING_RULES QT_ACCESSIBILITY QT_LINUX_ACCESSIBILITY_ALWAYS_ON
if [[ -z ${XDG_RUNTIME_DIR:-} ]]; then
    export XDG_RUNTIME_DIR=$work/runtime # else Qt warns and falls back to /tmp/runtime-$USER
    mkdir -m 700 "$XDG_RUNTIME_DIR"
fi

# measure NAME PROGRAM: one timed run; appends "ms peak_kb cpu_ms" to $work/NAME.time.
measure() {
    local name=$1 program=$2 line
    if ! line=$("$watcher" -t 60 -- "$program" 2>>"$work/$name.stderr"); then
        tail -5 "$work/$name.stderr" >&2
        die "no first frame from $program"
    fi
    sed -E 's/.*first_frame_ms=([0-9.]+).*cpu_ms=([0-9.]+).*vmhwm_kb=([0-9]+).*/\1 \3 \2/' \
        <<<"$line" >>"$work/$name.time"
}

# count NAME PROGRAM: one run under callgrind, stopped at the first frame; appends the Ir total
# of the program's own process to $work/NAME.instr.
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
    local name=$1 program=$2 line pid total
    if ! line=$("$watcher" -t 600 -k term -- valgrind -q --tool=callgrind \
        --callgrind-out-file="$work/callgrind.$name.%p" "$program" 2>>"$work/$name.stderr"); then
        tail -5 "$work/$name.stderr" >&2
        die "no first frame from $program under callgrind"
    fi
    pid=$(sed -E 's/.* pid=([0-9]+).*/\1/' <<<"$line")
    total=$(sed -n 's/^summary: *//p' "$work/callgrind.$name.$pid")
    [[ -n $total ]] || die "no callgrind total for $program"
    echo "$total" >>"$work/$name.instr"
    if [[ -n $keep ]]; then
        mkdir -p "$keep"
        cp "$work/callgrind.$name.$pid" "$keep/callgrind.out.$name.$pid"
    fi
}

# median FILE COLUMN
median() {
    awk -v c="$2" '{print $c}' "$1" | sort -g |
        awk '{v[NR] = $1} END {printf "%.3f\n", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}
spread() { awk -v c="$2" '{print $c}' "$1" | sort -g | awk 'NR == 1 {lo = $1} {hi = $1} END {printf "%.1f-%.1f", lo, hi}'; }

echo "Xvfb on :$display; $runs timed runs and $cg_runs callgrind run(s) of each program" >&2
# One untimed run of each first: disk cache, fontconfig cache, the dynamic loader's caches.
"$watcher" -t 60 -- "$empty" >/dev/null 2>&1 || true
"$watcher" -t 60 -- "$finale" >/dev/null 2>&1 || true
for ((i = 1; i <= runs; ++i)); do
    # Alternate which one goes first, so that a drift of the machine hits both alike.
    if ((i % 2)); then
        measure empty "$empty"
        measure finale "$finale"
    else
        measure finale "$finale"
        measure empty "$empty"
    fi
done
for ((i = 1; i <= cg_runs; ++i)); do
    count empty "$empty"
    count finale "$finale"
done

failed=0
# row LABEL EMPTY FINALE TARGET UNIT-FORMAT [NOTE]; a TARGET of - only informs.
row() {
    local label=$1 e=$2 f=$3 target=$4 format=$5 note=${6:-}
    local ratio verdict
    ratio=$(awk -v e="$e" -v f="$f" 'BEGIN {printf "%.3f", f / e}')
    if [[ $target == - ]]; then
        printf "%-30s $format $format %7s  %-8s %s  %s\n" "$label" "$e" "$f" "$ratio" "" "(info)" \
            "$note"
        return
    fi
    if awk -v r="$ratio" -v t="$target" 'BEGIN {exit !(r <= t)}'; then
        verdict=PASS
    else
        verdict=FAIL
        failed=1
    fi
    printf "%-30s $format $format %7s  <= %-5s %s  %s\n" "$label" "$e" "$f" "$ratio" "$target" \
        "$verdict" "$note"
}

echo
echo "quizkit start-up: finale against an empty Qt window (medians; $runs timed runs)"
printf "%-30s %14s %14s %7s  %-8s %s\n" "" "empty" "finale" "ratio" "target" "result"
row "time to first frame (ms)" "$(median "$work/empty.time" 1)" "$(median "$work/finale.time" 1)" \
    $target_time "%14.1f" \
    "(spread: empty $(spread "$work/empty.time" 1), finale $(spread "$work/finale.time" 1) ms)"
row "  CPU time to first frame (ms)" "$(median "$work/empty.time" 3)" \
    "$(median "$work/finale.time" 3)" - "%14.1f" "(all threads; less disturbed by a busy machine)"
if ((cg_runs > 0)); then
    row "instructions to first frame" "$(median "$work/empty.instr" 1)" \
        "$(median "$work/finale.instr" 1)" $target_instr "%14.0f"
else
    echo "instructions to first frame: not measured (CALLGRIND_RUNS=0)"
fi
row "peak RSS at first frame (KiB)" "$(median "$work/empty.time" 2)" \
    "$(median "$work/finale.time" 2)" $target_peak "%14.0f"
echo
if ((failed)); then
    echo "FAIL: finale misses at least one start-up target"
    exit 1
fi
echo "PASS: finale meets all start-up targets"
