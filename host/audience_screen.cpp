#include "host/audience_screen.h"

#include "forms/form_layout.h"
#include "forms/hall_view.h"
#include "forms/turning_card.h"
#include "hall_channel/hall_connection.h"
#include "host/form_window.h"
#include "host/hall_link.h"
#include "host/hall_place.h"
#include "messages/utf8.h"
#include "settings/show_settings.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace kit {

AudienceScreen::AudienceScreen(FormWindow& host)
    : m_host(host)
    , m_hallProgram(hallProgramBeside())
    , m_program(QCoreApplication::applicationName()) {
    connect(&m_host, &FormWindow::revealedChanged, this, &AudienceScreen::showRevealed);
    connect(&m_host, &FormWindow::overlayChanged, this, [this] {
        if (m_view)
            m_view->showOverlaysOf(m_host);
        sendBoard();
    });
    connect(&m_host, &FormWindow::glowsChanged, this, &AudienceScreen::showRevealed);
    m_host.installEventFilter(this);
    connect(qApp, &QGuiApplication::screenRemoved, this, &AudienceScreen::screenGone);
}

AudienceScreen::~AudienceScreen() = default;

WindowKeys AudienceScreen::keys() {
    return {{.keys = u"F12"_s,
             .does = u"показать это окно на экране для зрителей и убрать его оттуда"_s,
             .actions = {{.press = QKeySequence(Qt::Key_F12), .run = [this] { toggle(); }}},
             .reveal = Reveal::No},
            {.keys = u"Shift+F12"_s,
             .does = u"закрыть экран для зрителей до конца вечера"_s,
             .actions = {{.press = QKeySequence(Qt::SHIFT | Qt::Key_F12),
                          .run = [this] { closeForTheEvening(); }}},
             .reveal = Reveal::No}};
}

QStringList AudienceScreen::helpLines() const {
    if (m_whyOwnScreen.isEmpty())
        return {};
    return {u"Экран для зрителей — окно этой программы: %1."_s.arg(m_whyOwnScreen)};
}

void AudienceScreen::setHallProgram(const QString& program) {
    m_hallProgram = program;
    m_hall.reset();
    m_onAir = false;
}

void AudienceScreen::toggle() {
    if (m_view || m_hallProgram.isEmpty()) {
        noteNoHallProgram();
        setOpen(!isOpen());
        m_wantsAir = isOpen(); // a hall's screen reached later shows the board where it is open
        return;
    }
    m_wantsAir = !m_onAir;
    if (m_hall && m_hall->isReached()) {
        askForAir();
        return;
    }
    reachHall();
}

// The hall's screen reached before the first F12, with nothing for the hall to see yet: that
// F12 then costs what any other does, not the start of a program.
void AudienceScreen::prepare() {
    noteNoHallProgram();
    if (!m_hallProgram.isEmpty() && !m_view)
        reachHall();
}

void AudienceScreen::noteNoHallProgram() {
    if (m_hallProgram.isEmpty() && m_whyOwnScreen.isEmpty())
        m_whyOwnScreen = u"программы экрана для зрителей quizkit-hall нет рядом с этой"_s;
}

void AudienceScreen::reachHall() {
    if (!m_hall) {
        m_hall = std::make_unique<HallLink>(m_hallProgram, hallSocketPath());
        connect(m_hall.get(), &HallLink::reached, this, &AudienceScreen::hallReached);
        connect(m_hall.get(), &HallLink::failed, this, &AudienceScreen::hallFailed);
        connect(m_hall.get(), &HallLink::gaveUp, this, &AudienceScreen::hallGaveUp);
        connect(m_hall.get(), &HallLink::received, this, &AudienceScreen::hallSays);
        // Wanted on air still: on air again in the hall that comes in its place.
        connect(m_hall.get(), &HallLink::lost, this, [this] { m_onAir = false; });
    }
    m_hall->reach();
}

// Also a hall started in place of one that died, or one that another program started: the
// board goes on air again where it was, or the screen up again with the title card where it
// was up. This window's own hall screen gives way to it.
void AudienceScreen::hallReached() {
    m_whyOwnScreen.clear();
    if (isOpen()) {
        setOpen(false);
        m_wantsAir = true;
    }
    sendBoard();
    if (m_wantsAir)
        m_hall->send(HallAir{.on = true});
    else if (m_hallWasUp)
        m_hall->send(HallUp{});
}

void AudienceScreen::askForAir() {
    sendBoard();
    m_hall->send(HallAir{.on = m_wantsAir});
}

// The hall's screen of the desktop cannot be had: this window's own opens instead.
void AudienceScreen::hallFailed(const QString& why) {
    m_whyOwnScreen = why;
    if (m_wantsAir)
        setOpen(true);
}

// A hall's screen that died cannot be had again: the host's window says so, and F1 why.
void AudienceScreen::hallGaveUp(const QString& why) {
    hallFailed(why);
    const QString line =
        u"Экран для зрителей перестал работать, и запустить его снова не удалось: "_s +
        (isOpen() ? u"доску теперь показывает окно этой программы."_s
                  : u"F12 покажет доску в окне этой программы."_s) +
        u" Почему — в справке (F1)."_s;
    // Once the link is done with its signal: the message may wait for the host's Enter.
    QTimer::singleShot(0, this, [this, line] { m_host.inform(line); });
}

void AudienceScreen::hallSays(const HallMessage& message) {
    if (const auto* air = std::get_if<HallAir>(&message))
        m_onAir = m_wantsAir = air->on;
    else if (std::holds_alternative<HallUp>(message))
        m_hallWasUp = true;
    else if (std::holds_alternative<HallClosing>(message))
        m_onAir = m_wantsAir = m_hallWasUp = false;
}

// Shift+F12: the hall's screen of the desktop ends for every program, or this window's own
// closes; with neither open, a beep.
void AudienceScreen::closeForTheEvening() {
    const bool hallReached = m_hall && m_hall->isReached();
    if (!hallReached && !isOpen())
        QApplication::beep();
    setOpen(false);
    if (hallReached)
        m_hall->closeForTheEvening();
    m_onAir = m_wantsAir = m_hallWasUp = false;
}

// What the hall may see goes to the hall's screen after every change, on air or not, so that
// the board is there at once when it goes on air.
void AudienceScreen::sendBoard() {
    if (!m_hall || !m_hall->isReached())
        return;
    m_hall->send(HallBoard{.program = m_program,
                           .folder = QDir::currentPath(),
                           .hostScreen = m_host.screen() ? m_host.screen()->name() : QString(),
                           .hostFrame = m_host.frameGeometry(),
                           .hostInside = m_host.geometry(),
                           .state = m_host.revealed(),
                           .overlays = m_host.overlays(),
                           .glows = m_host.glows()});
}

BoxTurns* AudienceScreen::turns() const {
    return m_view ? &m_view->turns() : nullptr;
}

QScreen* AudienceScreen::screenFor(const QWidget& host) {
    return hallScreenBeside(host.screen() ? host.screen()->name() : QString());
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
    view.renameCaptions(teamCaptions(readShowSettings().names));
    // The host's window keeps the keyboard: the hall's window is never activated, takes no
    // focus, and lets every click through to whatever lies below.
    view.setAttribute(Qt::WA_ShowWithoutActivating);
    view.setAttribute(Qt::WA_QuitOnClose, false);
    view.setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    view.setWindowFlag(Qt::WindowTransparentForInput);
    view.installEventFilter(this);
    view.showStill(m_host.revealed(), m_host.glows());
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

// Beside the host's window (see besideHost); its frame is taken to be as large as the host's,
// which the same window manager drew.
void AudienceScreen::placeBesideHost() {
    const QRect host = m_host.frameGeometry();
    const QRect free = m_host.screen() ? m_host.screen()->availableGeometry() : host;
    const QSize frame = host.size() - m_host.geometry().size();
    const QRect place = besideHost(host, frame, free, formSize(hallPart(m_host.form()), 1.0));
    m_view->resize(place.size());
    m_view->move(place.topLeft());
}

// Each box that the reveal makes show something else turns over to it; the others stand still.
void AudienceScreen::showRevealed() {
    if (m_view)
        m_view->showTurning(m_host.revealed(), m_host.glows());
    sendBoard();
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
