// The hall's screen of the evening, driven as the programs drive it: over its socket, by
// stand-ins that send what the programs send. Which board is on air, the title card between
// boards with the show's names and the totals of the last board's folder, the teams' names on
// the boards, and what it does with lines that are no message and programs that go.
#include "forms/glow_layer.h"
#include "forms/hall_view.h"
#include "hall/hall.h"
#include "kit_test.h"
#include "working_directory.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <sys/socket.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A program of the kit as the hall sees it: one end of the channel, and what the hall told it.
struct StandIn {
    StandIn(const QString& path, QString program, QString workingFolder = {})
        : name(std::move(program))
        , folder(std::move(workingFolder)) {
        socket = kit::connectLocal(path);
        if (socket < 0)
            qFatal("The stand-in could not reach the hall");
        connection = std::make_unique<kit::HallConnection>(socket);
        QObject::connect(connection.get(), &kit::HallConnection::received,
                         [this](const kit::HallMessage& message) {
                             if (const auto* air = std::get_if<kit::HallAir>(&message))
                                 told << air->on;
                             ups += std::holds_alternative<kit::HallUp>(message);
                             closings += std::holds_alternative<kit::HallClosing>(message);
                         });
    }
    bool connected() const { return connection->isConnected(); }
    void show(const QString& box, const QString& text, const kit::Glows& glows = {}) {
        connection->send(kit::HallBoard{
            .program = name,
            .folder = folder,
            .hostScreen = u"Laptop"_s,
            .hostFrame = QRect(10, 10, 600, 400),
            .hostInside = QRect(14, 40, 592, 366),
            .state = {{.name = box, .text = text, .textColour = QColor(Qt::blue), .visible = true}},
            .overlays = {},
            .glows = glows});
    }
    void air(bool on) { connection->send(kit::HallAir{.on = on}); }
    void sendRaw(const QByteArray& bytes) const {
        QCOMPARE_EQ(::send(socket, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL),
                    ssize_t(bytes.size()));
    }

    QString name;
    QString folder;
    int socket; // the connection's own
    std::unique_ptr<kit::HallConnection> connection;
    QList<bool> told; // each HallAir from the hall, in order
    int ups = 0;      // the hall's word that its screen is up, as often as it said it
    int closings = 0; // and that it closes for the evening
};

} // namespace

class TestHall : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void oneBoardOnAirAtATime();
    void theTitleCardShowsTheNamesAndTheLastFoldersTotals();
    void theTeamsNamesStandOnTheBoards_data();
    void theTeamsNamesStandOnTheBoards();
    void aProgramThatGoesLeavesTheTitleCard();
    void linesThatAreNoMessageChangeNothing();
    void aBoardOfNoProgramOfTheKitIsNotShown();
    void aSecondHallDoesNotListen();
    void closeEndsTheEvening();
    void everyProgramHearsTheHallCloseOnPurpose();
    void everyProgramHearsTheScreenIsUp();
    void aProgramPutsTheScreenOfANewHallUp();
    void upChangesNothingWhereTheScreenIsUp();
    void theBoardOnAirComesBackWithoutTheTitleCard();
    void aChangeFadesTheLastPictureOut();
    void f12OnAirWhileHiddenShowsItAgain();
    void aBoardsGlowsAreShownAndEnd();
    void besideTheHostItStaysBeside();

private:
    kit::HallView* boardShown() const;
    QString shownText(const char* box) const;

    QTemporaryDir m_runtime;
    QString m_path;
    kit::ShowNames m_names{.show = u"Брейн-ринг"_s, .team1 = u"Физики"_s, .team2 = u"Лирики"_s};
    std::unique_ptr<hall::Hall> m_hall;
};

void TestHall::init() {
    m_path = m_runtime.filePath(u"hall-"_s + QString::fromLatin1(QTest::currentTestFunction()));
    m_hall = std::make_unique<hall::Hall>(m_names);
    QVERIFY(m_hall->listen(m_path));
}

void TestHall::cleanup() {
    m_hall.reset();
}

kit::HallView* TestHall::boardShown() const {
    return dynamic_cast<kit::HallView*>(m_hall->screen().content());
}

QString TestHall::shownText(const char* box) const {
    return kit_test::child<QLineEdit>(*boardShown(), box)->text();
}

void TestHall::oneBoardOnAirAtATime() {
    StandIn round(m_path, u"round"_s);
    StandIn triple(m_path, u"triple"_s);
    QTRY_VERIFY(round.connected() && triple.connected());
    round.show(u"Total1"_s, u"45"_s);
    triple.show(u"Text3"_s, u"12"_s);

    round.air(true);
    QTRY_COMPARE(round.told, QList<bool>{true});
    QCOMPARE(m_hall->onAir(), u"round"_s);
    QCOMPARE(m_hall->screen().windowTitle(), u"Табло раунда — экран для зрителей"_s);
    QCOMPARE(shownText("Total1"), u"45"_s);

    triple.air(true);
    QTRY_COMPARE(triple.told, QList<bool>{true});
    QTRY_COMPARE(round.told, (QList<bool>{true, false}));
    QCOMPARE(m_hall->onAir(), u"triple"_s);
    QCOMPARE(shownText("Text3"), u"12"_s);
    const auto boards = m_hall->screen().findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    const auto isBoard = [](QWidget* widget) { return dynamic_cast<kit::HallView*>(widget); };
    QCOMPARE(std::ranges::count_if(boards, isBoard), 2); // round's kept, hidden

    round.show(u"Total1"_s, u"60"_s); // off air, its board still follows it
    round.air(true);
    QTRY_COMPARE(m_hall->onAir(), u"round"_s);
    QCOMPARE(shownText("Total1"), u"60"_s);

    round.air(false);
    QTRY_COMPARE(m_hall->onAir(), QString());
    QCOMPARE(m_hall->screen().content(), &m_hall->screen().titleCard());
    QCOMPARE(m_hall->screen().windowTitle(), u"Экран для зрителей"_s);
    QTRY_COMPARE(round.told, (QList<bool>{true, false, true, false}));
}

void TestHall::theTitleCardShowsTheNamesAndTheLastFoldersTotals() {
    const WorkingDirectory folder;
    folder.write("120\r\n85\r\n");
    const hall::TitleCard& card = m_hall->screen().titleCard();
    QCOMPARE(card.names(), m_names);
    QCOMPARE(card.total(1), QString()); // no program yet: no totals

    StandIn triple(m_path, u"triple"_s, folder.path());
    QTRY_VERIFY(triple.connected());
    triple.show(u"Text3"_s, u"120"_s);
    triple.air(true);
    triple.air(false);
    QTRY_COMPARE(triple.told, (QList<bool>{true, false}));
    QCOMPARE(m_hall->screen().content(), &card);
    QCOMPARE(card.total(1), u"120"_s);
    QCOMPARE(card.total(2), u"85"_s);
    QCOMPARE(m_hall->screen().accessibleName(), u"Экран для зрителей"_s);
    QCOMPARE(card.accessibleName(), u"Брейн-ринг. Физики: 120. Лирики: 85."_s);
}

void TestHall::theTeamsNamesStandOnTheBoards_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("first");  // the label of «1 команда»
    QTest::addColumn<QString>("second"); // the label of «2 команда»
    QTest::newRow("round") << u"round"_s << u"Label3"_s << u"Label4"_s;
    QTest::newRow("triple") << u"triple"_s << u"Label1"_s << u"Label2"_s;
    QTest::newRow("wrong") << u"wrong"_s << u"Label1"_s << u"Label2"_s;
}

void TestHall::theTeamsNamesStandOnTheBoards() {
    QFETCH(QString, program);
    QFETCH(QString, first);
    QFETCH(QString, second);
    StandIn standIn(m_path, program);
    QTRY_VERIFY(standIn.connected());
    standIn.show(u"Text1"_s, {});
    standIn.air(true);
    QTRY_COMPARE(standIn.told, QList<bool>{true});
    const auto* label1 = boardShown()->findChild<QLabel*>(first, Qt::FindDirectChildrenOnly);
    const auto* label2 = boardShown()->findChild<QLabel*>(second, Qt::FindDirectChildrenOnly);
    QVERIFY(label1 && label2);
    QCOMPARE(label1->text(), m_names.team1);
    QCOMPARE(label2->text(), m_names.team2);
    QCOMPARE(label1->accessibleName(), m_names.team1);
}

void TestHall::aProgramThatGoesLeavesTheTitleCard() {
    QSignalSpy finished(m_hall.get(), &hall::Hall::finished);
    auto round = std::make_unique<StandIn>(m_path, u"round"_s);
    StandIn triple(m_path, u"triple"_s);
    QTRY_VERIFY(round->connected() && triple.connected());
    round->show(u"Total1"_s, u"45"_s);
    round->air(true);
    QTRY_COMPARE(m_hall->onAir(), u"round"_s);
    round.reset(); // killed
    QTRY_COMPARE(m_hall->screen().content(), &m_hall->screen().titleCard());
    QCOMPARE(finished.size(), 0); // triple is still there
    triple.connection->close();
    QTRY_COMPARE(finished.size(), 1);
}

void TestHall::linesThatAreNoMessageChangeNothing() {
    StandIn triple(m_path, u"triple"_s);
    QTRY_VERIFY(triple.connected());
    triple.sendRaw("{\"type\":\"board\",\"program\":\"triple\"}\n\xff\xfe\n[]\n"_ba);
    triple.air(true); // no board yet: stays off air
    QTRY_COMPARE(triple.told, QList<bool>{false});
    triple.show(u"Text4"_s, u"9"_s);
    triple.air(true);
    QTRY_COMPARE(triple.told, (QList<bool>{false, true}));
    QCOMPARE(shownText("Text4"), u"9"_s);
}

void TestHall::aBoardOfNoProgramOfTheKitIsNotShown() {
    StandIn stranger(m_path, u"solitaire"_s);
    QTRY_VERIFY(stranger.connected());
    stranger.show(u"Text1"_s, u"x"_s);
    stranger.air(true);
    QTRY_COMPARE(stranger.told, QList<bool>{false});
    QCOMPARE(m_hall->screen().content(), &m_hall->screen().titleCard());
}

void TestHall::aSecondHallDoesNotListen() {
    hall::Hall second(m_names);
    QVERIFY(!second.listen(m_path));
    StandIn triple(m_path, u"triple"_s);
    QTRY_VERIFY(triple.connected()); // the first still listens
}

void TestHall::closeEndsTheEvening() {
    QSignalSpy finished(m_hall.get(), &hall::Hall::finished);
    StandIn triple(m_path, u"triple"_s);
    QTRY_VERIFY(triple.connected());
    triple.connection->send(kit::HallClose{});
    QTRY_COMPARE(finished.size(), 1);
}

// Shift+F12 in one program: each of them hears that the hall closes on purpose, before it ends;
// and nobody reaches it any more meanwhile.
void TestHall::everyProgramHearsTheHallCloseOnPurpose() {
    QSignalSpy finished(m_hall.get(), &hall::Hall::finished);
    StandIn round(m_path, u"round"_s);
    StandIn triple(m_path, u"triple"_s);
    QTRY_VERIFY(round.connected() && triple.connected());
    triple.connection->send(kit::HallClose{});
    QTRY_COMPARE(finished.size(), 1);
    QTRY_VERIFY(round.closings == 1 && triple.closings == 1);
    QCOMPARE(kit::connectLocal(m_path), -1);
}

// The screen up (a board on air, the title card since): every program hears it, once, and a
// program that comes later as it connects.
void TestHall::everyProgramHearsTheScreenIsUp() {
    StandIn round(m_path, u"round"_s);
    StandIn triple(m_path, u"triple"_s);
    QTRY_VERIFY(round.connected() && triple.connected());
    round.show(u"Total1"_s, u"45"_s);
    QCOMPARE(round.ups + triple.ups, 0);
    round.air(true);
    QTRY_VERIFY(round.ups == 1 && triple.ups == 1);
    round.air(false);
    triple.show(u"Text3"_s, u"12"_s);
    triple.air(true);
    QTRY_COMPARE(triple.told, QList<bool>{true});
    StandIn finale(m_path, u"finale"_s);
    QTRY_COMPARE(finale.ups, 1);
    QCOMPARE(round.ups, 1);
    QCOMPARE(triple.ups, 1);
}

// A hall started in place of one that died: a program that heard the screen was up asks for it
// up again, and the title card shows where its host's window tells, with the totals of its
// folder, until a board goes on air.
void TestHall::aProgramPutsTheScreenOfANewHallUp() {
    const WorkingDirectory folder;
    folder.write("70\n40\n");
    StandIn triple(m_path, u"triple"_s, folder.path());
    StandIn round(m_path, u"round"_s);
    QTRY_VERIFY(triple.connected() && round.connected());
    QVERIFY(!m_hall->screen().isVisible());
    triple.connection->send(kit::HallUp{}); // no board yet: nowhere to put it
    triple.show(u"Text3"_s, u"70"_s);
    triple.connection->send(kit::HallUp{});
    QTRY_VERIFY(m_hall->screen().isVisible());
    QCOMPARE(m_hall->screen().content(), &m_hall->screen().titleCard());
    QCOMPARE(m_hall->onAir(), QString());
    QTRY_COMPARE(m_hall->screen().titleCard().total(1), u"70"_s);
    QCOMPARE(m_hall->screen().titleCard().total(2), u"40"_s);
    QTRY_VERIFY(triple.ups == 1 && round.ups == 1);
    round.show(u"Total1"_s, u"45"_s);
    round.air(true);
    QTRY_COMPARE(m_hall->onAir(), u"round"_s);
}

void TestHall::upChangesNothingWhereTheScreenIsUp() {
    StandIn round(m_path, u"round"_s);
    StandIn triple(m_path, u"triple"_s);
    QTRY_VERIFY(round.connected() && triple.connected());
    round.show(u"Total1"_s, u"45"_s);
    round.air(true);
    QTRY_COMPARE(m_hall->onAir(), u"round"_s);
    triple.show(u"Text3"_s, u"12"_s);
    triple.connection->send(kit::HallUp{});
    triple.air(false); // answered after the one before
    QTRY_COMPARE(triple.told, QList<bool>{false});
    QCOMPARE(m_hall->onAir(), u"round"_s);
    QCOMPARE(round.ups, 1);
}

// A program asks for the screen up, and the program that was on air comes back within the wait:
// its board is the first thing the screen shows, with no title card fading into it.
void TestHall::theBoardOnAirComesBackWithoutTheTitleCard() {
    StandIn triple(m_path, u"triple"_s);
    StandIn round(m_path, u"round"_s);
    QTRY_VERIFY(triple.connected() && round.connected());
    triple.show(u"Text3"_s, u"12"_s);
    triple.connection->send(kit::HallUp{});
    round.show(u"Total1"_s, u"45"_s);
    round.air(true);
    QTRY_COMPARE(m_hall->onAir(), u"round"_s);
    QVERIFY(!m_hall->screen().findChild<QWidget*>(u"fade"_s, Qt::FindDirectChildrenOnly));
    QCOMPARE(shownText("Total1"), u"45"_s);
    QCOMPARE(boardShown(), m_hall->screen().content());
}

// From one board to the next in the one window: the last picture lies over the new board and
// fades out, and is gone once the change is over.
void TestHall::aChangeFadesTheLastPictureOut() {
    hall::HallScreen screen;
    screen.resize(320, 180);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    QWidget red;
    red.setStyleSheet(u"background: red"_s);
    red.setAttribute(Qt::WA_StyledBackground);
    screen.showContent(&red, u"Красное"_s);
    QWidget blue;
    screen.showContent(&blue, u"Синее"_s);
    const auto* fade = screen.findChild<QWidget*>(u"fade"_s, Qt::FindDirectChildrenOnly);
    QVERIFY(fade);
    QVERIFY(fade->isVisible() && !red.isVisible() && blue.isVisible());
    QCOMPARE(fade->geometry(), screen.rect());
    QCOMPARE(screen.windowTitle(), u"Синее — экран для зрителей"_s);
    const QImage first = screen.grab().toImage();
    QCOMPARE(first.pixelColor(160, 90), QColor(Qt::red)); // the last picture, not yet faded
    QTRY_VERIFY(!screen.findChild<QWidget*>(u"fade"_s, Qt::FindDirectChildrenOnly));
    QVERIFY(screen.grab().toImage().pixelColor(160, 90) != QColor(Qt::red));
}

// The projector unplugged hides the hall's screen; F12 in the program on air then shows it
// again (beside the host's window on the one screen left) rather than take the board off air.
void TestHall::f12OnAirWhileHiddenShowsItAgain() {
    StandIn round(m_path, u"round"_s);
    QTRY_VERIFY(round.connected());
    round.show(u"Total1"_s, u"45"_s);
    round.air(true);
    QTRY_COMPARE(round.told, QList<bool>{true});
    QVERIFY(m_hall->screen().isVisible());
    m_hall->screen().hide(); // as its monitor going away hides it
    round.air(false);
    QTRY_COMPARE(round.told, (QList<bool>{true, true}));
    QVERIFY(m_hall->screen().isVisible());
    QCOMPARE(m_hall->onAir(), u"round"_s);
    round.air(false); // shown: now it goes off air
    QTRY_COMPARE(round.told, (QList<bool>{true, true, false}));
}

// A team's name lit on the board on air, in the glow's colours, and back in the form's own once
// the program no longer has it glow.
void TestHall::aBoardsGlowsAreShownAndEnd() {
    StandIn round(m_path, u"round"_s);
    QTRY_VERIFY(round.connected());
    round.show(u"Total1"_s, u"45"_s, {{u"Label3"_s, kit::Glow::Lit}});
    round.air(true);
    QTRY_COMPARE(m_hall->onAir(), u"round"_s);
    const auto* name = kit_test::child<QLabel>(*boardShown(), "Label3");
    const QColor orange =
        kit_test::child<QLabel>(*boardShown(), "Label4")->palette().color(QPalette::Window);
    QTRY_COMPARE(boardShown()->glows(), (kit::Glows{{u"Label3"_s, kit::Glow::Lit}}));
    QCOMPARE(name->palette().color(QPalette::Window), kit::glowLook(kit::Glow::Lit).background);
    QVERIFY(boardShown()->glowLayer().isVisible());

    round.show(u"Total1"_s, u"50"_s);
    QTRY_COMPARE(shownText("Total1"), u"50"_s);
    QVERIFY(boardShown()->glows().empty());
    QCOMPARE(name->palette().color(QPalette::Window), orange);
    QVERIFY(!boardShown()->glowLayer().isVisible());
}

// With no monitor of its own, the hall's screen stands beside the host's window; a window
// manager that puts it over the host's window as it maps it sees it go back beside it.
void TestHall::besideTheHostItStaysBeside() {
    if (QGuiApplication::screens().size() != 1)
        QSKIP("the hall's screen goes beside the host's window where it has no monitor of its own");
    StandIn round(m_path, u"round"_s);
    QTRY_VERIFY(round.connected());
    const QRect host(0, 0, 200, 150); // the host's window, frame and all, at the screen's corner
    round.connection->send(kit::HallBoard{.program = round.name,
                                          .folder = round.folder,
                                          .hostScreen = QGuiApplication::primaryScreen()->name(),
                                          .hostFrame = host,
                                          .hostInside = host.adjusted(4, 30, -4, -4),
                                          .state = {},
                                          .overlays = {},
                                          .glows = {}});
    round.air(true);
    QTRY_COMPARE(m_hall->onAir(), u"round"_s);
    hall::HallScreen& screen = m_hall->screen();
    QTRY_VERIFY(screen.isVisible());
    const QPoint beside = screen.frameGeometry().topLeft();
    QVERIFY(!screen.frameGeometry().intersects(host));

    screen.move(host.topLeft() + QPoint(1, 0)); // as a window manager may place it
    QTRY_COMPARE(screen.frameGeometry().topLeft(), beside);
}

KIT_TEST_MAIN(TestHall)
#include "tst_hall.moc"
