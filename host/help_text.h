#pragma once

#include <QList>
#include <QString>

namespace kit {

// One key of a window and what it does, for the help that F1 shows.
struct KeyHelp {
    QString keys;
    QString does;
};

// What a program's help tells of its own: its keys, and what it works with (such as its file),
// if anything.
struct ProgramHelp {
    QList<KeyHelp> keys = {};
    QString about = {}; // empty where it works with nothing of its own
};

// The help of a window: the program's own keys, then `sharedKeys` (those that every window of
// the kit has), then what the program works with.
QString helpText(const ProgramHelp& program, const QList<KeyHelp>& sharedKeys);

} // namespace kit
