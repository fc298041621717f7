// The cue each action of the host gives, in the programs that have sounds: a board's row that
// scores plays «верно», one that scores nothing «неверно», a scoreboard's recorded game «счёт»;
// everything else is silent, Ctrl+M silences a window and gives its sound back, and `reckoner`
// has none. The cues are those the window sends to its sound thread, seen without a server.

#include "kit_programs.h"
#include "kit_test.h"
#include "sound/cue.h"
#include "working_directory.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

using namespace Qt::Literals::StringLiterals;

// The framework calls init before and cleanup after every case, so each data row of
// eachActionGivesItsCue opens its program in a folder of its own.
class TestWindowSounds : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void eachActionGivesItsCue_data();
    void eachActionGivesItsCue();
    void reckonerHasNoSound();
    void theHelpNamesTheWindowsOwnCues_data();
    void theHelpNamesTheWindowsOwnCues();

private:
    // Optional so that init can build a fresh folder for each case and cleanup can drop it before
    // the next one.
    std::optional<WorkingDirectory> m_folder;
};

namespace {

// Runs one step of a script on the window: "Text1=Гуньку" types into a box (its text
// replaced), "click Command1" clicks a button, "Return@Text2" presses Enter in a box, and
// "Ctrl+Z", "Ctrl+N", "Ctrl+M" press those keys where the focus is.
void runStep(kit::FormWindow& window, const QString& step) {
    // A step with '=' after its first character is a typing step, and it is split at the first
    // '=': "Text2=35" gives box "Text2" and text "35", so the text itself may hold '='.
    if (const qsizetype equals = step.indexOf(u'='); equals > 0) {
        auto* box = kit_test::child<QLineEdit>(window, step.left(equals).toLatin1().constData());
        box->setFocus();
        // Selecting all first makes the typed text replace whatever the box held, rather than add
        // to it.
        box->selectAll();
        kit_test::typeText(box, step.mid(equals + 1));
    } else if (step.startsWith(u"click "_s)) {
        // "click " is six characters long, so mid(6) leaves just the button's object name.
        QTest::mouseClick(kit_test::child<QPushButton>(window, step.mid(6).toLatin1().constData()),
                          Qt::LeftButton);
    } else if (step.startsWith(u"Return@"_s)) {
        // "Return@" is seven characters long, so mid(7) is the box's object name.
        auto* box = kit_test::child<QLineEdit>(window, step.mid(7).toLatin1().constData());
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
    } else {
        // Any other step, such as "F6", "Alt+2" or "PgDown", must parse to exactly one key
        // combination; otherwise the failure shows the step's text.
        const QKeySequence key(step);
        QVERIFY2(key.count() == 1, qPrintable(step));
        // Keys go where the focus is, as a host's would, and to the window itself only when
        // nothing has focus.
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : &window, key[0].key(), key[0].keyboardModifiers());
    }
}

} // namespace

// Each case in a folder of its own, whose a.txt holds 10 and 20.
void TestWindowSounds::init() {
    m_folder.emplace();
    m_folder->write("10\n20\n");
}

void TestWindowSounds::cleanup() {
    m_folder.reset();
}

void TestWindowSounds::eachActionGivesItsCue_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("script"); // steps separated by " | "
    QTest::addColumn<QStringList>("cues");
    // Cues are compared by name, so a mismatch prints two readable lists.
    const QString right = kit::cueName(kit::Cue::Right), wrong = kit::cueName(kit::Cue::Wrong);
    const QString score = kit::cueName(kit::Cue::Score);
    QTest::newRow("finale: an answer that scores")
        << u"finale"_s << u"Text1=Гуньку | click Command1"_s << QStringList{right};
    QTest::newRow("finale: an answer that scores nothing")
        << u"finale"_s << u"Text1=чай | click Command1"_s << QStringList{wrong};
    // Clicking Command8 with no answer typed still gives the wrong-answer cue.
    QTest::newRow("finale: no answer") << u"finale"_s << u"click Command8"_s << QStringList{wrong};
    QTest::newRow("finale: Enter in the second player's answer box")
        << u"finale"_s << u"Text13=Пончика | Return@Text13"_s << QStringList{right};
    QTest::newRow("finale: one cue a row, in turn")
        << u"finale"_s << u"Text1=Гуньку | click Command1 | Text3=xyz | click Command2"_s
        << QStringList{right, wrong};
    // An empty list means any cue at all fails the row.
    QTest::newRow("finale: Итог, очистка and a new pair are silent")
        << u"finale"_s << u"Text2=35 | click Command6 | click Command13 | click Command7 | Ctrl+N"_s
        << QStringList{};
    QTest::newRow("finale: Ctrl+M silences the window")
        << u"finale"_s << u"Ctrl+M | Text1=Гуньку | click Command1"_s << QStringList{};
    QTest::newRow("finale: Ctrl+M again gives the sound back")
        << u"finale"_s << u"Ctrl+M | Ctrl+M | Text1=Гуньку | click Command1"_s
        << QStringList{right};
    QTest::newRow("big: a food") << u"big"_s << u"Text1=суп | click Command1"_s
                                 << QStringList{right};
    QTest::newRow("triple: a game")
        << u"triple"_s << u"Text1=3 | Text2=5 | click Command1"_s << QStringList{score};
    QTest::newRow("triple: Enter, Enter")
        << u"triple"_s << u"Text1=3 | Return@Text1 | Text2=5 | Return@Text2"_s
        << QStringList{score};
    // Two clicks record two games and give two cues; the Ctrl+Z that follows gives none.
    QTest::newRow("triple: a game taken back: one cue")
        << u"triple"_s << u"Text1=3 | Text2=5 | click Command1 | click Command1 | Ctrl+Z"_s
        << QStringList{score, score};
    // "три" is no number, so the click fails: no cue, and the test method expects exactly one
    // error report for this row alone.
    QTest::newRow("triple: a failing click is silent")
        << u"triple"_s << u"Text1=три | click Command1"_s << QStringList{};
    QTest::newRow("triple: a new show is silent") << u"triple"_s << u"Ctrl+N"_s << QStringList{};
    QTest::newRow("double: a game")
        << u"double"_s << u"Text1=1 | click Command1"_s << QStringList{score};
    QTest::newRow("wrong: a game")
        << u"wrong"_s << u"Text2=2 | click Command1"_s << QStringList{score};
    QTest::newRow("round: a place said")
        << u"round"_s << u"Said=гуньку | Return@Said"_s << QStringList{right};
    QTest::newRow("round: a miss said, and F6")
        << u"round"_s << u"Said=чай | Return@Said | F6"_s << QStringList{wrong, wrong};
    // Alt+2 followed by Open3 gives two right cues.
    QTest::newRow("round: a place opened by the host")
        << u"round"_s << u"Alt+2 | click Open3"_s << QStringList{right, right};
    QTest::newRow("round: a bank given")
        << u"round"_s << u"Said=пончик | Return@Said | F10"_s << QStringList{right, score};
    // Three crosses give three wrong cues; the fourth F6 adds none.
    QTest::newRow("round: no fourth cross, no fourth cue")
        << u"round"_s << u"F6 | F6 | click Cross | F6"_s << QStringList{wrong, wrong, wrong};
    QTest::newRow("round: the multiplier and another question are silent")
        << u"round"_s << u"Ctrl+2 | PgDown | PgUp"_s << QStringList{};
}

void TestWindowSounds::eachActionGivesItsCue() {
    QFETCH(QString, program);
    QFETCH(QString, script);
    QFETCH(QStringList, cues);
    kit_programs::OpenProgram opened(program.toStdString());
    kit::FormWindow& window = opened.window();
    QStringList reports;
    window.setErrorReporter([&reports](const QString& message) { reports << message; });
    // Every question the window asks gets a yes, so no dialog waits for a person.
    window.setAnswerer([](const QString&) { return true; });
    QVERIFY(opened.host->sound());
    // The spy exists before the window is shown, so a cue given at any point after that is
    // counted.
    QSignalSpy played(opened.host->sound(), &kit::SoundPlayer::played);
    window.show();
    window.activateWindow();
    // Keys go to the focused widget, so the window must be active before the steps run.
    QVERIFY(QTest::qWaitForWindowActive(&window));

    for (const QString& step : script.split(u" | "_s))
        runStep(window, step);

    QStringList heard;
    // The first argument of each emission of played is the cue.
    for (const QList<QVariant>& cue : played)
        heard << kit::cueName(cue.front().value<kit::Cue>());
    QCOMPARE(heard, cues);
    // Every row but one must leave no error report, so a step that fails silently on a wrong box
    // name still fails its row.
    const bool failing = QTest::currentDataTag() == "triple: a failing click is silent"_ba;
    QCOMPARE(reports.size(), failing ? 1 : 0);
}

// The finale check shows that the help does carry the Ctrl+M line in a program with sound.
void TestWindowSounds::reckonerHasNoSound() {
    kit_programs::OpenProgram opened("reckoner");
    QVERIFY(!opened.host->sound());
    QVERIFY(!opened.host->helpText().contains(u"Ctrl+M"_s));
    kit_programs::OpenProgram board("finale");
    QVERIFY(board.host->helpText().contains(u"Ctrl+M — звук этого окна"_s));
}

void TestWindowSounds::theHelpNamesTheWindowsOwnCues_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("files"); // the cues F1 says a host's own files may replace
    const QString board = u"файлы «верно», «неверно», «время», «повтор» и «победа»"_s;
    const QString scoreboard = u"файл «счёт»"_s;
    QTest::newRow("finale") << u"finale"_s << board;
    QTest::newRow("big") << u"big"_s << board;
    QTest::newRow("triple") << u"triple"_s << scoreboard;
    QTest::newRow("double") << u"double"_s << scoreboard;
    QTest::newRow("wrong") << u"wrong"_s << scoreboard;
    QTest::newRow("round") << u"round"_s << u"файлы «верно», «неверно», «счёт» и «кнопка»"_s;
}

// F1 names the cues of the window's own actions, and none that it never plays.
void TestWindowSounds::theHelpNamesTheWindowsOwnCues() {
    QFETCH(QString, program);
    QFETCH(QString, files);
    kit_programs::OpenProgram opened(program.toStdString());
    const QString help = opened.host->helpText();
    // The list must be followed directly by " (.wav", so a help naming one cue more or fewer
    // fails.
    QVERIFY2(help.contains(u"Свои звуки: "_s + files + u" (.wav"_s), qPrintable(help));
}

KIT_TEST_MAIN(TestWindowSounds)
#include "tst_window_sounds.moc"
