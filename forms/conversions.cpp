/*
 * Converts between the text in a form's boxes and numbers, refusing bad input by throwing KitError
 * with a message for the user that names the text. Text is read with a point or a comma and
 * written back with a comma; numbers become 16-bit integers by rounding; and a pair of calls
 * around a sum of doubles detects overflow through the floating-point flags.
 */
#include "forms/conversions.h"

#include "messages/kit_error.h"
#include "messages/message_words.h"

#include <QRegularExpression>
#include <algorithm>
#include <cfenv>
#include <charconv>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace kit {
namespace {

[[noreturn]] void refuseNotANumber(const QString& text) {
    throw KitError(u"%1 — не число.\nВпишите число цифрами, например 12 или 2,5, "
                   u"и нажмите кнопку ещё раз."_s.arg(quotedText(text)));
}

[[noreturn]] void refuseOutOfRange(const QString& text) {
    throw KitError(u"%1 — число вне допустимых пределов.\nВпишите число поменьше "
                   u"и нажмите кнопку ещё раз."_s.arg(quotedText(text)));
}

// Accepts "5.", ",5" and "1e3", but neither a lone point nor an exponent without digits.
bool looksLikeDecimal(const QString& trimmed) {
    // ASCII digits only: other scripts' digits and look-alike letters are not numbers here.
    static const QRegularExpression decimal(
        uR"(^[+-]?([0-9]+([.,][0-9]*)?|[.,][0-9]+)([eE][+-]?[0-9]+)?$)"_s);
    return decimal.match(trimmed).hasMatch();
}

// Whether a decimal number that no double can hold lies below the smallest one, rather than
// above the largest: the place of its first significant digit, plus its exponent.
bool belowSmallestDouble(const QByteArray& ascii) {
    const qsizetype exponentAt = std::max(ascii.indexOf('e'), ascii.indexOf('E'));
    const QByteArray mantissa = exponentAt < 0 ? ascii : ascii.first(exponentAt);
    long long exponent = 0;
    if (exponentAt >= 0) {
        const QByteArray digits = ascii.sliced(exponentAt + 1);
        // The exponent is capped at 10^9 so that a long run of digits cannot overflow; any
        // exponent that large is already far past a double's range.
        for (const char c : digits)
            if (c >= '0' && c <= '9')
                exponent = std::min(exponent * 10 + (c - '0'), 1'000'000'000LL);
        if (digits.startsWith('-'))
            exponent = -exponent;
    }
    const qsizetype point = mantissa.contains('.') ? mantissa.indexOf('.') : mantissa.size();
    qsizetype first = 0;
    while (first < mantissa.size() && (mantissa[first] < '1' || mantissa[first] > '9'))
        ++first;
    // For "0.001e-400" the point is at 1 and the first significant digit at 4, so the place is -3
    // and the sum -403, below; for "123e400" the place is 2. A sign is skipped along with the
    // zeros.
    const qsizetype place = first < point ? point - first - 1 : point - first;
    return place + exponent < 0;
}

QString fromChars(const char* first, const char* last) {
    QString text = QString::fromLatin1(first, last - first);
    text.replace(u'.', u',');
    return text;
}

} // namespace

double numberFromText(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0.0;
    if (!looksLikeDecimal(trimmed))
        refuseNotANumber(text);

    // The regular expression has already confined the text to ASCII, and the comma becomes the
    // point that from_chars expects.
    QByteArray ascii = trimmed.toLatin1().replace(',', '.');
    const char* first = ascii.constData();
    if (*first == '+')
        ++first; // from_chars takes no plus sign
    double value = 0.0;
    const auto [end, error] = std::from_chars(first, ascii.constData() + ascii.size(), value);
    // A number too small for a double is 0, the nearest double to it ("1e-400" is 0).
    if (error == std::errc::result_out_of_range && belowSmallestDouble(ascii))
        return 0.0;
    if (error == std::errc::result_out_of_range || !std::isfinite(value))
        refuseOutOfRange(text);
    if (error != std::errc() || end != ascii.constData() + ascii.size())
        refuseNotANumber(text);
    return value;
}

std::int16_t shortFromNumber(double number) {
    const double rounded = std::round(number); // halves away from zero
    // Written negated so that NaN, for which both comparisons are false, is refused too; 32767.5
    // rounds to 32768 and is refused.
    if (!(rounded >= -32768.0 && rounded <= 32767.0)) {
        throw KitError(u"Число %1 не помещается в пределы от -32768 до 32767 (переполнение).\n"
                       u"Исправьте очки и нажмите кнопку ещё раз."_s.arg(textFromNumber(number)));
    }
    return static_cast<std::int16_t>(rounded);
}

QString textFromShort(std::int16_t number) {
    return QString::number(number);
}

QString textFromNumber(double number) {
    if (!std::isfinite(number))
        throw KitError(u"Число вне допустимых пределов (переполнение).\n"
                       u"Исправьте слишком большие числа и нажмите кнопку ещё раз."_s);
    if (number == 0.0)
        return u"0"_s; // negative zero too

    // Plain digits read best; the exponent form only where they would run very long.
    const double magnitude = std::fabs(number);
    const bool plain = magnitude >= 1e-5 && magnitude < 1e21;
    char buffer[400];
    // In either form the digits are the shortest that read back as the same double: 0.1 gives
    // "0,1", while 1e21 gives "1e+21" and 0.000001 gives "1e-06".
    const auto result =
        plain ? std::to_chars(buffer, std::end(buffer), number, std::chars_format::fixed)
              : std::to_chars(buffer, std::end(buffer), number);
    return fromChars(buffer, result.ptr);
}

void clearFloatFlags() {
    std::feclearexcept(FE_ALL_EXCEPT);
}

// Expects clearFloatFlags to have been called just before the sum; otherwise flags raised earlier
// would be blamed on it.
double checkFloat(double sum) {
    const bool raised = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW) != 0;
    if (raised || !std::isfinite(sum)) {
        throw KitError(u"Сумма вышла за пределы допустимых чисел (переполнение).\n"
                       u"Исправьте слишком большие числа и нажмите кнопку ещё раз."_s);
    }
    return sum;
}

} // namespace kit
