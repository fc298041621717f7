// The board playing a host's own answers file: loaded at once and by Ctrl+O, read again by F5,
// refused whole when bad, and never touching a box.

#include "board/board_controls.h"
#include "board_fixture.h"
#include "host/russian_file_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

using namespace Qt::Literals::StringLiterals;

namespace {

// Five questions: row n of each player plays question n.
const QByteArray fiveQuestions = "вопрос;ответ;очки\n"
                                 "1;Гуньку;99\n"
                                 "2;голубая шляпа / шляпа;12\n"
                                 "3;Синеглазку;37\n"
                                 "4;труба;45\n"
                                 "5;Винтик;30\n";

} // namespace

class TestBoardAnswers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void hostsFileIsPlayed_data();
    void hostsFileIsPlayed();
    void loadingTouchesNoBox();
    void badFileChangesNothing();
    void f5ReadsTheFileAgain();
    void ctrlOLoadsTheFileTypedInTheDialog();
    void theDialogSpeaksRussianWhateverTheLocale();

private:
    QString writeFile(const QString& name, const QByteArray& content) const;
    void load(const QString& path) const;

    std::unique_ptr<BoardFixture> m_board;
    QTemporaryDir m_folder;
};

void TestBoardAnswers::init() {
    m_board = std::make_unique<BoardFixture>(board::finale());
    m_board->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_board->window));
}

void TestBoardAnswers::cleanup() {
    m_board.reset();
}

QString TestBoardAnswers::writeFile(const QString& name, const QByteArray& content) const {
    QFile file(m_folder.filePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) < 0)
        qFatal("cannot write the test's answers file");
    return file.fileName();
}

// Loads as a key of the window would: a failure is reported, not thrown.
void TestBoardAnswers::load(const QString& path) const {
    m_board->window->perform([&] { m_board->board->loadAnswers(path); });
}

void TestBoardAnswers::hostsFileIsPlayed_data() {
    QTest::addColumn<QString>("answerBox");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("pointsBox");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("points");
    QTest::newRow("the file's points") << "Text1"
                                       << "Command1"
                                       << "Text2" << u"Гуньку"_s << "99";
    QTest::newRow("small letters and blanks") << "Text1"
                                              << "Command1"
                                              << "Text2" << u"  гуньку "_s << "99";
    QTest::newRow("second player, same question") << "Text13"
                                                  << "Command8"
                                                  << "Text12" << u"ГУНЬКУ"_s << "99";
    QTest::newRow("a second spelling") << "Text3"
                                       << "Command2"
                                       << "Text4" << u"Шляпа"_s << "12";
    QTest::newRow("blanks inside") << "Text3"
                                   << "Command2"
                                   << "Text4" << u"голубая   шляпа"_s << "12";
    QTest::newRow("a built-in answer the file lacks") << "Text1"
                                                      << "Command1"
                                                      << "Text2" << u"Пончика"_s << "0";
    QTest::newRow("punctuation does not count") << "Text1"
                                                << "Command1"
                                                << "Text2" << u"«Гуньку!»"_s << "99";
    QTest::newRow("another letter still counts") << "Text1"
                                                 << "Command1"
                                                 << "Text2" << u"Гунька"_s << "0";
    QTest::newRow("row 5 plays question 5") << "Text20"
                                            << "Command12"
                                            << "Text21" << u"винтик"_s << "30";
}

void TestBoardAnswers::hostsFileIsPlayed() {
    QFETCH(QString, answerBox);
    QFETCH(QString, button);
    QFETCH(QString, pointsBox);
    QFETCH(QString, answer);
    QFETCH(QString, points);
    load(writeFile(u"суббота.csv"_s, fiveQuestions));
    QCOMPARE(m_board->reports, QStringList());
    QCOMPARE(m_board->window->windowTitle(), u"Большая игра — суббота.csv"_s);
    m_board->type(answerBox.toLatin1(), answer);
    m_board->click(button.toLatin1());
    QCOMPARE(m_board->read(pointsBox.toLatin1()), points);
}

void TestBoardAnswers::loadingTouchesNoBox() {
    m_board->type("Text1", u"Гуньку"_s);
    m_board->click("Command1");
    QCOMPARE(m_board->read("Text2"), u"35"_s);
    load(writeFile(u"свои.csv"_s, fiveQuestions));
    QCOMPARE(m_board->read("Text1"), u"Гуньку"_s);
    QCOMPARE(m_board->read("Text2"), u"35"_s);
    m_board->click("Command1"); // the next click plays the file
    QCOMPARE(m_board->read("Text2"), u"99"_s);
}

// A bad file leaves the tables, the title and the boxes as they were, and says what is wrong.
void TestBoardAnswers::badFileChangesNothing() {
    const QString good = writeFile(u"хороший.csv"_s, fiveQuestions);
    load(good);
    const answers::BoardTables before = m_board->board->tables();
    const QString title = m_board->window->windowTitle();
    load(writeFile(u"плохой.csv"_s, "1;Гуньку;99\n1;Пончика\n"));
    QCOMPARE(m_board->reports.size(), 1);
    QVERIFY2(m_board->reports.first().contains(u"плохой.csv"_s), qPrintable(m_board->reports[0]));
    QVERIFY2(m_board->reports.first().contains(u"строка 2"_s), qPrintable(m_board->reports[0]));
    QVERIFY(m_board->board->tables() == before);
    QCOMPARE(m_board->window->windowTitle(), title);
    QCOMPARE(m_board->board->answersFile(), good);
}

void TestBoardAnswers::f5ReadsTheFileAgain() {
    // With the build's own tables there is nothing to read again: nothing changes.
    const answers::BoardTables builtIn = m_board->board->tables();
    QTest::keyClick(m_board->window, Qt::Key_F5);
    QVERIFY(m_board->board->tables() == builtIn);
    QCOMPARE(m_board->reports, QStringList());

    const QString path = writeFile(u"правка.csv"_s, fiveQuestions);
    load(path);
    writeFile(u"правка.csv"_s, QByteArray(fiveQuestions).replace("99", "77"));
    m_board->type("Text1", u"Гуньку"_s);
    QTest::keyClick(m_board->box("Text1"), Qt::Key_F5);
    m_board->click("Command1");
    QCOMPARE(m_board->read("Text2"), u"77"_s);
    QCOMPARE(m_board->reports, QStringList());
}

// The dialog speaks Russian and opens on its file name box: a full path typed there and Enter
// load the file.
void TestBoardAnswers::ctrlOLoadsTheFileTypedInTheDialog() {
    const QString path = writeFile(u"dialog.csv"_s, fiveQuestions);
    QString dialogTitle;
    QString nameColumn; // one of Qt's own texts of the dialog
    bool nameBoxFocused = false;
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        dialogTitle = dialog->windowTitle();
        if (const auto* list = dialog->findChild<QTreeView*>())
            nameColumn = list->model()->headerData(0, Qt::Horizontal).toString();
        // The box that would have the keyboard once the dialog is the active window.
        auto* nameBox = qobject_cast<QLineEdit*>(dialog->focusWidget());
        nameBoxFocused = nameBox != nullptr;
        if (!nameBox) {
            dialog->reject();
            return;
        }
        nameBox->setText(path);
        QTest::keyClick(nameBox, Qt::Key_Return);
    });
    QTest::keyClick(m_board->window, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(dialogTitle, u"Открыть файл ответов"_s);
    QVERIFY(nameBoxFocused);
    QCOMPARE(nameColumn, u"Имя"_s);
    QCOMPARE(m_board->board->answersFile(), path);
    QCOMPARE(m_board->window->windowTitle(), u"Большая игра — dialog.csv"_s);
}

// Run with LANG=C.UTF-8, as on a system without a Russian locale: a folder's kind, a file's size
// and date are Russian all the same.
void TestBoardAnswers::theDialogSpeaksRussianWhateverTheLocale() {
    // A folder of its own, holding one file and one folder: the dialog opens in it.
    const QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir(u"папка"_s));
    QFile answers(folder.filePath(u"ответы.csv"_s));
    QVERIFY(answers.open(QIODevice::WriteOnly) && answers.write(fiveQuestions) > 0);
    answers.close();
    load(answers.fileName());
    QStringList rows;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        const auto* list = dialog ? dialog->findChild<QTreeView*>(u"treeView"_s) : nullptr;
        if (!list || list->model()->rowCount(list->rootIndex()) < 2)
            return; // the folder is read in the background: looked at again
        for (int row = 0; row < 2; ++row) {
            QStringList cells;
            for (int column = 0; column < 4; ++column)
                cells << list->model()->index(row, column, list->rootIndex()).data().toString();
            rows << cells.join(u" | "_s);
        }
        dialog->reject();
    });
    poll.start(10);
    QTest::keyClick(m_board->window, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(rows.size(), 2);
    rows.sort();
    const QString size = kit::russianFileSize(answers.size()); // "155 байт", not "155 bytes"
    QVERIFY2(rows[0].startsWith(u"ответы.csv | "_s + size + u" | "_s), qPrintable(rows[0]));
    QVERIFY2(rows[1].startsWith(u"папка |  | Папка | "_s), qPrintable(rows[1]));
    const QString day = QFileInfo(answers).lastModified().toString(u"dd.MM."_s);
    QVERIFY2(rows[0].contains(day), qPrintable(rows[0])); // "13.12.2026 16:02", not "13 Dec 2026"
}

KIT_TEST_MAIN(TestBoardAnswers)
#include "tst_board_answers.moc"
