// The kit's windows open clear of one another across programs: while its window is open, each
// program tells the others where it stands (in its settings file), and a window that opens for
// the first time keeps clear of those, on the screens of desk_screens.json (the laptop's
// 1366x768 the primary one). A window that closed, or whose process is gone, is passed over;
// a window moved is told where it now stands. Each case keeps the programs' settings in a
// folder of its own.

#include "desk_window.h"
#include "host/window_placement.h"

#include <QProcess>
#include <QSettings>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// The frame of the window manager of the offscreen platform: 2 pixels all round.
QMargins frameOf(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect inside = window.geometry();
    return {inside.left() - frame.left(), inside.top() - frame.top(),
            frame.right() - inside.right(), frame.bottom() - inside.bottom()};
}

// Where the window would open with nothing else open: its place in the cascade on the laptop.
QPoint cascadePlaceOf(const DeskWindow& opened, const QString& program) {
    return kit::cascadePlace({.free = screenNamed(u"Laptop"_s)->availableGeometry(),
                              .frame = frameOf(opened.window()),
                              .inside = opened.window().size(),
                              .slot = kit::cascadeSlot(program)});
}

// A process that ran and is gone: its number, which no process holds now.
qint64 goneProcess() {
    QProcess process;
    process.start(u"true"_s, {});
    if (!process.waitForStarted())
        return 0;
    const qint64 number = process.processId();
    process.waitForFinished();
    return number;
}

} // namespace

class TestOpenWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void opensClearOfAnOpenWindow();
    void keepsClearOfAnOpenTitleBar();
    void passesOverAWindowThatClosed();
    void passesOverAWindowWhoseProcessIsGone();
    void tellsWhereAMovedWindowStands();

private:
    std::optional<DeskFolders> m_desk;
};

void TestOpenWindows::initTestCase() {
    if (!onDeskScreens())
        QSKIP("the test runs on the screens of desk_screens.json");
}

void TestOpenWindows::init() {
    m_desk.emplace();
}

void TestOpenWindows::cleanup() {
    m_desk.reset();
}

// finale, at 50 % where it last closed, stands over reckoner's place in the cascade: reckoner,
// opening for the first time, opens clear of it.
void TestOpenWindows::opensClearOfAnOpenWindow() {
    kit::writeRememberedWindow(u"finale"_s, {.place = QPoint(150, 150), .zoomPercent = 50});
    DeskWindow finale(u"finale"_s);
    QVERIFY(finale.open());
    DeskWindow reckoner(u"reckoner"_s);
    const QRect cascade(cascadePlaceOf(reckoner, u"reckoner"_s), reckoner.window().size());
    QVERIFY(finale.window().frameGeometry().intersects(cascade));

    QVERIFY(reckoner.open());

    QVERIFY2(!reckoner.window().frameGeometry().intersects(finale.window().frameGeometry()),
             qPrintable(QDebug::toString(reckoner.window().frameGeometry())));
    QVERIFY(reckoner.window().screen()->availableGeometry().contains(
        reckoner.window().frameGeometry()));
}

// reckoner at 150 %, open at the laptop's top-left corner: round, opening for the first time,
// has no room clear of it on the laptop, but leaves its title bar in sight, which round's place
// in the cascade would cover.
void TestOpenWindows::keepsClearOfAnOpenTitleBar() {
    kit::writeRememberedWindow(u"reckoner"_s, {.place = QPoint(2, 2), .zoomPercent = 150});
    DeskWindow reckoner(u"reckoner"_s);
    QVERIFY(reckoner.open());
    const QRect titleBar =
        kit::titleBarOf(reckoner.window().frameGeometry(), frameOf(reckoner.window()));
    QVERIFY(!titleBar.isEmpty());

    DeskWindow round(u"round"_s);
    QVERIFY(round.open());

    const QRect cascade(cascadePlaceOf(round, u"round"_s), round.window().size());
    QVERIFY(cascade.marginsAdded(frameOf(round.window())).intersects(titleBar));
    QVERIFY2(!round.window().frameGeometry().intersects(titleBar),
             qPrintable(QDebug::toString(round.window().frameGeometry())));
}

// A window that closed takes its place away: the next opens at its place in the cascade, and
// the closed one's settings say nothing of where it stood.
void TestOpenWindows::passesOverAWindowThatClosed() {
    kit::writeRememberedWindow(u"finale"_s, {.place = QPoint(150, 150), .zoomPercent = 50});
    {
        DeskWindow finale(u"finale"_s);
        QVERIFY(finale.open());
        QVERIFY(!kit::otherOpenWindows(u"reckoner"_s).isEmpty());
        finale.window().close();
        finale.desk.remember();
    }
    QCOMPARE(kit::otherOpenWindows(u"reckoner"_s), QList<QRect>{});
    DeskWindow reckoner(u"reckoner"_s);
    QVERIFY(reckoner.open());
    QCOMPARE(reckoner.window().geometry().topLeft(), cascadePlaceOf(reckoner, u"reckoner"_s));
}

// A window whose process is gone without closing it (killed) is passed over.
void TestOpenWindows::passesOverAWindowWhoseProcessIsGone() {
    const qint64 gone = goneProcess();
    QVERIFY(gone > 0);
    {
        QSettings finale(u"quizkit"_s, u"finale"_s);
        finale.setValue(u"open/frame"_s, screenNamed(u"Laptop"_s)->geometry());
        finale.setValue(u"open/process"_s, gone);
    }
    QCOMPARE(kit::otherOpenWindows(u"reckoner"_s), QList<QRect>{});
    DeskWindow reckoner(u"reckoner"_s);
    QVERIFY(reckoner.open());
    QCOMPARE(reckoner.window().geometry().topLeft(), cascadePlaceOf(reckoner, u"reckoner"_s));
}

// Moved, a window tells the other programs where it now stands.
void TestOpenWindows::tellsWhereAMovedWindowStands() {
    DeskWindow triple(u"triple"_s);
    QVERIFY(triple.open());
    QTRY_COMPARE(kit::otherOpenWindows(u"round"_s), QList<QRect>{triple.window().frameGeometry()});

    triple.window().move(QPoint(200, 20));

    QTRY_COMPARE(triple.window().frameGeometry().topLeft(), QPoint(200, 20));
    QTRY_COMPARE(kit::otherOpenWindows(u"round"_s), QList<QRect>{triple.window().frameGeometry()});
}

KIT_TEST_MAIN(TestOpenWindows)
#include "tst_open_windows.moc"
