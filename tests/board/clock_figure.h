#pragma once

// What the final game's clock shows on a view of the board, the host's window or the hall's
// screen, as the tests of the clock compare it.

#include "forms/form_view.h"
#include "kit_test.h"

#include <QLabel>
#include <QString>

inline const QColor figureBlue(0, 0, 255);
inline const QColor lastSecondsRed(255, 0, 0);

// What the clock's label of a view shows: its text if shown, its colour and what a screen
// reader says; "" when hidden.
inline QString clockOf(const kit::FormView& view) {
    using namespace Qt::Literals::StringLiterals;
    const auto* label = kit_test::child<QLabel>(view, "Clock");
    if (label->isHidden())
        return {};
    return u"%1 %2 «%3»"_s.arg(label->text(), label->palette().color(QPalette::WindowText).name(),
                               label->accessibleName());
}

// The clock as clockOf() gives it when it shows `seconds` in `colour`.
inline QString shownAs(int seconds, const QColor& colour) {
    using namespace Qt::Literals::StringLiterals;
    return u"%1 %2 «Осталось секунд: %1»"_s.arg(QString::number(seconds), colour.name());
}
