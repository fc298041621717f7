/* bench_first_frame: starts a command on the X display in $DISPLAY and measures, from outside the
 * process, how long it takes until its first top-level window shows its first drawn frame.
 *
 *   bench_first_frame [-t SECONDS] [-k kill|term] [-l MS] [-s FILE] [-v] -- COMMAND [ARG...]
 *
 * How it works (no hook inside the program is needed):
 *   1. It selects SubstructureNotify on the root window, so the X server tells it about every
 *      window created (CreateNotify), moved or resized (ConfigureNotify) and mapped (MapNotify)
 *      as a child of the root, i.e. every top-level window. There is no window manager on the
 *      benchmark's Xvfb, so the program's window is a direct child of the root.
 *   2. It creates one DAMAGE object on the root window. Damage on a window covers drawing into
 *      all its inferiors, so every pixel that any program puts on the screen is reported, in
 *      root coordinates. The object exists before the program starts, so nothing can be missed.
 *      (Creating a Damage object reports the whole drawable once; that report, and anything
 *      else pending, is drained before the start.)
 *   3. It waits until no top-level window is mapped any more (a program of the previous run may
 *      still be going away), takes the start time t0 (CLOCK_MONOTONIC) and fork()s + execvp()s
 *      the command.
 *   4. The first DamageNotify that falls inside a top-level window created after t0 and already
 *      mapped is the first frame on screen: the program has put its rendered back buffer into
 *      its window (Qt's xcb backing store does it with an MIT-SHM PutImage). Qt creates its
 *      windows with background "None", so the X server paints nothing of its own when it maps
 *      them: the first damage really is the program's own drawing. -v shows it: nothing at map
 *      time, the first damage comes once Qt has painted. (A program whose window has a
 *      background colour would be "seen" at map time instead: the server paints it.)
 *   5. At that moment the program is stopped (SIGSTOP), so that nothing more runs, and VmHWM
 *      (the high-water mark of its resident set) and VmRSS are read from /proc/PID/status.
 *      With -s, /proc/PID/smaps is copied to FILE as well, to see what the memory is. The CPU
 *      time its threads have used so far is read from /proc/PID/task/TID/schedstat.
 *   6. The program is ended: SIGKILL by default; with "-k term" it gets SIGTERM + SIGCONT and is
 *      waited for, which lets a program running under valgrind write its results (valgrind
 *      runs the tool's final step -- callgrind's dump -- when the guest dies of a signal).
 *
 * It prints one line on stdout:
 *   first_frame_ms=123.456 map_ms=110.000 cpu_ms=80.000 vmhwm_kb=45678 vmrss_kb=45000 pid=1234
 *   window=0x...
 * (map_ms: when its window was mapped; cpu_ms: CPU time of its threads up to the frame)
 * and exits 0; on a time-out or when the program ends before its first frame it prints a message
 * on stderr and exits 1 (2 for bad usage, no display or no DAMAGE extension).
 */
#include "proc_status.h"
#include "x_display.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace xwatch;

constexpr int max_windows = 256;

struct watched {
    Window window;
    int x;
    int y;
    int width;
    int height;
    int mapped;
    double map_ms;
};

watched windows[max_windows];
int window_count;
double t0_ms; /* when the program was started */

/* The time since the program was started (ms). */
double since_start() {
    return now_ms() - t0_ms;
}

struct Options {
    double timeout_s = 60.0;
    double linger_ms = 0.0;
    bool gently = false;
    const char* smaps_file = nullptr;
    char** command = nullptr;
};

/* What the program showed and had used at its first frame; first_ms < 0 until then. */
struct Frame {
    double first_ms = -1.0;
    double map_ms = -1.0;
    double cpu_ms = -1.0;
    Memory memory{-1, -1};
    Window window = 0;
};

watched* find_window(Window window) {
    for (int i = 0; i < window_count; ++i)
        if (windows[i].window == window)
            return &windows[i];
    return nullptr;
}

/* The mapped window of this run that the damaged rectangle falls into, if any. */
watched* damaged_window(const XRectangle& area) {
    for (int i = 0; i < window_count; ++i) {
        const watched& w = windows[i];
        if (w.mapped && area.x < w.x + w.width && w.x < area.x + area.width &&
            area.y < w.y + w.height && w.y < area.y + area.height)
            return &windows[i];
    }
    return nullptr;
}

/* Whether no child of the root window is viewable. */
bool screen_is_empty() {
    Window root_return = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, root, &root_return, &parent, &children, &count))
        return true;
    bool empty = true;
    for (unsigned int i = 0; i < count && empty; ++i)
        empty = !is_viewable(children[i]);
    if (children)
        XFree(children);
    return empty;
}

/* Waits (up to 5 s) until no child of the root window is viewable. */
void wait_for_empty_screen() {
    for (int tries = 0; tries < 500; ++tries) {
        if (screen_is_empty())
            return;
        usleep(10000);
    }
    fprintf(stderr, "[first_frame] warning: a window of another program is still shown\n");
}

void copy_file(const char* from, const char* to) {
    FILE* in = fopen(from, "r");
    FILE* out = fopen(to, "w");
    if (in && out) {
        char buffer[65536];
        size_t n = 0;
        while ((n = fread(buffer, 1, sizeof buffer, in)) > 0)
            fwrite(buffer, 1, n, out);
    } else {
        fprintf(stderr, "[first_frame] cannot copy %s to %s\n", from, to);
    }
    if (in)
        fclose(in);
    if (out)
        fclose(out);
}

void usage() {
    fprintf(stderr, "usage: bench_first_frame [-t SECONDS] [-k kill|term] [-l MS] [-s FILE] [-v] "
                    "-- COMMAND [ARG...]\n"
                    "  -t  give up after SECONDS (default 60)\n"
                    "  -k  how to end the program after its first frame: kill (SIGKILL, default)\n"
                    "      or term (SIGTERM+SIGCONT and wait: lets valgrind write its output)\n"
                    "  -l  let it run and go on logging for MS milliseconds after the first frame\n"
                    "  -s  copy /proc/PID/smaps to FILE at the first frame\n"
                    "  -v  log the events on stderr\n");
}

/* One option of the command line; false when it is wrong. */
bool take_option(int opt, const char* arg, Options& options) {
    switch (opt) {
    case 's':
        options.smaps_file = arg;
        return true;
    case 't':
        options.timeout_s = atof(arg);
        return true;
    case 'l':
        options.linger_ms = atof(arg);
        return true;
    case 'v':
        verbose = 1;
        return true;
    case 'k':
        options.gently = strcmp(arg, "term") == 0;
        return options.gently || strcmp(arg, "kill") == 0;
    default:
        return false;
    }
}

/* The command line; false when it is wrong. */
bool read_options(int argc, char** argv, Options& options) {
    int opt;
    while ((opt = getopt(argc, argv, "+t:k:l:s:v")) != -1)
        if (!take_option(opt, optarg, options))
            return false;
    if (optind >= argc)
        return false;
    options.command = argv + optind;
    return true;
}

/* Opens the display and watches the whole screen: top-level windows and damage on the root
 * window, which covers the drawing into all its inferiors. Exit status 2 when it cannot. */
int watch_screen() {
    if (!connect_display("first_frame")) {
        fprintf(stderr, "[first_frame] cannot open display \"%s\"\n", XDisplayName(nullptr));
        return 2;
    }
    if (!has_damage()) {
        fprintf(stderr, "[first_frame] the X server has no DAMAGE extension\n");
        return 2;
    }
    wait_for_empty_screen();
    /* Creating it reports the whole root once: that report is dropped with what is pending. */
    XDamageCreate(display, root, XDamageReportRawRectangles);
    follow_top_level_windows();
    return 0;
}

void on_create(const XCreateWindowEvent& created, double t) {
    if (window_count < max_windows && !find_window(created.window))
        windows[window_count++] =
            watched{created.window, created.x, created.y, created.width, created.height, 0, 0.0};
    if (verbose)
        fprintf(stderr, "[first_frame] %9.3f ms create 0x%lx %dx%d+%d+%d%s\n", t, created.window,
                created.width, created.height, created.x, created.y,
                created.override_redirect ? " override-redirect" : "");
}

void on_configure(const XConfigureEvent& configured, double t) {
    if (watched* entry = find_window(configured.window)) {
        entry->x = configured.x;
        entry->y = configured.y;
        entry->width = configured.width;
        entry->height = configured.height;
    }
    if (verbose)
        fprintf(stderr, "[first_frame] %9.3f ms configure 0x%lx %dx%d+%d+%d\n", t,
                configured.window, configured.width, configured.height, configured.x, configured.y);
}

void on_map(const XMapEvent& mapped, double t) {
    watched* entry = find_window(mapped.window);
    if (entry && !entry->mapped) {
        entry->mapped = 1;
        entry->map_ms = t;
    }
    if (verbose)
        fprintf(stderr, "[first_frame] %9.3f ms map 0x%lx%s\n", t, mapped.window,
                entry ? "" : " (not of this run)");
}

/* The window of this run that the damage falls into, if any. */
watched* on_damage(const XDamageNotifyEvent& damage, double t) {
    watched* entry = damaged_window(damage.area);
    if (verbose)
        fprintf(stderr, "[first_frame] %9.3f ms damage %dx%d+%d+%d%s\n", t, damage.area.width,
                damage.area.height, damage.area.x, damage.area.y,
                entry ? "" : " (outside the program's windows)");
    return entry;
}

/* Follows the top-level windows of this run; a window of it that the event damaged, if any. */
watched* take_event(const XEvent& event, double t) {
    if (event.type == CreateNotify && event.xcreatewindow.parent == root)
        on_create(event.xcreatewindow, t);
    else if (event.type == ConfigureNotify && event.xconfigure.event == root)
        on_configure(event.xconfigure, t);
    else if (event.type == MapNotify && event.xmap.event == root)
        on_map(event.xmap, t);
    else if (event.type == UnmapNotify && event.xunmap.event == root) {
        if (watched* entry = find_window(event.xunmap.window))
            entry->mapped = 0;
    } else if (const XDamageNotifyEvent* damage = as_damage(event))
        return on_damage(*damage, t);
    return nullptr;
}

/* The first frame, at time t in `entry`: freezes the program, so that what is read is its
 * state now, and reads its memory and CPU time (and smaps with -s). */
void take_frame(Frame& frame, const watched& entry, double t, pid_t pid, const Options& options) {
    frame.first_ms = t;
    frame.map_ms = entry.map_ms;
    frame.window = entry.window;
    kill(pid, SIGSTOP);
    frame.memory = read_memory(pid);
    frame.cpu_ms = read_cpu_ms(pid);
    if (options.smaps_file) {
        char path[64];
        snprintf(path, sizeof path, "/proc/%d/smaps", static_cast<int>(pid));
        copy_file(path, options.smaps_file);
    }
    if (options.linger_ms > 0)
        kill(pid, SIGCONT);
}

void read_events(Frame& frame, pid_t pid, const Options& options) {
    while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
        const double t = since_start();
        const watched* entry = take_event(event, t);
        if (entry && frame.first_ms < 0)
            take_frame(frame, *entry, t, pid, options);
    }
}

/* Watches until the first frame (and MS more with -l), a time-out or the end of the program;
 * true when the program ended. */
bool watch_program(Frame& frame, pid_t pid, const Options& options) {
    for (;;) {
        read_events(frame, pid, options);
        const double t = since_start();
        if (frame.first_ms >= 0 && t >= frame.first_ms + options.linger_ms)
            return false;
        if (t > options.timeout_s * 1e3) {
            fprintf(stderr, "[first_frame] no frame within %.0f s\n", options.timeout_s);
            return false;
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            if (frame.first_ms < 0)
                fprintf(stderr,
                        "[first_frame] the program ended before its first frame "
                        "(wait status %d)\n",
                        status);
            return true;
        }
        wait_for_events(20); /* wakes at once on an X event; the time-out only checks the child */
    }
}

/* Ends the program; with term, waits for it to finish (and write what it writes on exit). */
void end_child(pid_t pid, bool gently, double timeout_s) {
    if (!gently) {
        kill_child(pid);
        return;
    }
    kill(pid, SIGTERM);
    kill(pid, SIGCONT);
    const double until = now_ms() + timeout_s * 1e3;
    for (;;) {
        const pid_t done = waitpid(pid, nullptr, WNOHANG);
        if (done == pid || (done < 0 && errno == ECHILD))
            return;
        if (now_ms() > until) {
            fprintf(stderr, "[first_frame] the program did not end on SIGTERM; killing it\n");
            kill_child(pid);
            return;
        }
        usleep(10000);
    }
}

void print_frame(const Frame& frame, pid_t pid) {
    printf("first_frame_ms=%.3f map_ms=%.3f cpu_ms=%.3f vmhwm_kb=%ld vmrss_kb=%ld pid=%d "
           "window=0x%lx\n",
           frame.first_ms, frame.map_ms, frame.cpu_ms, frame.memory.hwm_kb, frame.memory.rss_kb,
           static_cast<int>(pid), frame.window);
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!read_options(argc, argv, options)) {
        usage();
        return 2;
    }
    if (const int status = watch_screen())
        return status;
    t0_ms = now_ms();
    const pid_t pid = spawn(options.command);
    if (pid < 0) {
        perror("fork");
        return 2;
    }
    Frame frame;
    if (!watch_program(frame, pid, options))
        end_child(pid, options.gently, options.timeout_s);
    XCloseDisplay(display);
    if (frame.first_ms < 0)
        return 1;
    print_frame(frame, pid);
    return 0;
}
