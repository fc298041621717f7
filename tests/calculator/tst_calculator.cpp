/*
 * Drives the calculator form through a HostWindow with a Calculator attached to it, and checks
 * what the box shows, the operands the calculator keeps, the handling of refused input, the
 * window's layout and accessibility. init builds the host, window and calculator afresh for each
 * test and routes error messages into m_reports. cleanup destroys the calculator before the host
 * it was built on. All input goes through press, so each data row reads as a plain sequence of
 * keys.
 */
#include "accessibility_check.h"
#include "calculator/calculator.h"
#include "calculator/calculator_controls.h"
#include "calculator/calculator_form.h"
#include "host/host_window.h"
#include "kit_test.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;
namespace control = calculator::control;

class TestCalculator : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void keys_data();
    void keys();
    void fractionKeptInTheSecondOperandOnly();
    void buttonsGiveTheBoxBackSelected_data();
    void buttonsGiveTheBoxBackSelected();
    void refusalsLeaveTheStateAsItWas_data();
    void refusalsLeaveTheStateAsItWas();
    void windowMatchesItsDescription();
    void screenReaderNamesEveryControl();

private:
    // Types into the box where a key is a text, clicks where it is a button's caption, and
    // presses Enter in the box for "Enter".
    void press(const QString& key);
    // Text1 is the box that both takes typed numbers and shows results.
    QLineEdit* box() const { return m_window->control<QLineEdit>(control::Text1); }

    std::unique_ptr<kit::HostWindow> m_host;
    kit::FormWindow* m_window = nullptr; // the host's
    // cleanup resets this before m_host, so the calculator never outlives the host it was given.
    std::unique_ptr<calculator::Calculator> m_calculator;
    // Filled by the window's error reporter and emptied in init, so tests can count refusals and
    // match their wording.
    QStringList m_reports;
};

void TestCalculator::init() {
    m_host = std::make_unique<kit::HostWindow>(calculator::calculatorForm);
    m_window = &m_host->window();
    m_calculator = std::make_unique<calculator::Calculator>(*m_host);
    m_reports.clear();
    // The lambda captures this; the window holding it is destroyed with m_host in cleanup.
    m_window->setErrorReporter([this](const QString& message) { m_reports << message; });
}

void TestCalculator::cleanup() {
    m_calculator.reset();
    m_host.reset();
}

void TestCalculator::press(const QString& key) {
    // Keys match the buttons' captions, which use the Cyrillic х, so callers must pass that letter
    // too.
    const QHash<QString, const char*> buttons{
        {u"+"_s, "Command1"}, {u"х 2"_s, "Command2"}, {u"х 3"_s, "Command3"}, {u"="_s, "Command4"}};
    if (key == u"Enter"_s) { // in the box, as the host types
        box()->setFocus();
        QTest::keyClick(box(), Qt::Key_Return);
        return;
    }
    if (buttons.contains(key)) {
        QTest::mouseClick(kit_test::child<QPushButton>(*m_window, buttons[key]), Qt::LeftButton);
        return;
    }
    box()->selectAll(); // what is typed replaces what is shown
    kit_test::typeText(box(), key);
}

// Each row gives the keys and, for every key, what the box shows after it. + empties the box. =
// adds the stored first operand to the shown number, so repeated = goes 15, 27, 39. х 2 and х 3
// multiply the stored sum 15, not the shown value, so a second х 2 still shows 30.
void TestCalculator::keys_data() {
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("shown"); // the box after each key
    QTest::newRow("12 + 3 =") << QStringList{u"12"_s, u"+"_s, u"3"_s, u"="_s}
                              << QStringList{u"12"_s, QString(), u"3"_s, u"15"_s};
    QTest::newRow("= again adds the first operand again")
        << QStringList{u"12"_s, u"+"_s, u"3"_s, u"="_s, u"="_s, u"="_s}
        << QStringList{u"12"_s, QString(), u"3"_s, u"15"_s, u"27"_s, u"39"_s};
    QTest::newRow("х 2 and х 3 multiply the stored sum")
        << QStringList{u"12"_s, u"+"_s, u"3"_s, u"="_s, u"х 2"_s, u"х 2"_s, u"х 3"_s}
        << QStringList{u"12"_s, QString(), u"3"_s, u"15"_s, u"30"_s, u"30"_s, u"45"_s};
    QTest::newRow("= reads the shown product")
        << QStringList{u"12"_s, u"+"_s, u"3"_s, u"="_s, u"х 2"_s, u"="_s}
        << QStringList{u"12"_s, QString(), u"3"_s, u"15"_s, u"30"_s, u"42"_s};
    QTest::newRow("= before any +") << QStringList{u"5"_s, u"="_s} << QStringList{u"5"_s, u"5"_s};
    // With no = yet, the stored sum is 0, so both products show 0.
    QTest::newRow("х 2 before any =")
        << QStringList{u"х 2"_s, u"х 3"_s} << QStringList{u"0"_s, u"0"_s};
    QTest::newRow("+ empties whatever the box held")
        << QStringList{u"-7"_s, u"+"_s, u"10"_s, u"="_s}
        << QStringList{u"-7"_s, QString(), u"10"_s, u"3"_s};
    QTest::newRow("Enter is =") << QStringList{u"12"_s, u"+"_s, u"3"_s, u"Enter"_s, u"Enter"_s}
                                << QStringList{u"12"_s, QString(), u"3"_s, u"15"_s, u"27"_s};
    QTest::newRow("fractional sum") << QStringList{u"1"_s, u"+"_s, u"0,5"_s, u"="_s}
                                    << QStringList{u"1"_s, QString(), u"0,5"_s, u"1,5"_s};
}

void TestCalculator::keys() {
    QFETCH(QStringList, keys);
    QFETCH(QStringList, shown);
    QStringList seen;
    for (const QString& key : keys) {
        press(key);
        seen << box()->text();
    }
    QCOMPARE(seen, shown);
    QVERIFY(m_reports.isEmpty());
}

void TestCalculator::buttonsGiveTheBoxBackSelected_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("shown");
    QTest::newRow("+") << u"+"_s << QString();
    QTest::newRow("х 2") << u"х 2"_s << u"30"_s;
    QTest::newRow("х 3") << u"х 3"_s << u"45"_s;
}

// After "+", "х 2" or "х 3" the next number is typed at once over what the box shows.
void TestCalculator::buttonsGiveTheBoxBackSelected() {
    QFETCH(QString, button);
    QFETCH(QString, shown);
    // Focus and selection are only meaningful on an active window, so this test waits for
    // activation.
    m_window->show();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    for (const QString& key : {u"12"_s, u"+"_s, u"3"_s, u"="_s})
        press(key);

    press(button);

    // Typing 7 must replace everything, which shows the whole text was selected; for + the box is
    // already empty.
    QCOMPARE(QApplication::focusWidget(), box());
    QCOMPARE(box()->text(), shown);
    QCOMPARE(box()->selectedText(), shown);
    kit_test::typeText(box(), u"7"_s);
    QCOMPARE(box()->text(), u"7"_s);
}

// The first operand is kept as a whole number while the second keeps its fraction, so swapping 2,6
// and 1,5 changes the sum. Pressing + with 2,5 stores 3.
void TestCalculator::fractionKeptInTheSecondOperandOnly() {
    for (const QString& key : {u"2,6"_s, u"+"_s, u"1,5"_s, u"="_s})
        press(key);
    QCOMPARE(box()->text(), u"4,5"_s); // 3 (2,6 made whole) + 1,5
    QCOMPARE(int(m_calculator->firstOperand()), 3);
    for (const QString& key : {u"1,5"_s, u"+"_s, u"2,6"_s, u"="_s})
        press(key);
    QCOMPARE(box()->text(), u"4,6"_s); // 2 (1,5 halves away from zero) + 2,6
    press(u"2,5"_s);
    press(u"+"_s);
    QCOMPARE(int(m_calculator->firstOperand()), 3);
}

// A text that is not a number is named in «» in the report. 40000 is refused by + as переполнение.
void TestCalculator::refusalsLeaveTheStateAsItWas_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("complaint");
    QTest::newRow("+ with no number") << u"abc"_s << u"+"_s << u"«abc»"_s;
    QTest::newRow("+ out of range") << u"40000"_s << u"+"_s << u"переполнение"_s;
    QTest::newRow("= with no number") << u"5о"_s << u"="_s << u"«5о»"_s;
    QTest::newRow("Enter with no number") << u"5о"_s << u"Enter"_s << u"«5о»"_s;
}

// After one refusal the box still shows the typed text, and the operands 12 and 3 and the stored
// result 15 are unchanged, so х 2 still gives 30.
void TestCalculator::refusalsLeaveTheStateAsItWas() {
    QFETCH(QString, typed);
    QFETCH(QString, button);
    QFETCH(QString, complaint);
    for (const QString& key : {u"12"_s, u"+"_s, u"3"_s, u"="_s})
        press(key);
    press(typed);
    press(button);
    QCOMPARE(m_reports.size(), 1);
    QVERIFY2(m_reports.first().contains(complaint), qPrintable(m_reports.first()));
    QCOMPARE(box()->text(), typed);
    QCOMPARE(int(m_calculator->firstOperand()), 12);
    QCOMPARE(m_calculator->secondOperand().doubleValue(), 3.0);
    QCOMPARE(m_calculator->storedResult().doubleValue(), 15.0);
    press(u"х 2"_s); // and the calculator goes on
    QCOMPARE(box()->text(), u"30"_s);
}

// Checks title, size, background, the box's place, colour, alignment, font and initial focus, then
// each button's caption, place and font. className must be exactly QPushButton, so no graphical
// subclass is used here.
void TestCalculator::windowMatchesItsDescription() {
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QCOMPARE(m_window->windowTitle(), u"Калькулятор"_s);
    QCOMPARE(m_window->size(), QSize(349, 140));
    QCOMPARE(m_window->palette().color(QPalette::Window), QColor(255, 128, 0));
    QCOMPARE(box()->geometry(), QRect(24, 16, 209, 44));
    QCOMPARE(box()->palette().color(QPalette::Text), QColor(0, 0, 0xC0));
    QCOMPARE(box()->alignment(), Qt::AlignCenter);
    QCOMPARE(box()->font().pointSizeF(), 20.25);
    QCOMPARE(m_window->focusWidget(), box());
    const QList<std::tuple<kit::ControlName, QString, QRect>> buttons{
        {control::Command1, u"+"_s, QRect(272, 24, 49, 33)},
        {control::Command2, u"\u0445 2"_s, QRect(24, 80, 97, 33)}, // the Cyrillic х
        {control::Command3, u"\u0445 3"_s, QRect(144, 80, 89, 33)},
        {control::Command4, u"="_s, QRect(272, 80, 49, 33)}};
    for (const auto& [name, caption, place] : buttons) {
        auto* button = m_window->control<QPushButton>(name);
        QCOMPARE(button->text(), caption);
        QCOMPARE(button->geometry(), place);
        QCOMPARE(button->font().pointSizeF(), 20.25);
        QCOMPARE(button->metaObject()->className(), "QPushButton"); // a standard button
    }
}

void TestCalculator::screenReaderNamesEveryControl() {
    kit_test::checkAccessibleControls(*m_window);
}

KIT_TEST_MAIN(TestCalculator)
#include "tst_calculator.moc"
