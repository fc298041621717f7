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
#include "x_watch.h"

#include <X11/keysym.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

namespace {

using namespace xwatch;

Window program_window; /* the program's own top-level window, once it has drawn */

double full_screen_frame(int screen_w, int screen_h) {
    XSetInputFocus(display, program_window, RevertToParent, CurrentTime);
    settle(200);
    const double start = now_ms();
    press_key(XK_F11);
    Painting painting(program_window, screen_w, screen_h);
    painting.needAll();
    XEvent event;
    while (next_event(event, start + step_timeout_ms))
        if (painting.add(event))
            return now_ms() - start;
    give_up("no complete full-screen frame");
}

/* The time from a key press to the repaint of the box that holds (x, y). */
double keystroke(KeySym key, int x, int y) {
    const double start = now_ms();
    press_key(key);
    XEvent event;
    while (next_event(event, start + step_timeout_ms)) {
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

/* The command line; false when it is wrong. */
bool read_options(int argc, char** argv, int& keys, int& box_x, int& box_y) {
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
        else
            return false;
    }
    return optind < argc && keys >= 0 && (keys == 0 || box_x >= 0);
}

/* The time of each of `keys` keystrokes into the box at (x, y), a letter and BackSpace in turn;
 * one time of 0 when there are none. */
std::vector<double> time_keys(int keys, int x, int y) {
    std::vector<double> times{0.0};
    if (keys > 0) {
        settle(300);
        click_at(x, y);
        settle(300);
        times.clear();
    }
    for (int i = 0; i < keys; ++i) {
        times.push_back(keystroke(i % 2 == 0 ? XK_a : XK_BackSpace, x, y));
        settle(60);
    }
    return times;
}

} // namespace

int main(int argc, char** argv) {
    int keys = 20;
    int box_x = -1;
    int box_y = -1;
    if (!read_options(argc, argv, keys, box_x, box_y)) {
        usage();
        return 2;
    }
    if (!open_display("stage"))
        return 2;
    const int screen_w = DisplayWidth(display, DefaultScreen(display));
    const int screen_h = DisplayHeight(display, DefaultScreen(display));

    const double start = now_ms();
    start_program(argv + optind);
    double first_frame_ms = 0;
    program_window = first_frame(start, 0, &first_frame_ms);
    settle(500);
    const double full_screen = full_screen_frame(screen_w, screen_h);
    std::vector<double> times = time_keys(keys, box_x, box_y);
    std::sort(times.begin(), times.end());
    printf("first_frame_ms=%.3f full_screen_ms=%.3f key_median_ms=%.3f key_max_ms=%.3f keys=%d\n",
           first_frame_ms, full_screen, times[times.size() / 2], times.back(), keys);
    end_program();
    return 0;
}
