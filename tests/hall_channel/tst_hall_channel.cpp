// The channel between a program and the hall's screen: every message comes out as it went in,
// a line that is not a message is dropped and the next one still arrives, however the bytes
// are cut on their way.
#include "hall_channel/hall_connection.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

kit::HallBoard roundBoard() {
    return {.program = u"round"_s,
            .folder = u"/home/ведущий/Игра \"1\""_s,
            .hostScreen = u"HDMI-1"_s,
            .hostFrame = QRect(-1366, 20, 1366, 748),
            .hostInside = QRect(-1362, 50, 1358, 714),
            .state = {{.name = u"Text1"_s,
                       .text = u"Гуньку\n«кот»\t\\ 😀"_s,
                       .textColour = QColor(0, 0, 0x80),
                       .visible = true},
                      {.name = u"Command1"_s, .text = {}, .textColour = {}, .visible = false}},
            .overlays = {
                {u"Clock"_s,
                 {.text = u"0:20"_s, .spoken = u"Осталось 20 секунд"_s, .colour = 0xFFFFFFFF}}}};
}

} // namespace

class TestHallChannel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void messagesComeOutAsTheyWentIn_data();
    void messagesComeOutAsTheyWentIn();
    void linesThatAreNoMessageAreRefused_data();
    void linesThatAreNoMessageAreRefused();
    void aSocketDeliversEachWholeLine_data();
    void aSocketDeliversEachWholeLine();
};

void TestHallChannel::messagesComeOutAsTheyWentIn_data() {
    QTest::addColumn<kit::HallMessage>("message");
    QTest::newRow("a board, texts of every kind") << kit::HallMessage(roundBoard());
    QTest::newRow("an empty board") << kit::HallMessage(kit::HallBoard{});
    QTest::newRow("on air") << kit::HallMessage(kit::HallAir{.on = true});
    QTest::newRow("off air") << kit::HallMessage(kit::HallAir{.on = false});
    QTest::newRow("close") << kit::HallMessage(kit::HallClose{});
}

void TestHallChannel::messagesComeOutAsTheyWentIn() {
    QFETCH(kit::HallMessage, message);
    const QByteArray line = kit::encodeHallMessage(message);
    QVERIFY2(!line.contains('\n'), line.constData());
    QString why;
    const auto decoded = kit::decodeHallMessage(line, &why);
    QVERIFY2(decoded, qPrintable(why));
    QVERIFY(*decoded == message);
}

void TestHallChannel::linesThatAreNoMessageAreRefused_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("why");
    const QByteArray board = kit::encodeHallMessage(roundBoard());
    const auto replaced = [&board](const char* from, const QByteArray& to) {
        QByteArray line = board;
        return line.replace(from, to);
    };
    QTest::newRow("not JSON") << "{\"type\":"_ba << u"not a JSON object"_s;
    QTest::newRow("an array") << "[1,2]"_ba << u"not a JSON object"_s;
    QTest::newRow("an unknown kind") << "{\"type\":\"picture\"}"_ba << u"unknown kind"_s;
    QTest::newRow("no kind") << "{\"on\":true}"_ba << u"\"type\" is missing"_s;
    QTest::newRow("air without on") << "{\"type\":\"air\"}"_ba << u"\"on\" is missing"_s;
    QTest::newRow("on as a number") << "{\"type\":\"air\",\"on\":1}"_ba << u"\"on\" is missing"_s;
    QTest::newRow("a colour by name") << replaced("#ff000080", "red") << u"colour"_s;
    QTest::newRow("a colour of 12 bits a channel")
        << replaced("#ff000080", "#ff0A00080") << u"colour"_s;
    QTest::newRow("a rectangle of three")
        << replaced("[-1366,20,1366,748]", "[1,2,3]") << u"rectangle"_s;
    QTest::newRow("a negative width") << replaced("1366,748]", "-5,748]") << u"out of range"_s;
    QTest::newRow("a fraction") << replaced("-1366,", "0.5,") << u"not whole"_s;
    QTest::newRow("an overlay colour beyond 32 bits")
        << replaced("4294967295", "4294967296") << u"out of range"_s;
    QTest::newRow("a control that is a string")
        << replaced("[{\"colour\"", "[\"x\",{\"colour\"") << u"not an object"_s;
    QTest::newRow("a text too long") << replaced("Гуньку", QByteArray(5000, 'a')) << u"too long"_s;
    QTest::newRow("a line too long")
        << QByteArray(kit::longestHallLine + 1, ' ') << u"line is too long"_s;
}

void TestHallChannel::linesThatAreNoMessageAreRefused() {
    QFETCH(QByteArray, line);
    QFETCH(QString, why);
    QString said;
    QVERIFY(!kit::decodeHallMessage(line, &said));
    QVERIFY2(said.contains(why), qPrintable(said));
}

void TestHallChannel::aSocketDeliversEachWholeLine_data() {
    QTest::addColumn<QByteArray>("before"); // sent ahead of the board
    QTest::addColumn<int>("piece");         // bytes written at a time
    QTest::newRow("whole") << QByteArray() << (1 << 20);
    QTest::newRow("byte by byte") << QByteArray() << 1;
    QTest::newRow("after a broken line") << "{\"type\":\n"_ba << 7;
    QTest::newRow("after a line longer than any message")
        << QByteArray(kit::longestHallLine + 10, 'x') + '\n'
        << 65536;
    QTest::newRow("after an empty line") << "\n"_ba << 3;
}

void TestHallChannel::aSocketDeliversEachWholeLine() {
    QFETCH(QByteArray, before);
    QFETCH(int, piece);
    QTemporaryDir folder;
    QLocalServer server;
    QVERIFY(server.listen(folder.filePath(u"hall"_s)));
    auto* socket = new QLocalSocket;
    socket->connectToServer(server.fullServerName());
    kit::HallConnection hall(socket);
    QSignalSpy received(&hall, &kit::HallConnection::received);
    QVERIFY(server.waitForNewConnection(5000));
    QLocalSocket* program = server.nextPendingConnection();

    const QByteArray bytes =
        before + kit::encodeHallMessage(roundBoard()) + "\n{\"type\":\"close\"}\n"_ba;
    for (qsizetype at = 0; at < bytes.size(); at += piece) {
        // Each piece out and, where the reader is ready for it, read before the next.
        program->write(bytes.mid(at, piece));
        program->flush();
        QCoreApplication::processEvents();
    }
    QTRY_COMPARE(received.size(), 2);
    QVERIFY(received[0][0].value<kit::HallMessage>() == kit::HallMessage(roundBoard()));
    QVERIFY(std::holds_alternative<kit::HallClose>(received[1][0].value<kit::HallMessage>()));
}

QTEST_GUILESS_MAIN(TestHallChannel)
#include "tst_hall_channel.moc"
