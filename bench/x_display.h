/* What every watcher of the benchmarks shares (bench_first_frame, and through x_watch
 * bench_stage_frames and bench_audience_frames): a connection of its own to the X display in
 * $DISPLAY with DAMAGE, the clock it measures with, and the program it starts beside it and
 * ends. Xlib and DAMAGE only, no XTEST: bench_first_frame builds where libXtst is missing.
 */
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <sys/types.h>

namespace xwatch {

extern Display* display;
extern Window root;
extern int verbose; /* log what is seen on stderr */

/* The monotonic clock, in ms. */
double now_ms();

/* What begins every message, as "[tag] ...". */
const char* tag();

/* Opens $DISPLAY; `tag` begins every message from then on. X errors are ignored (a window may
 * be gone before a request about it arrives), and logged with `verbose`. False when there is
 * no display. */
bool connect_display(const char* tag);

/* Whether the X server has DAMAGE; as_damage() knows its events once this said yes. */
bool has_damage();

/* The event as a DamageNotify, or null when it is another. */
const XDamageNotifyEvent* as_damage(const XEvent& event);

/* Reports every top-level window made, configured, mapped and unmapped from now on (structure
 * events of the root window's children), drops whatever is pending and keeps the connection
 * from the programs started. */
void follow_top_level_windows();

/* Waits up to `timeout_ms` for an event to read from the display. */
void wait_for_events(int timeout_ms);

/* Whether a window is shown: mapped, and its ancestors too. */
bool is_viewable(Window window);

/* Starts COMMAND (argv style) as a child; its pid, or -1 when fork() fails. */
pid_t spawn(char** command);

/* Ends a child (SIGKILL) and reaps it. */
void kill_child(pid_t pid);

} // namespace xwatch
