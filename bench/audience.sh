#!/usr/bin/env bash
# Audience benchmark: the audience screen (F12) of the real `finale` (or `round`) at 3840x2160,
# both ways the kit has it, in one run: the hall's screen of the desktop (quizkit-hall, a process
# of its own that the first F12 starts) and the program's own audience window (what F12 opens
# where no quizkit-hall lies beside the program: a copy of it in a folder of its own). On a
# private Xorg with two monitors, as at a show, and openbox; measured from outside the processes.
#
#   bench/audience.sh [-n RUNS] [-p finale|round] [BIN_DIR]
#
#   BIN_DIR  the bin/ folder of a build tree holding the program, quizkit-hall, quizkit-sound.so,
#            bench_audience_frames and form_geometry (default: build/bin)
#   -n       runs of each way (default 3; env RUNS); each starts the program once and times 20
#            clicks; the two ways take turns, which goes first alternating
#   -p       the program (default finale); round plays a file of 25 questions, one answer each,
#            and each of its "clicks" is the answer typed into the box of what was said and
#            Enter, which turns the first place over; PgDn, untimed, hides it again
#
# The desktop: the host's monitor, 1920x1080 (the window at 100 %), and at its right the hall's,
# 3840x2160, which either audience window fills, full screen, by itself. Every run has an
# XDG_RUNTIME_DIR of its own, so that no hall of an earlier run is reached; a hall still running
# 3 s after its last program was ended is killed and counted.
# Figures (each way):
#   first frame     from fork() to the first frame of the host's window (median of the runs)
#   F12, first      from the evening's first F12 to the first frame that covers the whole
#                   audience window (median), against the host's first frame; with, for
#                   information, the CPU time and the wait for a CPU of the program, of the hall
#                   (from its start) and the X server's CPU time
#   F12, again      F12 with the screen already open: the board taken off the air (F12: the
#                   hall shows its title card; the own window closes) and put back (F12), to its
#                   first complete frame (median)
#   click           from a click of Command1, an answer typed into Text1 before it (two answers
#                   in turn), to the damage of the audience window that covers its Text1 and
#                   Text2 anew: the 99th percentile (nearest rank) and the slowest of all clicks
#                   of all runs, the median for information (round: from Enter in Said to the
#                   damage that covers Place1 and Points1 anew)
#   turn            the turn of the boxes that each click sets off: the gap between each frame
#                   of the audience window and the next, from the click's first frame to the
#                   turn's last, over all turns of all runs: the 99th percentile and the slowest
#   late frames     each gap over 16.7 ms, with what was done in it (see late_report below)
#   memory          VmRSS of the program before F12 and with its board on the air (after the
#                   clicks), and of quizkit-hall with the board on the air (medians)
# Targets: click and turn, 99 % within 16.7 ms (one 60 Hz frame); F12 again <= 300 ms; the
# first F12 <= 1.5 x the host's first frame; quizkit-hall's VmRSS <= the program's without it
# + 35 MiB (the own window: the program's with it open <= without + 35 MiB). Both ways are
# judged.
# Exit status: 0 all targets met, 1 a target missed, 2 the benchmark itself could not run.
set -uo pipefail

runs=${RUNS:-3}
program=finale
while getopts "n:p:h" opt; do
    case $opt in
    n) runs=$OPTARG ;;
    p) program=$OPTARG ;;
    *) sed -n '2,41p' "$0"; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[[ $program == finale || $program == round ]] ||
    { echo "audience: -p takes finale or round, not '$program'" >&2; exit 2; }
here=$(dirname "$(realpath "$0")")
# shellcheck source=SCRIPTDIR/frames.sh
source "$here/frames.sh"
frames_start audience "$runs" "${1:-build/bin}" "$program" quizkit-hall quizkit-sound.so \
    bench_audience_frames form_geometry

hall=3840x2160
# What each program's clicks are: the watcher's options for the host's window (the boxes of
# load_boxes), those for the audience window (Hall1 and Hall2), and the command's arguments.
if [[ $program == finale ]]; then
    hall_title="Большая игра — экран для зрителей"
    host_controls=(Text1 Command1 Text2)
    hall_controls=(Hall1=Text1 Hall2=Text2)
    host_watch() {
        printf '%s\n' -e "$((Text1[0] + Text1[2] / 2)),$((Text1[1] + Text1[3] / 2))" \
            -b "$((Command1[0] + Command1[2] / 2)),$((Command1[1] + Command1[3] / 2))" \
            -a Гуньку -a Пончика -C "$(box Text2)"
    }
    arguments=()
else
    hall_title="Табло раунда — экран для зрителей"
    host_controls=(Said Place1)
    hall_controls=(Hall1=Place1 Hall2=Points1)
    host_watch() {
        printf '%s\n' -e "$((Said[0] + Said[2] / 2)),$((Said[1] + Said[3] / 2))" -k Return \
            -p Next -a ответ -C "$(box Place1)"
    }
    for ((question = 1; question <= 25; ++question)); do
        echo "$question;ответ;10"
    done >"$results/questions.csv"
    arguments=("$results/questions.csv")
fi
# The own way: the program and the sound module it loads from its folder, without quizkit-hall.
mkdir "$results/own.bin"
cp "$bin/$program" "$bin/quizkit-sound.so" "$results/own.bin/"
declare -A folder=([hall]=$bin [own]=$results/own.bin)

# box NAME: the control's x,y,w,h from the array load_boxes made of that name
box() {
    local -n b=$1
    echo "${b[0]},${b[1]},${b[2]},${b[3]}"
}

# The desktop of a show: Xorg's dummy card (x_session.sh's start_two_monitors, which makes both
# monitors one size), the host's monitor at 1920x1080 and the hall's at 3840x2160 to its right.
# x_session's configuration for two monitors of 2880x2160 has the card's memory and the desktop
# (5760x2160) of these two; the dummy card knows no 3840x2160 mode, so it is given one (the
# timings of `cvt 3840 2160 60`).
start_show_desktop() {
    local outputs
    xs_require
    xs_require_two_monitors
    xs_two_monitors_configuration 2880 2160 |
        sed 's/Modes "2880x2160"/Modes "1920x1080"/' >"$xs_tmp/xorg.conf"
    mkdir "$xs_tmp/xorg.conf.d"
    xs_start_server Xorg -config "$xs_tmp/xorg.conf" -configdir "$xs_tmp/xorg.conf.d" \
        -logfile "$xs_tmp/Xorg.full.log" -nolisten tcp -noreset -dpi 96 -sharevts -novtswitch
    mapfile -t outputs < <(xs_outputs)
    ((${#outputs[@]} >= 2)) || xs_die "Xorg's dummy card has fewer than two outputs"
    # shellcheck disable=SC2034  # plug_right_monitor's
    xs_left_output=${outputs[0]} xs_right_output=${outputs[1]} XS_MONITOR=$hall
    if ! timeout 10 xrandr --newmode "$hall" 712.75 3840 4160 4576 5312 2160 2163 2168 2237 \
        -hsync +vsync || ! timeout 10 xrandr --addmode "$xs_right_output" "$hall"; then
        xs_die "xrandr could not give $xs_right_output the mode $hall"
    fi
    plug_right_monitor 2>/dev/null
    xs_use_display
}

# end_hall RUNTIME: the hall of the run whose XDG_RUNTIME_DIR was RUNTIME (its lock file names
# its pid) has ended within 3 s of its last program, or is killed and counted in $results/left.
end_hall() {
    local lock pid wait
    for lock in "$1"/quizkit-hall-*.lock; do
        [[ -r $lock ]] || continue
        pid=$(head -n 1 "$lock" 2>/dev/null) || continue # ended already
        hall_runs() { [[ $(cat "/proc/$pid/comm" 2>/dev/null) == quizkit-hall ]]; }
        for ((wait = 0; wait < 30; ++wait)); do
            hall_runs || return 0
            sleep 0.1
        done
        echo "audience: quizkit-hall (pid $pid) still ran 3 s after its program ended: killed" >&2
        kill "$pid"
        echo "$pid" >>"$results/left"
    done
}

# measure CLICKS: every run of both ways on one private desktop, timing CLICKS clicks each; a
# line of the watcher's for each run into $results/hall and $results/own, a line for each late
# frame into $results/late.hall and $results/late.own.
measure() (
    export XS_GEOMETRY_TOOL=$bin/form_geometry
    unset XS_OPENBOX_RC
    # shellcheck source=SCRIPTDIR/../tests/e2e/x_session.sh
    source "$here/../tests/e2e/x_session.sh"
    start_show_desktop
    start_window_manager 2>/dev/null
    unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI QT_QPA_PLATFORMTHEME
    set_geometry "$program"
    load_boxes "${host_controls[@]}"
    set_geometry "$program" --hall "$hall" # the hall's part of the form, filling it
    load_boxes "${hall_controls[@]}"
    local host way runtime order
    mapfile -t host < <(host_watch)
    # shellcheck disable=SC2154  # the boxes are arrays that load_boxes sets
    local watch=("$bin/bench_audience_frames" -n "$1" -s "$hall" "${host[@]}"
        -c "$(box Hall1)" -c "$(box Hall2)" -X "$xs_server_pid")
    for ((i = 0; i < runs; ++i)); do
        order=(own hall)
        ((i % 2)) && order=(hall own)
        for way in "${order[@]}"; do
            runtime=$results/runtime.$way.$i
            mkdir -m 0700 "$runtime"
            XDG_RUNTIME_DIR=$runtime "${watch[@]}" -L "$results/late.$way" -- \
                "${folder[$way]}/$program" "${arguments[@]}" >>"$results/$way" ||
                xs_die "$program ($way): no measurement"
            end_hall "$runtime"
        done
    done
)

# list WAY KEY: the values of a list of every run of one way, one a line
list() { value "$results/$1" "$2" | tr ',' '\n'; }

# percentile P: the P-th percentile (nearest rank) of the numbers on standard input, to 0.1
percentile() {
    sort -g | awk -v p="$1" '{ v[NR] = $1 } END { r = int((p * NR + 99) / 100); printf "%.1f", v[r < 1 ? 1 : r] }'
}

# mib WAY KEY: the median of a figure in KiB over the runs of one way, in MiB
mib() { median "$results/$1" "$2" | awk '{ printf "%.1f", $1 / 1024 }'; }

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
measure 20 || exit 2
for way in hall own; do
    expected=$([[ $way == hall ]] && echo 1 || echo 0)
    [[ $(value "$results/$way" hall_process | sort -u) == "$expected" ]] || {
        echo "audience: the $way way's audience window was not drawn by the expected process" >&2
        exit 2
    }
done

row() { printf '%-46s %20s %20s  %-20s %s\n' "$@"; }
# judged CONDITION FIGURE: FIGURE into `cell`, with FAIL after it where CONDITION does not hold
judged() {
    judge "$1"
    cell=$2
    [[ $verdict == PASS ]] || cell+=" FAIL"
}
declare -A first again click99 turn99 memory f12_cell again_cell click_cell turn_cell
for way in own hall; do
    first[$way]=$(median "$results/$way" first_frame_ms)
    f12=$(median "$results/$way" audience_frame_ms)
    ratio=$(awk -v a="$f12" -v b="${first[$way]}" 'BEGIN { printf "%.2f", a / b }')
    again[$way]=$(median "$results/$way" again_frame_ms)
    judged "$ratio <= 1.5" "$f12 ms ${ratio}x"
    f12_cell[$way]=$cell
    judged "${again[$way]} <= 300" "${again[$way]} ms"
    again_cell[$way]=$cell
    click99[$way]=$(list "$way" click_ms | percentile 99)
    judged "${click99[$way]} <= 16.7" "${click99[$way]} ($(list "$way" click_ms | percentile 100)) ms"
    click_cell[$way]=$cell
    turn99[$way]=$(list "$way" turn_gaps_ms | percentile 99)
    judged "${turn99[$way]} <= 16.7" "${turn99[$way]} ($(list "$way" turn_gaps_ms | percentile 100)) ms"
    turn_cell[$way]=$cell
done
without=$(mib hall rss_kb) hall_rss=$(mib hall hall_rss_kb)
own_without=$(mib own rss_kb) own_open=$(mib own open_rss_kb)
extra=$(awk -v a="$hall_rss" -v b="$without" 'BEGIN { printf "%+.1f", a - b }')
own_extra=$(awk -v a="$own_open" -v b="$own_without" 'BEGIN { printf "%+.1f", a - b }')
judged "$extra <= 35" "$hall_rss ($extra) MiB"
memory[hall]=$cell
judged "$own_extra <= 35" "$own_open ($own_extra) MiB"
memory[own]=$cell

echo "quizkit audience screen: $program under openbox, the board on a 3840x2160 monitor beside the"
echo "host's 1920x1080 («$hall_title»); $runs runs of each way, 20 clicks a run"
echo "(load average before: $load_before)"
row "" "own window" "quizkit-hall" "target" ""
row "host's first frame (median)" "${first[own]} ms" "${first[hall]} ms" "" "(info)"
row "first F12 to the board on air (median), ratio" "${f12_cell[own]}" "${f12_cell[hall]}" \
    "<= 1.5 x first frame" ""
row "F12 with the screen open (median)" "${again_cell[own]}" "${again_cell[hall]}" "<= 300 ms" ""
row "click to the frame: 99 % (slowest)" "${click_cell[own]}" "${click_cell[hall]}" \
    "99 % <= 16.7 ms" "($(list own click_ms | wc -l) and $(list hall click_ms | wc -l) clicks)"
row "click to the frame, median" "$(list own click_ms | middle) ms" \
    "$(list hall click_ms | middle) ms" "" "(info)"
row "a turn's frames: 99 % (slowest)" "${turn_cell[own]}" "${turn_cell[hall]}" \
    "99 % <= 16.7 ms" "($(list own turn_gaps_ms | wc -l) and $(list hall turn_gaps_ms | wc -l) gaps)"
row "a turn: median gap, frames, length" \
    "$(median "$results/own" turn_gap_median_ms)/$(median "$results/own" turn_frames_median)/$(median "$results/own" turn_ms_median)" \
    "$(median "$results/hall" turn_gap_median_ms)/$(median "$results/hall" turn_frames_median)/$(median "$results/hall" turn_ms_median)" \
    "" "(ms, frames, ms; info)"
row "the program's VmRSS without the screen" "$own_without MiB" "$without MiB" "" "(info)"
row "with the board on air: program / hall" "${memory[own]}" "${memory[hall]}" \
    "<= without + 35 MiB" "(the program's own window / quizkit-hall)"
row "the program's VmRSS with the board on air" "$own_open MiB" "$(mib hall open_rss_kb) MiB" "" "(info)"
echo "  (info) first F12, medians: the program ran $(median "$results/own" audience_cpu_ms) / \
$(median "$results/hall" audience_cpu_ms) ms and waited $(median "$results/own" audience_wait_ms) / \
$(median "$results/hall" audience_wait_ms) ms for a CPU; quizkit-hall ran \
$(median "$results/hall" hall_cpu_ms) ms from its start and waited $(median "$results/hall" hall_wait_ms) ms; \
the X server ran $(median "$results/own" server_cpu_ms) / $(median "$results/hall" server_cpu_ms) ms"
echo "  (info) F12 again, medians: the program ran $(median "$results/own" again_cpu_ms) / \
$(median "$results/hall" again_cpu_ms) ms; quizkit-hall ran $(median "$results/hall" again_hall_cpu_ms) ms \
and waited $(median "$results/hall" again_hall_wait_ms) ms; the X server ran \
$(median "$results/own" again_server_cpu_ms) / $(median "$results/hall" again_server_cpu_ms) ms"

# late_report WAY: each late frame of a turn, what its processes did from the frame before, and
# what it waited on: the watcher itself, where the X server's timestamps put the two frames
# within 16.7 ms; otherwise the largest of the drawer's (and program's and X server's) wait for
# a CPU, the X server's CPU time and the drawer's own CPU time, where it is at least half of the
# frame's lateness over the median gap; where none is, the drawer slept: its timer.
late_report() {
    local file=$results/late.$1 gap
    gap=$(median "$results/$1" turn_gap_median_ms)
    [[ -s $file ]] || { echo "  $1: no late frame"; return; }
    echo "  $1: $(wc -l <"$file") late frames (gap, X server's gap, over span: drawer ran/waited," \
        "program ran/waited, X server ran/waited, ms):"
    sed -E 's/[a-z_]+=//g' "$file" | awk -v median="$gap" -v drawer="$1" '{
        cpu = $5 + ($7 > 0 ? $7 : 0) + ($9 > 0 ? $9 : 0); late = $1 - median
        cause = "its timer (the drawer slept)"; most = late / 2
        if (cpu >= most) { cause = "a CPU"; most = cpu }
        if ($8 >= most) { cause = "the X server"; most = $8 }
        if ($4 >= most) { cause = "its own drawing"; most = $4 }
        if ($2 <= 16.7) cause = "the watcher (the server drew it in time)"
        printf "    %5.1f %5.0f over %5.1f: %5.1f/%5.1f  %5.1f/%5.1f  %5.1f/%5.1f  %s\n",
            $1, $2, $3, $4, $5, $6, $7, $8, $9, cause
    }'
}
echo "late frames of the turns (drawer: the own window's program, or quizkit-hall):"
late_report own
late_report hall
[[ -s $results/left ]] &&
    echo "quizkit-hall still running 3 s after its last program ended: $(wc -l <"$results/left") times (killed)"
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
exit "$failed"
