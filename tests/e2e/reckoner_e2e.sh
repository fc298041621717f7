#!/usr/bin/env bash
# End-to-end test of the real `reckoner` binary ("Калькулятор") on a private Xvfb: numbers
# are typed on the keyboard, the four buttons clicked with the mouse, the box read back.
# Usage: reckoner_e2e.sh /path/to/reckoner /path/to/form_geometry
# shellcheck disable=SC2154  # the boxes of the controls are arrays that load_boxes sets
set -u

[[ $# -ge 2 ]] || { echo "usage: $0 /path/to/reckoner /path/to/form_geometry" >&2; exit 2; }
binary=$1
export XS_GEOMETRY_TOOL=$2

# shellcheck source=x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

start_xvfb
show_program reckoner "Калькулятор" "$binary"
# The number box and the buttons "+", "х 2", "х 3" and "=".
load_boxes Text1 PLUS=Command1 TIMES2=Command2 TIMES3=Command3 EQUALS=Command4

echo "1. 12 typed straight away (the box has the focus at start), then +"
type_text "12"
check_box "Text1 (typed without clicking into it)" "12" "${Text1[@]}"
click_box "${PLUS[@]}"
check_box "Text1 after +" "" "${Text1[@]}"

echo "2. 3, then ="
# Reading the box above left the focus in it, its (empty) text selected.
type_text "3"
click_box "${EQUALS[@]}"
check_box "Text1 after 12 + 3 =" "15" "${Text1[@]}"

echo "3. = again, х 2, х 3, ="
click_box "${EQUALS[@]}"
check_box "Text1 after = once more" "27" "${Text1[@]}"
click_box "${TIMES2[@]}"
check_box "Text1 after х 2" "54" "${Text1[@]}"
click_box "${TIMES3[@]}"
check_box "Text1 after х 3" "81" "${Text1[@]}"
click_box "${EQUALS[@]}"
check_box "Text1 after = (the shown 81 plus 12)" "93" "${Text1[@]}"

echo "4. from the keyboard after a click: +, 7 typed at once, Enter; х 2, then 5 replaces it"
click_box "${PLUS[@]}"
type_text "7"
press_keys Return
check_box "Text1 after 93 + 7 Enter" "100" "${Text1[@]}"
click_box "${TIMES2[@]}"
type_text "5"
check_box "Text1 after х 2 and 5 typed over the selected 200" "5" "${Text1[@]}"

finish_checks reckoner_e2e
