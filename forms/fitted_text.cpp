#include "forms/fitted_text.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <cmath>

namespace kit {
namespace {

// What a line edit keeps beside its text: the margin on either side of the line and the
// cursor's width, as it measures them before it scrolls its text.
constexpr int lineMargin = 2;

int textRoom(const QLineEdit& box) {
    QStyleOptionFrame frame;
    frame.initFrom(&box);
    frame.rect = box.rect();
    frame.lineWidth =
        box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, &box) : 0;
    frame.midLineWidth = 0;
    const QRect contents = box.style()
                               ->subElementRect(QStyle::SE_LineEditContents, &frame, &box)
                               .marginsRemoved(box.textMargins());
    const int cursor = box.style()->pixelMetric(QStyle::PM_TextCursorWidth, &frame, &box);
    return contents.width() - 2 * lineMargin - cursor - 1;
}

} // namespace

bool textFitsBox(const QLineEdit& box, const QFont& font) {
    return std::ceil(QFontMetricsF(font).horizontalAdvance(box.text())) <= textRoom(box);
}

void fitTextToBox(QLineEdit& box, const QFont& designed) {
    QFont font = designed;
    const qreal designedSize = designed.pointSizeF();
    if (!textFitsBox(box, font) && designedSize > 0 && textRoom(box) > 0) {
        // In proportion first, then a little smaller at a time: glyphs do not scale exactly.
        const qreal width = QFontMetricsF(designed).horizontalAdvance(box.text());
        qreal size = designedSize * textRoom(box) / width;
        font.setPointSizeF(size);
        while (!textFitsBox(box, font) && size > 1) {
            size *= 0.97;
            font.setPointSizeF(size);
        }
    }
    if (box.font() != font)
        box.setFont(font);
    box.setCursorPosition(0); // a text that still does not fit shows its beginning
}

} // namespace kit
