/* bench_audience_frames: how fast the audience screen (F12) of a program of the kit shows the
 * host's actions, measured from outside the process on the X display in $DISPLAY, where a
 * window manager runs (bench/audience.sh: openbox, the audience screen full screen on a
 * 3840x2160 monitor of its own). The audience window is either the program's own or that of the
 * hall's screen of the desktop, quizkit-hall, a process of its own that the program starts at its
 * first F12: the window is the first new one drawn at its size, whichever process made it, and
 * the process that draws it is the one its _NET_WM_PID names.
 *
 *   bench_audience_frames [-t SECONDS] [-n CLICKS] [-s WxH] -e X,Y {-b X,Y | -k KEY} [-p KEY]
 *                         -a ANSWER [-a ...] -c X,Y,W,H [-c ...] [-C X,Y,W,H ...] [-X PID]
 *                         [-L FILE] [-v] -- COMMAND [ARG...]
 *
 *   -e X,Y       the host's text box that the answers are typed into (host window coordinates)
 *   -b X,Y       the host's button clicked after each answer (host window coordinates)
 *   -k KEY       or the key pressed after each answer instead (an X keysym name: Return)
 *   -p KEY       a key pressed after each timed action, untimed, that brings back what the
 *                action changed (Next: the next question of a round, every place hidden)
 *   -a ANSWER    the answers, typed in turn (UTF-8; each character must be on the keyboard map);
 *                without -p two in a row must differ, so that every click changes what the
 *                hall sees
 *   -c X,Y,W,H   a box of the audience window that the click changes (at its size -s)
 *   -C X,Y,W,H   a box of the host's window that the click changes (for the host's own frame)
 *   -X PID       the X server's process, to tell its CPU time from F12 to the frame as well
 *   -L FILE      appends a line to FILE for every late frame of a turn (below)
 *   -s WxH       the size of the audience window (default 3840x2160)
 *   -n           clicks to time (default 20)
 *   -t           give up on any one step after SECONDS (default 20)
 *
 * What it does:
 *   1. Starts the command and waits for the first frame of its window, the host's: the first
 *      DAMAGE on a window that the program created (it carries WM_CLASS; the window manager's
 *      frames do not).
 *   2. Gives the host's window the keyboard focus, types the first answer into the box and
 *      clicks the button once, untimed, and reads VmRSS and VmHWM of the program: its memory
 *      without the audience screen.
 *   3. Presses F12 (XTEST) and waits for the audience window's first complete frame: from the
 *      moment a new window has the size WxH, its damage is gathered until it covers the whole
 *      window. Also told: when the window had that size (audience_sized_ms); from F12 to that
 *      frame, the CPU time of the program's threads and the time they waited, ready to run, for
 *      a CPU (from /proc/PID/task/TID/schedstat), the same of the window's process where it is
 *      another (the hall's, from its start), and the X server's CPU time (-1 without -X).
 *   4. For each click: clicks into the host's box, selects its text (Ctrl+A), types the next
 *      answer, lets the program settle, then clicks the button (or presses the key of -k; here
 *      and below that is "the click"): the time from the click to the
 *      moment the audience window's damage since the click covers every box given with -c (and,
 *      for the host's own frame, the host's damage every box of -C). Then the turn that the
 *      click sets off on the audience screen: every frame of the audience window after that
 *      first one that falls on a box of -c (damage within 2 ms of the last is the same frame)
 *      until they have been quiet for 150 ms; the gaps between one frame and the next, and the
 *      time to the last. At the first damage of each frame the CPU time and the wait for a CPU
 *      of the window's process, of the program (where it is another) and of the X server are
 *      read: a gap over 16.7 ms (a late frame) is told with what each of them did in it, and
 *      the X server's own timestamps of the two damages (-L). Then the key of -p, if given,
 *      and the program settles.
 *   5. Reads VmRSS and VmHWM again (the audience screen open, after the clicks), of the program
 *      and of the window's process where it is another; takes the board off the air with F12
 *      (the window closes, or shows the hall's title card: its title no longer ends with
 *      " — экран для зрителей") and reads the program's VmRSS once more.
 *   6. Presses F12 again and waits for the next complete frame of an audience window: the board
 *      back on the air, the hall's screen already open (the program's own window opens anew).
 *
 * It prints one line on stdout:
 *   first_frame_ms=... audience_frame_ms=... audience_sized_ms=... audience_cpu_ms=...
 *   audience_wait_ms=... hall_cpu_ms=... hall_wait_ms=... server_cpu_ms=... again_frame_ms=...
 *   again_cpu_ms=... again_wait_ms=... again_hall_cpu_ms=... again_hall_wait_ms=...
 *   again_server_cpu_ms=... hall_process=0|1 click_median_ms=... click_max_ms=...
 *   host_click_median_ms=... clicks=N rss_kb=... hwm_kb=... open_rss_kb=... open_hwm_kb=...
 *   hall_rss_kb=... hall_hwm_kb=... closed_rss_kb=... turn_frames_median=...
 *   turn_ms_median=... turn_gap_median_ms=... turn_gap_max_ms=... late_frames=N
 *   click_ms=T1,T2,... turn_gaps_ms=G1,G2,...
 * (every click's time in click_ms and every gap of every turn in turn_gaps_ms; the hall_ figures
 * are -1 where the audience window is the program's own; host_click_median_ms is -1 without -C)
 * and with -L a line for each late frame:
 *   gap_ms=... server_gap_ms=... span_ms=... drawer_run_ms=... drawer_wait_ms=...
 *   program_run_ms=... program_wait_ms=... server_run_ms=... server_wait_ms=... hall_process=0|1
 * (over span_ms, from the first damage of the frame before to that of the late one; the
 * program_ figures -1 where it draws the window itself) and exits 0; 1 when a step times out,
 * the program ends or the audience screen does not open or go off the air; 2 on bad usage or
 * no display.
 */
#include "proc_status.h"
#include "x_watch.h"

#include <X11/keysym.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace {

using namespace xwatch;

struct Box {
    int x;
    int y;
    int width;
    int height;
};

/* The command line. */
struct Setup {
    int clicks = 20;
    int width = 3840;
    int height = 2160;
    int box_x = -1;
    int box_y = -1;
    int button_x = -1;
    int button_y = -1;
    KeySym act_key = NoSymbol;  /* pressed instead of clicking a button */
    KeySym next_key = NoSymbol; /* pressed after each timed action */
    std::vector<const char*> answers;
    std::vector<Box> hall_boxes;
    std::vector<Box> host_boxes;
    const char* late_file = nullptr;
    char** command = nullptr;
};

pid_t server_pid = -1; /* the X server's, to tell its CPU time too */

/* A frame of a turn later than this after the last is a late frame: one 60 Hz frame. */
constexpr double late_ms = 16.7;
/* The end of the audience window's title while a board is on the air. */
constexpr char on_air_title[] = " — экран для зрителей";

Memory memory() {
    return read_memory(program_pid());
}

/* Point (x, y) of `window`, clicked. */
void click_in(Window window, int x, int y) {
    to_root(window, &x, &y);
    click_at(x, y);
}

/* The answer into the host's box, as a host types it: click, select all, type over it. */
void type_answer(Window host, int x, int y, const char* answer) {
    click_in(host, x, y);
    settle(100);
    press_key(XK_a, XK_Control_L);
    if (!type_text(answer))
        give_up("an answer has a character that is not on the keyboard map");
    settle(150);
}

/* The schedule of a process that is not there: nothing run, nothing waited. */
constexpr Schedule none{-1.0, -1.0};

Schedule schedule_of(pid_t pid) {
    return pid > 0 ? read_schedule(pid) : none;
}

/* From `before` to `after`; `none` where either is not known. */
Schedule between(const Schedule& before, const Schedule& after) {
    return before.run_ms < 0 || after.run_ms < 0 ? none : after - before;
}

struct Opening {
    Window window;
    pid_t pid;            /* the window's process: the program's, or the hall's */
    double frame_ms;      /* F12 to the first complete frame at its size */
    double sized_ms;      /* F12 to the moment the window had that size */
    Schedule program;     /* the program's CPU time and wait for a CPU from F12 to the frame */
    Schedule hall;        /* the same of the window's process where it is another, else none */
    double server_cpu_ms; /* the X server's CPU time from F12 to the frame (-1: not known) */
};

/* F12 to the first complete frame of an audience window at width x height. `hall` is the
 * window's process where it is known to be another than the program before F12, else -1: a
 * process that starts after F12 is told from its start. */
Opening audience_frame(Window host, int width, int height, pid_t hall) {
    XSetInputFocus(display, host, RevertToParent, CurrentTime);
    settle(200);
    const Schedule program = read_schedule(program_pid());
    const Schedule hall_before = hall > 0 ? read_schedule(hall) : Schedule{0.0, 0.0};
    const Schedule server = schedule_of(server_pid);
    const double start = now_ms();
    press_key(XK_F12);
    Painting painting(0, width, height);
    painting.anyWindowBut(host);
    painting.needAll();
    XEvent event;
    while (next_event(event, start + step_timeout_ms)) {
        if (!painting.add(event))
            continue;
        const double frame = now_ms() - start;
        const Window window = painting.window();
        const pid_t pid = window_pid(window);
        const bool another = pid > 0 && pid != program_pid();
        return {window,
                another ? pid : program_pid(),
                frame,
                sized_at(window) - start,
                read_schedule(program_pid()) - program,
                another ? between(hall_before, read_schedule(pid)) : none,
                between(server, schedule_of(server_pid)).run_ms};
    }
    give_up("no complete frame of an audience window of that size after F12");
}

/* What the processes behind a frame had done by its first damage. */
struct Moment {
    double at;        /* ms since the click */
    Time server_time; /* the X server's timestamp of the damage */
    Schedule drawer;  /* the audience window's process */
    Schedule program; /* the program, where it is another; else none */
    Schedule server;  /* the X server; none without -X */
};

/* A frame of a turn that came late, and what each process did since the frame before. */
struct Late {
    double gap_ms;
    double server_gap_ms;
    double span_ms;
    Schedule drawer;
    Schedule program;
    Schedule server;
};

struct ClickTimes {
    double hall;
    double host; /* -1 when no box of the host is watched */
    /* The turn that follows on the audience screen: the time between each of its frames and
     * the next, from the click's first frame to the last frame of the turn. */
    std::vector<double> turn_gaps;
    double turn_ms; /* the click's first frame to the turn's last */
    std::vector<Late> late;
};

/* Damage that comes this close after the last is part of the same frame (one flush of the
 * program gives a rectangle for each box it repainted). */
constexpr double same_frame_ms = 2.0;
/* A turn has ended when its window has had no damage for this long: many ticks' time. */
constexpr double turn_over_ms = 150.0;

/* Whether damage falls on one of the boxes. */
bool on_boxes(const XRectangle& area, const std::vector<Box>& boxes) {
    return std::any_of(boxes.begin(), boxes.end(), [&area](const Box& b) {
        return area.x < b.x + b.width && b.x < area.x + area.width && area.y < b.y + b.height &&
               b.y < area.y + area.height;
    });
}

Moment moment(double at, Time server_time, pid_t drawer) {
    const pid_t program = program_pid();
    return {at, server_time, read_schedule(drawer),
            drawer == program ? none : read_schedule(program), schedule_of(server_pid)};
}

Late late_frame(double gap, const Moment& before, const Moment& now) {
    return {gap,
            static_cast<double>(now.server_time - before.server_time),
            now.at - before.at,
            between(before.drawer, now.drawer),
            between(before.program, now.program),
            between(before.server, now.server)};
}

/* The frames of `audience` (drawn by process `drawer`) that fall on its turning boxes after the
 * first at `first` (ms since `start`), until they are quiet: the gaps between one frame and the
 * next into times, and each gap over late_ms with what the processes did in it. Damage
 * elsewhere, such as the frames of an animated picture, is not the turn's. */
void follow_turn(Window audience, pid_t drawer, const std::vector<Box>& boxes, double start,
                 double first, ClickTimes& times) {
    double last = first;
    Moment frame = moment(first, CurrentTime, drawer);
    XEvent event;
    while (next_event(event, start + last + turn_over_ms)) {
        const XDamageNotifyEvent* damage = as_damage(event);
        if (!damage || damage->drawable != audience || !on_boxes(damage->area, boxes))
            continue;
        const double at = now_ms() - start;
        if (at - last > same_frame_ms) {
            const Moment next = moment(at, damage->timestamp, drawer);
            times.turn_gaps.push_back(at - last);
            if (at - last > late_ms && frame.server_time != CurrentTime)
                times.late.push_back(late_frame(at - last, frame, next));
            frame = next;
        } else if (frame.server_time == CurrentTime) {
            frame.server_time = damage->timestamp; /* the first frame's, late in coming */
        }
        last = at;
        if (last - first > step_timeout_ms)
            give_up("the audience screen never came to rest after a click");
    }
    times.turn_ms = last - first;
}

void need(Painting& painting, const std::vector<Box>& boxes) {
    for (const Box& b : boxes)
        painting.need(b.x, b.y, b.width, b.height);
}

/* A click of the button to the frames that show its result. */
ClickTimes click(Window host, const Opening& audience, const Setup& setup) {
    const Size host_size = size_of(host);
    Painting hall(audience.window, setup.width, setup.height);
    need(hall, setup.hall_boxes);
    Painting own(host, host_size.width, host_size.height);
    need(own, setup.host_boxes);
    const bool host_watched = !setup.host_boxes.empty();
    ClickTimes times{-1, -1, {}, 0, {}};
    int x = setup.button_x;
    int y = setup.button_y;
    to_root(host, &x, &y);
    const double start = now_ms();
    if (setup.act_key != NoSymbol)
        press_key(setup.act_key);
    else
        click_at(x, y);
    XEvent event;
    while (next_event(event, start + step_timeout_ms)) {
        if (times.hall < 0 && hall.add(event))
            times.hall = now_ms() - start;
        if (host_watched && times.host < 0 && own.add(event))
            times.host = now_ms() - start;
        if (times.hall >= 0 && (!host_watched || times.host >= 0)) {
            follow_turn(audience.window, audience.pid, setup.hall_boxes, start, times.hall, times);
            return times;
        }
    }
    give_up("a click was never shown in full on the audience screen (or the host's window)");
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void usage() {
    fprintf(stderr, "usage: bench_audience_frames [-t SECONDS] [-n CLICKS] [-s WxH] -e X,Y "
                    "{-b X,Y | -k KEY} [-p KEY]\n"
                    "         -a ANSWER [-a ...] -c X,Y,W,H [-c ...] [-C X,Y,W,H ...] [-X PID]\n"
                    "         [-L FILE] [-v] -- COMMAND [ARG...]\n");
}

bool read_box(const char* text, std::vector<Box>& boxes) {
    Box b{};
    if (sscanf(text, "%d,%d,%d,%d", &b.x, &b.y, &b.width, &b.height) != 4 || b.width <= 0 ||
        b.height <= 0)
        return false;
    boxes.push_back(b);
    return true;
}

/* One option of the command line; false when it is wrong. */
bool take_option(int opt, const char* arg, Setup& setup) {
    if (opt == 't')
        step_timeout_ms = atof(arg) * 1e3;
    else if (opt == 'n')
        setup.clicks = atoi(arg);
    else if (opt == 's')
        return sscanf(arg, "%dx%d", &setup.width, &setup.height) == 2;
    else if (opt == 'e')
        return sscanf(arg, "%d,%d", &setup.box_x, &setup.box_y) == 2;
    else if (opt == 'b')
        return sscanf(arg, "%d,%d", &setup.button_x, &setup.button_y) == 2;
    else if (opt == 'k')
        return (setup.act_key = XStringToKeysym(arg)) != NoSymbol;
    else if (opt == 'p')
        return (setup.next_key = XStringToKeysym(arg)) != NoSymbol;
    else if (opt == 'a')
        setup.answers.push_back(arg);
    else if (opt == 'c')
        return read_box(arg, setup.hall_boxes);
    else if (opt == 'C')
        return read_box(arg, setup.host_boxes);
    else if (opt == 'X')
        server_pid = atoi(arg);
    else if (opt == 'L')
        setup.late_file = arg;
    else if (opt == 'v')
        verbose = 1;
    else
        return false;
    return true;
}

/* Two answers at least, and two in a row (the last and the first too) never the same. */
bool answers_alternate(const std::vector<const char*>& answers) {
    bool alternate = answers.size() >= 2;
    for (std::size_t i = 0; i < answers.size(); ++i)
        alternate = alternate && strcmp(answers[i], answers[(i + 1) % answers.size()]) != 0;
    return alternate;
}

/* The command line; false when it is wrong or incomplete. */
bool read_setup(int argc, char** argv, Setup& setup) {
    int opt;
    bool good = true;
    while (good && (opt = getopt(argc, argv, "+t:n:s:e:b:k:p:a:c:C:X:L:v")) != -1)
        good = take_option(opt, optarg, setup);
    setup.command = argv + optind;
    const bool acts = (setup.button_x >= 0) != (setup.act_key != NoSymbol);
    const bool changes =
        setup.next_key != NoSymbol ? !setup.answers.empty() : answers_alternate(setup.answers);
    return good && optind < argc && setup.clicks >= 1 && setup.width >= 1 && setup.height >= 1 &&
           setup.box_x >= 0 && acts && changes && !setup.hall_boxes.empty();
}

/* The key of -p, if any, and the program left to settle (a turn it sets off included). */
void bring_back(const Setup& setup) {
    if (setup.next_key == NoSymbol)
        return;
    press_key(setup.next_key);
    settle(400);
}

/* The first answer typed and clicked, untimed, without the audience screen: its memory then. */
Memory answer_without_audience(Window host, const Setup& setup) {
    settle(500);
    XSetInputFocus(display, host, RevertToParent, CurrentTime);
    type_answer(host, setup.box_x, setup.box_y, setup.answers[0]);
    if (setup.act_key != NoSymbol)
        press_key(setup.act_key);
    else
        click_in(host, setup.button_x, setup.button_y);
    settle(300);
    bring_back(setup);
    return memory();
}

/* Whether the window shows a board: shown, and titled after it. */
bool on_air(Window audience) {
    const std::string title = window_title(audience);
    const std::size_t end = sizeof on_air_title - 1;
    return is_viewable(audience) && title.size() > end &&
           title.compare(title.size() - end, end, on_air_title) == 0;
}

/* F12 again: the board goes off the air, its window closes or shows the hall's title card. */
void take_off_air(Window host, Window audience) {
    XSetInputFocus(display, host, RevertToParent, CurrentTime);
    settle(100);
    press_key(XK_F12);
    XEvent event;
    const double until = now_ms() + step_timeout_ms;
    while (on_air(audience))
        if (!next_event(event, std::min(until, now_ms() + 20.0)) && now_ms() >= until)
            give_up("F12 did not take the board off the air");
    settle(500);
}

struct Figures {
    double first_frame_ms = 0;
    Opening opening{};
    std::vector<double> hall_times;
    std::vector<double> host_times;
    std::vector<double> turn_gaps;   /* of every turn */
    std::vector<double> turn_frames; /* frames of each turn, its first included */
    std::vector<double> turn_times;
    std::vector<Late> late;
    Opening again{}; /* F12 once more, the board back on the air */
    Memory without{};
    Memory opened{};
    Memory hall{}; /* the window's process, where it is another, after the clicks */
    Memory closed{};
};

/* Every timed click, each after the next answer typed: how long the hall's frame took, the
 * host's (-1 each when no box of the host is watched), and the frames of the turn after it. */
void time_clicks(Window host, const Opening& audience, const Setup& setup, Figures& figures) {
    for (int i = 1; i <= setup.clicks; ++i) {
        const char* answer = setup.answers[static_cast<std::size_t>(i) % setup.answers.size()];
        type_answer(host, setup.box_x, setup.box_y, answer);
        const ClickTimes times = click(host, audience, setup);
        figures.hall_times.push_back(times.hall);
        figures.host_times.push_back(times.host);
        figures.turn_gaps.insert(figures.turn_gaps.end(), times.turn_gaps.begin(),
                                 times.turn_gaps.end());
        figures.turn_frames.push_back(double(times.turn_gaps.size() + 1));
        figures.turn_times.push_back(times.turn_ms);
        figures.late.insert(figures.late.end(), times.late.begin(), times.late.end());
        bring_back(setup);
    }
}

double largest(const std::vector<double>& values) {
    return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

void print_list(const char* key, const std::vector<double>& values) {
    printf(" %s=", key);
    for (std::size_t i = 0; i < values.size(); ++i)
        printf("%s%.3f", i ? "," : "", values[i]);
}

void print_figures(const Figures& f, int clicks) {
    const Opening& o = f.opening;
    const Opening& a = f.again;
    printf("first_frame_ms=%.3f audience_frame_ms=%.3f audience_sized_ms=%.3f "
           "audience_cpu_ms=%.3f audience_wait_ms=%.3f hall_cpu_ms=%.3f hall_wait_ms=%.3f "
           "server_cpu_ms=%.3f ",
           f.first_frame_ms, o.frame_ms, o.sized_ms, o.program.run_ms, o.program.wait_ms,
           o.hall.run_ms, o.hall.wait_ms, o.server_cpu_ms);
    printf("again_frame_ms=%.3f again_cpu_ms=%.3f again_wait_ms=%.3f again_hall_cpu_ms=%.3f "
           "again_hall_wait_ms=%.3f again_server_cpu_ms=%.3f hall_process=%d ",
           a.frame_ms, a.program.run_ms, a.program.wait_ms, a.hall.run_ms, a.hall.wait_ms,
           a.server_cpu_ms, o.pid != program_pid());
    printf("click_median_ms=%.3f click_max_ms=%.3f host_click_median_ms=%.3f clicks=%d "
           "rss_kb=%ld hwm_kb=%ld open_rss_kb=%ld open_hwm_kb=%ld hall_rss_kb=%ld "
           "hall_hwm_kb=%ld closed_rss_kb=%ld turn_frames_median=%.0f turn_ms_median=%.3f "
           "turn_gap_median_ms=%.3f turn_gap_max_ms=%.3f late_frames=%zu",
           median(f.hall_times), largest(f.hall_times), median(f.host_times), clicks,
           f.without.rss_kb, f.without.hwm_kb, f.opened.rss_kb, f.opened.hwm_kb, f.hall.rss_kb,
           f.hall.hwm_kb, f.closed.rss_kb, median(f.turn_frames), median(f.turn_times),
           f.turn_gaps.empty() ? 0.0 : median(f.turn_gaps), largest(f.turn_gaps), f.late.size());
    print_list("click_ms", f.hall_times);
    print_list("turn_gaps_ms", f.turn_gaps);
    printf("\n");
}

/* A line for each late frame into `file` (appended). */
void write_late(const char* file, const Figures& f) {
    FILE* out = fopen(file, "a");
    if (!out)
        give_up("cannot write the file of late frames");
    for (const Late& l : f.late)
        fprintf(out,
                "gap_ms=%.3f server_gap_ms=%.0f span_ms=%.3f drawer_run_ms=%.3f "
                "drawer_wait_ms=%.3f program_run_ms=%.3f program_wait_ms=%.3f "
                "server_run_ms=%.3f server_wait_ms=%.3f hall_process=%d\n",
                l.gap_ms, l.server_gap_ms, l.span_ms, l.drawer.run_ms, l.drawer.wait_ms,
                l.program.run_ms, l.program.wait_ms, l.server.run_ms, l.server.wait_ms,
                f.opening.pid != program_pid());
    fclose(out);
}

} // namespace

int main(int argc, char** argv) {
    Setup setup;
    if (!read_setup(argc, argv, setup)) {
        usage();
        return 2;
    }
    if (!open_display("audience"))
        return 2;

    Figures figures;
    const double start = now_ms();
    start_program(setup.command);
    const Window host = first_frame(start, 0, &figures.first_frame_ms);
    figures.without = answer_without_audience(host, setup);
    figures.opening = audience_frame(host, setup.width, setup.height, -1);
    const Opening& audience = figures.opening;
    const bool hall = audience.pid != program_pid();
    settle(500);
    time_clicks(host, audience, setup, figures);
    settle(300);
    figures.opened = memory();
    figures.hall = hall ? read_memory(audience.pid) : Memory{-1, -1};
    take_off_air(host, audience.window);
    figures.closed = memory();
    figures.again = audience_frame(host, setup.width, setup.height, hall ? audience.pid : -1);
    print_figures(figures, setup.clicks);
    if (setup.late_file)
        write_late(setup.late_file, figures);
    end_program();
    return 0;
}
