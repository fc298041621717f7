#!/usr/bin/env bash
# End-to-end test of the real `triple` binary (the scoreboard "Тройная игра") on a private
# Xvfb. The program adds the points of the round to the running totals kept in a.txt of its
# working folder; here that folder is a fresh temporary one holding a.txt with "0" and "0".
# Points are typed, the button clicked, totals read back from the boxes and from a.txt; then
# a.txt is deleted and the click must end in the question of a new show, which Enter answers
# «Нет»: no crash and no new file.
# Usage: triple_e2e.sh /path/to/triple /path/to/form_geometry
# shellcheck disable=SC2154  # the boxes of the controls are arrays that load_boxes sets
set -u

[[ $# -ge 2 ]] || { echo "usage: $0 /path/to/triple /path/to/form_geometry" >&2; exit 2; }
binary=$(realpath -e "$1") || { echo "triple_e2e: no program at '$1'" >&2; exit 2; }
export XS_GEOMETRY_TOOL=$2

# shellcheck source=x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

TITLE="Тройная игра"

program_running() { kill -0 "$xs_program_pid" 2>/dev/null; }
no_score_file() { [[ ! -e $workdir/a.txt ]]; }

make_temp_dir triple_e2e
workdir=$xs_made_dir
printf '0\n0\n' >"$workdir/a.txt"
cd "$workdir" || exit 1

start_xvfb
show_program triple "$TITLE" "$binary"
# The points of each team in this round, the button "результат игры", the totals.
load_boxes Text1 Text2 Command1 Text3 Text4

echo "1. round one: team 1 scores 3, team 2 scores 5"
fill_box "${Text1[@]}" 3
fill_box "${Text2[@]}" 5
click_box "${Command1[@]}"
check_box "Text3 (total of team 1)" "3" "${Text3[@]}"
check_box "Text4 (total of team 2)" "5" "${Text4[@]}"
check_file "a.txt after round one" "$workdir/a.txt" $'3\n5\n'

echo "2. the same points recorded once more"
click_box "${Command1[@]}"
check_box "Text3 (total of team 1)" "6" "${Text3[@]}"
check_box "Text4 (total of team 2)" "10" "${Text4[@]}"
check_file "a.txt after round two" "$workdir/a.txt" $'6\n10\n'

echo "3. a.txt deleted, then the button clicked: a question, and Enter answers «Нет»"
rm -f "$workdir/a.txt"
click_box "${Command1[@]}"
if xs_retry 5 window_count_is "$TITLE" 2; then
    echo "ok    a second window titled '$TITLE' (the question) appeared"
    box=$(list_windows "$TITLE" | grep -vx "$xs_window" | head -n 1)
    # The question is modal and takes the focus itself; giving it the focus here as well
    # keeps the Enter key independent of that.
    focus_window "$box"
    press_keys Return
    if xs_retry 5 window_count_is "$TITLE" 1; then
        echo "ok    Enter closed the question"
    else
        echo "FAIL  the question is still open after Enter"
        xs_failures=$((xs_failures + 1))
    fi
else
    echo "FAIL  no question: $(list_windows "$TITLE" | grep -c .) window(s) titled '$TITLE'"
    xs_failures=$((xs_failures + 1))
fi
check_that "the program is still running" program_running
if program_running; then
    focus_window "$xs_window"
    check_box "Text3 (total of team 1) kept" "6" "${Text3[@]}"
    check_box "Text4 (total of team 2) kept" "10" "${Text4[@]}"
fi
# Reading the boxes above went through the program's event queue after the click, so a file
# the click would have made exists by now.
check_that "no a.txt was created" no_score_file

finish_checks triple_e2e
