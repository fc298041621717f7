#!/usr/bin/env bash
# End-to-end test of a show evening on the scoreboards, with a window manager (openbox), as a
# host plays it from the keyboard: `triple` started in a folder with no a.txt, a game typed with
# Enter from box to box, the question of a new show answered «Да» with Alt+Д; then `double`
# started in the same folder records a game, and the idle `triple` shows the new totals without
# a click; Ctrl+N in `triple` starts a new show, which `double` follows in its turn; Ctrl+Z right
# after a new show or a game recorded with Enter takes it back, the typed points staying.
# Usage: scoreboard_evening_e2e.sh /path/to/triple /path/to/double /path/to/form_geometry
# shellcheck disable=SC2154  # the boxes of the controls are arrays that load_boxes sets
set -u

[[ $# -ge 3 ]] || { echo "usage: $0 /path/to/triple /path/to/double /path/to/form_geometry" >&2; exit 2; }
triple=$(realpath -e "$1") || { echo "scoreboard_evening_e2e: no program at '$1'" >&2; exit 2; }
double=$(realpath -e "$2") || { echo "scoreboard_evening_e2e: no program at '$2'" >&2; exit 2; }
# Room for the two windows side by side.
export XS_SCREEN=2560x1024x24 XS_GEOMETRY_TOOL=$3

# shellcheck source=x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

# Both scoreboards have their boxes at the same places.
totals_are() {
    [[ $(read_box "${Text3[@]}") == "$1" && $(read_box "${Text4[@]}") == "$2" ]]
}

make_temp_dir scoreboard_evening_e2e
workdir=$xs_made_dir
cd "$workdir" || exit 1

start_xvfb
start_window_manager
show_program triple "Тройная игра" "$triple"
remember_program triple
load_boxes Text1 Text2 Text3 Text4

echo "1. triple, no a.txt: 3 Enter 5 Enter, and «Да» to a new show with Alt+Д"
# The window opens with the focus on the first team's points.
type_text 3
press_keys Return
type_text 5
press_keys Return
answer_yes "Тройная игра"
check_file "a.txt made with the game" "$workdir/a.txt" $'3\n5\n'
check_box "Text3 (total of team 1)" "3" "${Text3[@]}"
check_box "Text4 (total of team 2)" "5" "${Text4[@]}"

echo "2. double in the same folder records 10 and 20; the idle triple follows"
show_program double "Двойная игра" "$double"
timeout 5 xdotool windowmove --sync "$xs_window" 1200 30 || xs_die "could not move double"
read -r xs_origin_x xs_origin_y _ _ < <(xs_geometry)
remember_program double
type_text 10
press_keys Return
type_text 20
press_keys Return
check_file "a.txt after double's game" "$workdir/a.txt" $'13\n25\n'
check_box "double's Text3" "13" "${Text3[@]}"
switch_to_program triple
check_that "triple shows 13 and 25 without a click" xs_retry 3 totals_are 13 25

echo "3. Ctrl+N in triple, «Да»: a new show, which double follows"
press_keys ctrl+n
answer_yes "Тройная игра"
check_file "a.txt of the new show" "$workdir/a.txt" $'0\n0\n'
check_box "triple's Text3 after Ctrl+N" "0" "${Text3[@]}"
check_box "triple keeps the typed points" "5" "${Text2[@]}"
switch_to_program double
check_that "double shows 0 and 0 without a click" xs_retry 3 totals_are 0 0

echo "4. Ctrl+Z in triple right after the new show takes it back; the typed points stay"
switch_to_program triple
press_keys ctrl+z
check_file "a.txt as before the new show" "$workdir/a.txt" $'13\n25\n'
check_box "triple's Text3 after Ctrl+Z" "13" "${Text3[@]}"
check_box "triple's Text1 keeps its points" "3" "${Text1[@]}"
check_box "triple's Text2 keeps its points" "5" "${Text2[@]}"

echo "5. double: Enter, Enter records its points again; Ctrl+Z takes that game back"
switch_to_program double
check_that "double follows back to 13 and 25" xs_retry 3 totals_are 13 25
click_box "${Text1[@]}" # where reading the totals left the focus: back to the first points
press_keys Return
press_keys Return
check_file "a.txt after the game of Enter, Enter" "$workdir/a.txt" $'23\n45\n'
press_keys ctrl+z
check_file "a.txt after Ctrl+Z" "$workdir/a.txt" $'13\n25\n'
check_box "double's Text3 after Ctrl+Z" "13" "${Text3[@]}"
check_box "double's Text1 keeps its points" "10" "${Text1[@]}"
check_box "double's Text2 keeps its points" "20" "${Text2[@]}"

finish_checks scoreboard_evening_e2e
