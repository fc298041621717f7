#!/usr/bin/env bash
# End-to-end test of the face-off: the real `round` on a private Xvfb, its sound going to a
# private PulseAudio server whose null sink is recorded (tests/sound/sound_session.sh), and what
# its host's box "Buttons" tells a screen reader read over a real accessibility bus.
#   1. A press of F3 before F2 is a false start, told to the host, and plays nothing. After F2,
#      F3 plays one «кнопка»; F4 after it none. After F2, F4 held down until the X server has
#      repeated it: one «кнопка». F4 held from before F2 on, repeating through F2 (as a team's
#      button, a keyboard of its own, goes on repeating whatever the host presses): its repeats
#      after F2 win nothing, and F3 then answers first with one «кнопка».
#   2. Twenty face-offs: F2, then F3 and F4 pressed through XTEST, the second taken by the X
#      server 2 ms after the first, in turn F3 first and F4 first. Each time the window names the
#      team whose press the server stamped first, and tells the other's as exactly as much later
#      as the server's stamps are apart (key_stamps reads them as the window is sent them).
# Usage: face_off_e2e.sh ROUND FORM_GEOMETRY TOOLS_FOLDER (key_stamps, recording_check) EXAMPLES
set -u

[[ $# -ge 4 ]] || {
    echo "usage: $0 /path/to/round /path/to/form_geometry TOOLS_FOLDER /path/to/examples" >&2
    exit 2
}
round=$(realpath -e "$1") || { echo "face_off_e2e: no program at '$1'" >&2; exit 2; }
export XS_GEOMETRY_TOOL=$2 SS_TOOLS=$3
questions=$(realpath -e "$4/round.csv") || { echo "face_off_e2e: no round.csv in '$4'" >&2; exit 2; }
here=$(dirname "${BASH_SOURCE[0]}")

# shellcheck source=sound_x_session.sh
source "$here/sound_x_session.sh"

recording=$ss_tmp/face_off.raw
holds() { "$SS_TOOLS/recording_check" "$recording" --expect "$1"; }
key_stamps() { timeout 30 "$SS_TOOLS/key_stamps" "$1" "$xs_window" "${@:2}"; }

# The host's box as a screen reader hears it, followed by accessible_name.py beside the program;
# it has found the box before the first key is pressed.
said=""
start_listening() {
    coproc buttons_box { exec /usr/bin/python3 "$here/accessible_name.py" round "Кнопки команд"; }
    xs_pids+=("$buttons_box_PID")
    IFS= read -r -t 60 said <&"${buttons_box[0]}" || said=""
    [[ $said == "found "* ]] ||
        xs_die "the host's box of the buttons was not found over the accessibility bus"
}
# says PATTERN: the box's accessible name comes to match PATTERN (a whole Python regular
# expression) within 30 s; what it says is then in $said.
says() {
    echo "$1" >&"${buttons_box[1]}"
    IFS= read -r -t 60 said <&"${buttons_box[0]}" || said="(accessible_name.py gave no answer)"
    [[ $said == "said "* ]] || return 1
    said=${said#said }
}
check_says() {
    if says "$2"; then
        echo "ok    $1: «$said»"
    else
        echo "FAIL  $1: the box says ${said#not said }"
        xs_failures=$((xs_failures + 1))
    fi
}
ready_buttons() {
    press_keys F2
    check_says "F2 readies the buttons" 'Кнопки готовы: .*'
}

start_pulseaudio ""
record "$recording"
start_xvfb
start_accessibility_bus
make_temp_dir face_off_show # the evening's folder: round keeps its a.txt there
cd "$xs_made_dir" || xs_die "cannot enter $xs_made_dir"
show_program round "Табло раунда — round.csv" "$round" "$questions"
check_that "round is a client of the sound server" retry_for 30 is_sound_client round
start_listening

echo "1. a false start, one «кнопка» for the first press, none for the other's or a key's repeats"
press_keys F3
check_says "F3 before F2 is a false start" 'Фальстарт: 1 команда нажала кнопку до F2\.'
record_on "$recording" 1
check_that "it plays nothing" "$SS_TOOLS/recording_check" "$recording" --settled 0
ready_buttons
press_keys F3
check_says "F3 answers first" 'Первой нажала 1 команда\.'
wait_sounds "$recording" 1
check_that "with one «кнопка»" holds button
# F4 after the first press's sound, then F2: once the box says the buttons are ready again,
# the window has taken F4 too.
press_keys F4 F2
check_says "F4 comes later, and F2 readies the buttons again" 'Кнопки готовы: .*'
record_on "$recording" 1
check_that "F4 played nothing" holds button

key_stamps hold F4 5
check_says "F4 held down answers first" 'Первой нажала 2 команда\.'
wait_sounds "$recording" 2
check_that "its five repeats gave no second «кнопка»" holds button,button

# The next question stops the face-off; F4 is then held down from before F2 until after it.
# F2 repeating of itself would stop the server repeating F4, as a second key does on one
# keyboard; a team's button is a keyboard of its own.
f2_keycode=$(timeout 5 xmodmap -pke | awk '$4 == "F2" { print $2; exit }')
timeout 5 xset -r "$f2_keycode" || xs_die "xset could not stop F2 repeating"
press_keys Next
check_says "the next question: the buttons wait" 'Кнопки команд ждут: .*'
key_stamps hold F4 3 F2
press_keys F3
check_says "F4's repeats after F2 win nothing: F3 answers first" 'Первой нажала 1 команда\.'
wait_sounds "$recording" 3
record_on "$recording" 1
check_that "with one «кнопка», and none for F4 held" holds button,button,button
stop_recording

echo "2. twenty face-offs, the second press taken by the X server 2 ms after the first"
# F3 is the first team's button, F4 the second's.
team_of() { [[ $1 == F3 ]] && echo 1 || echo 2; }
# Pairs go on until twenty came 1 to 3 ms apart: under load (the sanitized build beside other
# X servers) the server wakes late for more than half of them, so up to 120 are tried.
pairs_of_2ms=0 pairs=0
while ((pairs_of_2ms < 20 && pairs < 120)); do
    first=F3 second=F4
    ((pairs % 2 == 1)) && first=F4 second=F3
    pairs=$((pairs + 1))
    ready_buttons
    read -r _ first_stamp _ second_stamp < <(key_stamps pair "$first" "$second" 2)
    gap=$((${second_stamp:-0} - ${first_stamp:-0}))
    expected="Первой нажала $(team_of "$first") команда, $(team_of "$second") команда — на $gap мс позже."
    says 'Первой нажала .* позже\.|Ничья: .*'
    check_that "pair $pairs, $first then $second stamped $gap ms apart: «$said»" \
        test "$said" == "$expected"
    [[ $said == "$expected" ]] || break # the pairs after a wrong one would tell no more
    # The server takes the delayed press 2 ms after it received it at the earliest; on a busy
    # machine it may wake later, and the stamps tell so: such a pair is checked all the same,
    # but only pairs 1 to 3 ms apart count towards the twenty.
    ((gap >= 1 && gap <= 3)) && pairs_of_2ms=$((pairs_of_2ms + 1))
done
check_that "twenty pairs 1 to 3 ms apart ($pairs_of_2ms of $pairs pairs)" test "$pairs_of_2ms" -eq 20

xs_failures=$((xs_failures + ss_failures))
finish_checks face_off_e2e
