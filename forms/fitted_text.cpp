#include "forms/fitted_text.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <cmath>

namespace kit {
namespace {

// What a line edit keeps beside its text: the margin on either side of the line and the
// cursor's width, as it measures them before it scrolls its text.
constexpr int lineMargin = 2;

bool fitsRoom(const QString& text, const QFont& font, int room) {
    return std::ceil(QFontMetricsF(font).horizontalAdvance(text)) <= room;
}

// `designed`, or the largest smaller size of it in which `text` fits `room` pixels: in
// proportion first, then a little smaller at a time, since glyphs do not scale exactly.
QFont fittedFont(const QString& text, const QFont& designed, int room) {
    QFont font = designed;
    const qreal designedSize = designed.pointSizeF();
    if (fitsRoom(text, font, room) || designedSize <= 0 || room <= 0)
        return font;
    qreal size = designedSize * room / QFontMetricsF(designed).horizontalAdvance(text);
    font.setPointSizeF(size);
    while (!fitsRoom(text, font, room) && size > 1) {
        size *= 0.97;
        font.setPointSizeF(size);
    }
    return font;
}

} // namespace

QStyleOptionFrame boxFrame(const QLineEdit& box) {
    QStyleOptionFrame frame;
    frame.initFrom(&box);
    frame.rect = box.rect();
    frame.lineWidth =
        box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, &box) : 0;
    frame.midLineWidth = 0;
    frame.state |= QStyle::State_Sunken;
    if (box.isReadOnly())
        frame.state |= QStyle::State_ReadOnly;
    frame.features = QStyleOptionFrame::None;
    return frame;
}

QRect textArea(const QLineEdit& box) {
    const QStyleOptionFrame frame = boxFrame(box);
    return box.style()
        ->subElementRect(QStyle::SE_LineEditContents, &frame, &box)
        .marginsRemoved(box.textMargins())
        .adjusted(lineMargin, 0, -lineMargin, 0);
}

int textRoom(const QLineEdit& box) {
    const QStyleOptionFrame frame = boxFrame(box);
    const int cursor = box.style()->pixelMetric(QStyle::PM_TextCursorWidth, &frame, &box);
    return textArea(box).width() - cursor - 1;
}

bool textFitsBox(const QLineEdit& box, const QFont& font) {
    return fitsRoom(box.text(), font, textRoom(box));
}

void fitTextToLabel(QLabel& label, const QFont& designed) {
    const int room =
        label.contentsRect().width() - 2 * label.margin() - 2 * std::max(label.indent(), 0);
    const QFont font = fittedFont(label.text(), designed, std::max(room, 0));
    if (label.font() != font)
        label.setFont(font);
}

void fitTextToBox(QLineEdit& box, const QFont& designed) {
    const QFont font = fittedFont(box.text(), designed, textRoom(box));
    if (box.font() != font)
        box.setFont(font);
    box.setCursorPosition(0); // a text that still does not fit shows its beginning
}

} // namespace kit
