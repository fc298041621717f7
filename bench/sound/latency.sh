#!/usr/bin/env bash
# The sound benchmark: a private PulseAudio server with a null sink (as the sound tests start
# it, tests/sound/sound_session.sh), and bench_sound_latency against it: from play() to the
# first loud sample at the sink, 50 presses of «верно», the median and the slowest.
# Usage: bench/sound/latency.sh BIN_FOLDER [-n PRESSES]
set -u
[[ $# -ge 1 ]] || { echo "usage: $0 BIN_FOLDER [-n PRESSES]" >&2; exit 2; }
bin=$1
shift
# shellcheck source=../../tests/sound/sound_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../tests/sound/sound_session.sh"
export XDG_DATA_HOME=$ss_tmp/no-data   # the kit's own sounds, whatever the user keeps
start_pulseaudio
"$bin/bench_sound_latency" "$@" quiz.monitor
