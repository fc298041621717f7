#!/usr/bin/python3
"""What a screen reader is told of the board `finale` and of `round`, read over AT-SPI as Orca
reads it.

Finds the running program by its name on the accessibility bus and checks its tree: one
window named by its caption; 39 controls, each with a name of its own in Russian, the text
boxes editable text, the buttons push buttons, the title a label, the two pictures animations;
and the label of the final game's clock that the kit adds, not shown while the clock stands.
Then it answers a question the way assistive technology can: it writes "Гуньку" into the first
answer box through the editable-text interface, presses the row button through the action
interface and reads the points box back: "35".

With --clock, once F7 has started the clock, it checks that the clock's label is shown and
says the seconds left: "Осталось секунд: N".

With --audience, once the board is on the hall's screen (F12), it checks instead that a screen
reader sees the hall's screen, the application "hall", as one window that is one read-only
picture named for the hall and the board on air, with nothing inside to read or edit, and the
host's window as before.

With --round, the program is `round` playing examples/round.csv: its window is named by its
caption and the file, each place says its number and that it is closed ("Ответ 3: закрыт"), its
boxes but the host's are read-only; the place's button "Открыть ответ 2", pressed through
the action interface, turns the place over, which then says its answer and points ("Ответ 2:
крем от загара, 25").

Usage: screen_reader_view.py PROGRAM_NAME [--clock | --audience | --round]
(exit status 0 when every check passes)
"""

import re
import sys
import time

import pyatspi

EXPECTED_ROLES = {"text": 23, "push button": 13, "label": 2, "animation": 2}
CLOCK = "Отсчёт времени"  # the clock's name while it shows nothing
SOME_NAMES = [
    "Ответ первого игрока на вопрос 1",
    "Очки первого игрока за вопрос 1",
    "Посчитать ответ 1 первого игрока",
    "Ответ второго игрока на вопрос 5",
    "Посчитать итог первого игрока",
    "Итог первого игрока",
    "Общий итог обоих игроков",
    "Очистка: скрыть ответы и очки первого игрока",
    "Большая игра",
]
RUSSIAN = re.compile(r"^[^A-Za-z]*[А-Яа-яЁё][^A-Za-z]*$")

failures = 0


def check(label, passed, detail=""):
    global failures
    print(f"{'ok   ' if passed else 'FAIL '} {label}{': ' + detail if detail else ''}")
    failures += 0 if passed else 1


def find_application(name, seconds=15):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name:
                return app
        time.sleep(0.2)
    return None


def audience(app):
    hall_app = find_application("hall")
    check("the accessibility bus lists the hall's screen, 'hall'", hall_app is not None)
    if hall_app is None:
        return 1
    deadline = time.monotonic() + 10
    halls = []
    while not halls and time.monotonic() < deadline:
        halls = [child for child in hall_app if child is not None]
        time.sleep(0.2)
    check("it has one window", len(halls) == 1, f"{len(halls)} found")
    check("named for the hall and the board on air",
          len(halls) == 1 and halls[0].name == "Большая игра — экран для зрителей",
          ", ".join(f"'{window.name}'" for window in halls))
    if len(halls) != 1:
        return 1
    picture = halls[0]
    check("it is a picture", picture.getRoleName() == "image", picture.getRoleName())
    check("with nothing inside", picture.childCount == 0, str(picture.childCount))
    check("which cannot be edited or focused",
          not picture.getState().contains(pyatspi.STATE_EDITABLE) and
          not picture.getState().contains(pyatspi.STATE_FOCUSABLE))
    windows = [child for child in app if child is not None]
    host = [window for window in windows if window.name == "Большая игра"]
    check("the host's window is still there, alone, with its 39 controls and the clock",
          len(windows) == 1 and len(host) == 1 and host[0].childCount == 40)
    return 1 if failures else 0


def clock(window):
    deadline = time.monotonic() + 5
    said = []
    while time.monotonic() < deadline:
        said = [control for control in window if control.name.startswith("Осталось секунд: ")]
        if said:
            break
        time.sleep(0.1)
    check("a label says the seconds left", len(said) == 1,
          ", ".join(f"'{control.name}'" for control in window if control.getRoleName() == "label"))
    if said:
        seconds = said[0].name.removeprefix("Осталось секунд: ")
        check("1 to 20 of them", seconds.isdigit() and 1 <= int(seconds) <= 20, seconds)
        check("it is shown", said[0].getState().contains(pyatspi.STATE_SHOWING))
    return 1 if failures else 0


def wait_for_name(control, name, seconds=5):
    deadline = time.monotonic() + seconds
    while control.name != name and time.monotonic() < deadline:
        time.sleep(0.1)
    return control.name


def round_board(window):
    check("the window is a frame named by its caption and file",
          window.getRoleName() == "frame" and window.name == "Табло раунда — round.csv",
          f"{window.getRoleName()} '{window.name}'")
    controls = [child for child in window]
    for control in controls:
        print(f"      {control.getRoleName():12} {control.name}")
    by_name = {control.name: control for control in controls}
    # The host's box and the buttons' box name the keys to press as the keyboard and the help
    # do: "Enter", "F2".
    def in_russian(name):
        return RUSSIAN.match(re.sub(r"Enter|F[0-9]+", "", name or ""))
    check("every control has a Russian name",
          all(in_russian(control.name) for control in controls),
          ", ".join(control.name for control in controls if not in_russian(control.name)))
    check("no two controls share a name", len(by_name) == len(controls))
    closed = [f"Ответ {n}: закрыт" for n in range(1, 9)]
    check("each of the eight places says its number and that it is closed",
          all(name in by_name for name in closed))
    typed_into = [control.name for control in controls
                  if control.getRoleName() == "text" and
                  not control.getState().contains(pyatspi.STATE_READ_ONLY)]
    check("only the host's box takes typing: every other box is read-only",
          typed_into == ["Ответ игрока: впишите и нажмите Enter"], str(typed_into))
    place = by_name.get("Ответ 2: закрыт")
    button = by_name["Открыть ответ 2"].queryAction()
    check("the place's button can be pressed", button.nActions >= 1 and button.doAction(0))
    said = wait_for_name(place, "Ответ 2: крем от загара, 25") if place else None
    check("the place then says its answer and points", said == "Ответ 2: крем от загара, 25",
          f"'{said}'")
    shown = place.queryText().getText(0, -1) if place else None
    check("and shows the answer", shown == "крем от загара", f"'{shown}'")
    return 1 if failures else 0


def main():
    app = find_application(sys.argv[1])
    check(f"the accessibility bus lists the application '{sys.argv[1]}'", app is not None)
    if app is None:
        return 1
    if "--audience" in sys.argv:
        return audience(app)
    windows = [child for child in app if child is not None]
    check("it has one window", len(windows) == 1, f"{len(windows)} found")
    window = windows[0]
    if "--clock" in sys.argv:
        return clock(window)
    if "--round" in sys.argv:
        return round_board(window)
    check("the window is a frame named by its caption",
          window.getRoleName() == "frame" and window.name == "Большая игра",
          f"{window.getRoleName()} '{window.name}'")

    controls = [child for child in window]
    by_name = {control.name: control for control in controls}
    roles = {}
    for control in controls:
        roles[control.getRoleName()] = roles.get(control.getRoleName(), 0) + 1
        print(f"      {control.getRoleName():12} {control.name}")
    check("39 controls and the clock", len(controls) == 40, f"{len(controls)} found")
    check("the clock is there, not shown", CLOCK in by_name and
          not by_name[CLOCK].getState().contains(pyatspi.STATE_SHOWING))
    check("every control has a Russian name",
          all(RUSSIAN.match(control.name or "") for control in controls))
    check("no two controls share a name", len(by_name) == len(controls))
    check("roles: 23 text boxes, 13 buttons, 2 labels, 2 pictures", roles == EXPECTED_ROLES,
          str(roles))
    for name in SOME_NAMES:
        check(f"'{name}' is there", name in by_name)
    editable = all(control.getState().contains(pyatspi.STATE_EDITABLE)
                   for control in controls if control.getRoleName() == "text")
    check("every text box is editable", editable)

    answer = by_name["Ответ первого игрока на вопрос 1"]
    answer.queryEditableText().setTextContents("Гуньку")
    button = by_name["Посчитать ответ 1 первого игрока"].queryAction()
    check("the row button can be pressed", button.nActions >= 1 and button.doAction(0))
    points = by_name["Очки первого игрока за вопрос 1"].queryText()
    deadline = time.monotonic() + 5
    while points.getText(0, -1) != "35" and time.monotonic() < deadline:
        time.sleep(0.1)
    check("the points box then reads '35'", points.getText(0, -1) == "35",
          f"'{points.getText(0, -1)}'")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
