// The help that F1 shows over every window, on the screens of desk_screens.json: over a window
// on the laptop's 1366x768 screen, on the projector's 1280x720 and in full screen on the laptop,
// the whole help lies within the free area of the window's screen with its «OK» in sight, its
// text is the window's help letter for letter and can be read to its end (it scrolls where the
// screen is too small for it), and Enter closes it, as Esc does.

#include "desk_window.h"
#include "host/text_dialog.h"

#include <QApplication>
#include <QKeySequence>
#include <QPushButton>
#include <QScopeGuard>
#include <QTextBrowser>
#include <QTimer>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// What the help showed, and how it went.
struct SeenHelp {
    QRect frame;       // the dialog's, on the screen
    QRect closeButton; // on the screen
    bool closeButtonShown = false;
    QString text;
    bool endInSight = false; // once End was pressed in the text
    bool closedByKey = false;
};

// Whether the window becomes the active one: once the platform has told so, which may come
// after the widget takes itself for active.
bool becomesActive(const QWidget& window) {
    return QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; });
}

// The text's last line lies within the view, once End has scrolled the text there.
bool endInSightAfterEnd(QTextBrowser& view) {
    QTest::keyClick(&view, Qt::Key_End);
    QTextCursor end(view.document());
    end.movePosition(QTextCursor::End);
    return view.viewport()->rect().contains(view.cursorRect(end));
}

// Looks at the help over the window, then presses `key` in it; a help the key did not close (or
// a look that failed) is closed all the same, so that the test goes on.
void lookAtHelpThenPress(kit::TextDialog& help, SeenHelp& seen, Qt::Key key) {
    const auto closeAnyway = qScopeGuard([&help] { help.reject(); });
    QVERIFY(becomesActive(help));
    seen.frame = help.frameGeometry();
    const QPushButton& close = help.closeButton();
    seen.closeButton = QRect(close.mapToGlobal(QPoint()), close.size());
    seen.closeButtonShown = close.isVisible() && help.rect().contains(close.geometry());
    seen.text = help.text();
    auto* view = help.findChild<QTextBrowser*>();
    QVERIFY(view);
    seen.endInSight = endInSightAfterEnd(*view);
    QTest::keyClick(QApplication::focusWidget(), key);
    seen.closedByKey = !help.isVisible();
}

// Presses F1 in the window, and `key` in the help it shows, once that is there. A dialog that
// is not the help (a message box) is closed, and nothing is seen of it.
SeenHelp helpClosedBy(QWidget& window, Qt::Key key) {
    SeenHelp seen;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &look, [&look, &seen, key] {
        auto* shown = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!shown)
            return;
        look.stop();
        if (auto* help = qobject_cast<kit::TextDialog*>(shown))
            lookAtHelpThenPress(*help, seen, key);
        else
            shown->reject(); // something else than the help: closed, and the test goes on
    });
    look.start(10);
    QTest::keyClick(window.focusWidget(), Qt::Key_F1);
    return seen;
}

} // namespace

class TestWindowHelp : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void helpFitsTheScreen_data();
    void helpFitsTheScreen();

private:
    std::optional<DeskFolders> m_desk;
};

void TestWindowHelp::initTestCase() {
    if (!onDeskScreens())
        QSKIP("the test runs on the screens of desk_screens.json");
}

// Each case keeps the programs' settings and the scoreboards' "a.txt" in folders of its own.
void TestWindowHelp::init() {
    m_desk.emplace();
}

void TestWindowHelp::cleanup() {
    m_desk.reset();
}

void TestWindowHelp::helpFitsTheScreen_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("fullScreen");
    for (const kit_programs::Program& program : kit_programs::programs) {
        const QString name = QString::fromUtf8(program.name);
        QTest::addRow("%s on the laptop", program.name.data()) << name << u"Laptop"_s << false;
        QTest::addRow("%s on the projector", program.name.data())
            << name << u"Projector"_s << false;
        QTest::addRow("%s in full screen on the laptop", program.name.data())
            << name << u"Laptop"_s << true;
    }
}

void TestWindowHelp::helpFitsTheScreen() {
    QFETCH(QString, program);
    QFETCH(QString, screen);
    QFETCH(bool, fullScreen);
    const kit_programs::OpenProgram opened(program.toStdString());
    kit::FormWindow& window = opened.window();
    const QScreen* shownOn = screenNamed(screen);
    opened.host->stage().setZoomPercent(80); // the window fits each screen
    window.move(shownOn->availableGeometry().topLeft() + QPoint(20, 20));
    window.show();
    window.activateWindow();
    QVERIFY(becomesActive(window));
    if (fullScreen) {
        QTest::keyClick(&window, Qt::Key_F11);
        QTRY_VERIFY(window.isFullScreen());
    }
    QTRY_COMPARE(window.screen(), shownOn);
    const QRect free = shownOn->availableGeometry();
    const QString help = opened.host->helpText();

    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        window.activateWindow(); // again, once a help before is closed
        QVERIFY(becomesActive(window));
        const SeenHelp seen = helpClosedBy(window, key);

        const QString where = QDebug::toString(seen.frame) + u" on "_s + QDebug::toString(free);
        QVERIFY2(!seen.text.isNull(), "no help shown");
        QVERIFY2(free.contains(seen.frame), qPrintable(where));
        QVERIFY2(seen.closeButtonShown && free.contains(seen.closeButton), qPrintable(where));
        QCOMPARE(seen.text, help);
        QVERIFY(seen.endInSight);
        QVERIFY2(seen.closedByKey, qPrintable(QKeySequence(key).toString()));
        QVERIFY(!QApplication::activeModalWidget());
    }
}

KIT_TEST_MAIN(TestWindowHelp)
#include "tst_window_help.moc"
