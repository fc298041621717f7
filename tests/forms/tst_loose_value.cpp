/*
 * Checks LooseValue, which holds nothing, a 16-bit integer, a double or text, together with the
 * kit's arithmetic and equality on it. Sums and products stay 16-bit while both sides are 16-bit
 * or empty and the result fits; they become double when a side is a double or numeric text, or
 * when the 16-bit result overflows. Double overflow and non-numeric text throw kit::KitError.
 * Equality matches numbers across kinds and text exactly.
 */
#include "forms/loose_value.h"
#include "messages/kit_error.h"

#include <QTest>
#include <limits>

using namespace Qt::Literals::StringLiterals;
using kit::LooseValue;
using Kind = LooseValue::Kind;

// The metatype declaration lets LooseValue serve as a QTest column type.
Q_DECLARE_METATYPE(kit::LooseValue)

namespace {

LooseValue shortValue(int value) {
    // The cast selects the std::int16_t constructor, so the value's kind is Short rather than
    // Double.
    return LooseValue(static_cast<std::int16_t>(value));
}

} // namespace

class TestLooseValue : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void addValues_data();
    void addValues();
    void multiplyValues_data();
    void multiplyValues();
    void arithmeticRefusesOverflowAndNonNumbers();
    void valuesEqual_data();
    void valuesEqual();
    void textFromValue_data();
    void textFromValue();

private:
    void arithmeticTable();
};

// Adding and multiplying share these columns. The kind is kept as an int so the enum needs no
// metatype of its own.
void TestLooseValue::arithmeticTable() {
    QTest::addColumn<LooseValue>("a");
    QTest::addColumn<LooseValue>("b");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
}

void TestLooseValue::addValues_data() {
    arithmeticTable();
    QTest::newRow("16-bit + empty stays 16-bit")
        << shortValue(45) << LooseValue() << int(Kind::Short) << u"45"_s;
    // Empty values act as a 16-bit 0, so two empty values add up to a Short 0.
    QTest::newRow("empty + empty is 16-bit 0")
        << LooseValue() << LooseValue() << int(Kind::Short) << u"0"_s;
    QTest::newRow("16-bit + double is double")
        << shortValue(180) << LooseValue(180.0) << int(Kind::Double) << u"360"_s;
    QTest::newRow("fraction kept")
        << shortValue(12) << LooseValue(2.5) << int(Kind::Double) << u"14,5"_s;
    QTest::newRow("empty + double is double")
        << LooseValue() << LooseValue(7.0) << int(Kind::Double) << u"7"_s;
    // 32767 + 1 does not wrap to -32768; the sum becomes the double 32768.
    QTest::newRow("16-bit overflow widens")
        << shortValue(32767) << shortValue(1) << int(Kind::Double) << u"32768"_s;
    // Text is read with a decimal comma, so "2,5" adds as 2.5 and makes the result a double.
    QTest::newRow("text read as number")
        << shortValue(1) << LooseValue(u"2,5"_s) << int(Kind::Double) << u"3,5"_s;
}

void TestLooseValue::addValues() {
    QFETCH(LooseValue, a);
    QFETCH(LooseValue, b);
    QFETCH(int, kind);
    QFETCH(QString, text);
    const LooseValue sum = kit::addValues(a, b);
    QCOMPARE(int(sum.kind()), kind);
    QCOMPARE(kit::textFromValue(sum), text);
}

void TestLooseValue::multiplyValues_data() {
    arithmeticTable();
    QTest::newRow("2 x empty is 16-bit 0")
        << shortValue(2) << LooseValue() << int(Kind::Short) << u"0"_s;
    QTest::newRow("3 x double") << shortValue(3) << LooseValue(15.0) << int(Kind::Double)
                                << u"45"_s;
    QTest::newRow("2 x fraction") << shortValue(2) << LooseValue(1.25) << int(Kind::Double)
                                  << u"2,5"_s;
    QTest::newRow("16-bit product")
        << shortValue(3) << shortValue(-4) << int(Kind::Short) << u"-12"_s;
    // 3 × 20000 = 60000 exceeds 32767, so the product widens to a double.
    QTest::newRow("16-bit overflow widens")
        << shortValue(3) << shortValue(20000) << int(Kind::Double) << u"60000"_s;
}

void TestLooseValue::multiplyValues() {
    QFETCH(LooseValue, a);
    QFETCH(LooseValue, b);
    QFETCH(int, kind);
    QFETCH(QString, text);
    const LooseValue product = kit::multiplyValues(a, b);
    QCOMPARE(int(product.kind()), kind);
    QCOMPARE(kit::textFromValue(product), text);
}

void TestLooseValue::arithmeticRefusesOverflowAndNonNumbers() {
    // The first two calls overflow the double range; the third cannot read "abc" as a number.
    const LooseValue largest(std::numeric_limits<double>::max());
    QVERIFY_THROWS_EXCEPTION(kit::KitError, kit::addValues(largest, largest));
    QVERIFY_THROWS_EXCEPTION(kit::KitError, kit::multiplyValues(shortValue(2), largest));
    QVERIFY_THROWS_EXCEPTION(kit::KitError, kit::addValues(shortValue(1), LooseValue(u"abc"_s)));
}

void TestLooseValue::valuesEqual_data() {
    QTest::addColumn<LooseValue>("a");
    QTest::addColumn<LooseValue>("b");
    QTest::addColumn<bool>("equal");
    QTest::newRow("same text") << LooseValue(u"Гуньку"_s) << LooseValue(u"Гуньку"_s) << true;
    QTest::newRow("case differs") << LooseValue(u"Гуньку"_s) << LooseValue(u"гуньку"_s) << false;
    QTest::newRow("blank counts") << LooseValue(u"Гуньку"_s) << LooseValue(u"Гуньку "_s) << false;
    QTest::newRow("е is not ё") << LooseValue(u"желтые"_s) << LooseValue(u"жёлтые"_s) << false;
    // A null text equals the empty value, but the text "0" does not, so equality does not treat
    // empty as 0 the way arithmetic does.
    QTest::newRow("empty text and empty") << LooseValue(QString()) << LooseValue() << true;
    QTest::newRow("text and empty") << LooseValue(u"0"_s) << LooseValue() << false;
    QTest::newRow("16-bit and double") << shortValue(3) << LooseValue(3.0) << true;
    // Numeric text compares by its value, so "2,5" equals 2.5.
    QTest::newRow("number and its text") << LooseValue(2.5) << LooseValue(u"2,5"_s) << true;
    QTest::newRow("number and non-number") << LooseValue(2.5) << LooseValue(u"abc"_s) << false;
}

void TestLooseValue::valuesEqual() {
    QFETCH(LooseValue, a);
    QFETCH(LooseValue, b);
    QFETCH(bool, equal);
    QCOMPARE(kit::valuesEqual(a, b), equal);
    // Both argument orders are checked, because equality must be symmetric.
    QCOMPARE(kit::valuesEqual(b, a), equal);
}

void TestLooseValue::textFromValue_data() {
    QTest::addColumn<LooseValue>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << LooseValue() << QString();
    QTest::newRow("16-bit") << shortValue(-12) << u"-12"_s;
    QTest::newRow("whole double") << LooseValue(360.0) << u"360"_s;
    QTest::newRow("fraction") << LooseValue(-0.75) << u"-0,75"_s;
    // Text is returned as it stands, with its blanks, and is never normalised as a number.
    QTest::newRow("text as it stands") << LooseValue(u" 35 "_s) << u" 35 "_s;
}

void TestLooseValue::textFromValue() {
    QFETCH(LooseValue, value);
    QFETCH(QString, text);
    QCOMPARE(kit::textFromValue(value), text);
}

QTEST_APPLESS_MAIN(TestLooseValue)
#include "tst_loose_value.moc"
