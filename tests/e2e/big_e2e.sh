#!/usr/bin/env bash
# End-to-end test of the real `big` binary ("Большая игра", the build with the food table) on
# a private Xvfb: answers are typed on the keyboard, buttons clicked with the mouse, points
# read back from the boxes. The window is the one of finale except for the grand total box
# and the "очистка" button, which sit lower down.
# Usage: big_e2e.sh /path/to/big
set -u

[[ $# -ge 1 ]] || { echo "usage: $0 /path/to/big" >&2; exit 2; }
binary=$1

# shellcheck source=x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

# Controls of the window: x y w h in client pixels.
# shellcheck source=board_controls.sh
source "$(dirname "${BASH_SOURCE[0]}")/board_controls.sh"
TEXT23=(464 552 105 51)    # grand total

start_xvfb
start_program "$binary"
wait_window "Большая игра" 1016 734

echo "1. first player answers «суп» in row 1"
click_box "${TEXT1[@]}"
type_text "суп"
check_box "Text1 (answer typed)" "суп" "${TEXT1[@]}"
click_box "${COMMAND1[@]}"
check_box "Text2 (points for «суп»)" "1" "${TEXT2[@]}"

echo "2. second player answers «чай» in row 1"
click_box "${TEXT13[@]}"
type_text "чай"
check_box "Text13 (answer typed)" "чай" "${TEXT13[@]}"
click_box "${COMMAND8[@]}"
check_box "Text12 (points for «чай»)" "2" "${TEXT12[@]}"

echo "3. totals"
click_box "${COMMAND6[@]}"
check_box "Text11 (first player's total)" "1" "${TEXT11[@]}"
click_box "${COMMAND13[@]}"
check_box "Text22 (second player's total)" "2" "${TEXT22[@]}"
check_box "Text23 (grand total)" "3" "${TEXT23[@]}"

finish_checks big_e2e
