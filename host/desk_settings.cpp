#include "host/desk_settings.h"

#include "host/stage.h"

#include <QCoreApplication>
#include <QSettings>
#include <QStringList>
#include <cerrno>
#include <signal.h>

using namespace Qt::Literals::StringLiterals;

namespace kit {
namespace {

// The settings of every program of the kit lie in ~/.config/quizkit/, each in a file of its own.
const QString settingsOrganisation = u"quizkit"_s;

QStringList kitPrograms() {
    return QStringLiteral(QUIZKIT_PROGRAMS).split(u' ');
}

std::optional<int> readNumber(const QSettings& settings, const QString& key) {
    bool read = false;
    const int number = settings.value(key).toInt(&read);
    return read ? std::optional(number) : std::nullopt;
}

// Only a step of the zoom that a window can have.
std::optional<int> asZoomStep(std::optional<int> percent) {
    if (!percent || *percent < smallestZoomPercent || *percent % zoomStepPercent != 0)
        return std::nullopt;
    return percent;
}

// Whether the process runs: one that runs as another user is there all the same. A number
// the system gave a new process since is taken for the old one, which costs no more than a
// window opening clear of a place where nothing stands.
bool processRuns(qint64 process) {
    return process > 0 && (::kill(pid_t(process), 0) == 0 || errno == EPERM);
}

} // namespace

RememberedWindow readRememberedWindow(const QString& program) {
    const QSettings settings(settingsOrganisation, program);
    const std::optional<int> x = readNumber(settings, u"window/x"_s);
    const std::optional<int> y = readNumber(settings, u"window/y"_s);
    return {.place = x && y ? std::optional(QPoint(*x, *y)) : std::nullopt,
            .zoomPercent = asZoomStep(readNumber(settings, u"window/zoom"_s))};
}

void writeRememberedWindow(const QString& program, const RememberedWindow& window) {
    QSettings settings(settingsOrganisation, program);
    if (window.place) {
        settings.setValue(u"window/x"_s, window.place->x());
        settings.setValue(u"window/y"_s, window.place->y());
    }
    if (window.zoomPercent)
        settings.setValue(u"window/zoom"_s, *window.zoomPercent);
}

int cascadeSlot(const QString& program) {
    return std::max(int(kitPrograms().indexOf(program)), 0);
}

void tellWindowOpen(const QString& program, const QRect& frame) {
    QSettings settings(settingsOrganisation, program);
    settings.setValue(u"open/frame"_s, frame);
    settings.setValue(u"open/process"_s, QCoreApplication::applicationPid());
}

void tellWindowClosed(const QString& program) {
    QSettings(settingsOrganisation, program).remove(u"open"_s);
}

QList<QRect> otherOpenWindows(const QString& program) {
    QList<QRect> frames;
    for (const QString& other : kitPrograms()) {
        if (other == program)
            continue;
        const QSettings settings(settingsOrganisation, other);
        const QRect frame = settings.value(u"open/frame"_s).toRect();
        if (frame.isValid() && processRuns(settings.value(u"open/process"_s).toLongLong()))
            frames << frame;
    }
    return frames;
}

} // namespace kit
