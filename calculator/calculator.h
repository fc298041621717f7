#pragma once

#include "forms/loose_value.h"
#include "host/form_window.h"
#include "host/window_keys.h"

#include <cstdint>

namespace kit {
class HostWindow;
}

namespace calculator {

// The four clicks of the calculator and the form variables they keep.
class Calculator {
public:
    // The calculator's clicks and keys in `host`'s window, its help in the host's help.
    explicit Calculator(kit::HostWindow& host);

    void keepFirstOperand();         // "+"
    void showSum();                  // "="
    void showStoredTimes(int times); // "х 2", "х 3"

    // Its one key, Enter: bound in the window, and named by F1.
    kit::WindowKeys keys();

    std::int16_t firstOperand() const { return m_firstOperand; }
    const kit::LooseValue& secondOperand() const { return m_secondOperand; }
    const kit::LooseValue& storedResult() const { return m_storedResult; }

private:
    void backToTheBox();

    kit::FormWindow& m_window;
    std::int16_t m_firstOperand = 0; // a whole number: its fraction does not survive "+"
    kit::LooseValue m_secondOperand;
    kit::LooseValue m_storedResult;
};

} // namespace calculator
