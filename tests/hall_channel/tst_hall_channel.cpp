// The channel between a program and the hall's screen: every message comes out as it went in,
// a line that is not a message is dropped and the next one still arrives, however the bytes
// are cut on their way.
#include "hall_channel/hall_connection.h"
#include "hall_channel/local_socket.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A board that uses every field: a Cyrillic folder with quotes, negative coordinates, a text with
// a line break, tab, backslash, guillemets and an emoji, a control with empty text and an invalid
// colour, an overlay colour of 0xFFFFFFFF (4294967295, the largest 32-bit value) and two glows.
// The refusal rows below edit its encoded form by searching for exact substrings. If the encoder
// writes these values differently, a replace finds nothing, the line still decodes, and those rows
// fail.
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
            .overlays =
                {{u"Clock"_s,
                  {.text = u"0:20"_s, .spoken = u"Осталось 20 секунд"_s, .colour = 0xFFFFFFFF}}},
            .glows = {{u"Label3"_s, kit::Glow::Lit}, {u"Total2"_s, kit::Glow::Gold}}};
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
    void aConnectionWhoseOtherEndWentIsLost();
    void theListenerIsTheUsersAlone();
};

void TestHallChannel::messagesComeOutAsTheyWentIn_data() {
    QTest::addColumn<kit::HallMessage>("message");
    // One row for each message alternative, including a default-constructed board, so empty
    // strings, rectangles and lists must also survive the round trip.
    QTest::newRow("a board, texts of every kind") << kit::HallMessage(roundBoard());
    QTest::newRow("an empty board") << kit::HallMessage(kit::HallBoard{});
    QTest::newRow("on air") << kit::HallMessage(kit::HallAir{.on = true});
    QTest::newRow("off air") << kit::HallMessage(kit::HallAir{.on = false});
    QTest::newRow("close") << kit::HallMessage(kit::HallClose{});
    QTest::newRow("closing for the evening") << kit::HallMessage(kit::HallClosing{});
    QTest::newRow("the screen up") << kit::HallMessage(kit::HallUp{});
}

void TestHallChannel::messagesComeOutAsTheyWentIn() {
    QFETCH(kit::HallMessage, message);
    const QByteArray line = kit::encodeHallMessage(message);
    // Messages travel one per line over the socket, so an encoded message must never contain '\n'.
    QVERIFY2(!line.contains('\n'), line.constData());
    QString why;
    // On failure, decode gives a falsy result and fills `why`. On success, the result is
    // dereferenced and compared whole with the message's own operator==.
    const auto decoded = kit::decodeHallMessage(line, &why);
    QVERIFY2(decoded, qPrintable(why));
    QVERIFY(*decoded == message);
}

void TestHallChannel::linesThatAreNoMessageAreRefused_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("why");
    const QByteArray board = kit::encodeHallMessage(roundBoard());
    // Copies the encoded board before each replace, so every row edits the original line and not
    // an earlier row's.
    const auto replaced = [&board](const char* from, const QByteArray& to) {
        QByteArray line = board;
        return line.replace(from, to);
    };
    QTest::newRow("not JSON") << "{\"type\":"_ba << u"not a JSON object"_s;
    QTest::newRow("an array") << "[1,2]"_ba << u"not a JSON object"_s;
    QTest::newRow("an unknown kind") << "{\"type\":\"picture\"}"_ba << u"unknown kind"_s;
    // Kinds are matched case-sensitively: a known word in capitals is reported like an unknown
    // kind.
    QTest::newRow("a kind in capitals") << "{\"type\":\"Closing\"}"_ba << u"unknown kind"_s;
    QTest::newRow("no kind") << "{\"on\":true}"_ba << u"\"type\" is missing"_s;
    QTest::newRow("air without on") << "{\"type\":\"air\"}"_ba << u"\"on\" is missing"_s;
    // "on" must be a JSON boolean; a number is refused with the same reason as a missing field.
    QTest::newRow("on as a number") << "{\"type\":\"air\",\"on\":1}"_ba << u"\"on\" is missing"_s;
    QTest::newRow("a colour by name") << replaced("#ff000080", "red") << u"colour"_s;
    QTest::newRow("a colour of 12 bits a channel")
        << replaced("#ff000080", "#ff0A00080") << u"colour"_s;
    QTest::newRow("a rectangle of three")
        << replaced("[-1366,20,1366,748]", "[1,2,3]") << u"rectangle"_s;
    // The first match is the frame's last two values, so this turns the frame into
    // [-1366,20,-5,748], a negative width.
    QTest::newRow("a negative width") << replaced("1366,748]", "-5,748]") << u"out of range"_s;
    // The first "-1366," is the frame's x, which becomes 0.5.
    QTest::newRow("a fraction") << replaced("-1366,", "0.5,") << u"not whole"_s;
    QTest::newRow("an overlay colour beyond 32 bits")
        << replaced("4294967295", "4294967296") << u"out of range"_s;
    // Puts a string ahead of the first control object in the state list.
    QTest::newRow("a control that is a string")
        << replaced("[{\"colour\"", "[\"x\",{\"colour\"") << u"not an object"_s;
    QTest::newRow("a text too long") << replaced("Гуньку", QByteArray(5000, 'a')) << u"too long"_s;
    QTest::newRow("an unknown glow") << replaced("\"gold\"", "\"silver\"") << u"unknown glow"_s;
    QTest::newRow("a glow as a number") << replaced("\"gold\"", "1") << u"unknown glow"_s;
    QTest::newRow("glows as a list")
        << replaced("{\"Label3\":\"lit\",\"Total2\":\"gold\"}", "[\"lit\"]")
        << u"\"glows\" is missing or of another type"_s;
    // Only spaces, so the reason can only come from a length check made before parsing.
    QTest::newRow("a line too long")
        << QByteArray(kit::longestHallLine + 1, ' ') << u"line is too long"_s;
}

void TestHallChannel::linesThatAreNoMessageAreRefused() {
    QFETCH(QByteArray, line);
    QFETCH(QString, why);
    QString said;
    // Only a substring of the reason is required, so the decoder may add detail around it.
    QVERIFY(!kit::decodeHallMessage(line, &said));
    QVERIFY2(said.contains(why), qPrintable(said));
}

void TestHallChannel::aSocketDeliversEachWholeLine_data() {
    QTest::addColumn<QByteArray>("before"); // sent ahead of the board
    QTest::addColumn<int>("piece");         // bytes written at a time
    // With 1 << 20 bytes per piece, the whole stream goes out in one send where the socket takes
    // it.
    QTest::newRow("whole") << QByteArray() << (1 << 20);
    QTest::newRow("byte by byte") << QByteArray() << 1;
    // A line that is not valid JSON; it must be dropped and the board after it still read.
    QTest::newRow("after a broken line") << "{\"type\":\n"_ba << 7;
    // Longer than any message can be: the reader must discard it and pick up again after its
    // newline.
    QTest::newRow("after a line longer than any message")
        << QByteArray(kit::longestHallLine + 10, 'x') + '\n'
        << 65536;
    QTest::newRow("after an empty line") << "\n"_ba << 3;
}

void TestHallChannel::aSocketDeliversEachWholeLine() {
    QFETCH(QByteArray, before);
    QFETCH(int, piece);
    int ends[2];
    // Non-blocking, so a full socket makes send return EAGAIN instead of blocking the test, which
    // is also the reader's only thread.
    QVERIFY(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends) == 0);
    kit::HallConnection hall(ends[0]);
    QSignalSpy received(&hall, &kit::HallConnection::received);

    const QByteArray bytes =
        before + kit::encodeHallMessage(roundBoard()) + "\n{\"type\":\"close\"}\n"_ba;
    // Advances by the bytes the socket accepted. On EAGAIN, send returns -1, max turns that into
    // 0, and the same piece is retried after processEvents has let the connection read.
    for (qsizetype at = 0; at < bytes.size();) {
        // Each piece out and, where the reader is ready for it, read before the next; a socket
        // that is full is read first.
        const QByteArray next = bytes.mid(at, piece);
        // MSG_NOSIGNAL makes a vanished peer an error return rather than a SIGPIPE.
        const ssize_t sent = ::send(ends[1], next.constData(), size_t(next.size()), MSG_NOSIGNAL);
        QVERIFY(sent > 0 || errno == EAGAIN);
        at += std::max<ssize_t>(sent, 0);
        QCoreApplication::processEvents();
    }
    // Exactly two: whatever came before the board must yield no message of its own.
    QTRY_COMPARE(received.size(), 2);
    QVERIFY(received[0][0].value<kit::HallMessage>() == kit::HallMessage(roundBoard()));
    QVERIFY(std::holds_alternative<kit::HallClose>(received[1][0].value<kit::HallMessage>()));
    ::close(ends[1]);
}

// The other end gone: the connection says so once, and sending to it is refused, never a
// SIGPIPE that would end the program.
void TestHallChannel::aConnectionWhoseOtherEndWentIsLost() {
    int ends[2];
    QVERIFY(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends) == 0);
    kit::HallConnection program(ends[0]);
    QSignalSpy lost(&program, &kit::HallConnection::disconnected);
    ::close(ends[1]);
    // Its result is not checked; the test only needs the loss to be signalled once a send is tried
    // on the closed pair.
    program.send(kit::HallAir{.on = true});
    QTRY_COMPARE(lost.size(), 1);
    QVERIFY(!program.isConnected());
    QVERIFY(!program.send(kit::HallAir{.on = false}));
    // Gives a second disconnected signal, if one were queued, the chance to arrive before the
    // count is checked again.
    QCoreApplication::processEvents();
    QCOMPARE(lost.size(), 1);
}

// The hall's socket: only its user may reach it, a socket left by a hall that died is taken
// over, and each program that connects is a connection of its own.
void TestHallChannel::theListenerIsTheUsersAlone() {
    QTemporaryDir folder;
    const QString path = folder.filePath(u"hall"_s);
    QFile left(path);
    // A plain file at the socket's path; listen must replace it rather than fail on it.
    QVERIFY(left.open(QIODevice::WriteOnly)); // what a hall that died left there
    left.close();
    kit::LocalListener listener;
    QString why;
    QVERIFY2(listener.listen(path, &why), qPrintable(why));
    // No read or write bits for group or others may be set on the socket file.
    QCOMPARE(QFile::permissions(path) &
                 (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
             QFile::Permissions());
    QSignalSpy connected(&listener, &kit::LocalListener::connected);
    const int first = kit::connectLocal(path);
    const int second = kit::connectLocal(path);
    QVERIFY(first >= 0 && second >= 0);
    // Each connected signal carries the accepted descriptor as its first argument; the loop below
    // closes those.
    QTRY_COMPARE(connected.size(), 2);
    for (const auto& arguments : connected)
        ::close(arguments[0].toInt());
    ::close(first);
    ::close(second);
    QString refused;
    // A path with nothing behind it gives -1 and a non-empty reason.
    QCOMPARE(kit::connectLocal(folder.filePath(u"nobody"_s), &refused), -1);
    QVERIFY(!refused.isEmpty());
}

// No widgets are needed, but the event loop still has to run for the sockets' notifications.
QTEST_GUILESS_MAIN(TestHallChannel)
#include "tst_hall_channel.moc"
