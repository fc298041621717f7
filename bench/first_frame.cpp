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

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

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
int verbose;
struct timespec t0;

double now_ms() {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec - t0.tv_sec) * 1e3 +
           static_cast<double>(t.tv_nsec - t0.tv_nsec) / 1e6;
}

/* A window may be gone before a request about it arrives: such errors are expected. */
int ignore_x_error(Display* display, XErrorEvent* error) {
    (void)display;
    if (verbose)
        fprintf(stderr, "[first_frame] X error %d (request %d) ignored\n", error->error_code,
                error->request_code);
    return 0;
}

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

/* Waits (up to 5 s) until no child of the root window is viewable. */
void wait_for_empty_screen(Display* display, Window root) {
    for (int tries = 0; tries < 500; ++tries) {
        Window root_return = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        int viewable = 0;
        if (XQueryTree(display, root, &root_return, &parent, &children, &count)) {
            for (unsigned int i = 0; i < count; ++i) {
                XWindowAttributes attributes;
                if (XGetWindowAttributes(display, children[i], &attributes) &&
                    attributes.map_state == IsViewable)
                    ++viewable;
            }
            if (children)
                XFree(children);
        }
        if (viewable == 0)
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

/* Ends the program; with term, waits for it to finish (and write what it writes on exit). */
void end_child(pid_t pid, int gently, double timeout_s) {
    if (!gently) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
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
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return;
        }
        usleep(10000);
    }
}

} // namespace

int main(int argc, char** argv) {
    double timeout_s = 60.0;
    double linger_ms = 0.0;
    int gently = 0;
    const char* smaps_file = nullptr;
    int opt;
    while ((opt = getopt(argc, argv, "+t:k:l:s:v")) != -1) {
        switch (opt) {
        case 's':
            smaps_file = optarg;
            break;
        case 't':
            timeout_s = atof(optarg);
            break;
        case 'l':
            linger_ms = atof(optarg);
            break;
        case 'v':
            verbose = 1;
            break;
        case 'k':
            if (strcmp(optarg, "term") == 0)
                gently = 1;
            else if (strcmp(optarg, "kill") == 0)
                gently = 0;
            else {
                usage();
                return 2;
            }
            break;
        default:
            usage();
            return 2;
        }
    }
    if (optind >= argc) {
        usage();
        return 2;
    }

    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        fprintf(stderr, "[first_frame] cannot open display \"%s\"\n", XDisplayName(nullptr));
        return 2;
    }
    int damage_event = 0;
    int damage_error = 0;
    if (!XDamageQueryExtension(display, &damage_event, &damage_error)) {
        fprintf(stderr, "[first_frame] the X server has no DAMAGE extension\n");
        return 2;
    }
    int major = 1;
    int minor = 1;
    XDamageQueryVersion(display, &major, &minor);
    XSetErrorHandler(ignore_x_error);
    const Window root = DefaultRootWindow(display);
    wait_for_empty_screen(display, root);
    XSelectInput(display, root, SubstructureNotifyMask);
    XDamageCreate(display, root, XDamageReportRawRectangles);
    XSync(display, True); /* in force before the program starts; what was pending is dropped */
    const int xfd = ConnectionNumber(display);
    fcntl(xfd, F_SETFD, FD_CLOEXEC);

    clock_gettime(CLOCK_MONOTONIC, &t0);
    const pid_t pid = fork();
    if (pid < 0) {
        perror("fork");
        return 2;
    }
    if (pid == 0) {
        execvp(argv[optind], argv + optind);
        fprintf(stderr, "[first_frame] cannot run %s: %s\n", argv[optind], strerror(errno));
        _exit(127);
    }

    double first_ms = -1.0;
    double map_ms = -1.0;
    long hwm_kb = -1;
    long rss_kb = -1;
    double cpu_ms = -1.0;
    Window first_window = 0;
    const double deadline_ms = timeout_s * 1e3;
    int child_gone = 0;

    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            const double t = now_ms();
            if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
                const XCreateWindowEvent& created = event.xcreatewindow;
                if (window_count < max_windows && !find_window(created.window))
                    windows[window_count++] =
                        watched{created.window, created.x, created.y, created.width,
                                created.height, 0,         0.0};
                if (verbose)
                    fprintf(stderr, "[first_frame] %9.3f ms create 0x%lx %dx%d+%d+%d%s\n", t,
                            created.window, created.width, created.height, created.x, created.y,
                            created.override_redirect ? " override-redirect" : "");
            } else if (event.type == ConfigureNotify && event.xconfigure.event == root) {
                const XConfigureEvent& configured = event.xconfigure;
                if (watched* entry = find_window(configured.window)) {
                    entry->x = configured.x;
                    entry->y = configured.y;
                    entry->width = configured.width;
                    entry->height = configured.height;
                }
                if (verbose)
                    fprintf(stderr, "[first_frame] %9.3f ms configure 0x%lx %dx%d+%d+%d\n", t,
                            configured.window, configured.width, configured.height, configured.x,
                            configured.y);
            } else if (event.type == MapNotify && event.xmap.event == root) {
                watched* entry = find_window(event.xmap.window);
                if (entry && !entry->mapped) {
                    entry->mapped = 1;
                    entry->map_ms = t;
                }
                if (verbose)
                    fprintf(stderr, "[first_frame] %9.3f ms map 0x%lx%s\n", t, event.xmap.window,
                            entry ? "" : " (not of this run)");
            } else if (event.type == UnmapNotify && event.xunmap.event == root) {
                if (watched* entry = find_window(event.xunmap.window))
                    entry->mapped = 0;
            } else if (event.type == damage_event + XDamageNotify) {
                const auto* damage = reinterpret_cast<XDamageNotifyEvent*>(&event);
                watched* entry = damaged_window(damage->area);
                if (verbose)
                    fprintf(stderr, "[first_frame] %9.3f ms damage %dx%d+%d+%d%s\n", t,
                            damage->area.width, damage->area.height, damage->area.x, damage->area.y,
                            entry ? "" : " (outside the program's windows)");
                if (entry && first_ms < 0) {
                    first_ms = t;
                    map_ms = entry->map_ms;
                    first_window = entry->window;
                    kill(pid, SIGSTOP); /* freeze it: what is read below is its state now */
                    read_status(pid, &hwm_kb, &rss_kb);
                    cpu_ms = read_cpu_ms(pid);
                    if (smaps_file) {
                        char path[64];
                        snprintf(path, sizeof path, "/proc/%d/smaps", static_cast<int>(pid));
                        copy_file(path, smaps_file);
                    }
                    if (linger_ms > 0)
                        kill(pid, SIGCONT);
                }
            }
        }
        const double t = now_ms();
        if (first_ms >= 0 && t >= first_ms + linger_ms)
            break;
        if (t > deadline_ms) {
            fprintf(stderr, "[first_frame] no frame within %.0f s\n", timeout_s);
            break;
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            child_gone = 1;
            if (first_ms < 0)
                fprintf(stderr,
                        "[first_frame] the program ended before its first frame "
                        "(wait status %d)\n",
                        status);
            break;
        }
        struct pollfd pfd = {.fd = xfd, .events = POLLIN, .revents = 0};
        poll(&pfd, 1, 20); /* wakes at once on an X event; the time-out only checks the child */
    }

    if (!child_gone)
        end_child(pid, gently, timeout_s);
    XCloseDisplay(display);
    if (first_ms < 0)
        return 1;
    printf("first_frame_ms=%.3f map_ms=%.3f cpu_ms=%.3f vmhwm_kb=%ld vmrss_kb=%ld pid=%d "
           "window=0x%lx\n",
           first_ms, map_ms, cpu_ms, hwm_kb, rss_kb, static_cast<int>(pid), first_window);
    return 0;
}
