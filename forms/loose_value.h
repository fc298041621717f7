#pragma once

#include <QString>
#include <cstdint>
#include <variant>

namespace kit {

// The tagged value that form variables and temporaries hold: empty, a 16-bit integer,
// a double or a text. A default-constructed value is empty.
class LooseValue {
public:
    enum class Kind { Empty, Short, Double, Text };

    LooseValue() = default;
    explicit LooseValue(std::int16_t value)
        : m_value(value) {}
    explicit LooseValue(double value)
        : m_value(value) {}
    explicit LooseValue(QString value)
        : m_value(std::move(value)) {}

    Kind kind() const { return static_cast<Kind>(m_value.index()); }
    bool isEmpty() const { return kind() == Kind::Empty; }

    // Each accessor expects the value to be of its kind.
    std::int16_t shortValue() const { return std::get<std::int16_t>(m_value); }
    double doubleValue() const { return std::get<double>(m_value); }
    const QString& textValue() const { return std::get<QString>(m_value); }

private:
    std::variant<std::monostate, std::int16_t, double, QString> m_value;
};

// Sum and product of two loose values. An empty operand counts as 0 and takes the other
// operand's kind; a text operand is read as a number. Two 16-bit operands give a 16-bit
// result while it fits and a double otherwise; anything with a double gives a double.
// A result beyond the range of a double is refused.
LooseValue addValues(const LooseValue& a, const LooseValue& b);
LooseValue multiplyValues(const LooseValue& a, const LooseValue& b);

// Two texts are equal only when they hold the same characters, case included; two numbers
// when their values are equal. Empty equals the empty text and 0. A number and a text are
// equal when the text reads as that number.
bool valuesEqual(const LooseValue& a, const LooseValue& b);

// Empty gives the empty text, a number its text form (textFromNumber), a text itself.
QString textFromValue(const LooseValue& value);

} // namespace kit
