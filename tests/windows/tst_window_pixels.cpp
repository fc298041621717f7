// Each of the windows at 100 %, as it first shows and after a zoom there and back, drawn
// pixel for pixel as its reference picture in pixels/. A change of the runtime that moves one
// pixel of a designed window fails here. QUIZKIT_SAVE_PIXELS=<folder> saves the first grabs
// there, to look at or to make new references.

#include "kit_programs.h"
#include "kit_test.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <utility>

using namespace Qt::Literals::StringLiterals;

Q_DECLARE_METATYPE(const kit::Form*)

namespace {

// The window at 100 %, grabbed once it has been drawn at `zoomBefore` percent.
QImage grabOf(const kit::Form& form, int zoomBefore) {
    kit::HostWindow host(form);
    kit::FormWindow& window = host.window();
    kit::Stage& stage = host.stage();
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return {};
    if (zoomBefore != kit::designedZoomPercent) {
        stage.setZoomPercent(zoomBefore);
        QApplication::processEvents();
        window.grab(); // drawn at that zoom
        stage.setZoomPercent(kit::designedZoomPercent);
    }
    QApplication::processEvents();
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Where two pictures of the same size differ: how many pixels, and the first of them.
QString differences(const QImage& shown, const QImage& reference) {
    qsizetype count = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) != reference.pixel(x, y) && count++ == 0)
                first = QPoint(x, y);
    return u"%1 pixels differ, the first at (%2, %3)"_s.arg(count).arg(first.x()).arg(first.y());
}

} // namespace

class TestWindowPixels : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void windowAsDesigned_data();
    void windowAsDesigned();
};

void TestWindowPixels::initTestCase() {
    // A steady text cursor: the grab must not depend on the moment of a blink.
    QApplication::setCursorFlashTime(0);
}

void TestWindowPixels::windowAsDesigned_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<const kit::Form*>("form");
    QTest::addColumn<int>("zoomBefore");
    for (const kit_programs::Program& each : kit_programs::programs) {
        const char* program = each.name.data();
        const kit::Form* form = &each.form();
        QTest::newRow(program) << QString::fromLatin1(program) << form << 100;
        QTest::addRow("%s, back from 150 %%", program)
            << QString::fromLatin1(program) << form << 150;
        QTest::addRow("%s, back from 50 %%", program) << QString::fromLatin1(program) << form << 50;
    }
}

void TestWindowPixels::windowAsDesigned() {
    QFETCH(QString, program);
    QFETCH(const kit::Form*, form);
    QFETCH(int, zoomBefore);
    const QImage shown = grabOf(*form, zoomBefore);
    QVERIFY(!shown.isNull());
    const QString saveTo = qEnvironmentVariable("QUIZKIT_SAVE_PIXELS");
    if (!saveTo.isEmpty() && zoomBefore == kit::designedZoomPercent)
        QVERIFY(shown.save(QDir(saveTo).filePath(program + u".png"_s)));

    const QImage reference =
        QImage(u"" PIXELS_DIR "/"_s + program + u".png"_s).convertToFormat(QImage::Format_RGB32);
    QVERIFY2(!reference.isNull(), qPrintable(u"no reference picture for "_s + program));
    QCOMPARE(shown.size(), reference.size());
    QVERIFY2(shown == reference, qPrintable(differences(shown, reference)));
}

KIT_TEST_MAIN(TestWindowPixels)
#include "tst_window_pixels.moc"
