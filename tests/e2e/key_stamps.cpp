// key_stamps: keys pressed on the X server in $DISPLAY through XTEST, and the time the server
// stamped on each press, read from the events the window that has the keyboard was sent (this
// client asks for the window's key events beside the program: every client that asks gets them,
// with the same stamps).
//
//   key_stamps pair WINDOW FIRST SECOND DELAY_MS
//       presses FIRST, then SECOND with XTEST's delay of DELAY_MS, then releases both. The server
//       takes a delayed event only DELAY_MS after it received the request and stamps it then (and
//       handles no other request of this client meanwhile), so SECOND is stamped at least
//       DELAY_MS after FIRST. Prints "FIRST T1 SECOND T2", the stamps in ms of the server's clock.
//   key_stamps hold WINDOW KEY REPEATS [THEN]
//       presses KEY and keeps it down until the server has repeated it REPEATS times; with THEN,
//       presses and releases THEN and waits for REPEATS more repeats of KEY; then releases KEY.
//       Prints "KEY repeated N times" (and "N after THEN").
//
// Keys by their X names (F3). Exits 1 when the window is not sent what it should be within 10 s,
// 2 on bad usage or without a display.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>
#include <time.h>

namespace {

constexpr int patienceMs = 10000;

Display* display = nullptr;
Window window = 0;

int usage() {
    std::fprintf(stderr, "usage: key_stamps pair WINDOW FIRST SECOND DELAY_MS | "
                         "key_stamps hold WINDOW KEY REPEATS [THEN]\n");
    return 2;
}

[[noreturn]] void giveUp(const std::string& what) {
    std::fprintf(stderr, "key_stamps: %s\n", what.c_str());
    std::exit(1);
}

double nowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

KeyCode keyCode(const char* name) {
    const KeySym symbol = XStringToKeysym(name);
    const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display, symbol);
    if (code == 0)
        giveUp(std::string("no key ") + name + " on the keyboard");
    return code;
}

void fake(KeyCode code, bool press, unsigned long delayMs = CurrentTime) {
    XTestFakeKeyEvent(display, code, press ? True : False, delayMs);
}

// The next press of `code` sent to the window; gives up after patienceMs with `waitingFor`.
XKeyEvent nextPress(KeyCode code, const char* waitingFor) {
    const double deadline = nowMs() + patienceMs;
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == KeyPress && event.xkey.window == window && event.xkey.keycode == code)
                return event.xkey;
        }
        const double left = deadline - nowMs();
        if (left <= 0)
            giveUp(std::string("the window was not sent ") + waitingFor);
        pollfd wait{.fd = ConnectionNumber(display), .events = POLLIN, .revents = 0};
        poll(&wait, 1, static_cast<int>(left) + 1);
    }
}

int pair(const char* firstName, const char* secondName, unsigned long delayMs) {
    const KeyCode first = keyCode(firstName);
    const KeyCode second = keyCode(secondName);
    fake(first, true);
    fake(second, true, delayMs);
    fake(first, false);
    fake(second, false);
    XFlush(display);
    const Time firstStamp = nextPress(first, "the first press").time;
    const Time secondStamp = nextPress(second, "the second press").time;
    // The releases taken before this client goes: a key left down would make its next press a
    // repeat.
    XSync(display, False);
    std::printf("%s %lu %s %lu\n", firstName, firstStamp, secondName, secondStamp);
    return 0;
}

// Waits for `count` more of the server's repeats of the held key.
void waitRepeats(KeyCode held, int count) {
    for (int i = 0; i < count; ++i)
        nextPress(held, "the held key's repeats");
}

int hold(const char* keyName, int repeats, const char* thenName) {
    const KeyCode key = keyCode(keyName);
    const KeyCode then = thenName ? keyCode(thenName) : 0;
    fake(key, true);
    XFlush(display);
    nextPress(key, "the press");
    waitRepeats(key, repeats);
    if (then) {
        fake(then, true);
        fake(then, false);
        XFlush(display);
        nextPress(then, "the press of the other key");
        waitRepeats(key, repeats);
    }
    fake(key, false);
    XSync(display, False);
    if (then)
        std::printf("%s repeated %d times, %d after %s\n", keyName, 2 * repeats, repeats, thenName);
    else
        std::printf("%s repeated %d times\n", keyName, repeats);
    return 0;
}

bool openDisplay(const char* windowId) {
    display = XOpenDisplay(nullptr);
    int event = 0, error = 0, major = 0, minor = 0;
    if (!display || !XTestQueryExtension(display, &event, &error, &major, &minor))
        return false;
    window = static_cast<Window>(std::strtoul(windowId, nullptr, 0));
    // In force before the first key is sent: the server handles this client's requests in order.
    XSelectInput(display, window, KeyPressMask | KeyReleaseMask);
    return window != 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5)
        return usage();
    const bool isPair = std::strcmp(argv[1], "pair") == 0 && argc == 6;
    const bool isHold = std::strcmp(argv[1], "hold") == 0 && (argc == 5 || argc == 6);
    if (!isPair && !isHold)
        return usage();
    if (!openDisplay(argv[2])) {
        std::fprintf(stderr, "key_stamps: no X display with XTEST, or no window %s\n", argv[2]);
        return 2;
    }
    if (isPair)
        return pair(argv[3], argv[4], std::strtoul(argv[5], nullptr, 10));
    return hold(argv[3], std::atoi(argv[4]), argc == 6 ? argv[5] : nullptr);
}
