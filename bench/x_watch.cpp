/*
 * Builds the watcher on top of x_display. open_display connects, requires DAMAGE and XTEST and
 * starts following the root's children. Every event read goes through next_event, which hands it
 * to follow() so that each new top-level window gets a damage object and structure events, with
 * its size and resize time kept in `followed`; it also gives up once the child has exited.
 * first_frame and Painting consume those damage events to find the program's window and to decide
 * when an area is fully drawn, while press_key, type_text and click_at inject input through XTEST.
 * open_display must come before start_program.
 */
#include "x_watch.h"

#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <vector>

namespace xwatch {

double step_timeout_ms = 20000.0;

namespace {

// A top-level window with its last reported size and the time (now_ms) it was created or last
// resized.
struct Followed {
    Window window;
    Size size;
    double sized_at;
};

pid_t child;
/* The top-level windows made since open_display(), each with a damage object. */
std::vector<Followed> followed;

// Linear search; entries are never removed, so a destroyed window keeps its last size.
Followed* find(Window window) {
    for (Followed& f : followed)
        if (f.window == window)
            return &f;
    return nullptr;
}

void follow(const XEvent& event) {
    if (const XDamageNotifyEvent* damage = as_damage(event)) {
        if (verbose)
            fprintf(stderr, "[%s] %10.3f ms damage 0x%lx %dx%d+%d+%d\n", tag(), now_ms(),
                    damage->drawable, damage->area.width, damage->area.height, damage->area.x,
                    damage->area.y);
    } else if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
        // Only children of the root count, which includes window manager frames as well as the
        // program's windows before they are reparented.
        const XCreateWindowEvent& made = event.xcreatewindow;
        followed.push_back({made.window, {made.width, made.height}, now_ms()});
        // Selecting on the window itself keeps its ConfigureNotify coming after a window manager
        // reparents it into a frame, where the root's substructure events no longer see it.
        XSelectInput(display, made.window, StructureNotifyMask);
        // Raw rectangles report each drawing as its own rectangle every time, so Painting sees
        // every paint rather than only the first.
        XDamageCreate(display, made.window, XDamageReportRawRectangles);
    } else if (event.type == ConfigureNotify) {
        const XConfigureEvent& moved = event.xconfigure;
        Followed* f = find(moved.window);
        // A configure that only moves the window, or one for an unfollowed window, leaves sized_at
        // alone.
        if (!f || (f->size.width == moved.width && f->size.height == moved.height))
            return;
        f->size = {moved.width, moved.height};
        f->sized_at = now_ms();
        if (verbose)
            fprintf(stderr, "[%s] %10.3f ms window 0x%lx now %dx%d\n", tag(), now_ms(),
                    moved.window, moved.width, moved.height);
    }
}

/* The keyboard's keycode of a keysym, or 0. */
KeyCode code_of(KeySym key) {
    return key == NoSymbol ? 0 : XKeysymToKeycode(display, key);
}

} // namespace

bool open_display(const char* tag) {
    int xtest_event = 0;
    int xtest_error = 0;
    int major = 0;
    int minor = 0;
    if (!connect_display(tag) || !has_damage() ||
        !XTestQueryExtension(display, &xtest_event, &xtest_error, &major, &minor)) {
        fprintf(stderr, "[%s] no display, or no DAMAGE or XTEST extension\n", tag);
        return false;
    }
    follow_top_level_windows();
    return true;
}

void start_program(char** command) {
    child = spawn(command);
}

pid_t program_pid() {
    return child;
}

void end_program() {
    kill_child(child);
    XCloseDisplay(display);
}

void give_up(const char* what) {
    fprintf(stderr, "[%s] %s\n", tag(), what);
    kill_child(child);
    exit(1);
}

bool next_event(XEvent& event, double until) {
    for (;;) {
        // XPending also flushes queued requests and reads what has arrived on the socket.
        if (XPending(display)) {
            XNextEvent(display, &event);
            // Each event updates `followed` before the caller sees it, so size_of is current when
            // Painting::add checks it.
            follow(event);
            return true;
        }
        if (waitpid(child, nullptr, WNOHANG) == child)
            give_up("the program ended");
        const double left = until - now_ms();
        if (left <= 0)
            return false;
        // The wait is capped at 20 ms so that the child check and the deadline run often; the +1
        // keeps a remainder under 1 ms (e.g. left=0.4 gives 0+1) from becoming a zero-timeout busy
        // loop.
        wait_for_events(static_cast<int>(std::min(left, 20.0)) + 1);
    }
}

void settle(double quiet_ms) {
    XEvent event;
    // Each event pushes the deadline forward, so this returns only after quiet_ms with no event at
    // all.
    while (next_event(event, now_ms() + quiet_ms))
        continue;
}

bool is_programs(Window window) {
    // XGetClassHint fails when the window has no WM_CLASS; on success both strings are freed.
    XClassHint hint{};
    if (!XGetClassHint(display, window, &hint))
        return false;
    XFree(hint.res_name);
    XFree(hint.res_class);
    return true;
}

Size size_of(Window window) {
    const Followed* f = find(window);
    return f ? f->size : Size{0, 0};
}

double sized_at(Window window) {
    const Followed* f = find(window);
    return f ? f->sized_at : 0.0;
}

namespace {

/* One property of a window: `count` items of `format` bits, or null; XFree() it. */
unsigned char* property(Window window, const char* name, Atom type, int format,
                        unsigned long* count) {
    Atom actual_type = None;
    int actual_format = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const Atom atom = XInternAtom(display, name, False);
    // The length is counted in 32-bit units; XInternAtom with False creates the atom if the server
    // lacks it.
    if (XGetWindowProperty(display, window, atom, 0, 1024, False, type, &actual_type,
                           &actual_format, count, &after, &data) != Success)
        return nullptr;
    // Xlib can hand back data even when the stored type or format differs, so a mismatch or an
    // empty value is freed and treated as absent.
    if (data && (actual_type != type || actual_format != format || *count == 0)) {
        XFree(data);
        return nullptr;
    }
    return data;
}

} // namespace

pid_t window_pid(Window window) {
    unsigned long count = 0;
    unsigned char* data = property(window, "_NET_WM_PID", XA_CARDINAL, 32, &count);
    if (!data)
        return -1;
    // Xlib returns format-32 properties as an array of long, hence the read as unsigned long.
    const pid_t pid = static_cast<pid_t>(*reinterpret_cast<const unsigned long*>(data));
    XFree(data);
    return pid;
}

std::string window_title(Window window) {
    unsigned long count = 0;
    unsigned char* data =
        property(window, "_NET_WM_NAME", XInternAtom(display, "UTF8_STRING", False), 8, &count);
    if (!data)
        return {};
    // For format 8, count is the byte length, so the title does not depend on a terminating zero.
    std::string title(reinterpret_cast<const char*>(data), count);
    XFree(data);
    return title;
}

Window first_frame(double start, Window other, double* ms) {
    XEvent event;
    const double until = start + step_timeout_ms;
    while (next_event(event, until)) {
        const XDamageNotifyEvent* damage = as_damage(event);
        // Skipping `other` lets a second window be found after the first; is_programs skips window
        // manager frames.
        if (damage && damage->drawable != other && is_programs(damage->drawable)) {
            *ms = now_ms() - start;
            return damage->drawable;
        }
    }
    give_up("no first frame");
}

Painting::Painting(Window window, int width, int height)
    : m_window(window)
    , m_width(width)
    , m_height(height)
    , m_painted(XCreateRegion()) {}

Painting::~Painting() {
    XDestroyRegion(m_painted);
}

void Painting::need(int x, int y, int width, int height) {
    // Boxes past the sixteenth are not recorded.
    if (m_box_count < 16)
        m_boxes[m_box_count++] = {static_cast<short>(x), static_cast<short>(y),
                                  static_cast<unsigned short>(width),
                                  static_cast<unsigned short>(height)};
}

void Painting::needAll() {
    need(0, 0, m_width, m_height);
}

void Painting::anyWindowBut(Window other) {
    m_any = true;
    m_other = other;
    // Zero makes add() adopt the first qualifying window.
    m_window = 0;
}

bool Painting::add(const XEvent& event) {
    const XDamageNotifyEvent* damage = as_damage(event);
    if (!damage)
        return false;
    // Damage reported while the window has another size is not gathered, so the region only holds
    // drawing done at this size.
    const Size size = size_of(damage->drawable);
    if (size.width != m_width || size.height != m_height)
        return false;
    if (m_any && m_window == 0 && damage->drawable != m_other && is_programs(damage->drawable))
        m_window = damage->drawable;
    if (damage->drawable != m_window)
        return false;
    XRectangle area = damage->area;
    // For example, with needAll at 1920x1080, damage 1920x540+0+0 then 1920x540+0+540 makes the
    // second call return true.
    XUnionRectWithRegion(&area, m_painted, m_painted);
    for (int i = 0; i < m_box_count; ++i) {
        const XRectangle& box = m_boxes[i];
        // Each box must lie wholly inside the gathered region; with no boxes, any damage at the
        // right size returns true.
        if (XRectInRegion(m_painted, box.x, box.y, box.width, box.height) != RectangleIn)
            return false;
    }
    return true;
}

void press_key(KeySym key, KeySym modifier) {
    const KeyCode code = code_of(key);
    const KeyCode held = code_of(modifier);
    if (held)
        XTestFakeKeyEvent(display, held, True, CurrentTime);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    if (held)
        XTestFakeKeyEvent(display, held, False, CurrentTime);
    // Flushing sends the fake events at once instead of waiting for the next request.
    XFlush(display);
}

bool type_text(const char* text) {
    const auto* byte = reinterpret_cast<const unsigned char*>(text);
    while (*byte) {
        unsigned long point = *byte++;
        int more = point >= 0xF0 ? 3 : point >= 0xE0 ? 2 : point >= 0xC0 ? 1 : 0;
        // The lead byte keeps 7, 5, 4 or 3 bits; for "й" (D0 B9), D0 gives more=1 and point 0x10,
        // then (0x10<<6)|0x39 = 0x439.
        point &= more > 0 ? 0x3Fu >> more : 0x7Fu;
        for (; more > 0 && (*byte & 0xC0) == 0x80; --more, ++byte)
            point = (point << 6) | (*byte & 0x3F);
        // ASCII keysyms equal their code point; other characters use the Unicode keysym 0x1000000
        // plus the code point, so 0x439 becomes 0x1000439.
        const KeySym key = point < 0x80 ? point : 0x1000000 + point;
        // A truncated sequence leaves `more` above zero; characters before it have already been
        // typed.
        if (more > 0 || !code_of(key))
            return false;
        press_key(key);
    }
    return true;
}

void click_at(int x, int y) {
    // Screen -1 moves the pointer on the current screen.
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
}

void to_root(Window window, int* x, int* y) {
    Window child_window = 0;
    // The translated point is written back into x and y.
    XTranslateCoordinates(display, window, root, *x, *y, x, y, &child_window);
}

} // namespace xwatch
