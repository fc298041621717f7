#!/usr/bin/env bash
# make_two_screens.sh: a picture of the audience screen at work, for the docs: a desktop of two
# monitors, finale's window on the left (the host's laptop) and its audience screen (F12) full
# screen on the right (the projector).
#
# Usage: docs/make_two_screens.sh BUILD/bin [OUTPUT_DIR]
#   BUILD/bin    the folder the kit was built into: finale, and the helpers of the end-to-end
#                tests x_screen, form_geometry and form_picture
#   OUTPUT_DIR   where two_screens.png goes; default: the folder of this script (docs/)
#
# The desktop is the two-monitor Xorg of the end-to-end tests (start_two_monitors in
# tests/e2e/x_session.sh), run as root, with openbox. The host reveals two answers («Гуньку», 35
# points, and «оранжевая рубашка», longer than its box, 18), starts the final game's clock (F7)
# and types a third answer without revealing it; the script checks that the right monitor shows
# the first two and not the third, pixel for pixel against the kit's own drawing
# (form_picture), so that a broken build never ends up in the docs. The whole desktop (two
# 1920x1080 monitors) is then scaled down to 1600 pixels across.
#
# Packages needed (Debian): imagemagick (convert, identify), and those of the e2e tests:
# xserver-xorg-core, xserver-xorg-video-dummy, openbox, xdotool, xclip, x11-utils,
# x11-xserver-utils.
# shellcheck disable=SC2154  # the boxes of the controls are arrays that load_boxes sets
set -u

[[ $# -ge 1 ]] || { echo "usage: $0 BUILD/bin [OUTPUT_DIR]" >&2; exit 2; }
bindir=$(realpath -e "$1") || { echo "make_two_screens: no folder '$1'" >&2; exit 2; }
here=$(dirname "$(realpath -e "${BASH_SOURCE[0]}")")
outdir=$(realpath -m "${2:-$here}")
width=1600 # of the picture
for tool in /usr/bin/convert /usr/bin/identify; do
    [[ -x $tool ]] || { echo "make_two_screens: $tool not found: install imagemagick" >&2; exit 2; }
done
for tool in finale x_screen form_geometry form_picture; do
    [[ -x $bindir/$tool ]] || { echo "make_two_screens: no $tool in $bindir" >&2; exit 2; }
done
export XS_MONITOR=1920x1080 XS_SCREEN_TOOL=$bindir/x_screen XS_GEOMETRY_TOOL=$bindir/form_geometry
mkdir -p "$outdir"

# shellcheck source=SCRIPTDIR/../tests/e2e/x_session.sh
source "$here/../tests/e2e/x_session.sh"

# expect_box LABEL EXPECTED X Y W H: the host's box reads EXPECTED, or no picture is taken.
expect_box() {
    local label=$1 expected=$2 got
    shift 2
    got=$(read_box "$@") || xs_die "could not read $label"
    [[ $got == "$expected" ]] || xs_die "$label reads '$got', expected '$expected'"
    echo "  $label: $got"
}

# hall_shows CONTROL[=TEXT]...: the right monitor shows finale's form with those texts.
hall_shows() {
    timeout 30 "$bindir/form_picture" finale "$hall_place" "$@" >/dev/null 2>&1
}

start_two_monitors
start_window_manager
read -r left_x left_y left_w left_h < <(monitor_geometry "$xs_left_output")
read -r right_x right_y right_w right_h < <(monitor_geometry "$xs_right_output")
hall_place="${right_w}x${right_h}+${right_x}+${right_y}"
# A desktop of a calm colour rather than X's black, and the pointer on the left monitor, where
# the window then opens.
timeout 5 xsetroot -solid '#3c4650' || xs_die "xsetroot failed"
timeout 5 xdotool mousemove $((left_x + left_w / 2)) $((left_y + left_h / 2)) ||
    xs_die "could not move the pointer"

echo "finale on $xs_left_output, its audience screen on $xs_right_output"
show_program finale "Большая игра" "$bindir/finale"
load_boxes Text1 Command1 Text2 Text3 Command2 Text4 Text13
press_keys F12
xs_retry 10 test -n "$(list_windows "Большая игра — экран для зрителей")" ||
    xs_die "F12 opened no audience screen"
click_box "${Text1[@]}"
type_text "Гуньку"
click_box "${Command1[@]}"
expect_box "Text2 (points for «Гуньку»)" 35 "${Text2[@]}"
click_box "${Text3[@]}"
type_text "оранжевая рубашка"
click_box "${Command2[@]}"
expect_box "Text4 (points for «оранжевая рубашка»)" 18 "${Text4[@]}"
click_box "${Text13[@]}"
type_text "труба"
expect_box "Text13 (typed, not revealed)" "труба" "${Text13[@]}"
# read_box selected the text: the cursor goes to its end, as a person leaves it.
press_keys End
xs_retry 5 hall_shows Text1=Гуньку Text2=35 "Text3=оранжевая рубашка" Text4=18 Text13= ||
    xs_die "the right monitor does not show the two answers with Text13 empty"
echo "  the right monitor shows «Гуньку», «оранжевая рубашка» whole, and not «труба»"
press_keys F7 # the first player's 20 seconds, counting on both screens

# The pointer off both windows, in the left monitor's corner, so no button is drawn hovered.
timeout 5 xdotool mousemove $((left_x + 2)) $((left_y + left_h - 3)) ||
    xs_die "could not move the pointer away"
sleep 0.5 # the last repaints reach the screen: a picture, not a check
whole=$xs_tmp/desktop.png
timeout 30 "$XS_SCREEN_TOOL" shot "$whole" || xs_die "could not read the desktop"
timeout 60 /usr/bin/convert "$whole" -resize "${width}x" -strip "png:$outdir/two_screens.png" ||
    xs_die "convert failed"
size=$(/usr/bin/identify -format '%wx%h' "$outdir/two_screens.png") ||
    xs_die "cannot read back $outdir/two_screens.png"
[[ $size == "${width}x$((width * (left_h > right_h ? left_h : right_h) / (left_w + right_w)))" ]] ||
    xs_die "two_screens.png is $size"
echo "make_two_screens: saved $outdir/two_screens.png ($size)"
