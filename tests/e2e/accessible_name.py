#!/usr/bin/python3
"""What one control of a running program tells a screen reader, followed as it changes, over
AT-SPI as Orca reads it.

Finds the program on the accessibility bus, and in its window the control whose accessible name
begins with NAME_PREFIX (the name it has when the program starts), and prints "found NAME".
Then, for each line read on
standard input, a regular expression, it waits until the control's name matches the expression
whole and prints "said NAME"; after 30 s without, "not said LAST_NAME". It ends at the end of its
input. A test script runs it beside the program as a coprocess, so that each wait costs a few
calls over the bus rather than a start of Python.

Usage: accessible_name.py PROGRAM_NAME NAME_PREFIX
(exit status 1 when the program or the control is not found)
"""

import re
import sys
import time

from screen_reader_view import find_application

PATIENCE = 30  # seconds a name may take to change, on a busy machine


def find_control(app, prefix, seconds=15):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        for window in app:
            for control in window or []:
                if control is not None and control.name.startswith(prefix):
                    return control
        time.sleep(0.2)
    return None


def wait_for(control, expression):
    deadline = time.monotonic() + PATIENCE
    name = control.name
    while not expression.fullmatch(name) and time.monotonic() < deadline:
        time.sleep(0.02)
        name = control.name
    return name if expression.fullmatch(name) else None, name


def main():
    app = find_application(sys.argv[1])
    control = find_control(app, sys.argv[2]) if app is not None else None
    if control is None:
        names = [control.name for window in app or [] for control in window or [] if control]
        print(f"no control of '{sys.argv[1]}' named '{sys.argv[2]}…' among {names}",
              file=sys.stderr)
        return 1
    print(f"found {control.name}", flush=True)
    for line in sys.stdin:
        said, last = wait_for(control, re.compile(line.rstrip("\n")))
        print(f"said {said}" if said is not None else f"not said {last}", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
