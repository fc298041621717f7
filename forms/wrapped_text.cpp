#include "forms/wrapped_text.h"

#include "forms/fitted_text.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <algorithm>

namespace kit {
namespace {

// As many texts and rooms as a box keeps sizes for: a round's questions, each shown and hidden,
// at a few sizes of the screen.
constexpr std::size_t keptSizes = 256;

QFont inPixels(QFont font, int pixels) {
    font.setPixelSize(pixels);
    return font;
}

} // namespace

bool wrappedTextFits(const QString& text, const QFont& font, QSize room) {
    // Taller than the room may be, so that the height the text needs is measured, not cut.
    const QRect open(0, 0, room.width(), 0x3fffffff);
    const QRect needed = QFontMetrics(font).boundingRect(open, wrappedTextFlags, text);
    return needed.width() <= room.width() && needed.height() <= room.height();
}

QFont largestWrappedFont(const QString& text, const QFont& face, QSize room) {
    if (text.isEmpty())
        return face;
    // A line is taller than its font's pixel size: a font as large as the room is high never
    // fits it, and 1 pixel is as small as a font goes.
    int fits = 1;
    int fitsNot = std::max(room.height(), 1) + 1;
    while (fitsNot - fits > 1) {
        const int middle = fits + (fitsNot - fits) / 2;
        (wrappedTextFits(text, inPixels(face, middle), room) ? fits : fitsNot) = middle;
    }
    return inPixels(face, fits);
}

WrappedBoxText::WrappedBoxText(QLineEdit& box)
    : QObject(&box)
    , m_box(box) {
    box.installEventFilter(this);
}

void WrappedBoxText::fit(const QFont& face) {
    const QString text = m_box.text();
    const QSize room = textArea(m_box).size();
    QFont font = face;
    if (!text.isEmpty()) {
        const auto key = std::make_tuple(text, room.width(), room.height());
        auto found = m_sizes.find(key);
        if (found == m_sizes.end()) {
            if (m_sizes.size() >= keptSizes)
                m_sizes.clear();
            found = m_sizes.emplace(key, largestWrappedFont(text, face, room).pixelSize()).first;
        }
        font = inPixels(face, found->second);
    }
    if (m_box.font() != font)
        m_box.setFont(font);
    m_box.update();
}

bool WrappedBoxText::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &m_box || event->type() != QEvent::Paint)
        return QObject::eventFilter(watched, event);
    paint();
    return true; // the box's own painting would draw its text on one line
}

// The box's frame as the box draws it, and its text wrapped in the box's font and colour.
void WrappedBoxText::paint() {
    QPainter painter(&m_box);
    const QStyleOptionFrame frame = boxFrame(m_box);
    m_box.style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &painter, &m_box);
    painter.setFont(m_box.font());
    painter.setPen(m_box.palette().color(QPalette::Text));
    painter.drawText(textArea(m_box), wrappedTextFlags, m_box.text());
}

} // namespace kit
