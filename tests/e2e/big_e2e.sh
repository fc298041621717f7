#!/usr/bin/env bash
# End-to-end test of the real `big` binary ("Большая игра", the build with the food table) on
# a private Xvfb: answers are typed on the keyboard, buttons clicked with the mouse, points
# read back from the boxes. The window is the one of finale except for the grand total box
# and the "очистка" button, which sit lower down.
# Usage: big_e2e.sh /path/to/big /path/to/form_geometry
# shellcheck disable=SC2154  # the boxes of the controls are arrays that load_boxes sets
set -u

[[ $# -ge 2 ]] || { echo "usage: $0 /path/to/big /path/to/form_geometry" >&2; exit 2; }
binary=$1
export XS_GEOMETRY_TOOL=$2

# shellcheck source=x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

start_xvfb
show_program big "Большая игра" "$binary"
# Each player's answer in row 1, its row button and its points; the "Итог" buttons and totals.
load_boxes Text1 Command1 Text2 Text13 Command8 Text12 Command6 Text11 Command13 Text22 Text23

echo "1. first player answers «суп» in row 1"
click_box "${Text1[@]}"
type_text "суп"
check_box "Text1 (answer typed)" "суп" "${Text1[@]}"
click_box "${Command1[@]}"
check_box "Text2 (points for «суп»)" "1" "${Text2[@]}"

echo "2. second player answers «чай» in row 1"
click_box "${Text13[@]}"
type_text "чай"
check_box "Text13 (answer typed)" "чай" "${Text13[@]}"
click_box "${Command8[@]}"
check_box "Text12 (points for «чай»)" "2" "${Text12[@]}"

echo "3. totals"
click_box "${Command6[@]}"
check_box "Text11 (first player's total)" "1" "${Text11[@]}"
click_box "${Command13[@]}"
check_box "Text22 (second player's total)" "2" "${Text22[@]}"
check_box "Text23 (grand total)" "3" "${Text23[@]}"

finish_checks big_e2e
