// The hall's screen as the show's board, on the four screens of a configuration of Qt's
// offscreen platform (the hall's on the 3840x2160 one): no button of any of the windows is
// drawn there; a reveal turns over the boxes it changed, and only those, and ends on the still
// picture; "очистка" turns them back; an answer longer than its box is shown whole; and a
// scoreboard's hall sees the totals of "a.txt" from the start.

#include "audience_show.h"
#include "forms/fitted_text.h"
#include "forms/form_layout.h"
#include "forms/turning_card.h"
#include "scoreboard/scoreboard.h"
#include "working_directory.h"

#include <QImage>
#include <QSaveFile>
#include <algorithm>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// A show with its hall's screen open full screen, and nothing turning there.
bool openHall(Show& show) {
    if (!show.showActive())
        return false;
    show.pressF12();
    return show.hall() && QTest::qWaitFor([&show] {
               return show.hall()->isFullScreen() &&
                      show.hall()->geometry() == show.hall()->screen()->geometry();
           });
}

QStringList turningBoxes(const Show& show) {
    return show.audience().turns()->turning();
}

bool noneTurning(const Show& show) {
    return turningBoxes(show).isEmpty();
}

QList<kit::TurningCard*> cardsOf(const QWidget& view) {
    return view.findChildren<kit::TurningCard*>();
}

const kit::Control& described(const kit::Form& form, std::string_view name) {
    return *std::ranges::find(form.controls, name, &kit::Control::name);
}

QColor formColour(const QWidget& view) {
    return view.palette().color(QPalette::Window);
}

// The pixels of the picture of `view` within `area` that are not `colour`, leaving out those
// under any other control that shows.
int pixelsNotOfColour(const QWidget& view, const QImage& picture, QRect area, QColor colour) {
    const auto others = view.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    int wrong = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QPoint at(x, y);
            const bool covered = std::ranges::any_of(others, [&](const QWidget* other) {
                return other->isVisible() && other->geometry().contains(at);
            });
            if (!covered && picture.pixelColor(at) != colour)
                ++wrong;
        }
    return wrong;
}

// Where each button of the host's form stands, the hall's picture shows the form's colour.
void checkNoButtonDrawn(const Show& show) {
    kit::FormView& hall = *show.hall();
    const QImage picture = hall.grab().toImage();
    const auto buttons = show.host().findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
    QVERIFY(!buttons.isEmpty());
    for (const QPushButton* button : buttons) {
        const auto* there = kit_test::child<QWidget>(hall, button->objectName().toUtf8());
        QVERIFY2(!there->isVisible(), qPrintable(button->objectName()));
        QVERIFY(!there->geometry().isEmpty());
        const int wrong = pixelsNotOfColour(hall, picture, there->geometry(), formColour(hall));
        QVERIFY2(wrong == 0, qPrintable(u"%1: %2 pixels not of the form's colour"_s.arg(
                                 button->objectName(), QString::number(wrong))));
    }
    // The boxes stand where the form puts them, shown as on the host's window, but for the
    // host's own.
    for (const kit::Control& control : show.host().form().controls) {
        const QByteArray name(control.name.data(), qsizetype(control.name.size()));
        if (const auto* box = show.host().findChild<QLineEdit*>(QString::fromUtf8(name)))
            QCOMPARE(kit_test::child<QLineEdit>(hall, name)->isVisible(),
                     box->isVisible() && !control.hostOnly.value_or(false));
    }
}

// What the hall shows now, still, is what an audience screen opened now shows.
void checkEndsOnTheStillPicture(Show& show) {
    QTRY_VERIFY(noneTurning(show));
    const QImage ended = show.hall()->grab().toImage();
    show.audience().setOpen(false);
    show.audience().setOpen(true);
    QVERIFY(QTest::qWaitFor([&show] { return show.hall()->isFullScreen(); }));
    QVERIFY(noneTurning(show));
    QVERIFY(ended == show.hall()->grab().toImage());
}

// Every card turning in the hall stopped half way, where its face is a line: the picture of its
// box's middle shows the form's colour, which the box itself never shows there.
void checkHalfWayFolded(const Show& show) {
    show.audience().turns()->holdAt(0.5);
    const QImage picture = show.hall()->grab().toImage();
    QCOMPARE(cardsOf(*show.hall()).size(), turningBoxes(show).size());
    for (const kit::TurningCard* card : cardsOf(*show.hall())) {
        const QRect box = card->geometry();
        const QPoint quarter(box.center().x(), box.top() + box.height() / 4);
        QCOMPARE(picture.pixelColor(quarter), formColour(*show.hall()));
    }
    show.audience().turns()->release();
}

} // namespace

class TestHallBoard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void noButtonIsDrawn_data();
    void noButtonIsDrawn();
    void everyWindowsRevealTurnsWhatItChanged_data();
    void everyWindowsRevealTurnsWhatItChanged();
    void aRevealTurnsOverTheBoxesItChanged();
    void clearingTurnsTheBoxesBack();
    void aLongAnswerIsShownWhole();
    void scoreboardHallShowsTheFilesTotalsFromTheStart_data();
    void scoreboardHallShowsTheFilesTotalsFromTheStart();
    void followedTotalsReachTheHallBeforeTheFirstGame();
    void aTurnTicksFasterThanTheScreenRefreshes_data();
    void aTurnTicksFasterThanTheScreenRefreshes();

private:
    std::optional<WorkingDirectory> m_folder;
};

// Each case in a folder of its own, holding the scoreboards' "a.txt" with 10 and 20.
void TestHallBoard::init() {
    m_folder.emplace();
    m_folder->write("10\n20\n");
}

void TestHallBoard::cleanup() {
    m_folder.reset();
}

void TestHallBoard::noButtonIsDrawn_data() {
    QTest::addColumn<QString>("program");
    for (const kit_programs::Program& program : kit_programs::programs)
        QTest::newRow(program.name.data()) << QString::fromUtf8(program.name);
}

// Before and after the first action (a row, a game, "=", a place turned over).
void TestHallBoard::noButtonIsDrawn() {
    QFETCH(QString, program);
    Show show(program);
    QVERIFY(openHall(show));
    checkNoButtonDrawn(show);
    show.act(show.program().firstAction);
    QTRY_VERIFY(noneTurning(show));
    checkNoButtonDrawn(show);
    QCOMPARE(show.reports, QStringList{});
}

void TestHallBoard::everyWindowsRevealTurnsWhatItChanged_data() {
    noButtonIsDrawn_data();
}

// On each window, the first action turns exactly the boxes whose text it changed for the
// hall, and nothing else, and ends on the still picture.
void TestHallBoard::everyWindowsRevealTurnsWhatItChanged() {
    QFETCH(QString, program);
    Show show(program);
    QVERIFY(openHall(show));
    const kit::FormState before = show.host().revealed();
    show.act(show.program().firstAction);

    QStringList changed;
    const kit::FormState& after = show.host().revealed();
    for (std::size_t index = 0; index < after.size(); ++index)
        if (after[index].text != before[index].text)
            changed << after[index].name;
    changed.sort();
    QVERIFY(!changed.isEmpty());
    QCOMPARE(turningBoxes(show), changed);
    QVERIFY(cardsOf(show.host()).isEmpty());
    checkEndsOnTheStillPicture(show);
    QCOMPARE(show.reports, QStringList{});
}

void TestHallBoard::aRevealTurnsOverTheBoxesItChanged() {
    Show show(u"finale"_s);
    QVERIFY(openHall(show));
    show.type("Text1", u"Гуньку"_s);
    show.click("Command1");

    QCOMPARE(turningBoxes(show), (QStringList{u"Text1"_s, u"Text2"_s}));
    QVERIFY(cardsOf(show.host()).isEmpty()); // the host's window never turns
    checkHalfWayFolded(show);
    checkEndsOnTheStillPicture(show);
    QCOMPARE(show.shown("Text2"), u"35"_s);

    // The same answer again changes nothing: nothing turns.
    show.click("Command1");
    QVERIFY(noneTurning(show));
    // The next row's answer turns that row alone.
    show.type("Text3", u"голубая шляпа"_s);
    show.click("Command2");
    QCOMPARE(turningBoxes(show), (QStringList{u"Text3"_s, u"Text4"_s}));
    checkEndsOnTheStillPicture(show);
    QCOMPARE(show.reports, QStringList{});
}

// "очистка" hides the first player's answers in the boxes' own white: the boxes that showed
// something turn back to blank, the empty ones stand still.
void TestHallBoard::clearingTurnsTheBoxesBack() {
    Show show(u"finale"_s);
    QVERIFY(openHall(show));
    show.type("Text1", u"Гуньку"_s);
    show.click("Command1");
    QTRY_VERIFY(noneTurning(show));
    const QImage shown = show.hall()->grab().toImage();

    show.click("Command7");

    QCOMPARE(turningBoxes(show), (QStringList{u"Text1"_s, u"Text2"_s}));
    checkHalfWayFolded(show);
    checkEndsOnTheStillPicture(show);
    const QLineEdit* answer = kit_test::child<QLineEdit>(*show.hall(), "Text1");
    QCOMPARE(answer->palette().color(QPalette::Text), answer->palette().color(QPalette::Base));
    QVERIFY(show.hall()->grab().toImage() != shown);
    QCOMPARE(show.reports, QStringList{});
}

// "оранжевая рубашка" of the kit's own table is longer than its box: the host's box shows its
// end, as designed; the hall's shows it whole, smaller, and its designed size again once the
// box is cleared.
void TestHallBoard::aLongAnswerIsShownWhole() {
    Show show(u"finale"_s);
    show.host().setAnswerer([](const QString&) { return true; });
    QVERIFY(openHall(show));
    const QString answer = u"оранжевая рубашка"_s;
    show.type("Text1", answer);
    show.click("Command1");

    auto* hostBox = kit_test::child<QLineEdit>(show.host(), "Text1");
    auto* hallBox = kit_test::child<QLineEdit>(*show.hall(), "Text1");
    QCOMPARE(hallBox->text(), answer);
    QVERIFY(!kit::textFitsBox(*hostBox, hostBox->font())); // the fault on the host's window
    QVERIFY(kit::textFitsBox(*hallBox, hallBox->font()));
    const QFont designed =
        kit::controlFont(described(show.host().form(), "Text1"), show.hall()->scale());
    QVERIFY(hallBox->font().pointSizeF() < designed.pointSizeF());
    QVERIFY(hallBox->font().pointSizeF() > designed.pointSizeF() / 2);
    QCOMPARE(hallBox->font().family(), designed.family());
    QCOMPARE(hostBox->font(), kit::controlFont(described(show.host().form(), "Text1"), 1.0));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier); // a new pair
    QCOMPARE(hallBox->text(), QString());
    QCOMPARE(hallBox->font(), designed);
    QCOMPARE(show.reports, QStringList{});
}

void TestHallBoard::scoreboardHallShowsTheFilesTotalsFromTheStart_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QByteArray>("file"); // "a.txt"; none where null
    QTest::addColumn<QString>("total1");
    QTest::addColumn<QString>("total2");
    QTest::newRow("double") << u"double"_s << QByteArray("55\n32\n") << u"55"_s << u"32"_s;
    QTest::newRow("triple") << u"triple"_s << QByteArray("55\n32\n") << u"55"_s << u"32"_s;
    QTest::newRow("wrong, as a spreadsheet saves it")
        << u"wrong"_s << QByteArray("12,5\r\n-3\r\n") << u"12,5"_s << u"-3"_s;
    QTest::newRow("no file: nothing") << u"double"_s << QByteArray() << QString() << QString();
    QTest::newRow("one line: nothing")
        << u"double"_s << QByteArray("55\n") << QString() << QString();
}

void TestHallBoard::scoreboardHallShowsTheFilesTotalsFromTheStart() {
    QFETCH(QString, program);
    QFETCH(QByteArray, file);
    QFETCH(QString, total1);
    QFETCH(QString, total2);
    m_folder.emplace();
    if (!file.isNull())
        m_folder->write(file);
    Show show(program);
    QVERIFY(openHall(show));
    QCOMPARE(show.shown("Text3"), total1);
    QCOMPARE(show.shown("Text4"), total2);
    QCOMPARE(kit_test::child<QLineEdit>(show.host(), "Text3")->text(), QString());
    QCOMPARE(kit_test::child<QLineEdit>(show.host(), "Text4")->text(), QString());
    QVERIFY(noneTurning(show)); // shown as the screen opens, not turned
    QCOMPARE(show.reports, QStringList{});
}

// Totals that another program writes before this window's first game reach the hall alone,
// turning over; the first game shows its totals on both screens.
void TestHallBoard::followedTotalsReachTheHallBeforeTheFirstGame() {
    Show show(u"double"_s);
    QVERIFY(openHall(show));
    QSaveFile replaced(m_folder->file(u"a.txt"_s)); // a new file, as the scoreboards write it
    QVERIFY(replaced.open(QIODevice::WriteOnly));
    replaced.write("60\n40\n");
    QVERIFY(replaced.commit());

    static_cast<scoreboard::Scoreboard*>(show.opened.behaviour.get())->follower().look();

    QCOMPARE(show.shown("Text3"), u"60"_s);
    QCOMPARE(show.shown("Text4"), u"40"_s);
    QCOMPARE(turningBoxes(show), (QStringList{u"Text3"_s, u"Text4"_s}));
    QCOMPARE(kit_test::child<QLineEdit>(show.host(), "Text3")->text(), QString());

    show.type("Text1", u"1"_s);
    show.type("Text2", u"2"_s);
    show.click("Command1");
    QCOMPARE(kit_test::child<QLineEdit>(show.host(), "Text3")->text(), u"61"_s);
    QCOMPARE(show.shown("Text3"), u"61"_s);
    QCOMPARE(show.shown("Text4"), u"42"_s);
    QCOMPARE(show.reports, QStringList{});
}

void TestHallBoard::aTurnTicksFasterThanTheScreenRefreshes_data() {
    QTest::addColumn<double>("hertz");
    QTest::addColumn<int>("milliseconds");
    QTest::newRow("60 Hz") << 60.0 << 10;
    QTest::newRow("59.94 Hz") << 59.94 << 10;
    QTest::newRow("75 Hz") << 75.0 << 8;
    QTest::newRow("144 Hz") << 144.0 << 4;
    QTest::newRow("50 Hz: as at 60") << 50.0 << 10;
    QTest::newRow("unknown (0): as at 60") << 0.0 << 10;
    QTest::newRow("absurd (1e9): as at 60") << 1e9 << 10;
    QTest::newRow("1000 Hz") << 1000.0 << 1;
}

void TestHallBoard::aTurnTicksFasterThanTheScreenRefreshes() {
    QFETCH(double, hertz);
    QFETCH(int, milliseconds);
    QCOMPARE(kit::BoxTurns::tickInterval(hertz).count(), milliseconds);
}

KIT_TEST_MAIN(TestHallBoard)
#include "tst_hall_board.moc"
