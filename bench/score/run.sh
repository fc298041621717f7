#!/usr/bin/env bash
# Update benchmark of the scoreboards: one click on a two-line "a.txt" against one on an "a.txt"
# padded with ~100 MiB of further lines, and several scoreboard processes updating one file.
#
#   bench/score/run.sh [BIN_DIR] [DIR...]
#
#   BIN_DIR  the bin/ folder of a build tree holding bench_score_update (default: build/bin)
#   DIR      where the temporary directories go (default: TMPDIR or /tmp; when that is a tmpfs,
#            /var/tmp is measured as well, since fsync costs nothing on a tmpfs)
#
# Environment: N timed updates per file (default 200), PAD_MB padding (default 100),
# P worker processes (default 3), M updates per worker (default 200).
# For each DIR: `size` with the padding cached as just written, `size --cold` with both files
# dropped from the page cache before every update, `throughput` with 1 and with P processes.
# Exit status: 0 all targets met and no update lost, 1 a target or a check failed, 2 the
# benchmark itself could not run.
set -euo pipefail

n=${N:-200}
pad_mb=${PAD_MB:-100}
processes=${P:-3}
updates=${M:-200}
bin=${1:-build/bin}
shift || true
program=$bin/bench_score_update

die() { echo "run.sh: $*" >&2; exit 2; }
[[ -x $program ]] || die "$program is missing: build the tree first"

dirs=("$@")
if ((${#dirs[@]} == 0)); then
    dirs=("${TMPDIR:-/tmp}")
    fs=$(stat -f -c %T "${dirs[0]}")
    if [[ $fs == tmpfs || $fs == ramfs ]]; then
        echo "note: ${dirs[0]} is a $fs; measuring /var/tmp as well"
        dirs+=(/var/tmp)
    fi
fi

results=()
status=0
run() {
    local output rc=0
    echo "== $program $*"
    output=$("$program" "$@") || rc=$?
    echo "$output"
    echo
    ((rc == 2)) && die "bench_score_update $1 could not run"
    ((rc != 0)) && status=1
    results+=("$(grep '^RESULT ' <<<"$output")")
}

for dir in "${dirs[@]}"; do
    run size -n "$n" --pad-mb "$pad_mb" "$dir"
    run size -n "$n" --pad-mb "$pad_mb" --cold "$dir"
    run throughput -p 1 -m "$updates" "$dir"
    if ((processes != 1)); then
        run throughput -p "$processes" -m "$updates" "$dir"
    fi
done

# The value of key=... in a RESULT line.
field() { grep -o " $2=[^ ]*" <<<"$1" | cut -d= -f2; }

echo "One update, two-line file against padded file (ms per update; target: ratio of the medians"
echo "big/small <= 1.5; bare: the same system calls without the scoreboard code, and their ratio)"
printf '%-6s %-5s %4s %4s %9s %9s %8s %8s %10s %9s %6s %6s %-7s\n' fs cache n MiB \
    small_med small_p90 big_med big_p90 bare_small bare_big bare_r ratio verdict
for line in "${results[@]}"; do
    [[ $line == "RESULT size "* ]] || continue
    printf '%-6s %-5s %4s %4s %9s %9s %8s %8s %10s %9s %6s %6s %-7s\n' "$(field "$line" fs)" \
        "$(field "$line" cache)" "$(field "$line" n)" "$(field "$line" pad_mib)" \
        "$(field "$line" small_median_ms)" "$(field "$line" small_p90_ms)" \
        "$(field "$line" big_median_ms)" "$(field "$line" big_p90_ms)" \
        "$(field "$line" floor_small_median_ms)" "$(field "$line" floor_big_median_ms)" \
        "$(field "$line" floor_ratio | cut -c1-6)" "$(field "$line" ratio | cut -c1-6)" \
        "$(field "$line" verdict)"
done
echo
echo "Processes updating one file (no update may be lost)"
printf '%-7s %3s %5s %10s %10s %10s %10s %-11s %5s %-7s\n' fs P M total_ms updates/s \
    median_ms max_ms final lost verdict
for line in "${results[@]}"; do
    [[ $line == "RESULT throughput "* ]] || continue
    printf '%-7s %3s %5s %10s %10s %10s %10s %-11s %5s %-7s\n' "$(field "$line" fs)" \
        "$(field "$line" p)" "$(field "$line" m)" "$(field "$line" total_ms)" \
        "$(field "$line" updates_per_s)" "$(field "$line" median_ms)" \
        "$(field "$line" worst_max_ms)" "$(field "$line" final)" "$(field "$line" lost)" \
        "$(field "$line" verdict)"
done
exit "$status"
