#include "forms/kit_font.h"

#include <QFontDatabase>
#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace kit {
namespace {

QString loadFamily() {
    const QString wanted = u"Comic Sans MS"_s;
    if (QFontDatabase::hasFamily(wanted))
        return wanted;
    const int id = QFontDatabase::addApplicationFont(u":/fonts/ComicRelief-Kit.ttf"_s);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    Q_ASSERT_X(!families.isEmpty(), "kitFontFamily",
               "the bundled font is missing from the resources");
    return families.isEmpty() ? wanted : families.first();
}

} // namespace

QString kitFontFamily() {
    static const QString family = loadFamily();
    return family;
}

QFont kitFont(const Font& font, double scale) {
    QFont qfont(kitFontFamily());
    qfont.setPointSizeF(font.size / 10000.0 * scale);
    qfont.setWeight(static_cast<QFont::Weight>(font.weight));
    qfont.setItalic(font.italic);
    qfont.setUnderline(font.underline);
    qfont.setStrikeOut(font.strikethrough);
    // Qt's fonts are Unicode: the character set needs no setting of its own.
    return qfont;
}

QFont kitDefaultFont(double scale) {
    // The size of the classic default dialog font.
    return kitFont(Font{.size = 82500}, scale);
}

} // namespace kit
