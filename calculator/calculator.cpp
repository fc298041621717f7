/*
 * Wires the calculator's four buttons and its Enter key to the arithmetic. «+» stores the box's
 * number as a whole first operand and empties the box. «=» adds the box's number to that operand,
 * then shows and keeps the sum. «х 2» and «х 3» show the kept sum multiplied. Each step first
 * settles the box, and after every click except «=» the focus returns to the box with its text
 * selected.
 */
#include "calculator/calculator.h"

#include "calculator/calculator_controls.h"
#include "forms/conversions.h"
#include "host/host_window.h"

#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace calculator {

Calculator::Calculator(kit::HostWindow& host)
    : m_window(host.window()) {
    m_window.onClick(control::Command1, [this] {
        keepFirstOperand();
        backToTheBox();
    });
    m_window.onClick(control::Command4, [this] { showSum(); });
    m_window.onClick(control::Command2, [this] {
        showStoredTimes(2);
        backToTheBox();
    });
    m_window.onClick(control::Command3, [this] {
        showStoredTimes(3);
        backToTheBox();
    });
    host.addKeys(keys());
}

// Enter clicks «=», which reveals.
kit::WindowKeys Calculator::keys() {
    return {{.keys = u"Enter в поле числа"_s,
             .does = u"«=»"_s,
             .actions = {{.press = kit::EnterIn{control::Text1},
                          .run = [this] { m_window.click(control::Command4); }}},
             .reveal = kit::Reveal::No}};
}

// The next number is typed at once, over what the box shows, and Enter gives "=".
void Calculator::backToTheBox() {
    m_window.focus(control::Text1);
    m_window.control<QLineEdit>(control::Text1)->selectAll();
}

void Calculator::keepFirstOperand() {
    m_window.settle(control::Text1);
    const QString typed = m_window.text(control::Text1);
    // The number becomes a 16-bit whole number here, so any fraction typed before «+» never
    // reaches the sum.
    m_firstOperand = kit::shortFromNumber(kit::numberFromText(typed));
    m_window.setText(control::Text1, QString());
}

void Calculator::showSum() {
    m_window.settle(control::Text1);
    const QString typed = m_window.text(control::Text1);
    m_secondOperand = kit::LooseValue(kit::numberFromText(typed));
    m_storedResult = kit::addValues(kit::LooseValue(m_firstOperand), m_secondOperand);
    m_window.setText(control::Text1, kit::textFromValue(m_storedResult));
}

void Calculator::showStoredTimes(int times) {
    // The stored sum is multiplied, never the shown text; the product is not kept.
    m_window.settle(control::Text1);
    // The product comes from the sum kept by the last «=»: after 4 «+» 5 «=», «х 3» shows 27
    // whatever the box now holds, and pressing «х 3» again shows 27 again.
    const kit::LooseValue product =
        kit::multiplyValues(kit::LooseValue(static_cast<std::int16_t>(times)), m_storedResult);
    m_window.setText(control::Text1, kit::textFromValue(product));
}

} // namespace calculator
