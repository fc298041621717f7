#include "host/desk.h"

#include "host/host_window.h"
#include "host/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <chrono>

namespace kit {
namespace {

// How long a window stands still after a move before the other programs are told where it is:
// a window dragged by its title bar is told of once, where the drag ends.
constexpr std::chrono::milliseconds stillAfterMove(300);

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

} // namespace

Desk::Desk(HostWindow& host, QString program)
    : m_host(host)
    , m_program(std::move(program)) {
    m_moved.setSingleShot(true);
    m_moved.setInterval(stillAfterMove);
    QObject::connect(&m_moved, &QTimer::timeout, &m_moved,
                     [this] { tellWindowOpen(m_program, m_host.window().frameGeometry()); });
}

void Desk::open() {
    const RememberedWindow remembered = readRememberedWindow(m_program);
    if (const QScreen* screen = screenHolding(remembered.place))
        tellWindowOpen(m_program, placeOn(*screen, remembered));
    m_host.show();
    m_host.whenPlaced([this] {
        m_host.stage().fitIntoScreen();
        followMoves();
        m_moved.start();
    });
}

// At the remembered zoom, or 100 %, stepped down to what fits; at the remembered place where
// it is on this screen, else where it opens the first time; its frame within the free area.
QRect Desk::placeOn(const QScreen& screen, const RememberedWindow& remembered) {
    FormWindow& window = m_host.window();
    const QMargins frame = frameAround(window);
    const QRect free = screen.availableGeometry();
    m_host.stage().setZoomPercent(
        fittingZoomPercent(window.form(), free.size().shrunkBy(frame),
                           remembered.zoomPercent.value_or(designedZoomPercent)));
    const bool onScreen = remembered.place && screen.geometry().contains(*remembered.place);
    const QPoint wanted = onScreen ? *remembered.place
                                   : openingPlace({.free = free,
                                                   .frame = frame,
                                                   .inside = window.size(),
                                                   .slot = cascadeSlot(m_program),
                                                   .open = otherOpenWindows(m_program)});
    const QRect outside = QRect(wanted, window.size()).marginsAdded(frame);
    const QPoint corner = keptWithin(outside, free);
    window.setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), window.size()));
    return QRect(corner, outside.size());
}

// Each move and new size of the window, told to the other programs once it stands still.
void Desk::followMoves() {
    QWindow* native = m_host.window().windowHandle();
    if (!native)
        return;
    for (const auto changed :
         {&QWindow::xChanged, &QWindow::yChanged, &QWindow::widthChanged, &QWindow::heightChanged})
        QObject::connect(native, changed, &m_moved, [this] { m_moved.start(); });
}

void Desk::remember() {
    m_moved.stop();
    writeRememberedWindow(m_program, {.place = m_host.stage().windowPlace(),
                                      .zoomPercent = m_host.stage().zoomPercent()});
    tellWindowClosed(m_program);
}

} // namespace kit
