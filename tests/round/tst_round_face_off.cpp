// The face-off at the start of a question: presses decided by their stamps (first, later,
// earlier, a tie, a false start, a key held down), the buttons' keys as the host sets them, and
// the round's window pressed as a host's buttons press it: the host's box tells, the hall sees
// the first team's name lit, «кнопка» sounds once.
#include "answers/answers_file.h"
#include "forms/fitted_text.h"
#include "forms/hall_view.h"
#include "host/host_window.h"
#include "kit_test.h"
#include "round/button_settings.h"
#include "round/face_off.h"
#include "round/round_board.h"
#include "round/round_form.h"
#include "settings_files.h"
#include "settings_folder.h"
#include "sound/sound_player.h"
#include "working_directory.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;
using rounds::FaceOff;
using Outcome = FaceOff::Outcome;

Q_DECLARE_METATYPE(FaceOff::Outcome)

namespace {

// One step of a face-off: F2, or a team's press at a time of the desktop's clock.
struct Step {
    enum { Ready, Stop, Press } kind;
    int team = 0;
    std::uint32_t time = 0;
    bool repeat = false;
};
using Steps = QList<Step>;
using Outcomes = QList<Outcome>;

Step ready() {
    return {Step::Ready};
}
Step stop() {
    return {Step::Stop};
}
Step press(int team, std::uint32_t time, bool repeat = false) {
    return {Step::Press, team, time, repeat};
}

// The window of the main rounds' board, shown and active; its settings file in a folder of its
// own, holding `settings`.
struct Round {
    explicit Round(const QByteArray& settings = {}) {
        if (!settings.isEmpty() && !config.writeSettings(settings))
            qFatal("cannot write the settings file");
        host = std::make_unique<kit::HostWindow>(rounds::roundForm);
        board = std::make_unique<rounds::RoundBoard>(*host);
        host->window().setInformer([this](const QString& text) { told << text; });
        host->audience().setHallProgram({}); // the window's own hall screen
        host->window().show();
        host->window().activateWindow();
    }
    // A key pressed as the desktop delivers it: to the widget with the focus, stamped.
    void key(const QKeySequence& sequence, std::uint32_t time, bool repeat = false) const {
        send(QEvent::KeyPress, sequence, time, repeat);
    }
    // The key let go, as the desktop delivers it.
    void release(const QKeySequence& sequence, std::uint32_t time) const {
        send(QEvent::KeyRelease, sequence, time, false);
    }
    static void send(QEvent::Type type, const QKeySequence& sequence, std::uint32_t time,
                     bool repeat) {
        const QKeyCombination combination = sequence[0];
        QKeyEvent event(type, combination.key(), combination.keyboardModifiers(), QString(),
                        repeat);
        event.setTimestamp(time);
        QApplication::sendEvent(QApplication::focusWidget(), &event);
    }
    QLineEdit* buttons() const { return kit_test::child<QLineEdit>(host->window(), "Buttons"); }
    // Whether the host's box of the buttons shows its text whole.
    bool tellsWhole() const { return kit::textFitsBox(*buttons(), buttons()->font()); }

    SettingsFolder config; // XDG_CONFIG_HOME from here on
    std::unique_ptr<kit::HostWindow> host;
    std::unique_ptr<rounds::RoundBoard> board;
    QStringList told;
};

} // namespace

class TestRoundFaceOff : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { m_folder.emplace(); }
    void cleanup() { m_folder.reset(); }
    void pressesAreDecidedByTheirStamps_data();
    void pressesAreDecidedByTheirStamps();
    void theHostSetsTheKeys_data();
    void theHostSetsTheKeys();
    void theWindowRunsAFaceOff();
    void aRepeatIsToldByItsStamps();
    void theNextQuestionEndsIt();
    void keysSetInTheFileAreTheButtons();

private:
    std::optional<WorkingDirectory> m_folder;
};

void TestRoundFaceOff::pressesAreDecidedByTheirStamps_data() {
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<Outcomes>("outcomes"); // of each press, in order
    QTest::addColumn<int>("first");         // the team that answers first, -1 for none
    QTest::addColumn<int>("later");         // ms the other pressed later, -1 where not told
    QTest::addColumn<int>("falseStart");    // -1 for none
    QTest::addColumn<bool>("tie");

    const Outcome first = Outcome::First;
    QTest::newRow("one press after ready")
        << Steps{ready(), press(1, 5000)} << Outcomes{first} << 1 << -1 << -1 << false;
    QTest::newRow("the other 120 ms later, locked out")
        << Steps{ready(), press(0, 5000), press(1, 5120)} << Outcomes{first, Outcome::Later} << 0
        << 120 << -1 << false;
    QTest::newRow("the other 2 ms later")
        << Steps{ready(), press(1, 7000), press(0, 7002)} << Outcomes{first, Outcome::Later} << 1
        << 2 << -1 << false;
    QTest::newRow("the other handled second but stamped earlier")
        << Steps{ready(), press(0, 5003), press(1, 5001)} << Outcomes{first, Outcome::Earlier} << 1
        << 2 << -1 << false;
    QTest::newRow("stamped alike: a tie")
        << Steps{ready(), press(0, 5000), press(1, 5000)} << Outcomes{first, Outcome::Tie} << -1
        << -1 << -1 << true;
    QTest::newRow("the other over a second later: not told")
        << Steps{ready(), press(0, 5000), press(1, 6001)} << Outcomes{first, Outcome::Later} << 0
        << -1 << -1 << false;
    QTest::newRow("exactly a second later: told")
        << Steps{ready(), press(0, 5000), press(1, 6000)} << Outcomes{first, Outcome::Later} << 0
        << 1000 << -1 << false;
    QTest::newRow("the same team again")
        << Steps{ready(), press(0, 5000), press(0, 5050)} << Outcomes{first, Outcome::Ignored} << 0
        << -1 << -1 << false;
    QTest::newRow("a third press")
        << Steps{ready(), press(0, 5000), press(1, 5010), press(1, 5020), press(0, 5030)}
        << Outcomes{first, Outcome::Later, Outcome::Ignored, Outcome::Ignored} << 0 << 10 << -1
        << false;
    QTest::newRow("held down: its repeats count for nothing")
        << Steps{ready(), press(1, 4000, true), press(0, 4010), press(1, 4040, true)}
        << Outcomes{Outcome::Ignored, first, Outcome::Ignored} << 0 << -1 << -1 << false;
    QTest::newRow("before ready: a false start")
        << Steps{press(1, 3000)} << Outcomes{Outcome::FalseStart} << -1 << -1 << 1 << false;
    QTest::newRow("a false start, then ready and a fair press")
        << Steps{press(1, 3000), ready(), press(1, 3500)} << Outcomes{Outcome::FalseStart, first}
        << 1 << -1 << -1 << false;
    QTest::newRow("after the next question: a false start")
        << Steps{ready(), press(0, 5000), stop(), press(1, 9000)}
        << Outcomes{first, Outcome::FalseStart} << -1 << -1 << 1 << false;
    QTest::newRow("ready again: a new face-off")
        << Steps{ready(), press(0, 5000), press(1, 5100), ready(), press(1, 8000)}
        << Outcomes{first, Outcome::Later, first} << 1 << -1 << -1 << false;
    QTest::newRow("the desktop's clock wrapping around between the presses")
        << Steps{ready(), press(0, 0xFFFFFFF0u), press(1, 0x10u)} << Outcomes{first, Outcome::Later}
        << 0 << 32 << -1 << false;
    QTest::newRow("wrapping around, the later handled first")
        << Steps{ready(), press(1, 0x10u), press(0, 0xFFFFFFF0u)}
        << Outcomes{first, Outcome::Earlier} << 0 << 32 << -1 << false;
}

void TestRoundFaceOff::pressesAreDecidedByTheirStamps() {
    QFETCH(Steps, steps);
    QFETCH(Outcomes, outcomes);
    QFETCH(int, first);
    QFETCH(int, later);
    QFETCH(int, falseStart);
    QFETCH(bool, tie);
    FaceOff faceOff;
    Outcomes got;
    for (const Step& step : steps) {
        if (step.kind == Step::Ready)
            faceOff.ready();
        else if (step.kind == Step::Stop)
            faceOff.stop();
        else
            got << faceOff.press(step.team, {.time = step.time, .repeat = step.repeat});
    }
    QCOMPARE(got, outcomes);
    QCOMPARE(faceOff.first().value_or(-1), first);
    QCOMPARE(faceOff.otherLater().value_or(std::chrono::milliseconds(-1)).count(), later);
    QCOMPARE(faceOff.falseStart().value_or(-1), falseStart);
    QCOMPARE(faceOff.isTie(), tie);
}

void TestRoundFaceOff::theHostSetsTheKeys_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QStringList>("keys"); // ready, first, second
    QTest::addColumn<QString>("note");     // a part of the one note, or empty for none
    const QStringList defaults{u"F2"_s, u"F3"_s, u"F4"_s};
    QTest::newRow("no file") << QByteArray() << defaults << QString();
    QTest::newRow("no section") << "[show]\nname=Игра\n"_ba << defaults << QString();
    QTest::newRow("keys of the host's buttons")
        << "[buttons]\nfirst=Ctrl+B\nsecond = Media Play \nready=F8\n"_ba
        << QStringList{u"F8"_s, u"Ctrl+B"_s, u"Media Play"_s} << QString();
    QTest::newRow("a letter types text")
        << "[buttons]\nfirst=A\n"_ba << defaults
        << u"first=«A» в разделе [buttons] не подходит: эта клавиша печатает текст"_s;
    QTest::newRow("a capital letter types text")
        << "[buttons]\nsecond=Shift+B\n"_ba << defaults << u"эта клавиша печатает текст"_s;
    QTest::newRow("a blank types text")
        << "[buttons]\nsecond=Space\n"_ba << defaults << u"эта клавиша печатает текст"_s;
    QTest::newRow("Enter judges the host's box")
        << "[buttons]\nfirst=Return\n"_ba << defaults << u"этой клавишей правят текст"_s;
    QTest::newRow("pasting") << "[buttons]\nfirst=Ctrl+V\n"_ba << defaults
                             << u"этой клавишей правят текст"_s;
    QTest::newRow("a key of the window")
        << "[buttons]\nready=F9\n"_ba << defaults << u"эта клавиша уже занята в окне"_s;
    QTest::newRow("the window's help")
        << "[buttons]\nsecond=F1\n"_ba << defaults << u"эта клавиша уже занята в окне"_s;
    QTest::newRow("no key") << "[buttons]\nfirst=кнопка\n"_ba << defaults
                            << u"это не название клавиши"_s;
    QTest::newRow("two keys") << "[buttons]\nfirst=F3, F4\n"_ba << defaults
                              << u"это несколько клавиш подряд"_s;
    QTest::newRow("empty") << "[buttons]\nfirst=\n"_ba << defaults << u"не название клавиши"_s;
    QTest::newRow("one key for two buttons") << "[buttons]\nfirst=F8\nsecond=F8\n"_ba << defaults
                                             << u"двум делам назначена одна клавиша"_s;
    QTest::newRow("a button on the ready key's default")
        << "[buttons]\nfirst=F2\n"_ba << defaults << u"двум делам назначена одна клавиша"_s;
}

void TestRoundFaceOff::theHostSetsTheKeys() {
    QFETCH(QByteArray, settings);
    QFETCH(QStringList, keys);
    QFETCH(QString, note);
    SettingsFiles files;
    const QString path = settings.isEmpty() ? files.path(u"none.conf"_s) : files.write(settings);
    const QList<QKeySequence> taken{QKeySequence(Qt::Key_F1), QKeySequence(Qt::Key_F9),
                                    QKeySequence(Qt::Key_F7)};
    const rounds::ButtonSettings read = rounds::readButtonSettings(taken, path);
    const auto name = [](const QKeySequence& key) {
        return key.toString(QKeySequence::PortableText);
    };
    QCOMPARE((QStringList{name(read.keys.ready), name(read.keys.first), name(read.keys.second)}),
             keys);
    if (note.isEmpty()) {
        QVERIFY2(read.notes.isEmpty(), qPrintable(read.notes.join(u'\n')));
    } else {
        QCOMPARE(read.notes.size(), 1);
        QVERIFY2(read.notes.front().contains(note), qPrintable(read.notes.front()));
    }
}

// F2, the second team's button, the first's 999 ms later by the stamps though handled at once:
// the host's box tells both, the hall's screen lights the second team's name, «кнопка» sounds
// once; F2 again puts the light out and the buttons wait.
void TestRoundFaceOff::theWindowRunsAFaceOff() {
    Round round;
    QVERIFY(QTest::qWaitForWindowActive(&round.host->window()));
    QSignalSpy played(round.host->sound(), &kit::SoundPlayer::played);
    QCOMPARE(round.buttons()->text(), u"кнопки ждут F2"_s);

    QVERIFY(round.tellsWhole());
    round.key(Qt::Key_F4, 1000); // before F2
    QCOMPARE(round.buttons()->text(), u"фальстарт: 2 команда"_s);
    QVERIFY(round.tellsWhole());
    QVERIFY(round.host->window().glows().empty());
    QCOMPARE(played.size(), 0);

    round.key(Qt::Key_F2, 2000);
    QCOMPARE(round.buttons()->text(), u"кнопки готовы"_s);
    round.key(Qt::Key_F4, 3000);
    round.key(Qt::Key_F4, 3030, true); // held down
    round.key(Qt::Key_F3, 3999);
    QCOMPARE(round.buttons()->text(), u"2 команда; 1-я +999 мс"_s);
    QVERIFY(round.tellsWhole());
    QCOMPARE(round.buttons()->accessibleName(),
             u"Первой нажала 2 команда, 1 команда — на 999 мс позже."_s);
    QCOMPARE(round.host->window().glows(), (kit::Glows{{u"Label4"_s, kit::Glow::Lit}}));
    QCOMPARE(played.size(), 1);
    QCOMPARE(played.front().front().value<kit::Cue>(), kit::Cue::Button);
    // The hall sees the name lit, never the host's box.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
    QTRY_VERIFY(round.host->audience().view());
    const kit::HallView& hall = *round.host->audience().view();
    QCOMPARE(hall.glows(), round.host->window().glows());
    QVERIFY(!kit_test::child<QLineEdit>(hall, "Buttons")->isVisible());
    QCOMPARE(kit_test::child<QLabel>(hall, "Label4")->palette().color(QPalette::Window),
             kit::glowLook(kit::Glow::Lit).background);

    round.key(Qt::Key_F2, 9000);
    QCOMPARE(round.buttons()->text(), u"кнопки готовы"_s);
    QVERIFY(round.host->window().glows().empty());
    QTRY_VERIFY(hall.glows().empty());
    QCOMPARE(played.size(), 1);

    round.key(Qt::Key_F3, 9500);
    round.key(Qt::Key_F4, 9500);
    QCOMPARE(round.buttons()->text(), u"ничья: нажали вместе"_s);
    QVERIFY(round.tellsWhole());
    QVERIFY(round.host->window().glows().empty());
    QCOMPARE(played.size(), 2);
}

// The X server repeats a held key as a release and a press stamped alike, which Qt does not
// always flag as a repeat: a button held down from before F2 wins nothing after it, its repeats
// unflagged; pressed again a moment after its release, it counts.
void TestRoundFaceOff::aRepeatIsToldByItsStamps() {
    Round round;
    QVERIFY(QTest::qWaitForWindowActive(&round.host->window()));
    QSignalSpy played(round.host->sound(), &kit::SoundPlayer::played);
    round.key(Qt::Key_F4, 1000);
    round.release(Qt::Key_F4, 1660);
    round.key(Qt::Key_F4, 1660);
    QCOMPARE(round.buttons()->text(), u"фальстарт: 2 команда"_s);
    round.key(Qt::Key_F2, 1700);
    round.release(Qt::Key_F4, 1740);
    round.key(Qt::Key_F4, 1740);
    QCOMPARE(round.buttons()->text(), u"кнопки готовы"_s);
    QCOMPARE(played.size(), 0);
    round.release(Qt::Key_F4, 1760);
    round.key(Qt::Key_F3, 1900);
    round.key(Qt::Key_F4, 1950);
    QCOMPARE(round.buttons()->text(), u"1 команда; 2-я +50 мс"_s);
    QCOMPARE(played.size(), 1);
}

// The next question ends the face-off: the light goes out, and a press is a false start again.
void TestRoundFaceOff::theNextQuestionEndsIt() {
    Round round;
    round.board->play(answers::parseAnswersFile("1;кошка;40\n2;собака;30\n"_ba, u"«раунд.csv»"_s,
                                                answers::roundAnswers));
    QVERIFY(QTest::qWaitForWindowActive(&round.host->window()));
    round.key(Qt::Key_F2, 100);
    round.key(Qt::Key_F3, 200);
    QCOMPARE(round.host->window().glows(), (kit::Glows{{u"Label3"_s, kit::Glow::Lit}}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
    QVERIFY(round.host->window().glows().empty());
    QCOMPARE(round.buttons()->text(), u"кнопки ждут F2"_s);
    round.key(Qt::Key_F3, 300);
    QCOMPARE(round.buttons()->text(), u"фальстарт: 1 команда"_s);
}

// Keys set in the settings file are the buttons, F1 names them, and the keys they replace are
// nothing; a key refused is told in F1 with why.
void TestRoundFaceOff::keysSetInTheFileAreTheButtons() {
    Round round("[buttons]\nready=F8\nfirst=Ctrl+B\nsecond=A\n"_ba);
    QVERIFY(QTest::qWaitForWindowActive(&round.host->window()));
    QSignalSpy played(round.host->sound(), &kit::SoundPlayer::played);
    round.key(Qt::Key_F8, 100);
    round.key(Qt::Key_F3, 150); // not a button now
    QCOMPARE(round.buttons()->text(), u"кнопки готовы"_s);
    round.key(QKeySequence(Qt::CTRL | Qt::Key_B), 200);
    QCOMPARE(round.buttons()->text(), u"первой: 1 команда"_s);
    QCOMPARE(played.size(), 1);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    QTRY_COMPARE(round.told.size(), 1);
    const QString help = round.told.front();
    QVERIFY2(help.contains(u"F8 — приготовить кнопки команд"_s), qPrintable(help));
    QVERIFY2(help.contains(u"Ctrl+B, F4 — кнопки первой и второй команды"_s), qPrintable(help));
    QVERIFY2(help.contains(u"Значение second=«A» в разделе [buttons] не подходит: эта клавиша "
                           u"печатает текст"_s),
             qPrintable(help));
}

KIT_TEST_MAIN(TestRoundFaceOff)
#include "tst_round_face_off.moc"
