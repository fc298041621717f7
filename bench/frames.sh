# shellcheck shell=bash
# What the benchmarks of frames share (bench/stage.sh, bench/audience.sh): their start, and the
# figures of their watchers, which print lines of "key=value" pairs. Sourcing this file only
# defines functions:
#
#   frames_start NAME RUNS BIN_DIR TOOL...   checks RUNS and that BIN_DIR holds every TOOL (exit 2
#                                            with a message otherwise); sets `bin` (BIN_DIR in
#                                            full) and `results` (a scratch folder, removed on
#                                            exit)
#   value FILE KEY                           the value of KEY on each line of FILE, one a line
#   middle                                   the median of the numbers on standard input
#   median FILE KEY                          the median of KEY over the lines of FILE, to 0.1
#   largest FILE KEY                         its largest value, as written
#   spread FILE KEY                          its smallest and largest value, as "A-B"
#   judge CONDITION                          an awk condition: sets `verdict` to PASS or FAIL,
#                                            and `failed` to 1 on a FAIL

frames_start() {
    local name=$1 count=$2 folder=$3 tool
    shift 3
    bin=$(realpath -e "$folder") || { echo "$name: no folder $folder" >&2; exit 2; }
    for tool in "$@"; do
        [[ -x $bin/$tool ]] || { echo "$name: $bin/$tool is missing: build first" >&2; exit 2; }
    done
    [[ $count =~ ^[1-9][0-9]*$ ]] || { echo "$name: RUNS must be a positive number" >&2; exit 2; }
    results=$(mktemp -d "${TMPDIR:-/tmp}/quizkit-$name.XXXXXX")
    # shellcheck disable=SC2064  # the folder is known now
    trap "rm -rf '$results'" EXIT
}

# value FILE KEY: the value of KEY on each line of FILE, one a line.
value() { sed -E "s/(^|.* )$2=([-0-9.,]+).*/\\2/" "$1"; }

# middle: the median of the numbers on standard input, one a line, to 0.1
middle() {
    sort -g |
        awk '{v[NR] = $1} END {printf "%.1f", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}

median() { value "$1" "$2" | middle; }

largest() { value "$1" "$2" | sort -g | tail -n 1; }

# spread FILE KEY: the smallest and the largest value of KEY, as "A-B" to 0.1
spread() { value "$1" "$2" | sort -g | awk 'NR == 1 {a = $1} END {printf "%.1f-%.1f", a, $1}'; }

failed=0
# shellcheck disable=SC2034 # verdict and failed are for the caller's report
judge() {
    if awk "BEGIN { exit !($1) }"; then verdict=PASS; else verdict=FAIL failed=1; fi
}
