#pragma once

#include <QElapsedTimer>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <optional>

class QLineEdit;

namespace kit {

// A text box of the hall's view turning over to its new text, as a board's card does: the old
// face folds away to a line across its middle, then the new face opens out of that line. The
// card stands over its box for the turn, in the form's colour where the folded face leaves it
// bare; once the turn ends it goes, leaving the box itself, which already shows the new text.
class TurningCard : public QWidget {
    Q_OBJECT

public:
    // A card over `box` (a child of a view), from `before` to `after`, pictures of the box.
    TurningCard(const QLineEdit& box, QPixmap before, QPixmap after);

    // The name of the box it turns.
    QString boxName() const { return m_boxName; }
    // How far the turn has gone: 0 at its start, 1 at its end.
    double progress() const { return m_progress; }
    void setProgress(double progress);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_boxName;
    QPixmap m_before;
    QPixmap m_after;
    double m_progress = 0;
};

// The boxes of a view turning over, and the one clock that turns them all: a tick more often
// than the view's screen shows a new picture (every 10 ms at 60 Hz: X gives a window no word of
// the screen's refresh), so that no refresh goes without a new frame though a tick comes a few
// milliseconds late, and each card's place in its turn from the time gone since it began, never
// from the count of ticks.
class BoxTurns : public QObject {
public:
    static constexpr std::chrono::milliseconds turnTime{240};

    explicit BoxTurns(QWidget& view);

    // `box` turns over from `before`, a picture of it, to what it shows now. A box still
    // turning starts its turn anew from `before`.
    void turn(QLineEdit& box, QPixmap before);

    // The names of the boxes turning now, sorted.
    QStringList turning() const;
    // Ends every turn at once: each box shows its new text, still.
    void endAll();
    // Holds every turn at `progress` until released: a still frame of the turns, for a test.
    void holdAt(double progress);
    void release();

    // The time between two ticks on a screen refreshing `hertz` times a second.
    static std::chrono::milliseconds tickInterval(double hertz);

private:
    struct Turn {
        QPointer<TurningCard> card;
        QElapsedTimer since;
    };

    void tick();

    QWidget& m_view;
    QTimer m_ticks;
    std::vector<Turn> m_turns;
    std::optional<double> m_held;
};

} // namespace kit
