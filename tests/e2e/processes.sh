# shellcheck shell=bash
# processes.sh: what the end-to-end harnesses (x_session.sh, tests/sound/sound_session.sh) share
# to wait for a condition and to stop what they started.

# retry_for SECONDS COMMAND...: run COMMAND every 0.1 s until it succeeds; 1 if it still fails
# after SECONDS. Polling a condition instead of sleeping a fixed time keeps the tests both
# fast and independent of the machine's speed.
retry_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

# stop_pid PID: SIGTERM first so the process can shut down cleanly, SIGKILL if it does not
# within 5 s; then reaped. Nothing for an empty PID or a process already gone.
stop_pid() {
    local pid=$1 i
    [[ -n $pid ]] || return 0
    kill -0 "$pid" 2>/dev/null || { wait "$pid" 2>/dev/null; return 0; }
    kill -TERM "$pid" 2>/dev/null
    for ((i = 0; i < 50; i++)); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    return 0
}
