#!/usr/bin/env bash
# End-to-end test of the real `reckoner` binary ("Калькулятор") on a private Xvfb: numbers
# are typed on the keyboard, the four buttons clicked with the mouse, the box read back.
# Usage: reckoner_e2e.sh /path/to/reckoner
set -u

[[ $# -ge 1 ]] || { echo "usage: $0 /path/to/reckoner" >&2; exit 2; }
binary=$1

# shellcheck source=x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

# Controls of the window: x y w h in client pixels.
TEXT1=(24 16 209 44)       # the number box
PLUS=(272 24 49 33)        # Command1 "+"
TIMES2=(24 80 97 33)       # Command2 "х 2"
TIMES3=(144 80 89 33)      # Command3 "х 3"
EQUALS=(272 80 49 33)      # Command4 "="

start_xvfb
start_program "$binary"
wait_window "Калькулятор" 349 140

echo "1. 12 typed straight away (the box has the focus at start), then +"
type_text "12"
check_box "Text1 (typed without clicking into it)" "12" "${TEXT1[@]}"
click_box "${PLUS[@]}"
check_box "Text1 after +" "" "${TEXT1[@]}"

echo "2. 3, then ="
# Reading the box above left the focus in it, its (empty) text selected.
type_text "3"
click_box "${EQUALS[@]}"
check_box "Text1 after 12 + 3 =" "15" "${TEXT1[@]}"

echo "3. = again, х 2, х 3, ="
click_box "${EQUALS[@]}"
check_box "Text1 after = once more" "27" "${TEXT1[@]}"
click_box "${TIMES2[@]}"
check_box "Text1 after х 2" "54" "${TEXT1[@]}"
click_box "${TIMES3[@]}"
check_box "Text1 after х 3" "81" "${TEXT1[@]}"
click_box "${EQUALS[@]}"
check_box "Text1 after = (the shown 81 plus 12)" "93" "${TEXT1[@]}"

finish_checks reckoner_e2e
