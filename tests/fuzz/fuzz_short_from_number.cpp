// The 16-bit conversion on every double: the nearest whole number, halves away from zero,
// or a refusal outside -32768..32767; its text reads back as the same number.
#include "forms/conversions.h"
#include "fuzz_input.h"
#include "messages/kit_error.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    const double value = input.number();
    std::int16_t whole = 0;
    try {
        whole = kit::shortFromNumber(value);
    } catch (const kit::KitError&) {
        const double rounded = std::round(value);
        if (rounded >= -32768 && rounded <= 32767)
            fuzz::broken("a number within range refused");
        return 0;
    }
    if (std::fabs(value - whole) > 0.5 ||
        (std::fabs(value - whole) == 0.5 && std::fabs(double(whole)) < std::fabs(value)))
        fuzz::broken("not the nearest whole number, halves away from zero");
    if (kit::numberFromText(kit::textFromShort(whole)) != whole)
        fuzz::broken("the text of a 16-bit number reads back as another number");
    return 0;
}
