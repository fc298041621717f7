/*
 * Fits each line of the host's crib into the width of its line edit. fittedCribLine returns the
 * whole line where it fits, else shortens only the answer, keeping number and points. CribLines
 * remembers each box's line in a map, installs itself as the box's event filter on the first show,
 * and fits the line again on a resize or font change. Showing none forgets the box and empties it;
 * the filter stays installed but finds no line to fit.
 */
#include "round/crib_lines.h"

#include "forms/conversions.h"
#include "forms/fitted_text.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLineEdit>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace rounds {
namespace {

constexpr QChar ellipsis = u'…';

bool fits(const QString& text, const QFontMetricsF& metrics, int room) {
    // Rounded up, so a measured width of 100.2 needs a room of 101.
    return std::ceil(metrics.horizontalAdvance(text)) <= room;
}

} // namespace

QString CribLine::whole() const {
    return u"%1. %2 — %3"_s.arg(QString::number(number), answer, QString::number(points));
}

QString fittedCribLine(const CribLine& line, const QFontMetricsF& metrics, int room) {
    const QString whole = line.whole();
    if (fits(whole, metrics, room))
        return whole;
    const QString before = u"%1. "_s.arg(line.number);
    const QString after = u" — %1"_s.arg(line.points);
    // The parts are measured apart, and a line may come out a pixel or two wider than their sum:
    // the answer's room shrinks until the whole line fits.
    int answerRoom = room - int(std::ceil(metrics.horizontalAdvance(before + after)));
    // Tries each narrower room in turn; at zero, only the bare ellipsis is left.
    for (; answerRoom > 0; --answerRoom) {
        const QString answer = metrics.elidedText(line.answer, Qt::ElideMiddle, answerRoom);
        const QString shown = before + answer + after;
        // An answer without «…» would look whole while the line still overflows, so only an elided
        // answer is accepted.
        if (answer.contains(ellipsis) && fits(shown, metrics, room))
            return shown;
    }
    // Used where even one character of the answer does not fit; the result may still be wider than
    // the room.
    return before + ellipsis + after;
}

void CribLines::show(QLineEdit& box, const std::optional<CribLine>& line) {
    if (!line) {
        m_lines.erase(&box);
        box.setText(QString());
        return;
    }
    // The second member is true only for a box not yet in the map, so the filter is installed once
    // per box.
    if (m_lines.insert_or_assign(&box, *line).second)
        box.installEventFilter(this);
    fit(box, *line);
}

bool CribLines::eventFilter(QObject* watched, QEvent* event) {
    const bool remeasured = event->type() == QEvent::Resize || event->type() == QEvent::FontChange;
    const auto line = m_lines.find(watched);
    if (remeasured && line != m_lines.end())
        fit(*static_cast<QLineEdit*>(watched), line->second);
    // The base result lets the box handle the event as usual.
    return QObject::eventFilter(watched, event);
}

void CribLines::fit(QLineEdit& box, const CribLine& line) {
    const QString shown = fittedCribLine(line, QFontMetricsF(box.font()), kit::textRoom(box));
    if (box.text() != shown)
        box.setText(shown);
    kit::clearFloatFlags(); // as every write of a control's text
}

} // namespace rounds
