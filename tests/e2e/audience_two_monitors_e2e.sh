#!/usr/bin/env bash
# End-to-end test of the audience screen (F12) on a desktop of two monitors, as at a show: the
# host's laptop on the left, the projector on the right. The audience screen is the hall's
# screen of the desktop, quizkit-hall, which the first F12 starts beside the program. A real Xorg server with two monitors
# side by side (start_two_monitors in x_session.sh) and openbox as the window manager.
#   1. finale on the left monitor, F12: the audience screen fills the right monitor, full screen;
#      the host's window keeps the keyboard focus and its place.
#   2. The right monitor is the show's board: no button of the host's window is drawn there.
#      What the host types is not on the right monitor; after the click of the row button, the
#      answer and its points are; an answer longer than its box is shown whole. Read off the screen: colours at the places of the form laid
#      out on the right monitor, and each box compared pixel for pixel with the kit's own
#      drawing of the form with the text it must show (form_picture).
#   3. The right monitor unplugged: the program lives on, its window still works, the audience
#      screen is gone with no window left anywhere; plugged in again, it comes back there by
#      itself within 2 s, showing the board as the host left it.
#      Nor after actions that change nothing: F5 with no file, Ctrl+N answered «Нет», Ctrl+O
#      cancelled.
#   4. The scoreboard triple: the totals of a.txt are on the right monitor from the start, typed
#      points are not, not even after a refused Ctrl+Z; the game recorded by the click is.
#   5. double opened on a folder whose a.txt holds 55 and 32: the right monitor shows them at
#      once, the host's window its empty boxes.
#   6. round with the example questions: the right monitor shows the board with every place
#      hidden, never what the host types in the box of what a player said; after Enter, the
#      place turned over with its points, the bank and, after F6, a cross.
# Usage: audience_two_monitors_e2e.sh FINALE TRIPLE X_SCREEN FORM_GEOMETRY FORM_PICTURE DOUBLE
#        ROUND EXAMPLES_DIR
# shellcheck disable=SC2154  # the boxes of the controls are arrays that load_boxes sets
set -u

[[ $# -ge 8 ]] || {
    echo "usage: $0 /path/to/finale /path/to/triple /path/to/x_screen /path/to/form_geometry" \
        "/path/to/form_picture /path/to/double /path/to/round /path/to/examples" >&2
    exit 2
}
finale=$1 triple=$2 double=$6 round=$7 questions=$8/round.csv
export XS_MONITOR=1920x1080 XS_SCREEN_TOOL=$3 XS_GEOMETRY_TOOL=$4 XS_PICTURE_TOOL=$5

# shellcheck source=x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

orange='#ff8000' # the colour of both forms
white='#ffffff'  # a text box
hall=" — экран для зрителей" # the audience screen's title: the window's caption and this

# ---- the audience screen, seen from outside -------------------------------------------------

# The audience screen showing the board of the form captioned $1: its one window's id in
# hall_window.
hall_window=""
xs_hall_open() {
    local ids
    mapfile -t ids < <(hall_windows "$1$hall")
    ((${#ids[@]} == 1)) && hall_window=${ids[0]}
}

xs_hall_closed() { [[ -z $(hall_windows "$1$hall") ]]; }

# The audience screen of the form captioned $1 is back, full screen on the right monitor.
hall_back_on_right() {
    xs_hall_open "$1" && xs_window_at "$hall_window" "$right_place" &&
        grep -q _NET_WM_STATE_FULLSCREEN < <(timeout 5 xprop -id "$hall_window" _NET_WM_STATE)
}

xs_window_at() { [[ $(window_place "$1") == "$2" ]]; }

# The X focus is on the host's window.
host_has_focus() { [[ $(timeout 5 xdotool getwindowfocus) == "$xs_window" ]]; }

# check_hall LABEL PROGRAM [--tolerance N] CONTROL[=TEXT]...: the right monitor shows, at those
# controls, PROGRAM's form filling the monitor with the texts given (every other box as the form
# opens), exactly as the kit draws it, within 5 s; check_hall_differs: it does not.
check_hall() { check_form_shown "$1" "$2" "$hall_place" --hall "${@:3}"; }
check_hall_differs() { check_form_differs "$1" "$2" "$hall_place" --hall "${@:3}"; }

# hall_colour X Y: the colour at X,Y of the right monitor, as #rrggbb.
hall_colour() {
    screen_colour $((right_x + $1)) $((right_y + $2))
}

hall_colour_is() { test "$(hall_colour "$1" "$2")" = "$3"; }

# Every visible window of the program lies on the desktop of $1 x $2 pixels.
all_windows_within() {
    local ids id x y w h
    mapfile -t ids < <(timeout 5 xdotool search --all --onlyvisible --pid "$xs_program_pid")
    for id in "${ids[@]}"; do
        read -r x y w h < <(window_place "$id")
        ((x >= 0 && y >= 0 && x + w <= $1 && y + h <= $2)) || {
            echo "      window $id '$(timeout 5 xdotool getwindowname "$id")' at $x $y ${w}x$h"
            return 1
        }
    done
}

# open_hall TITLE [CAPTION]: F12 in the host's window titled TITLE, on the left monitor; its
# audience screen, titled after the form's CAPTION (TITLE if not given), covers the right
# monitor, full screen; the host's window stays where it was, with the keyboard.
open_hall() {
    local title=${2:-$1} host_frame place x y w h
    read -r x y w h < <(xs_geometry)
    check_that "the host's window is on the left monitor ($x $y ${w}x$h)" \
        test $((x >= left_x && y >= left_y && x + w <= left_x + left_w &&
            y + h <= left_y + left_h)) = 1
    host_frame=$(frame_geometry)
    press_keys F12
    if ! xs_retry 10 xs_hall_open "$title"; then
        check_that "F12 opens one audience screen '$title$hall'" false
        return 1
    fi
    xs_retry 5 xs_window_at "$hall_window" "$right_place"
    place=$(window_place "$hall_window")
    check_that "the audience screen covers the right monitor ($right_place): $place" \
        xs_window_at "$hall_window" "$right_place"
    check_that "the audience screen is full screen" \
        grep -q _NET_WM_STATE_FULLSCREEN < <(timeout 5 xprop -id "$hall_window" _NET_WM_STATE)
    check_that "the host's window keeps the keyboard focus" host_has_focus
    check_that "the host's window stays where it was ($host_frame)" \
        test "$(frame_geometry)" = "$host_frame"
}

# hall_orange_at LABEL BOX...: the right monitor shows the form's orange at the middle and near
# the corners of each of those boxes (X Y W H on the right monitor, as load_boxes sets them).
hall_orange_at() {
    local name x y w h at
    for name in "$@"; do
        local -n box=$name
        read -r x y w h <<<"${box[*]}"
        for at in "$((x + w / 2)) $((y + h / 2))" "$((x + 3)) $((y + 3))" \
            "$((x + w - 4)) $((y + h - 4))"; do
            # shellcheck disable=SC2086  # two numbers
            hall_colour_is $at "$orange" || return 1
        done
    done
}

# ---- the desktop ----------------------------------------------------------------------------

start_two_monitors
start_window_manager
read_monitors
echo "0. the desktop: $xs_left_output at $left_x,$left_y ${left_w}x$left_h," \
    "$xs_right_output at $right_place"
check_that "Qt sees the two monitors as two screens" test "$("$XS_SCREEN_TOOL" screens |
    awk '{ print $2, $3, $4, $5 }' | paste -sd,)" = "$left_x $left_y $left_w $left_h,$right_place"
# New windows open where the pointer is, on the left monitor.
timeout 5 xdotool mousemove $((left_x + left_w / 2)) $((left_y + left_h / 2)) ||
    xs_die "could not move the pointer"

# ---- 1. finale: F12 --------------------------------------------------------------------------

echo "1. finale on the left monitor, F12"
host="Большая игра"
show_program finale "$host" "$finale"
load_boxes Text1 Command1 Text2 Command6 Text11 Text3 Command2 Text4
open_hall "$host" || finish_checks audience_two_monitors_e2e
# Where the controls stand on the right monitor: finale laid out full screen on it.
set_geometry finale --full-screen "${right_w}x$right_h"
load_boxes HallText1=Text1 HallCommand1=Command1 HallCommand6=Command6 HallCommand7=Command7 \
    HallClock=Clock
check_that "left band on the right monitor is orange" \
    xs_retry 5 hall_colour_is 4 $((right_h / 2)) "$orange"
check_that "right band on the right monitor is orange" \
    xs_retry 5 hall_colour_is $((right_w - 5)) $((right_h / 2)) "$orange"
check_that "no button on the right monitor: orange where Command1, Command6, Command7 stand" \
    hall_orange_at HallCommand1 HallCommand6 HallCommand7
check_that "the answer box Text1 on the right monitor is white" \
    xs_retry 5 hall_colour_is $((HallText1[0] + 6)) $((HallText1[1] + 6)) "$white"
check_hall "the right monitor shows the board as it opens" finale Text1= Text2= Label1 Command1 \
    Command6 Command7

# ---- 2. typed, then revealed -----------------------------------------------------------------

echo "2. «Гуньку» typed into the host's Text1, then its row button clicked"
click_box "${Text1[@]}"
type_text "Гуньку"
check_box "the host's Text1" "Гуньку" "${Text1[@]}"
# The host's window has handled the typing (its text was just read back); a moment more for
# anything it would paint on the other monitor.
sleep 1
check_hall "the right monitor still shows Text1 empty" finale Text1=
check_hall_differs "the right monitor does not show the typed «Гуньку»" finale Text1=Гуньку
click_box "${Command1[@]}"
check_box "the host's Text2 (points for «Гуньку»)" "35" "${Text2[@]}"
check_hall "the right monitor shows «Гуньку» and 35" finale Text1=Гуньку Text2=35
check_hall_differs "the right monitor does not show the half-typed «Гунь»" finale Text1=Гунь
check_hall_differs "the right monitor does not show Text2 empty" finale Text2=
check_that "the host's window has kept the keyboard focus" host_has_focus
check_that "the right monitor's answer box Text1 is still white at its corner" \
    test "$(hall_colour $((HallText1[0] + 6)) $((HallText1[1] + 6)))" = "$white"
check_that "after the reveal, still orange where Command1, Command6, Command7 stand" \
    hall_orange_at HallCommand1 HallCommand6 HallCommand7

echo "   «Пон» half-typed in Text3; F5 (no file: a beep), Ctrl+N answered «Нет» with Esc and"
echo "   Ctrl+O cancelled with Esc"
click_box "${Text3[@]}"
type_text "Пон"
check_box "the host's Text3" "Пон" "${Text3[@]}"
press_keys F5
press_keys ctrl+n
check_that "Ctrl+N asks over the board" xs_retry 5 window_count_is "$host" 2
press_keys Escape
check_that "Esc answers «Нет»" xs_retry 5 window_count_is "$host" 1
press_keys ctrl+o
check_that "Ctrl+O opens the file dialog" xs_retry 10 window_count_is "Открыть файл ответов" 1
press_keys Escape
check_that "Esc cancels it" xs_retry 5 window_count_is "Открыть файл ответов" 0
sleep 1 # as above: time for a wrong paint to show
check_hall "the right monitor still shows «Гуньку» and 35, Text3 empty" \
    finale Text1=Гуньку Text2=35 Text3=
check_hall_differs "the right monitor does not show the half-typed «Пон»" finale Text3=Пон
check_box "the host's Text3 keeps «Пон»" "Пон" "${Text3[@]}"

echo "   «оранжевая рубашка», longer than its box, in the second row: whole on the right monitor"
fill_box "${Text3[@]}" "оранжевая рубашка"
click_box "${Command2[@]}"
check_box "the host's Text4 (points for «оранжевая рубашка»)" "18" "${Text4[@]}"
check_hall "the right monitor shows «оранжевая рубашка» whole, smaller, and 18" \
    finale Text3="оранжевая рубашка" Text4=18 Command2

echo "   F7: the final game's clock shows on the right monitor too, in its white box; F8: gone"
check_that "before F7 the clock's band on the right monitor is orange" \
    test "$(hall_colour $((HallClock[0] + 4)) $((HallClock[1] + 4)))" = "$orange"
press_keys F7
check_that "after F7 the clock's box on the right monitor is white" \
    xs_retry 5 hall_colour_is $((HallClock[0] + 4)) $((HallClock[1] + 4)) "$white"
press_keys F8
check_that "after F8 the band is orange again" \
    xs_retry 5 hall_colour_is $((HallClock[0] + 4)) $((HallClock[1] + 4)) "$orange"

# ---- 3. the right monitor unplugged, and plugged in again ------------------------------------

echo "3. the right monitor unplugged"
unplug_right_monitor
xs_retry 5 xs_hall_closed "$host"
check_that "the audience screen is gone" xs_hall_closed "$host"
check_that "the program lives on" kill -0 "$xs_program_pid"
check_that "the host's window is still there" xs_find_window "$host"
check_that "no window of the program lies off the desktop" all_windows_within "$left_w" "$left_h"
check_that "the host's window has kept the keyboard focus" host_has_focus
click_box "${Command6[@]}"
check_box "the host's window still works: Text11 (the first player's total, 35 + 18)" "53" \
    "${Text11[@]}"

echo "   plugged in again: the audience screen comes back on it by itself, no key pressed"
plug_right_monitor
check_that "Qt sees the right monitor again" \
    test "$("$XS_SCREEN_TOOL" screens | awk 'NR == 2 { print $2, $3, $4, $5 }')" = "$right_place"
check_that "within 2 s the audience screen is full screen on the right monitor again" \
    xs_retry 2 hall_back_on_right "$host"
check_that "the host's window has kept the keyboard focus" host_has_focus
check_hall "the right monitor shows the board as the host left it" \
    finale Text1=Гуньку Text2=35 Text11=53 Text3="оранжевая рубашка" Text4=18
stop_program

# ---- 4. a scoreboard -------------------------------------------------------------------------

echo "4. triple in a folder whose a.txt holds 0 and 0: the totals on the right monitor from the"
echo "   start; points typed, then the game recorded"
make_temp_dir audience_triple
printf '0\n0\n' >"$xs_made_dir/a.txt"
cd "$xs_made_dir" || xs_die "cannot enter $xs_made_dir"
host="Тройная игра"
show_program triple "$host" "$triple"
load_boxes Text1 Text2 Command1 Text3 Text4
open_hall "$host" || finish_checks audience_two_monitors_e2e
set_geometry triple --full-screen "${right_w}x$right_h"
load_boxes HallText3=Text3 HallText4=Text4
check_that "left band on the right monitor is orange" \
    xs_retry 5 hall_colour_is 4 $((right_h / 2)) "$orange"
check_hall "the right monitor shows the file's totals as it opens" \
    triple Text1= Text2= Text3=0 Text4=0 Command1
check_box "the host's window starts with Text3 empty" "" "${Text3[@]}"
fill_box "${Text1[@]}" 3
echo "   Ctrl+Z in the empty Text2, with no game to take back: refused with a message"
click_box "${Text2[@]}"
press_keys ctrl+z
check_that "Ctrl+Z is refused with a message over the scoreboard" \
    xs_retry 5 window_count_is "$host" 2
press_keys Return
check_that "Enter closes the message" xs_retry 5 window_count_is "$host" 1
sleep 1 # as in step 2: time for a wrong paint to show
check_hall "the right monitor does not show the typed 3" triple Text1= Text2= Text3=0 Text4=0
fill_box "${Text2[@]}" 5
check_box "the host's Text2" "5" "${Text2[@]}"
sleep 1 # as in step 2: time for a wrong paint to show
check_hall "the right monitor does not show the typed points" triple Text1= Text2= Text3=0 Text4=0
check_hall_differs "the right monitor does not show 3 in Text1" triple Text1=3
click_box "${Command1[@]}"
check_file "a.txt" "$xs_made_dir/a.txt" $'3\n5\n'
check_hall "the right monitor shows the game: points 3 and 5, totals 3 and 5" \
    triple Text1=3 Text2=5 Text3=3 Text4=5
check_hall_differs "the right monitor does not show the totals 5 and 3" triple Text3=5 Text4=3
check_that "the total box Text3 on the right monitor is white at its corner" \
    test "$(hall_colour $((HallText3[0] + 6)) $((HallText3[1] + 6)))" = "$white"
check_that "the total box Text4 on the right monitor is white at its corner" \
    test "$(hall_colour $((HallText4[0] + 6)) $((HallText4[1] + 6)))" = "$white"
check_that "the host's window has kept the keyboard focus" host_has_focus
stop_program

# ---- 5. double on a folder with totals ------------------------------------------------------

echo "5. double on a folder whose a.txt holds 55 and 32: the right monitor shows them at once"
make_temp_dir audience_double
printf '55\r\n32\r\n' >"$xs_made_dir/a.txt" # as a spreadsheet saves it
cd "$xs_made_dir" || xs_die "cannot enter $xs_made_dir"
host="Двойная игра"
show_program double "$host" "$double"
load_boxes Text3 Text4
open_hall "$host" || finish_checks audience_two_monitors_e2e
check_hall "the right monitor shows the totals 55 and 32" double Text1= Text2= Text3=55 Text4=32
check_box "the host's Text3 is empty" "" "${Text3[@]}"
check_box "the host's Text4 is empty" "" "${Text4[@]}"
stop_program

# ---- 6. the main rounds' board ----------------------------------------------------------------
# The bank's figures are over 64 pixels high on the right monitor, filled as outlines: compared
# within a few levels (form_picture --tolerance), which another figure far exceeds.

echo "6. round with the example questions: the board on the right monitor, never the host's box"
host="Табло раунда — round.csv"
show_program round "$host" "$round" "$questions"
open_hall "$host" "Табло раунда" || finish_checks audience_two_monitors_e2e
set_geometry round --hall "${right_w}x$right_h"
load_boxes HallSaid=Said HallOpen1=Open1 HallCross=Cross HallGive1=Give1
check_hall "the right monitor shows the first question, every place hidden, the totals" \
    round Question="Вопрос 1 из 4" Place1=1 Points1= Place8=8 Crosses= Bank=0 Multiplier=×1 \
    Total1=55 Total2=32
check_that "no button on the right monitor: orange where they stand" \
    hall_orange_at HallOpen1 HallCross HallGive1
check_that "the host's box and crib lie below the hall's part: past the right monitor's edge" \
    test "${HallSaid[1]}" -ge "$right_h"
type_text "полотенце"
sleep 1 # as in step 2: time for a wrong paint to show
check_hall "the typed answer is not on the right monitor: the board as it was" \
    round Question="Вопрос 1 из 4" Place1=1 Points1= Place8=8 Crosses= Bank=0
check_hall "the right monitor still shows the first place hidden" round Place1=1 Points1=
press_keys Return
check_hall "after Enter the right monitor shows the place turned over, its points and the bank" \
    round --tolerance 32 Place1=полотенце Points1=30 Place2=2 Bank=30
check_hall_differs "the right monitor does not show the first place hidden" round Place1=1
press_keys F6
check_hall "after F6 the right monitor shows a cross" round --tolerance 32 Crosses=X Bank=30
check_hall_differs "the right monitor does not show a bank of 0" round --tolerance 32 Bank=0
check_that "still orange where the buttons stand" hall_orange_at HallOpen1 HallGive1
check_that "the host's window has kept the keyboard focus" host_has_focus

finish_checks audience_two_monitors_e2e
