#!/usr/bin/env bash
# A screen reader's view of the real `finale` and `round` on a private Xvfb, over a real
# accessibility bus:
# a private D-Bus session, on which at-spi2-core's bus launcher and registry start on demand
# as on a desktop, with accessibility switched on the way Orca switches it on. Run with the
# kit's start-up settings unchanged, so it shows that they leave Qt's AT-SPI bridge working.
# Then F7 starts the final game's clock, which it reads in seconds left, and F12 puts the board
# on the hall's screen (quizkit-hall), which the screen reader must see as one picture. Then
# `round`, started with the example questions: its places named by what they show, a place
# turned over through its button's action.
# Usage: screen_reader.sh /path/to/finale /path/to/form_geometry /path/to/round /path/to/examples
set -u

[[ $# -ge 4 ]] || {
    echo "usage: $0 /path/to/finale /path/to/form_geometry /path/to/round /path/to/examples" >&2
    exit 2
}
binary=$(realpath -e "$1") || exit 2
export XS_GEOMETRY_TOOL=$2
round=$(realpath -e "$3") || exit 2
questions=$(realpath -e "$4/round.csv") || exit 2
here=$(dirname "${BASH_SOURCE[0]}")

# shellcheck source=x_session.sh
source "$here/x_session.sh"

make_temp_dir screen_reader_home
export HOME=$xs_made_dir    # what the bus launcher and dconf keep stays in here

start_xvfb
start_accessibility_bus

show_program finale "Большая игра" "$binary"

timeout 60 /usr/bin/python3 "$here/screen_reader_view.py" "$(basename "$binary")" ||
    xs_failures=$((xs_failures + 1))
# The final game's clock, started with F7, says how many seconds are left.
press_keys F7
timeout 60 /usr/bin/python3 "$here/screen_reader_view.py" "$(basename "$binary")" --clock ||
    xs_failures=$((xs_failures + 1))
# The hall's screen, with the board on air by F12, is one picture to a screen reader.
press_keys F12
timeout 60 /usr/bin/python3 "$here/screen_reader_view.py" "$(basename "$binary")" --audience ||
    xs_failures=$((xs_failures + 1))
stop_program

# The round's board: what its places say, before and after one is turned over.
make_temp_dir screen_reader_show # its a.txt, made by nothing here, would go in there
cd "$xs_made_dir" || xs_die "cannot enter $xs_made_dir"
show_program round "Табло раунда — round.csv" "$round" "$questions"
timeout 60 /usr/bin/python3 "$here/screen_reader_view.py" round --round ||
    xs_failures=$((xs_failures + 1))
finish_checks screen_reader
