// Every double: a finite one is written in digits, the decimal comma and perhaps an exponent,
// and reads back as exactly the same double; one that is not finite is refused.
#include "forms/conversions.h"
#include "fuzz_input.h"
#include "messages/kit_error.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    const double value = input.number();
    QString text;
    try {
        text = kit::textFromNumber(value);
    } catch (const kit::KitError&) {
        if (std::isfinite(value))
            fuzz::broken("a finite number refused");
        return 0;
    }
    if (!std::isfinite(value))
        fuzz::broken("a number that is not finite written");
    for (const QChar c : text)
        if (!(c.isDigit() || c == u',' || c == u'-' || c == u'+' || c == u'e'))
            fuzz::broken("a character that is not part of a number");
    if (kit::numberFromText(text) != value)
        fuzz::broken("the text reads back as another number");
    const bool whole = std::trunc(value) == value && std::fabs(value) < 1e21;
    if (whole && (text.contains(u',') || text.contains(u'e')))
        fuzz::broken("a whole number not written in plain digits");
    return 0;
}
