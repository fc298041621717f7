// The keys that every window has, on each of the windows: Enter on a focused button presses it,
// and F1 shows the window's help in Russian, with its own keys and those of every window.

#include "kit_programs.h"
#include "kit_test.h"
#include "working_directory.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <map>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// Shows the window and asks for it to be activated, then waits until the platform reports it
// active; a false result fails the caller's QVERIFY before any key is sent.
bool showActive(kit::FormWindow& window) {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

} // namespace

class TestWindowKeys : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void f1ShowsTheHelp_data();
    void f1ShowsTheHelp();
    void theTableHoldsTheProgramsTheBuildMakes();

private:
    // Optional, so that init emplaces a fresh WorkingDirectory for each test function and cleanup
    // ends it before the next one.
    std::optional<WorkingDirectory> m_folder;
};

// Each test in a folder of its own, holding the scoreboards' "a.txt" with 0 and 0.
void TestWindowKeys::init() {
    m_folder.emplace();
    m_folder->write("0\n0\n");
}

void TestWindowKeys::cleanup() {
    // Ends this case's WorkingDirectory, so the next init starts from a new folder.
    m_folder.reset();
}

void TestWindowKeys::enterPressesTheFocusedButton_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("shown"); // in the box, once the button was pressed
    // One row per program: the button to press, the box to read and the text that box must show
    // afterwards.
    struct Pressed {
        const char* button;
        const char* box;
        QString shown;
    };
    // Rows are matched to kit_programs::programs by index, so their order must follow that list;
    // every row expects "0" except the last, which expects its own text.
    const Pressed pressed[] = {{"Command6", "Text11", u"0"_s},  {"Command6", "Text11", u"0"_s},
                               {"Command1", "Text3", u"0"_s},   {"Command1", "Text3", u"0"_s},
                               {"Command1", "Text3", u"0"_s},   {"Command4", "Text1", u"0"_s},
                               {"Open1", "Place1", u"Гуньку"_s}};
    // Adding or removing a program without changing this table fails at compile time, not as
    // mismatched rows.
    static_assert(std::size(pressed) == std::size(kit_programs::programs));
    for (std::size_t i = 0; i < std::size(pressed); ++i)
        QTest::newRow(kit_programs::programs[i].name.data())
            << QString::fromUtf8(kit_programs::programs[i].name)
            << QString::fromLatin1(pressed[i].button) << QString::fromLatin1(pressed[i].box)
            << pressed[i].shown;
}

void TestWindowKeys::enterPressesTheFocusedButton() {
    QFETCH(QString, program);
    QFETCH(QString, button);
    QFETCH(QString, box);
    QFETCH(QString, shown);
    const kit_programs::OpenProgram opened(program.toStdString());
    QStringList reports;
    // Error messages are collected instead of shown, and the test expects the list to stay empty.
    opened.window().setErrorReporter([&reports](const QString& message) { reports << message; });
    QVERIFY(showActive(opened.window()));
    auto* pressed = opened.window().findChild<QPushButton*>(button);
    auto* showing = opened.window().findChild<QLineEdit*>(box);
    QVERIFY(pressed && showing);
    // An editable box is emptied first, so the text compared afterwards can only have come from
    // the press; a read-only box keeps its text.
    if (!showing->isReadOnly())
        showing->clear();
    pressed->setFocus();

    // Enter is sent to the button itself, which must act on it while it has focus.
    QTest::keyClick(pressed, Qt::Key_Return);

    QCOMPARE(showing->text(), shown);
    QCOMPARE(reports, QStringList{});
}

void TestWindowKeys::f1ShowsTheHelp_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("ownWords");
    const QStringList board{u"Ctrl+N"_s, u"Ctrl+O"_s, u"F5"_s, u"Enter в поле ответа"_s};
    const QStringList scores{u"Ctrl+N"_s, u"Ctrl+Z"_s, u"Enter в очках"_s, u"a.txt"_s};
    const QStringList sums{u"Enter в поле числа"_s, u"«=»"_s};
    const QStringList round{u"Ctrl+N"_s, u"Ctrl+Z"_s, u"Ctrl+O"_s, u"F5"_s,
                            u"F9"_s,     u"F6"_s,     u"Alt+1"_s,  u"a.txt"_s};
    // Indexed like kit_programs::programs: two board windows, three scoreboards, the sums window
    // and round.
    const QStringList words[] = {board, board, scores, scores, scores, sums, round};
    static_assert(std::size(words) == std::size(kit_programs::programs));
    for (std::size_t i = 0; i < std::size(words); ++i)
        QTest::newRow(kit_programs::programs[i].name.data())
            << QString::fromUtf8(kit_programs::programs[i].name) << words[i];
}

void TestWindowKeys::f1ShowsTheHelp() {
    QFETCH(QString, program);
    QFETCH(QStringList, ownWords);
    const kit_programs::OpenProgram opened(program.toStdString());
    QStringList shown;
    // The informer captures each text the window would show, so the help is read without a dialog
    // opening.
    opened.window().setInformer([&shown](const QString& text) { shown << text; });
    QVERIFY(showActive(opened.window()));

    // F1 goes to whichever widget holds focus, so the help must be reachable from that child and
    // not only from the window.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);

    // Exactly one text: a missing help or a second message both fail here.
    QCOMPARE(shown.size(), 1);
    const QString help = shown.first();
    QVERIFY2(help.startsWith(u"Клавиши этого окна:"_s), qPrintable(help));
    // Each window's own keys, plus the keys that every window shares.
    for (const QString& words :
         ownWords + QStringList{u"F11"_s, u"Esc"_s, u"Ctrl+0"_s, u"F12"_s, u"F1"_s})
        QVERIFY2(help.contains(words), qPrintable(words + u" is not in:\n"_s + help));
    if (ownWords.contains(u"a.txt"_s)) { // a scoreboard names the very file it keeps
        // The expected path is a.txt in the current directory, written with native separators, as
        // the help must show it.
        const QString file = QDir::toNativeSeparators(QDir::current().absoluteFilePath(u"a.txt"_s));
        QVERIFY2(help.contains(file), qPrintable(help));
    }
}

// The table of the programs that these tests run over is the build's list of programs, in its
// order.
void TestWindowKeys::theTableHoldsTheProgramsTheBuildMakes() {
    QStringList table;
    for (const kit_programs::Program& program : kit_programs::programs)
        table << QString::fromUtf8(program.name);
    // QUIZKIT_PROGRAMS is the build's space-separated list of program names; joining the table
    // with spaces must reproduce it exactly, order included.
    QCOMPARE(table.join(u' '), QStringLiteral(QUIZKIT_PROGRAMS));
}

KIT_TEST_MAIN(TestWindowKeys)
#include "tst_window_keys.moc"
