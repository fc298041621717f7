#!/usr/bin/env bash
# End-to-end test of the way back from full screen, for every program of the kit, under a
# window manager (openbox) on a 1920x1080 screen. Each program of the table below is started (at
# its place in the kit's cascade), moved by the user if the table says so (its title
# bar dragged with the mouse, or moved by a request to the window manager), zoomed with
# Ctrl+Plus if the table says so; then, once for each key of its last column, F11 makes it fill
# the screen and that key (Esc or F11) brings it back: the window manager's frame must be
# exactly where it was and as large as it was, title bar included, and the window's inside too.
# Usage: full_screen_return_e2e.sh /path/to/form_geometry PROGRAM=/path/to/binary...
#   with a binary for each program of the table (finale, big, triple, double, wrong, reckoner).
set -u

[[ $# -ge 2 ]] ||
    { echo "usage: $0 /path/to/form_geometry PROGRAM=/path/to/binary..." >&2; exit 2; }
XS_GEOMETRY_TOOL=$(realpath -e "$1") ||
    { echo "full_screen_return_e2e: no form_geometry at '$1'" >&2; exit 2; }
export XS_SCREEN=1920x1080x24 XS_GEOMETRY_TOOL
shift
declare -A binaries=()
for pair in "$@"; do
    [[ $pair == ?*=?* ]] ||
        { echo "full_screen_return_e2e: '$pair' is not PROGRAM=PATH" >&2; exit 2; }
    binaries[${pair%%=*}]=$(realpath -e "${pair#*=}") ||
        { echo "full_screen_return_e2e: no program at '${pair#*=}'" >&2; exit 2; }
done

# shellcheck source=x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

# program | window title | where it starts | how the user moves it | zoom | the keys that bring
# it back, in turn. Each program starts at its own place in the kit's cascade, its inside 40
# pixels right and down from the one before, the first at (4,30) below a title bar. A zoom that
# pushes a window against the screen's edge moves it back onto the screen (finale and reckoner
# below).
cases=(
    "finale   | Большая игра  | 4 30    | moved to 850 300   | 110 | Escape F11"
    "big      | Большая игра  | 44 70   | stays              | 100 | F11 Escape"
    "triple   | Тройная игра  | 84 110  | stays              | 100 | Escape F11"
    "double   | Двойная игра  | 124 150 | dragged by 300 150 | 120 | F11 Escape"
    "wrong    | Игра наоборот | 164 190 | moved to 1200 500  | 100 | Escape F11"
    "reckoner | Калькулятор   | 204 230 | dragged by 700 450 | 130 | F11 Escape"
)

screen_size=${XS_SCREEN%x*}
trim() { local text=${1#"${1%%[! ]*}"}; printf '%s' "${text%"${text##*[! ]}"}"; }

# check_same LABEL EXPECTED GOT: reported as ok when GOT is EXPECTED.
check_same() {
    xs_report "$([[ $3 == "$2" ]] && echo 1 || echo 0)" "$1" "$2" "$3"
}

# geometry_is READER EXPECTED: READER (xs_geometry for the window's inside, frame_geometry for
# the window manager's frame) prints EXPECTED, x y w h on screen.
geometry_is() { [[ $("$1") == "$2" ]]; }

full_screen_state() {
    timeout 5 xprop -id "$xs_window" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN
}
normal_state() { ! full_screen_state; }

# The user drags the window's title bar by dx dy with the mouse, from the middle of the bar, at
# a hand's pace: motion that comes before openbox has taken the pointer for the move is lost.
drag_title_bar() {
    local frame_x frame_y frame_w inside_y x y
    read -r frame_x frame_y frame_w _ < <(frame_geometry)
    read -r _ inside_y _ _ < <(xs_geometry)
    x=$((frame_x + frame_w / 2)) y=$(((frame_y + inside_y) / 2))
    timeout 10 xdotool mousemove "$x" "$y" sleep 0.1 mousedown 1 sleep 0.2 \
        mousemove $((x + 10)) $((y + 10)) sleep 0.2 mousemove $((x + $1)) $((y + $2)) sleep 0.2 \
        mouseup 1 || xs_die "could not drag the title bar"
}

# move_window HOW: as the column "how the user moves it" says; waits until the window is there.
move_window() {
    local how=$1 x y w h dx dy
    read -r x y w h < <(xs_geometry)
    case $how in
    stays) return 0 ;;
    "moved to "*)
        read -r _ _ x y <<<"$how"
        timeout 5 xdotool windowmove "$xs_window" "$x" "$y" || xs_die "could not move the window"
        ;;
    "dragged by "*)
        read -r _ _ dx dy <<<"$how"
        drag_title_bar "$dx" "$dy"
        x=$((x + dx)) y=$((y + dy))
        ;;
    *) xs_die "no way to move a window: '$how'" ;;
    esac
    xs_retry 5 geometry_is xs_geometry "$x $y $w $h" ||
        xs_die "the window did not move to $x,$y (it is at $(xs_geometry))"
}

# settled READER EXPECTED: what READER prints once it prints EXPECTED (5 s at most) and half a
# second later, for a window manager or a program could still move the window once more right
# after it looked right.
settled() {
    xs_retry 5 geometry_is "$1" "$2"
    sleep 0.5
    "$1"
}

make_temp_dir full_screen_return_e2e
printf '0\n0\n' >"$xs_made_dir/a.txt" # the scoreboards' totals, should a click happen
cd "$xs_made_dir" || exit 1

start_xvfb
start_window_manager

for row in "${cases[@]}"; do
    IFS='|' read -r program title start how zoom keys <<<"$row"
    program=$(trim "$program") title=$(trim "$title") start=$(trim "$start")
    how=$(trim "$how") zoom=$(trim "$zoom") keys=$(trim "$keys")
    [[ -n ${binaries[$program]:-} ]] || xs_die "no binary given for $program"
    echo "== $program: $how, at $zoom %, back with $keys"

    show_program "$program" "$title" "${binaries[$program]}"
    check_same "$program starts with its inside at its place" "$start" "$xs_origin_x $xs_origin_y"
    move_window "$how"
    for ((step = 100; step < zoom; step += 10)); do
        press_keys ctrl+plus
    done
    set_geometry "$program" --zoom "$zoom"
    wait_client_size "${xs_client_size[@]}"

    for key in $keys; do
        frame=$(frame_geometry)
        inside=$(xs_geometry)
        echo "   frame at $frame, inside at $inside; F11, then $key"
        press_keys F11
        set_geometry "$program" --full-screen "$screen_size"
        wait_client_size "${xs_client_size[@]}"
        check_that "$program is full screen (_NET_WM_STATE_FULLSCREEN)" xs_retry 5 full_screen_state
        check_same "$program in full screen: its frame" "0 0 ${screen_size/x/ }" "$(frame_geometry)"

        press_keys "$key"
        check_same "$program back after $key: its frame" "$frame" \
            "$(settled frame_geometry "$frame")"
        check_same "$program back after $key: its inside" "$inside" \
            "$(settled xs_geometry "$inside")"
        check_that "$program is no longer full screen" xs_retry 5 normal_state
    done
    stop_program
done

finish_checks full_screen_return_e2e
