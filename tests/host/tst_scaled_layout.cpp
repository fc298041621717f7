#include "forms/form_layout.h"
#include "forms/kit_font.h"
#include "forms/picture_label.h"
#include "host/form_window.h"
#include "host/stage.h"
#include "kit_test.h"
#include "messages/kit_error.h"
#include "sample_form.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMovie>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <cmath>

using namespace Qt::Literals::StringLiterals;
namespace control = sample::control;
using sample::sampleForm;

namespace {

const QColor formColour(255, 128, 0);

QString nameOf(const kit::Control& control) {
    return QString::fromUtf8(control.name.data(), qsizetype(control.name.size()));
}

// The distance between a pixel edge and where the twips put it at that scale, exactly.
double offBy(int pixels, kit::Twips twips, double scale) {
    return std::abs(pixels - twips * scale / 15.0);
}

// Every control stands where its twips put it at `scale`, from the form's corner `origin`,
// each edge rounded to the nearest pixel, and its font is the stored size times the scale.
void checkControls(const kit::FormWindow& window, double scale, QPoint origin) {
    for (const kit::Control& control : sampleForm.controls) {
        const auto* widget = window.findChild<QWidget*>(nameOf(control));
        const QRect place = widget->geometry().translated(-origin);
        const QByteArray what = nameOf(control).toUtf8() + " at " + QByteArray::number(scale);
        QVERIFY2(offBy(place.left(), control.left, scale) <= 0.5, what);
        QVERIFY2(offBy(place.top(), control.top, scale) <= 0.5, what);
        QVERIFY2(offBy(place.width(), control.width, scale) <= 0.5, what);
        QVERIFY2(offBy(place.height(), control.height, scale) <= 0.5, what);
        const double points = widget->font().pointSizeF();
        const double stored = control.font ? control.font->size / 10000.0 : 8.25;
        QVERIFY2(qFuzzyCompare(points, stored * scale),
                 what + " font " + QByteArray::number(points));
        QCOMPARE(widget->font().family(), kit::kitFontFamily());
    }
}

QColor colourAt(const QImage& shot, QPoint point, qreal ratio) {
    return shot.pixelColor((QPointF(point) * ratio).toPoint());
}

} // namespace

class TestScaledLayout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void designedScaleIsExactlyTheDesignedWindow();
    void zoomedWindowScalesEveryControl_data();
    void zoomedWindowScalesEveryControl();
    void fullScreenFillsTheScreenItIsOn_data();
    void fullScreenFillsTheScreenItIsOn();
    void everythingWorksInFullScreen();
    void escapeAndF11BringTheWindowBack();
    void theWayBackIsToWhereTheWindowWas();
    void zoomKeysStepWithinLimits();
    void zoomSteps_data();
    void zoomSteps();
    void pictureIsScaledSmoothly();
    void pictureShowsItsCurrentFrameAtItsCurrentSize();

private:
    std::unique_ptr<kit::FormWindow> m_window;
    std::unique_ptr<kit::Stage> m_stage; // goes before the window it stages
};

void TestScaledLayout::init() {
    m_window = std::make_unique<kit::FormWindow>(sampleForm);
    m_stage = std::make_unique<kit::Stage>(*m_window);
    m_window->bind(m_stage->keys());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestScaledLayout::cleanup() {
    m_stage.reset();
    m_window.reset();
}

// At 100 % the pixels are those of the designed window: 15 twips to the pixel, rounded.
void TestScaledLayout::designedScaleIsExactlyTheDesignedWindow() {
    for (kit::Twips twips = 0; twips <= 20000; ++twips)
        QCOMPARE(kit::scaledPixels(twips, 1.0), (twips + 7) / 15);
    QCOMPARE(m_window->size(), QSize(300, 200));
    QCOMPARE(m_window->scale(), 1.0);
    checkControls(*m_window, 1.0, QPoint(0, 0));
    // Controls without a font of their own take the window's, the default font at the scale:
    // at 100 % the application's own.
    QCOMPARE(m_window->font(), QApplication::font());
    for (QWidget* child : m_window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        QVERIFY(child->mask().isEmpty());
}

void TestScaledLayout::zoomedWindowScalesEveryControl_data() {
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QSize>("windowSize");
    QTest::newRow("50 %") << 50 << QSize(150, 100);
    QTest::newRow("100 %") << 100 << QSize(300, 200);
    QTest::newRow("150 %") << 150 << QSize(450, 300);
    QTest::newRow("200 %") << 200 << QSize(600, 400);
}

void TestScaledLayout::zoomedWindowScalesEveryControl() {
    QFETCH(int, zoom);
    QFETCH(QSize, windowSize);
    m_stage->setZoomPercent(zoom);
    QCOMPARE(m_window->size(), windowSize);
    QCOMPARE(m_window->minimumSize(), windowSize);
    QCOMPARE(m_window->maximumSize(), windowSize);
    checkControls(*m_window, zoom / 100.0, QPoint(0, 0));
    // Label5 is cut at the window's edge, as at 100 %.
    auto* label = m_window->control<QLabel>(control::Label5);
    QCOMPARE(label->visibleRegion().boundingRect().right() + label->x(), windowSize.width() - 1);
}

void TestScaledLayout::fullScreenFillsTheScreenItIsOn_data() {
    QTest::addColumn<QString>("screenName");
    // The four screens of four_screens.json, at the test's scale factor.
    QTest::newRow("1280x720") << u"HD"_s;
    QTest::newRow("1920x1080") << u"FullHD"_s;
    QTest::newRow("3840x2160") << u"UHD"_s;
    QTest::newRow("1080x1920, turned") << u"Portrait"_s;
}

void TestScaledLayout::fullScreenFillsTheScreenItIsOn() {
    QFETCH(QString, screenName);
    QScreen* screen = nullptr;
    for (QScreen* candidate : QGuiApplication::screens())
        if (candidate->name() == screenName)
            screen = candidate;
    if (!screen)
        QSKIP("the test runs on the screens of four_screens.json");
    m_window->move(screen->geometry().topLeft() + QPoint(40, 40));
    QTRY_COMPARE(m_window->screen(), screen);

    m_stage->setFullScreen(true);
    QTRY_COMPARE(m_window->geometry(), screen->geometry());
    const QSize area = screen->geometry().size();
    const QRect form = m_window->formArea();

    // As large as fits: one dimension is the screen's, the other one no more than it, and the
    // form keeps its shape (300 by 200) to the pixel.
    QVERIFY(form.width() == area.width() || form.height() == area.height());
    QVERIFY(form.width() <= area.width() && form.height() <= area.height());
    QVERIFY(std::abs(form.width() * 2 - form.height() * 3) <= 3);
    // Centred: the bands on either side differ by a pixel at most.
    QVERIFY(std::abs(form.left() - (area.width() - form.right() - 1)) <= 1);
    QVERIFY(std::abs(form.top() - (area.height() - form.bottom() - 1)) <= 1);
    const double scale = form.width() / 300.0;
    QVERIFY(std::abs(m_window->scale() - scale) < 0.01);
    checkControls(*m_window, m_window->scale(), form.topLeft());

    // On screen: the bands in the form's colour, the graphical button exactly its colour, and
    // Label5 (white) cut at the form's edge, the band beside it orange.
    const QImage shot = m_window->grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    QCOMPARE(colourAt(shot, QPoint(0, 0), ratio), formColour);
    QCOMPARE(colourAt(shot, QPoint(area.width() - 1, area.height() - 1), ratio), formColour);
    const QRect button = m_window->control<QPushButton>(control::Command1)->geometry();
    QCOMPARE(colourAt(shot, button.center(), ratio), QColor(0, 0xC0, 0xC0));
    const QRect label = m_window->control<QLabel>(control::Label5)->geometry();
    const int labelRow = label.center().y();
    QCOMPARE(colourAt(shot, QPoint(form.right() - 2, labelRow), ratio), QColor(Qt::white));
    if (form.right() + 2 < area.width())
        QCOMPARE(colourAt(shot, QPoint(form.right() + 2, labelRow), ratio), formColour);
}

// Typing, the tab order and clicks at a scale, as at 100 %.
void TestScaledLayout::everythingWorksInFullScreen() {
    int clicks = 0;
    m_window->onClick(control::Command1, [&] {
        ++clicks;
        m_window->setText(control::Text2, m_window->text(control::Text1));
    });
    m_stage->setFullScreen(true);
    QTRY_VERIFY(m_window->scale() > 1.0);
    auto* answer = m_window->control<QLineEdit>(control::Text1);
    QTest::mouseClick(answer, Qt::LeftButton, {}, answer->rect().center());
    kit_test::typeText(answer, u"Гуньку"_s);
    QCOMPARE(m_window->text(control::Text1), u"Гуньку"_s);
    QTest::keyClick(answer, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m_window->control<QLineEdit>(control::Text2));
    auto* button = m_window->control<QPushButton>(control::Command1);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    QCOMPARE(clicks, 1);
    QCOMPARE(m_window->text(control::Text2), u"Гуньку"_s);
    // A failing click's message box has its normal size, over the full-screen window.
    m_window->onClick(control::Command2, [] { throw kit::KitError(u"Что-то пошло не так."_s); });
    double messagePoints = 0;
    QWidget* messageParent = nullptr;
    QTimer::singleShot(0, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        messagePoints = box->font().pointSizeF();
        messageParent = box->parentWidget();
        box->accept();
    });
    auto* failing = m_window->control<QPushButton>(control::Command2);
    QTest::mouseClick(failing, Qt::LeftButton, {}, failing->rect().center());
    QCOMPARE(messagePoints, 8.25);
    QCOMPARE(messageParent, m_window.get());
    // White on white stays invisible at a scale.
    m_window->setTextColour(control::Text1, 0x00FFFFFF);
    const QImage box = answer->grab().toImage();
    for (int x = 4; x < box.width() - 4; x += 3)
        QCOMPARE(box.pixelColor(x, box.height() / 2), QColor(Qt::white));
}

void TestScaledLayout::escapeAndF11BringTheWindowBack() {
    m_stage->setZoomPercent(150);
    const QPoint corner = m_window->pos();
    QTest::keyClick(m_window.get(), Qt::Key_F11);
    QTRY_VERIFY(m_window->isFullScreen());
    QTRY_VERIFY(m_window->scale() > 1.5);
    QTest::keyClick(m_window->control<QLineEdit>(control::Text1), Qt::Key_Escape);
    QTRY_VERIFY(!m_window->isFullScreen());
    QTRY_COMPARE(m_window->size(), QSize(450, 300));
    QCOMPARE(m_window->pos(), corner);
    QCOMPARE(m_window->scale(), 1.5);
    checkControls(*m_window, 1.5, QPoint(0, 0));
    for (QWidget* child : m_window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        QVERIFY(child->mask().isEmpty());

    QTest::keyClick(m_window.get(), Qt::Key_F11);
    QTRY_VERIFY(m_window->isFullScreen());
    QTest::keyClick(m_window.get(), Qt::Key_F11);
    QTRY_VERIFY(!m_window->isFullScreen());
    QTRY_COMPARE(m_window->size(), QSize(450, 300));
    // Esc in a window leaves it as it is.
    QTest::keyClick(m_window.get(), Qt::Key_Escape);
    QCOMPARE(m_window->size(), QSize(450, 300));
    QVERIFY(!m_window->isFullScreen());
}

// A window moved and zoomed comes back from full screen where it was, frame and all, at its
// zoom. It asks to leave full screen already of its fixed size: a window manager frames it for
// the limits it has then (a frame for a window that can be resized is a larger one).
void TestScaledLayout::theWayBackIsToWhereTheWindowWas() {
    m_stage->setZoomPercent(120);
    const QPoint moved = m_window->pos() + QPoint(70, 50);
    m_window->move(moved);
    QTRY_COMPARE(m_window->pos(), moved);
    const QRect inside = m_window->geometry();
    const QRect frame = m_window->frameGeometry();

    QWindow* window = m_window->windowHandle();
    QVERIFY(window);
    QList<QSize> limitsOnLeaving; // the native window's least and largest size
    const QObject watch;          // the connection below ends with this test
    connect(window, &QWindow::windowStateChanged, &watch, [&](Qt::WindowState state) {
        if (state == Qt::WindowNoState && limitsOnLeaving.isEmpty())
            limitsOnLeaving = {window->minimumSize(), window->maximumSize()};
    });
    m_stage->setFullScreen(true);
    QTRY_COMPARE(m_window->geometry(), m_window->screen()->geometry());
    QCOMPARE(window->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));

    QTest::keyClick(m_window.get(), Qt::Key_Escape);
    QTRY_VERIFY(!m_window->isFullScreen());
    QCOMPARE(limitsOnLeaving, QList<QSize>({QSize(360, 240), QSize(360, 240)}));
    QTRY_COMPARE(m_window->geometry(), inside);
    QTRY_COMPARE(m_window->frameGeometry(), frame);
    QCOMPARE(m_window->minimumSize(), QSize(360, 240));
    QCOMPARE(m_window->maximumSize(), QSize(360, 240));
    QCOMPARE(m_window->scale(), 1.2);
    checkControls(*m_window, 1.2, QPoint(0, 0));

    // F11 three times in a row, faster than the window manager answers: full screen, with no
    // limits on the native window; then Esc, and the window is where it was once more.
    for (int press = 0; press < 3; ++press)
        QTest::keyClick(m_window.get(), Qt::Key_F11);
    QVERIFY(m_window->isFullScreen());
    QCOMPARE(window->minimumSize(), QSize(0, 0));
    QCOMPARE(window->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    QTRY_COMPARE(m_window->geometry(), m_window->screen()->geometry());
    QTest::keyClick(m_window.get(), Qt::Key_Escape);
    QTRY_COMPARE(m_window->geometry(), inside);
    QTRY_COMPARE(m_window->frameGeometry(), frame);
    QCOMPARE(m_window->maximumSize(), QSize(360, 240));
}

void TestScaledLayout::zoomKeysStepWithinLimits() {
    QWidget* focus = m_window->control<QLineEdit>(control::Text1);
    focus->setFocus();
    QTest::keyClick(focus, Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(m_window->size(), QSize(330, 220));
    QTest::keyClick(focus, Qt::Key_Equal, Qt::ControlModifier);
    QCOMPARE(m_stage->zoomPercent(), 120);
    for (int step = 0; step < 20; ++step)
        QTest::keyClick(focus, Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(m_stage->zoomPercent(), 50);
    QCOMPARE(m_window->size(), QSize(150, 100));
    QTest::keyClick(focus, Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(m_stage->zoomPercent(), 100);
    QCOMPARE(m_window->size(), QSize(300, 200));
    checkControls(*m_window, 1.0, QPoint(0, 0));

    // Up to the largest step that fits the screen, and no further.
    const QSize room = m_window->screen()->availableGeometry().size();
    for (int step = 0; step < 200; ++step)
        QTest::keyClick(focus, Qt::Key_Plus, Qt::ControlModifier);
    const QSize largest = m_window->frameGeometry().size();
    QVERIFY(largest.width() <= room.width() && largest.height() <= room.height());
    // One step more would not fit, frame included.
    const QSize frame = largest - m_window->size();
    const double next = (m_stage->zoomPercent() + 10) / 100.0;
    QVERIFY2(
        300 * next + frame.width() > room.width() || 200 * next + frame.height() > room.height(),
        qPrintable(
            u"%1 % on %2x%3"_s.arg(m_stage->zoomPercent()).arg(room.width()).arg(room.height())));
    QVERIFY(m_window->screen()->availableGeometry().contains(m_window->frameGeometry()));

    // In full screen the screen decides the size: the zoom keys change nothing.
    const int zoom = m_stage->zoomPercent();
    m_stage->setFullScreen(true);
    QTRY_VERIFY(m_window->isFullScreen());
    const double fullScreenScale = m_window->scale();
    QTest::keyClick(focus, Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(m_window->scale(), fullScreenScale);
    QCOMPARE(m_stage->zoomPercent(), zoom);
}

void TestScaledLayout::zoomSteps_data() {
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("largest");
    QTest::addColumn<int>("expected");
    QTest::newRow("up") << 100 << 1 << 200 << 110;
    QTest::newRow("down") << 100 << -1 << 200 << 90;
    QTest::newRow("smallest") << 50 << -1 << 200 << 50;
    QTest::newRow("largest") << 200 << 1 << 200 << 200;
    QTest::newRow("past the largest, down") << 250 << -1 << 200 << 240;
    QTest::newRow("past the largest, up") << 250 << 1 << 200 << 250;
}

void TestScaledLayout::zoomSteps() {
    QFETCH(int, percent);
    QFETCH(int, direction);
    QFETCH(int, largest);
    QFETCH(int, expected);
    QCOMPARE(kit::steppedZoomPercent(percent, direction, largest), expected);
    // 300 by 200 at 100 %: a room of 1000 by 500 takes 250 % (750 by 500), one pixel less 240 %.
    QCOMPARE(kit::largestZoomPercent(sampleForm, QSize(1000, 500)), 250);
    QCOMPARE(kit::largestZoomPercent(sampleForm, QSize(1000, 499)), 240);
    QCOMPARE(kit::largestZoomPercent(sampleForm, QSize(200, 100)), 100);
}

// Enlarged, the picture is smoothed, not blown up pixel by pixel; and it still moves.
void TestScaledLayout::pictureIsScaledSmoothly() {
    m_stage->setZoomPercent(200);
    auto* picture = m_window->control<QLabel>(control::Image1);
    QCOMPARE(picture->movie()->state(), QMovie::Running);
    const QImage frame = picture->movie()->currentImage();
    const QImage shown = picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QSize size = shown.size();
    auto distance = [&](const QImage& other) {
        const QImage scaled = other.convertToFormat(QImage::Format_RGB32);
        qint64 sum = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                const QRgb a = shown.pixel(x, y);
                const QRgb b = scaled.pixel(x, y);
                sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                       std::abs(qBlue(a) - qBlue(b));
            }
        return sum;
    };
    const qint64 fromSmooth =
        distance(frame.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    const qint64 fromBlocky =
        distance(frame.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    QVERIFY2(fromSmooth < fromBlocky,
             qPrintable(u"%1 against %2"_s.arg(fromSmooth).arg(fromBlocky)));
}

// What shows is the movie's current frame at the picture's current size, smoothly scaled,
// through frames and zooms.
void TestScaledLayout::pictureShowsItsCurrentFrameAtItsCurrentSize() {
    auto* picture = m_window->control<QLabel>(control::Image1);
    QMovie* movie = picture->movie();
    movie->setPaused(true);
    QVERIFY(movie->frameCount() >= 2);
    for (const int zoom : {200, 150, 200}) {
        m_stage->setZoomPercent(zoom);
        for (int frame = 0; frame < movie->frameCount(); ++frame) {
            QVERIFY(movie->jumpToFrame(frame));
            const QImage shown = picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
            // The frame smoothly scaled to the picture's size, over the form's colour.
            QImage expected(shown.size(), QImage::Format_RGB32);
            expected.fill(m_window->palette().color(QPalette::Window));
            QPainter(&expected).drawPixmap(0, 0,
                                           movie->currentPixmap().scaled(shown.size(),
                                                                         Qt::IgnoreAspectRatio,
                                                                         Qt::SmoothTransformation));
            QVERIFY2(shown == expected, qPrintable(u"frame %1 at %2 %"_s.arg(frame).arg(zoom)));
        }
    }
}

KIT_TEST_MAIN(TestScaledLayout)
#include "tst_scaled_layout.moc"
