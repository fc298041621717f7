#!/usr/bin/env bash
# End-to-end test of `finale` on stage: a 1920x1080 screen with a window manager (openbox), as
# on a projector. F11 makes the board fill the screen; the host types and clicks on the
# enlarged board as at 100 %; the bands beside it, a row button and the final game's clock (F7,
# F8) are checked on the screen itself; Esc brings the window back where it was, as it was.
# Usage: finale_full_screen_e2e.sh /path/to/finale /path/to/x_screen /path/to/form_geometry
# shellcheck disable=SC2154  # the boxes of the controls are arrays that load_boxes sets
set -u

[[ $# -ge 3 ]] ||
    { echo "usage: $0 /path/to/finale /path/to/x_screen /path/to/form_geometry" >&2; exit 2; }
binary=$1
export XS_SCREEN=1920x1080x24 XS_SCREEN_TOOL=$2 XS_GEOMETRY_TOOL=$3

# shellcheck source=x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

orange='#ff8000' # the board's colour
blue='#0000ff'   # the row buttons of the first player, and the clock's figures
white='#ffffff'  # the clock's box

# colour_at X Y COLOUR: the screen shows COLOUR at X,Y.
colour_at() { test "$(screen_colour "$1" "$2")" = "$3"; }

# Some point on the line across the middle of the clock's box is exactly blue: a figure's stroke.
blue_across_clock() {
    local points=() x y=$((Clock[1] + Clock[3] / 2))
    for ((x = Clock[0]; x < Clock[0] + Clock[2]; x += 2)); do points+=("$x" "$y"); done
    timeout 10 "$XS_SCREEN_TOOL" colour "${points[@]}" | grep -qx "$blue"
}

start_xvfb
start_window_manager
show_program finale "Большая игра" "$binary"
read -r windowed_x windowed_y < <(echo "$xs_origin_x $xs_origin_y")

echo "1. F11: the board fills the screen, as large as fits, centred"
press_keys F11
set_geometry finale --full-screen "${XS_SCREEN%x*}"
wait_client_size "${xs_client_size[@]}"
check_that "the window covers the screen from its corner" \
    test "$xs_origin_x,$xs_origin_y" = "0,0"
# The first player's answer in row 1, its row button and its points; the row button of row 2.
load_boxes Text1 Command1 Text2 Command2
echo "   form at ${xs_form_origin[*]}; Text1 at ${Text1[*]}"

echo "2. the first player's answer typed into the enlarged Text1, its button clicked"
click_box "${Text1[@]}"
type_text "Гуньку"
check_box "Text1 (answer typed)" "Гуньку" "${Text1[@]}"
click_box "${Command1[@]}"
check_box "Text2 (points for the answer)" "35" "${Text2[@]}"

echo "3. on the screen: the bands in the board's colour, the row button exactly blue"
check_that "left band is orange" test "$(screen_colour 4 540)" = "$orange"
check_that "right band is orange" test "$(screen_colour 1915 540)" = "$orange"
check_that "left band at the bottom is orange" test "$(screen_colour 4 1076)" = "$orange"
check_that "row button Command2 is blue" \
    test "$(screen_colour $((Command2[0] + Command2[2] / 2)) $((Command2[1] + 6)))" = "$blue"

echo "   F7: the final game's clock shows in its white box under the last row, in blue figures;"
echo "   F8 puts it back, and the band is the board's again"
load_boxes Clock
clock_corner=("$((Clock[0] + 4))" "$((Clock[1] + 4))")
check_that "before F7 no clock: the band is orange" \
    test "$(screen_colour "${clock_corner[@]}")" = "$orange"
press_keys F7
check_that "F7: the clock's box is white" xs_retry 5 colour_at "${clock_corner[@]}" "$white"
check_that "its figures are blue" xs_retry 5 blue_across_clock
press_keys F8
check_that "F8: the band is orange again" xs_retry 5 colour_at "${clock_corner[@]}" "$orange"

echo "4. Esc: the window as it was, where it was, the answer still there"
press_keys Escape
set_geometry finale
wait_client_size "${xs_client_size[@]}"
check_that "the window is back at $windowed_x,$windowed_y" \
    test "$xs_origin_x,$xs_origin_y" = "$windowed_x,$windowed_y"
load_boxes Text2
check_box "Text2 at 100 %" "35" "${Text2[@]}"

finish_checks finale_full_screen_e2e
