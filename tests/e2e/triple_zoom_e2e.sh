#!/usr/bin/env bash
# End-to-end test of `triple` zoomed on a large monitor (2560x1440, with openbox): Ctrl+Plus
# five times makes the window 150 %, a game is recorded there as at 100 %, Ctrl+Z takes it back,
# Ctrl+0 brings the window back to its designed size. a.txt lives in a temporary folder.
# Usage: triple_zoom_e2e.sh /path/to/triple
set -u

[[ $# -ge 1 ]] || { echo "usage: $0 /path/to/triple" >&2; exit 2; }
binary=$(realpath -e "$1") || { echo "triple_zoom_e2e: no program at '$1'" >&2; exit 2; }
export XS_SCREEN=2560x1440x24

# shellcheck source=x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

TITLE="Тройная игра"

# Controls of the window at 100 %: x y w h in client pixels.
TEXT1=(480 288 161 73)      # points of team 1 in this round
TEXT2=(760 288 161 73)      # points of team 2 in this round
COMMAND1=(24 416 377 77)    # "результат игры"
TEXT3=(480 416 161 73)      # total of team 1
TEXT4=(760 416 161 73)      # total of team 2

make_temp_dir triple_zoom_e2e
workdir=$xs_made_dir
printf '10\n20\n' >"$workdir/a.txt"
cd "$workdir" || exit 1

start_xvfb
start_window_manager
start_program "$binary"
wait_window "$TITLE" 1016 734

echo "1. zoomed in five steps of 10 %, in the three ways of pressing Ctrl+Plus"
press_keys ctrl+plus ctrl+equal ctrl+KP_Add ctrl+plus ctrl+plus
wait_client_size 1524 1101
for name in TEXT1 TEXT2 COMMAND1 TEXT3 TEXT4; do
    declare -n box=$name
    read -r -a "big_$name" < <(scaled_box 1.5 0 0 "${box[@]}")
done

echo "2. a game recorded at 150 %"
fill_box "${big_TEXT1[@]}" 3
fill_box "${big_TEXT2[@]}" 5
click_box "${big_COMMAND1[@]}"
check_file "a.txt after the game" "$workdir/a.txt" $'13\n25\n'
check_box "Text3 (total of team 1)" "13" "${big_TEXT3[@]}"
check_box "Text4 (total of team 2)" "25" "${big_TEXT4[@]}"

echo "3. Ctrl+Z takes the game back"
click_box "${big_COMMAND1[@]}"   # a second game, which is then taken back
check_file "a.txt after a second game" "$workdir/a.txt" $'16\n30\n'
press_keys ctrl+z
check_file "a.txt after Ctrl+Z" "$workdir/a.txt" $'13\n25\n'
check_box "Text3 after Ctrl+Z" "13" "${big_TEXT3[@]}"
check_box "Text1 keeps the typed points" "3" "${big_TEXT1[@]}"

echo "4. Ctrl+Minus, then Ctrl+0: back to the designed size"
press_keys ctrl+minus
wait_client_size 1422 1028
press_keys ctrl+0
wait_client_size 1016 734
check_box "Text4 at 100 %" "25" "${TEXT4[@]}"

finish_checks triple_zoom_e2e
