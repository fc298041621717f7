// The operations on loose values, on any two values of any kinds: sums and products either
// refuse or give a value that does not depend on the order, and every value equals itself.
#include "forms/conversions.h"
#include "forms/loose_value.h"
#include "fuzz_input.h"
#include "messages/kit_error.h"

#include <cmath>
#include <optional>

namespace {

// One byte, taken modulo 4, picks the kind: 0 an empty value, 1 a 16-bit number from the next two
// bytes, 2 a double from the next eight, anything else text of up to 40 bytes.
kit::LooseValue valueFrom(fuzz::Input& input) {
    switch (input.byte() % 4) {
    case 0:
        return kit::LooseValue();
    case 1:
        return kit::LooseValue(std::int16_t(input.byte() << 8 | input.byte()));
    case 2: {
        const double number = input.number();
        // A non-finite double becomes 0.0, so every Double value made here is finite.
        return std::isfinite(number) ? kit::LooseValue(number) : kit::LooseValue(0.0);
    }
    default:
        return kit::LooseValue(input.text(40));
    }
}

using Operation = kit::LooseValue (*)(const kit::LooseValue&, const kit::LooseValue&);

std::optional<kit::LooseValue> attempt(Operation operation, const kit::LooseValue& a,
                                       const kit::LooseValue& b) {
    kit::clearFloatFlags();
    // Only a KitError counts as a refusal and gives no value; any other exception ends the run as
    // a crash.
    try {
        return operation(a, b);
    } catch (const kit::KitError&) {
        return std::nullopt;
    }
}

bool isNumber(const kit::LooseValue& value) {
    return value.kind() == kit::LooseValue::Kind::Short ||
           value.kind() == kit::LooseValue::Kind::Double;
}

// Both orders must refuse, or both must give equal values that are Short, Double or empty.
void checkOrderDoesNotMatter(Operation operation, const kit::LooseValue& a,
                             const kit::LooseValue& b) {
    const auto forth = attempt(operation, a, b);
    const auto back = attempt(operation, b, a);
    if (forth.has_value() != back.has_value())
        fuzz::broken("refused in one order only");
    if (!forth)
        return;
    if (!isNumber(*forth) && !forth->isEmpty())
        fuzz::broken("a sum or product that is no number");
    // The result's text is still made, so a result that text conversion cannot handle shows up as
    // a crash.
    if (!kit::valuesEqual(*forth, *back))
        fuzz::broken("a result that depends on the order");
    (void)kit::textFromValue(*forth);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    // Both values come from the same bytes, one after the other: b takes what a left, and runs of
    // short input give zeros.
    const kit::LooseValue a = valueFrom(input);
    const kit::LooseValue b = valueFrom(input);
    checkOrderDoesNotMatter(kit::addValues, a, b);
    checkOrderDoesNotMatter(kit::multiplyValues, a, b);
    // Equality must be reflexive and symmetric for any two values, including those the operations
    // refused.
    if (!kit::valuesEqual(a, a) || !kit::valuesEqual(b, b))
        fuzz::broken("a value that does not equal itself");
    if (kit::valuesEqual(a, b) != kit::valuesEqual(b, a))
        fuzz::broken("equality that depends on the order");
    (void)kit::textFromValue(a);
    return 0;
}
