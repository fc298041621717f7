#!/usr/bin/env bash
# End-to-end test of `finale` on stage: a 1920x1080 screen with a window manager (openbox), as
# on a projector. F11 makes the board fill the screen; the host types and clicks on the
# enlarged board as at 100 %; the bands beside it and a row button are checked on the screen
# itself; Esc brings the window back where it was, as it was.
# Usage: finale_full_screen_e2e.sh /path/to/finale /path/to/x_screen
set -u

[[ $# -ge 2 ]] || { echo "usage: $0 /path/to/finale /path/to/x_screen" >&2; exit 2; }
binary=$1
export XS_SCREEN=1920x1080x24 XS_SCREEN_TOOL=$2

# shellcheck source=x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
# shellcheck source=board_controls.sh
source "$(dirname "${BASH_SOURCE[0]}")/board_controls.sh"

orange='#ff8000' # the board's colour
blue='#0000ff'   # the row buttons of the first player

start_xvfb
start_window_manager
start_program "$binary"
wait_window "Большая игра" 1016 734
read -r windowed_x windowed_y < <(echo "$xs_origin_x $xs_origin_y")

echo "1. F11: the board fills the screen, as large as fits, centred"
press_keys F11
wait_client_size 1920 1080
check_that "the window covers the screen from its corner" \
    test "$xs_origin_x,$xs_origin_y" = "0,0"
# 734 pixels high at 100 %: 1080 / 734 larger, the same across; the bands share the rest.
scale=$(awk 'BEGIN { print 1080 / 734 }')
form_x=$(awk -v s="$scale" 'BEGIN { print int((1920 - int(1016 * s + 0.5)) / 2) }')
read -r -a text1 < <(scaled_box "$scale" "$form_x" 0 "${TEXT1[@]}")
read -r -a command1 < <(scaled_box "$scale" "$form_x" 0 "${COMMAND1[@]}")
read -r -a text2 < <(scaled_box "$scale" "$form_x" 0 "${TEXT2[@]}")
echo "   form at x=$form_x, scale $scale; Text1 at ${text1[*]}"

echo "2. the first player's answer typed into the enlarged Text1, its button clicked"
click_box "${text1[@]}"
type_text "Гуньку"
check_box "Text1 (answer typed)" "Гуньку" "${text1[@]}"
click_box "${command1[@]}"
check_box "Text2 (points for the answer)" "35" "${text2[@]}"

echo "3. on the screen: the bands in the board's colour, the row button exactly blue"
check_that "left band is orange" test "$(screen_colour 4 540)" = "$orange"
check_that "right band is orange" test "$(screen_colour 1915 540)" = "$orange"
check_that "left band at the bottom is orange" test "$(screen_colour 4 1076)" = "$orange"
read -r -a command2 < <(scaled_box "$scale" "$form_x" 0 376 192 41 33) # Command2, row 2
check_that "row button Command2 is blue" \
    test "$(screen_colour $((command2[0] + command2[2] / 2)) $((command2[1] + 6)))" = "$blue"

echo "4. Esc: the window as it was, where it was, the answer still there"
press_keys Escape
wait_client_size 1016 734
check_that "the window is back at $windowed_x,$windowed_y" \
    test "$xs_origin_x,$xs_origin_y" = "$windowed_x,$windowed_y"
check_box "Text2 at 100 %" "35" "${TEXT2[@]}"

finish_checks finale_full_screen_e2e
