#!/usr/bin/env bash
# Soak of the running score file, with the scoreboards' own update cycle (score_writer, the
# windowless scoreboard of the tests):
#   1. three processes make 10,000 updates in all on one "a.txt": the totals must be exact;
#   2. a writer is killed (SIGKILL) at a random moment, 1,000 times: after every kill "a.txt"
#      must hold two valid lines, and after one last update nothing else may be left beside it.
#
#   bench/score/soak.sh [BIN_DIR] [DIR]
#
#   BIN_DIR  the bin/ folder of a build tree holding score_writer (default: build/bin)
#   DIR      where the working folder goes (default: /var/tmp, a real disk)
# Environment: UPDATES (10000), KILLS (1000).
# Exit status: 0 everything held, 1 a check failed, 2 the soak itself could not run.
set -uo pipefail

bin=${1:-build/bin}
where=${2:-/var/tmp}
updates=${UPDATES:-10000}
kills=${KILLS:-1000}
writer=$(realpath -e "$bin/score_writer") || { echo "soak.sh: no score_writer in $bin" >&2; exit 2; }
work=$(mktemp -d "$where/quizkit-soak.XXXXXX") || exit 2
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 2
failed=0

# Two numbers, the second twice the first (every update adds 1 and 2): prints the first.
team1_total() {
    awk 'NR == 1 { a = $0 } NR == 2 { b = $0 } END {
        if (NR != 2 || a !~ /^[0-9]+$/ || b != 2 * a) exit 1; print a }' a.txt
}

echo "1. three processes, $updates updates in all, on one a.txt"
printf '0\n0\n' >a.txt
start=$(date +%s.%N)
each=$((updates / 3))
pids=()
for share in $each $each $((updates - 2 * each)); do
    "$writer" add 1 2 "$share" &
    pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid" || { echo "   a writer failed"; failed=1; }; done
seconds=$(awk -v s="$start" -v e="$(date +%s.%N)" 'BEGIN { printf "%.1f", e - s }')
expected=$(printf '%d\n%d\n' "$updates" $((2 * updates)))
if [[ $(cat a.txt) == "$expected" ]]; then
    echo "   exact: $updates and $((2 * updates)) after ${seconds} s ($(awk -v n="$updates" -v s="$seconds" 'BEGIN { printf "%.0f", n / s }') updates/s)"
else
    echo "   LOST UPDATES: a.txt holds $(tr '\n' ' ' <a.txt)"
    failed=1
fi

echo "2. a writer killed at a random moment, $kills times"
printf '0\n0\n' >a.txt
bad=0
leftovers=0 # kills that left the new file of an update behind (the next update removes it)
removal=0   # kills that left QLockFile's removal lock (removed once 3 s old)
piled=0     # times anything but those, and the lock itself, lay beside a.txt
for ((kill = 0; kill < kills; ++kill)); do
    "$writer" add 1 2 1000000 2>/dev/null &
    sleep "0.$(printf '%03d' $((RANDOM % 60)))"
    kill -KILL $! 2>/dev/null
    wait $! 2>/dev/null
    team1_total >/dev/null || { bad=$((bad + 1)); echo "   bad file after kill $kill: $(tr '\n' ' ' <a.txt)"; }
    [[ -e a.txt.quizkit-new ]] && leftovers=$((leftovers + 1))
    [[ -e a.txt.lock.rmlock ]] && removal=$((removal + 1))
    (($(ls -A | grep -cvxE 'a\.txt(\.lock|\.lock\.rmlock|\.quizkit-new)?') == 0)) || piled=$((piled + 1))
done
left_before=$(ls -A | grep -vx a.txt | tr '\n' ' ')
"$writer" add 1 2 1 || { echo "   the update after the kills failed"; failed=1; }
left_after=$(ls -A | grep -vx a.txt | tr '\n' ' ')
echo "   $((kills - bad)) of $kills kills left two valid lines; total $(team1_total) updates made"
echo "   after $leftovers kills an update's new file lay beside a.txt, after $removal QLockFile's" \
    "removal lock; anything else: $piled times"
echo "   beside a.txt after the last kill: ${left_before:-nothing}; after one more update: ${left_after:-nothing}"
((bad == 0 && piled == 0)) || failed=1
[[ -z $left_after ]] || failed=1
exit "$failed"
