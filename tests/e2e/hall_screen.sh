# shellcheck shell=bash
# hall_screen.sh: what the end-to-end scripts of the hall's screen of an evening (quizkit-hall)
# share, on a desktop of two monitors: the host's laptop on the left, the projector on the right.
# Source it after x_session.sh, then:
#   take_hall_arguments "$@"    # the script's arguments (see there), or its usage and exit 2
#   start_hall_desktop NAME     # Xorg with two monitors, openbox, the show's names in
#                               # quizkit.conf, and a show folder (NAME) with an a.txt of 55 and 32
#   check_hall_shows TITLE      # the one window on the projector is TITLE, full screen
#   hall_shows TITLE            # the same, as a condition
#   no_hall_shown               # no window of the hall's screen is visible
#   hall_pid                    # the hall's process, by its window
#   kill_hall                   # SIGKILL to the hall's process, its pid in killed_hall
#   hall_back_since PID TITLE   # hall_shows TITLE, in another process than PID
#   hall_programs_are N         # N programs have reached the hall that listens
#   check_board LABEL PROGRAM CONTROL[=TEXT]...   # PROGRAM's board on the projector, with the
#                                                 # teams' names, as the kit draws it
#   check_title_card LABEL      # the title card on the projector, as the kit draws it
#   tell_hall_windows           # for the log: every window of the hall's screen and where
# shellcheck disable=SC2154  # right_x and the like are set by start_hall_desktop

# shellcheck disable=SC2034  # for the scripts
hall=" — экран для зрителей" # the hall's screen's title: the board's caption and this
show="Брейн-ринг" team1="Физики" team2="Лирики"

# take_hall_arguments BIN_DIR X_SCREEN FORM_GEOMETRY FORM_PICTURE EXAMPLES_DIR: the programs'
# folder in bin, the example round in questions, and the helpers for x_session.sh.
take_hall_arguments() {
    (($# >= 5)) || {
        echo "usage: $0 /path/to/bin /path/to/x_screen /path/to/form_geometry" \
            "/path/to/form_picture /path/to/examples" >&2
        exit 2
    }
    # shellcheck disable=SC2034  # for the scripts
    bin=$1 questions=$5/round.csv
    export XS_MONITOR=1920x1080 XS_SCREEN_TOOL=$2 XS_GEOMETRY_TOOL=$3 XS_PICTURE_TOOL=$4
}

start_hall_desktop() {
    start_two_monitors
    start_window_manager
    read_monitors
    timeout 5 xdotool mousemove $((left_x + left_w / 2)) $((left_y + left_h / 2)) ||
        xs_die "could not move the pointer"
    mkdir -p "$XDG_CONFIG_HOME/quizkit"
    printf '[show]\nname=%s\nteam1=%s\nteam2=%s\n' "$show" "$team1" "$team2" \
        >"$XDG_CONFIG_HOME/quizkit/quizkit.conf"
    make_temp_dir "$1"
    printf '55\n32\n' >"$xs_made_dir/a.txt"
    cd "$xs_made_dir" || xs_die "cannot enter $xs_made_dir"
}

# The one window of the hall's screen is titled $1 and covers the right monitor, full screen.
hall_shows() {
    local ids
    mapfile -t ids < <(hall_windows)
    ((${#ids[@]} == 1)) || return 1
    [[ $(timeout 5 xdotool getwindowname "${ids[0]}") == "$1" ]] || return 1
    [[ $(window_place "${ids[0]}") == "$right_place" ]] || return 1
    grep -q _NET_WM_STATE_FULLSCREEN < <(timeout 5 xprop -id "${ids[0]}" _NET_WM_STATE)
}

check_hall_shows() {
    check_that "the one window on the projector is '$1', full screen" xs_retry 5 hall_shows "$1"
    check_that "the host's window keeps the keyboard focus" \
        test "$(timeout 5 xdotool getwindowfocus)" = "$xs_window"
}

no_hall_shown() { [[ -z $(hall_windows) ]]; }

# For the log of a failed check: every window of the hall's screen, shown or not, and where.
tell_hall_windows() {
    local id
    for id in $(timeout 5 xdotool search --all --name "для зрителей" 2>/dev/null); do
        echo "      '$(timeout 5 xdotool getwindowname "$id")' at $(window_place "$id"):" \
            "$(timeout 5 xprop -id "$id" _NET_WM_STATE WM_STATE | tr '\n' ' ')"
    done
    echo "      the host's window at $(window_place "$xs_window")"
}

# The process of the hall's screen, by its window's _NET_WM_PID.
hall_pid() {
    local ids
    mapfile -t ids < <(hall_windows)
    ((${#ids[@]} == 1)) &&
        timeout 5 xprop -id "${ids[0]}" _NET_WM_PID | awk '{ print $3 }'
}

# kill_hall: the hall's process, once checked to be a process of its own beside the program under
# test, killed with SIGKILL; its pid in killed_hall.
kill_hall() {
    killed_hall=$(hall_pid)
    check_that "the hall's screen is a process of its own ($killed_hall)" \
        test -n "$killed_hall" -a "$killed_hall" != "$xs_program_pid"
    kill -9 "$killed_hall"
}

# hall_back_since PID TITLE: a hall's screen other than process PID's shows TITLE on the projector
# (the window of PID, killed, may stand there a moment still).
hall_back_since() {
    hall_shows "$2" && [[ $(hall_pid) != "$1" ]]
}

# The socket that the hall's screen of the session listens at.
hall_socket() {
    local path
    for path in "$XDG_RUNTIME_DIR"/quizkit-hall-*; do
        [[ -S $path ]] && echo "$path"
    done
}

# hall_programs_are N: N programs of the kit are connected to the hall that listens: the
# system's table of local sockets names the hall's path for its listening socket and for each
# connection it took.
hall_programs_are() {
    local socket
    socket=$(hall_socket)
    [[ -n $socket ]] || return 1
    (($(awk -v path="$socket" '$NF == path' /proc/net/unix | wc -l) == $1 + 1))
}

# check_board LABEL PROGRAM CONTROL[=TEXT]...: the right monitor shows PROGRAM's board with the
# teams' names, as the kit draws it.
check_board() {
    check_form_shown "$1" "$2" "$hall_place" --hall --teams "$team1" "$team2" "${@:3}"
}

# check_title_card LABEL: the right monitor shows the title card with the show's and the teams'
# names and the totals of a.txt, as the kit draws it.
check_title_card() {
    check_form_shown "$1" title "$hall_place" "$show" "$team1" "$team2" 55 32
}
