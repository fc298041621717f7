/* bench_first_frame: starts a command on the X display in $DISPLAY and measures, from outside the
 * process, how long it takes until its first top-level window shows its first drawn frame.
 *
 *   bench_first_frame [-t SECONDS] [-k kill|term] [-l MS] [-v] -- COMMAND [ARG...]
 *
 * How it works (no hook inside the program is needed):
 *   1. It selects SubstructureNotify on the root window, so the X server tells it about every
 *      window created (CreateNotify) and mapped (MapNotify) as a child of the root, i.e. every
 *      top-level window (there is no window manager on the benchmark's Xvfb, so the program's
 *      window is a direct child of the root and no frame window is put around it).
 *   2. It takes the start time t0 (CLOCK_MONOTONIC) and fork()s + execvp()s the command.
 *   3. On each CreateNotify it at once creates a DAMAGE object on the new window, before the
 *      program can have mapped it (a window can only be drawn on after it was mapped and exposed,
 *      which takes the program several round trips). Qt also creates an unmapped helper window
 *      (the client leader); it never maps, so it never counts.
 *   4. The first DamageNotify on a window that has been mapped is the first frame on screen: the
 *      program has put its rendered back buffer into the window (Qt's xcb backing store uses
 *      MIT-SHM PutImage). Qt creates its windows with background "None", so the X server paints
 *      nothing of its own on map: the first damage really is the program's own drawing (check
 *      with -v).
 *   5. At that moment the program is stopped (SIGSTOP), so that nothing more runs, and VmHWM
 *      (the high-water mark of its resident set) and VmRSS are read from /proc/PID/status.
 *   6. The program is ended: SIGKILL by default; with "-k term" it gets SIGCONT + SIGTERM and is
 *      waited for, which lets a program running under valgrind write its results (valgrind
 *      runs the tool's final step -- callgrind's dump -- when the guest dies of a signal).
 *
 * It prints one line on stdout:
 *   first_frame_ms=123.456 map_ms=110.000 vmhwm_kb=45678 vmrss_kb=45000 pid=1234 window=0x...
 * and exits 0; on a time-out or when the program ends before its first frame it prints a message
 * on stderr and exits 1 (2 for bad usage or no display).
 */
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
    Damage damage;
    int mapped;
    double map_ms;
};

watched windows[max_windows];
int window_count;
int verbose;
struct timespec t0;

double now_ms(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec - t0.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec - t0.tv_nsec) / 1e6;
}

/* A window may be gone before a request about it arrives: such errors are expected. */
int ignore_x_error(Display* display, XErrorEvent* error)
{
    (void)display;
    if (verbose)
        fprintf(stderr, "[first_frame] X error %d (request %d) ignored\n", error->error_code,
                error->request_code);
    return 0;
}

watched* find_window(Window window)
{
    for (int i = 0; i < window_count; ++i)
        if (windows[i].window == window)
            return &windows[i];
    return nullptr;
}

void read_status(pid_t pid, long* hwm_kb, long* rss_kb)
{
    char path[64];
    char line[256];
    snprintf(path, sizeof path, "/proc/%d/status", static_cast<int>(pid));
    FILE* file = fopen(path, "r");
    *hwm_kb = -1;
    *rss_kb = -1;
    if (!file)
        return;
    while (fgets(line, sizeof line, file)) {
        if (strncmp(line, "VmHWM:", 6) == 0)
            *hwm_kb = strtol(line + 6, nullptr, 10);
        else if (strncmp(line, "VmRSS:", 6) == 0)
            *rss_kb = strtol(line + 6, nullptr, 10);
    }
    fclose(file);
}

void usage(void)
{
    fprintf(stderr, "usage: bench_first_frame [-t SECONDS] [-k kill|term] [-l MS] [-v] -- COMMAND "
                    "[ARG...]\n"
                    "  -t  give up after SECONDS (default 60)\n"
                    "  -k  how to end the program after its first frame: kill (SIGKILL, default)\n"
                    "      or term (SIGCONT+SIGTERM and wait: lets valgrind write its output)\n"
                    "  -l  go on logging damage for MS milliseconds after the first frame (with -v)\n"
                    "  -v  log the events on stderr\n");
}

/* Ends the program; with term, waits for it to finish (and write what it writes on exit). */
void end_child(pid_t pid, int gently, double timeout_s)
{
    if (!gently) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return;
    }
    kill(pid, SIGTERM);
    kill(pid, SIGCONT);
    double until = now_ms() + timeout_s * 1e3;
    for (;;) {
        pid_t done = waitpid(pid, nullptr, WNOHANG);
        if (done == pid || (done < 0 && errno == ECHILD))
            return;
        if (now_ms() > until) {
            fprintf(stderr, "[first_frame] program did not end on SIGTERM; killing it\n");
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return;
        }
        usleep(10000);
    }
}

} // namespace

int main(int argc, char** argv)
{
    double timeout_s = 60.0;
    double linger_ms = 0.0;
    int gently = 0;
    int opt;
    while ((opt = getopt(argc, argv, "+t:k:l:v")) != -1) {
        switch (opt) {
        case 't': timeout_s = atof(optarg); break;
        case 'l': linger_ms = atof(optarg); break;
        case 'v': verbose = 1; break;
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
        default: usage(); return 2;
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
    Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False); /* the selection is in force before the program starts */
    int xfd = ConnectionNumber(display);
    fcntl(xfd, F_SETFD, FD_CLOEXEC);

    clock_gettime(CLOCK_MONOTONIC, &t0);
    pid_t pid = fork();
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
    Window first_window = 0;
    const double deadline_ms = timeout_s * 1e3;
    int child_gone = 0;

    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            const double t = now_ms();
            if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
                Window w = event.xcreatewindow.window;
                if (window_count < max_windows && !find_window(w)) {
                    struct watched* entry = &windows[window_count++];
                    entry->window = w;
                    entry->damage = XDamageCreate(display, w, XDamageReportRawRectangles);
                    entry->mapped = 0;
                    XFlush(display);
                }
                if (verbose)
                    fprintf(stderr, "[first_frame] %9.3f ms create 0x%lx %dx%d%s\n", t, w,
                            event.xcreatewindow.width, event.xcreatewindow.height,
                            event.xcreatewindow.override_redirect ? " override-redirect" : "");
            } else if (event.type == MapNotify && event.xmap.event == root) {
                struct watched* entry = find_window(event.xmap.window);
                if (entry && !entry->mapped) {
                    entry->mapped = 1;
                    entry->map_ms = t;
                }
                if (verbose)
                    fprintf(stderr, "[first_frame] %9.3f ms map 0x%lx\n", t, event.xmap.window);
            } else if (event.type == damage_event + XDamageNotify) {
                XDamageNotifyEvent* damage = reinterpret_cast<XDamageNotifyEvent*>(&event);
                struct watched* entry = find_window(damage->drawable);
                if (verbose)
                    fprintf(stderr, "[first_frame] %9.3f ms damage 0x%lx %dx%d+%d+%d%s\n", t,
                            damage->drawable, damage->area.width, damage->area.height,
                            damage->area.x, damage->area.y,
                            entry && entry->mapped ? "" : " (not mapped)");
                if (entry && entry->mapped && first_ms < 0) {
                    first_ms = t;
                    map_ms = entry->map_ms;
                    first_window = entry->window;
                    kill(pid, SIGSTOP); /* freeze it: what is read below is its state now */
                    read_status(pid, &hwm_kb, &rss_kb);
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
            fprintf(stderr, "[first_frame] the program ended before its first frame (status %d)\n",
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
    printf("first_frame_ms=%.3f map_ms=%.3f vmhwm_kb=%ld vmrss_kb=%ld pid=%d window=0x%lx\n",
           first_ms, map_ms, hwm_kb, rss_kb, static_cast<int>(pid), first_window);
    return 0;
}
