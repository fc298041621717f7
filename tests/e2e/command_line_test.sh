#!/usr/bin/env bash
# What each program makes of its command line, as GNU programs do: --help and --version answered
# on standard output with status 0 (no display needed), and what it does not take (an unknown
# option, a file to a program that opens none, two files) refused with a Russian line and the
# usage on standard error, status 2, before any window.
# Usage: command_line_test.sh BIN_DIR
set -u
[[ $# -eq 1 ]] || { echo "usage: $0 BIN_DIR" >&2; exit 2; }
bin=$1
failures=0

# check PROGRAM STATUS STREAM WORDS ARG...: PROGRAM run with ARG... ends with STATUS, and STREAM
# (out or err) holds WORDS.
check() {
    local program=$1 want=$2 stream=$3 words=$4 out err status
    shift 4
    out=$(mktemp) err=$(mktemp)
    # Nothing is shown: a program that wrongly started its window would be stopped by timeout.
    QT_QPA_PLATFORM=offscreen timeout 20 "$bin/$program" "$@" >"$out" 2>"$err"
    status=$?
    local said
    [[ $stream == out ]] && said=$(<"$out") || said=$(<"$err")
    if [[ $status == "$want" ]] && grep -qF -- "$words" <<<"$said"; then
        echo "ok    $program $*: status $status"
    else
        echo "FAIL  $program $*: status $status (want $want), $stream: $said"
        failures=$((failures + 1))
    fi
    rm -f "$out" "$err"
}

# The programs, as packaging/programs.cmake lists them.
read -ra programs <<<"${QUIZKIT_PROGRAMS:?the test is run by CTest, which names the programs}"
for program in "${programs[@]}"; do
    check "$program" 0 out "Использование: $program" --help
    check "$program" 0 out "Использование: $program" -h
    check "$program" 0 out "$program (quizkit) " --version
    check "$program" 2 err "$program: неизвестный ключ «--verbose»." --verbose
done
# (program, arguments, the line it says)
check finale 2 err "finale: укажите один файл ответов, а не несколько." a.csv b.csv
check big 2 err "big: укажите один файл ответов, а не несколько." a.csv b.csv c.csv
check finale 2 err "finale: имя файла ответов пусто." ""
check round 2 err "round: укажите один файл вопросов, а не несколько." q1.csv q2.csv
check triple 2 err "triple: эта программа не открывает файлов." a.csv
check double 2 err "Использование: double" a.csv
check wrong 2 err "wrong: эта программа не открывает файлов." -- a.csv
check reckoner 2 err "reckoner: эта программа не открывает файлов." x
# --help anywhere among the arguments is answered, as GNU programs do; after "--" it is a name.
check triple 0 out "Использование: triple" a.csv --help
check reckoner 2 err "эта программа не открывает файлов." -- --help

((failures == 0)) && echo "all checks passed" && exit 0
echo "$failures checks failed"
exit 1
