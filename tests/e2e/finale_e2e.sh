#!/usr/bin/env bash
# End-to-end test of the real `finale` binary ("Большая игра") on a private Xvfb: answers are
# typed on the keyboard, buttons clicked with the mouse, results read back from the boxes.
# Usage: finale_e2e.sh /path/to/finale /path/to/form_geometry
# shellcheck disable=SC2154  # the boxes of the controls are arrays that load_boxes sets
set -u

[[ $# -ge 2 ]] || { echo "usage: $0 /path/to/finale /path/to/form_geometry" >&2; exit 2; }
binary=$1
export XS_GEOMETRY_TOOL=$2

# shellcheck source=x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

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
show_program finale "Большая игра" "$binary"
# Each player's answer in row 1, its row button and its points; the "Итог" buttons and totals.
load_boxes Text1 Command1 Text2 Text13 Command8 Text12 Command6 Text11 Command13 Text22 Text23

echo "1. first player answers «Гуньку» in row 1"
click_box "${Text1[@]}"
type_text "Гуньку"
# Reading the answer back shows whether the Cyrillic keystrokes arrived intact.
check "Text1 (answer typed)" "Гуньку" "${Text1[@]}"
click_box "${Command1[@]}"
check "Text2 (points for the answer)" "35" "${Text2[@]}"

echo "2. second player answers «труба» in row 1"
click_box "${Text13[@]}"
type_text "труба"
check "Text13 (answer typed)" "труба" "${Text13[@]}"
click_box "${Command8[@]}"
check "Text12 (points for the answer)" "0" "${Text12[@]}"

echo "3. totals"
click_box "${Command6[@]}"
click_box "${Command13[@]}"
check "Text11 (first player's total)" "35" "${Text11[@]}"
check "Text22 (second player's total)" "0" "${Text22[@]}"
check "Text23 (grand total)" "35" "${Text23[@]}"

if ((failures > 0)); then
    echo "finale_e2e: $failures check(s) failed"
    exit 1
fi
echo "finale_e2e: all checks passed"
