// Whatever lies at "a.txt" or at its lock's path: one update by a real scoreboard process ends
// promptly, with the new totals or with a Russian message that names the cause, and leaves
// what it refused exactly as it was.

#include "messages/kit_error.h"
#include "scoreboard/scoreboard_forms.h"
#include "scoreboard_fixture.h"
#include "totals/score_file.h"
#include "totals/score_lines.h"

#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <atomic>
#include <cstdio>
#include <functional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Sets up what lies at "a.txt" in `here`; `elsewhere` is another folder.
using Setup = std::function<void(const QDir& here, const QDir& elsewhere)>;

QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

// What lies at a path, for telling whether it changed: its kind, mode, link or content.
QString describe(const QString& path) {
    struct stat status {};
    if (::lstat(native(path).constData(), &status) != 0)
        return u"nothing"_s;
    QString text = u"mode %1 "_s.arg(status.st_mode, 0, 8);
    if (S_ISLNK(status.st_mode))
        return text + u"link to "_s + QFile::symLinkTarget(path);
    if (S_ISREG(status.st_mode))
        return text + QString::fromLatin1(readFile(path).toHex());
    return text;
}

QByteArray utf16(const QString& text, bool bigEndian) {
    QByteArray bytes = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (const QChar c : text) {
        const char high = char(c.unicode() >> 8);
        const char low = char(c.unicode() & 0xFF);
        bytes += bigEndian ? QByteArray{&high, 1} + QByteArray{&low, 1}
                           : QByteArray{&low, 1} + QByteArray{&high, 1};
    }
    return bytes;
}

void makeSocket(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = native(path);
    QVERIFY(size_t(name.size()) < sizeof address.sun_path);
    std::copy(name.begin(), name.end(), address.sun_path);
    QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd); // the socket file stays
}

const QByteArray longLine = QByteArray(totals::longestScoreLine - 1, '0') + '1';

} // namespace

class TestScoreFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void whateverLiesThere_data();
    void whateverLiesThere();
    void modeOwnerAndGroupSurvive();
    void leftoverOfAKilledUpdateIsCleared();
    void fileMadeWhileLookedForIsFound();
};

void TestScoreFile::whateverLiesThere_data() {
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("real");          // the file the totals go to, from `here`
    QTest::addColumn<QByteArray>("after");      // its content after the update; null: refused
    QTest::addColumn<QStringList>("complaint"); // the message's words
    const auto file = [](const QByteArray& content) {
        return Setup([content](const QDir& here, const QDir&) {
            writeFile(here.filePath(u"a.txt"_s), content);
        });
    };
    const auto link = [](const QString& target) {
        return Setup([target](const QDir& here, const QDir& elsewhere) {
            const QString to = target.startsWith(u'/') ? target : elsewhere.filePath(target);
            QVERIFY(QFile::link(to, here.filePath(u"a.txt"_s)));
        });
    };
    const QString a = u"a.txt"_s;
    // clang-format off
    QTest::newRow("a file") << file("1\n2\n") << a << QByteArray("4\n6\n") << QStringList{};
    QTest::newRow("a named pipe") << Setup([](const QDir& here, const QDir&) { QCOMPARE(::mkfifo(native(here.filePath(u"a.txt"_s)).constData(), 0644), 0); }) << a << QByteArray() << QStringList{u"именованный канал"_s};
    QTest::newRow("a folder") << Setup([](const QDir& here, const QDir&) { QVERIFY(here.mkdir(u"a.txt"_s)); }) << a << QByteArray() << QStringList{u"папка"_s};
    QTest::newRow("a socket") << Setup([](const QDir& here, const QDir&) { makeSocket(here.filePath(u"a.txt"_s)); }) << a << QByteArray() << QStringList{u"сокет"_s};
    QTest::newRow("a link to a file elsewhere") << Setup([](const QDir& here, const QDir& elsewhere) {
        writeFile(elsewhere.filePath(u"totals"_s), "1\n2\n");
        QVERIFY(QFile::link(elsewhere.filePath(u"totals"_s), here.filePath(u"a.txt"_s)));
    }) << u"../elsewhere/totals"_s << QByteArray("4\n6\n") << QStringList{};
    QTest::newRow("a link to nothing") << link(u"gone"_s) << a << QByteArray() << QStringList{u"не найден"_s, u"ссылка"_s};
    QTest::newRow("links in a loop") << Setup([](const QDir& here, const QDir&) {
        QVERIFY(QFile::link(here.filePath(u"b.txt"_s), here.filePath(u"a.txt"_s)));
        QVERIFY(QFile::link(here.filePath(u"a.txt"_s), here.filePath(u"b.txt"_s)));
    }) << a << QByteArray() << QStringList{u"по кругу"_s};
    QTest::newRow("a link to a folder") << link(u"."_s) << a << QByteArray() << QStringList{u"папка"_s};
    QTest::newRow("a link to a device") << link(u"/dev/null"_s) << a << QByteArray() << QStringList{u"устройство"_s};
    QTest::newRow("read-only") << Setup([](const QDir& here, const QDir&) {
        writeFile(here.filePath(u"a.txt"_s), "1\n2\n");
        QCOMPARE(::chmod(native(here.filePath(u"a.txt"_s)).constData(), 0444), 0);
    }) << a << QByteArray() << QStringList{u"защищён от записи"_s, u"Снимите"_s};
    QTest::newRow("UTF-16 LE, Notepad's Unicode") << file(utf16(u"1\r\n2\r\n"_s, false)) << a << QByteArray("4\n6\n") << QStringList{};
    QTest::newRow("UTF-16 BE") << file(utf16(u"1\r\n2\r\n"_s, true)) << a << QByteArray("4\n6\n") << QStringList{};
    QTest::newRow("UTF-16, line 2 no number") << file(utf16(u"1\r\nпять\r\n"_s, false)) << a << QByteArray() << QStringList{u"«пять»"_s};
    QTest::newRow("too small for a double") << file("1e-400\n2\n") << a << QByteArray("3\n6\n") << QStringList{};
    QTest::newRow("longest line, line end") << file(longLine + "\n2\n") << a << QByteArray("4\n6\n") << QStringList{};
    QTest::newRow("longest line, no line end") << file("2\n" + longLine) << a << QByteArray("5\n5\n") << QStringList{};
    QTest::newRow("too long, line end") << file(longLine + "0\n2\n") << a << QByteArray() << QStringList{u"Строка 1"_s, u"слишком длинная"_s};
    QTest::newRow("too long, no line end") << file("2\n" + longLine + "0") << a << QByteArray() << QStringList{u"Строка 2"_s, u"слишком длинная"_s};
    QTest::newRow("a folder at the lock's path") << Setup([](const QDir& here, const QDir&) {
        writeFile(here.filePath(u"a.txt"_s), "1\n2\n");
        QVERIFY(here.mkdir(u"a.txt.lock"_s));
    }) << a << QByteArray() << QStringList{u"файла блокировки"_s, u"папка"_s};
    QTest::newRow("a named pipe at the lock's path") << Setup([](const QDir& here, const QDir&) {
        writeFile(here.filePath(u"a.txt"_s), "1\n2\n");
        QCOMPARE(::mkfifo(native(here.filePath(u"a.txt.lock"_s)).constData(), 0644), 0);
    }) << a << QByteArray() << QStringList{u"файла блокировки"_s, u"именованный канал"_s};
    // clang-format on
}

void TestScoreFile::whateverLiesThere() {
    QFETCH(Setup, setup);
    QFETCH(QString, real);
    QFETCH(QByteArray, after);
    QFETCH(QStringList, complaint);
    QTemporaryDir top;
    QDir(top.path()).mkdir(u"here"_s);
    QDir(top.path()).mkdir(u"elsewhere"_s);
    const QDir here(top.filePath(u"here"_s));
    setup(here, QDir(top.filePath(u"elsewhere"_s)));
    const QString aTxt = here.filePath(u"a.txt"_s);
    const QString before = describe(aTxt);
    const QString lockBefore = describe(aTxt + u".lock"_s);

    QProcess writer;
    writer.setWorkingDirectory(here.path());
    writer.start(QStringLiteral(SCORE_WRITER), {u"add"_s, u"3"_s, u"4"_s, u"1"_s});
    QVERIFY2(writer.waitForFinished(10000), "the update blocked");
    const QString message = QString::fromUtf8(writer.readAllStandardError());

    if (after.isNull()) {
        QCOMPARE(writer.exitCode(), 1);
        for (const QString& words : complaint)
            QVERIFY2(message.contains(words), qPrintable(message));
        // Russian from start to end: nothing Latin but the quoted paths.
        QString words = message;
        words.remove(QRegularExpression(u"«[^»]*»"_s));
        QVERIFY2(!words.contains(QRegularExpression(u"[A-Za-z]"_s)), qPrintable(message));
        QCOMPARE(describe(aTxt), before);
        QCOMPARE(describe(aTxt + u".lock"_s), lockBefore);
    } else {
        QVERIFY2(writer.exitCode() == 0, qPrintable(message));
        QCOMPARE(readFile(here.filePath(real)), after);
        if (real != u"a.txt"_s) // the link stays a link
            QCOMPARE(describe(aTxt), before);
    }
    // Nothing is left beside the file that was not there before.
    const QStringList leftovers =
        here.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : leftovers)
        QVERIFY2(name == u"a.txt"_s || name == u"b.txt"_s || name == u"a.txt.lock"_s,
                 qPrintable(name));
}

// A shared file keeps its permissions; as the superuser, who may, also its owner and group.
void TestScoreFile::modeOwnerAndGroupSurvive() {
    WorkingDirectory directory;
    directory.write("1\n2\n");
    const QByteArray path = native(directory.file(u"a.txt"_s));
    QCOMPARE(::chmod(path.constData(), 0664), 0);
    const bool superuser = ::geteuid() == 0;
    const uid_t owner = superuser ? 65534 : ::geteuid(); // nobody
    const gid_t group = superuser ? 100 : ::getegid();   // users
    QCOMPARE(::chown(path.constData(), owner, group), 0);

    ScoreboardWindow board(scoreboard::tripleForm);
    board.record(u"3"_s, u"4"_s);
    QVERIFY2(board.reports.isEmpty(), qPrintable(board.reports.join(u'\n')));
    QCOMPARE(directory.content(), QByteArray("4\n6\n"));
    struct stat status {};
    QCOMPARE(::stat(path.constData(), &status), 0);
    QCOMPARE(status.st_mode & 07777, 0664u);
    QCOMPARE(status.st_uid, owner);
    QCOMPARE(status.st_gid, group);
}

// An update killed before its rename leaves its new file; the next update removes it, and
// only it: a user's own look-alike stays.
void TestScoreFile::leftoverOfAKilledUpdateIsCleared() {
    WorkingDirectory directory;
    directory.write("1\n2\n");
    writeFile(directory.file(u"a.txt.quizkit-new"_s), "999\n999\n");
    writeFile(directory.file(u"a.txt.backup"_s), "мои итоги\n");
    writeFile(directory.file(u"a.txt.ABC123"_s), "ещё копия\n");

    ScoreboardWindow board(scoreboard::tripleForm);
    board.record(u"3"_s, u"4"_s);
    QVERIFY2(board.reports.isEmpty(), qPrintable(board.reports.join(u'\n')));
    QCOMPARE(directory.content(), QByteArray("4\n6\n"));
    QCOMPARE(directory.entries(), (QStringList{u"a.txt"_s, u"a.txt.ABC123"_s, u"a.txt.backup"_s}));
    QCOMPARE(readFile(directory.file(u"a.txt.backup"_s)), QByteArray("мои итоги\n"));
}

// Another scoreboard may make "a.txt" at the very moment this one looks for it to start a new
// show: the file is then there or not, never reported missing while it is there. Here another
// thread puts a file in place and takes it away again as fast as it can, while the lock for a new
// show is taken again and again: each time the file is found or made, and no time is it missing.
void TestScoreFile::fileMadeWhileLookedForIsFound() {
    WorkingDirectory directory;
    const QByteArray aside = QFile::encodeName(directory.file(u"aside"_s));
    const QByteArray scores = QFile::encodeName(directory.file(u"a.txt"_s));
    writeFile(directory.file(u"aside"_s), "1\n2\n");
    std::atomic<bool> done = false;
    std::thread other([&] {
        while (!done) {
            std::rename(aside.constData(), scores.constData());
            std::rename(scores.constData(), aside.constData());
        }
    });
    QStringList failures;
    for (int look = 0; look < 1000 && failures.size() < 3; ++look) {
        try {
            totals::ScoreFile file(u"a.txt"_s);
            const auto lock = file.lock(totals::WhenMissing::Create);
        } catch (const kit::KitError& error) {
            failures << error.message();
        }
    }
    done = true;
    other.join();
    QCOMPARE(failures, QStringList{});
}

KIT_TEST_MAIN(TestScoreFile)
#include "tst_score_file.moc"
