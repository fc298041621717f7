// The main rounds' board in a host's window, played from the keyboard as a host plays it: the
// host's box keeps the focus; Enter turns over the place a player named or adds a cross; Alt+N,
// F6, Ctrl+1..3, PgDn and PgUp; what each shows on the form, what a screen reader hears of a
// place, and what the hall may see (the revealed state), never the host's box.
#include "board/answers_file.h"
#include "common/host_window.h"
#include "kit_test.h"
#include "round/round_board.h"
#include "round/round_form.h"

#include <QLineEdit>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

const QByteArray roundFile = "1;Гуньку;35\n"
                             "1;Пончика / пончик;25\n"
                             "1;труба;5\n"
                             "2;голубая шляпа;33\n";

// The round's window, shown and active, playing the two questions above.
struct Played {
    Played() {
        host->window().setErrorReporter([this](const QString& message) { reports << message; });
        round.play(board::parseAnswersFile(roundFile, u"«раунд.csv»"_s, board::roundAnswers));
        host->window().show();
        host->window().activateWindow();
    }
    QLineEdit* box(const char* name) const {
        return kit_test::child<QLineEdit>(host->window(), name);
    }
    QString shown(const char* name) const { return box(name)->text(); }
    // What the hall may see of a box.
    QString revealed(const char* name) const {
        for (const kit::ControlState& control : host->window().revealed())
            if (control.name == QString::fromUtf8(name))
                return control.text;
        return u"<none>"_s;
    }
    void say(const QString& text) const {
        kit_test::typeText(box("Said"), text);
        QTest::keyClick(box("Said"), Qt::Key_Return);
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    std::unique_ptr<kit::HostWindow> host = std::make_unique<kit::HostWindow>(rounds::roundForm);
    rounds::RoundBoard round{*host};
    QStringList reports;
};

} // namespace

class TestRoundBoard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensWithEveryPlaceHidden();
    void enterJudgesWhatWasSaid();
    void keysOfTheHost();
    void withoutQuestionsAKeySaysWhatToDo();
};

void TestRoundBoard::opensWithEveryPlaceHidden() {
    Played played;
    QVERIFY(QTest::qWaitForWindowActive(&played.host->window()));
    QCOMPARE(QApplication::focusWidget(), played.box("Said"));
    QCOMPARE(played.shown("Question"), u"Вопрос 1 из 2"_s);
    QCOMPARE((QStringList{played.shown("Place1"), played.shown("Place2"), played.shown("Place3"),
                          played.shown("Place4")}),
             (QStringList{u"1"_s, u"2"_s, u"3"_s, QString()}));
    QCOMPARE(played.shown("Points1"), QString());
    QCOMPARE(played.box("Place2")->accessibleName(), u"Ответ 2: закрыт"_s);
    QCOMPARE(played.shown("Bank"), u"0"_s);
    QCOMPARE(played.shown("Multiplier"), u"×1"_s);
    QCOMPARE(played.shown("Crosses"), QString());
}

void TestRoundBoard::enterJudgesWhatWasSaid() {
    Played played;
    QVERIFY(QTest::qWaitForWindowActive(&played.host->window()));
    played.say(u"ПОНЧИК"_s);
    QCOMPARE(played.shown("Place2"), u"Пончика"_s);
    QCOMPARE(played.shown("Points2"), u"25"_s);
    QCOMPARE(played.box("Place2")->accessibleName(), u"Ответ 2: Пончика, 25"_s);
    QCOMPARE(played.shown("Bank"), u"25"_s);
    QCOMPARE(played.shown("Said"), QString());
    QCOMPARE(played.revealed("Place2"), u"Пончика"_s);
    QCOMPARE(played.revealed("Bank"), u"25"_s);

    kit_test::typeText(played.box("Said"), u"чай"_s);
    QCOMPARE(played.revealed("Said"), QString()); // typing is the host's
    QTest::keyClick(played.box("Said"), Qt::Key_Return);
    QCOMPARE(played.shown("Crosses"), u"X"_s);
    QCOMPARE(played.revealed("Crosses"), u"X"_s);
    played.say(u"пончика"_s); // said again: a cross
    QCOMPARE(played.shown("Crosses"), u"X X"_s);
    QCOMPARE(played.shown("Bank"), u"25"_s);
    QCOMPARE(QApplication::focusWidget(), played.box("Said"));
    QCOMPARE(played.reports, QStringList{});
}

void TestRoundBoard::keysOfTheHost() {
    Played played;
    QVERIFY(QTest::qWaitForWindowActive(&played.host->window()));
    played.press(Qt::Key_1, Qt::AltModifier);
    QCOMPARE(played.shown("Place1"), u"Гуньку"_s);
    played.press(Qt::Key_2, Qt::ControlModifier);
    QCOMPARE(played.shown("Multiplier"), u"×2"_s);
    QCOMPARE(played.shown("Bank"), u"70"_s);
    played.press(Qt::Key_F6);
    QCOMPARE(played.shown("Crosses"), u"X"_s);
    QCOMPARE(QApplication::focusWidget(), played.box("Said"));
    played.press(Qt::Key_PageDown);
    QCOMPARE(played.shown("Question"), u"Вопрос 2 из 2"_s);
    QCOMPARE(played.shown("Place1"), u"1"_s);
    QCOMPARE(played.shown("Place2"), QString()); // question 2 has one answer
    QCOMPARE(played.shown("Crosses"), QString());
    QCOMPARE(played.shown("Multiplier"), u"×2"_s);
    QCOMPARE(played.revealed("Question"), u"Вопрос 2 из 2"_s);
    played.press(Qt::Key_PageUp);
    QCOMPARE(played.shown("Question"), u"Вопрос 1 из 2"_s);
    QCOMPARE(played.shown("Place1"), u"1"_s);
    QCOMPARE(QApplication::focusWidget(), played.box("Said"));
    QCOMPARE(played.reports, QStringList{});
}

void TestRoundBoard::withoutQuestionsAKeySaysWhatToDo() {
    kit::HostWindow host(rounds::roundForm);
    rounds::RoundBoard round(host);
    QStringList reports;
    host.window().setErrorReporter([&reports](const QString& message) { reports << message; });
    host.window().show();
    host.window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&host.window()));
    QCOMPARE(kit_test::child<QLineEdit>(host.window(), "Question")->text(),
             u"Откройте файл вопросов: Ctrl+O"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    QCOMPARE(reports.size(), 1);
    QVERIFY2(reports.first().contains(u"Ctrl+O"_s), qPrintable(reports.first()));
}

KIT_TEST_MAIN(TestRoundBoard)
#include "tst_round_board.moc"
