#!/usr/bin/env bash
# End-to-end test of the main rounds' board, with a window manager (openbox), as a host plays it
# from the keyboard in the folder of the evening, where the scoreboard `triple` is open too:
#   1. round started with the example questions: its title names the file, and the host's box
#      has the keyboard.
#   2. Answers typed and Enter: two places turn over (one in capitals, one by another spelling),
#      a wrong one is a cross; Alt+3 turns a third over; Ctrl+2 doubles the bank; F9 gives it to
#      the first team: one game in a.txt, which the idle triple (after a game of its own) shows
#      without a click. A second
#      F9 is refused with a message that Enter closes.
#   3. PgDn: the next question, its bank to the second team with F10; Ctrl+Z takes it back,
#      asked first («Да»).
#   4. Each mistake one Ctrl+Z away: the answer before the bank, a typo in the wrong layout;
#      PgUp brings the first question back as it stood, its bank given (F10 refused); Ctrl+Z
#      takes that bank back and F10 gives it to the other team. a.txt exact after each step.
#   5. round killed with SIGKILL and started again with the same file: the board as it stood,
#      the bank given before the kill still given (F9 refused), and Ctrl+Z takes it back.
# What round's window shows is read off the screen: each box compared pixel for pixel with the
# kit's own drawing of the form with the text it must show (form_picture).
# Usage: round_e2e.sh ROUND TRIPLE FORM_GEOMETRY FORM_PICTURE EXAMPLES_DIR
# shellcheck disable=SC2154  # the boxes of the controls are arrays that load_boxes sets
set -u

[[ $# -ge 5 ]] || {
    echo "usage: $0 /path/to/round /path/to/triple /path/to/form_geometry /path/to/form_picture" \
        "/path/to/examples" >&2
    exit 2
}
round=$(realpath -e "$1") || { echo "round_e2e: no program at '$1'" >&2; exit 2; }
triple=$(realpath -e "$2") || { echo "round_e2e: no program at '$2'" >&2; exit 2; }
questions=$(realpath -e "$5/round.csv") || { echo "round_e2e: no round.csv in '$5'" >&2; exit 2; }
# Room for the two windows side by side.
export XS_SCREEN=2560x1024x24 XS_GEOMETRY_TOOL=$3 XS_PICTURE_TOOL=$4

# shellcheck source=x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

title="Табло раунда — round.csv"

# totals_are TOTAL1 TOTAL2: triple's two totals.
totals_are() {
    [[ $(read_box "${Text3[@]}") == "$1" && $(read_box "${Text4[@]}") == "$2" ]]
}
# A read that copies nothing (the keys reached another window, on a busy machine, before the
# window manager gave triple the focus) takes 5 s of its own: time for two more tries.
totals_within=15

# check_round LABEL CONTROL[=TEXT]...: round's window shows that within 5 s, as the kit draws
# it; check_round_differs: it does not.
check_round() { check_form_shown "$1" round "$round_place" "${@:2}"; }
check_round_differs() { check_form_differs "$1" round "$round_place" "${@:2}"; }

make_temp_dir round_e2e
workdir=$xs_made_dir
cd "$workdir" || exit 1
printf '10\n20\n' >a.txt # an evening under way

start_xvfb
start_window_manager
show_program triple "Тройная игра" "$triple"
remember_program triple
load_boxes Text3 Text4
echo "0. triple records a game of 3 and 5 (its totals show from its first game)"
type_text 3
press_keys Return
type_text 5
press_keys Return
check_file "a.txt after triple's game" "$workdir/a.txt" $'13\n25\n'

echo "1. round with the example questions, beside triple"
show_program round "$title" "$round" "$questions"
timeout 5 xdotool windowmove --sync "$xs_window" 1000 30 || xs_die "could not move round"
read -r xs_origin_x xs_origin_y round_w round_h < <(xs_geometry)
round_place="${round_w}x$round_h+$xs_origin_x+$xs_origin_y"
remember_program round
check_round "the first question, every place hidden, the totals of a.txt" \
    Question="Вопрос 1 из 4" Place1=1 Place8=8 Points1= Crosses= Bank=0 Multiplier=×1 \
    Total1=13 Total2=25

echo "2. «ПОЛОТЕНЦЕ», «крем», «шляпа» and Enter each; Alt+3; Ctrl+2; F9"
type_text "ПОЛОТЕНЦЕ"
press_keys Return
type_text "крем"
press_keys Return
type_text "шляпа"
press_keys Return
check_round "two places open, one cross, the bank 55" \
    Place1=полотенце Points1=30 Place2="крем от загара" Points2=25 Place3=3 Crosses=X Bank=55
check_round_differs "the wrong answer turned no place over" Place3=шляпа
press_keys alt+3
press_keys ctrl+2
check_round "the third place open, the bank doubled" \
    Place3="купальник" Points3=15 Bank=140 Multiplier=×2
press_keys F9
check_file "a.txt with the bank for the first team" "$workdir/a.txt" $'153\n25\n'
check_round "round shows the new totals" Total1=153 Total2=25
press_keys F9
check_that "a second F9 is refused with a message" xs_retry 5 window_count_is "$title" 2
press_keys Return
check_that "Enter closes the message" xs_retry 5 window_count_is "$title" 1
check_file "a.txt stays" "$workdir/a.txt" $'153\n25\n'
switch_to_program triple
check_that "triple shows 153 and 25 without a click" xs_retry "$totals_within" totals_are 153 25

echo "3. PgDn, «кошка» and Enter, F10; then Ctrl+Z"
switch_to_program round
press_keys Next
type_text "кошка"
press_keys Return
check_round "the second question: «кошка» open, ×2 kept, the bank 80" \
    Question="Вопрос 2 из 4" Place1=кошка Points1=40 Place2=2 Crosses= Bank=80 Multiplier=×2
press_keys F10
check_file "a.txt with the bank for the second team" "$workdir/a.txt" $'153\n105\n'
press_keys ctrl+z
answer_yes "$title"
check_file "Ctrl+Z takes that bank back, asked first" "$workdir/a.txt" $'153\n25\n'
check_round "round shows the totals before it" Total1=153 Total2=25 Place1=кошка Bank=80
switch_to_program triple
check_that "triple follows back to 153 and 25" xs_retry "$totals_within" totals_are 153 25

echo "4. Ctrl+Z, a typo and Ctrl+Z, PgUp, F10, Ctrl+Z, F10"
switch_to_program round
press_keys ctrl+z
check_round "Ctrl+Z again: «кошка» hidden, the bank 0" Place1=1 Points1= Bank=0
check_file "a.txt stays" "$workdir/a.txt" $'153\n25\n'
type_text "yjdsq ujl"
press_keys Return
check_round "a typo is a cross" Crosses=X
press_keys ctrl+z
check_round "Ctrl+Z takes the cross back" Crosses= Place1=1
press_keys Prior
check_round "PgUp: the first question as it stood" \
    Question="Вопрос 1 из 4" Place1=полотенце Place3=купальник Crosses=X Bank=140 Multiplier=×2
press_keys F10
check_that "its bank was given: F10 is refused" xs_retry 5 window_count_is "$title" 2
press_keys Return
check_that "Enter closes the message" xs_retry 5 window_count_is "$title" 1
check_file "a.txt stays" "$workdir/a.txt" $'153\n25\n'
press_keys ctrl+z
answer_yes "$title"
check_file "Ctrl+Z takes the first question's bank back" "$workdir/a.txt" $'13\n25\n'
check_round "round shows the totals before it, the bank still 140" Total1=13 Bank=140
press_keys F10
check_file "F10 gives it to the second team" "$workdir/a.txt" $'13\n165\n'
check_round "round shows the new totals" Total1=13 Total2=165

echo "5. round killed (SIGKILL) and started again with the same file, in the same folder"
# gone PID: no such process, a dead one reaped.
gone() { ! kill -0 "$1" 2>/dev/null; }
kill -KILL "$xs_program_pid"
wait "$xs_program_pid" 2>/dev/null
check_that "round is gone" xs_retry 5 gone "$xs_program_pid"
show_program round "$title" "$round" "$questions"
read -r xs_origin_x xs_origin_y round_w round_h < <(xs_geometry)
round_place="${round_w}x$round_h+$xs_origin_x+$xs_origin_y"
check_round "the board as it stood: the first question, its bank given, ×2" \
    Question="Вопрос 1 из 4" Place1=полотенце Place3=купальник Crosses=X Bank=140 \
    Multiplier=×2 Total1=13 Total2=165
press_keys F9
check_that "its bank stays given: F9 is refused" xs_retry 5 window_count_is "$title" 2
press_keys Return
check_that "Enter closes the message" xs_retry 5 window_count_is "$title" 1
check_file "a.txt stays" "$workdir/a.txt" $'13\n165\n'
press_keys ctrl+z
answer_yes "$title"
check_file "Ctrl+Z takes back the bank given before the kill" "$workdir/a.txt" $'13\n25\n'

finish_checks round_e2e
