#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <optional>

namespace kit {

// What a program keeps of its window for its next start, among the desktop's settings
// (~/.config/quizkit/<program>.conf, group "window"): where the window's inside stood, and its
// zoom. What cannot be read there is left out.
struct RememberedWindow {
    std::optional<QPoint> place;
    std::optional<int> zoomPercent;
};

RememberedWindow readRememberedWindow(const QString& program);
void writeRememberedWindow(const QString& program, const RememberedWindow& window);

// The program's place in the kit's list of programs; 0 for a name not in it.
int cascadeSlot(const QString& program);

// Where the kit's windows stand while their programs run, so that a window opening for the first
// time can keep clear of them. While its window is open, each program keeps the window's frame
// in its own settings file (group "open"), with the process that keeps it; a program that ends
// takes it away. One killed leaves it behind, and the others pass it over: its process is gone.
// What cannot be written (a read-only folder) is left unsaid: the other programs' windows then
// open as though this one were not there.
void tellWindowOpen(const QString& program, const QRect& frame);
void tellWindowClosed(const QString& program);

// The frames of the windows of the kit's other programs open now, as they told them.
QList<QRect> otherOpenWindows(const QString& program);

} // namespace kit
