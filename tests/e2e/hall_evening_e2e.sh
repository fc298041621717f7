#!/usr/bin/env bash
# End-to-end test of the hall's screen of an evening (quizkit-hall) on a desktop of two
# monitors, as at a show: the host's laptop on the left, the projector on the right; a real Xorg
# with two monitors side by side and openbox. quizkit.conf names the show and the teams.
#   1. round on air: F12 in round puts its board full screen on the right monitor, the teams'
#      names where the host's window says «1 команда» and «2 команда». The face-off: F2, the
#      second team's button: its name lit on the projector; F2 again: the light out.
#   2. triple's F12 while round hangs (stopped with SIGSTOP): still one window on the
#      projector, now triple's board, pixel for pixel as the kit draws it with the names; a
#      program that hangs holds nothing up.
#   3. triple killed: the title card, the show's and the teams' names and the totals of a.txt.
#   4. The projector off: the hall's screen hides; on again: back on it by itself within 2 s.
#      Off again, round's F12 puts its board beside the host's window on the one monitor left;
#      the projector on again: full screen on it by itself, round's board.
#   5. The hall's process killed: round starts a new one, its board back on the projector by
#      itself, no key pressed (hall_revival_e2e: a hall killed among three programs).
#   6. Each of the seven programs on air in turn, with its caption and its board.
# Usage: hall_evening_e2e.sh BIN_DIR X_SCREEN FORM_GEOMETRY FORM_PICTURE EXAMPLES_DIR
# shellcheck disable=SC2154  # the boxes of the controls are arrays that load_boxes sets
set -u

# shellcheck source=x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
# shellcheck source=hall_screen.sh
source "$(dirname "${BASH_SOURCE[0]}")/hall_screen.sh"
take_hall_arguments "$@"

# The one window of the hall's screen is titled $1 and stands on the left monitor beside the
# host's window, not over it.
beside_host() {
    local ids x y w h hx hy hw hh
    mapfile -t ids < <(hall_windows)
    ((${#ids[@]} == 1)) || return 1
    [[ $(timeout 5 xdotool getwindowname "${ids[0]}") == "$1" ]] || return 1
    read -r x y w h < <(window_place "${ids[0]}")
    read -r hx hy hw hh < <(window_place "$xs_window")
    ((x >= left_x && x + w <= left_x + left_w && (x >= hx + hw || x + w <= hx)))
}

start_hall_desktop hall_evening

echo "1. round on air"
show_program round "Табло раунда — round.csv" "$bin/round" "$questions"
remember_program round
press_keys F12
check_hall_shows "Табло раунда$hall"
# The teams' names and totals stand over 64 pixels high on the projector, filled as outlines
# whose smoothed edges come out a few levels apart on the screen and in memory, more so as the
# halo's frames repaint the board under it (see form_picture): compared within 32 levels, which
# another text far exceeds.
check_board "the right monitor shows round's board with the teams' names" round --tolerance 32 \
    Label3 Label4 Question="Вопрос 1 из 4" Place1=1 Total1=55 Total2=32
press_keys F2 F4
check_board "the face-off: the second team's name lit on the projector" round \
    --glow Label4=lit --tolerance 32 Label3 Label4 Total1=55 Total2=32
press_keys F2
check_board "F2 again: the light out" round --tolerance 32 Label3 Label4 Total1=55 Total2=32

echo "2. triple's F12 while round hangs"
kill -STOP "${xs_kept_pid[round]}"
show_program triple "Тройная игра" "$bin/triple"
remember_program triple
press_keys F12
check_hall_shows "Тройная игра$hall"
check_board "the right monitor shows triple's board with the teams' names" triple \
    Label1 Label2 Text1= Text2= Text3=55 Text4=32

echo "3. triple killed"
kill -9 "${xs_kept_pid[triple]}"
check_that "the title card is the one window on the projector" \
    xs_retry 5 hall_shows "Экран для зрителей"
check_title_card "the title card: the show, the teams and the totals of a.txt"
kill -CONT "${xs_kept_pid[round]}"

echo "4. the projector off and on again"
unplug_right_monitor
check_that "the hall's screen hides" xs_retry 5 no_hall_shown
plug_right_monitor
check_that "within 2 s it is back on the projector by itself" \
    xs_retry 2 hall_shows "Экран для зрителей"
check_title_card "it shows the title card again"

echo "   off again; F12 in round: beside the host's window"
unplug_right_monitor
check_that "the hall's screen hides" xs_retry 5 no_hall_shown
switch_to_program round
press_keys F12
xs_retry 5 beside_host "Табло раунда$hall" || tell_hall_windows
check_that "round's board is beside the host's window on the left monitor" \
    beside_host "Табло раунда$hall"
plug_right_monitor
check_that "the projector on again: round's board is back on it by itself within 2 s" \
    xs_retry 2 hall_shows "Табло раунда$hall"

echo "5. the hall's process killed"
kill_hall
check_that "round's board is back on the projector by itself, in a new process" \
    xs_retry 5 hall_back_since "$killed_hall" "Табло раунда$hall"
check_board "the board is back" round --tolerance 32 Label3 Label4 Place1=1 Total1=55 Total2=32
stop_program
check_that "the last program gone, the hall's screen ends" xs_retry 5 no_hall_shown

echo "6. each program on air"
while read -r program title caption controls; do
    title=${title//_/ } caption=${caption//_/ }
    args=()
    [[ $program == round ]] && args=("$questions")
    show_program "$program" "$title" "$bin/$program" "${args[@]}"
    press_keys F12
    check_hall_shows "$caption$hall"
    # shellcheck disable=SC2086  # the controls, a list
    check_board "$program's board on the projector" "$program" $controls
    stop_program
done <<'TABLE' # a blank in a title or caption is written _
finale Большая_игра Большая_игра Text1= Text2= Label1
big Большая_игра Большая_игра Text1= Text2= Label1
triple Тройная_игра Тройная_игра Text3=55 Text4=32 Label1
double Двойная_игра Двойная_игра Text3=55 Text4=32 Label1
wrong Игра_наоборот Игра_наоборот Text3=55 Text4=32 Label2
reckoner Калькулятор Калькулятор Text1=
round Табло_раунда_—_round.csv Табло_раунда --tolerance 32 Total1=55 Total2=32 Label3
TABLE

finish_checks hall_evening_e2e
