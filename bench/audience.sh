#!/usr/bin/env bash
# Audience benchmark: the audience screen (F12) of the real `finale` (or `round`) at 3840x2160,
# on a private Xvfb with a window manager (openbox), measured from outside the process.
#
#   bench/audience.sh [-n RUNS] [-p finale|round] [BIN_DIR]
#
#   BIN_DIR  the bin/ folder of a build tree holding the program, bench_audience_frames and
#            form_geometry (default: build/bin)
#   -n       runs (default 3; env RUNS); each starts the program once and times 20 clicks
#   -p       the program (default finale); round plays a file of 25 questions, one answer each,
#            and each of its "clicks" is the answer typed into the box of what was said and
#            Enter, which turns the first place over; PgDn, untimed, hides it again
#
# The screen is 5120x2160 and has one monitor, so the audience window opens beside the host's:
# a rule of openbox for its title makes it 3840x2160 at (1280, 0), without a frame, as it is
# mapped; another puts the host's window, at 100 %, at the top left, where it covers none of it.
# Figures:
#   first frame     from fork() to the first frame of the host's window (median of the runs)
#   audience frame  from F12 to the first frame that covers the whole audience window at
#                   3840x2160 (median of the runs); with, for information, when the window had
#                   that size, and from F12 to that frame the program's CPU time, its wait for a
#                   CPU and the X server's CPU time; and the same F12 with the window at the
#                   form's designed size, as it opens on one screen (info; runs of its own,
#                   without the size rule, one click each)
#   click           from a click of Command1, an answer typed into Text1 before it (two answers
#                   in turn), to the damage of the audience window that covers its Text1 and
#                   Text2 anew: the median and the slowest of all clicks of all runs (round:
#                   from Enter in Said to the damage that covers Place1 and Points1 anew)
#   host's frame    the same click to the host's own repaint of those boxes (info)
#   turn            the turn of Text1 and Text2 that each click sets off on the audience screen:
#                   the gap between each frame of the audience window and the next, from the
#                   click's first frame to the turn's last: the slowest gap of all turns of all
#                   runs, and the medians of the gaps, of the frames a turn and of its length
#   memory          VmRSS and VmHWM before F12, with the audience screen open (after the clicks),
#                   and VmRSS once F12 has closed it again (info; medians of the runs)
# Targets: click median <= 16.7 ms (one 60 Hz frame); every frame of a turn within 16.7 ms of
# the last; audience frame <= 1.5 x first frame.
# Exit status: 0 all targets met, 1 a target missed, 2 the benchmark itself could not run.
set -uo pipefail

runs=${RUNS:-3}
program=finale
while getopts "n:p:h" opt; do
    case $opt in
    n) runs=$OPTARG ;;
    p) program=$OPTARG ;;
    *) sed -n '2,34p' "$0"; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[[ $program == finale || $program == round ]] ||
    { echo "audience: -p takes finale or round, not '$program'" >&2; exit 2; }
here=$(dirname "$(realpath "$0")")
# shellcheck source=SCRIPTDIR/frames.sh
source "$here/frames.sh"
frames_start audience "$runs" "${1:-build/bin}" "$program" bench_audience_frames form_geometry
rules=/etc/xdg/openbox/rc.xml
[[ -r $rules ]] || { echo "audience: no $rules: install openbox" >&2; exit 2; }

hall=3840x2160
# What each program's clicks are: the watcher's options for the host's window (the boxes of
# load_boxes), those for the audience window (Hall1 and Hall2), and the command.
if [[ $program == finale ]]; then
    hall_title="Большая игра — экран для зрителей"
    host_controls=(Text1 Command1 Text2)
    hall_controls=(Hall1=Text1 Hall2=Text2)
    host_watch() {
        printf '%s\n' -e "$((Text1[0] + Text1[2] / 2)),$((Text1[1] + Text1[3] / 2))" \
            -b "$((Command1[0] + Command1[2] / 2)),$((Command1[1] + Command1[3] / 2))" \
            -a Гуньку -a Пончика -C "$(box Text2)"
    }
    command=("$bin/finale")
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
    command=("$bin/round" "$results/questions.csv")
fi
# openbox's own settings with two rules: every window at the top left of the screen, and then
# the audience window, whatever its title begins with, at the right, without a frame (and, as no
# window keeps a border without its frame, without a border): 3840x2160 in $results/hall.xml,
# at the size it asks for in $results/designed.xml.
host_rule='<application class="*"><position force="yes"><x>0</x><y>0</y></position></application>'
hall_rule='<application title="* — экран для зрителей"><decor>no</decor>'
hall_rule+='<position force="yes"><x>1280</x><y>0</y></position>'
make_rules() { # make_rules NAME MORE: the settings in $results/NAME.xml, MORE in the second rule
    sed -e "s|</applications>|$host_rule$hall_rule$2</application></applications>|" \
        -e 's|<keepBorder>yes</keepBorder>|<keepBorder>no</keepBorder>|' "$rules" >"$results/$1.xml"
}
make_rules hall '<size><width>3840</width><height>2160</height></size>'
make_rules designed ''
grep -q '<keepBorder>no</keepBorder>' "$results/hall.xml" ||
    { echo "audience: $rules has no keepBorder setting to change" >&2; exit 2; }

# box NAME: the control's x,y,w,h from the array load_boxes made of that name
box() {
    local -n b=$1
    echo "${b[0]},${b[1]},${b[2]},${b[3]}"
}

# measure hall|designed CLICKS: every run on one private screen, the audience window 3840x2160
# or at its designed size, timing CLICKS clicks; a line of the watcher's for each run into
# $results/hall or $results/designed.
measure() (
    export XS_SCREEN=5120x2160x24 XS_GEOMETRY_TOOL=$bin/form_geometry
    export XS_OPENBOX_RC=$results/$1.xml
    # shellcheck source=SCRIPTDIR/../tests/e2e/x_session.sh
    source "$here/../tests/e2e/x_session.sh"
    start_xvfb 2>/dev/null
    start_window_manager 2>/dev/null
    unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI QT_QPA_PLATFORMTHEME
    set_geometry "$program"
    load_boxes "${host_controls[@]}"
    local size=${xs_client_size[0]}x${xs_client_size[1]}
    if [[ $1 == hall ]]; then
        size=$hall
        set_geometry "$program" --full-screen "$hall"
    fi
    load_boxes "${hall_controls[@]}"
    local host
    mapfile -t host < <(host_watch)
    # shellcheck disable=SC2154  # the boxes are arrays that load_boxes sets
    local watch=("$bin/bench_audience_frames" -n "$2" -s "$size" "${host[@]}"
        -c "$(box Hall1)" -c "$(box Hall2)" -X "$xs_server_pid")
    for ((i = 0; i < runs; ++i)); do
        "${watch[@]}" -- "${command[@]}" >>"$results/$1" || xs_die "$program: no measurement"
    done
)

# mib KEY: the median of a figure in KiB over the runs, in MiB
mib() { median "$results/hall" "$1" | awk '{ printf "%.1f", $1 / 1024 }'; }

# clicks: the time of every click of every run, one a line
clicks() { value "$results/hall" click_ms | tr ',' '\n'; }

measure hall 20 || exit 2
measure designed 1 || exit 2
first=$(median "$results/hall" first_frame_ms)
audience=$(median "$results/hall" audience_frame_ms)
ratio=$(awk -v a="$audience" -v b="$first" 'BEGIN { printf "%.2f", a / b }')
count=$(clicks | wc -l)
click=$(clicks | middle)
click_max=$(clicks | sort -g | tail -n 1 | awk '{ printf "%.1f", $1 }')
host_click=$(median "$results/hall" host_click_median_ms)
turn_gap_max=$(largest "$results/hall" turn_gap_max_ms)

designed_first=$(median "$results/designed" first_frame_ms)
designed=$(median "$results/designed" audience_frame_ms)
designed_size=$("$bin/form_geometry" "$program" --size | tr ' ' x)
designed_ratio=$(awk -v a="$designed" -v b="$designed_first" 'BEGIN { printf "%.2f", a / b }')
without=$(mib rss_kb) with=$(mib open_rss_kb)

echo "quizkit audience screen: $program under openbox, medians of $runs runs"
echo "(the host's window at 100 % at the top left, «$hall_title» beside it)"
line() { printf '%-40s %7s %s  %s\n' "$@"; }
line "first frame of the host's window" "$first" ms \
    "(runs: $(spread "$results/hall" first_frame_ms))"
judge "$audience <= 1.5 * $first"
line "F12 to the audience frame, $hall" "$audience" ms \
    "(runs: $(spread "$results/hall" audience_frame_ms))  ratio $ratio  target <= 1.5  $verdict"
echo "  (info) the window had that size after $(median "$results/hall" audience_sized_ms) ms;" \
    "the program ran $(median "$results/hall" audience_cpu_ms) ms and waited" \
    "$(median "$results/hall" audience_wait_ms) ms for a CPU; the X server ran" \
    "$(median "$results/hall" server_cpu_ms) ms"
line "F12 to the audience frame, $designed_size" "$designed" ms \
    "(runs: $(spread "$results/designed" audience_frame_ms))  ratio $designed_ratio to its own \
runs' first frame, $designed_first ms  (info)"
judge "$click <= 16.7"
line "click to the audience frame, $hall" "$click" ms \
    "(median of $count clicks; slowest $click_max ms)  target <= 16.7  $verdict"
line "click to the host's own frame" "$host_click" ms "(info)"
judge "$turn_gap_max <= 16.7"
line "a turn: the slowest frame after the last" "$turn_gap_max" ms \
    "(of all turns; median $(median "$results/hall" turn_gap_median_ms) ms, \
$(median "$results/hall" turn_frames_median) frames in $(median "$results/hall" turn_ms_median) ms)  \
target <= 16.7  $verdict"
line "memory without the audience screen" "$without" MiB "VmHWM $(mib hwm_kb) MiB"
line "memory with it open, after the clicks" "$with" MiB "VmHWM $(mib open_hwm_kb) MiB, VmRSS \
$(awk -v a="$with" -v b="$without" 'BEGIN { printf "%+.1f", a - b }') MiB (info)"
line "memory once F12 has closed it again" "$(mib closed_rss_kb)" MiB "(info)"
exit "$failed"
