#!/usr/bin/env bash
# End-to-end test of the kit's sound: a SoundPlayer (play_cues) against a private PulseAudio
# server whose null sink is recorded, and what the recording holds: one sound per cue, each
# told apart by its pitch; a later cue cutting an earlier one short; nothing while muted; a
# host's own WAV, FLAC, Ogg and MP3 files at their own pitch; unusable files passed over for the
# kit's own sounds; a server that goes away and comes back, and one that starts after the
# player; no server, and one that never answers, with play() and the end of the player at once;
# a player without the kit's sound module beside it, which plays on silently and says why.
# Usage: sound_e2e.sh TOOLS_FOLDER (where play_cues, recording_check, make_test_sound and
# silent_socket are)
set -u

[[ $# -eq 1 ]] || { echo "usage: $0 TOOLS_FOLDER" >&2; exit 2; }
export SS_TOOLS=$1
# shellcheck source=sound_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/sound_session.sh"

recording_holds() { "$SS_TOOLS/recording_check" "$1" --expect "$2"; }
recording_pitches() { "$SS_TOOLS/recording_check" "$1" --expect-pitch "$2"; }
make_sound() { "$SS_TOOLS/make_test_sound" "$@"; }
# A call of the player reported as taking under a second: it did not wait for any server (the
# player gives a server 3 s to answer), whatever the machine's load.
under_a_second() { awk -v ms="$1" 'BEGIN { exit !(ms != "" && ms < 1000) }'; }
help_has() { grep -qF -- "help: $1" <(player_log); }

# play_each RECORDING CUE...: each cue in turn, each once the one before has been heard out.
play_each() {
    local file=$1 count=0 cue
    shift
    for cue in "$@"; do
        send "$cue"
        wait_sounds "$file" $((++count))
    done
}

echo "1. The kit's own sounds, one after another"
start_pulseaudio
record "$ss_tmp/own.raw"
start_player XDG_DATA_HOME="$ss_tmp/no-data"
wait_line "state Ready"
play_each "$ss_tmp/own.raw" right wrong score time

echo "2. «время» cut short by «верно» half a second in, then muted «верно», then «неверно»"
send time "pause 500" right
wait_sounds "$ss_tmp/own.raw" 5
send mute right "pause 1000" unmute wrong
wait_sounds "$ss_tmp/own.raw" 6
check_that "each cue one sound of its own pitch, «время» cut short, nothing while muted" \
    recording_holds "$ss_tmp/own.raw" "right,wrong,score,time,time>right,wrong"
check_that "play() returned at once" under_a_second "$(player_line "played wrong")"
stop_player
check_that "the player ended at once" under_a_second "$(player_line ended)"
stop_recording

echo "3. A host's own files, each format at its own rate, play at their own pitch"
host=$ss_tmp/host/quizkit/sounds
mkdir -p "$host"
make_sound "$host/верно.wav" 22050 0.6 440
make_sound "$host/неверно.flac" 44100 0.6 660 660
make_sound "$host/счёт.ogg" 32000 0.6 550
make_sound "$host/время.mp3" 48000 0.6 990
record "$ss_tmp/host.raw"
start_player XDG_DATA_HOME="$ss_tmp/host"
wait_line "state Ready"
play_each "$ss_tmp/host.raw" right wrong score time
check_that "the host's sounds at 440, 660, 550 and 990 Hz" \
    recording_pitches "$ss_tmp/host.raw" 440,660,550,990
stop_player
stop_recording

echo "4. Files that cannot be used: the kit's own sounds play, the help says why"
bad=$ss_tmp/bad/quizkit/sounds
mkdir -p "$bad"
echo "1;Пончик;88" >"$bad/верно.wav"
mkfifo "$bad/неверно.mp3"
make_sound "$bad/счёт.flac" 8000 11 440
ln -s /dev/zero "$bad/время.ogg"
record "$ss_tmp/bad.raw"
start_player XDG_DATA_HOME="$ss_tmp/bad"
wait_line "state Ready"
play_each "$ss_tmp/bad.raw" right wrong score time
check_that "the kit's own four sounds" recording_holds "$ss_tmp/bad.raw" "right,wrong,score,time"
send help
wait_line "help: «время»: свой звук программы."
check_that "the help: not audio" help_has "Файл «$bad/верно.wav» не используется: это не звуковой файл"
check_that "the help: a named pipe" help_has "Файл «$bad/неверно.mp3» не используется: это именованный канал"
check_that "the help: too long" help_has "Файл «$bad/счёт.flac» не используется: звучит дольше 10 секунд"
check_that "the help: a device" help_has "Файл «$bad/время.ogg» не используется: это устройство"
stop_player
stop_recording

echo "5. The server goes away mid-show and comes back"
start_player XDG_DATA_HOME="$ss_tmp/no-data"
wait_line "state Ready"
stop_pulseaudio
wait_line "state Lost"
send right
wait_line "played right"
send help
wait_line "help: Звук: выключен — звуковой сервер пропал во время работы. Программа работает без звука и подключится сама, когда сервер появится."
start_pulseaudio
record "$ss_tmp/back.raw"
wait_line_count "state Ready" 2
play_each "$ss_tmp/back.raw" wrong
check_that "heard again once the server is back" recording_holds "$ss_tmp/back.raw" wrong
stop_player
stop_pulseaudio

echo "6. No sound server at all"
start_player PULSE_SERVER="unix:$ss_tmp/nothing-here" XDG_DATA_HOME="$ss_tmp/no-data"
wait_line "state NoServer"
send right help
wait_line "help: Звук: выключен — звуковой сервер не найден. Программа работает без звука и подключится сама, когда сервер появится."
check_that "play() returned at once without a server" under_a_second "$(player_line "played right")"
stop_player
check_that "the player ended at once without a server" under_a_second "$(player_line ended)"

echo "7. A server that starts after the player"
mkdir -p "$ss_tmp/later"
start_player PULSE_SERVER="unix:$ss_tmp/later/native" XDG_DATA_HOME="$ss_tmp/no-data"
wait_line "state NoServer"
start_pulseaudio "$ss_tmp/later/native"
record "$ss_tmp/later.raw"
wait_line "state Ready"
play_each "$ss_tmp/later.raw" score
check_that "heard once the server has started" recording_holds "$ss_tmp/later.raw" score
stop_player
stop_pulseaudio

echo "8. A server that takes the connection and never answers"
"${ss_launch[@]}" "$SS_TOOLS/silent_socket" "$ss_tmp/silent" >"$ss_tmp/silent.log" 2>&1 &
ss_pids+=("$!")
retry_for 30 grep -q listening "$ss_tmp/silent.log" || ss_die "silent_socket did not start"
start_player PULSE_SERVER="unix:$ss_tmp/silent" XDG_DATA_HOME="$ss_tmp/no-data"
wait_line "state NotAnswering"
send right
wait_line "played right"
check_that "play() returned at once against a silent server" \
    under_a_second "$(player_line "played right")"
stop_player
check_that "the player ended at once against a silent server" under_a_second "$(player_line ended)"

echo "9. A player whose sound module is not beside it: it works, silently, and says why"
mkdir -p "$ss_tmp/alone"
cp "$SS_TOOLS/play_cues" "$ss_tmp/alone/"
SS_TOOLS=$ss_tmp/alone start_player XDG_DATA_HOME="$ss_tmp/no-data"
wait_line "state NoEngine"
send right help
wait_line "played right"
check_that "the help names the module that is missing" \
    help_has "Звук: выключен — не загружается звуковой модуль программы «$ss_tmp/alone/quizkit-sound.so»"
stop_player

finish_checks sound_e2e
