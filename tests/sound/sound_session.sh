# shellcheck shell=bash
# sound_session.sh: a private PulseAudio server for the tests of sound, what it plays recorded,
# and a SoundPlayer (play_cues) driven line by line.
#
# Source it from a test script, then:
#   start_pulseaudio [SOCKET]          # a server with one null sink, "quiz", on a socket of its
#                                      # own (or SOCKET); PULSE_SERVER is set for what starts next
#   stop_pulseaudio                    # the server gone, as when it crashes mid-show
#   record FILE                        # the sink's monitor into FILE: raw s16le, 48 kHz, mono
#   stop_recording
#   wait_sounds FILE N                 # until FILE holds N sounds, the last one over
#   is_sound_client NAME               # the program NAME has connected to the server
#   recorded_seconds FILE              # how long FILE is, in seconds
#   record_on FILE SECONDS             # until FILE holds SECONDS more than it did: what was
#                                      # played before is in it by then
#   start_player [VAR=value...]        # play_cues, its output in $ss_tmp/player.log
#   send right pause\ 500 time         # commands to the player, one per argument
#   wait_line "state Ready"            # until the player has printed a line that begins so
#   stop_player                        # "quit", and the player must end on its own
#   check_that "what" command args...  # a condition, reported ok/FAIL
#   finish_checks name                 # summary line, exit 1 if a check failed
#
# Settings: SS_TOOLS (the folder of play_cues, recording_check, make_test_sound, silent_socket),
# SS_TIMEOUT (seconds a start may take, 60 by default; a busy machine may be slow, and only a
# start that never comes is a fault).
# Every process gets its own HOME, XDG_RUNTIME_DIR, client configuration and server socket in a
# scratch folder, so parallel tests never share a server. Every wait is bounded, and every
# process started here is stopped on exit (and by the kernel, with setpriv --pdeathsig, should
# the script itself be killed).

SS_TIMEOUT=${SS_TIMEOUT:-60}
ss_tmp=$(mktemp -d "${TMPDIR:-/tmp}/sound_session.XXXXXX")
ss_pids=()          # processes started here, stopped in reverse order on exit
ss_server_pid=""
ss_keeper_pid=""    # the silent pacat that keeps the sink's clock running
ss_recorder_pid=""
ss_player_pid=""
ss_player_fd=""     # the write end of the player's command pipe
ss_failures=0

ss_launch=()
command -v setpriv >/dev/null && ss_launch=(setpriv --pdeathsig TERM)

ss_log() { echo "sound_session: $*" >&2; }
ss_die() { ss_log "ERROR: $*"; exit 1; }

for tool in pulseaudio:pulseaudio pacat:pulseaudio-utils parec:pulseaudio-utils \
    pactl:pulseaudio-utils timeout:coreutils; do
    command -v "${tool%%:*}" >/dev/null || ss_die "'${tool%%:*}' not found: install '${tool#*:}'"
done

# The private environment every process of the test shares.
export HOME=$ss_tmp/home XDG_RUNTIME_DIR=$ss_tmp/runtime XDG_CONFIG_HOME=$ss_tmp/home/.config
export PULSE_CLIENTCONFIG=$ss_tmp/client.conf DBUS_SESSION_BUS_ADDRESS=unix:path=$ss_tmp/no-bus
export PULSE_SERVER=unix:$ss_tmp/pulse/native
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$ss_tmp/pulse" && mkdir -m 0700 "$XDG_RUNTIME_DIR"
echo "autospawn = no" >"$PULSE_CLIENTCONFIG"

# shellcheck source=../e2e/processes.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/processes.sh"

ss_cleanup() {
    local status=$? i log
    [[ -n $ss_player_fd ]] && exec {ss_player_fd}>&-
    for ((i = ${#ss_pids[@]} - 1; i >= 0; i--)); do
        stop_pid "${ss_pids[i]}"
    done
    if ((status != 0)); then
        for log in "$ss_tmp"/*.log; do
            [[ -s $log ]] || continue
            ss_log "---- last lines of $(basename "$log") ----"
            tail -n 15 "$log" >&2
        done
    fi
    rm -rf "$ss_tmp"
    return "$status"
}
trap ss_cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

ss_server_answers() {
    kill -0 "$ss_server_pid" 2>/dev/null || ss_die "pulseaudio exited at start-up"
    timeout 5 pactl info >/dev/null 2>&1
}

start_pulseaudio() {
    local socket=${1:-$ss_tmp/pulse/native} script=$ss_tmp/server.pa
    cat >"$script" <<PA
load-module module-native-protocol-unix socket=$socket auth-anonymous=1
load-module module-null-sink sink_name=quiz rate=48000 channels=2
set-default-sink quiz
PA
    export PULSE_SERVER=unix:$socket
    "${ss_launch[@]}" pulseaudio -n -F "$script" --daemonize=no --exit-idle-time=-1 \
        --use-pid-file=no --log-target=stderr >>"$ss_tmp/pulseaudio.log" 2>&1 &
    ss_server_pid=$!
    ss_pids+=("$ss_server_pid")
    retry_for "$SS_TIMEOUT" ss_server_answers || ss_die "pulseaudio did not answer within ${SS_TIMEOUT}s"
    # Something always plays into the sink, so its clock and its monitor never stop.
    "${ss_launch[@]}" pacat --raw --device=quiz --latency-msec=20 /dev/zero \
        >>"$ss_tmp/pacat.log" 2>&1 &
    ss_keeper_pid=$!
    ss_pids+=("$ss_keeper_pid")
    ss_log "pulseaudio on $PULSE_SERVER"
}

stop_pulseaudio() {
    stop_pid "$ss_recorder_pid"
    stop_pid "$ss_keeper_pid"
    stop_pid "$ss_server_pid"
    ss_recorder_pid="" ss_keeper_pid="" ss_server_pid=""
}

record() {
    local file=$1
    : >"$file"
    "${ss_launch[@]}" parec --raw --format=s16le --rate=48000 --channels=1 --device=quiz.monitor \
        --latency-msec=20 >"$file" 2>>"$ss_tmp/parec.log" &
    ss_recorder_pid=$!
    ss_pids+=("$ss_recorder_pid")
    # Under way once samples arrive.
    retry_for "$SS_TIMEOUT" test -s "$file" || ss_die "parec recorded nothing within ${SS_TIMEOUT}s"
}

stop_recording() {
    stop_pid "$ss_recorder_pid"
    ss_recorder_pid=""
}

wait_sounds() {
    local file=$1 count=$2
    retry_for 30 "$SS_TOOLS/recording_check" "$file" --settled "$count" && return 0
    echo "FAIL the recording never held $count sound(s), the last one over"
    ss_failures=$((ss_failures + 1))
}

is_sound_client() {
    timeout 5 pactl list clients 2>/dev/null | grep -q "application.name = \"$1\""
}

recorded_seconds() { awk -v bytes="$(stat -c %s "$1")" 'BEGIN { print bytes / 96000 }'; }

ss_recorded_past() {
    awk -v now="$(recorded_seconds "$1")" -v end="$2" 'BEGIN { exit !(now >= end) }'
}

# The recording goes on for SECONDS from now: a cue the program played before it, which the test
# means to show was never played, would have begun in it by then. It waits on the recording,
# the sound server's own clock, not on the wall clock.
record_on() {
    local end
    end=$(awk -v now="$(recorded_seconds "$1")" -v more="$2" 'BEGIN { print now + more }')
    retry_for "$SS_TIMEOUT" ss_recorded_past "$1" "$end" && return 0
    echo "FAIL the recording did not go on for $2 s"
    ss_failures=$((ss_failures + 1))
}

start_player() {
    mkfifo "$ss_tmp/player.in"
    : >"$ss_tmp/player.log"
    env "$@" "${ss_launch[@]}" "$SS_TOOLS/play_cues" <"$ss_tmp/player.in" \
        >"$ss_tmp/player.log" 2>&1 &
    ss_player_pid=$!
    ss_pids+=("$ss_player_pid")
    exec {ss_player_fd}>"$ss_tmp/player.in"
}

send() {
    local command
    for command in "$@"; do
        echo "$command" >&"$ss_player_fd"
    done
}

ss_has_line() { awk -v text="$1" 'index($0, text) == 1 { found = 1 } END { exit !found }' \
    "$ss_tmp/player.log"; }

# A wait that ends without its line is a failed check: what follows may still tell more.
wait_line() {
    retry_for "$SS_TIMEOUT" ss_has_line "$1" && return 0
    echo "FAIL the player printed no line '$1'"
    ss_failures=$((ss_failures + 1))
}

# The player's line that starts with PREFIX, without it (the last one).
player_line() { sed -n "s/^$1 //p" "$ss_tmp/player.log" | tail -n 1; }

player_log() { cat "$ss_tmp/player.log"; }

stop_player() {
    send quit
    exec {ss_player_fd}>&-
    ss_player_fd=""
    wait_line ended
    retry_for 10 ss_gone "$ss_player_pid" || check_that "the player's process ended" false
    rm -f "$ss_tmp/player.in"
}

ss_gone() { ! kill -0 "$1" 2>/dev/null; }

check_that() {
    local what=$1
    shift
    if "$@"; then
        echo "ok   $what"
    else
        echo "FAIL $what"
        ss_failures=$((ss_failures + 1))
    fi
}

finish_checks() {
    if ((ss_failures > 0)); then
        echo "$1: $ss_failures check(s) failed"
        exit 1
    fi
    echo "$1: all checks passed"
}

# Until the player has printed LINE N times in all.
wait_line_count() {
    retry_for "$SS_TIMEOUT" ss_line_count_is "$1" "$2" && return 0
    echo "FAIL the player printed '$1' fewer than $2 times"
    ss_failures=$((ss_failures + 1))
}
ss_line_count_is() { (($(grep -cxF -- "$1" "$ss_tmp/player.log") >= $2)); }
