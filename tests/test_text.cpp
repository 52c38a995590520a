// SPDX-License-Identifier: MIT
// The shared text and number conversions: one numeric syntax, halves to even, shortest text.
#include "TextNumbers.h"

#include <QTest>

#include <cmath>

namespace {
// The view points into the array's own bytes and copies nothing, so the array must outlive it. The
// length goes along explicitly, which leaves no need for a search for a terminating zero.
std::string_view view(const QByteArray& bytes) {
    return {bytes.constData(), size_t(bytes.size())};
}
} // namespace

// Three of the tests are table-driven: Qt calls the slot ending in _data once and then runs the
// slot of the same name for each row, so column names and types must agree between the two.
// formatsNumbers carries its table in its own body.
class TestText : public QObject {
    Q_OBJECT

private slots:
    void trimsSpacesOnly_data();
    void trimsSpacesOnly();
    void numericSyntax_data();
    void numericSyntax();
    void wholeNumbers_data();
    void wholeNumbers();
    void formatsNumbers();
};

void TestText::trimsSpacesOnly_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("trimmed");
    QTest::newRow("both ends") << QByteArray("  a b  ") << QByteArray("a b");
    QTest::newRow("only spaces") << QByteArray("   ") << QByteArray();
    // Just the outer spaces go: of space, tab, a, CR, LF, space, the first and last byte are cut.
    // The tab and the line break then stand at the ends and stay.
    QTest::newRow("tab and line breaks stay") << QByteArray(" \ta\r\n ") << QByteArray("\ta\r\n");
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void TestText::trimsSpacesOnly() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, trimmed);
    const std::string_view result = trimSpaces(view(text));
    QCOMPARE(QByteArray(result.data(), qsizetype(result.size())), trimmed);
}

// The value column counts where numeric is true; in the rejected rows its 0.0 is a filler that
// numericSyntax does not read.
void TestText::numericSyntax_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("numeric");
    QTest::addColumn<double>("value");
    QTest::newRow("whole") << QByteArray("500") << true << 500.0;
    QTest::newRow("spaces around") << QByteArray("  -20 ") << true << -20.0;
    QTest::newRow("plus sign") << QByteArray("+7") << true << 7.0;
    QTest::newRow("leading zero") << QByteArray("07") << true << 7.0;
    QTest::newRow("fifteen digits") << QByteArray("-999999999999999") << true << -999999999999999.0;
    // This is 2^53 + 1, which a double cannot hold. It lies halfway between ...992 and ...994, and
    // the tie goes to the even mantissa, ...992.
    QTest::newRow("sixteen digits") << QByteArray("9007199254740993") << true << 9007199254740992.0;
    QTest::newRow("twenty digits")
        << QByteArray("+12345678901234567890") << true << 12345678901234567890.0;
    QTest::newRow("fraction") << QByteArray("10.50") << true << 10.5;
    QTest::newRow("no integer part") << QByteArray(".5") << true << 0.5;
    QTest::newRow("no fraction digits") << QByteArray("5.") << true << 5.0;
    QTest::newRow("exponent") << QByteArray("1.5E+3") << true << 1500.0;
    QTest::newRow("negative exponent") << QByteArray("25e-1") << true << 2.5;
    // Too small and too large are treated differently: 1e-400 is below the smallest double and
    // still counts as the number 0, while 1e309 further down is no number at all.
    QTest::newRow("underflow is zero") << QByteArray("1e-400") << true << 0.0;
    QTest::newRow("largest double")
        << QByteArray("1.7976931348623157e308") << true << 1.7976931348623157e308;
    QTest::newRow("overflow") << QByteArray("1e309") << false << 0.0;
    // The exponent has twenty nines and does not fit a 64-bit integer itself, so the digits after
    // the e must not wrap round to some harmless exponent.
    QTest::newRow("huge exponent") << QByteArray("1e99999999999999999999") << false << 0.0;
    QTest::newRow("empty") << QByteArray() << false << 0.0;
    QTest::newRow("spaces only") << QByteArray("  ") << false << 0.0;
    QTest::newRow("sign only") << QByteArray("-") << false << 0.0;
    QTest::newRow("point only") << QByteArray(".") << false << 0.0;
    QTest::newRow("exponent without digits") << QByteArray("1e") << false << 0.0;
    QTest::newRow("exponent without mantissa") << QByteArray("e5") << false << 0.0;
    // The point is the one decimal sign and there is no grouping, so German spellings such as 1,5
    // and 1.000,5 are rejected as a whole instead of being read up to the comma.
    QTest::newRow("decimal comma") << QByteArray("1,5") << false << 0.0;
    QTest::newRow("thousands separator") << QByteArray("1.000,5") << false << 0.0;
    QTest::newRow("space inside") << QByteArray("1 5") << false << 0.0;
    QTest::newRow("tab around") << QByteArray("\t5") << false << 0.0;
    QTest::newRow("two signs") << QByteArray("+-5") << false << 0.0;
    QTest::newRow("hex") << QByteArray("0x10") << false << 0.0;
    QTest::newRow("inf") << QByteArray("inf") << false << 0.0;
    QTest::newRow("nan") << QByteArray("nan") << false << 0.0;
    QTest::newRow("trailing text") << QByteArray("12px") << false << 0.0;
}

// isNumeric and parseReal must agree on each text. The optional is dereferenced under the numeric
// condition, after the check before it has shown that it holds a value.
void TestText::numericSyntax() {
    QFETCH(QByteArray, text);
    QFETCH(bool, numeric);
    QFETCH(double, value);
    const std::optional<double> result = parseReal(view(text));
    QCOMPARE(isNumeric(view(text)), numeric);
    QCOMPARE(result.has_value(), numeric);
    if (numeric) QCOMPARE(*result, value);
}

// One expected value serves both widths, since each row that fits 16 bits also fits 32. Where
// fits32 is false, value32 is a filler.
void TestText::wholeNumbers_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("fits32");
    QTest::addColumn<int>("value32");
    QTest::addColumn<bool>("fits16");
    // 12.5 is as near to 12 as to 13 and goes to the even 12; 13.5 in the next row goes up to 14
    // by the same rule. Rounding halves upwards would give 13 and 14.
    QTest::newRow("half down to even") << QByteArray("12.5") << true << 12 << true;
    QTest::newRow("half up to even") << QByteArray("13.5") << true << 14 << true;
    QTest::newRow("negative half") << QByteArray("-2.5") << true << -2 << true;
    QTest::newRow("minus half is zero") << QByteArray("-0.5") << true << 0 << true;
    QTest::newRow("nearest") << QByteArray("7.6") << true << 8 << true;
    QTest::newRow("exponent") << QByteArray("2e3") << true << 2000 << true;
    // Rounding comes before the range check: 32767.4 is above the 16-bit maximum but becomes 32767
    // and fits. 32767.5 in the next row is a tie, goes to the even 32768 and no longer fits.
    QTest::newRow("16-bit top") << QByteArray("32767.4") << true << 32767 << true;
    QTest::newRow("beyond 16 bits") << QByteArray("32767.5") << true << 32768 << false;
    QTest::newRow("16-bit bottom") << QByteArray("-32768") << true << -32768 << true;
    QTest::newRow("below 16 bits") << QByteArray("-32769") << true << -32769 << false;
    QTest::newRow("32-bit top") << QByteArray("2147483647.4") << true << 2147483647 << false;
    // The tie between 2147483647 and 2147483648 goes to the even upper one, which is one past the
    // 32-bit maximum.
    QTest::newRow("beyond 32 bits") << QByteArray("2147483647.5") << false << 0 << false;
    // Here the tie helps: -2147483648.5 goes to the even -2147483648, which still fits. The
    // expected value is written as a difference because 2147483648 is no int literal and the
    // column holds int.
    QTest::newRow("32-bit bottom")
        << QByteArray("-2147483648.5") << true << -2147483647 - 1 << false;
    QTest::newRow("far beyond") << QByteArray("1e300") << false << 0 << false;
    QTest::newRow("not a number") << QByteArray("abc") << false << 0 << false;
}

// The 16-bit result is widened to int so that both sides of the comparison have the same type.
void TestText::wholeNumbers() {
    QFETCH(QByteArray, text);
    QFETCH(bool, fits32);
    QFETCH(int, value32);
    QFETCH(bool, fits16);
    const std::optional<int32_t> whole32 = parseWhole32(view(text));
    const std::optional<int16_t> whole16 = parseWhole16(view(text));
    QCOMPARE(whole32.has_value(), fits32);
    QCOMPARE(whole16.has_value(), fits16);
    if (fits32) QCOMPARE(*whole32, value32);
    if (fits16) QCOMPARE(int(*whole16), value32);
}

// Whole numbers and floats go through overloads of formatNumber, so the literals are typed
// explicitly as int32_t or float to choose between them.
void TestText::formatsNumbers() {
    const auto text = [](const std::string& s) { return QByteArray::fromStdString(s); };
    QCOMPARE(text(formatNumber(int32_t{0})), "0");
    QCOMPARE(text(formatNumber(int32_t{-100})), "-100");
    QCOMPARE(text(formatNumber(int32_t{-2147483647 - 1})), "-2147483648");
    // A float gets at most seven significant digits, with trailing zeros after the point dropped.
    // 12345678 is rounded to the digits 1234568 and filled up with a zero to 12345680; a third
    // stops after seven threes. Negative zero loses its sign.
    const std::pair<float, const char*> floats[] = {
        {260.0f, "260"},
        {-20.0f, "-20"},
        {12.5f, "12.5"},
        {0.1f, "0.1"},
        {1234567.0f, "1234567"},
        {-0.0f, "0"},
        {1.0f / 3, "0.3333333"},
        {-1.0f / 3, "-0.3333333"},
        // Never an exponent: as many zeros as the seven digits need.
        {12345678.0f, "12345680"},
        {0.00001f, "0.00001"},
        {0.00005f, "0.00005"},
        {-1.5e-7f, "-0.00000015"},
        {1e10f, "10000000000"},
        {3.4028235e38f, "340282300000000000000000000000000000000"},
        // The float nearest 0.01 is 0.0099999998: rounding carries into a new leading digit.
        {0.01f, "0.01"},
        {0.99999994f, "0.9999999"},
        {999999.94f, "999999.9"},
        {100.25f, "100.25"}};
    for (const auto& [value, expected] : floats)
        QCOMPARE(text(formatNumber(value)), expected);
}

QTEST_APPLESS_MAIN(TestText)
#include "test_text.moc"
