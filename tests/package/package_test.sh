#!/usr/bin/env bash
# The Debian package as a user gets it: built with CPack from this build, checked with Debian's
# own tools (lintian, desktop-file-validate, appstreamcli), then unpacked into a temporary root
# and started from there on a private Xvfb: `quizkit` by hand and a menu entry's command, typed
# into and clicked, with and without an answers file of the package's examples, so a missing
# resource, a wrong path, a file not passed on or a file written in the wrong place shows.
# Nothing is installed on the system.
# Usage: package_test.sh BUILD_DIR VERSION FORM_GEOMETRY (the places of the windows' controls)
# shellcheck disable=SC2154  # the boxes of the controls are arrays that load_boxes sets
set -u

[[ $# -eq 3 ]] || { echo "usage: $0 BUILD_DIR VERSION FORM_GEOMETRY" >&2; exit 2; }
build=$(realpath -e "$1") || exit 2
version=$2
export XS_GEOMETRY_TOOL=$3
here=$(dirname "${BASH_SOURCE[0]}")

# shellcheck source=../e2e/x_session.sh
source "$here/../e2e/x_session.sh"

holds() { grep -qF -- "$2" <<<"$1"; }      # holds TEXT PHRASE
lacks() { ! grep -qE -- "$2" <<<"$1"; }    # lacks TEXT PATTERN

# The programs and those that take an answers file, as packaging/programs.cmake lists them.
read -ra programs <<<"${QUIZKIT_PROGRAMS:?the test is run by CTest, which names the programs}"
read -ra file_programs <<<"${QUIZKIT_FILE_PROGRAMS:?the test is run by CTest, which names them}"
sizes=(16 22 24 32 48 64 128 256)

make_temp_dir package_test
work=$xs_made_dir
deb=$work/out/quizkit_${version}_amd64.deb
root=$work/root

echo "1. the package is built"
cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; xs_die "cpack failed"; }
check_that "quizkit_${version}_amd64.deb exists" test -s "$deb"

echo "2. its control fields"
field() { dpkg-deb -f "$deb" "$1"; }
check_that "Package is quizkit" test "$(field Package)" = quizkit
check_that "Version is $version" test "$(field Version)" = "$version"
check_that "Section is games" test "$(field Section)" = games
check_that "Architecture is amd64" test "$(field Architecture)" = amd64
depends=$(field Depends)
echo "      Depends: $depends"
check_that "Depends lists Qt's runtime libraries" grep -q 'libqt6widgets6' <<<"$depends"
check_that "Depends has Qt's Russian texts" grep -q 'qt6-translations-l10n' <<<"$depends"
# The sound module links them; the programs load it once a window shows.
check_that "Depends has the sound server's and the sound files' libraries" \
    grep -qE 'libpulse0.*libsndfile1|libsndfile1.*libpulse0' <<<"$depends"
check_that "Depends has no -dev package" lacks "$depends" '-dev\b'
check_that "Description has a synopsis and a long text" \
    test "$(field Description | wc -l)" -ge 3

echo "3. its files, exactly"
expected=(
    /usr/games/quizkit
    /usr/lib/games/quizkit/quizkit-hall
    /usr/lib/games/quizkit/quizkit-sound.so
    /usr/share/doc/quizkit/changelog.gz
    /usr/share/doc/quizkit/copyright
    /usr/share/doc/quizkit/examples/big.csv
    /usr/share/doc/quizkit/examples/finale.csv
    /usr/share/doc/quizkit/examples/round.csv
    /usr/share/man/man6/quizkit.6.gz
    /usr/share/man/ru/man6/quizkit.6.gz
    /usr/share/metainfo/quizkit.metainfo.xml
)
for program in "${programs[@]}"; do
    expected+=("/usr/lib/games/quizkit/$program"
               "/usr/share/applications/quizkit-$program.desktop"
               "/usr/share/icons/hicolor/scalable/apps/quizkit-$program.svg")
    for size in "${sizes[@]}"; do
        expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/quizkit-$program.png")
    done
done
got=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }' | sort)
want=$(printf '%s\n' "${expected[@]}" | sort)
check_that "the package holds exactly the expected files" test "$got" = "$want"
[[ $got == "$want" ]] || diff <(echo "$want") <(echo "$got") | sed 's/^/      /'

echo "4. lintian finds no error and no warning"
lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1
lintian_status=$?
grep -v 'running with root privileges' "$work/lintian.log" | sed 's/^/      /'
check_that "lintian passes" test "$lintian_status" -eq 0

echo "5. unpacked into a temporary root"
dpkg-deb -x "$deb" "$root" || xs_die "could not unpack the package"
check_that "the programs are executable" test -x "$root/usr/lib/games/quizkit/finale"
for entry in "$root"/usr/share/applications/*.desktop; do
    check_that "desktop-file-validate $(basename "$entry")" desktop-file-validate "$entry"
done
appstreamcli validate --no-net "$root/usr/share/metainfo/quizkit.metainfo.xml" \
    >"$work/appstream.log" 2>&1
sed 's/^/      /' "$work/appstream.log"
validated() {   # validated LOG: appstreamcli's LOG has no error and its closing verdict
    ! grep -q "^E:" "$1" &&
        grep -q "^✔\|Validation was successful\|Validation failed: warnings" "$1"
}
check_that "appstreamcli validate reports no error" validated "$work/appstream.log"
check_that "the metainfo shows a screenshot of each program" \
    test "$(grep -c '<screenshot[ >]' "$root/usr/share/metainfo/quizkit.metainfo.xml")" -eq "${#programs[@]}"
for program in "${programs[@]}"; do
    entry=$root/usr/share/applications/quizkit-$program.desktop
    exec_line=$(sed -n 's/^Exec=//p' "$entry")
    mime_types=$(sed -n 's/^MimeType=//p' "$entry")
    if [[ " ${file_programs[*]} " == *" $program "* ]]; then
        check_that "$program's entry takes a file: Exec=/usr/games/quizkit $program %f" \
            test "$exec_line" = "/usr/games/quizkit $program %f"
        check_that "$program's entry opens CSV and plain text files" \
            test "$mime_types" = "text/csv;text/plain;"
    else
        check_that "$program's entry takes no file: Exec=/usr/games/quizkit $program" \
            test "$exec_line" = "/usr/games/quizkit $program"
        check_that "$program's entry has no MimeType" lacks "$(<"$entry")" '^MimeType='
    fi
done

echo "6. man shows the manual page in English, and in Russian in a Russian locale"
man_dir=$root/usr/share/man
filled() {   # filled PAGE: it reads, and no @variable@ of its source is left in it
    local text
    text=$(zcat -- "$1") && [[ -n $text ]] && ! grep -q '@[A-Za-z_]*@' <<<"$text"
}
for page in "$man_dir/man6/quizkit.6.gz" "$man_dir/ru/man6/quizkit.6.gz"; do
    check_that "${page#"$root"} has every @variable@ filled in" filled "$page"
done
# man-db as a reader runs it, from the unpacked root: MANPATH (under which it also looks in the
# folder of the locale's language, as it does under /usr/share/man), the locale's language given
# with -L as a Russian desktop's LANG would give it, and UTF-8 output whatever locales this
# machine has.
man_of_root() {
    env -u LANGUAGE -u LANG -u MANOPT LC_ALL=C.UTF-8 MANPATH="$man_dir" MANWIDTH=100 man "$@"
}
read_man() {   # read_man [MAN OPTION...]: the page, man's and groff's warnings into man.warnings
    man_of_root --warnings "$@" -P cat quizkit 2>"$work/man.warnings"
}
# The page as one line, every run of blanks and line ends one blank: a phrase the lines broke
# is still found.
one_line() { tr -s ' \n' '  ' <<<"$1"; }
russian_found=$(man_of_root -w -L ru_RU.UTF-8 quizkit)
check_that "man -L ru_RU.UTF-8 finds the Russian page" \
    test "$russian_found" = "$man_dir/ru/man6/quizkit.6.gz"
russian=$(read_man -L ru_RU.UTF-8)
check_that "man renders the Russian page" test -n "$russian"
check_that "man renders the Russian page without a warning" test ! -s "$work/man.warnings"
sed 's/^/      /' "$work/man.warnings"
russian=$(one_line "$russian")
for phrase in "ИМЯ quizkit - запустить программу из набора для ведущего викторины" \
    "ОБЗОР" "ФАЙЛ ОТВЕТОВ" "КЛАВИШИ" "ФАЙЛЫ" "КОД ВЫХОДА" \
    "F1 справка" "Ctrl+N новая пара игроков: спрашивает «Очистить доску для новой пары игроков?»" \
    "Ctrl+N новая игра: спрашивает «Начать новую игру? Итоги в a.txt станут 0 и 0.»" \
    "/usr/share/doc/quizkit/examples/finale.csv" "ВОПРОСЫ РАУНДА" \
    "/usr/share/doc/quizkit/examples/round.csv"; do
    check_that "the Russian page says '$phrase'" holds "$russian" "$phrase"
done
check_that "the Russian page has no English heading" lacks "$russian" '\b(NAME|KEYS|FILES)\b'

english_found=$(man_of_root -w quizkit)
check_that "man without a locale finds the English page" \
    test "$english_found" = "$man_dir/man6/quizkit.6.gz"
english=$(read_man)
check_that "man renders the English page without a warning" test ! -s "$work/man.warnings"
sed 's/^/      /' "$work/man.warnings"
english=$(one_line "$english")
for phrase in "NAME quizkit - start a program of the quiz-show kit" "KEYS" "FILES" \
    "Ctrl+N a new pair of players" "Ctrl+N a new show" \
    "/usr/share/doc/quizkit/examples/finale.csv" "A ROUND'S QUESTIONS" \
    "/usr/share/doc/quizkit/examples/round.csv"; do
    check_that "the English page says '$phrase'" holds "$english" "$phrase"
done
check_that "the English page has no Russian heading" lacks "$english" 'ИМЯ|КЛАВИШИ'

echo "7. quizkit lists the programs under the names of their menu entries"
quizkit=$root/usr/games/quizkit
# run_quizkit ARGS...: quizkit run once; what it wrote in $said, its exit status in $status.
run_quizkit() { said=$("$quizkit" "$@" 2>&1); status=$?; }
run_quizkit
listing=$said
check_that "quizkit alone exits with 2" test "$status" -eq 2
for program in "${programs[@]}"; do
    name=$(sed -n 's/^Name\[ru\]=//p' "$root/usr/share/applications/quizkit-$program.desktop")
    check_that "quizkit lists '$program  $name'" grep -qE "^ +$program +$name\$" <<<"$listing"
done
run_quizkit nope
check_that "an unknown name exits with 2" test "$status" -eq 2
check_that "an unknown name is named and the list follows" \
    grep -qz "нет программы «nope».*reckoner" <<<"$said"
quietly() { "$@" >/dev/null; }
check_that "quizkit --help exits with 0" quietly "$quizkit" --help
check_that "quizkit --version names the version" \
    test "$("$quizkit" --version)" = "quizkit $version"
check_that "the installed finale answers --version itself" \
    test "$("$root/usr/lib/games/quizkit/finale" --version)" = "finale (quizkit) $version"
check_that "quizkit's usage names the file the boards and the round's board take" \
    grep -qF "quizkit finale|big|round ФАЙЛ" <<<"$listing"
examples=$root/usr/share/doc/quizkit/examples
run_quizkit finale "$examples/finale.csv" "$examples/big.csv"
check_that "quizkit finale with two files exits with 2" test "$status" -eq 2
run_quizkit finale ""
check_that "quizkit finale with an empty file name exits with 2" test "$status" -eq 2
run_quizkit triple "$examples/finale.csv"
refused=$said
check_that "quizkit triple FILE exits with 2" test "$status" -eq 2
check_that "quizkit triple FILE says triple opens no file" \
    grep -q "программа «triple» не открывает файлов" <<<"$refused"
check_that "quizkit triple FILE shows the usage" grep -qF "quizkit finale|big|round ФАЙЛ" <<<"$refused"

echo "8. a scoreboard started with quizkit works in the current folder"
export HOME=$work/home
mkdir -p "$HOME"
unset XDG_CACHE_HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_STATE_HOME
make_temp_dir package_show
show=$xs_made_dir
printf '0\n0\n' >"$show/a.txt"
find "$root" -printf '%p %s %T@\n' | sort >"$work/root.before"
cd "$show" || exit 1
start_xvfb
show_program triple "Тройная игра" "$quizkit" triple
has_icon() { xprop -id "$1" _NET_WM_ICON | grep -q "Icon (32 x 32)"; }   # has_icon WINDOW
check_that "the window has the program's icon" has_icon "$xs_window"
load_boxes Text1 Text2 Command1   # the points of each team, "результат игры"
fill_box "${Text1[@]}" 3
fill_box "${Text2[@]}" 5
click_box "${Command1[@]}"
check_file "a.txt of the current folder" "$show/a.txt" $'3\n5\n'
stop_program

# The command of PROGRAM's menu entry as the desktop runs it, into the array `command`: its
# Exec line in words, %f the FILE opened with it ("Open with"), or nothing from the menu.
entry_command() {
    local word words
    read -r -a words <<<"$(sed -n 's/^Exec=//p' "$root/usr/share/applications/quizkit-$1.desktop")"
    command=()
    for word in "${words[@]}"; do
        if [[ $word != %f ]]; then
            command+=("$word")
        elif (($# > 1)); then
            command+=("$2")
        fi
    done
}

echo "9. finale started by its menu entry's command"
entry_command finale
check_that "the entry runs quizkit from /usr/games" \
    test "${command[*]}" = "/usr/games/quizkit finale"
show_program finale "Большая игра" "$root${command[0]}" "${command[@]:1}"
load_boxes Text1 Command1 Text2   # the first player's answer in row 1, its button, its points
click_box "${Text1[@]}"
type_text "Гуньку"
click_box "${Command1[@]}"
check_box "Text2 (points for «Гуньку»)" "35" "${Text2[@]}"
stop_program

# The file's tables forgive capitals and extra blanks, the built-in ones do not: points for an
# answer typed so are the file's.
echo "10. the boards play the answers file they are started with"
show_program finale "Большая игра — finale.csv" "$quizkit" finale "$examples/finale.csv"
load_boxes Text1 Command1 Text2
click_box "${Text1[@]}"
type_text "  гуньку "
click_box "${Command1[@]}"
check_box "Text2 (points for «  гуньку » by finale.csv)" "35" "${Text2[@]}"
stop_program

entry_command big "$examples/big.csv"
show_program big "Большая игра — big.csv" "$root${command[0]}" "${command[@]:1}"
load_boxes Text1 Command1 Text2
click_box "${Text1[@]}"
type_text " Компот"
click_box "${Command1[@]}"
check_box "Text2 (points for « Компот» by big.csv, opened with the menu entry)" "2" "${Text2[@]}"
stop_program

# A relative file name that Qt would take for an option of its own (-reverse: a right-to-left
# window) reaches the board as the file: the title names it.
make_temp_dir package_dash
cp "$examples/finale.csv" "$xs_made_dir/-reverse"
cd "$xs_made_dir" || exit 1
show_program finale "Большая игра — -reverse" "$quizkit" finale -reverse
stop_program
cd "$show" || exit 1

echo "11. round opened with the example questions by its menu entry, in the show's folder: the"
echo "    first answer typed, Enter, and F9 gives its bank to the first team"
entry_command round "$examples/round.csv"
show_program round "Табло раунда — round.csv" "$root${command[0]}" "${command[@]:1}"
type_text "полотенце"
press_keys Return F9
check_file "a.txt with the bank of «полотенце» for the first team" "$show/a.txt" $'33\n5\n'
stop_program

echo "12. nothing was written but the user's cache, the windows' places, round's board and the" \
    "show's folder"
find "$root" -printf '%p %s %T@\n' | sort >"$work/root.after"
check_that "the unpacked package is unchanged" cmp -s "$work/root.before" "$work/root.after"
# Each program started keeps its window's place and zoom in a settings file of its own, and
# round the board of the file it played among the desktop's state.
outside=$(cd "$HOME" && find . -mindepth 1 ! -path './.cache' ! -path './.cache/*' \
    ! -path ./.config ! -path ./.config/quizkit \
    ! -regex '\./\.config/quizkit/\(finale\|big\|round\|triple\)\.conf' \
    ! -path ./.local ! -path ./.local/state ! -path ./.local/state/quizkit \
    ! -path ./.local/state/quizkit/round ! -regex '\./\.local/state/quizkit/round/[0-9a-f]*\.json')
check_that "the home folder holds nothing but .cache, the programs' settings and round's board" \
    test -z "$outside"
check_that "round keeps the board it played, its bank given, in ~/.local/state/quizkit/round" \
    grep -q '"given":true' "$HOME"/.local/state/quizkit/round/*.json
check_that "finale keeps its window's place in ~/.config/quizkit/finale.conf" \
    grep -q '^zoom=100$' "$HOME/.config/quizkit/finale.conf"
check_that "the show's folder holds only a.txt" test "$(ls -A "$show")" = a.txt
(cd "$HOME" && find . -mindepth 1 | sed 's/^/      written: /')

finish_checks package_test
