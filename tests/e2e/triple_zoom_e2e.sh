#!/usr/bin/env bash
# End-to-end test of `triple` zoomed on a large monitor (2560x1440, with openbox): Ctrl+Plus
# five times makes the window 150 %, a game is recorded there as at 100 %, Ctrl+Z takes it back,
# Ctrl+0 brings the window back to its designed size; moved and zoomed again, it opens there at
# the next start. a.txt lives in a temporary folder.
# Usage: triple_zoom_e2e.sh /path/to/triple /path/to/form_geometry
# shellcheck disable=SC2154  # the boxes of the controls are arrays that load_boxes sets
set -u

[[ $# -ge 2 ]] || { echo "usage: $0 /path/to/triple /path/to/form_geometry" >&2; exit 2; }
binary=$(realpath -e "$1") || { echo "triple_zoom_e2e: no program at '$1'" >&2; exit 2; }
export XS_SCREEN=2560x1440x24 XS_GEOMETRY_TOOL=$2

# shellcheck source=x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

TITLE="Тройная игра"

make_temp_dir triple_zoom_e2e
workdir=$xs_made_dir
printf '10\n20\n' >"$workdir/a.txt"
cd "$workdir" || exit 1

start_xvfb
start_window_manager
show_program triple "$TITLE" "$binary"

echo "1. zoomed in five steps of 10 %, in the three ways of pressing Ctrl+Plus"
press_keys ctrl+plus ctrl+equal ctrl+KP_Add ctrl+plus ctrl+plus
set_geometry triple --zoom 150
wait_client_size "${xs_client_size[@]}"
# The points of each team in this round, the button "результат игры", the totals.
load_boxes Text1 Text2 Command1 Text3 Text4

echo "2. a game recorded at 150 %"
fill_box "${Text1[@]}" 3
fill_box "${Text2[@]}" 5
click_box "${Command1[@]}"
check_file "a.txt after the game" "$workdir/a.txt" $'13\n25\n'
check_box "Text3 (total of team 1)" "13" "${Text3[@]}"
check_box "Text4 (total of team 2)" "25" "${Text4[@]}"

echo "3. Ctrl+Z takes the game back"
click_box "${Command1[@]}"   # a second game, which is then taken back
check_file "a.txt after a second game" "$workdir/a.txt" $'16\n30\n'
press_keys ctrl+z
check_file "a.txt after Ctrl+Z" "$workdir/a.txt" $'13\n25\n'
check_box "Text3 after Ctrl+Z" "13" "${Text3[@]}"
check_box "Text1 keeps the typed points" "3" "${Text1[@]}"

echo "4. Ctrl+Minus, then Ctrl+0: back to the designed size"
press_keys ctrl+minus
set_geometry triple --zoom 140
wait_client_size "${xs_client_size[@]}"
press_keys ctrl+0
set_geometry triple
wait_client_size "${xs_client_size[@]}"
load_boxes Text4
check_box "Text4 at 100 %" "25" "${Text4[@]}"

echo "5. moved and zoomed to 120 %, the window opens there again at the next start"
timeout 5 xdotool windowmove "$xs_window" 700 300 || xs_die "could not move the window"
press_keys ctrl+plus ctrl+plus
set_geometry triple --zoom 120
wait_client_size "${xs_client_size[@]}"
inside_is() { [[ $(xs_geometry) == "$1" ]]; }   # inside_is "X Y W H"
closed_at="700 300 ${xs_client_size[*]}"
xs_retry 5 inside_is "$closed_at" || xs_die "the window is at $(xs_geometry), not $closed_at"
stop_program
check_that "triple.conf keeps the zoom" grep -qx 'zoom=120' "$XDG_CONFIG_HOME/quizkit/triple.conf"
start_program "$binary"
wait_window "$TITLE" "${xs_client_size[@]}"
check_that "triple opens where it closed, at 120 %" xs_retry 5 inside_is "$closed_at"

finish_checks triple_zoom_e2e
