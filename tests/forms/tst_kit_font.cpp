/*
 * Checks the font the kit draws with. Its family is Comic Sans MS where that is installed and the
 * bundled Comic Relief otherwise. At three sizes, every Cyrillic letter, digit and sign used must
 * be drawn by that one family, with no fallback. Sizes given in ten-thousandths of a point come
 * out exact.
 */
#include "forms/kit_font.h"
#include "kit_test.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

QString cyrillicAlphabet() {
    QString letters;
    // А to я is a contiguous Unicode range of 64 letters. Ё and ё lie outside it, so they are
    // appended along with №.
    for (char16_t letter = u'А'; letter <= u'я'; ++letter)
        letters += QChar(letter);
    return letters + u"Ёё№"_s;
}

// The families of the fonts that really draw `text`, after any fallback Qt would do.
QStringList drawingFamilies(const QString& text, const QFont& font) {
    // Glyph runs exist only after a line is laid out. Each run carries the raw font that really
    // drew it, so fallback shows up as another family.
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList families;
    for (const QGlyphRun& run : layout.glyphRuns())
        families << run.rawFont().familyName();
    // Duplicates are removed so that text drawn by one family yields a one-item list.
    families.removeDuplicates();
    return families;
}

} // namespace

class TestKitFont : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void substituteIsBundledWhereComicSansIsMissing();
    void everyCyrillicLetterComesFromTheKitFace_data();
    void everyCyrillicLetterComesFromTheKitFace();
    void sizesStayExact();
};

void TestKitFont::substituteIsBundledWhereComicSansIsMissing() {
    const bool comicSansInstalled = QFontDatabase::hasFamily(u"Comic Sans MS"_s);
    QCOMPARE(kit::kitFontFamily(), comicSansInstalled ? u"Comic Sans MS"_s : u"Comic Relief"_s);
}

void TestKitFont::everyCyrillicLetterComesFromTheKitFace_data() {
    QTest::addColumn<QFont>("font");
    QTest::newRow("text boxes, 20.25 pt") << kit::kitFont({.size = 202500});
    QTest::newRow("titles, 48 pt") << kit::kitFont({.size = 480000});
    QTest::newRow("default, 8.25 pt") << kit::kitDefaultFont();
}

void TestKitFont::everyCyrillicLetterComesFromTheKitFace() {
    QFETCH(QFont, font);
    const QString text = cyrillicAlphabet() + u" 0123456789 ,.-+"_s;
    QCOMPARE(drawingFamilies(text, font), QStringList{kit::kitFontFamily()});
    // supportsCharacter asks the primary font itself, not a fallback, whether it has each letter.
    const QRawFont raw = QRawFont::fromFont(font);
    for (const QChar letter : cyrillicAlphabet())
        QVERIFY2(raw.supportsCharacter(letter), qPrintable(QString(letter)));
}

void TestKitFont::sizesStayExact() {
    QCOMPARE(kit::kitFont({.size = 202500}).pointSizeF(), 20.25);
    QCOMPARE(kit::kitFont({.size = 360000}).pointSizeF(), 36.0);
    // QFontInfo reports the resolved font, so the 20.25 pt must survive font matching without
    // being rounded.
    QCOMPARE(QFontInfo(kit::kitFont({.size = 202500})).pointSizeF(), 20.25);
}

KIT_TEST_MAIN(TestKitFont)
#include "tst_kit_font.moc"
