# shellcheck shell=bash
# x_session.sh: drive a real program of the kit on a private X server, the way a person would.
#
# Source it from a test script, then:
#   start_xvfb                                  # private Xvfb, stopped again on exit
#   start_two_monitors                          # or a private Xorg with two monitors side by
#                                               # side (see there), stopped again on exit
#   start_program /path/to/bin [args...]        # its output goes to a log shown on failure
#   wait_window "Window title" [width height]   # finds the window, checks its size, origin
#   click_at 256 124                            # client coordinates (centre of a control)
#   click_box 152 96 209 57                     # centre of the control at x y w h
#   type_text "Гуньку"                          # keyboard input, Cyrillic included
#   press_keys ctrl+a BackSpace                 # named keys, xdotool syntax
#   fill_box 152 96 209 57 "Гуньку"             # replace the text of a line edit
#   value=$(read_box 432 96 73 57)              # text of a line edit, via the clipboard
#   make_temp_dir name; dir=$xs_made_dir        # scratch folder, removed on exit
#   list_windows "Window title"                 # ids of the program's visible windows so named
#   focus_window "$id"                          # give the keyboard focus to another window
#   check_box "Text2" "35" 432 96 73 57         # read a box, compare, report ok/FAIL
#   check_file "a.txt" "$dir/a.txt" $'3\n5\n'   # exact bytes of a file the program writes
#   check_that "what" command args...           # any other condition
#   answer_yes "Window title"                   # a question over the window, answered «Да»
#   finish_checks name                          # summary line, exit 1 if a check failed
#   start_window_manager                        # openbox, for full screen and window frames
#   wait_client_size 1920 1080                  # the window's client area reaches that size
#   read -r x y w h < <(frame_geometry)         # the window manager's frame around the window
#   stop_program                                # ends the program, to start another one
#   set_geometry finale [--zoom 150 | --full-screen 1920x1080]  # the window as it now is:
#                                               # its client size in xs_client_size=(w h)
#   load_boxes Text1 PLUS=Command1              # arrays Text1=(x y w h), PLUS=(...) to click
#   screen_colour X Y                           # #rrggbb at a point of the screen (XS_SCREEN_TOOL)
#   start_accessibility_bus                     # a private session bus, accessibility on, as a
#                                               # screen reader sets it (after start_xvfb)
#   unplug_right_monitor; plug_right_monitor    # the second monitor of start_two_monitors
#   read -r x y w h < <(monitor_geometry DUMMY1)   # where a monitor stands on the desktop
#   read_monitors                               # where both stand: left_x ... right_h
#
# Settings (environment, before sourcing or before start_xvfb): XS_TIMEOUT, XS_SCREEN,
# XS_MONITOR (the size of each monitor of start_two_monitors), XS_TYPE_DELAY_MS,
# XS_KEYMAP_CHARS (non-ASCII characters type_text can type), XS_SCREEN_TOOL (the x_screen
# helper, for screen_colour), XS_GEOMETRY_TOOL (the form_geometry helper, for set_geometry and
# load_boxes), XS_OPENBOX_RC (a settings file for start_window_manager).
#
# Tools: Xvfb (package xvfb), or for start_two_monitors Xorg and its dummy driver
# (xserver-xorg-core, xserver-xorg-video-dummy) and xrandr (x11-xserver-utils); xdotool,
# xwininfo + xdpyinfo (x11-utils), xmodmap (x11-xserver-utils), xclip, timeout (coreutils),
# setpriv (util-linux, used if present).
# Every wait is bounded (XS_TIMEOUT seconds at start-up, a few seconds later on) so a hung
# program fails the test with a message instead of stalling it until the CTest timeout. A start
# is waited for a minute: a busy machine running other tests beside it may take its time, and
# only a program that never shows is a fault (its log then tells what it was doing).

XS_TIMEOUT=${XS_TIMEOUT:-60}
XS_SCREEN=${XS_SCREEN:-1280x1024x24}
XS_MONITOR=${XS_MONITOR:-1920x1080}
XS_TYPE_DELAY_MS=${XS_TYPE_DELAY_MS:-12}   # xdotool's own default

xs_pids=()          # processes started here, stopped in reverse order on exit
xs_server=""        # the X server: Xvfb or Xorg
xs_server_pid=""
xs_server_log=""    # its output, shown if it dies
xs_left_output=""   # start_two_monitors: the RandR outputs of the left (primary) monitor
xs_right_output=""  # and of the right one
xs_program_pid=""   # the program under test (windows are searched by its pid)
xs_window=""        # X id of its window
xs_origin_x=0       # screen position of the window's client area
xs_origin_y=0
xs_tmp=$(mktemp -d "${TMPDIR:-/tmp}/x_session.XXXXXX")
xs_dirs=()          # folders made by make_temp_dir, removed on exit
xs_made_dir=""      # the last of them
xs_failures=0       # failed checks (check_box, check_file, check_that)

# The programs keep where their windows stood and their zoom among the desktop's settings, and
# round its board among the desktop's state; each session keeps them in folders of its own, so
# that no run opens where an earlier one closed.
export XDG_CONFIG_HOME=$xs_tmp/config XDG_STATE_HOME=$xs_tmp/state

# Started processes get SIGTERM when the harness itself dies without running its EXIT trap
# (kill -9, or CTest killing the test on timeout), so no Xvfb or program is left behind.
xs_launch=()
command -v setpriv >/dev/null && xs_launch=(setpriv --pdeathsig TERM)

xs_log() { echo "x_session: $*" >&2; }
xs_die() { xs_log "ERROR: $*"; exit 1; }

# xs_need TOOL:PACKAGE...: fail early with the package to install, rather than with an obscure
# "command not found".
xs_need() {
    local tool package pair
    for pair in "$@"; do
        tool=${pair%%:*} package=${pair#*:}
        command -v "$tool" >/dev/null || xs_die "'$tool' not found: install the package '$package'"
    done
}

# What every session drives the screen with.
xs_require() {
    xs_need xdotool:xdotool xwininfo:x11-utils xdpyinfo:x11-utils xprop:x11-utils \
        xmodmap:x11-xserver-utils xclip:xclip timeout:coreutils
}

# shellcheck source=processes.sh
source "$(dirname "${BASH_SOURCE[0]}")/processes.sh"
xs_stop_pid() { stop_pid "$@"; }

# The session's hall's screen (quizkit-hall), which a program started rather than the test, ends
# before its X server: a Qt program whose X server goes away exits at once from inside Qt, as no
# program of the kit is meant to end, and leaves what its fonts hold to the leak check.
xs_stop_halls() {
    local pid
    [[ -n ${XDG_RUNTIME_DIR:-} ]] || return 0
    for pid in $(pgrep -f -- "quizkit-hall $XDG_RUNTIME_DIR/" 2>/dev/null); do
        xs_stop_pid "$pid"
    done
}

# EXIT trap: stop everything we started (program before its X server), show the logs if the
# test failed, remove the scratch directory.
xs_cleanup() {
    local status=$? i log logs=("$xs_tmp/program.log")
    # The X server's log is noise (Xvfb probes taken display numbers, Xorg tells all it finds)
    # unless the server itself died.
    [[ -n $xs_server_pid ]] && ! kill -0 "$xs_server_pid" 2>/dev/null && logs+=("$xs_server_log")
    for ((i = ${#xs_pids[@]} - 1; i >= 0; i--)); do
        [[ ${xs_pids[i]} == "$xs_server_pid" ]] && xs_stop_halls
        xs_stop_pid "${xs_pids[i]}"
    done
    if ((status != 0)); then
        for log in "${logs[@]}"; do
            [[ -s $log ]] || continue
            xs_log "---- last lines of $(basename "$log") ----"
            tail -n 20 "$log" >&2
        done
    fi
    ((${#xs_dirs[@]} == 0)) || rm -rf "${xs_dirs[@]}"
    rm -rf "$xs_tmp"
    return "$status"
}
trap xs_cleanup EXIT
# Ctrl-C or a CTest timeout (SIGTERM) must still run the EXIT trap.
trap 'exit 130' INT
trap 'exit 143' TERM

# xs_retry SECONDS COMMAND...: COMMAND until it succeeds, at most SECONDS (see processes.sh).
xs_retry() { retry_for "$@"; }

# The X server has written its display number (see xs_start_server); dies if it is gone.
xs_display_ready() {
    kill -0 "$xs_server_pid" 2>/dev/null || xs_die "$xs_server exited at start-up"
    grep -qE '^[0-9]+$' "$xs_tmp/display"
}

# xs_start_server NAME ARGS...: start the X server NAME on a display number it picks itself
# (-displayfd): no clash with other X servers or parallel tests. The server writes the number
# to the fd only once it accepts connections. Sets DISPLAY.
xs_start_server() {
    local fd
    xs_server=$1
    shift
    xs_server_log=$xs_tmp/$xs_server.log
    : >"$xs_tmp/display"
    exec {fd}>"$xs_tmp/display"
    "${xs_launch[@]}" "$xs_server" -displayfd "$fd" "$@" >"$xs_server_log" 2>&1 &
    xs_server_pid=$!
    exec {fd}>&-
    xs_pids+=("$xs_server_pid")
    xs_retry "$XS_TIMEOUT" xs_display_ready ||
        xs_die "$xs_server did not report a display within ${XS_TIMEOUT}s"
    DISPLAY=":$(head -n 1 "$xs_tmp/display")"
    export DISPLAY
    timeout 10 xdpyinfo >/dev/null 2>&1 || xs_die "cannot talk to $xs_server on $DISPLAY"
}

# Start Xvfb, one screen of XS_SCREEN.
start_xvfb() {
    xs_require
    xs_need Xvfb:xvfb
    xs_start_server Xvfb -screen 0 "$XS_SCREEN" -nolisten tcp -noreset
    xs_use_display
    xs_log "Xvfb running on $DISPLAY ($XS_SCREEN)"
}

# What every test needs of its X server, once it runs.
xs_use_display() {
    # The program must use this X server, whatever the caller's environment says
    # (the unit tests of the kit run with QT_QPA_PLATFORM=offscreen).
    export QT_QPA_PLATFORM=xcb
    unset WAYLAND_DISPLAY
    # Characters, not bytes: bash's ${text:i:1} and xdotool's text decoding follow the locale.
    [[ $(locale charmap 2>/dev/null) == UTF-8 ]] || export LC_ALL=C.UTF-8
    xs_prepare_keymap
    # A private runtime dir keeps Qt quiet about a missing XDG_RUNTIME_DIR.
    export XDG_RUNTIME_DIR=$xs_tmp/runtime
    mkdir -m 0700 "$XDG_RUNTIME_DIR"
}

# Two monitors. Xvfb has one screen and no RandR outputs to turn on and off, so this is a real
# Xorg server with Debian's dummy video driver, which draws into memory and offers RandR outputs
# DUMMY0, DUMMY1, ... as a graphics card offers its connectors: a desktop that Qt sees as two
# screens (QScreen), and where a monitor can be unplugged and plugged in again with xrandr.
# It touches no console: -sharevts leaves the virtual terminals as they are (as root, Xorg
# only asks /dev/tty0 which one is active; without it, as in a container, or as another user it
# asks nothing), -novtswitch and DontVTSwitch ignore Ctrl+Alt+Fn. It takes no input device of
# the machine (AutoAddDevices off): keys and clicks come from xdotool through XTEST, as on
# Xvfb. Its configuration and log stay in the temporary folder of the session; -configdir names
# an empty folder there, so that no configuration snippet of the machine counts. The DPI is
# pinned to 96, as Xvfb's, so that text has the size the kit's layout is made for.
xs_require_two_monitors() {
    xs_need Xorg:xserver-xorg-core xrandr:x11-xserver-utils
    [[ -e /usr/lib/xorg/modules/drivers/dummy_drv.so ]] ||
        xs_die "Xorg's dummy video driver not found: install the package 'xserver-xorg-video-dummy'"
}

# The configuration of start_two_monitors: the dummy card with memory enough for two monitors of
# $1 x $2 side by side (and as much again), the first one on at that size.
xs_two_monitors_configuration() {
    local width=$1 height=$2
    cat <<EOF
Section "ServerFlags"
    Option "AutoAddDevices" "false"
    Option "AutoEnableDevices" "false"
    Option "DontVTSwitch" "true"
EndSection
Section "Device"
    Identifier "card"
    Driver "dummy"
    VideoRam $((2 * 2 * width * height * 4 / 1024))
EndSection
Section "Monitor"
    Identifier "monitor"
    HorizSync 5.0-1000.0
    VertRefresh 5.0-200.0
EndSection
Section "Screen"
    Identifier "screen"
    Device "card"
    Monitor "monitor"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Modes "${width}x${height}"
        Virtual $((2 * width)) $height
    EndSubSection
EndSection
EOF
}

# Names of the RandR outputs, in the server's order.
xs_outputs() {
    timeout 5 xrandr --query | awk '$2 == "connected" || $2 == "disconnected" { print $1 }'
}

# monitor_geometry OUTPUT: x y w h of the monitor that OUTPUT shows, on the desktop; fails if
# OUTPUT is off (unplugged).
monitor_geometry() {
    timeout 5 xrandr --query | awk -v output="$1" '
        $1 == output && $2 == "connected" {
            for (i = 3; i <= NF; i++)
                if (split($i, part, /[x+]/) == 4) {
                    print part[3], part[4], part[1], part[2]
                    found = 1
                }
        }
        END { exit !found }'
}

# The number of monitors of the desktop (RandR 1.5's, which Qt makes its screens of).
xs_monitor_count_is() {
    [[ $(timeout 5 xrandr --listmonitors | awk 'NR == 1 { print $2 }') == "$1" ]]
}

# read_monitors: where the monitors of start_two_monitors stand, into left_x left_y left_w
# left_h and right_x right_y right_w right_h; the right one also as right_place, "X Y W H" as
# window_place tells a window's place, and as hall_place, "WxH+X+Y" as form_picture takes it.
# shellcheck disable=SC2034  # for the scripts
read_monitors() {
    read -r left_x left_y left_w left_h < <(monitor_geometry "$xs_left_output")
    read -r right_x right_y right_w right_h < <(monitor_geometry "$xs_right_output")
    right_place="$right_x $right_y $right_w $right_h"
    hall_place="${right_w}x${right_h}+${right_x}+${right_y}"
}

# The right monitor is on, XS_MONITOR large, to the right of the left one.
plug_right_monitor() {
    timeout 10 xrandr --output "$xs_right_output" --mode "$XS_MONITOR" \
        --right-of "$xs_left_output" || xs_die "xrandr could not turn $xs_right_output on"
    xs_retry 5 xs_monitor_count_is 2 || xs_die "the desktop did not get its second monitor"
    xs_log "plugged $xs_right_output in: $(monitor_geometry "$xs_right_output")"
}

# The right monitor is off, as if its cable were pulled: the desktop shrinks to the left one.
unplug_right_monitor() {
    timeout 10 xrandr --output "$xs_right_output" --off ||
        xs_die "xrandr could not turn $xs_right_output off"
    xs_retry 5 xs_monitor_count_is 1 || xs_die "the desktop still has two monitors"
    xs_log "unplugged $xs_right_output"
}

# Start Xorg with two monitors of XS_MONITOR side by side: xs_left_output, the primary one, at
# 0,0 and xs_right_output to its right.
start_two_monitors() {
    xs_require
    xs_require_two_monitors
    [[ $XS_MONITOR =~ ^([0-9]+)x([0-9]+)$ ]] || xs_die "XS_MONITOR must be WxH, not '$XS_MONITOR'"
    local outputs
    xs_two_monitors_configuration "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}" >"$xs_tmp/xorg.conf"
    mkdir "$xs_tmp/xorg.conf.d"
    xs_start_server Xorg -config "$xs_tmp/xorg.conf" -configdir "$xs_tmp/xorg.conf.d" \
        -logfile "$xs_tmp/Xorg.full.log" -nolisten tcp -noreset -dpi 96 -sharevts -novtswitch
    mapfile -t outputs < <(xs_outputs)
    ((${#outputs[@]} >= 2)) || xs_die "Xorg's dummy card has fewer than two outputs: ${outputs[*]}"
    xs_left_output=${outputs[0]} xs_right_output=${outputs[1]}
    timeout 10 xrandr --addmode "$xs_right_output" "$XS_MONITOR" ||
        xs_die "xrandr could not give $xs_right_output the mode $XS_MONITOR"
    plug_right_monitor
    xs_use_display
    xs_log "Xorg running on $DISPLAY: $xs_left_output at $(monitor_geometry "$xs_left_output")," \
        "$xs_right_output at $(monitor_geometry "$xs_right_output")"
}

# Under the sanitizers (ASAN_OPTIONS set), a program's allocations are traced through Qt's own
# libraries too, which have no frame pointers: a leak that Qt itself leaves at exit then shows
# whose it is, and tests/sanitizer/lsan.supp can name it.
xs_sanitizer_env=()
[[ -n ${ASAN_OPTIONS:-} ]] && xs_sanitizer_env=(env "ASAN_OPTIONS=$ASAN_OPTIONS:fast_unwind_on_malloc=0")

# Start the program under test in the background; its output goes to program.log.
start_program() {
    [[ -x $1 ]] || xs_die "program '$1' not found or not executable"
    "${xs_launch[@]}" "${xs_sanitizer_env[@]}" "$@" >"$xs_tmp/program.log" 2>&1 &
    xs_program_pid=$!
    xs_pids+=("$xs_program_pid")
    xs_log "started $1 (pid $xs_program_pid)"
}

# A fresh scratch folder (mktemp -d), removed on exit once the program has been stopped.
# Call it in the test's own shell, not inside $(...): the path would be registered in a
# subshell only. Prints nothing; the path is in $xs_made_dir.
make_temp_dir() {
    xs_made_dir=$(mktemp -d "${TMPDIR:-/tmp}/${1:-x_session_work}.XXXXXX") ||
        xs_die "could not make a temporary folder"
    xs_dirs+=("$xs_made_dir")
}

# Visible window of the program whose title is exactly $1 (compared as a string, not a
# regex). Searching by pid (_NET_WM_PID, set by Qt) ignores any other client of the display.
xs_find_window() {
    local title=$1 id
    kill -0 "$xs_program_pid" 2>/dev/null || xs_die "the program exited before showing '$title'"
    for id in $(timeout 5 xdotool search --all --onlyvisible --pid "$xs_program_pid" 2>/dev/null); do
        if [[ $(timeout 5 xdotool getwindowname "$id" 2>/dev/null) == "$title" ]]; then
            xs_window=$id
            return 0
        fi
    done
    return 1
}

# Where window $1 stands on the desktop: x y w h of its inside (see xs_geometry).
window_place() {
    timeout 5 xwininfo -id "$1" | awk -F: '
        /Absolute upper-left X/ { x = $2 } /Absolute upper-left Y/ { y = $2 }
        /^ *Width/ { w = $2 } /^ *Height/ { h = $2 }
        END { print x + 0, y + 0, w + 0, h + 0 }'
}

# Ids of the visible windows of the hall's screen (quizkit-hall, a process of its own, not the
# program's), one a line: those titled exactly $1, or, with no title given, every one (titled
# "<board> — экран для зрителей", or "Экран для зрителей" on the title card).
hall_windows() {
    local id name
    for id in $(timeout 5 xdotool search --all --onlyvisible --name "для зрителей" 2>/dev/null); do
        name=$(timeout 5 xdotool getwindowname "$id" 2>/dev/null)
        if (($# > 0)); then
            [[ $name == "$1" ]] && echo "$id"
        elif [[ $name == *" — экран для зрителей" || $name == "Экран для зрителей" ]]; then
            echo "$id"
        fi
    done
    return 0
}

# Ids of the program's visible windows whose title is exactly $1, one a line (a message box
# of the program is a second window, often with the same title as the main one).
list_windows() {
    local title=$1 id
    kill -0 "$xs_program_pid" 2>/dev/null || return 1
    for id in $(timeout 5 xdotool search --all --onlyvisible --pid "$xs_program_pid" 2>/dev/null); do
        [[ $(timeout 5 xdotool getwindowname "$id" 2>/dev/null) == "$title" ]] && echo "$id"
    done
    return 0
}

# Give the keyboard focus to window $1 (there is no window manager to do it).
focus_window() {
    timeout 5 xdotool windowfocus --sync "$1" || xs_die "could not give the keyboard focus to $1"
}

# Screen position and size of the window. There is no window manager, so the window has no
# frame and its own geometry is the client area; xwininfo's "Absolute" position stays right
# under a window manager too, since the window found is the client window, not the frame.
xs_geometry() { window_place "$xs_window"; }

# Why a window did not show, for the log of a failed test: the program's windows whatever their
# state, what the program is doing (its state, its threads and where each waits in the kernel),
# whether the X server answers at all, and whether the processes started beside it (the X server,
# a window manager, which maps the window) still run.
xs_explain_missing_window() {
    local pid=$xs_program_pid id task other
    xs_log "---- why no window showed ----"
    if ! timeout 5 xdpyinfo >/dev/null 2>&1; then
        xs_log "the X server on $DISPLAY does not answer"
    fi
    for other in "${xs_pids[@]}"; do
        [[ $other == "$pid" ]] && continue
        if [[ -r /proc/$other/status ]]; then
            xs_log "$(cat "/proc/$other/comm") ($other):" \
                "$(awk '/^State/ { print $2, $3 }' "/proc/$other/status")," \
                "waits in $(cat "/proc/$other/wchan" 2>/dev/null)"
        else
            xs_log "process $other, started beside the program, has ended"
        fi
    done
    for id in $(timeout 5 xdotool search --all --pid "$pid" 2>/dev/null); do
        xs_log "window $id: '$(timeout 5 xdotool getwindowname "$id" 2>/dev/null)'," \
            "$(timeout 5 xwininfo -id "$id" 2>/dev/null | awk -F': *' '/Map State/ { print $2 }')"
    done
    xs_log "program $pid: $(awk '/^State/ { print $2, $3 }' "/proc/$pid/status" 2>/dev/null)"
    for task in /proc/"$pid"/task/*; do
        [[ -d $task ]] || continue
        xs_log "  thread $(cat "$task/comm" 2>/dev/null): waits in $(cat "$task/wchan" 2>/dev/null)"
        [[ -r $task/stack ]] && sed 's/^/    /' "$task/stack" >&2 2>/dev/null
    done
    return 0
}

# Wait for the window titled $1, optionally check that its client area is $2 x $3 pixels,
# record where it lies on screen and give it the keyboard focus.
wait_window() {
    local title=$1 want_w=${2:-} want_h=${3:-} w h
    xs_retry "$XS_TIMEOUT" xs_find_window "$title" || {
        xs_explain_missing_window
        xs_die "no visible window titled '$title' after ${XS_TIMEOUT}s"
    }
    read -r xs_origin_x xs_origin_y w h < <(xs_geometry)
    if [[ -n $want_w && ( $w != "$want_w" || $h != "$want_h" ) ]]; then
        xs_die "window '$title' is ${w}x${h}, expected ${want_w}x${want_h}"
    fi
    # Without a window manager the X focus is PointerRoot and nobody activates the window;
    # give it the focus ourselves so keystrokes never depend on where the pointer is.
    timeout 5 xdotool windowfocus --sync "$xs_window" ||
        xs_die "could not give the keyboard focus to '$title'"
    xs_log "window '$title' ($xs_window): ${w}x${h} at $xs_origin_x,$xs_origin_y"
}

# Click with the left button at a point given in client coordinates. No "mousemove --sync":
# it waits for a motion event, so it hangs when the pointer already is at that point (a second
# click on the same control). It is not needed either: the X server handles XTEST events in
# order, so the press always happens where the preceding move put the pointer.
click_at() {
    local x=$((xs_origin_x + $1)) y=$((xs_origin_y + $2))
    timeout 10 xdotool mousemove "$x" "$y" click 1 ||
        xs_die "click at client $1,$2 failed"
}

# Click the centre of the control at x y w h (client coordinates).
click_box() {
    click_at $(($1 + $3 / 2)) $(($2 + $4 / 2))
}

# Keyboard. Xvfb starts with a plain "us" map: there is no key for a Cyrillic letter. Left to
# itself, xdotool maps a missing keysym onto a spare keycode, presses it and restores the map,
# character after character; the program may handle the key only after the map has changed
# again and then reads another letter or none (seen here: with no delay between keystrokes
# letters get lost or swapped). A map change made just before typing has the same race with
# keys still waiting in the program. So the characters the tests type are put on keys once,
# before the program starts (xs_prepare_keymap), and the map never changes afterwards.

# Characters given keys of their own, besides ASCII. Set before start_xvfb to add more.
XS_KEYMAP_CHARS=${XS_KEYMAP_CHARS:-абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ«»№—–…}

# Keycodes free for our characters: those without keysyms, and those of multimedia keys
# (XF86*), which no test presses.
xs_free_keycodes() {
    timeout 5 xmodmap -pke | awk '$1 == "keycode" && (NF == 3 || $4 ~ /^XF86/) { print $2 }'
}

# Put each character of XS_KEYMAP_CHARS on a free keycode, the same Unicode keysym (U0433
# for "г") on both shift levels, so xdotool presses that key alone, without a modifier.
xs_prepare_keymap() {
    local keycodes args=() c cp i
    mapfile -t keycodes < <(xs_free_keycodes)
    ((${#XS_KEYMAP_CHARS} <= ${#keycodes[@]})) ||
        xs_die "${#XS_KEYMAP_CHARS} characters to map but only ${#keycodes[@]} free keycodes"
    for ((i = 0; i < ${#XS_KEYMAP_CHARS}; i++)); do
        c=${XS_KEYMAP_CHARS:i:1}
        printf -v cp '%d' "'$c"
        args+=(-e "$(printf 'keycode %d = U%04X U%04X' "${keycodes[i]}" "$cp" "$cp")")
    done
    timeout 30 xmodmap "${args[@]}" || xs_die "xmodmap could not load the characters"
}

# Type text into the focused control. Fails at once on a character that has no key, instead
# of letting xdotool change the map while typing.
type_text() {
    local text=$1 c cp i
    for ((i = 0; i < ${#text}; i++)); do
        c=${text:i:1}
        printf -v cp '%d' "'$c"
        if ((cp > 126)) && [[ $XS_KEYMAP_CHARS != *"$c"* ]]; then
            xs_die "no key for '$c' in '$text': add it to XS_KEYMAP_CHARS before start_xvfb"
        fi
    done
    timeout 60 xdotool type --delay "$XS_TYPE_DELAY_MS" -- "$text" || xs_die "typing '$text' failed"
}

# Press keys, e.g. press_keys ctrl+a BackSpace.
press_keys() {
    timeout 10 xdotool key --delay 20 "$@" || xs_die "pressing '$*' failed"
}

xs_clipboard() {
    timeout 5 xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null
}

# The CLIPBOARD holds exactly $1.
xs_clipboard_is() {
    [[ $(xs_clipboard) == "$1" ]]
}

# Process $1 has ended (bash reaps its children itself, so no zombie keeps kill -0 true).
xs_pid_gone() {
    ! kill -0 "$1" 2>/dev/null
}

# Text of the line edit at x y w h: click into it, select all, copy, read the CLIPBOARD.
# A copy with an empty selection leaves the clipboard untouched, so a stale clipboard must
# not be mistaken for the box's text: a marker owned by an xclip of our own is put on the
# clipboard first. When the program copies, it takes the ownership over, xclip receives
# SelectionClear and exits: that exit (not a sleep) tells us the copy happened. If xclip is
# still the owner after the wait, nothing was copied: the box is empty. The clipboard data
# lives in the program (X has no storage of its own), so the program must still be running.
# Prints the text; fails (with a message) if the clipboard cannot be used at all.
read_box() {
    local marker="<nothing copied $$.$RANDOM>" owner text
    printf '%s' "$marker" | xclip -quiet -i -selection clipboard >/dev/null 2>&1 &
    owner=$!
    if ! xs_retry 5 xs_clipboard_is "$marker"; then
        xs_stop_pid "$owner"
        xs_die "could not put a marker on the clipboard"
    fi

    click_box "$@"
    press_keys ctrl+a ctrl+c

    if ! xs_retry 5 xs_pid_gone "$owner"; then
        xs_stop_pid "$owner"
        xs_log "nothing was copied from the box at $1,$2 (empty box?)"
        return 0
    fi
    wait "$owner" 2>/dev/null
    # The new owner answers the request itself; retry in case it is busy for a moment.
    local deadline=$((SECONDS + 5))
    until text=$(xs_clipboard) && [[ $text != "$marker" ]]; do
        ((SECONDS < deadline)) || xs_die "could not read the clipboard after copying from $1,$2"
        sleep 0.1
    done
    printf '%s\n' "$text"
}

# Replace the text of the line edit at x y w h with $5 (click, select all, type over it).
fill_box() {
    click_box "$1" "$2" "$3" "$4"
    press_keys ctrl+a
    type_text "$5"
}

# Checks. Each prints "ok" or "FAIL" with what was expected and what was found, and a failed
# check does not stop the test: the later ones still run, finish_checks counts them.

xs_report() {   # xs_report PASSED LABEL EXPECTED GOT
    if (($1)); then
        echo "ok    $2: expected $3, got $4"
    else
        echo "FAIL  $2: expected $3, got $4"
        xs_failures=$((xs_failures + 1))
    fi
}

# check_box LABEL EXPECTED X Y W H: the line edit at x y w h reads exactly EXPECTED.
check_box() {
    local label=$1 expected=$2 got
    shift 2
    if ! got=$(read_box "$@"); then
        xs_report 0 "$label" "'$expected'" "no text (the box at $1,$2 could not be read)"
    else
        xs_report "$([[ $got == "$expected" ]] && echo 1 || echo 0)" "$label" "'$expected'" "'$got'"
    fi
}

# Exact bytes of file $1 (NUL bytes aside), newlines kept; "<no file>" if it does not exist.
xs_file_text() {
    local text=""
    [[ -f $1 ]] || { printf '%s' "<no file>"; return; }
    IFS= read -r -d '' text <"$1"
    printf '%s' "$text"
}

xs_file_is() { [[ $(xs_file_text "$1"; echo .) == "$2." ]]; }

# check_file LABEL PATH EXPECTED: the file holds exactly EXPECTED (use $'...' for newlines).
# The program writes it in reply to a click it may not have handled yet: waits a few seconds
# for it to match before reporting.
check_file() {
    local label=$1 path=$2 expected=$3 got
    xs_retry 5 xs_file_is "$path" "$expected"
    got=$(xs_file_text "$path"; echo .)
    got=${got%.}
    xs_report "$([[ $got == "$expected" ]] && echo 1 || echo 0)" "$label" \
        "$(printf '%q' "$expected")" "$(printf '%q' "$got")"
}

# check_that LABEL COMMAND...: COMMAND succeeds.
check_that() {
    local label=$1
    shift
    if "$@"; then
        echo "ok    $label"
    else
        echo "FAIL  $label"
        xs_failures=$((xs_failures + 1))
    fi
}

# A window manager: Debian's openbox, with its own settings. It frames the windows and
# honours a program's request for full screen, as a desktop does.
#
# A program is started only once openbox has run its --startup command, which it does at the
# very end of its start, as it goes into its event loop. Its mark on the root window
# (_NET_SUPPORTING_WM_CHECK) comes much earlier: a window mapped between the two can have its
# map request read off the connection into openbox's own queue during the start, where the event
# loop does not look for it until another event comes, and the window then stays unmapped for
# good (seen in about one start in twenty on a busy machine).
xs_window_manager_ready() {
    [[ -e $xs_tmp/openbox.started ]] &&
        timeout 5 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# With XS_OPENBOX_RC set, openbox takes its settings from that file (rules for some windows, say)
# instead of the usual places.
start_window_manager() {
    local settings=()
    [[ -n ${XS_OPENBOX_RC:-} ]] && settings=(--config-file "$XS_OPENBOX_RC")
    xs_need openbox:openbox
    "${xs_launch[@]}" openbox --sm-disable --startup "touch '$xs_tmp/openbox.started'" \
        "${settings[@]}" >"$xs_tmp/openbox.log" 2>&1 &
    xs_pids+=("$!")
    xs_retry "$XS_TIMEOUT" xs_window_manager_ready ||
        xs_die "openbox did not start within ${XS_TIMEOUT}s"
    xs_log "openbox manages the screen"
}

xs_client_size_is() {
    local w h
    read -r xs_origin_x xs_origin_y w h < <(xs_geometry)
    [[ $w == "$1" && $h == "$2" ]]
}

# Wait until the client area of the window is $1 x $2 pixels (the window manager answers a
# request for full screen, or a new zoom, a little later); records where it now lies.
wait_client_size() {
    xs_retry 5 xs_client_size_is "$1" "$2" ||
        xs_die "the window did not become $1x$2 (it is $(xs_geometry | cut -d' ' -f3-))"
    xs_log "window now $1x$2 at $xs_origin_x,$xs_origin_y"
}

# Screen position and size of the window manager's frame around the window: the window that
# holds it among the root's children (the window itself when there is no window manager).
frame_geometry() {
    local id=$xs_window tree root parent
    while :; do
        tree=$(timeout 5 xwininfo -tree -id "$id") || xs_die "cannot read the window tree of $id"
        root=$(awk '/Root window id:/ { print $4 }' <<<"$tree")
        parent=$(awk '/Parent window id:/ { print $4 }' <<<"$tree")
        [[ -n $parent && $parent != "$root" ]] || break
        id=$parent
    done
    timeout 5 xwininfo -id "$id" | awk -F: '
        /Absolute upper-left X/ { x = $2 } /Absolute upper-left Y/ { y = $2 }
        /^ *Width/ { w = $2 } /^ *Height/ { h = $2 }
        END { print x + 0, y + 0, w + 0, h + 0 }'
}

# Stop the program under test as the desktop would (SIGTERM), so that the test can start
# another one on the same screen.
stop_program() {
    local pid kept=()
    xs_stop_pid "$xs_program_pid"
    for pid in "${xs_pids[@]}"; do
        [[ $pid == "$xs_program_pid" ]] || kept+=("$pid")
    done
    xs_pids=("${kept[@]}")
    xs_log "stopped the program (pid $xs_program_pid)"
    xs_program_pid="" xs_window=""
}

# Where the controls stand is asked of form_geometry (XS_GEOMETRY_TOOL), which lays out the
# programs' own form descriptions with the kit's layout functions; no script keeps a copy.
xs_geometry_args=() # the window of the last set_geometry
xs_client_size=()   # its client area: w h
xs_form_origin=()   # where the form's top-left corner lies in it: x y (0 0 but in full screen)

# xs_ask_geometry ARGS...: form_geometry's lines for ARGS, into the array xs_geometry_lines.
xs_ask_geometry() {
    local answer
    [[ -x ${XS_GEOMETRY_TOOL:-} ]] || xs_die "XS_GEOMETRY_TOOL must name the form_geometry helper"
    answer=$(timeout 10 "$XS_GEOMETRY_TOOL" "$@") || xs_die "form_geometry $* failed"
    mapfile -t xs_geometry_lines <<<"$answer"
}

# set_geometry PROGRAM [--zoom PERCENT | --full-screen WxH]: PROGRAM's window as it is now, at
# 100 % unless told otherwise; sets xs_client_size and xs_form_origin, and load_boxes reads the
# controls of this window from then on.
# shellcheck disable=SC2034  # xs_client_size and xs_form_origin are for the scripts
set_geometry() {
    xs_ask_geometry "$@" --size --origin
    xs_geometry_args=("$@")
    read -r -a xs_client_size <<<"${xs_geometry_lines[0]}"
    read -r -a xs_form_origin <<<"${xs_geometry_lines[1]}"
}

# show_program GEOMETRY TITLE COMMAND [ARGS...]: starts the program and waits for its window
# TITLE at the designed size of the window GEOMETRY names (a program of form_geometry), which
# becomes the window of set_geometry.
show_program() {
    local geometry=$1 title=$2
    shift 2
    start_program "$@"
    set_geometry "$geometry"
    wait_window "$title" "${xs_client_size[@]}"
}

# load_boxes [NAME=]CONTROL...: for each control, an array NAME (the control's own name if no
# NAME is given) holding its x y w h in client pixels, for click_box, check_box and the like.
# Names begin with a capital letter, so they never hide a variable of these helpers.
load_boxes() {
    local spec names=() controls=() i
    ((${#xs_geometry_args[@]} > 0)) || xs_die "load_boxes needs set_geometry first"
    for spec in "$@"; do
        [[ ${spec%%=*} =~ ^[A-Z][A-Za-z0-9_]*$ ]] || xs_die "'${spec%%=*}' cannot name a box"
        names+=("${spec%%=*}")
        controls+=("${spec#*=}")
    done
    xs_ask_geometry "${xs_geometry_args[@]}" "${controls[@]}"
    for i in "${!names[@]}"; do
        read -r -a "${names[i]}" <<<"${xs_geometry_lines[i]}"
    done
}

# window_count_is TITLE N: the program shows exactly N visible windows titled TITLE (its window,
# and a question or a message over it, which often has the same title).
window_count_is() {
    local ids
    ids=$(list_windows "$1") || return 1
    [[ $(grep -c . <<<"$ids") == "$2" ]]
}

# answer_yes TITLE: the question over the window TITLE appears, and Alt+Д answers «Да».
answer_yes() {
    if ! xs_retry 5 window_count_is "$1" 2; then
        echo "FAIL  no question over '$1'"
        xs_failures=$((xs_failures + 1))
        return
    fi
    echo "ok    a question over '$1'"
    press_keys alt+U0434
    check_that "Alt+Д closed the question" xs_retry 5 window_count_is "$1" 1
}

# Programs under test that take turns: remember_program NAME keeps the current program's pid,
# window and place under NAME; switch_to_program NAME makes it the current one again and
# activates its window.
declare -gA xs_kept_pid xs_kept_window xs_kept_x xs_kept_y
remember_program() {
    xs_kept_pid[$1]=$xs_program_pid xs_kept_window[$1]=$xs_window
    xs_kept_x[$1]=$xs_origin_x xs_kept_y[$1]=$xs_origin_y
}
switch_to_program() {
    xs_program_pid=${xs_kept_pid[$1]} xs_window=${xs_kept_window[$1]}
    xs_origin_x=${xs_kept_x[$1]} xs_origin_y=${xs_kept_y[$1]}
    timeout 5 xdotool windowactivate --sync "$xs_window" || xs_die "could not activate $1"
}

# What the screen shows against the kit's own drawing of a form (form_picture, whose path is in
# XS_PICTURE_TOOL). form_shown PROGRAM WxH+X+Y [--tolerance N] CONTROL[=TEXT]...: the screen
# shows PROGRAM's form, laid out to fill that rectangle, at those controls with those texts;
# form_picture's answer, on one line, in xs_shown_report; its status: 0 the same, 1 different.
xs_shown_report=""
form_shown() {
    local status=0
    [[ -x ${XS_PICTURE_TOOL:-} ]] || xs_die "XS_PICTURE_TOOL must name the form_picture helper"
    xs_shown_report=$(timeout 30 "$XS_PICTURE_TOOL" "$@" 2>&1) || status=$?
    xs_shown_report=${xs_shown_report//$'\n'/; }
    return "$status"
}

# check_form_shown LABEL PROGRAM WxH+X+Y [--tolerance N] CONTROL[=TEXT]...: the screen shows
# that within 5 s (a program paints a little after the key or the click).
check_form_shown() {
    local label=$1
    shift
    if xs_retry 5 form_shown "$@"; then
        echo "ok    $label: $xs_shown_report"
    else
        echo "FAIL  $label: $xs_shown_report"
        xs_failures=$((xs_failures + 1))
    fi
}

# check_form_differs LABEL PROGRAM WxH+X+Y [--tolerance N] CONTROL[=TEXT]...: the screen does
# not show that: the comparison itself tells such a text from the one shown.
check_form_differs() {
    local label=$1 status=0
    shift
    form_shown "$@" || status=$?
    if ((status == 1)); then
        echo "ok    $label: $xs_shown_report"
    else
        echo "FAIL  $label: expected a difference, got: $xs_shown_report (status $status)"
        xs_failures=$((xs_failures + 1))
    fi
}

# The colour at screen point x y, as #rrggbb.
screen_colour() {
    [[ -x ${XS_SCREEN_TOOL:-} ]] || xs_die "XS_SCREEN_TOOL must name the x_screen helper"
    timeout 10 "$XS_SCREEN_TOOL" colour "$1" "$2" || xs_die "could not read the screen at $1,$2"
}

# A private D-Bus session bus for what starts next (DBUS_SESSION_BUS_ADDRESS), on which
# at-spi2-core's bus launcher and registry start on demand as on a desktop, with accessibility
# switched on the way Orca switches it on; the programs' AT-SPI bridge is then read with pyatspi.
# What the launcher and dconf keep goes to $HOME. The bus launcher and the registry end with the
# bus, which ends with the session.
start_accessibility_bus() {
    local address_file=$xs_tmp/bus-address
    xs_need dbus-daemon:dbus dbus-send:dbus /usr/libexec/at-spi-bus-launcher:at-spi2-core
    /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || xs_die "install python3-pyatspi"
    # The bus's address is printed once it accepts connections.
    "${xs_launch[@]}" dbus-daemon --session --nofork --nopidfile --print-address=3 \
        3>"$address_file" >"$xs_tmp/dbus.log" 2>&1 &
    xs_pids+=($!)
    xs_retry 10 grep -q '^unix:' "$address_file" || xs_die "the session bus did not start"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$address_file")
    export DBUS_SESSION_BUS_ADDRESS
    # This starts the bus launcher (and with it the accessibility bus) through D-Bus activation.
    timeout 20 dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
        variant:boolean:true >/dev/null || xs_die "could not switch accessibility on"
}

# Summary line; exit status 1 if any check failed.
finish_checks() {
    if ((xs_failures > 0)); then
        echo "$1: $xs_failures check(s) failed"
        exit 1
    fi
    echo "$1: all checks passed"
}
