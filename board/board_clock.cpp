/*
 * BoardClock puts a Countdown on the board's window: each F7, F8 or «Итог» action changes the
 * Countdown and then calls refresh(). refresh() reports zero once through m_whenZero, redraws the
 * figure in the band overlay, and rearms a single-shot timer for the moment the shown seconds next
 * change. The timer's timeout calls refresh() again, so the clock moves only while the Countdown
 * is running. keys() binds F7 and F8 to these actions, and about() builds the F1 text from the
 * settings that were read.
 */
#include "board/board_clock.h"

#include "host/form_window.h"

#include <QApplication>
#include <QDir>

using namespace Qt::Literals::StringLiterals;

namespace board {
namespace {

// These are BgrColour values, so they are not in RGB order.
constexpr kit::BgrColour figureBlue = 0x00FF0000;
constexpr kit::BgrColour lastSecondsRed = 0x000000FF;
// With 5 here, the figures 5 down to 0 are red and 6 and above are blue.
constexpr int lastSeconds = 5; // shown in red

} // namespace

BoardClock::BoardClock(kit::FormWindow& window, const kit::Control& band,
                       CountdownSettings settings, Countdown::Clock clock)
    : m_window(window)
    , m_band(band.name)
    , m_settings(std::move(settings))
    , m_countdown(m_settings.times, std::move(clock)) {
    // The overlay is added once here; later calls reach it only through the name kept in m_band.
    m_window.addOverlay(band);
    // The timer is single-shot because refresh() gives it a new interval to the next figure change
    // each time; PreciseTimer keeps each change close to its second.
    m_tick.setSingleShot(true);
    m_tick.setTimerType(Qt::PreciseTimer);
    connect(&m_tick, &QTimer::timeout, this, &BoardClock::refresh);
}

void BoardClock::startOrPause(Countdown::Player player) {
    // Countdown returns false only when it is paused at zero; refresh still runs so the figure
    // stays as it is.
    if (!m_countdown.startOrPause(player))
        QApplication::beep();
    refresh();
}

void BoardClock::reset() {
    m_countdown.reset();
    refresh();
}

void BoardClock::stopFor(Countdown::Player player) {
    // Nothing changed when the clock was not running that player's time, so there is nothing to
    // redraw.
    if (m_countdown.pauseFor(player))
        refresh();
}

void BoardClock::refresh() {
    // takeZeroReached also stops the countdown, so it must come before nextChangeIn(), which then
    // gives nothing and the timer stops.
    if (m_countdown.takeZeroReached() && m_whenZero)
        m_whenZero();
    showFigure();
    if (const auto next = m_countdown.nextChangeIn())
        m_tick.start(*next);
    else
        m_tick.stop();
}

void BoardClock::showFigure() {
    const auto seconds = m_countdown.shownSeconds();
    // There are no seconds while the clock stands at its full time, so the band is emptied.
    if (!seconds) {
        m_window.setOverlay(m_band, {});
        return;
    }
    // For example, 5 seconds left shows "5" in red, and a screen reader hears "Осталось секунд:
    // 5".
    m_window.setOverlay(m_band, {.text = QString::number(*seconds),
                                 .spoken = u"Осталось секунд: %1"_s.arg(*seconds),
                                 .colour = *seconds <= lastSeconds ? lastSecondsRed : figureBlue});
}

// playerInFocus is called at each F7 press, so the player whose time starts is the one whose rows
// have the cursor at that moment.
kit::WindowKeys BoardClock::keys(std::function<Countdown::Player()> playerInFocus) {
    return {
        {.keys = u"F7"_s,
         .does = u"отсчёт времени игрока: пустить, остановить, пустить дальше (время второго "
                 u"игрока — когда курсор в его строках); «Итог» игрока тоже останавливает его "
                 u"время"_s,
         .actions = {{.press = QKeySequence(Qt::Key_F7),
                      .run = [this, playerInFocus] { startOrPause(playerInFocus()); }}},
         .reveal = kit::Reveal::No},
        {.keys = u"F8"_s,
         .does = u"вернуть отсчёт к полному времени"_s,
         .actions = {{.press = QKeySequence(Qt::Key_F8), .run = [this] { reset(); }}},
         .reveal = kit::Reveal::No},
    };
}

QString BoardClock::about() const {
    QString about = u"Отсчёт времени: первому игроку %1 с, второму %2 с (файл настроек %3, "
                    u"раздел [countdown], first= и second=)."_s.arg(
                        QString::number(m_settings.times.first.count()),
                        QString::number(m_settings.times.second.count()),
                        QDir::toNativeSeparators(m_settings.file));
    for (const QString& note : m_settings.notes)
        about += u'\n' + note;
    return about;
}

} // namespace board
