#!/usr/bin/env bash
# Audience benchmark: the audience screen (F12) of the real `finale` at 3840x2160, on a private
# Xvfb with a window manager (openbox), measured from outside the process.
#
#   bench/audience.sh [-n RUNS] [BIN_DIR]
#
#   BIN_DIR  the bin/ folder of a build tree holding finale, bench_audience_frames and
#            form_geometry (default: build/bin)
#   -n       runs (default 3; env RUNS); each starts finale once and times 20 clicks
#
# The screen is 5120x2160 and has one monitor, so the audience window opens beside the host's:
# a rule of openbox for its title makes it 3840x2160 at (1280, 0), without a frame, as it is
# mapped; another puts the host's window, at 100 %, at the top left, where it covers none of it.
# Figures:
#   first frame     from fork() to the first frame of the host's window (median of the runs)
#   audience frame  from F12 to the first frame that covers the whole audience window at
#                   3840x2160 (median of the runs); with, for information, when the window had
#                   that size, and from F12 to that frame the program's CPU time, its wait for a
#                   CPU and the X server's CPU time
#   click           from a click of Command1, an answer typed into Text1 before it (two answers
#                   in turn), to the damage of the audience window that covers its Text1 and
#                   Text2 anew: the median and the slowest of all clicks of all runs
#   host's frame    the same click to the host's own repaint of those boxes (info)
#   memory          VmRSS and VmHWM before F12, with the audience screen open (after the clicks),
#                   and VmRSS once F12 has closed it again (info; medians of the runs)
# Targets: click median <= 16.7 ms (one 60 Hz frame); audience frame <= 1.5 x first frame.
# Exit status: 0 all targets met, 1 a target missed, 2 the benchmark itself could not run.
set -uo pipefail

runs=${RUNS:-3}
while getopts "n:h" opt; do
    case $opt in
    n) runs=$OPTARG ;;
    *) sed -n '2,27p' "$0"; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
here=$(dirname "$(realpath "$0")")
# shellcheck source=SCRIPTDIR/frames.sh
source "$here/frames.sh"
frames_start audience "$runs" "${1:-build/bin}" finale bench_audience_frames form_geometry
rules=/etc/xdg/openbox/rc.xml
[[ -r $rules ]] || { echo "audience: no $rules: install openbox" >&2; exit 2; }

hall=3840x2160
hall_title="Большая игра — экран для зрителей"
# openbox's own settings with two rules: every window at the top left of the screen, and then
# the audience window, whatever its title begins with, 3840x2160 at the right, without a frame
# (and, as no window keeps a border without its frame, without a border).
host_rule='<application class="*"><position force="yes"><x>0</x><y>0</y></position></application>'
hall_rule='<application title="* — экран для зрителей"><decor>no</decor>'
hall_rule+='<position force="yes"><x>1280</x><y>0</y></position>'
hall_rule+='<size><width>3840</width><height>2160</height></size></application>'
sed -e "s|</applications>|$host_rule$hall_rule</applications>|" \
    -e 's|<keepBorder>yes</keepBorder>|<keepBorder>no</keepBorder>|' "$rules" >"$results/rc.xml"
grep -q '<keepBorder>no</keepBorder>' "$results/rc.xml" ||
    { echo "audience: $rules has no keepBorder setting to change" >&2; exit 2; }

# box NAME: the control's x,y,w,h from the array load_boxes made of that name
box() {
    local -n b=$1
    echo "${b[0]},${b[1]},${b[2]},${b[3]}"
}

# Every run on one private screen; a line of the watcher's for each into $results/runs.
measure() (
    export XS_SCREEN=5120x2160x24 XS_GEOMETRY_TOOL=$bin/form_geometry
    export XS_OPENBOX_RC=$results/rc.xml
    # shellcheck source=SCRIPTDIR/../tests/e2e/x_session.sh
    source "$here/../tests/e2e/x_session.sh"
    start_xvfb 2>/dev/null
    start_window_manager 2>/dev/null
    unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI QT_QPA_PLATFORMTHEME
    set_geometry finale
    load_boxes Text1 Command1 Text2
    set_geometry finale --full-screen "$hall"
    load_boxes Hall1=Text1 Hall2=Text2
    # shellcheck disable=SC2154  # the boxes are arrays that load_boxes sets
    local watch=("$bin/bench_audience_frames" -s "$hall"
        -e "$((Text1[0] + Text1[2] / 2)),$((Text1[1] + Text1[3] / 2))"
        -b "$((Command1[0] + Command1[2] / 2)),$((Command1[1] + Command1[3] / 2))"
        -a Гуньку -a Пончика -c "$(box Hall1)" -c "$(box Hall2)"
        -C "$(box Text2)" -X "$xs_server_pid")
    for ((i = 0; i < runs; ++i)); do
        "${watch[@]}" -- "$bin/finale" >>"$results/runs" || xs_die "finale: no measurement"
    done
)

# mib KEY: the median of a figure in KiB over the runs, in MiB
mib() { median "$results/runs" "$1" | awk '{ printf "%.1f", $1 / 1024 }'; }

# clicks: the time of every click of every run, one a line
clicks() { value "$results/runs" click_ms | tr ',' '\n'; }

measure || exit 2
first=$(median "$results/runs" first_frame_ms)
audience=$(median "$results/runs" audience_frame_ms)
ratio=$(awk -v a="$audience" -v b="$first" 'BEGIN { printf "%.2f", a / b }')
count=$(clicks | wc -l)
click=$(clicks | middle)
click_max=$(clicks | sort -g | tail -n 1 | awk '{ printf "%.1f", $1 }')
host_click=$(median "$results/runs" host_click_median_ms)

echo "quizkit audience screen: finale under openbox, medians of $runs runs"
echo "(the host's window at 100 % at the top left, «$hall_title» $hall beside it)"
judge "$audience <= 1.5 * $first"
printf '%-38s %9s ms   (runs: %s)\n' "first frame of the host's window" "$first" \
    "$(spread "$results/runs" first_frame_ms)"
printf '%-38s %9s ms   (runs: %s) ratio %s  target <= 1.5  %s\n' "F12 to the audience frame" \
    "$audience" "$(spread "$results/runs" audience_frame_ms)" "$ratio" "$verdict"
printf '  %s %s ms; the program ran %s ms and waited %s ms for a CPU;\n' \
    "(info) from F12: the window $hall after" "$(median "$results/runs" audience_sized_ms)" \
    "$(median "$results/runs" audience_cpu_ms)" "$(median "$results/runs" audience_wait_ms)"
printf '  %s the X server ran %s ms\n' "               " "$(median "$results/runs" server_cpu_ms)"
judge "$click <= 16.7"
printf '%-38s %9s ms   slowest %s ms  target median <= 16.7 ms  %s\n' \
    "click to the audience frame ($count)" "$click" "$click_max" "$verdict"
printf '%-38s %9s ms   (info; median of the runs)\n' "click to the host's own frame" "$host_click"
without=$(mib rss_kb) with=$(mib open_rss_kb)
printf '%-38s %9s MiB  VmHWM %s MiB\n' "memory without the audience screen" "$without" "$(mib hwm_kb)"
printf '%-38s %9s MiB  VmHWM %s MiB  (VmRSS %+.1f MiB)\n' "memory with it open, after the clicks" \
    "$with" "$(mib open_hwm_kb)" "$(awk -v a="$with" -v b="$without" 'BEGIN { print a - b }')"
printf '%-38s %9s MiB\n' "memory once F12 has closed it" "$(mib closed_rss_kb)"
exit "$failed"
