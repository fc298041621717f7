#!/usr/bin/env bash
# End-to-end test of the real `finale` binary ("Большая игра") on a private Xvfb: answers are
# typed on the keyboard, buttons clicked with the mouse, results read back from the boxes.
# Usage: finale_e2e.sh /path/to/finale
set -u

[[ $# -ge 1 ]] || { echo "usage: $0 /path/to/finale" >&2; exit 2; }
binary=$1

# shellcheck source=x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

# Controls of the window: x y w h in client pixels.
# shellcheck source=board_controls.sh
source "$(dirname "${BASH_SOURCE[0]}")/board_controls.sh"
TEXT23=(720 488 153 51)    # grand total

failures=0

# check LABEL EXPECTED BOX...: read the box and compare, printing both values either way.
check() {
    local label=$1 expected=$2 got
    shift 2
    if ! got=$(read_box "$@"); then
        echo "FAIL  $label: expected '$expected', could not read the box at $1,$2"
        failures=$((failures + 1))
    elif [[ $got == "$expected" ]]; then
        echo "ok    $label: expected '$expected', read '$got'"
    else
        echo "FAIL  $label: expected '$expected', read '$got'"
        failures=$((failures + 1))
    fi
}

start_xvfb
start_program "$binary"
wait_window "Большая игра" 1016 734

echo "1. first player answers «Гуньку» in row 1"
click_box "${TEXT1[@]}"
type_text "Гуньку"
# Reading the answer back shows whether the Cyrillic keystrokes arrived intact.
check "Text1 (answer typed)" "Гуньку" "${TEXT1[@]}"
click_box "${COMMAND1[@]}"
check "Text2 (points for the answer)" "35" "${TEXT2[@]}"

echo "2. second player answers «труба» in row 1"
click_box "${TEXT13[@]}"
type_text "труба"
check "Text13 (answer typed)" "труба" "${TEXT13[@]}"
click_box "${COMMAND8[@]}"
check "Text12 (points for the answer)" "0" "${TEXT12[@]}"

echo "3. totals"
click_box "${COMMAND6[@]}"
click_box "${COMMAND13[@]}"
check "Text11 (first player's total)" "35" "${TEXT11[@]}"
check "Text22 (second player's total)" "0" "${TEXT22[@]}"
check "Text23 (grand total)" "35" "${TEXT23[@]}"

if ((failures > 0)); then
    echo "finale_e2e: $failures check(s) failed"
    exit 1
fi
echo "finale_e2e: all checks passed"
