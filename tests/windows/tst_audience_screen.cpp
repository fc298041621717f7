// The audience screen of each of the windows (F12): where it opens and how it fills its
// screen, what it shows (only what the host revealed), that it is a picture alone, and how it
// goes. The test runs twice: on the four screens of a configuration of Qt's offscreen platform,
// and on the platform's one screen; each case says which it needs.

#include "audience_show.h"
#include "forms/form_layout.h"
#include "program_rows.h"
#include "settings/show_settings.h"
#include "working_directory.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

bool severalScreens() {
    return QGuiApplication::screens().size() > 1;
}

// Whether the hall sizes the control's text to fill its place rather than as the form's scale
// does: a team's name where the form says «1 команда» or «2 команда», and a box it shows wrapped
// (see tests/hall/tst_hall_drawing).
bool sizedToFill(const kit::Control& control) {
    const std::map<QString, QString> teams = kit::teamCaptions(kit::ShowNames{});
    return control.hallWraps.value_or(false) ||
           (control.caption && teams.contains(QString::fromUtf8(*control.caption)));
}

// Every control of the hall's view stands and is lettered as F11 lays the form out in a view
// of that size; in its face alone where the hall sizes its text to fill its place.
void checkLaidOutAsFilling(const kit::FormView& hall) {
    kit::FormView reference(hall.form());
    reference.setMinimumSize(0, 0);
    reference.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    reference.resize(hall.size());
    reference.layOutToFill();
    QCOMPARE(hall.scale(), kit::fitScale(hall.form(), hall.size()));
    QCOMPARE(hall.formArea().topLeft(), kit::centredOrigin(hall.form(), hall.scale(), hall.size()));
    for (const kit::Control& control : hall.form().controls) {
        const QString name = QString::fromUtf8(control.name.data(), qsizetype(control.name.size()));
        const auto* shown = hall.findChild<QWidget*>(name);
        const auto* laidOut = reference.findChild<QWidget*>(name);
        QVERIFY2(shown->geometry() == laidOut->geometry(),
                 qPrintable(name + u" %1 against %2"_s.arg(QDebug::toString(shown->geometry()),
                                                           QDebug::toString(laidOut->geometry()))));
        if (sizedToFill(control))
            QCOMPARE(shown->font().family(), laidOut->font().family());
        else
            QCOMPARE(shown->font(), laidOut->font());
    }
}

} // namespace

class TestAudienceScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void opensFullScreenOnTheLargestOtherScreen_data() { kit_programs::addProgramRows(); }
    void opensFullScreenOnTheLargestOtherScreen();
    void opensBesideTheHostOnOneScreen_data() { kit_programs::addProgramRows(); }
    void opensBesideTheHostOnOneScreen();
    void f12TwiceClosesIt_data() { kit_programs::addProgramRows(); }
    void f12TwiceClosesIt();
    void isAPictureAlone_data() { kit_programs::addProgramRows(); }
    void isAPictureAlone();
    void boardTypingIsPrivateUntilTheClick();
    void actionsThatChangeNothingRevealNothing_data();
    void actionsThatChangeNothingRevealNothing();
    void scoreboardGameAndItsTakingBackAreRevealed();
    void calculatorShowsWhatTheKeysDid();
    void newPairClearsBothScreens();
    void followedTotalsAreRevealed();
    void failingClickShowsWhatItWroteAndItsMessageOverTheHost();
    void closesWhenItsScreenGoes();
    void closesWithTheHostsWindow();
    void goneBeforeItsHostsWindow();

private:
    std::optional<WorkingDirectory> m_folder;
};

// Each case in a folder of its own, holding the scoreboards' "a.txt" with 10 and 20.
void TestAudienceScreen::init() {
    m_folder.emplace();
    m_folder->write("10\n20\n");
}

void TestAudienceScreen::cleanup() {
    m_folder.reset();
}

void TestAudienceScreen::opensFullScreenOnTheLargestOtherScreen() {
    if (!severalScreens())
        QSKIP("needs the four screens");
    QFETCH(QString, program);
    Show show(program);
    QVERIFY(show.showActive());
    QWidget* focused = QApplication::focusWidget();
    const QRect hostPlace = show.host().geometry();

    show.pressF12();

    QVERIFY(show.hall());
    QScreen* largest = nullptr; // of the four, UHD at 3840x2160; the host is on HD
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == u"UHD"_s)
            largest = screen;
    QVERIFY(largest && show.host().screen() != largest);
    QCOMPARE(kit::AudienceScreen::screenFor(show.host()), largest);
    QTRY_VERIFY(show.hall()->isFullScreen());
    QTRY_COMPARE(show.hall()->geometry(), largest->geometry());
    checkLaidOutAsFilling(*show.hall());
    QCOMPARE(QApplication::activeWindow(), &show.host());
    QCOMPARE(QApplication::focusWidget(), focused);
    QCOMPARE(show.host().geometry(), hostPlace);
}

void TestAudienceScreen::opensBesideTheHostOnOneScreen() {
    if (severalScreens())
        QSKIP("needs a single screen");
    QFETCH(QString, program);
    Show show(program);
    QVERIFY(show.showActive());
    const QRect hostPlace = show.host().geometry();

    show.pressF12();

    QVERIFY(show.hall() && show.hall()->isVisible());
    QVERIFY(!show.hall()->isFullScreen());
    // Beside the host's window, in the room the screen leaves there, the form's shape kept.
    const QRect free = show.host().screen()->availableGeometry();
    const QRect frame = show.hall()->frameGeometry();
    QVERIFY2(free.contains(frame), qPrintable(QDebug::toString(frame)));
    QVERIFY2(!frame.intersects(show.host().frameGeometry()), qPrintable(QDebug::toString(frame)));
    const QSize size = show.hall()->size();
    const QSize designed = kit::formSize(kit::hallPart(show.host().form()), 1.0);
    QVERIFY(size.width() <= designed.width() && size.height() <= designed.height());
    QVERIFY(size == designed || frame.right() == free.right() ||
            frame.left() == free.left()); // as large as the room allows
    QVERIFY(qAbs(size.width() * designed.height() - size.height() * designed.width()) <=
            designed.width() + designed.height());
    QCOMPARE(QApplication::activeWindow(), &show.host());
    QCOMPARE(show.host().geometry(), hostPlace);
    // made larger by the window manager, it fills whatever it is given
    show.hall()->resize(1600, 1000);
    QTRY_COMPARE(show.hall()->size(), QSize(1600, 1000));
    checkLaidOutAsFilling(*show.hall());
}

void TestAudienceScreen::f12TwiceClosesIt() {
    QFETCH(QString, program);
    Show show(program);
    QVERIFY(show.showActive());
    const QRect hostPlace = show.host().geometry();
    show.pressF12();
    QVERIFY(show.audience().isOpen());
    show.pressF12();
    QVERIFY(!show.audience().isOpen());
    QCOMPARE(show.host().geometry(), hostPlace);
    show.pressF12(); // and again
    QVERIFY(show.audience().isOpen());
}

void TestAudienceScreen::isAPictureAlone() {
    QFETCH(QString, program);
    Show show(program);
    QVERIFY(show.showActive());
    show.pressF12();
    kit::FormView* hall = show.hall();
    QVERIFY(hall->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    QVERIFY(hall->windowFlags().testFlag(Qt::WindowTransparentForInput));
    for (QWidget* control : hall->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        QCOMPARE(control->focusPolicy(), Qt::NoFocus);
        QVERIFY(control->testAttribute(Qt::WA_TransparentForMouseEvents));
        QAccessibleInterface* seen = QAccessible::queryAccessibleInterface(control);
        QVERIFY2(seen && !seen->editableTextInterface() && !seen->textInterface(),
                 qPrintable(control->objectName() + u" "_s +
                            (seen ? QString::number(seen->role()) : u"none"_s)));
        QVERIFY(!seen->actionInterface() || seen->actionInterface()->actionNames().isEmpty());
    }
    QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(hall);
    QCOMPARE(picture->role(), QAccessible::Graphic);
    QCOMPARE(picture->childCount(), 0);
    QVERIFY(picture->state().readOnly);
    // A click on a box of the hall's screen goes nowhere; the host keeps the keyboard.
    QWidget* focused = QApplication::focusWidget();
    QTest::mouseClick(hall->findChildren<QLineEdit*>().first(), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), focused);
    // The picture moves in step: the hall shows the host's very movie.
    const auto images = show.host().findChildren<QLabel*>();
    for (const QLabel* image : images)
        if (image->movie())
            QCOMPARE(hall->findChild<QLabel*>(image->objectName())->movie(), image->movie());
}

void TestAudienceScreen::boardTypingIsPrivateUntilTheClick() {
    Show show(u"finale"_s);
    QVERIFY(show.showActive());
    show.pressF12();
    show.type("Text1", u"Гунь"_s); // half-typed
    QCOMPARE(show.shown("Text1"), QString());
    show.type("Text1", u"Гуньку"_s);
    QCOMPARE(show.shown("Text1"), QString());
    show.type("Text3", u"голу"_s); // the next row, half-typed

    show.click("Command1");
    QCOMPARE(show.shown("Text1"), u"Гуньку"_s);
    QCOMPARE(show.shown("Text2"), u"35"_s);
    QCOMPARE(show.shown("Text3"), QString()); // not what the click settled

    // Enter on the next row is its click; "очистка" hides on both screens.
    show.type("Text3", u"голубая шляпа"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(show.shown("Text4"), u"33"_s);
    show.click("Command7");
    const QColor hidden =
        kit_test::child<QLineEdit>(*show.hall(), "Text1")->palette().color(QPalette::Text);
    QCOMPARE(hidden, QColor(Qt::white));
    QCOMPARE(show.reports, QStringList{});
}

void TestAudienceScreen::actionsThatChangeNothingRevealNothing_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<bool>("fileLoaded"); // the board plays a host's file
    QTest::addColumn<QString>("box");     // typed into, half-way
    QTest::addColumn<QString>("pressedIn");
    const QKeyCombination f5(Qt::Key_F5), ctrlN(Qt::CTRL | Qt::Key_N);
    const QKeyCombination ctrlO(Qt::CTRL | Qt::Key_O), ctrlZ(Qt::CTRL | Qt::Key_Z);
    QTest::newRow("F5, the file read again")
        << u"finale"_s << f5 << true << u"Text1"_s << u"Text1"_s;
    QTest::newRow("F5 on the own tables: a beep")
        << u"big"_s << f5 << false << u"Text3"_s << u"Text3"_s;
    QTest::newRow("Ctrl+N answered «Нет»")
        << u"finale"_s << ctrlN << false << u"Text13"_s << u"Text13"_s;
    QTest::newRow("Ctrl+O cancelled") << u"finale"_s << ctrlO << false << u"Text1"_s << u"Text1"_s;
    // Pressed on the button, as right after a click: no typing there to undo.
    QTest::newRow("Ctrl+Z refused") << u"triple"_s << ctrlZ << false << u"Text2"_s << u"Command1"_s;
}

// An action that changed nothing on the form shows the hall nothing of what the host is typing.
void TestAudienceScreen::actionsThatChangeNothingRevealNothing() {
    QFETCH(QString, program);
    QFETCH(QKeyCombination, key);
    QFETCH(bool, fileLoaded);
    QFETCH(QString, box);
    QFETCH(QString, pressedIn);
    Show show(program);
    show.host().setAnswerer([](const QString&) { return false; });
    if (fileLoaded) {
        QFile file(m_folder->file(u"ours.csv"_s));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("1;Гуньку;35\n") > 0);
        file.close();
        static_cast<board::Board*>(show.opened.behaviour.get())->loadAnswers(file.fileName());
    }
    QVERIFY(show.showActive());
    show.pressF12();
    const QByteArray typed = box.toLatin1();
    show.type(typed.constData(), u"Гунь"_s);
    // A file dialog is cancelled as soon as it shows.
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    cancel.start(10);
    auto* where = kit_test::child<QWidget>(show.host(), pressedIn.toLatin1().constData());
    where->setFocus();

    QTest::keyClick(where, key.key(), key.keyboardModifiers());

    QCOMPARE(show.shown(typed.constData()), QString());
    QCOMPARE(kit_test::child<QLineEdit>(show.host(), typed.constData())->text(), u"Гунь"_s);
}

void TestAudienceScreen::scoreboardGameAndItsTakingBackAreRevealed() {
    Show show(u"triple"_s);
    QVERIFY(show.showActive());
    show.pressF12();
    show.type("Text1", u"3"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // to the second team: no click
    show.type("Text2", u"5"_s);
    QCOMPARE(show.shown("Text1"), QString());
    QCOMPARE(show.shown("Text3"), u"10"_s); // the file's, as the hall saw them from the start
    QCOMPARE(kit_test::child<QLineEdit>(show.host(), "Text3")->text(), QString());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE((QStringList{show.shown("Text1"), show.shown("Text2"), show.shown("Text3"),
                          show.shown("Text4")}),
             (QStringList{u"3"_s, u"5"_s, u"13"_s, u"25"_s}));

    show.click("Command1"); // then taken back with Ctrl+Z
    QCOMPARE(show.shown("Text3"), u"16"_s);
    QTest::keyClick(kit_test::child<QPushButton>(show.host(), "Command1"), Qt::Key_Z,
                    Qt::ControlModifier);
    QCOMPARE(show.shown("Text3"), u"13"_s);
    QCOMPARE(show.reports, QStringList{});
}

void TestAudienceScreen::calculatorShowsWhatTheKeysDid() {
    Show show(u"reckoner"_s);
    QVERIFY(show.showActive());
    show.pressF12();
    show.type("Text1", u"12"_s);
    QCOMPARE(show.shown("Text1"), QString());
    show.click("Command1"); // "+" empties the box, and so it is shown
    QCOMPARE(show.shown("Text1"), QString());
    show.type("Text1", u"3"_s);
    QCOMPARE(show.shown("Text1"), QString());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(show.shown("Text1"), u"15"_s);
}

void TestAudienceScreen::newPairClearsBothScreens() {
    Show show(u"big"_s);
    show.host().setAnswerer([](const QString&) { return true; });
    QVERIFY(show.showActive());
    show.pressF12();
    show.type("Text1", u"чай"_s);
    show.click("Command1");
    QCOMPARE(show.shown("Text1"), u"чай"_s);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier);

    QCOMPARE(show.shown("Text1"), QString());
    QCOMPARE(show.shown("Text2"), QString());
}

// Totals that another scoreboard wrote reach the hall as soon as this one shows them.
void TestAudienceScreen::followedTotalsAreRevealed() {
    Show idle(u"triple"_s);
    Show playing(u"wrong"_s);
    QVERIFY(idle.showActive());
    idle.click("Command1"); // totals shown: 10 and 20
    idle.pressF12();
    idle.type("Text1", u"7"_s); // typed, not revealed
    playing.type("Text1", u"1"_s);
    playing.type("Text2", u"2"_s);
    playing.click("Command1");

    static_cast<scoreboard::Scoreboard*>(idle.opened.behaviour.get())->follower().look();

    QCOMPARE(idle.shown("Text3"), u"11"_s);
    QCOMPARE(idle.shown("Text4"), u"22"_s);
    QCOMPARE(idle.reports + playing.reports, QStringList{});
}

// The message of a failing click is over the host's window, never over the hall's; the hall
// sees the form as the failed click left it.
void TestAudienceScreen::failingClickShowsWhatItWroteAndItsMessageOverTheHost() {
    Show show(u"finale"_s);
    show.host().setErrorReporter(nullptr); // the real message box
    QVERIFY(show.showActive());
    show.pressF12();
    show.type("Text1", u"Гуньку"_s);
    show.click("Command1");
    show.type("Text2", u"много"_s); // a points box that is no number
    QWidget* messageParent = nullptr;
    QString message;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        messageParent = box->parentWidget();
        message = box->text();
        box->accept();
    });
    show.click("Command6");
    QCOMPARE(messageParent, &show.host());
    QVERIFY2(message.contains(u"«много»"_s), qPrintable(message));
    QCOMPARE(show.shown("Text2"), u"много"_s); // the click showed the form as it stands
    QCOMPARE(show.shown("Text11"), QString());
}

void TestAudienceScreen::closesWhenItsScreenGoes() {
    Show show(u"triple"_s);
    QVERIFY(show.showActive());
    show.pressF12();
    QScreen* other = nullptr;
    for (QScreen* screen : QGuiApplication::screens())
        if (screen != show.hall()->screen())
            other = screen;
    if (other) {
        show.audience().screenGone(other); // another screen going changes nothing
        QVERIFY(show.audience().isOpen());
    }
    show.audience().screenGone(show.hall()->screen());
    QVERIFY(!show.audience().isOpen());
    QVERIFY(show.host().isVisible());
    show.pressF12(); // and opens again on what is there
    QVERIFY(show.audience().isOpen());
}

void TestAudienceScreen::closesWithTheHostsWindow() {
    Show show(u"big"_s);
    QVERIFY(show.showActive());
    show.pressF12();
    QVERIFY(show.hall()->isVisible());
    show.host().close();
    QVERIFY(!show.audience().isOpen());
}

// The host's window goes on alone when an audience screen of it is gone first: its clicks still
// reveal, to no one.
void TestAudienceScreen::goneBeforeItsHostsWindow() {
    Show show(u"finale"_s);
    QVERIFY(show.showActive());
    auto gone = std::make_unique<kit::AudienceScreen>(show.host());
    gone->setOpen(true);
    gone.reset();
    show.type("Text1", u"Гуньку"_s);
    show.click("Command1");
    QCOMPARE(kit_test::child<QLineEdit>(show.host(), "Text2")->text(), u"35"_s);
    QVERIFY(show.host().revealed() == show.host().state());
    QCOMPARE(show.reports, QStringList{});
}

KIT_TEST_MAIN(TestAudienceScreen)
#include "tst_audience_screen.moc"
