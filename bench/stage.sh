#!/usr/bin/env bash
# Stage benchmark: the real `finale` in full screen on a private Xvfb with a window manager
# (openbox), on a 1920x1080 and a 3840x2160 screen, measured from outside the process.
#
#   bench/stage.sh [-n RUNS] [BIN_DIR]
#
#   BIN_DIR  the bin/ folder of a build tree holding finale, bench_stage_frames,
#            bench_empty_full_screen and form_geometry (default: build/bin)
#   -n       runs on each screen (default 5; env RUNS)
#
# Figures on each screen, medians over the runs:
#   first frame    from fork() to the first frame of the window at 100 %
#   full screen    from the F11 key press to the first frame that covers the whole screen
#   key            from a key press in the full-screen Text1 to its repaint on screen (each run
#                  times 20 keys; the median of their medians, and the slowest key of all runs)
#   baseline       the full-screen frame of an empty Qt window (no kit code) on the same screen
# Targets: full screen <= 1.5 x first frame (same runs); every key within one 60 Hz frame
# (16.7 ms) at 3840x2160.
# Exit status: 0 all targets met, 1 a target missed, 2 the benchmark itself could not run.
set -uo pipefail

runs=${RUNS:-5}
while getopts "n:h" opt; do
    case $opt in
    n) runs=$OPTARG ;;
    *) sed -n '2,20p' "$0"; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
here=$(dirname "$(realpath "$0")")
# shellcheck source=SCRIPTDIR/frames.sh
source "$here/frames.sh"
frames_start stage "$runs" "${1:-build/bin}" finale bench_stage_frames bench_empty_full_screen \
    form_geometry

# on_screen WxH: every run of both programs on one private screen; lines into $results/WxH.*
on_screen() (
    export XS_SCREEN=$1x24 XS_GEOMETRY_TOOL=$bin/form_geometry
    # shellcheck source=SCRIPTDIR/../tests/e2e/x_session.sh
    source "$here/../tests/e2e/x_session.sh"
    start_xvfb 2>/dev/null
    start_window_manager 2>/dev/null
    unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI QT_QPA_PLATFORMTHEME
    # The keys go to the centre of Text1 of the board in full screen.
    set_geometry finale --full-screen "$1"
    load_boxes Text1
    # shellcheck disable=SC2154  # Text1 is set by load_boxes
    local x=$((Text1[0] + Text1[2] / 2)) y=$((Text1[1] + Text1[3] / 2))
    for ((i = 0; i < runs; ++i)); do
        "$bin/bench_stage_frames" -c "$x,$y" -- "$bin/finale" >>"$results/$1.finale" ||
            xs_die "finale: no measurement"
        "$bin/bench_stage_frames" -n 0 -- "$bin/bench_empty_full_screen" >>"$results/$1.empty" ||
            xs_die "the empty window: no measurement"
    done
)

echo "quizkit on stage: finale in full screen under openbox (medians of $runs runs)"
printf '%-10s %12s %12s %7s %6s %10s %9s %8s %6s\n' screen "first frame" "full screen" ratio "" \
    "key median" "key max" baseline ""
for screen in 1920x1080 3840x2160; do
    on_screen "$screen" || exit 2
    first=$(median "$results/$screen.finale" first_frame_ms)
    full=$(median "$results/$screen.finale" full_screen_ms)
    key=$(median "$results/$screen.finale" key_median_ms)
    key_max=$(largest "$results/$screen.finale" key_max_ms)
    baseline=$(median "$results/$screen.empty" full_screen_ms)
    ratio=$(awk -v a="$full" -v b="$first" 'BEGIN { printf "%.2f", a / b }')
    judge "$ratio <= 1.5"
    frame_verdict=$verdict
    key_verdict="(info)"
    if [[ $screen == 3840x2160 ]]; then
        judge "$key_max <= 16.7"
        key_verdict=$verdict
    fi
    printf '%-10s %9s ms %9s ms %7s %6s %7s ms %6s ms %5s ms %6s\n' "$screen" "$first" "$full" \
        "$ratio" "$frame_verdict" "$key" "$key_max" "$baseline" "$key_verdict"
done
exit "$failed"
