/*
 * Implements the shared X connection: connect_display opens $DISPLAY with an error handler that
 * only logs, has_damage records the DAMAGE event base that as_damage then tests against, and
 * follow_top_level_windows selects the root's substructure events and drops what was queued. The
 * clock reads CLOCK_MONOTONIC in milliseconds; spawn and kill_child fork, exec, kill and reap the
 * watched program. connect_display must run before the others, and follow_top_level_windows before
 * spawn, so the child does not inherit the X socket.
 */
#include "x_display.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace xwatch {

Display* display;
Window root;
int verbose;

namespace {

const char* name = "watch";
// Set by has_damage; as_damage can only recognise damage events after that.
int damage_event;

int ignore_x_error(Display*, XErrorEvent* error) {
    if (verbose)
        fprintf(stderr, "[%s] X error %d (request %d) ignored\n", name, error->error_code,
                error->request_code);
    // Returning, instead of the default handler's exiting, keeps the watcher running after errors
    // about windows that are already gone.
    return 0;
}

} // namespace

double now_ms() {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    // For example, 2 s and 500000 ns give 2000.5 ms.
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

const char* tag() {
    return name;
}

bool connect_display(const char* tag) {
    name = tag;
    display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XSetErrorHandler(ignore_x_error);
    root = DefaultRootWindow(display);
    return true;
}

bool has_damage() {
    int damage_error = 0;
    if (!XDamageQueryExtension(display, &damage_event, &damage_error))
        return false;
    int major = 0;
    int minor = 0;
    // The returned numbers go unused; the query also tells the server which version the client
    // speaks.
    XDamageQueryVersion(display, &major, &minor);
    return true;
}

const XDamageNotifyEvent* as_damage(const XEvent& event) {
    // DAMAGE event types are numbered from the base the server assigned.
    if (event.type != damage_event + XDamageNotify)
        return nullptr;
    return reinterpret_cast<const XDamageNotifyEvent*>(&event);
}

void follow_top_level_windows() {
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, True); /* in force before the program starts; what was pending is dropped */
    // Close-on-exec keeps the X socket out of the exec'd program.
    fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);
}

void wait_for_events(int timeout_ms) {
    struct pollfd pfd = {.fd = ConnectionNumber(display), .events = POLLIN, .revents = 0};
    // The result is not checked; the caller tests XPending again either way.
    poll(&pfd, 1, timeout_ms);
}

bool is_viewable(Window window) {
    XWindowAttributes attributes;
    // XGetWindowAttributes fails for a vanished window, and the error handler swallows the error.
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

pid_t spawn(char** command) {
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(command[0], command);
        fprintf(stderr, "[%s] cannot run %s: %s\n", name, command[0], strerror(errno));
        // _exit skips the parent's atexit handlers and stdio buffers; 127 is the shell's code for
        // a command that cannot run.
        _exit(127);
    }
    return pid;
}

void kill_child(pid_t pid) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

} // namespace xwatch
