#!/usr/bin/env bash
# form_geometry against the windows as designed: at 100 % it gives the pixels each window was
# drawn with, its lines in the order asked, and it refuses what it does not know with exit
# status 2 and nothing on its output. Its answers at a zoom and in full screen are proven by the
# end-to-end tests, which click and read where it says.
# Usage: form_geometry_test.sh /path/to/form_geometry
set -u

[[ $# -ge 1 ]] || { echo "usage: $0 /path/to/form_geometry" >&2; exit 2; }
tool=$1

# shellcheck source=x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

# answers LABEL EXPECTED ARGS...: form_geometry ARGS prints exactly EXPECTED.
answers() {
    local label=$1 expected=$2 got
    shift 2
    got=$("$tool" "$@" 2>&1)
    xs_report "$([[ $got == "$expected" ]] && echo 1 || echo 0)" "$label" \
        "'${expected//$'\n'/; }'" "'${got//$'\n'/; }'"
}

# refuses LABEL ARGS...: form_geometry ARGS exits with 2, says why on stderr, prints nothing.
refuses() {
    local label=$1 out status message
    shift
    out=$("$tool" "$@" 2>"$xs_tmp/stderr")
    status=$?
    message=$(<"$xs_tmp/stderr")
    xs_report "$((status == 2 && ${#out} == 0 && ${#message} > 0))" "$label" \
        "status 2, a message and no output" "status $status, '$message', output '$out'"
}

answers "finale's Text1 at 100 %" "152 96 209 57" finale Text1
answers "triple's Text1 at 100 %" "480 288 161 73" triple Text1
answers "triple's window at 100 %" "1016 734" triple --size
answers "the lines in the order asked" $'0 0\n152 96 209 57\n1016 734' finale --origin Text1 --size
refuses "an unknown program" nope Text1
refuses "an unknown control after a known one" finale Text1 Nope

finish_checks form_geometry_test
