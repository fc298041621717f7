// The host's desk: each window opens at a zoom that fits the free area of its screen, the
// programs' windows apart from one another, and where and as large as it last closed; and the
// mark of a window whose sound is off, which the hall's screen never shows. The test runs on the
// three screens of desk_screens.json: a laptop of 1366x768, the primary screen (the offscreen
// platform makes the first by name primary), with a monitor of 1920x1080 and a projector of
// 1280x720 beside it; each case keeps its settings in a folder of its own.

#include "audience_show.h"
#include "desk_window.h"
#include "forms/form_layout.h"
#include "program_rows.h"

#include <QAccessible>
#include <QLabel>
#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// What the offscreen platform's screens leave no room for, on a desktop: a panel of 32 pixels
// at the bottom, and a window manager's frame of a 30-pixel title bar and 4-pixel borders.
QSize roomWithPanel(QSize screen) {
    return screen - QSize(0, 32) - QSize(4 + 4, 30 + 4);
}

// The zooms a screen gives the kit's three sizes of window: the boards' and the scoreboards'
// (1016x734 at 100 %), round's (1016x820) and reckoner's (349x140).
struct ZoomsBySize {
    int board;
    int round;
    int reckoner;

    int of(std::string_view program) const {
        return program == "round" ? round : program == "reckoner" ? reckoner : board;
    }
};

// A screen, and the zooms it gives the windows.
template <typename Screen> struct ScreenZooms {
    const char* label;
    Screen screen;
    ZoomsBySize zooms;
};

// A row for each program on each screen: the program, the screen (in the column
// `screenColumn`) and the zoom it opens at.
template <typename Screen>
void addZoomRows(const char* screenColumn, const std::vector<ScreenZooms<Screen>>& screens) {
    QTest::addColumn<QString>("program");
    QTest::addColumn<Screen>(screenColumn);
    QTest::addColumn<int>("zoom");
    for (const ScreenZooms<Screen>& screen : screens)
        for (const kit_programs::Program& program : kit_programs::programs)
            QTest::addRow("%s %s", program.name.data(), screen.label)
                << QString::fromUtf8(program.name) << screen.screen
                << screen.zooms.of(program.name);
}

void rememberForProgram(const QString& program, std::optional<QPoint> place,
                        std::optional<int> zoom) {
    kit::writeRememberedWindow(program, {.place = place, .zoomPercent = zoom});
}

// The window's frame lies within the free area of its screen.
bool fitsItsScreen(const QWidget& window) {
    return window.screen()->availableGeometry().contains(window.frameGeometry());
}

QLabel* muteMarkOf(const QWidget& window) {
    return window.findChild<QLabel*>(u"MuteMark"_s, Qt::FindDirectChildrenOnly);
}

// The mark stands in a corner of the form, a few pixels from its edges, as large as its text,
// and covers no other child of the window that shows.
void checkMarkStandsClear(const kit::FormView& window, const QLabel& mark) {
    const QRect area = window.formArea();
    const QRect place = mark.geometry();
    const QString where = QDebug::toString(place) + u" on the form at "_s + QDebug::toString(area);
    QVERIFY2(area.contains(place), qPrintable(where));
    constexpr int near = 8; // its margin of 4 pixels at 100 %, at a scale below 2
    QVERIFY2(place.left() - area.left() <= near || area.right() - place.right() <= near,
             qPrintable(where));
    QVERIFY2(place.top() - area.top() <= near || area.bottom() - place.bottom() <= near,
             qPrintable(where));
    QVERIFY(mark.sizeHint().width() <= mark.width());
    for (const QWidget* other : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (other != &mark && other->isVisible())
            QVERIFY2(!other->geometry().intersects(mark.geometry()),
                     qPrintable(other->objectName() + u" under the mark"_s));
}

void checkHallHasNoMark(const kit::FormPicture& hall) {
    QVERIFY(!muteMarkOf(hall));
    for (const QLabel* label : hall.findChildren<QLabel*>())
        QVERIFY2(!label->text().contains(u"звук"_s), qPrintable(label->objectName()));
}

void pressCtrlM(QWidget& window) {
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : &window, Qt::Key_M, Qt::ControlModifier);
}

} // namespace

class TestHostDesk : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void openingZoomFitsTheRoom_data();
    void openingZoomFitsTheRoom();
    void opensAtTheZoomThatFitsItsScreen_data();
    void opensAtTheZoomThatFitsItsScreen();
    void remembersPlaceAndZoom();
    void rememberedWindowIsChecked_data();
    void rememberedWindowIsChecked();
    void programsOpenApart();
    void comesBackAsAWindowAfterFullScreen();
    void muteMarkSaysTheSoundIsOff_data();
    void muteMarkSaysTheSoundIsOff();
    void hallNeverShowsTheMuteMark_data();
    void hallNeverShowsTheMuteMark();

private:
    std::optional<DeskFolders> m_desk;
};

void TestHostDesk::initTestCase() {
    if (!onDeskScreens())
        QSKIP("the test runs on the screens of desk_screens.json");
}

// Each case keeps the programs' settings in a folder of its own, and plays in a folder of its
// own (the scoreboards' a.txt).
void TestHostDesk::init() {
    m_desk.emplace();
}

void TestHostDesk::cleanup() {
    m_desk.reset();
}

void TestHostDesk::openingZoomFitsTheRoom_data() {
    const std::vector<ScreenZooms<QSize>> screens{
        // 1358x702: the boards 914x661 at 90 %; round 813x656 at 80 % (738 high at 90 %).
        {"1366x768 with a panel", roomWithPanel({1366, 768}), {90, 80, 100}},
        {"1920x1080 with a panel", roomWithPanel({1920, 1080}), {100, 100, 100}},
        // 1272x654: the boards 813x587 at 80 % (661 high at 90 %); round 711x574 at 70 %.
        {"1280x720 with a panel", roomWithPanel({1280, 720}), {80, 70, 100}},
        // 792x534: the boards 711x514 at 70 % (813 wide at 80 %); round 610x492 at 60 %.
        {"800x600 with a panel", roomWithPanel({800, 600}), {70, 60, 100}},
        // 312x174: nothing fits the boards, which take the smallest step; reckoner 279x112.
        {"320x240 with a panel", roomWithPanel({320, 240}), {50, 50, 80}},
    };
    addZoomRows("room", screens);
}

// A window opens at the largest step up to 100 % that fits the room its screen leaves it.
void TestHostDesk::openingZoomFitsTheRoom() {
    QFETCH(QString, program);
    QFETCH(QSize, room);
    QFETCH(int, zoom);
    const kit::Form& form = kit_programs::programNamed(program.toStdString())->form();
    QCOMPARE(kit::fittingZoomPercent(form, room, kit::designedZoomPercent), zoom);
    // Ctrl+Plus still reaches 100 % where the window opened smaller.
    QVERIFY(kit::largestZoomPercent(form, room) >= kit::designedZoomPercent);
}

void TestHostDesk::opensAtTheZoomThatFitsItsScreen_data() {
    // The offscreen platform's frame is 2 pixels all round, and it has no panel: the laptop
    // leaves 1362x764, where round is 738 high at 90 %; the projector 1276x716, where the boards
    // are 661 high at 90 % and round 656 at 80 %.
    const std::vector<ScreenZooms<QString>> screens{
        {"on the laptop", u"Laptop"_s, {100, 90, 100}},
        {"on the monitor", u"Monitor"_s, {100, 100, 100}},
        {"on the projector", u"Projector"_s, {90, 80, 100}},
    };
    addZoomRows("screen", screens);
}

// A window last closed on a screen opens there again, at the zoom that fits that screen.
void TestHostDesk::opensAtTheZoomThatFitsItsScreen() {
    QFETCH(QString, program);
    QFETCH(QString, screen);
    QFETCH(int, zoom);
    const QPoint place = screenNamed(screen)->geometry().topLeft() + QPoint(20, 20);
    rememberForProgram(program, place, std::nullopt);

    DeskWindow opened(program);
    QVERIFY(opened.open());

    QTRY_COMPARE(opened.stage().zoomPercent(), zoom);
    QCOMPARE(opened.window().screen(), screenNamed(screen));
    QCOMPARE(opened.window().size(), kit::formSize(opened.window().form(), zoom / 100.0));
    QVERIFY(fitsItsScreen(opened.window()));
}

// Moved to the second monitor and zoomed to 120 %, the window opens there again at 120 %; its
// settings are the program's own file, not the host's quizkit.conf.
void TestHostDesk::remembersPlaceAndZoom() {
    const QPoint place = screenNamed(u"Monitor"_s)->geometry().topLeft() + QPoint(300, 50);
    {
        DeskWindow first(u"finale"_s);
        QVERIFY(first.open());
        first.window().setGeometry(QRect(place, first.window().size()));
        QTRY_COMPARE(first.window().screen(), screenNamed(u"Monitor"_s));
        for (int press = 0; press < 2; ++press)
            QTest::keyClick(&first.window(), Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(first.stage().zoomPercent(), 120);
        first.window().close();
        first.desk.remember();
    }
    const QDir settings(m_desk->settings.path() + u"/quizkit"_s);
    QCOMPARE(settings.entryList(QDir::Files), QStringList{u"finale.conf"_s});

    DeskWindow second(u"finale"_s);
    QVERIFY(second.open());
    QTRY_COMPARE(second.stage().zoomPercent(), 120);
    QCOMPARE(second.window().geometry(), QRect(place, kit::formSize(second.window().form(), 1.2)));
}

void TestHostDesk::rememberedWindowIsChecked_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QPoint>("opensAt");
    QTest::addColumn<int>("opensAtZoom");
    // Where the boards at 100 % and round at 90 % fit the laptop's screen.
    const QPoint onLaptop(60, 20);
    // The cascade on the laptop, inside a frame of 2 pixels: finale is its first window, at the
    // corner; triple its third, 80 pixels right, and not a step down, for which the 30 pixels
    // the laptop leaves below a board have no room.
    QTest::newRow("on a monitor no longer there")
        << u"finale"_s << QPoint(9000, 100) << 100 << QPoint(2, 2) << 100;
    QTest::newRow("above every screen")
        << u"triple"_s << QPoint(200, -900) << 100 << QPoint(82, 2) << 100;
    // Moved up until its frame's bottom edge is the screen's: 768 - 734 - 2.
    QTest::newRow("on the screen, its bottom past the edge")
        << u"finale"_s << QPoint(60, 200) << 100 << QPoint(60, 32) << 100;
    QTest::newRow("a zoom too large for the laptop now")
        << u"finale"_s << onLaptop << 150 << onLaptop << 100;
    QTest::newRow("round at 100 % on the laptop")
        << u"round"_s << onLaptop << 100 << onLaptop << 90;
    QTest::newRow("a zoom that is no step") << u"double"_s << onLaptop << 73 << onLaptop << 100;
    QTest::newRow("a zoom below the smallest")
        << u"reckoner"_s << onLaptop << 20 << onLaptop << 100;
    QTest::newRow("a smaller zoom stays") << u"wrong"_s << onLaptop << 60 << onLaptop << 60;
}

// A remembered place on no screen is not used: the window opens at its program's place in the
// cascade on the primary screen; one on a screen is kept within it. A remembered zoom that no
// longer fits steps down to one that does; one that is no step of the zoom is not used.
void TestHostDesk::rememberedWindowIsChecked() {
    QFETCH(QString, program);
    QFETCH(QPoint, place);
    QFETCH(int, zoom);
    QFETCH(QPoint, opensAt);
    QFETCH(int, opensAtZoom);
    rememberForProgram(program, place, zoom);

    DeskWindow opened(program);
    QVERIFY(opened.open());

    QTRY_COMPARE(opened.stage().zoomPercent(), opensAtZoom);
    QCOMPARE(opened.window().geometry().topLeft(), opensAt);
    QVERIFY(fitsItsScreen(opened.window()));
}

// Opened for the first time, the seven windows all stand at places of their own, each on the
// laptop's screen.
void TestHostDesk::programsOpenApart() {
    std::vector<std::unique_ptr<DeskWindow>> windows;
    QList<QPoint> places;
    for (const kit_programs::Program& program : kit_programs::programs) {
        windows.push_back(std::make_unique<DeskWindow>(QString::fromUtf8(program.name)));
        QVERIFY(windows.back()->open());
        const QWidget& window = windows.back()->window();
        QTRY_VERIFY(fitsItsScreen(window));
        QVERIFY2(!places.contains(window.frameGeometry().topLeft()), program.name.data());
        places << window.frameGeometry().topLeft();
    }
}

// Closed in full screen, the window comes back as a window where it stood before.
void TestHostDesk::comesBackAsAWindowAfterFullScreen() {
    const QPoint place(150, 20);
    {
        DeskWindow first(u"triple"_s);
        QVERIFY(first.open());
        first.window().setGeometry(QRect(place, first.window().size()));
        QTest::keyClick(&first.window(), Qt::Key_F11);
        QTRY_VERIFY(first.window().isFullScreen());
        first.window().close();
        first.desk.remember();
    }
    DeskWindow second(u"triple"_s);
    QVERIFY(second.open());
    QVERIFY(!second.window().isFullScreen());
    QTRY_COMPARE(second.window().geometry().topLeft(), place);
}

void TestHostDesk::muteMarkSaysTheSoundIsOff_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<int>("zoom"); // 0 for full screen
    for (const kit_programs::Program& program : kit_programs::programs)
        for (const int zoom : {100, 50, 0})
            QTest::addRow("%s at %s", program.name.data(),
                          zoom ? qPrintable(QString::number(zoom) + u" %"_s) : "full screen")
                << QString::fromUtf8(program.name) << zoom;
}

// Ctrl+M shows the mark in a corner of the form that no control takes, at any zoom and in full
// screen, with a name for a screen reader; Ctrl+M again takes it away, for a screen reader too.
// Reckoner has no sound, and no mark.
void TestHostDesk::muteMarkSaysTheSoundIsOff() {
    QFETCH(QString, program);
    QFETCH(int, zoom);
    Show show(program);
    if (zoom)
        show.opened.host->stage().setZoomPercent(zoom);
    QVERIFY(show.showActive());
    if (!zoom) {
        QTest::keyClick(&show.host(), Qt::Key_F11);
        QTRY_VERIFY(show.host().isFullScreen());
    }
    QVERIFY(!muteMarkOf(show.host()));
    pressCtrlM(show.host());
    QLabel* mark = muteMarkOf(show.host());
    if (program == u"reckoner"_s) {
        QVERIFY(!show.opened.host->sound() && !mark);
        return;
    }
    QVERIFY(show.opened.host->sound()->isMuted());
    QVERIFY(mark && mark->isVisible());
    QCOMPARE(mark->text(), u"звук выключен"_s);
    QVERIFY(!QAccessible::queryAccessibleInterface(mark)->text(QAccessible::Name).isEmpty());
    checkMarkStandsClear(show.host(), *mark);
    // It follows the form into full screen and back into the window.
    const QSize otherSize =
        zoom ? show.host().screen()->geometry().size() : kit::formSize(show.host().form(), 1.0);
    QTest::keyClick(&show.host(), Qt::Key_F11);
    QTRY_COMPARE(show.host().size(), otherSize);
    checkMarkStandsClear(show.host(), *mark);

    pressCtrlM(show.host());
    QVERIFY(!show.opened.host->sound()->isMuted());
    QVERIFY(!muteMarkOf(show.host()));
}

void TestHostDesk::hallNeverShowsTheMuteMark_data() {
    kit_programs::addProgramRows();
}

// With the hall's screen open (F12), the host's window shows the mark and the hall's picture
// does not: neither the mark nor any label that says it; nor when it opens with the sound off.
void TestHostDesk::hallNeverShowsTheMuteMark() {
    QFETCH(QString, program);
    Show show(program);
    QVERIFY(show.showActive());
    show.pressF12();
    QVERIFY(show.hall());
    QTRY_VERIFY(show.hall()->isVisible());

    pressCtrlM(show.host());

    if (program != u"reckoner"_s)
        QVERIFY(muteMarkOf(show.host())->isVisible());
    checkHallHasNoMark(*show.hall());
    // Nor a hall's screen opened while the sound is off.
    show.pressF12();
    QTRY_VERIFY(!show.hall());
    show.pressF12();
    QVERIFY(show.hall());
    checkHallHasNoMark(*show.hall());
}

KIT_TEST_MAIN(TestHostDesk)
#include "tst_host_desk.moc"
