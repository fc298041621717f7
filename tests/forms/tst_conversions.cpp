/*
 * Checks the kit's conversions between text and numbers in both directions, the rounding of
 * doubles into 16-bit integers, and the check on floating-point flags. Text may use a comma or a
 * point as the decimal separator and may have blanks around it; numbers are written back with a
 * comma. Values too small for a double read as 0, while too-large or malformed text throws
 * kit::KitError with the text quoted in «». Each _data slot builds the rows that its namesake runs
 * once per row. The checkFloat tests clear the flags first, because raised flags stay in the
 * floating-point environment until they are cleared.
 */
#include "forms/conversions.h"
#include "messages/kit_error.h"

#include <QTest>
#include <cfenv>
#include <cmath>
#include <limits>

using namespace Qt::Literals::StringLiterals;

class TestConversions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void numberFromTextReads_data();
    void numberFromTextReads();
    void numberFromTextRefuses_data();
    void numberFromTextRefuses();
    void longRefusedTextIsCutBetweenCharacters();
    void textFromNumberWrites_data();
    void textFromNumberWrites();
    void textFromNumberReadsBack_data();
    void textFromNumberReadsBack();
    void shortFromNumberRounds_data();
    void shortFromNumberRounds();
    void shortFromNumberRefuses_data();
    void shortFromNumberRefuses();
    void textFromShortWritesDigits();
    void checkFloatRefusesRaisedFlags_data();
    void checkFloatRefusesRaisedFlags();
    void checkFloatPassesFiniteSums();
};

void TestConversions::numberFromTextReads_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");
    QTest::newRow("digits") << u"35"_s << 35.0;
    // A null QString reads as 0 rather than being refused, the same as blank text on the next row.
    QTest::newRow("empty is 0") << QString() << 0.0;
    QTest::newRow("blank is 0") << u"   "_s << 0.0;
    QTest::newRow("blanks around") << u"  12 "_s << 12.0;
    QTest::newRow("minus") << u"-7"_s << -7.0;
    QTest::newRow("plus") << u"+7"_s << 7.0;
    QTest::newRow("decimal comma") << u"2,5"_s << 2.5;
    QTest::newRow("decimal point") << u"2.5"_s << 2.5;
    // A separator with digits on only one side still reads: ",5" gives 0.5 and "5," gives 5.
    QTest::newRow("leading separator") << u",5"_s << 0.5;
    QTest::newRow("trailing separator") << u"5,"_s << 5.0;
    QTest::newRow("exponent") << u"1e3"_s << 1000.0;
    QTest::newRow("signed exponent") << u"2,5E-2"_s << 0.025;
    // The largest finite double, written out in full, must read back exactly instead of being
    // refused as too large.
    QTest::newRow("largest double")
        << u"1,7976931348623157e308"_s << std::numeric_limits<double>::max();
    QTest::newRow("tab and line end") << u"\t8\r\n"_s << 8.0;
    // Too small for a double: the nearest double, 0.
    QTest::newRow("too small") << u"1e-400"_s << 0.0;
    // Underflow gives 0 whatever the sign or spelling; the last of these rows has a 20-digit
    // exponent, beyond the range of a 64-bit integer, and still reads as 0 without a refusal.
    QTest::newRow("too small, negative") << u"-2,5e-400"_s << 0.0;
    QTest::newRow("too small, many zeros") << u"0,0000000000000000001e-310"_s << 0.0;
    QTest::newRow("too small, huge exponent") << u"1e-99999999999999999999"_s << 0.0;
    // 5e-324 rounds to the smallest subnormal instead of to 0, so only values below the subnormal
    // range collapse.
    QTest::newRow("smallest subnormal") << u"5e-324"_s << std::numeric_limits<double>::denorm_min();
}

void TestConversions::numberFromTextReads() {
    QFETCH(QString, text);
    QFETCH(double, number);
    QCOMPARE(kit::numberFromText(text), number);
}

void TestConversions::numberFromTextRefuses_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("letters") << u"abc"_s;
    // The Cyrillic letter after the digit must make the whole text fail, not be dropped.
    QTest::newRow("Cyrillic o after a digit") << u"5о"_s;
    QTest::newRow("too large") << u"1e999"_s;
    // 0,001e312 is 1e309, past the largest double of about 1.8e308, even though the exponent alone
    // is in range.
    QTest::newRow("too large, written small") << u"0,001e312"_s;
    QTest::newRow("too large, huge exponent") << u"1e99999999999999999999"_s;
    QTest::newRow("nan") << u"nan"_s;
    QTest::newRow("inf") << u"inf"_s;
    QTest::newRow("two separators") << u"1,2,3"_s;
    // Blanks are dropped only around the number; a blank inside, as in digit grouping, is refused.
    QTest::newRow("blank inside") << u"1 000"_s;
    QTest::newRow("sign alone") << u"-"_s;
    QTest::newRow("exponent alone") << u"e5"_s;
    // Only ASCII digits count; other Unicode digits are refused.
    QTest::newRow("Arabic-Indic digits") << u"\u0663\u0665"_s;
    QTest::newRow("hexadecimal") << u"0x10"_s;
}

// Only kit::KitError is caught, so any other exception escapes and QTest reports it. The message
// must quote the whole text between « and », so texts this short are never shortened.
void TestConversions::numberFromTextRefuses() {
    QFETCH(QString, text);
    try {
        const double number = kit::numberFromText(text);
        QFAIL(qPrintable(u"read as %1"_s.arg(number)));
    } catch (const kit::KitError& error) {
        QVERIFY2(error.message().contains(u"«"_s + text + u"»"_s), qPrintable(error.message()));
    }
}

// A long text is quoted by its start; a character of two UTF-16 units at the cut (an emoji
// typed or pasted) is left out whole, never cut in two.
void TestConversions::longRefusedTextIsCutBetweenCharacters() {
    // The text is 42 UTF-16 units long, with the emoji's two units at indexes 39 and 40. The
    // expected quote keeps only the 39 x's and an ellipsis.
    const QString text = QString(39, u'x') + u"😀5"_s;
    try {
        kit::numberFromText(text);
        QFAIL("read as a number");
    } catch (const kit::KitError& error) {
        // A lone high surrogate left at the cut would make the message invalid UTF-16.
        QVERIFY2(error.message().isValidUtf16(), qPrintable(error.message()));
        QVERIFY2(error.message().contains(u"«"_s + QString(39, u'x') + u"…»"_s),
                 qPrintable(error.message()));
    }
}

void TestConversions::textFromNumberWrites_data() {
    QTest::addColumn<double>("number");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << u"0"_s;
    // Negative zero is written without a minus sign.
    QTest::newRow("negative zero") << -0.0 << u"0"_s;
    QTest::newRow("whole") << 180.0 << u"180"_s;
    QTest::newRow("negative whole") << -45.0 << u"-45"_s;
    QTest::newRow("past 16 bits") << 40000.0 << u"40000"_s;
    // Whole values up to at least 2^53 are written as plain digits, without an exponent.
    QTest::newRow("1e15 without exponent") << 1e15 << u"1000000000000000"_s;
    QTest::newRow("2^53") << 9007199254740992.0 << u"9007199254740992"_s;
    QTest::newRow("half") << 2.5 << u"2,5"_s;
    QTest::newRow("shortest tenth") << 0.1 << u"0,1"_s;
    // In binary, 0.1 + 0.2 is not 0.3, so all 17 significant digits are written and the exact
    // double reads back.
    QTest::newRow("sum of tenths") << 0.1 + 0.2 << u"0,30000000000000004"_s;
    QTest::newRow("small fraction") << 0.0001 << u"0,0001"_s;
    // Very small and very large values use an exponent, with an explicit sign: 1,5e-10 and 1e+300.
    QTest::newRow("tiny") << 1.5e-10 << u"1,5e-10"_s;
    QTest::newRow("huge") << 1e300 << u"1e+300"_s;
}

void TestConversions::textFromNumberWrites() {
    QFETCH(double, number);
    QFETCH(QString, text);
    QCOMPARE(kit::textFromNumber(number), text);
}

void TestConversions::textFromNumberReadsBack_data() {
    QTest::addColumn<double>("number");
    for (const double number :
         {1.0 / 3.0, -2.0 / 7.0, 123456.789, 1e-7, 6.02214076e23,
          std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min(), 32767.5})
        QTest::addRow("%.17g", number) << number;
}

void TestConversions::textFromNumberReadsBack() {
    QFETCH(double, number);
    // The round trip from number to text and back must give the identical double, including at the
    // extremes of max and denorm_min.
    QCOMPARE(kit::numberFromText(kit::textFromNumber(number)), number);
}

// Rounding goes half away from zero (2.5 to 3, -2.5 to -3). The range -32768..32767 is checked
// after rounding, so 32767.4 gives 32767, while 32767.5 rounds to 32768 and is refused.
void TestConversions::shortFromNumberRounds_data() {
    QTest::addColumn<double>("number");
    QTest::addColumn<int>("whole");
    QTest::newRow("whole") << 45.0 << 45;
    QTest::newRow("down") << 2.4 << 2;
    QTest::newRow("half up") << 2.5 << 3;
    QTest::newRow("negative half away from zero") << -2.5 << -3;
    QTest::newRow("highest") << 32767.0 << 32767;
    QTest::newRow("lowest") << -32768.0 << -32768;
    QTest::newRow("rounds to highest") << 32767.4 << 32767;
}

void TestConversions::shortFromNumberRounds() {
    QFETCH(double, number);
    QFETCH(int, whole);
    // The result is cast to int to match the int column's type in QCOMPARE.
    QCOMPARE(int(kit::shortFromNumber(number)), whole);
}

void TestConversions::shortFromNumberRefuses_data() {
    QTest::addColumn<double>("number");
    QTest::newRow("one past highest") << 32768.0;
    QTest::newRow("rounds past highest") << 32767.5;
    QTest::newRow("one past lowest") << -32769.0;
    QTest::newRow("huge") << 1e300;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN();
}

void TestConversions::shortFromNumberRefuses() {
    QFETCH(double, number);
    try {
        const int whole = kit::shortFromNumber(number);
        QFAIL(qPrintable(u"made %1"_s.arg(whole)));
    } catch (const kit::KitError& error) {
        // Every refusal, including infinity and NaN, must carry the word «переполнение» in its
        // message.
        QVERIFY2(error.message().contains(u"переполнение"_s), qPrintable(error.message()));
    }
}

void TestConversions::textFromShortWritesDigits() {
    QCOMPARE(kit::textFromShort(0), u"0"_s);
    QCOMPARE(kit::textFromShort(-32768), u"-32768"_s);
    QCOMPARE(kit::textFromShort(360), u"360"_s);
}

// Each row raises a single FE_ flag from <cfenv> on its own.
void TestConversions::checkFloatRefusesRaisedFlags_data() {
    QTest::addColumn<int>("flag");
    QTest::newRow("overflow") << FE_OVERFLOW;
    QTest::newRow("invalid") << FE_INVALID;
    QTest::newRow("division by zero") << FE_DIVBYZERO;
}

void TestConversions::checkFloatRefusesRaisedFlags() {
    QFETCH(int, flag);
    kit::clearFloatFlags();
    // feraiseexcept sets the flag without doing any arithmetic, so a throw on a plain 1.0 shows
    // that checkFloat looks at the flags and not only at its argument.
    std::feraiseexcept(flag);
    QVERIFY_THROWS_EXCEPTION(kit::KitError, kit::checkFloat(1.0));
    kit::clearFloatFlags();
    QCOMPARE(kit::checkFloat(1.0), 1.0); // cleared flags no longer count
}

void TestConversions::checkFloatPassesFiniteSums() {
    kit::clearFloatFlags();
    // volatile keeps the compiler from folding the division at build time, which would raise no
    // flag when the test runs.
    volatile double tiny = std::numeric_limits<double>::min();
    const double underflowed = tiny / 3.0; // underflow and inexact: ignored
    // DBL_MIN / 3 is subnormal and raises only underflow and inexact; adding 1.0 rounds back to
    // exactly 1.0, and checkFloat passes it.
    QCOMPARE(kit::checkFloat(underflowed + 1.0), 1.0);

    kit::clearFloatFlags();
    volatile double largest = std::numeric_limits<double>::max();
    // max + max overflows to infinity and raises FE_OVERFLOW, so checkFloat throws.
    QVERIFY_THROWS_EXCEPTION(kit::KitError, kit::checkFloat(largest + largest));
}

// No application object is created, because these conversions need no GUI.
QTEST_APPLESS_MAIN(TestConversions)
#include "tst_conversions.moc"
