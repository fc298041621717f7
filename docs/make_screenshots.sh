#!/usr/bin/env bash
# make_screenshots.sh: pictures of every program of the kit, for the docs.
#
# Usage: docs/make_screenshots.sh BUILD/bin [OUTPUT_DIR]
#   BUILD/bin    the folder the programs were built into (finale, big, triple, double, wrong,
#                reckoner, round), with form_geometry, which tells where their controls stand,
#                and form_picture, which reads round's boxes off the screen
#   OUTPUT_DIR   where <program>.png and round_crib.png go; default: the folder of this
#                script (docs/)
#
# Each program runs on a private Xvfb of its own, driven with the helpers of
# tests/e2e/x_session.sh: a little realistic content is typed and clicked in, the values it
# shows are read back (the script stops with an error if a known one is wrong, so a broken
# build never ends up in the docs), then the window alone is saved as a PNG. The scoreboards
# and round run in a temporary folder holding a.txt with "0" and "0", removed afterwards;
# round plays the example questions. round_crib.png is round's crib cut out of its window, a
# question of its own with an answer too long for its line.
#
# Packages needed (Debian): imagemagick (import, identify, convert), and those of the e2e tests:
# xvfb, xdotool, xclip, x11-utils, x11-xserver-utils.
# shellcheck disable=SC2154  # the boxes of the controls are arrays that load_boxes sets
set -u

[[ $# -ge 1 ]] || { echo "usage: $0 BUILD/bin [OUTPUT_DIR]" >&2; exit 2; }
bindir=$(realpath -e "$1") || { echo "make_screenshots: no folder '$1'" >&2; exit 2; }
here=$(dirname "$(realpath -e "${BASH_SOURCE[0]}")")
outdir=$(realpath -m "${2:-$here}")
lib=$here/../tests/e2e/x_session.sh
[[ -f $lib ]] || { echo "make_screenshots: $lib not found" >&2; exit 2; }
for tool in /usr/bin/import /usr/bin/identify /usr/bin/convert; do
    [[ -x $tool ]] || { echo "make_screenshots: $tool not found: install imagemagick" >&2; exit 2; }
done
export XS_GEOMETRY_TOOL=$bindir/form_geometry
[[ -x $XS_GEOMETRY_TOOL ]] || { echo "make_screenshots: no form_geometry in $bindir" >&2; exit 2; }
mkdir -p "$outdir"

# --- helpers, used inside the subshell of one program (x_session.sh sourced there) ---------

# expect_box LABEL EXPECTED X Y W H: the box reads EXPECTED, or the picture is not taken.
expect_box() {
    local label=$1 expected=$2 got
    shift 2
    got=$(read_box "$@") || xs_die "could not read $label"
    [[ $got == "$expected" ]] || xs_die "$label reads '$got', expected '$expected'"
    echo "  $label: $got"
}

# show_box LABEL X Y W H: print what the box reads (values the script does not know ahead);
# an empty box means the click did nothing, and no picture is taken.
show_box() {
    local label=$1 got
    shift
    got=$(read_box "$@") || xs_die "could not read $label"
    [[ -n $got ]] || xs_die "$label is empty"
    echo "  $label: $got"
}

# leave_in X Y W H: put the text cursor at the end of that box, as a person leaves it: reading
# the boxes selected their text, and a focused box would show its selection in the picture.
leave_in() {
    click_box "$@"
    press_keys End
}

# save_window FILE: PNG of the program's window alone (client area, no frame: there is no
# window manager), checked to be the size of the window.
save_window() {
    local file=$1 size want
    want=$(xs_geometry | awk '{ print $3 "x" $4 }')
    # The pointer off the window, so no button is drawn as hovered.
    timeout 5 xdotool mousemove 1279 1023 || xs_die "could not move the pointer away"
    # Let the last repaints (hover gone, cursor moved) reach the screen; a picture, not a
    # check, so a short pause is all it takes.
    sleep 0.5
    timeout 30 /usr/bin/import -window "$xs_window" "png:$file" || xs_die "import failed"
    size=$(/usr/bin/identify -format '%wx%h' "$file") || xs_die "cannot read back $file"
    [[ $size == "$want" ]] || xs_die "$file is $size, the window is $want"
    echo "  saved $file ($size)"
}

# --- what is typed and clicked in each program ----------------------------------------------

scene_finale() {
    # Each player's answer in row 1, its row button and its points; the "Итог" buttons, totals.
    load_boxes Text1 Command1 Text2 Text13 Command8 Text12 Command6 Command13 Text11 Text23
    click_box "${Text1[@]}"
    type_text "Гуньку"
    click_box "${Command1[@]}"
    expect_box "Text2 (points for «Гуньку»)" 35 "${Text2[@]}"
    click_box "${Text13[@]}"
    type_text "труба"
    click_box "${Command8[@]}"
    expect_box "Text12 (points for «труба»)" 0 "${Text12[@]}"
    click_box "${Command6[@]}"
    click_box "${Command13[@]}"
    expect_box "Text11 (first player's total)" 35 "${Text11[@]}"
    expect_box "Text23 (grand total)" 35 "${Text23[@]}"
    leave_in "${Text13[@]}"
}

scene_big() {
    load_boxes Text1 Command1 Text2 Text13 Command8 Text12 Command6 Command13 Text23
    click_box "${Text1[@]}"
    type_text "суп"
    click_box "${Command1[@]}"
    expect_box "Text2 (points for «суп»)" 1 "${Text2[@]}"
    click_box "${Text13[@]}"
    type_text "чай"
    click_box "${Command8[@]}"
    expect_box "Text12 (points for «чай»)" 2 "${Text12[@]}"
    click_box "${Command6[@]}"
    click_box "${Command13[@]}"
    expect_box "Text23 (grand total)" 3 "${Text23[@]}"
    leave_in "${Text13[@]}"
}

# scoreboard: 3 and 5 points recorded once, in any of the three scoreboards.
scoreboard() {
    # The points of each team in this round, the button "результат игры", the totals.
    load_boxes Text1 Text2 Command1 Text3 Text4
    fill_box "${Text1[@]}" 3
    fill_box "${Text2[@]}" 5
    click_box "${Command1[@]}"
    show_box "total of team 1" "${Text3[@]}"
    show_box "total of team 2" "${Text4[@]}"
    leave_in "${Text2[@]}"
}

scene_triple() {
    scoreboard
    xs_retry 5 xs_file_is a.txt $'3\n5\n' || xs_die "a.txt does not hold 3 and 5"
}
scene_double() { scoreboard; }
scene_wrong() { scoreboard; }

scene_reckoner() {
    load_boxes Text1 PLUS=Command1 EQUALS=Command4
    type_text "12"                 # the box has the focus at start
    click_box "${PLUS[@]}"
    click_box "${Text1[@]}"        # back into the box: the click gave "+" the focus
    type_text "3"
    click_box "${EQUALS[@]}"
    expect_box "Text1 (12 + 3 =)" 15 "${Text1[@]}"
    press_keys End
}

# round: the example questions; two answers turned over, a cross, the bank doubled and given to
# the first team. Its boxes take no focus, so they are read off the screen (form_picture).
scene_round() {
    local answer w h
    for answer in полотенце "крем от загара" шляпа; do
        type_text "$answer"
        press_keys Return
    done
    press_keys ctrl+2 F9
    xs_retry 5 xs_file_is a.txt $'110\n0\n' || xs_die "a.txt does not hold 110 and 0"
    read -r _ _ w h < <(xs_geometry)
    xs_retry 5 timeout 30 "$bindir/form_picture" round "${w}x$h+$xs_origin_x+$xs_origin_y" \
        Place1=полотенце Points1=30 "Place2=крем от загара" Points2=25 Crosses=X Bank=110 \
        Total1=110 Total2=0 >/dev/null || xs_die "round does not show the two answers and 110"
    echo "  round shows «полотенце», «крем от загара», a cross, the bank 110 and the totals"
}

# shoot PROGRAM "TITLE" [scoreboard [ARGUMENT...]]: run one program (with those arguments) on
# its own Xvfb, play its scene, save docs/PROGRAM.png. A subshell: its own X server, stopped when it ends.
shoot() (
    local program=$1 title=$2 kind=${3:-}
    # shellcheck source=SCRIPTDIR/../tests/e2e/x_session.sh
    source "$lib"
    echo "$program: «$title»"
    if [[ $kind == scoreboard ]]; then
        make_temp_dir "screenshot_$program"
        printf '0\n0\n' >"$xs_made_dir/a.txt"
        cd "$xs_made_dir" || exit 1
    fi
    start_xvfb
    start_program "$bindir/$program" "${@:4}"
    set_geometry "$program"
    wait_window "$title" "${xs_client_size[@]}"
    "scene_$program"
    save_window "$outdir/$program.png"
)

# The questions of the crib's picture: the fifth answer longer than its line of the crib.
crib_questions='вопрос;ответ;очки;текст вопроса
1;Москва;40;Какой город вы покажете гостю из другой страны?
1;Санкт-Петербург / Питер;30
1;Казань;12
1;Сочи;7
1;Нижний Новгород на слиянии Оки и Волги / Нижний Новгород;6
1;Калининград;3
'

# shoot_crib: round playing crib_questions, the first answer turned over, on its own Xvfb; its
# crib (the question's line down to the last answer's, with a margin) saved as round_crib.png.
shoot_crib() (
    local window x y w h
    # shellcheck source=SCRIPTDIR/../tests/e2e/x_session.sh
    source "$lib"
    echo "round's crib"
    make_temp_dir screenshot_crib
    printf '0\n0\n' >"$xs_made_dir/a.txt"
    printf '%s' "$crib_questions" >"$xs_made_dir/crib.csv"
    cd "$xs_made_dir" || exit 1
    start_xvfb
    start_program "$bindir/round" "$xs_made_dir/crib.csv"
    set_geometry round
    wait_window "Табло раунда — crib.csv" "${xs_client_size[@]}"
    type_text "Москва"
    press_keys Return
    read -r _ _ w h < <(xs_geometry)
    xs_retry 5 timeout 30 "$bindir/form_picture" round "${w}x$h+$xs_origin_x+$xs_origin_y" \
        Place1=Москва Points1=40 Place5=5 Bank=40 >/dev/null ||
        xs_die "round does not show «Москва» turned over"
    window=$xs_made_dir/window.png
    save_window "$window"
    load_boxes Crib Crib8
    x=$((Crib[0] - 8)) y=$((Crib[1] - 8))
    w=$((Crib8[0] + Crib8[2] + 8 - x)) h=$((Crib8[1] + Crib8[3] + 8 - y))
    timeout 30 /usr/bin/convert "$window" -crop "${w}x$h+$x+$y" +repage -strip \
        "png:$outdir/round_crib.png" || xs_die "convert failed"
    echo "  saved $outdir/round_crib.png (${w}x$h)"
)

failed=()
shoot finale "Большая игра" || failed+=(finale)
shoot big "Большая игра" || failed+=(big)
shoot triple "Тройная игра" scoreboard || failed+=(triple)
shoot double "Двойная игра" scoreboard || failed+=(double)
shoot wrong "Игра наоборот" scoreboard || failed+=(wrong)
shoot reckoner "Калькулятор" || failed+=(reckoner)
shoot round "Табло раунда — round.csv" scoreboard "$here/../examples/round.csv" || failed+=(round)
shoot_crib || failed+=(round_crib)

if ((${#failed[@]} > 0)); then
    echo "make_screenshots: no picture for: ${failed[*]}" >&2
    exit 1
fi
echo "make_screenshots: 8 pictures in $outdir"
