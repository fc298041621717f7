// The host's file of each window that plays one (finale, big, round): a file refused at start
// stays the window's file, F5 reads it once mended and says so in a line on the window, and
// Ctrl+O opens in the folder of the file.
#include "kit_programs.h"
#include "kit_test.h"
#include "working_directory.h"

#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;
using kit_programs::OpenProgram;

namespace {

// What the test needs of a window that plays a file, beyond what every window has.
struct FilePlayer {
    const char* program;
    void (*load)(OpenProgram& open, const QString& path); // as a file named at start
    QString (*played)(const OpenProgram& open);
    QString (*notice)(const OpenProgram& open); // the line that tells what F5 did, or empty
    QString read;                               // the start of that line
};

QString boardNotice(const OpenProgram& open) {
    const auto* mark = open.window().findChild<QLabel*>(u"NoticeMark"_s);
    return mark && mark->isVisible() ? mark->text() : QString();
}

board::Board& boardOf(const OpenProgram& open) {
    return *static_cast<board::Board*>(open.behaviour.get());
}

rounds::RoundBoard& roundOf(const OpenProgram& open) {
    return *static_cast<rounds::RoundBoard*>(open.behaviour.get());
}

// `finale` and `big`, alike but for their data.
FilePlayer boardPlayer(const char* program) {
    return {.program = program,
            .load = [](OpenProgram& open, const QString& path) { boardOf(open).loadAnswers(path); },
            .played = [](const OpenProgram& open) { return boardOf(open).answersFile(); },
            .notice = boardNotice,
            .read = u"Файл ответов прочитан заново: "_s};
}

const FilePlayer players[] = {
    boardPlayer("finale"),
    boardPlayer("big"),
    {.program = "round",
     .load = [](OpenProgram& open, const QString& path) { roundOf(open).loadQuestions(path); },
     .played = [](const OpenProgram& open) { return roundOf(open).questionsFile(); },
     .notice =
         [](const OpenProgram& open) {
             return kit_test::child<QLineEdit>(open.window(), "Said")->placeholderText();
         },
     .read = u"Файл вопросов прочитан заново: "_s},
};

void write(const QString& path, const QByteArray& content) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), content.size());
}

// A board's line stands where it hides none of the window's controls, and shows whole.
void checkNoticeCoversNothing(const QWidget& window) {
    const auto* mark = window.findChild<QLabel*>(u"NoticeMark"_s);
    if (!mark)
        return; // round tells on its own box
    QVERIFY(mark->sizeHint().width() <= mark->width());
    for (const QWidget* other : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (other != mark && other->isVisible())
            QVERIFY2(!other->geometry().intersects(mark->geometry()),
                     qPrintable(other->objectName()));
}

// The folder the file dialog opens in at Ctrl+O; the dialog is then cancelled.
QString folderOfCtrlO(QWidget& window) {
    QString folder;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&folder] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        folder = dialog->directory().absolutePath();
        dialog->reject();
    });
    poll.start(10);
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    return folder;
}

} // namespace

class TestPlayedFiles : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aFileRefusedAtStartIsReadByF5_data();
    void aFileRefusedAtStartIsReadByF5();
    void ctrlOOpensInTheFolderOfTheFile_data();
    void ctrlOOpensInTheFolderOfTheFile();
};

void TestPlayedFiles::aFileRefusedAtStartIsReadByF5_data() {
    QTest::addColumn<int>("player");
    for (int player = 0; player < int(std::size(players)); ++player)
        QTest::newRow(players[player].program) << player;
}

void TestPlayedFiles::aFileRefusedAtStartIsReadByF5() {
    QFETCH(int, player);
    const FilePlayer& files = players[player];
    const WorkingDirectory folder;
    OpenProgram open(files.program);
    QStringList reports;
    open.window().setErrorReporter([&reports](const QString& message) { reports << message; });
    open.host->show();
    QVERIFY(QTest::qWaitForWindowExposed(&open.window()));

    const QString path = folder.file(u"суббота.csv"_s);
    write(path, "1;кошка\n1;собака;30\n");
    QVERIFY(!open.window().perform([&] { files.load(open, path); }));
    QCOMPARE(reports.size(), 1);
    QVERIFY2(reports.front().contains(u"строка 1: "_s), qPrintable(reports.front()));
    QCOMPARE(files.played(open), QString());
    const QString help = open.host->helpText();
    QVERIFY2(
        help.contains(reports.front() + u"\nКогда файл будет исправлен, F5 прочитает его снова."_s),
        qPrintable(help));

    write(path, "1;кошка;40\n1;собака;30\n"); // mended
    QTest::keyClick(&open.window(), Qt::Key_F5);
    QCOMPARE(reports.size(), 1);
    QCOMPARE(files.played(open), path);
    QVERIFY2(open.window().windowTitle().endsWith(u" — суббота.csv"_s),
             qPrintable(open.window().windowTitle()));
    QCOMPARE(files.notice(open), files.read + u"суббота.csv"_s);
    checkNoticeCoversNothing(open.window());
    QVERIFY(!open.host->helpText().contains(u"F5 прочитает"_s));

    // Mended again while played: F5 reads it again, and says so again.
    write(path, "1;кошка;45\n1;собака;30\n");
    QTest::keyClick(&open.window(), Qt::Key_F5);
    QCOMPARE(reports.size(), 1);
    QCOMPARE(files.notice(open), files.read + u"суббота.csv"_s);
}

void TestPlayedFiles::ctrlOOpensInTheFolderOfTheFile_data() {
    QTest::addColumn<int>("player");
    QTest::addColumn<QString>("file"); // "" none, "refused" or "played"
    for (int player = 0; player < int(std::size(players)); ++player)
        for (const QString& file : {u""_s, u"refused"_s, u"played"_s})
            QTest::addRow("%s, %s", players[player].program,
                          file.isEmpty() ? "no file" : qPrintable(file))
                << player << file;
}

void TestPlayedFiles::ctrlOOpensInTheFolderOfTheFile() {
    QFETCH(int, player);
    QFETCH(QString, file);
    const FilePlayer& files = players[player];
    const WorkingDirectory folder;
    const QTemporaryDir elsewhere;
    OpenProgram open(files.program);
    open.window().setErrorReporter([](const QString&) {});
    open.host->show();
    QVERIFY(QTest::qWaitForWindowExposed(&open.window()));
    const QString path = elsewhere.filePath(u"вопросы.csv"_s);
    write(path, file == u"played"_s ? "1;кошка;40\n"_ba : "1;кошка\n"_ba);
    if (!file.isEmpty())
        open.window().perform([&] { files.load(open, path); });
    QCOMPARE(files.played(open), file == u"played"_s ? path : QString());
    const QString expected = file.isEmpty() ? folder.path() : elsewhere.path();
    QCOMPARE(folderOfCtrlO(open.window()), QDir(expected).absolutePath());
}

KIT_TEST_MAIN(TestPlayedFiles)
#include "tst_played_files.moc"
