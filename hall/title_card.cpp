/*
 * Paints the title card and keeps the name a screen reader hears in step with what it shows.
 * setNames and setTotals store their values, rebuild that name through tellScreenReader and ask
 * for a repaint; paintEvent then lays everything out in fractions of the widget's size, fitting
 * each text to its area through fittedFont, so the card scales with whatever screen it fills.
 */
#include "hall/title_card.h"

#include "forms/colours.h"
#include "forms/kit_font.h"
#include "forms/palette.h"

#include <QPainter>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace hall {
namespace {

// The largest size of the kit's face, up to `tallest` pixels high, in which `text` fits `width`.
QFont fittedFont(const QString& text, int width, int tallest) {
    // Tried first at the full height; where the text is too wide, the size shrinks in proportion:
    // at 100 pixels a text 600 wide in 300 gets 100 * 300 / 600 = 50. The max with 1 keeps a
    // zero-sized area from asking for pixel size 0.
    QFont font(kit::kitFontFamily());
    font.setPixelSize(std::max(tallest, 1));
    const int wide = QFontMetrics(font).horizontalAdvance(text);
    if (wide > width && wide > 0)
        font.setPixelSize(std::max(tallest * width / wide, 1));
    return font;
}

void drawText(QPainter& painter, const QRect& area, const QString& text, QColor colour) {
    // The text gets nine tenths of the area's width and seven tenths of its height, which leaves a
    // margin around it.
    painter.setFont(fittedFont(text, area.width() * 9 / 10, area.height() * 7 / 10));
    painter.setPen(colour);
    painter.drawText(area, Qt::AlignCenter, text);
}

} // namespace

TitleCard::TitleCard(QWidget* parent)
    : QWidget(parent) {
    // paintEvent fills the whole rectangle in orange first, so Qt need not clear the background
    // before it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    tellScreenReader();
}

void TitleCard::setNames(const kit::ShowNames& names) {
    m_names = names;
    tellScreenReader();
    update();
}

void TitleCard::setTotals(const QString& total1, const QString& total2) {
    m_total1 = total1;
    m_total2 = total2;
    tellScreenReader();
    update();
}

// With the show "Q", teams "A" and "B", and totals "10" and "", the name reads "Q. A: 10. B.": a
// team without a total is named without one.
void TitleCard::tellScreenReader() {
    QString name = m_names.show + u". "_s + m_names.team1;
    if (!m_total1.isEmpty())
        name += u": "_s + m_total1;
    name += u". "_s + m_names.team2;
    if (!m_total2.isEmpty())
        name += u": "_s + m_total2;
    setAccessibleName(name + u'.');
}

// The show's name across the top third; below it each team in its half, its name over its
// total in a white box, as the boards show their boxes.
void TitleCard::paintEvent(QPaintEvent*) {
    using namespace kit::palette;
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(rect(), kit::colourFromBgr(orange));
    const int w = width();
    const int h = height();
    // The show's name fills a band from a twelfth of the height down to a third.
    drawText(painter, QRect(0, h / 12, w, h / 4), m_names.show, kit::colourFromBgr(white));
    const QString totals[] = {m_total1, m_total2};
    const QString teams[] = {m_names.team1, m_names.team2};
    for (int team = 0; team < 2; ++team) {
        // Each team's half starts at five twelfths of the height and runs to the bottom edge,
        // since 5/12 + 7/12 is the whole.
        const QRect half(team * w / 2, h * 5 / 12, w / 2, h * 7 / 12);
        drawText(painter, QRect(half.left(), half.top(), half.width(), half.height() / 3),
                 teams[team], kit::colourFromBgr(white));
        if (totals[team].isEmpty())
            continue;
        // The box takes the middle two thirds of the half's width, from two fifths down to four
        // fifths of its height, under the team's name in the top third.
        const QRect box(half.left() + half.width() / 6, half.top() + half.height() * 2 / 5,
                        half.width() * 2 / 3, half.height() * 2 / 5);
        painter.fillRect(box, kit::colourFromBgr(white));
        drawText(painter, box, totals[team], kit::colourFromBgr(blue));
    }
}

} // namespace hall
