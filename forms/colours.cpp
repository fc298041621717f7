#include "forms/colours.h"

#include <QWidget>

namespace kit {
namespace {

// The windows look the same on every desktop, so the two system colours that occur are fixed
// to those of the classic Windows standard scheme.
QColor systemColour(unsigned index) {
    switch (index) {
    case 2: // COLOR_ACTIVECAPTION: the active title bar, navy
        return QColor(0x00, 0x00, 0x80);
    case 9: // COLOR_CAPTIONTEXT: the active title bar's text, white
        return QColor(0xFF, 0xFF, 0xFF);
    default: // no other index occurs; show it black rather than guess
        return QColor(0x00, 0x00, 0x00);
    }
}

} // namespace

QColor colourFromBgr(BgrColour colour) {
    if (colour & systemColourFlag)
        return systemColour(colour & 0xFFu);
    return QColor(int(colour & 0xFFu), int((colour >> 8) & 0xFFu), int((colour >> 16) & 0xFFu));
}

QPalette kitPalette() {
    const QColor face(0xF0, 0xF0, 0xF0);
    QPalette palette(Qt::black, face, Qt::white, QColor(0xA0, 0xA0, 0xA0), QColor(0xA0, 0xA0, 0xA0),
                     Qt::black, Qt::white, Qt::white, face);
    palette.setColor(QPalette::Midlight, QColor(0xE3, 0xE3, 0xE3));
    palette.setColor(QPalette::Shadow, QColor(0x69, 0x69, 0x69));
    palette.setColor(QPalette::ButtonText, Qt::black);
    palette.setColor(QPalette::Highlight, QColor(0x00, 0x78, 0xD7));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::PlaceholderText, QColor(0x80, 0x80, 0x80));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    return palette;
}

void setRoleColour(QWidget& widget, QPalette::ColorRole role, QColor colour) {
    QPalette palette = widget.palette();
    palette.setColor(role, colour);
    widget.setPalette(palette);
}

} // namespace kit
