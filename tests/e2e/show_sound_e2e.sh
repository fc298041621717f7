#!/usr/bin/env bash
# End-to-end test of the show's sound and clock as the hall hears them: the real `finale` on a
# private Xvfb, its sound going to a private PulseAudio server whose null sink is recorded
# (tests/sound/sound_session.sh), the host's keys and clicks as a person gives them.
#   1. A right answer's row plays «верно», a wrong one's «неверно»: one sound each.
#   2. Ctrl+M: a row clicked is silent; Ctrl+M again and a row sounds.
#   3. F7 with the first player's time set to 2 s: «время» once, 2 s after F7.
#   4. F6: «повтор» once.
#   5. The pair's goal set to 70: a pair one short hears no «победа»; the next pair reaches it
#      and hears it once, and a second "Итог" plays it no more.
#   6. The scoreboard triple: a recorded game plays «счёт».
#   7. No sound server, and a socket that never answers: the board starts and plays on.
# Usage: show_sound_e2e.sh FINALE TRIPLE FORM_GEOMETRY TOOLS_FOLDER (recording_check, …)
# shellcheck disable=SC2154  # the boxes of the controls are arrays that load_boxes sets
set -u

[[ $# -ge 4 ]] || {
    echo "usage: $0 /path/to/finale /path/to/triple /path/to/form_geometry TOOLS_FOLDER" >&2
    exit 2
}
finale=$1 triple=$2
export XS_GEOMETRY_TOOL=$3 SS_TOOLS=$4

# shellcheck source=sound_x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/sound_x_session.sh"

# The programs find the session bus as in every other end-to-end test, not the missing one that
# keeps the private sound server off the desktop's bus.
session_bus=(/usr/bin/env -u DBUS_SESSION_BUS_ADDRESS)
TITLE="Большая игра"
recording=$ss_tmp/board.raw
holds() { "$SS_TOOLS/recording_check" "$recording" --expect "$1"; }

# scores ROW ANSWER POINTS: ANSWER typed in row ROW (1 or 6) and its button clicked earns POINTS.
scores() {
    local -n answer_box=Answer$1 button=Button$1 points_box=Points$1
    fill_box "${answer_box[@]}" "$2"
    click_box "${button[@]}"
    check_box "row $1: «$2»" "$3" "${points_box[@]}"
}

# Seconds from the start of the recording to the start of its sound number N (from 1).
sound_starts_at() {
    "$SS_TOOLS/recording_check" "$recording" |
        awk -v n="$2" '$1 == "sound" && $2 == n ":" { print $4 }' | head -n 1
}
# within A B TOLERANCE: |A - B| <= TOLERANCE.
within() { awk -v a="$1" -v b="$2" -v t="$3" 'BEGIN { d = a - b; exit !(d <= t && -d <= t) }'; }

mkdir -p "$XDG_CONFIG_HOME/quizkit"
printf '[countdown]\nfirst=2\nsecond=3\n[final]\ngoal=70\n' >"$XDG_CONFIG_HOME/quizkit/quizkit.conf"
export XDG_DATA_HOME=$ss_tmp/no-own-sounds

start_pulseaudio ""
record "$recording"
start_xvfb

echo "1. a right answer, then a wrong one"
show_program finale "$TITLE" "${session_bus[@]}" "$finale"
load_boxes Answer1=Text1 Button1=Command1 Points1=Text2 Answer6=Text13 Button6=Command8 \
    Points6=Text12 Answer7=Text14 Button7=Command9 Points7=Text15 Total1=Command6 \
    Total2=Command13 Grand=Text23
# The window reaches its sound server a moment after it shows.
check_that "finale is a client of the sound server" retry_for 30 is_sound_client finale
scores 1 "Гуньку" 35
wait_sounds "$recording" 1
scores 6 "Незнайку" 0
wait_sounds "$recording" 2
check_that "one «верно», then one «неверно»" holds "right,wrong"

echo "2. Ctrl+M: silence; Ctrl+M again: sound"
press_keys ctrl+m
scores 1 "Гуньку" 35
sleep 1 # a sound, were there one, would be heard by now
press_keys ctrl+m
scores 6 "Пончика" 25
wait_sounds "$recording" 3
check_that "nothing while muted, then «верно»" holds "right,wrong,right"

echo "3. F7 in the first player's row, which has 2 s: «время» once, 2 s after F7"
click_box "${Answer1[@]}"
pressed_at=$(recorded_seconds "$recording")
press_keys F7
wait_sounds "$recording" 4
sleep 2 # were it to sound again, it would by now
check_that "«время», once" holds "right,wrong,right,time"
time_at=$(sound_starts_at "$recording" 4)
check_that "it starts 2 s after F7 (F7 at ${pressed_at} s, «время» at ${time_at} s)" \
    within "$time_at" "$(awk -v p="$pressed_at" 'BEGIN { print p + 2 }')" 0.25

echo "4. F6: «повтор», once"
press_keys F6
wait_sounds "$recording" 5
check_that "one «повтор»" holds "right,wrong,right,time,repeat"

echo "5. the goal of 70: a pair one short, then a pair that reaches it"
press_keys ctrl+n
answer_yes "$TITLE"
scores 1 "Гуньку" 35
wait_sounds "$recording" 6
scores 6 "Знайку" 7
wait_sounds "$recording" 7
scores 7 "желтые брюки" 27
wait_sounds "$recording" 8
click_box "${Total1[@]}"
click_box "${Total2[@]}"
check_box "the first pair's grand total" 69 "${Grand[@]}"
press_keys ctrl+n
answer_yes "$TITLE"
scores 1 "Гуньку" 35
wait_sounds "$recording" 9
scores 6 "Гуньку" 35
wait_sounds "$recording" 10
click_box "${Total1[@]}"
click_box "${Total2[@]}"
check_box "the second pair's grand total" 70 "${Grand[@]}"
wait_sounds "$recording" 11
click_box "${Total2[@]}" # still at the goal: nothing more (the checks below count every sound)
check_that "nothing for 69, one «победа» for 70" \
    holds "right,wrong,right,time,repeat,right,right,right,right,right,win"
stop_program

echo "6. a scoreboard, triple: a recorded game plays «счёт»"
make_temp_dir board_sound_triple
printf '10\n20\n' >"$xs_made_dir/a.txt"
cd "$xs_made_dir" || xs_die "cannot enter $xs_made_dir"
show_program triple "Тройная игра" "${session_bus[@]}" "$triple"
load_boxes Text1 Text2 Command1
fill_box "${Text1[@]}" 3
fill_box "${Text2[@]}" 5
click_box "${Command1[@]}"
check_file "a.txt" "$xs_made_dir/a.txt" $'13\n25\n'
wait_sounds "$recording" 12
check_that "«счёт»" holds "right,wrong,right,time,repeat,right,right,right,right,right,win,score"
stop_program

echo "7. no sound server, then one that never answers: the board plays on"
PULSE_SERVER=unix:$ss_tmp/nothing-here show_program finale "$TITLE" "${session_bus[@]}" "$finale"
scores 1 "Гуньку" 35
scores 6 "чай" 0
stop_program
"${ss_launch[@]}" "$SS_TOOLS/silent_socket" "$ss_tmp/silent" >"$ss_tmp/silent.log" 2>&1 &
ss_pids+=("$!")
retry_for 30 grep -q listening "$ss_tmp/silent.log" || ss_die "silent_socket did not start"
PULSE_SERVER=unix:$ss_tmp/silent show_program finale "$TITLE" "${session_bus[@]}" "$finale"
scores 1 "Гуньку" 35
press_keys F7
scores 6 "Пончика" 25
stop_program
check_that "nothing more was heard on the server" \
    holds "right,wrong,right,time,repeat,right,right,right,right,right,win,score"

xs_failures=$((xs_failures + ss_failures))
finish_checks show_sound_e2e
