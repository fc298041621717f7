/* bench_stage_frames: how fast a program of the kit answers on stage, measured from outside the
 * process on the X display in $DISPLAY, where a window manager runs (full screen needs one).
 *
 *   bench_stage_frames [-t SECONDS] [-n KEYS] -c X,Y [-v] -- COMMAND [ARG...]
 *
 *   -c X,Y  a text box of the full-screen window (window coordinates), clicked before typing
 *   -n      keystrokes to time (default 20), a letter and BackSpace in turn; 0 for none
 *   -t      give up on any one step after SECONDS (default 20)
 *
 * What it does:
 *   1. Starts the command and waits for the first frame in its window: the first DAMAGE on a
 *      window that the program created (it carries WM_CLASS; the window manager's frames do
 *      not). Qt creates its windows with background "None", so that damage is its drawing.
 *   2. Lets it settle, gives the window the keyboard focus and presses F11 (XTEST). The window
 *      grows to the screen; from the moment it has the screen's size, the damage it reports is
 *      collected until it covers the whole window: the first complete full-screen frame.
 *   3. Clicks into the text box at X,Y and presses keys: for each, the time from the press to
 *      the first damage of the box's width or more that covers X,Y (a blinking cursor damages
 *      only a sliver; the animated picture lies elsewhere).
 *
 * It prints one line on stdout:
 *   first_frame_ms=... full_screen_ms=... key_median_ms=... key_max_ms=... keys=N
 * and exits 0; 1 when a step times out or the program ends; 2 on bad usage or no display.
 */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

Display* display;
int damage_event;
int verbose;
pid_t child;
Window program_window; /* the program's own top-level window, once it has drawn */
double step_timeout_ms = 20000.0;
std::vector<Window> created; /* top-level windows made since the start, with a damage object */

double now_ms() {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

int ignore_x_error(Display*, XErrorEvent* error) {
    if (verbose)
        fprintf(stderr, "[stage] X error %d ignored\n", error->error_code);
    return 0;
}

/* A window the program made itself: Qt names its class; a window manager's frame has none. */
bool is_programs(Window window) {
    XClassHint hint{};
    if (!XGetClassHint(display, window, &hint))
        return false;
    XFree(hint.res_name);
    XFree(hint.res_class);
    return true;
}

[[noreturn]] void give_up(const char* what) {
    fprintf(stderr, "[stage] %s\n", what);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    exit(1);
}

/* Waits for the next X event up to `until` (ms); false on time-out. Ends if the program died. */
bool next_event(XEvent* event, double until) {
    for (;;) {
        if (XPending(display)) {
            XNextEvent(display, event);
            return true;
        }
        if (waitpid(child, nullptr, WNOHANG) == child)
            give_up("the program ended");
        const double left = until - now_ms();
        if (left <= 0)
            return false;
        struct pollfd pfd = {.fd = ConnectionNumber(display), .events = POLLIN, .revents = 0};
        poll(&pfd, 1, static_cast<int>(std::min(left, 20.0)) + 1);
    }
}

/* Follows new top-level windows: each gets a damage object and structure events. */
void track(const XEvent& event, Window root) {
    if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
        const Window window = event.xcreatewindow.window;
        created.push_back(window);
        XSelectInput(display, window, StructureNotifyMask);
        XDamageCreate(display, window, XDamageReportRawRectangles);
    }
}

const XDamageNotifyEvent* as_damage(const XEvent& event) {
    if (event.type != damage_event + XDamageNotify)
        return nullptr;
    return reinterpret_cast<const XDamageNotifyEvent*>(&event);
}

/* Lets the program settle: reads events until none came for `quiet_ms`. */
void settle(Window root, double quiet_ms) {
    XEvent event;
    while (next_event(&event, now_ms() + quiet_ms))
        track(event, root);
}

double wait_first_frame(Window root, double start) {
    XEvent event;
    const double until = start + step_timeout_ms;
    while (next_event(&event, until)) {
        track(event, root);
        const XDamageNotifyEvent* damage = as_damage(event);
        if (damage && is_programs(damage->drawable)) {
            program_window = damage->drawable;
            return now_ms() - start;
        }
    }
    give_up("no first frame");
}

void press_key(KeySym key) {
    const KeyCode code = XKeysymToKeycode(display, key);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XFlush(display);
}

double full_screen_frame(Window root, int screen_w, int screen_h) {
    XSetInputFocus(display, program_window, RevertToParent, CurrentTime);
    settle(root, 200);
    const double start = now_ms();
    press_key(XK_F11);
    Region painted = XCreateRegion();
    bool full_size = false;
    XEvent event;
    while (next_event(&event, start + step_timeout_ms)) {
        track(event, root);
        if (event.type == ConfigureNotify && event.xconfigure.window == program_window) {
            full_size = event.xconfigure.width == screen_w && event.xconfigure.height == screen_h;
            if (verbose)
                fprintf(stderr, "[stage] %8.3f ms window %dx%d\n", now_ms() - start,
                        event.xconfigure.width, event.xconfigure.height);
        }
        const XDamageNotifyEvent* damage = as_damage(event);
        if (!damage || damage->drawable != program_window || !full_size)
            continue;
        XRectangle area = damage->area;
        XUnionRectWithRegion(&area, painted, painted);
        if (XRectInRegion(painted, 0, 0, static_cast<unsigned>(screen_w),
                          static_cast<unsigned>(screen_h)) == RectangleIn) {
            XDestroyRegion(painted);
            return now_ms() - start;
        }
    }
    give_up("no complete full-screen frame");
}

void click_at(int x, int y) {
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
}

/* The time from a key press to the repaint of the box that holds (x, y). */
double keystroke(Window root, KeySym key, int x, int y) {
    const double start = now_ms();
    press_key(key);
    XEvent event;
    while (next_event(&event, start + step_timeout_ms)) {
        track(event, root);
        const XDamageNotifyEvent* damage = as_damage(event);
        if (!damage || damage->drawable != program_window)
            continue;
        const XRectangle& a = damage->area;
        if (a.width >= 24 && a.x <= x && x < a.x + a.width && a.y <= y && y < a.y + a.height)
            return now_ms() - start;
    }
    give_up("a keystroke was never painted");
}

void usage() {
    fprintf(stderr,
            "usage: bench_stage_frames [-t SECONDS] [-n KEYS] -c X,Y [-v] -- COMMAND [ARG...]\n");
}

} // namespace

int main(int argc, char** argv) {
    int keys = 20;
    int box_x = -1;
    int box_y = -1;
    int opt;
    while ((opt = getopt(argc, argv, "+t:n:c:v")) != -1) {
        if (opt == 't')
            step_timeout_ms = atof(optarg) * 1e3;
        else if (opt == 'n')
            keys = atoi(optarg);
        else if (opt == 'c' && sscanf(optarg, "%d,%d", &box_x, &box_y) == 2)
            continue;
        else if (opt == 'v')
            verbose = 1;
        else {
            usage();
            return 2;
        }
    }
    if (optind >= argc || (keys > 0 && box_x < 0) || keys < 0) {
        usage();
        return 2;
    }
    display = XOpenDisplay(nullptr);
    int damage_error = 0;
    int xtest_event = 0;
    int xtest_error = 0;
    int major = 0;
    int minor = 0;
    if (!display || !XDamageQueryExtension(display, &damage_event, &damage_error) ||
        !XTestQueryExtension(display, &xtest_event, &xtest_error, &major, &minor)) {
        fprintf(stderr, "[stage] no display, or no DAMAGE or XTEST extension\n");
        return 2;
    }
    XDamageQueryVersion(display, &major, &minor);
    XSetErrorHandler(ignore_x_error);
    const Window root = DefaultRootWindow(display);
    const int screen_w = DisplayWidth(display, DefaultScreen(display));
    const int screen_h = DisplayHeight(display, DefaultScreen(display));
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, True);
    fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);

    const double start = now_ms();
    child = fork();
    if (child == 0) {
        execvp(argv[optind], argv + optind);
        _exit(127);
    }
    const double first_frame = wait_first_frame(root, start);
    settle(root, 500);
    const double full_screen = full_screen_frame(root, screen_w, screen_h);
    std::vector<double> times{0.0};
    if (keys > 0) {
        settle(root, 300);
        click_at(box_x, box_y);
        settle(root, 300);
        times.clear();
    }
    for (int i = 0; i < keys; ++i) {
        times.push_back(keystroke(root, i % 2 == 0 ? XK_a : XK_BackSpace, box_x, box_y));
        settle(root, 60);
    }
    std::sort(times.begin(), times.end());
    printf("first_frame_ms=%.3f full_screen_ms=%.3f key_median_ms=%.3f key_max_ms=%.3f keys=%d\n",
           first_frame, full_screen, times[times.size() / 2], times.back(), keys);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    return 0;
}
