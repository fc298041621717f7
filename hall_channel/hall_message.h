#pragma once

#include "forms/form_view.h"
#include "forms/glow.h"

#include <QByteArray>
#include <QRect>
#include <QString>
#include <map>
#include <optional>
#include <variant>

namespace kit {

// What a program sends the hall's screen, and the hall's answer: one message a line of compact
// JSON on the channel between them (see hall_socket.h).

// What the hall may see of a program's window: the program and its form, the folder whose
// "a.txt" the title card shows once the program has been on air, where the host's window stands
// (the hall's screen goes on another monitor), and the revealed state of its form with its
// overlays. Never a picture: the hall draws the form itself.
struct HallBoard {
    QString program; // the kit's program, whose form the hall knows by this name: "round"
    QString folder;  // the program's working folder
    QString hostScreen;
    QRect hostFrame;  // the host's window, frame and all, in the desktop's coordinates
    QRect hostInside; // and without its frame
    FormState state;
    std::map<QString, OverlayText> overlays;
    Glows glows; // the controls the hall marks at a moment of the show

    bool operator==(const HallBoard&) const = default;
};

// A program asks to go on air (on), or off it; the hall tells each program whether it is.
struct HallAir {
    bool on = false;

    bool operator==(const HallAir&) const = default;
};

// A program asks the hall's screen to close for the evening.
struct HallClose {
    bool operator==(const HallClose&) const = default;
};

// The hall tells its programs that it closes for the evening, as a program asked: none starts
// it again by itself, as they do a hall that died.
struct HallClosing {
    bool operator==(const HallClosing&) const = default;
};

// The hall's screen is up on the projector, showing a board or the title card: the hall tells
// each program so as it connects and when the screen goes up. A program that heard it asks a
// hall started in place of one that died to put its screen up again, with the title card where
// no board is on air.
struct HallUp {
    bool operator==(const HallUp&) const = default;
};

using HallMessage = std::variant<HallBoard, HallAir, HallClose, HallClosing, HallUp>;

// The line of a message, without its line end.
QByteArray encodeHallMessage(const HallMessage& message);

// The message of a line, or nothing, and `why` in English for the reader's standard error, where
// the line is not one: bytes that are not such JSON, an unknown kind, a field missing or of
// another type, a text or a list longer than any form has.
std::optional<HallMessage> decodeHallMessage(QByteArrayView line, QString* why = nullptr);

// The longest line the channel carries: a board of the largest form, every text at its longest,
// is far below it.
constexpr qsizetype longestHallLine = 1024 * 1024;

} // namespace kit
