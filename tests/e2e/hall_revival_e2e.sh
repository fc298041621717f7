#!/usr/bin/env bash
# End-to-end test of a hall's screen (quizkit-hall) that dies during a show, on the desktop of
# two monitors (hall_screen.sh): the projector is never left showing the desktop while the kit
# runs. The right monitor is watched from the moment the hall is killed: its windows, and the
# colour of its middle, which is the desktop's while no window of the hall stands there.
#   1. finale, triple and round open, in that order, each reaching the hall's screen as it starts;
#      F12 in round: its board on the projector.
#   2. The hall's process killed (SIGKILL): within 2 s round's board is back on the projector,
#      in a new process, with no key pressed; the three programs have all reached it, whichever
#      of them started it.
#   3. round closed: the title card, from the same hall, which goes on with finale and triple.
#   4. The hall killed again, with nothing on air: within 2 s the title card is back.
#   5. Shift+F12 in triple: the hall's screen closes for the evening, and nothing starts it
#      again. F12 in finale opens it as ever, triple reaches it by itself, and with finale closed
#      the title card stays on the projector for triple.
# Usage: hall_revival_e2e.sh BIN_DIR X_SCREEN FORM_GEOMETRY FORM_PICTURE EXAMPLES_DIR
set -u

# shellcheck source=x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
# shellcheck source=hall_screen.sh
source "$(dirname "${BASH_SOURCE[0]}")/hall_screen.sh"
take_hall_arguments "$@"

bare_limit_ms=2000 # the longest the projector may show the desktop

now_ms() {
    local now=${EPOCHREALTIME//[.,]/}
    echo $((now / 1000))
}

# The colour of the middle of the right monitor; nothing where the screen cannot be read (the
# polling goes on).
projector_colour() {
    timeout 10 "$XS_SCREEN_TOOL" colour $((right_x + right_w / 2)) $((right_y + right_h / 2))
}

# hall_covers_projector PID TITLE: a hall's screen other than PID's shows TITLE full screen on
# the right monitor, and the monitor's middle is no longer the desktop's colour.
hall_covers_projector() {
    hall_back_since "$1" "$2" && [[ $(projector_colour) != "$desktop_colour" ]]
}

# check_back_within_limit LABEL PID TITLE: from now (the hall just killed), the projector shows
# TITLE again within bare_limit_ms, polled every 50 ms; the time it took is told.
check_back_within_limit() {
    local label=$1 start took
    start=$(now_ms)
    until hall_covers_projector "$2" "$3"; do
        (($(now_ms) - start <= bare_limit_ms)) || break
        sleep 0.05
    done
    took=$(($(now_ms) - start))
    xs_report "$(hall_covers_projector "$2" "$3" && ((took <= bare_limit_ms)) && echo 1 || echo 0)" \
        "$label" "'$3' within $bare_limit_ms ms" "$took ms"
    hall_covers_projector "$2" "$3" || tell_hall_windows
}

# The processes of the session's hall's screen: the one that listens, and any just started that
# will find it there and end.
halls_running() { pgrep -c -f -- "quizkit-hall $XDG_RUNTIME_DIR/"; }
hall_runs() { (($(halls_running) > 0)); }
no_hall_runs() { ! hall_runs; }
one_hall_runs() { [[ $(halls_running) == 1 ]]; }

# stays_false SECONDS COMMAND...: COMMAND fails each time it is tried, every 0.1 s, for SECONDS.
stays_false() { ! retry_for "$@"; }

start_hall_desktop hall_revival
desktop_colour=$(projector_colour) || xs_die "the projector's colour could not be read"
xs_log "the desktop's colour on the projector: $desktop_colour"

echo "1. finale, triple and round; round on air"
show_program finale "Большая игра" "$bin/finale"
remember_program finale
show_program triple "Тройная игра" "$bin/triple"
remember_program triple
show_program round "Табло раунда — round.csv" "$bin/round" "$questions"
remember_program round
check_that "the three programs have reached the hall's screen" xs_retry 10 hall_programs_are 3
press_keys F12
check_hall_shows "Табло раунда$hall"
# A box turning over as round's totals come in repaints the board under it in pieces: the
# teams' names and totals, large enough to be filled as outlines, come out a few levels apart
# on the screen and in memory (see form_picture), hence the tolerance.
check_board "round's board on the projector" round --tolerance 32 Label3 Label4 Total1=55 \
    Total2=32

echo "2. the hall's process killed"
kill_hall
check_back_within_limit "round's board back on the projector, no key pressed" \
    "$killed_hall" "Табло раунда$hall"
check_board "round's board as it was" round --tolerance 32 Label3 Label4 Total1=55 Total2=32
check_that "finale, triple and round have reached the new hall" xs_retry 5 hall_programs_are 3
check_that "one hall runs, whichever program started it" xs_retry 5 one_hall_runs

echo "3. round closed"
pid=$(hall_pid)
switch_to_program round
stop_program
check_that "the title card on the projector" xs_retry 5 hall_shows "Экран для зрителей"
check_that "from the same hall ($pid)" test "$(hall_pid)" = "$pid"
check_title_card "the title card: the show, the teams and the totals of a.txt"
check_that "the hall goes on with finale and triple" xs_retry 5 hall_programs_are 2

echo "4. the hall killed with nothing on air"
kill_hall
check_back_within_limit "the title card back on the projector" "$killed_hall" \
    "Экран для зрителей"
check_title_card "the title card as it was"
check_that "finale and triple have reached the new hall" xs_retry 5 hall_programs_are 2

echo "5. Shift+F12: closed for the evening"
switch_to_program triple
press_keys shift+F12
check_that "the hall's screen closes" xs_retry 5 no_hall_shown
check_that "its process ends" xs_retry 5 no_hall_runs
check_that "nothing starts it again (3 s watched)" stays_false 3 hall_runs
check_that "the projector shows the desktop" test "$(projector_colour)" = "$desktop_colour"
switch_to_program finale
press_keys F12
check_hall_shows "Большая игра$hall"
check_that "triple reaches it by itself" xs_retry 5 hall_programs_are 2
stop_program
check_that "finale closed: the title card stays for triple" \
    xs_retry 5 hall_shows "Экран для зрителей"

finish_checks hall_revival_e2e
