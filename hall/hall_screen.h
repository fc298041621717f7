#pragma once

#include "hall/title_card.h"

#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <chrono>
#include <optional>

namespace hall {

// The one window the hall sees all evening: full screen on the monitor the host's window is not
// on, showing one thing at a time, a board or the title card, each filling it. What it shows
// is swapped inside the window, so that the desktop never shows between two boards. It hides
// while there is no such monitor and comes back on one by itself as soon as there is (a
// projector turned off and on again); where the desktop has one monitor only and the host asks
// for it, it stands beside the host's window.
//
// A screen reader sees it as one picture named by its title, and on the title card by what
// the card says, with nothing inside to read or edit.
class HallScreen : public QWidget {
public:
    // How long what it showed takes to fade out over what it shows now.
    static constexpr std::chrono::milliseconds changeTime{200};

    HallScreen();

    // Shows `content`, a widget the caller keeps, in place of what it showed, under the window
    // title `what` followed by « — экран для зрителей».
    void showContent(QWidget* content, const QString& what);
    // The title card, under the window title «Экран для зрителей».
    void showTitleCard();
    QWidget* content() const { return m_content; }
    TitleCard& titleCard() { return *m_title; }

    // Where the host's window stands now: the hall's screen goes full screen on another
    // monitor. True where there is one.
    bool goOnAnotherMonitor(const QString& hostScreen, const QRect& hostFrame,
                            const QRect& hostInside);
    // Beside the host's window, for the one monitor there is, at `designed` size or smaller; its
    // frame is taken to be as large as the host's, which the same window manager drew.
    void goBesideHost(QSize designed);

    // Whether it stands on a monitor of its own, full screen.
    bool isOnItsMonitor() const { return m_monitor != nullptr; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void monitorAdded();
    void monitorRemoved(QScreen* screen);

    TitleCard* m_title;
    QPointer<QWidget> m_content;
    QPointer<QScreen> m_monitor; // the monitor it fills
    QString m_hostScreen;
    QRect m_hostFrame;
    QRect m_hostInside;
    bool m_wanted = false;             // shown where a monitor allows
    std::optional<QRect> m_besideHost; // where it stands beside the host's window, frame and all
    QSize m_besideHostSize;            // its inside there
    int m_placedAgain = 0;             // times put back there since it was shown
};

} // namespace hall
