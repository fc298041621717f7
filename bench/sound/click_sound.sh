#!/usr/bin/env bash
# The sound benchmark of the real window: `finale` on a private Xvfb, its sound going to a
# private PulseAudio server with a null sink (as the sound tests start it,
# tests/sound/sound_session.sh), and bench_click_sound against them: a click on a row button to
# its «неверно» at the sink, and the final game's clock (1 s) from its deadline to «время».
# With -b, `round` with the example questions instead: a team's button in the face-off, F2 then
# F3, from F3's press to its «кнопка» at the sink.
# Usage: bench/sound/click_sound.sh BIN_FOLDER [-n CLICKS] [-z ZEROES]
#        bench/sound/click_sound.sh BIN_FOLDER -b [-n PRESSES]
set -u
usage="usage: $0 BIN_FOLDER [-n CLICKS] [-z ZEROES] | $0 BIN_FOLDER -b [-n PRESSES]"
[[ $# -ge 1 ]] || { echo "$usage" >&2; exit 2; }
bin=$(realpath "$1")
shift
buttons=false
[[ ${1:-} == -b ]] && { buttons=true; shift; }
examples=$(realpath "$(dirname "${BASH_SOURCE[0]}")/../../examples")
# shellcheck source=../../tests/sound/sound_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../tests/sound/sound_session.sh"
export XDG_DATA_HOME=$ss_tmp/no-data # the kit's own sounds, whatever the user keeps
mkdir -p "$XDG_CONFIG_HOME/quizkit"
printf '[countdown]\nfirst=1\nsecond=1\n' >"$XDG_CONFIG_HOME/quizkit/quizkit.conf"
start_pulseaudio ""
# A private X server; its display number comes back on a file descriptor.
"${ss_launch[@]}" Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp \
    3>"$ss_tmp/display" >"$ss_tmp/xvfb.log" 2>&1 &
ss_pids+=("$!")
retry_for 30 grep -qsE '^[0-9]+$' "$ss_tmp/display" || ss_die "Xvfb did not start"
DISPLAY=:$(head -n 1 "$ss_tmp/display")
export DISPLAY
if $buttons; then
    # round keeps its a.txt in the folder it starts in: the session's own.
    cd "$ss_tmp" || exit 2
    "$bin/bench_click_sound" -k F2,F3 "$@" "$bin/round" "$examples/round.csv"
    exit
fi
# The second player's first row button, whose empty answer scores nothing.
read -r x y w h < <("$bin/form_geometry" finale Command8)
"$bin/bench_click_sound" "$@" $((x + w / 2)) $((y + h / 2)) "$bin/finale"
