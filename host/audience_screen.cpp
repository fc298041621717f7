#include "host/audience_screen.h"

#include "forms/form_layout.h"
#include "forms/hall_view.h"
#include "forms/turning_card.h"
#include "host/form_window.h"
#include "host/stage.h"
#include "messages/utf8.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace kit {
namespace {

qint64 areaOf(const QScreen* screen) {
    return qint64(screen->geometry().width()) * screen->geometry().height();
}

} // namespace

AudienceScreen::AudienceScreen(FormWindow& host)
    : m_host(host) {
    connect(&m_host, &FormWindow::revealedChanged, this, &AudienceScreen::showRevealed);
    connect(&m_host, &FormWindow::overlayChanged, this, [this] {
        if (m_view)
            m_view->showOverlaysOf(m_host);
    });
    m_host.installEventFilter(this);
    connect(qApp, &QGuiApplication::screenRemoved, this, &AudienceScreen::screenGone);
}

AudienceScreen::~AudienceScreen() = default;

WindowKeys AudienceScreen::keys() {
    return {{.keys = u"F12"_s,
             .does = u"экран для зрителей на проекторе: открыть и закрыть"_s,
             .actions = {{.press = QKeySequence(Qt::Key_F12), .run = [this] { toggle(); }}},
             .reveal = Reveal::No}};
}

BoxTurns* AudienceScreen::turns() const {
    return m_view ? &m_view->turns() : nullptr;
}

QScreen* AudienceScreen::screenFor(const QWidget& host) {
    QScreen* best = nullptr;
    for (QScreen* screen : QGuiApplication::screens())
        if (screen != host.screen() && (!best || areaOf(screen) > areaOf(best)))
            best = screen;
    return best;
}

void AudienceScreen::setOpen(bool open) {
    if (open == isOpen())
        return;
    if (open)
        this->open();
    else
        m_view.reset();
}

void AudienceScreen::open() {
    m_view = std::make_unique<HallView>(m_host);
    HallView& view = *m_view;
    view.setWindowTitle(fromUtf8(m_host.form().caption) + u" — экран для зрителей"_s);
    // The host's window keeps the keyboard: the hall's window is never activated, takes no
    // focus, and lets every click through to whatever lies below.
    view.setAttribute(Qt::WA_ShowWithoutActivating);
    view.setAttribute(Qt::WA_QuitOnClose, false);
    view.setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    view.setWindowFlag(Qt::WindowTransparentForInput);
    view.installEventFilter(this);
    view.showState(m_host.revealed());
    m_screen = screenFor(m_host);
    if (m_screen) {
        view.setGeometry(m_screen->geometry());
        view.setWindowState(Qt::WindowFullScreen); // as showFullScreen, but never activated
        view.show();
    } else {
        placeBesideHost();
        view.show();
    }
    view.layOutToFill();
}

// Beside the host's window, on the side of the screen with more room: at the form's designed
// size where that room holds it, else as large as fits it (the form fills any size). Never over
// the host's window, but where the screen leaves less than a quarter of the designed form
// beside it; always on the screen.
void AudienceScreen::placeBesideHost() {
    const QRect host = m_host.frameGeometry();
    const QRect free = m_host.screen() ? m_host.screen()->availableGeometry() : host;
    // Its frame is taken to be as large as the host's, which the same window manager drew.
    const QSize frame = host.size() - m_host.geometry().size();
    const int roomRight = free.right() - host.right();
    const int roomLeft = host.left() - free.left();
    const QSize room = QSize(std::max(roomRight, roomLeft), free.height()) - frame;
    const QSize designed = formSize(hallPart(m_host.form()), 1.0);
    QSize size = designed;
    if (size.width() > room.width() || size.height() > room.height())
        size = designed.scaled(room, Qt::KeepAspectRatio).expandedTo(designed / 4);
    m_view->resize(size);
    const QSize framed = size + frame;
    const int left = roomRight >= roomLeft ? host.right() + 1 : host.left() - framed.width();
    m_view->move(keptWithin(QRect(QPoint(left, host.top()), framed), free));
}

// Each box that the reveal makes show something else turns over to it; the others stand still.
void AudienceScreen::showRevealed() {
    if (m_view)
        m_view->showTurning(m_host.revealed());
}

void AudienceScreen::screenGone(QScreen* screen) {
    if (m_view && (screen == m_screen || screen == m_view->screen()))
        m_view.reset();
}

bool AudienceScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_host && event->type() == QEvent::Close)
        m_view.reset();
    else if (m_view && watched == m_view.get() && event->type() == QEvent::Close)
        m_view.release()->deleteLater(); // closed by the window manager: gone, as by F12

    return QObject::eventFilter(watched, event);
}

} // namespace kit
