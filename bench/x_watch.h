/* What the frame watchers of the benchmarks share (bench_stage_frames, bench_audience_frames): an
 * X11 client of its own (x_display) that starts a program of the kit on the display in $DISPLAY,
 * where a window manager runs, and follows the program's top-level windows from outside the
 * process with DAMAGE, pressing keys and clicking with XTEST. The program gets no hook.
 *
 * Every top-level window created after open_display() gets a DAMAGE object (damage in window
 * coordinates, each rectangle as drawn) and structure events, so that its size is known at any
 * time. Qt creates its windows with background "None": the server paints nothing of its own
 * into them, and their damage is the program's drawing.
 */
#pragma once

#include "x_display.h"

#include <X11/Xutil.h>
#include <string>

namespace xwatch {

extern double step_timeout_ms; /* give up on any one step after this long */

/* Opens $DISPLAY and checks for DAMAGE and XTEST; `tag` begins every message, as "[tag] ...".
 * False, with a message, when it cannot. */
bool open_display(const char* tag);

/* Starts COMMAND (argv style) as a child; any window it makes from then on is followed. */
void start_program(char** command);
pid_t program_pid();

/* Ends the program (SIGKILL) and closes the display. */
void end_program();

/* Says `what` went wrong, ends the program and exits 1. */
[[noreturn]] void give_up(const char* what);

/* The next X event, waiting up to `until` (ms); false on time-out. Gives up when the program
 * ended. New top-level windows and their sizes are followed on the way. */
bool next_event(XEvent& event, double until);

/* Reads events until none came for `quiet_ms`. */
void settle(double quiet_ms);

/* A window the program made itself: Qt names its class; a window manager's frame has none. */
bool is_programs(Window window);

/* The size of a followed window as last reported (0 x 0 when unknown). */
struct Size {
    int width;
    int height;
};
Size size_of(Window window);
/* When (now_ms) a followed window was made or last changed its size; 0 when unknown. */
double sized_at(Window window);

/* The process that made a window, as it says itself (_NET_WM_PID); -1 when it does not say.
 * The audience window may be another process's: the hall's screen of the desktop. */
pid_t window_pid(Window window);

/* The window's title as the program set it (_NET_WM_NAME, UTF-8); empty when it has none. */
std::string window_title(Window window);

/* The first damage, from `start` on, of a window of the program other than `other`: that
 * window, and the time since `start` in *ms. */
Window first_frame(double start, Window other, double* ms);

/* The damage of one window gathered since it has had a given size, until it covers a set of
 * boxes of that window (at most 16). */
class Painting {
public:
    Painting(Window window, int width, int height);
    Painting(const Painting&) = delete;
    Painting& operator=(const Painting&) = delete;
    ~Painting();

    void need(int x, int y, int width, int height);
    /* The whole window at that size. */
    void needAll();
    /* Takes an event; true once the damage of the window at that size covers every box. */
    bool add(const XEvent& event);
    /* A window not known at first: the painting of the first of the program's windows other
     * than `other` to be drawn at that size. */
    void anyWindowBut(Window other);
    Window window() const { return m_window; }

private:
    Window m_window;
    Window m_other = 0;
    bool m_any = false;
    int m_width;
    int m_height;
    Region m_painted;
    XRectangle m_boxes[16];
    int m_box_count = 0;
};

/* Presses and releases a key, with a modifier held if one is given. */
void press_key(KeySym key, KeySym modifier = NoSymbol);

/* Presses and releases each character of a UTF-8 text: its keysym must be on the keyboard map
 * (ASCII, or a Unicode keysym put there as tests/e2e/x_session.sh does). False when one is not. */
bool type_text(const char* text);

/* A click of the left button at (x, y) of the root window. */
void click_at(int x, int y);

/* (x, y) of `window` in root coordinates. */
void to_root(Window window, int* x, int* y);

} // namespace xwatch
