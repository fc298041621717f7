#!/usr/bin/env bash
# End-to-end test of a host's own answers file on a private Xvfb, as a host plays it: `finale`
# started with the example file, another file opened with Ctrl+O, edited and read again with F5,
# a bad file refused with a message; then `big` with a file of one question.
# Usage: finale_answers_e2e.sh /path/to/finale /path/to/big /path/to/form_geometry EXAMPLES_DIR
# shellcheck disable=SC2154  # the boxes of the controls are arrays that load_boxes sets
set -u

[[ $# -ge 4 ]] || {
    echo "usage: $0 /path/to/finale /path/to/big /path/to/form_geometry EXAMPLES_DIR" >&2
    exit 2
}
finale=$1
big=$2
export XS_GEOMETRY_TOOL=$3
example=$(realpath -e "$4/finale.csv") || { echo "finale_answers_e2e: no $4/finale.csv" >&2; exit 2; }

# shellcheck source=x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

TITLE="Большая игра"
DIALOG="Открыть файл ответов"

# windows_titled TITLE N: the program shows exactly N visible windows titled TITLE.
windows_titled() {
    local ids
    ids=$(list_windows "$1") || return 1
    [[ $(grep -c . <<<"$ids") == "$2" ]]
}

# The board's window is titled TITLE.
title_is() { [[ $(timeout 5 xdotool getwindowname "$xs_window" 2>/dev/null) == "$1" ]]; }
check_title() { check_that "the window is titled '$1'" xs_retry 5 title_is "$1"; }

# A row of each player's table: the answer box, its button and its points box.
load_row_boxes() {
    load_boxes Answer1=Text1 Button1=Command1 Points1=Text2 Answer6=Text13 Button6=Command8 \
        Points6=Text12 Answer10=Text20 Button10=Command12 Points10=Text21
}

# scores ROW ANSWER POINTS: ANSWER typed in row ROW (1, 6 or 10) earns POINTS.
scores() {
    local -n answer_box=Answer$1 button=Button$1 points_box=Points$1
    fill_box "${answer_box[@]}" "$2"
    click_box "${button[@]}"
    check_box "row $1: «$2»" "$3" "${points_box[@]}"
}

# centred_within INNER OUTER: window INNER lies within window OUTER on the screen, its centre
# near OUTER's (within an eighth of OUTER's size: Qt centres a box by its estimated size).
centred_within() {
    local ix iy iw ih ox oy ow oh
    read -r ix iy iw ih < <(xs_window=$1 xs_geometry)
    read -r ox oy ow oh < <(xs_window=$2 xs_geometry)
    ((ix >= ox && iy >= oy && ix + iw <= ox + ow && iy + ih <= oy + oh)) || return 1
    local dx=$(((2 * ix + iw) - (2 * ox + ow))) dy=$(((2 * iy + ih) - (2 * oy + oh)))
    ((dx < 0)) && dx=$((-dx))
    ((dy < 0)) && dy=$((-dy))
    ((dx <= ow / 4 && dy <= oh / 4)) # doubled on both sides: an eighth of the size
}

# message_closes TITLE: a message box titled TITLE, as the board is, shows over the board (the
# box is the one of the two windows so named that is transient for the other); Enter closes it.
message_closes() {
    local title=$1 ids box="" i owner
    if ! xs_retry 10 windows_titled "$title" 2; then
        check_that "a message box titled '$title' shows" false
        return
    fi
    mapfile -t ids < <(list_windows "$title")
    for i in 0 1; do
        owner=$(timeout 5 xprop -id "${ids[i]}" WM_TRANSIENT_FOR | grep -o '0x[0-9a-f]*$')
        [[ -n $owner ]] && ((owner == ids[1 - i])) && box=${ids[i]}
    done
    check_that "a message box titled '$title' shows over the board" test -n "$box"
    [[ -n $box ]] || return
    local board=${ids[0]}
    [[ $board == "$box" ]] && board=${ids[1]}
    check_that "the message box stands within the board, centred" centred_within "$box" "$board"
    echo "      the box at $(xs_window=$box xs_geometry), the board at $(xs_window=$board xs_geometry)"
    focus_window "$box"
    press_keys Return
    check_that "Enter closes the message box" xs_retry 5 windows_titled "$title" 1
}

# completion_list_within DIALOG: a completion list shows over the dialog: a visible window of
# the program that the window manager leaves alone (override-redirect, as a list that drops
# down is), lying within DIALOG.
completion_list_within() {
    local id ix iy iw ih ox oy ow oh
    read -r ox oy ow oh < <(xs_window=$1 xs_geometry)
    for id in $(timeout 5 xdotool search --all --onlyvisible --pid "$xs_program_pid" 2>/dev/null); do
        timeout 5 xwininfo -id "$id" | grep -q 'Override Redirect State: yes' || continue
        read -r ix iy iw ih < <(xs_window=$id xs_geometry)
        ((ix >= ox && iy >= oy && ix + iw <= ox + ow && iy + ih <= oy + oh)) && return 0
    done
    return 1
}

# No list that drops down (a visible override-redirect window) of the program shows.
no_list_shows() {
    local id
    for id in $(timeout 5 xdotool search --all --onlyvisible --pid "$xs_program_pid" 2>/dev/null); do
        timeout 5 xwininfo -id "$id" | grep -q 'Override Redirect State: yes' && return 1
    done
    return 0
}

make_temp_dir finale_answers_e2e
dir=$xs_made_dir
# A file of five questions: row n of each player plays question n.
five_questions() {
    printf 'вопрос;ответ;очки\n1;Гуньку;%s\n2;голубая шляпа;1\n3;Кубышку;2\n4;труба;3\n' "$1"
    printf '5;Винтик;4\n'
}
five_questions 99 >"$dir/five.csv"

start_xvfb

echo "1. finale with the example file (the built-in table), forgiving capitals and blanks"
show_program finale "$TITLE — finale.csv" "$finale" "$example"
load_row_boxes
scores 1 "Гуньку" 35
scores 1 "  гуньку " 35
check_box "the answer kept its blanks" "  гуньку " "${Answer1[@]}"
scores 6 "ГУНЬКУ" 35
scores 1 "труба" 0

echo "2. Ctrl+O opens the file dialog; a full path typed at a person's pace, and Enter while the"
echo "   name box's completion list shows, load that file"
press_keys ctrl+o
check_that "the dialog '$DIALOG' opens" xs_retry 10 windows_titled "$DIALOG" 1
if windows_titled "$DIALOG" 1; then
    dialog=$(list_windows "$DIALOG")
    focus_window "$dialog"
    XS_TYPE_DELAY_MS=150 type_text "$dir/five.csv"
    check_that "the completion list shows" xs_retry 10 completion_list_within "$dialog"
    press_keys Return
    check_that "Enter closes the dialog" xs_retry 5 windows_titled "$DIALOG" 0
fi
focus_window "$xs_window"
check_title "$TITLE — five.csv"
# Checked at once, the title being the program's last word on the dialog: a list still showing
# would hold the keyboard and the mouse, and the next click and keys would be lost.
check_that "the completion list went with the dialog" no_list_shows
scores 1 "Гуньку" 99
scores 10 "Винтик" 4

echo "3. the file edited, then F5"
five_questions 77 >"$dir/five.csv"
press_keys F5
scores 1 "Гуньку" 77

echo "4. a bad file, then F5: a message, and the last good tables stay"
printf 'вопрос;ответ;очки\n1;Гуньку\n' >"$dir/five.csv"
press_keys F5
message_closes "$TITLE — five.csv"
focus_window "$xs_window"
check_title "$TITLE — five.csv"
scores 1 "Гуньку" 77
xs_stop_pid "$xs_program_pid"

echo "5. finale started with a bad file under a window manager: the built-in tables, and the"
echo "   message centred over the window where the window manager put it"
start_window_manager
printf '1;Гуньку;1000\n' >"$dir/bad.csv"
start_program "$finale" "$dir/bad.csv"
message_closes "$TITLE"
# No file is played: the window is found by its plain title alone.
set_geometry finale
wait_window "$TITLE" "${xs_client_size[@]}"
load_row_boxes
scores 1 "Гуньку" 35
xs_stop_pid "$xs_program_pid"

echo "6. big with a file of one question: every row plays it"
printf '1;суп;5\n1;Компот/кисель;3\n' >"$dir/one.csv"
show_program big "$TITLE — one.csv" "$big" "$dir/one.csv"
load_row_boxes
scores 1 "Суп" 5
scores 6 "Суп" 5
scores 10 "кисель" 3
scores 6 "чай" 0

finish_checks finale_answers_e2e
