// The number parser on any text: it reads a finite number or refuses with a message, and what
// it reads comes back the same through the number's text.
#include "forms/conversions.h"
#include "fuzz_input.h"
#include "messages/kit_error.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    double value = 0;
    try {
        value = kit::numberFromText(text);
    } catch (const kit::KitError& error) {
        if (error.message().isEmpty())
            fuzz::broken("a refusal without a message");
        return 0;
    }
    if (!std::isfinite(value))
        fuzz::broken("a number that is not finite");
    if (kit::numberFromText(kit::textFromNumber(value)) != value)
        fuzz::broken("the number's text reads back as another number");
    return 0;
}
