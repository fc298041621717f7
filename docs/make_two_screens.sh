#!/usr/bin/env bash
# make_two_screens.sh: pictures of the hall's screen at work, for the docs: a desktop of two
# monitors, the host's window on the left (the host's laptop) and the hall's screen (F12,
# quizkit-hall) full screen on the right (the projector); one of finale on air
# (two_screens.png), one of round on air (round_two_screens.png), and the title card once round
# is off air again (hall_title_card.png), round's question read out to the hall with F7
# (round_question_on_air.png), and round's face-off won by the second team (round_face_off.png),
# and the final game won, its grand total in gold (finale_win.png).
# quizkit.conf names the show and the teams.
#
# Usage: docs/make_two_screens.sh BUILD/bin [OUTPUT_DIR]
#   BUILD/bin    the folder the kit was built into: finale, round, and the helpers of the
#                end-to-end tests x_screen, form_geometry and form_picture
#   OUTPUT_DIR   where the pictures go; default: the folder of this script (docs/)
#
# The desktop is the two-monitor Xorg of the end-to-end tests (start_two_monitors in
# tests/e2e/x_session.sh), run as root, with openbox. In finale the host reveals two answers
# («Гуньку», 35 points, and «оранжевая рубашка», longer than its box, 18), starts the final
# game's clock (F7) and types a third answer without revealing it. In round, playing the example
# questions in a folder whose a.txt holds 120 and 95, the host types two answers that turn over
# and a wrong one (a cross), doubles the bank, and types a fourth answer without Enter. The script checks that the right monitor shows
# what was revealed and not what was only typed, against the kit's own drawing (form_picture),
# so that a broken build never ends up in the docs. The whole desktop (two 1920x1080 monitors)
# is then scaled down to 1600 pixels across.
#
# Packages needed (Debian): imagemagick (convert, identify), and those of the e2e tests:
# xserver-xorg-core, xserver-xorg-video-dummy, openbox, xdotool, xclip, x11-utils,
# x11-xserver-utils.
# shellcheck disable=SC2154  # the boxes of the controls are arrays that load_boxes sets
set -u

[[ $# -ge 1 ]] || { echo "usage: $0 BUILD/bin [OUTPUT_DIR]" >&2; exit 2; }
bindir=$(realpath -e "$1") || { echo "make_two_screens: no folder '$1'" >&2; exit 2; }
here=$(dirname "$(realpath -e "${BASH_SOURCE[0]}")")
outdir=$(realpath -m "${2:-$here}")
width=1600 # of the picture
for tool in /usr/bin/convert /usr/bin/identify; do
    [[ -x $tool ]] || { echo "make_two_screens: $tool not found: install imagemagick" >&2; exit 2; }
done
for tool in finale round quizkit-hall x_screen form_geometry form_picture; do
    [[ -x $bindir/$tool ]] || { echo "make_two_screens: no $tool in $bindir" >&2; exit 2; }
done
export XS_MONITOR=1920x1080 XS_SCREEN_TOOL=$bindir/x_screen XS_GEOMETRY_TOOL=$bindir/form_geometry
export XS_PICTURE_TOOL=$bindir/form_picture
mkdir -p "$outdir"


# expect_box LABEL EXPECTED X Y W H: the host's box reads EXPECTED, or no picture is taken.
expect_box() {
    local label=$1 expected=$2 got
    shift 2
    got=$(read_box "$@") || xs_die "could not read $label"
    [[ $got == "$expected" ]] || xs_die "$label reads '$got', expected '$expected'"
    echo "  $label: $got"
}

# hall_shows PROGRAM CONTROL[=TEXT]...: the right monitor shows PROGRAM's form with those texts
# and the teams' names.
hall_shows() { form_shown "$1" "$hall_place" --hall --teams "$team1" "$team2" "${@:2}"; }

show="Летний кубок" team1="Физики" team2="Лирики"

# hall_open TITLE: the hall's screen, a process of its own, has one visible window titled TITLE.
hall_open() { [[ $(hall_windows "$1" | grep -c .) == 1 ]]; }

scene_finale() {
    show_program finale "Большая игра" "$bindir/finale"
    load_boxes Text1 Command1 Text2 Text3 Command2 Text4 Text13
    press_keys F12
    xs_retry 10 hall_open "Большая игра — экран для зрителей" ||
        xs_die "F12 opened no audience screen"
    click_box "${Text1[@]}"
    type_text "Гуньку"
    click_box "${Command1[@]}"
    expect_box "Text2 (points for «Гуньку»)" 35 "${Text2[@]}"
    click_box "${Text3[@]}"
    type_text "оранжевая рубашка"
    click_box "${Command2[@]}"
    expect_box "Text4 (points for «оранжевая рубашка»)" 18 "${Text4[@]}"
    click_box "${Text13[@]}"
    type_text "труба"
    expect_box "Text13 (typed, not revealed)" "труба" "${Text13[@]}"
    # read_box selected the text: the cursor goes to its end, as a person leaves it.
    press_keys End
    xs_retry 5 hall_shows finale Text1=Гуньку Text2=35 "Text3=оранжевая рубашка" Text4=18 \
        Text13= || xs_die "the right monitor does not show the two answers with Text13 empty"
    echo "  the right monitor shows «Гуньку», «оранжевая рубашка» whole, and not «труба»"
    press_keys F7 # the first player's 20 seconds, counting on both screens
}

scene_round() {
    # An evening under way: the teams' totals so far in a.txt of the show's folder.
    make_temp_dir two_screens_round
    printf '120\n95\n' >"$xs_made_dir/a.txt"
    cd "$xs_made_dir" || xs_die "cannot enter $xs_made_dir"
    show_program round "Табло раунда — round.csv" "$bindir/round" "$here/../examples/round.csv"
    press_keys F12
    xs_retry 10 hall_open "Табло раунда — экран для зрителей" ||
        xs_die "F12 opened no audience screen"
    local answer
    for answer in полотенце "крем от загара" шляпа; do
        type_text "$answer"
        press_keys Return
    done
    press_keys ctrl+2
    type_text "зонт" # said, not yet judged
    # The bank's large figures are compared within a few levels (see form_picture).
    xs_retry 5 hall_shows round --tolerance 32 Place1=полотенце Points1=30 \
        "Place2=крем от загара" Points2=25 Place4=4 Crosses=X Bank=110 Multiplier=×2 \
        Total1=120 Total2=95 ||
        xs_die "the right monitor does not show the two answers, a cross and the bank 110"
    echo "  the right monitor shows «полотенце», «крем от загара», a cross and 110, not «зонт»"
}

scene_question() {
    scene_round
    press_keys F7 # the question's text to the hall, wrapped as large as fits its box
    xs_retry 5 hall_shows round --tolerance 32 "Question=Что берут с собой на пляж?" Bank=110 ||
        xs_die "the right monitor does not show the question's text"
    echo "  the right monitor shows «Что берут с собой на пляж?»"
}

scene_face_off() {
    scene_round
    press_keys F2 F4 # the face-off: the second team's button first
    # Compared once the halo's pulse is over and it glows steadily. The halo's frames repaint the
    # board under it in pieces, and the large figures beside the teams' names, filled as
    # outlines, come out a little further apart on the screen and in memory than elsewhere.
    xs_retry 5 hall_shows round --glow Label4=lit --tolerance 40 Label3 Label4 Total1=120 \
        Total2=95 || xs_die "the right monitor does not show the second team's name lit"
    echo "  the right monitor shows $team2 lit"
}

# five_top_answers: the top answer of each question typed and revealed with Enter, from the
# answer box that has the focus, then Enter on that player's «Итог».
five_top_answers() {
    local answer
    for answer in Гуньку "голубая шляпа" Синеглазку труба Винтик; do
        type_text "$answer"
        press_keys Return
    done
    press_keys Return
}

scene_win() {
    show_program finale "Большая игра" "$bindir/finale"
    load_boxes Text1 Text13
    press_keys F12
    xs_retry 10 hall_open "Большая игра — экран для зрителей" ||
        xs_die "F12 opened no audience screen"
    click_box "${Text1[@]}"
    five_top_answers
    click_box "${Text13[@]}"
    five_top_answers
    # Compared once the halo's pulse is over and it glows steadily.
    xs_retry 8 hall_shows finale --glow Text23=gold --tolerance 32 Text11=180 Text22=180 \
        Text23=360 || xs_die "the right monitor does not show the grand total 360 in gold"
    echo "  the right monitor shows the pair's 360 in gold"
}

scene_title() {
    scene_round
    press_keys F12 # off air: the title card
    xs_retry 10 hall_open "Экран для зрителей" || xs_die "F12 left no title card"
    xs_retry 5 form_shown title "$hall_place" "$show" "$team1" "$team2" 120 95 ||
        xs_die "the right monitor does not show the title card of the show: $xs_shown_report"
    echo "  the right monitor shows the title card: $show, $team1 120, $team2 95"
}

# shoot PROGRAM PICTURE: PROGRAM's scene on a desktop of its own, saved as PICTURE. A subshell:
# its own X server, stopped when it ends.
shoot() (
    local whole size
    # shellcheck source=SCRIPTDIR/../tests/e2e/x_session.sh
    source "$here/../tests/e2e/x_session.sh"
    start_two_monitors
    start_window_manager
    read -r left_x left_y left_w left_h < <(monitor_geometry "$xs_left_output")
    read -r right_x right_y right_w right_h < <(monitor_geometry "$xs_right_output")
    hall_place="${right_w}x${right_h}+${right_x}+${right_y}"
    # A desktop of a calm colour rather than X's black, and the pointer on the left monitor,
    # where the window then opens.
    timeout 5 xsetroot -solid '#3c4650' || xs_die "xsetroot failed"
    timeout 5 xdotool mousemove $((left_x + left_w / 2)) $((left_y + left_h / 2)) ||
        xs_die "could not move the pointer"

    mkdir -p "$XDG_CONFIG_HOME/quizkit"
    printf '[show]\nname=%s\nteam1=%s\nteam2=%s\n' "$show" "$team1" "$team2" \
        >"$XDG_CONFIG_HOME/quizkit/quizkit.conf"
    echo "$1 on $xs_left_output, the hall's screen on $xs_right_output"
    "scene_$1"

    # The pointer off both windows, in the left monitor's corner, so no button is drawn hovered.
    timeout 5 xdotool mousemove $((left_x + 2)) $((left_y + left_h - 3)) ||
        xs_die "could not move the pointer away"
    sleep 0.5 # the last repaints reach the screen: a picture, not a check
    whole=$xs_tmp/desktop.png
    timeout 30 "$XS_SCREEN_TOOL" shot "$whole" || xs_die "could not read the desktop"
    timeout 60 /usr/bin/convert "$whole" -resize "${width}x" -strip "png:$outdir/$2" ||
        xs_die "convert failed"
    size=$(/usr/bin/identify -format '%wx%h' "$outdir/$2") || xs_die "cannot read back $outdir/$2"
    [[ $size == "${width}x$((width * (left_h > right_h ? left_h : right_h) / (left_w + right_w)))" ]] ||
        xs_die "$2 is $size"
    echo "make_two_screens: saved $outdir/$2 ($size)"
)

shoot finale two_screens.png || exit 1
shoot round round_two_screens.png || exit 1
shoot title hall_title_card.png || exit 1
shoot question round_question_on_air.png || exit 1
shoot face_off round_face_off.png || exit 1
shoot win finale_win.png || exit 1
