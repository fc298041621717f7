#pragma once

#include <QString>
#include <cstdint>

namespace kit {

// Reads a decimal number: optional sign, a decimal point or comma, an optional exponent and
// blanks around it. Empty or blank text is 0. Any other text, and any number beyond the
// range of a double, is refused with a message that names the text.
double numberFromText(const QString& text);

// Rounds to the nearest whole number, halves away from zero. Outside -32768..32767 it is
// refused as an overflow.
std::int16_t shortFromNumber(double number);

QString textFromShort(std::int16_t number);

// A whole number as plain decimal digits; a fraction with the decimal comma, in the shortest
// form that reads back as the very same double. numberFromText reads every text it writes.
QString textFromNumber(double number);

// The processor's floating-point flags: cleared at every read or write of a control's
// property, checked after inline sums of doubles. checkFloat refuses the sum if invalid
// operation, division by zero or overflow was raised since (or if the sum is not finite);
// underflow and inexact do not count. It hands the sum back so that the addition has to be
// done before the flags are read.
void clearFloatFlags();
double checkFloat(double sum);

} // namespace kit
