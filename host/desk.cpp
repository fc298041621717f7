#include "host/desk.h"

#include "host/host_window.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWindow>

using namespace Qt::Literals::StringLiterals;

namespace kit {
namespace {

// The settings of every program of the kit lie in ~/.config/quizkit/, each in a file of its own.
const QString settingsOrganisation = u"quizkit"_s;

// A title bar and thin borders: what the window manager's frame is taken to be before the
// window has one.
constexpr QMargins assumedFrame(4, 30, 4, 4);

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

// The frame around the window: the one the platform knows, which some know before the window
// is shown, or else the assumed one.
QMargins frameAround(QWidget& window) {
    window.winId(); // the native window, which holds what the platform knows of the frame
    const QMargins known = window.windowHandle()->frameMargins();
    return known.isNull() ? assumedFrame : known;
}

// The screen that holds a remembered place; the primary one where none does.
QScreen* screenHolding(const std::optional<QPoint>& place) {
    if (place)
        if (QScreen* screen = QGuiApplication::screenAt(*place))
            return screen;
    return QGuiApplication::primaryScreen();
}

// The offset of the slot-th step, gone round within `room` pixels.
int cascadeOffset(int slot, int room) {
    return slot * cascadeStep % (std::max(room, 0) + 1);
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
    const QStringList programs = QStringLiteral(QUIZKIT_PROGRAMS).split(u' ');
    return std::max(int(programs.indexOf(program)), 0);
}

QPoint cascadePlace(int slot, const QRect& free, const QMargins& frame, QSize inside) {
    const QSize outside = inside.grownBy(frame);
    return free.topLeft() +
           QPoint(frame.left() + cascadeOffset(slot, free.width() - outside.width()),
                  frame.top() + cascadeOffset(slot, free.height() - outside.height()));
}

Desk::Desk(HostWindow& host, QString program)
    : m_host(host)
    , m_program(std::move(program)) {}

void Desk::open() {
    const RememberedWindow remembered = readRememberedWindow(m_program);
    if (const QScreen* screen = screenHolding(remembered.place))
        placeOn(*screen, remembered);
    m_host.show();
    m_host.whenPlaced([this] { m_host.stage().fitIntoScreen(); });
}

// At the remembered zoom, or 100 %, stepped down to what fits; at the remembered place where
// it is on this screen, else at the program's place in the cascade; its frame within the free
// area.
void Desk::placeOn(const QScreen& screen, const RememberedWindow& remembered) {
    FormWindow& window = m_host.window();
    const QMargins frame = frameAround(window);
    const QRect free = screen.availableGeometry();
    m_host.stage().setZoomPercent(
        fittingZoomPercent(window.form(), free.size().shrunkBy(frame),
                           remembered.zoomPercent.value_or(designedZoomPercent)));
    const bool onScreen = remembered.place && screen.geometry().contains(*remembered.place);
    const QPoint wanted = onScreen
                              ? *remembered.place
                              : cascadePlace(cascadeSlot(m_program), free, frame, window.size());
    const QRect outside = QRect(wanted, window.size()).marginsAdded(frame);
    window.setGeometry(
        QRect(keptWithin(outside, free) + QPoint(frame.left(), frame.top()), window.size()));
}

void Desk::remember() const {
    writeRememberedWindow(m_program, {.place = m_host.stage().windowPlace(),
                                      .zoomPercent = m_host.stage().zoomPercent()});
}

} // namespace kit
