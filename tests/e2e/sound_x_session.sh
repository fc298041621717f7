# shellcheck shell=bash
# sound_x_session.sh: a program on a private X server with its sound going to a private sound
# server, for the tests that hear a program: both harnesses in one, tests/sound/sound_session.sh
# and x_session.sh, with their helpers (check_that and finish_checks are x_session's; add
# ss_failures to xs_failures before finish_checks). Set SS_TOOLS before sourcing it.

# The sound session first: it gives every process a private home, runtime folder and server.
# shellcheck source=../sound/sound_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../sound/sound_session.sh"
# shellcheck source=x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
# Both harnesses stop what they started, the program and its X server first.
both_cleanup() {
    local status=$?
    (exit "$status") || true
    xs_cleanup
    (exit "$status") || true
    ss_cleanup
    return "$status"
}
trap both_cleanup EXIT
