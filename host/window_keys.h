#pragma once

#include "forms/form_description.h"

#include <QKeySequence>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

namespace kit {

// Enter pressed in one text box of the form.
struct EnterIn {
    ControlName box;
};

// When the desktop stamped a key's press, in milliseconds of its own clock (the X server's,
// which wraps around after 49 days), and whether the press is the key's own repeat while held.
struct KeyStamp {
    std::uint32_t time = 0;
    bool repeat = false;
};

// A key of the window whose every press counts, each with its stamp, rather than a shortcut: a
// team's button, where which of two presses came first is decided by the stamps.
struct StampedKey {
    QKeySequence key;
    std::function<void(KeyStamp)> pressed;
};

// What sets a key's action off: a key anywhere in the window, Enter in a text box, or a key
// whose presses are stamped (its action is its own `pressed`).
using KeyPress = std::variant<QKeySequence, EnterIn, StampedKey>;

// One press and what it runs.
struct KeyAction {
    KeyPress press;
    std::function<void()> run;
};

// Whether a key's action shows the form as it then stands to the hall.
enum class Reveal { Yes, No };

// One row of a window's keys, written once: the window binds its actions from it, and F1 names
// the keys and says what they do from it. A row without actions is a key the window has by
// itself (Tab), which F1 names all the same.
struct WindowKey {
    QString keys; // as F1 names them: "Ctrl+O", "Alt+1 … Alt+8", "Enter в поле ответа"
    QString does; // what F1 says they do
    std::vector<KeyAction> actions = {};
    Reveal reveal = Reveal::Yes;
};
using WindowKeys = std::vector<WindowKey>;

// The name of a press as the README and the manual pages write it: "Ctrl+O", "F5", "PgDn",
// "Ctrl+Plus", "Enter".
QString manualName(const KeyPress& press);

// The names of every press of `keys`, in order, each once; "Enter" for a row that names Enter
// without an action of its own (on a button).
QStringList manualNames(const WindowKeys& keys);

} // namespace kit
