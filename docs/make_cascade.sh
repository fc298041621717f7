#!/usr/bin/env bash
# make_cascade.sh: pictures of the kit's windows on a laptop's screen, for the docs: several
# programs opened one after another for the first time (each clear of the title bars of those
# before it, as the room allows), and the help of F1 over the last of them.
#
# Usage: docs/make_cascade.sh BUILD/bin [OUTPUT_DIR]
#   BUILD/bin    the folder the programs were built into (round, triple, reckoner, finale)
#   OUTPUT_DIR   where cascade_1366x768.png and help_1366x768.png go; default: docs/
#
# The programs run on a private Xvfb of 1366x768 under openbox, which leaves 32 pixels at the
# bottom free for a panel, as a laptop's desktop does, with the helpers of
# tests/e2e/x_session.sh (which keeps their settings in a folder of the session's own, so that
# each opens as for the first time), in a temporary folder holding a.txt with "0" and "0";
# round plays a copy of the example questions there.
#
# Packages needed (Debian): imagemagick (import), openbox, and those of the e2e tests: xvfb,
# xdotool, xclip, x11-utils, x11-xserver-utils.
set -u

[[ $# -ge 1 ]] || { echo "usage: $0 BUILD/bin [OUTPUT_DIR]" >&2; exit 2; }
bindir=$(realpath -e "$1") || { echo "make_cascade: no folder '$1'" >&2; exit 2; }
here=$(dirname "$(realpath -e "${BASH_SOURCE[0]}")")
outdir=$(realpath -m "${2:-$here}")
for tool in /usr/bin/import /usr/bin/convert; do
    [[ -x $tool ]] || { echo "make_cascade: $tool not found: install imagemagick" >&2; exit 2; }
done
mkdir -p "$outdir"

export XS_SCREEN=1366x768x24
# shellcheck source=../tests/e2e/x_session.sh
source "$here/../tests/e2e/x_session.sh"

# told_where_it_stands PROGRAM: the program has told the others where its window's frame
# stands, as the window manager framed it.
told_where_it_stands() {
    local x y w h
    read -r x y w h < <(frame_geometry)
    grep -qx "frame=@Rect($x $y $w $h)" "$XDG_CONFIG_HOME/quizkit/$1.conf" 2>/dev/null
}

# open_program PROGRAM TITLE [ARGS...]: started, its window shown and its place told.
open_program() {
    local program=$1 title=$2
    shift 2
    start_program "$bindir/$program" "$@"
    wait_window "$title"
    xs_retry 10 told_where_it_stands "$program" || xs_die "$program did not tell its place"
}

# help_shown: the help stands over the window, a second window of the program so titled.
help_shown() {
    [[ $(list_windows "$1" | wc -l) -ge 2 ]]
}

# save_screen FILE: the whole screen, once the last repaints are out (a picture, not a check,
# so a short pause is all it takes), in 64 colours: a picture for the docs, kept small.
save_screen() {
    timeout 5 xdotool mousemove 1365 767 || xs_die "could not move the pointer away"
    sleep 0.5
    timeout 30 /usr/bin/import -window root "png:$xs_tmp/screen.png" || xs_die "import failed"
    /usr/bin/convert "$xs_tmp/screen.png" -dither None -colors 64 "PNG8:$1" ||
        xs_die "could not write $1"
    echo "saved $1 ($(stat -c %s "$1") bytes)"
}

make_temp_dir make_cascade
printf '0\n0\n' >"$xs_made_dir/a.txt"
cp "$here/../examples/round.csv" "$xs_made_dir/" || exit 1
cd "$xs_made_dir" || exit 1
sed 's|<bottom>0</bottom>|<bottom>32</bottom>|' /etc/xdg/openbox/rc.xml >"$xs_made_dir/openbox.xml" ||
    exit 1
export XS_OPENBOX_RC=$xs_made_dir/openbox.xml
start_xvfb
start_window_manager

round_title="Табло раунда — round.csv"
open_program round "$round_title" round.csv
round_pid=$xs_program_pid round_window=$xs_window
open_program triple "Тройная игра"
open_program reckoner "Калькулятор"
open_program finale "Большая игра"
save_screen "$outdir/cascade_1366x768.png"

xs_program_pid=$round_pid # the program whose windows list_windows looks for
focus_window "$round_window"
press_keys F1
xs_retry 10 help_shown "$round_title" || xs_die "F1 showed no help"
save_screen "$outdir/help_1366x768.png"
press_keys Escape
