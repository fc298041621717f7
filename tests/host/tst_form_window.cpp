/*
 * Tests the window that a constant form description builds, from the compile-time checks on such
 * descriptions to how the shown window draws, orders focus and reports failures. The
 * static_asserts at the top run the description validators on small malformed arrays, so a broken
 * rule stops the build rather than a test. Before each test, init builds a fresh window from
 * sampleForm, shows it, waits until it is exposed, and routes every reported error into m_reports.
 * cleanup destroys the window, so handlers bound with onClick or bind and signal connections made
 * in one test never reach the next. Most checks compare exact pixels, colours and sizes against
 * the sample form's values.
 */
#include "data/picture.h"
#include "forms/colour_button.h"
#include "forms/kit_font.h"
#include "host/form_window.h"
#include "kit_test.h"
#include "messages/kit_error.h"
#include "sample_form.h"

#include <QApplication>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMovie>
#include <QTimer>
#include <array>

using namespace Qt::Literals::StringLiterals;
namespace control = sample::control;
using enum kit::ControlKind;

namespace {
using namespace sample;

// The checks that catch a malformed description at compile time.
constexpr std::array<kit::Control, 2> twiceNamed{
    {{.kind = Label, .name = "Label1", .tabIndex = 0},
     {.kind = Label, .name = "Label1", .tabIndex = 1}}};
// Tab indexes 0 and 2 leave a gap at 1.
constexpr std::array<kit::Control, 2> tabGap{{{.kind = Label, .name = "Label1", .tabIndex = 0},
                                              {.kind = Label, .name = "Label2", .tabIndex = 2}}};
// A graphical button needs a colour, so one without it fails the kind check.
constexpr std::array<kit::Control, 1> colourlessGraphical{
    {{.kind = Button, .name = "Command1", .tabIndex = 0, .style = kit::ButtonStyle::Graphical}}};
static_assert(!kit::namesAreUnique(twiceNamed));
static_assert(!kit::tabIndexesRunWithoutGaps(tabGap));
static_assert(!kit::propertiesFitKinds(colourlessGraphical));
constexpr std::array<kit::Control, 1> lockedLabel{
    {{.kind = Label, .name = "Label1", .locked = true}}};
constexpr std::array<kit::Control, 1> lockedWithTabIndex{
    {{.kind = TextBox, .name = "Text1", .tabIndex = 0, .locked = true}}};
constexpr std::array<kit::Control, 2> lockedBesideTyped{
    {{.kind = TextBox, .name = "Text1", .tabIndex = 0},
     {.kind = TextBox, .name = "Text2", .locked = true}}};
// These three cases show the rule for locked: a locked label is refused, a locked text box with a
// tab index is refused, and a locked text box without one, beside a typed box, passes.
static_assert(!kit::propertiesFitKinds(lockedLabel));
static_assert(!kit::propertiesFitKinds(lockedWithTabIndex));
static_assert(kit::propertiesFitKinds(lockedBesideTyped));
constexpr std::array<kit::Control, 1> unnamedForAScreenReader{
    {{.kind = Label, .name = "Label1", .tabIndex = 0}}};
constexpr std::array<kit::Control, 2> namedAlikeForAScreenReader{
    {{.kind = Label, .name = "Label1", .tabIndex = 0, .accessibleName = "Итог"},
     {.kind = Label, .name = "Label2", .tabIndex = 1, .accessibleName = "Итог"}}};
// A missing accessible name fails the uniqueness check just as two equal names do.
static_assert(!kit::accessibleNamesAreUnique(unnamedForAScreenReader));
static_assert(!kit::accessibleNamesAreUnique(namedAlikeForAScreenReader));

// A name proven for some other form: the sample window has no control of that name.
constexpr std::array<kit::Control, 1> anotherForm{
    {{.kind = TextBox, .name = "Text99", .tabIndex = 0, .accessibleName = "Другое поле"}}};
// Built at compile time against anotherForm, so it is a valid ControlName. Used on the sample
// window, each operation throws KitError at run time, which the failure tests need.
constexpr kit::ControlName text99OfAnotherForm("Text99", {anotherForm});

} // namespace

class TestFormWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void clientAreaIsFixed();
    void windowIsDrawnAtTheScreensResolution();
    void controlsStandInPixels_data();
    void controlsStandInPixels();
    void controlPastTheEdgeIsCut();
    void coloursComeFromTheDescription();
    void graphicalButtonFaceIsExactlyItsColour();
    void fontsKeepTheirExactSize();
    void focusFollowsTabIndex();
    void picturesAreDecodedOnceAndAnimated();
    void textOperationsReachBoxesByName();
    void failingClickStopsAtItsStepAndIsReported();
    void failingClickShowsAMessageBoxOverTheWindow();
    void messageShowsTypedMarkupAsTyped();
    void undoKeyUndoesTypingFirst();
    void aGlowIsToldWithWhatTheClickReveals_data();
    void aGlowIsToldWithWhatTheClickReveals();

private:
    std::unique_ptr<kit::FormWindow> m_window;
    QStringList m_reports;
};

void TestFormWindow::init() {
    m_window = std::make_unique<kit::FormWindow>(sampleForm);
    m_reports.clear();
    // With a reporter set, failures go to m_reports. The two message-box tests set it to nullptr
    // to get the modal box instead.
    m_window->setErrorReporter([this](const QString& message) { m_reports << message; });
    m_window->show();
    // Grabs, focus and key events below need a window that is actually on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestFormWindow::cleanup() {
    m_window.reset();
}

void TestFormWindow::clientAreaIsFixed() {
    // Minimum and maximum both equal the size, so the user cannot resize the window.
    QCOMPARE(m_window->size(), QSize(300, 200));
    QCOMPARE(m_window->minimumSize(), QSize(300, 200));
    QCOMPARE(m_window->maximumSize(), QSize(300, 200));
    QCOMPARE(m_window->windowTitle(), u"Проба"_s);
    QCOMPARE(m_window->objectName(), u"Sample"_s);
}

// Under a scale factor (125 %, 200 %) the window keeps its layout in logical pixels and is drawn
// with every device pixel, not scaled up from a small picture.
void TestFormWindow::windowIsDrawnAtTheScreensResolution() {
    const qreal ratio = m_window->devicePixelRatioF();
    const QPixmap shot = m_window->grab();
    QCOMPARE(shot.devicePixelRatio(), ratio);
    // The grab is in device pixels: at a ratio of 1.25, the 300x200 window grabs as 375x250.
    QCOMPARE(shot.size(), (QSizeF(300, 200) * ratio).toSize());
    const QImage face = m_window->control<QPushButton>(control::Command1)->grab().toImage();
    // Sampled at an eighth of the width and a sixth of the height, away from any edge, where a
    // picture scaled up from a smaller one would have blended colours.
    QCOMPARE(face.pixelColor(face.width() / 8, face.height() / 6), QColor(0, 0xC0, 0xC0));
}

void TestFormWindow::controlsStandInPixels_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("pixels");
    QTest::newRow("text box") << u"Text2"_s << QRect(20, 20, 100, 30);
    QTest::newRow("graphical button") << u"Command1"_s << QRect(20, 60, 81, 33);
    QTest::newRow("standard button") << u"Command2"_s << QRect(140, 60, 121, 33);
    // Runs from x 200 to 400, past the window's 300-pixel width.
    QTest::newRow("label") << u"Label5"_s << QRect(200, 100, 200, 40);
    QTest::newRow("image") << u"Image1"_s << QRect(0, 100, 96, 48);
}

void TestFormWindow::controlsStandInPixels() {
    QFETCH(QString, name);
    QFETCH(QRect, pixels);
    auto* widget = m_window->findChild<QWidget*>(name);
    QVERIFY(widget);
    QCOMPARE(widget->geometry(), pixels);
}

void TestFormWindow::controlPastTheEdgeIsCut() {
    auto* label = m_window->control<QLabel>(control::Label5);
    // Only 300 − 200 = 100 pixels of the label's width lie inside the window.
    QCOMPARE(label->visibleRegion().boundingRect(), QRect(0, 0, 100, 40));
}

void TestFormWindow::coloursComeFromTheDescription() {
    QCOMPARE(m_window->palette().color(QPalette::Window), QColor(255, 128, 0));
    auto* label = m_window->control<QLabel>(control::Label5);
    QVERIFY(label->autoFillBackground());
    QCOMPARE(label->palette().color(QPalette::Window), QColor(Qt::white)); // system colour 9
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(m_window->control<QLineEdit>(control::Text2)->palette().color(QPalette::Text),
             QColor(0, 0, 0xC0));
    // A box without a colour of its own shows black text on white.
    const QPalette plain = m_window->control<QLineEdit>(control::Text1)->palette();
    QCOMPARE(plain.color(QPalette::Text), QColor(Qt::black));
    QCOMPARE(plain.color(QPalette::Base), QColor(Qt::white));
}

void TestFormWindow::graphicalButtonFaceIsExactlyItsColour() {
    auto* button = m_window->control<QPushButton>(control::Command1);
    const QImage face = button->grab().toImage();
    // Pixels four in from opposite corners are exactly the colour: no shading or border reaches
    // that far in.
    QCOMPARE(face.pixelColor(4, 4), QColor(0, 0xC0, 0xC0));
    QCOMPARE(face.pixelColor(face.width() - 5, face.height() - 5), QColor(0, 0xC0, 0xC0));
    QVERIFY(dynamic_cast<kit::ColourButton*>(button));
    // Only the graphical style gets the custom button class; the standard button stays a plain
    // QPushButton.
    QVERIFY(!dynamic_cast<kit::ColourButton*>(m_window->control<QPushButton>(control::Command2)));
}

void TestFormWindow::fontsKeepTheirExactSize() {
    const QFont box = m_window->control<QLineEdit>(control::Text2)->font();
    // The fractional point size is kept as given, not rounded.
    QCOMPARE(box.pointSizeF(), 20.25);
    QCOMPARE(box.family(), kit::kitFontFamily());
    QCOMPARE(box.weight(), QFont::Normal);
    QCOMPARE(m_window->control<QLabel>(control::Label5)->font().pointSizeF(), 36.0);
    // A control without a font of its own takes the kit's default one, in the same face.
    QCOMPARE(m_window->control<QPushButton>(control::Command2)->font().family(),
             kit::kitFontFamily());
}

void TestFormWindow::focusFollowsTabIndex() {
    QCOMPARE(m_window->focusWidget(), m_window->control<QPushButton>(control::Command1));
    QStringList order;
    QWidget* widget = m_window->control<QPushButton>(control::Command1);
    // Walks the focus chain from Command1, skipping widgets that take no focus, and records the
    // first four it meets.
    for (int step = 0; step < 4; ++step, widget = widget->nextInFocusChain()) {
        while (widget->focusPolicy() == Qt::NoFocus)
            widget = widget->nextInFocusChain();
        order << widget->objectName();
    }
    QCOMPARE(order, (QStringList{u"Command1"_s, u"Text1"_s, u"Text2"_s, u"Command2"_s}));
    QCOMPARE(m_window->control<QLabel>(control::Label5)->focusPolicy(), Qt::NoFocus);
}

void TestFormWindow::picturesAreDecodedOnceAndAnimated() {
    QMovie* movie = m_window->control<QLabel>(control::Image1)->movie();
    QVERIFY(movie);
    // Both images hold the same QMovie, so the picture is decoded once and shared.
    QCOMPARE(m_window->control<QLabel>(control::Image2)->movie(), movie);
    QVERIFY(m_window->control<QLabel>(control::Image1)->hasScaledContents());
    QVERIFY(movie->isValid());
    QCOMPARE(movie->frameCount(), 2);
    QCOMPARE(movie->state(), QMovie::Running);
    // A 360x180 frame shown in a 96x48 label, so it relies on the scaled contents checked above.
    QCOMPARE(movie->currentImage().size(), QSize(360, 180));
    QVERIFY(movie->currentImage().hasAlphaChannel());

    // The picture itself: two frames shown 2 s and 1 s, looping forever.
    QImageReader reader(QString::fromUtf8(kit::quizPicture.data(), kit::quizPicture.size()));
    QCOMPARE(reader.format(), QByteArray("gif"));
    QCOMPARE(reader.imageCount(), 2);
    // A loop count of -1 means the animation repeats forever.
    QCOMPARE(reader.loopCount(), -1);
    QVERIFY(!reader.read().isNull());
    QCOMPARE(reader.nextImageDelay(), 2000);
    QVERIFY(!reader.read().isNull());
    QCOMPARE(reader.nextImageDelay(), 1000);
}

void TestFormWindow::textOperationsReachBoxesByName() {
    m_window->setText(control::Text1, u"Гуньку"_s);
    QCOMPARE(m_window->text(control::Text1), u"Гуньку"_s);
    // Changing the colour leaves the text as it was, as the next check confirms.
    m_window->setTextColour(control::Text1, 0x00FFFFFF);
    QCOMPARE(m_window->control<QLineEdit>(control::Text1)->palette().color(QPalette::Text),
             QColor(Qt::white));
    QCOMPARE(m_window->text(control::Text1), u"Гуньку"_s);
    QVERIFY_THROWS_EXCEPTION(kit::KitError, m_window->text(text99OfAnotherForm));
    // Label5 exists on this window, but it is not a text box, so reading text from it throws as an
    // unknown name does.
    QVERIFY_THROWS_EXCEPTION(kit::KitError, m_window->text(control::Label5));
}

void TestFormWindow::failingClickStopsAtItsStepAndIsReported() {
    int clicks = 0;
    // The second setText throws, so the first write stays and the third is never reached.
    m_window->onClick(control::Command1, [&] {
        ++clicks;
        m_window->setText(control::Text1, u"записано"_s);
        m_window->setText(text99OfAnotherForm, u"не дойдёт"_s);
        m_window->setText(control::Text2, u"не дойдёт"_s);
    });
    QTest::mouseClick(m_window->control<QPushButton>(control::Command1), Qt::LeftButton);
    QCOMPARE(m_reports.size(), 1);
    QVERIFY2(m_reports.first().contains(u"Text99"_s), qPrintable(m_reports.first()));
    QCOMPARE(m_window->text(control::Text1), u"записано"_s);
    // Text2 stays empty because the handler stopped at the failing step.
    QCOMPARE(m_window->text(control::Text2), QString());
    // The window goes on: the next click runs and fails the same way.
    QTest::mouseClick(m_window->control<QPushButton>(control::Command1), Qt::LeftButton);
    QCOMPARE(clicks, 2);
    QCOMPARE(m_reports.size(), 2);
}

void TestFormWindow::failingClickShowsAMessageBoxOverTheWindow() {
    // Without a reporter, a failure opens a modal QMessageBox. mouseClick returns only after the
    // box closes, which is why the zero-delay timer below finds it as the active modal widget and
    // accepts it.
    m_window->setErrorReporter(nullptr);
    m_window->onClick(control::Command2, [] { throw kit::KitError(u"Что-то пошло не так."_s); });
    QString title;
    QString text;
    QWidget* parent = nullptr;
    QTimer::singleShot(0, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        title = box->windowTitle();
        text = box->text();
        parent = box->parentWidget();
        box->accept();
    });
    QTest::mouseClick(m_window->control<QPushButton>(control::Command2), Qt::LeftButton);
    QCOMPARE(title, u"Проба"_s);
    QCOMPARE(text, u"Что-то пошло не так."_s);
    // The box is parented to the window and takes the window's title.
    QCOMPARE(parent, m_window.get());
}

// A message that quotes typed text shows it as typed, line breaks kept: never as markup.
void TestFormWindow::messageShowsTypedMarkupAsTyped() {
    m_window->setErrorReporter(nullptr);
    const QString message = u"«<b>5</b>» — не число.\nВведите число."_s;
    m_window->onClick(control::Command2, [&] { throw kit::KitError(message); });
    Qt::TextFormat format = Qt::AutoText;
    QString text;
    QTimer::singleShot(0, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        format = box->textFormat();
        text = box->text();
        box->accept();
    });
    QTest::mouseClick(m_window->control<QPushButton>(control::Command2), Qt::LeftButton);
    // Plain text, so "<b>5</b>" shows as typed and the line break is kept.
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(text, message);
}

// Ctrl+Z undoes the typing of the focused box while it has any; otherwise it is the window's.
void TestFormWindow::undoKeyUndoesTypingFirst() {
    int undos = 0;
    // Counts each run of the bound action and throws on the third run, to test how a failing key
    // binding is reported.
    const auto takeBack = [&] {
        ++undos;
        if (undos == 3)
            throw kit::KitError(u"Отменять нечего."_s);
    };
    m_window->bind({{.keys = u"Ctrl+Z"_s,
                     .does = u"отменить"_s,
                     .actions = {{.press = QKeySequence(QKeySequence::Undo), .run = takeBack}}}});
    auto* box = m_window->control<QLineEdit>(control::Text1);
    box->setFocus();
    kit_test::typeText(box, u"Гу"_s);
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    // One undo takes back the whole of the typed "Гу", and the binding does not run while the box
    // still has typing to undo.
    QCOMPARE(box->text(), QString());
    QCOMPARE(undos, 0);
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier); // nothing left to undo in the box
    QCOMPARE(undos, 1);
    auto* button = m_window->control<QPushButton>(control::Command1);
    button->setFocus();
    // A button has no typing of its own, so Ctrl+Z goes straight to the window's binding.
    QTest::keyClick(button, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(undos, 2);
    QVERIFY(m_reports.isEmpty());
    // A failure is reported as a click's is.
    QTest::keyClick(button, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(undos, 3);
    // The thrown message reaches the reporter word for word, just as a failing click's does.
    QCOMPARE(m_reports, QStringList{u"Отменять нечего."_s});
}

void TestFormWindow::aGlowIsToldWithWhatTheClickReveals_data() {
    QTest::addColumn<bool>("writes"); // the click writes a text as well
    QTest::addColumn<bool>("fails");  // and then fails
    QTest::addColumn<QStringList>("told");
    // Writing a text makes the click tell the hall only through revealedChanged, with the glow
    // already in place.
    QTest::newRow("a text and a glow: one reveal, the glow already set")
        << true << false << QStringList{u"revealed, glowing"_s};
    QTest::newRow("a glow alone: told once the click ends")
        << false << false << QStringList{u"glows, glowing"_s};
    // The throw comes after both the text and the glow are set, so both stay and are told once,
    // and one failure is reported.
    QTest::newRow("a failing click: what it did stays, and is told")
        << true << true << QStringList{u"revealed, glowing"_s};
}

// A click that sets a glow tells the hall once, after it: with what it revealed where it
// revealed something, so that a box turns over once, to its new text and its glow together.
void TestFormWindow::aGlowIsToldWithWhatTheClickReveals() {
    QFETCH(bool, writes);
    QFETCH(bool, fails);
    QFETCH(QStringList, told);
    m_window->onClick(control::Command1, [&] {
        if (writes)
            m_window->setText(control::Text2, u"220"_s);
        m_window->setGlow(control::Text2, kit::Glow::Gold);
        if (fails)
            throw kit::KitError(u"сбой"_s);
    });
    QStringList heard;
    // Reads glows() at the moment a signal fires, so each heard entry records whether the glow was
    // already set when the hall was told.
    const auto glowing = [this] {
        return m_window->glows().contains(u"Text2"_s) ? u"glowing"_s : u"not glowing"_s;
    };
    connect(m_window.get(), &kit::FormWindow::revealedChanged, this,
            [&] { heard << u"revealed, "_s + glowing(); });
    connect(m_window.get(), &kit::FormWindow::glowsChanged, this,
            [&] { heard << u"glows, "_s + glowing(); });
    QTest::mouseClick(m_window->control<QPushButton>(control::Command1), Qt::LeftButton);
    // Exactly one entry in every row: the click never tells the hall twice, and never before it
    // ends.
    QCOMPARE(heard, told);
    QCOMPARE(m_reports.size(), fails ? 1 : 0);

    heard.clear(); // outside a click, at once
    // nullopt removes the glow. Outside a click, glowsChanged fires at once and not deferred.
    m_window->setGlow(control::Text2, std::nullopt);
    QCOMPARE(heard, QStringList{u"glows, not glowing"_s});
}

KIT_TEST_MAIN(TestFormWindow)
#include "tst_form_window.moc"
