/*
 * Arithmetic and comparison on LooseValue: empty and short operands stay whole, while any double
 * or text operand makes the operation floating point. A whole result outside the int16 range
 * widens to a double instead of wrapping, and a non-finite double result is a KitError. Empty
 * counts as 0 in arithmetic and as an empty text against text.
 */
#include "forms/loose_value.h"

#include "forms/conversions.h"
#include "messages/kit_error.h"

#include <cmath>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace kit {
namespace {

using Kind = LooseValue::Kind;

bool isWhole(const LooseValue& value) {
    return value.kind() == Kind::Empty || value.kind() == Kind::Short;
}

int wholeNumber(const LooseValue& value) {
    return value.isEmpty() ? 0 : value.shortValue();
}

double number(const LooseValue& value) {
    switch (value.kind()) {
    case Kind::Empty:
        return 0.0;
    case Kind::Short:
        return value.shortValue();
    case Kind::Double:
        return value.doubleValue();
    case Kind::Text:
        // Converting a text may throw a KitError, which valuesEqual catches and the arithmetic
        // lets through.
        return numberFromText(value.textValue());
    }
    return 0.0;
}

LooseValue fromWhole(int result) {
    constexpr int lowest = std::numeric_limits<std::int16_t>::min();
    constexpr int highest = std::numeric_limits<std::int16_t>::max();
    if (result >= lowest && result <= highest)
        return LooseValue(static_cast<std::int16_t>(result));
    // For example, 30000 + 30000 = 60000 exceeds 32767 and comes back as the double 60000; two
    // int16 values always add and multiply within int.
    return LooseValue(static_cast<double>(result)); // a 16-bit overflow widens, never wraps
}

LooseValue fromDouble(double result) {
    // For example, 1e308 × 10 is infinite and becomes this error instead of a value.
    if (!std::isfinite(result)) {
        throw KitError(u"Результат вышел за пределы допустимых чисел (переполнение).\n"
                       u"Исправьте слишком большие числа и нажмите кнопку ещё раз."_s);
    }
    return LooseValue(result);
}

} // namespace

LooseValue addValues(const LooseValue& a, const LooseValue& b) {
    if (isWhole(a) && isWhole(b))
        return fromWhole(wholeNumber(a) + wholeNumber(b));
    return fromDouble(number(a) + number(b));
}

LooseValue multiplyValues(const LooseValue& a, const LooseValue& b) {
    if (isWhole(a) && isWhole(b))
        return fromWhole(wholeNumber(a) * wholeNumber(b));
    return fromDouble(number(a) * number(b));
}

bool valuesEqual(const LooseValue& a, const LooseValue& b) {
    const bool aText = a.kind() == Kind::Text;
    const bool bText = b.kind() == Kind::Text;
    if (aText && bText)
        return a.textValue() == b.textValue();
    // Empty against text compares as text, so it equals only an empty text.
    if (a.isEmpty() && bText)
        return b.textValue().isEmpty();
    if (aText && b.isEmpty())
        return a.textValue().isEmpty();
    try {
        // Every other pairing compares numbers, so a short and a text are equal when the text
        // converts to the same number.
        return number(a) == number(b);
    } catch (const KitError&) {
        return false; // a text that is no number equals no number
    }
}

QString textFromValue(const LooseValue& value) {
    switch (value.kind()) {
    case Kind::Empty:
        return QString();
    case Kind::Short:
        return textFromShort(value.shortValue());
    case Kind::Double:
        return textFromNumber(value.doubleValue());
    case Kind::Text:
        return value.textValue();
    }
    return QString();
}

} // namespace kit
