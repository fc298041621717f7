#pragma once

#include <QPixmap>
#include <QVariantAnimation>
#include <QWidget>
#include <chrono>

namespace kit {

// A text box of the hall's view turning over to its new text, as a board's card does: the old
// face folds away to a line across its middle, then the new face opens out of that line. The
// card stands over its box for the turn, in the form's colour where the folded face leaves it
// bare, and goes when the turn ends, leaving the box itself, which already shows the new text.
class TurningCard : public QWidget {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds turnTime{240};

    // A card over `box` (a child of a view) from `before` to `after`, pictures of the box.
    TurningCard(QWidget& box, QPixmap before, QPixmap after);

    // The name of the box it turns.
    QString boxName() const { return m_boxName; }
    // How far the turn has gone: 0 at its start, 1 at its end.
    double progress() const { return m_turn.currentValue().toDouble(); }
    // The turn's own clock, which a test may pause and set.
    QVariantAnimation& turn() { return m_turn; }

    // The cards turning in `view` now.
    static QList<TurningCard*> turningIn(const QWidget& view);
    // Ends every turn in `view` at once: each box shows its new text, still.
    static void endTurnsIn(const QWidget& view);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_boxName;
    QPixmap m_before;
    QPixmap m_after;
    QVariantAnimation m_turn;
};

} // namespace kit
