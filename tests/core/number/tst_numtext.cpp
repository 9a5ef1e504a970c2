/*
 * Checks the conversion of numbers to and from text, the arithmetic that raises errors, and the
 * store into a double. Data functions list inputs with expected results, and the matching test
 * runs once per row. Apart from the integer tests, a test hands a generic lambda to eachPath,
 * which instantiates it for the number types under test, so one expectation serves them alike.
 * Results are compared as bit patterns where the exact value matters, as texts or error messages
 * elsewhere. Of the two tests with random input, one sets fast routes against the general
 * algorithm and the other writes, reads and stores values in a circle.
 */
#include "core/number/errors.h"
#include "core/number/numtext.h"
#include "core/number/numtext_internal.h"

#include "tests/support/paths.h"

#include <QtTest>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>

using core::Number;
using pathtest::as;
using pathtest::bitsOf;
using pathtest::eachPath;
using pathtest::nearest;
using pathtest::powerOfTwo;

// Lets the data tables carry this type: addColumn, the row's << and QFETCH pass values through
// Qt's meta-type system. The macro has to stand at global scope, outside the unnamed namespace
// below.
Q_DECLARE_METATYPE(core::Number)

namespace {

// Both constants are positive: min() is the smallest normal magnitude, not the most negative
// value, so rows that want the negative ends write a minus sign.
const Number kLargest = std::numeric_limits<Number>::max();
const Number kSmallestNormal = std::numeric_limits<Number>::min();

// |a / b − 1| < bound, in the path's own arithmetic.
template <core::NumberType N> bool relativelyClose(N a, N b, N bound)
{
    // Dividing first makes the bound relative, so one bound serves tiny and huge values alike. The
    // divisor must not be zero.
    const N ratio = a / b - N(1);
    return core::magnitude(ratio) < bound;
}

// A text written with a comma, adapted to a full stop: the two characters trade places.
QByteArray forSeparator(QByteArray text, char separator)
{
    // Only the full stop needs work because the tables are written for the comma. Swapping both
    // characters keeps the refusals meaningful: "0.5", wrong under the comma, becomes "0,5", wrong
    // under the full stop.
    if (separator == '.') {
        for (char& c : text) {
            if (c == ',')
                c = '.';
            else if (c == '.')
                c = ',';
        }
    }
    return text;
}

QString qText(const std::string& text)
{
    return QString::fromStdString(text);
}

// Quotes the input unchanged, blanks and sign included, so comparing with it also checks that the
// error names the text exactly as it was passed.
std::string floatMessage(const QByteArray& text)
{
    return "'" + text.toStdString() + "' is not a valid floating point value";
}

// The random tests pick an entry with i & 1, so the array must keep exactly two entries.
const char kSeparators[] = { ',', '.' };

const char* separatorName(char separator)
{
    return separator == ',' ? "comma" : "full stop";
}

// The significant digits of a number text: no sign, separator, exponent or leading zeros.
std::string significantDigits(const std::string& text)
{
    std::string digits;
    for (char c : text) {
        if (c == 'E')
            break;
        // A zero is dropped only while nothing has been kept yet, so zeros inside the number
        // survive: 0,001020 gives 1020 here and 102 after the loop below.
        if (c >= '0' && c <= '9' && !(digits.empty() && c == '0'))
            digits += c;
    }
    // Trailing zeros depend on the notation, so 1200 and 1,2E3 must both come out as 12. A text of
    // zeros alone leaves digits empty, hence the test before back().
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    return digits;
}

} // namespace

// Qt Test runs the private slots as tests in the order of declaration. A slot ending in _data is
// not a test itself but fills the rows for the slot of the same name without the suffix.
class TestNumText : public QObject {
    Q_OBJECT

private slots:
    void readNumber_data();
    void readNumber();
    void readNumberRefusals_data();
    void readNumberRefusals();
    void readNumberFollowsTheScalingSteps();
    void readNumberLongTexts();
    void powersOfTenAreTheNearest();

    void numberText_data();
    void numberText();
    void numberTextEveryBinadeHasEighteenDigits();

    void readInteger_data();
    void readInteger();
    void integerText();

    void arithmetic_data();
    void arithmetic();
    void storeDouble_data();
    void storeDouble();

    void fastPathsMatchTheGeneralAlgorithm();
    void roundTrips();
    void readBackIsTheReading_data();
    void readBackIsTheReading();

private:
    // These templates stay outside the slots so that Qt Test does not run them by themselves. They
    // are static because the lambdas that call them capture nothing, not even this.
    template <core::NumberType N> static void fastPathsMatchTheGeneralAlgorithmOn();
    template <core::NumberType N> static void roundTripsOn();
};

void TestNumText::readNumber_data()
{
    QTest::addColumn<char>("separator");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<Number>("expected");

    // The two long rows sit on either side of what a 64-bit significand holds. 9999999999999999999
    // is below 2^64 and stays exact. 18446744073709551617 is 2^64 + 1, halfway between the
    // neighbours 2^64 and 2^64 + 2, and the tie goes to the even one, 2^64.
    const struct {
        const char* name;
        const char* text;
        Number value;
    } rows[] = {
        { "digit", "3", 3 },
        { "leading space", " 3", 3 },
        { "trailing space", "3 ", 3 },
        { "plus sign", "+7", 7 },
        { "negative fraction", "-0,5", Number(-0.5) },
        { "trailing zero dropped", "3,0", 3 },
        { "separator first", ",5", Number(0.5) },
        { "separator last", "5,", 5 },
        { "separator alone", ",", 0 },
        { "exponent", "1E20", Number(1e20) },
        { "small exponent", "1e-3", nearest("0.001") },
        { "fraction and exponent", "2,5E+2", 250 },
        { "exponent letter alone", "2E", 2 },
        { "exponent sign alone", "2E-", 2 },
        { "spaces around", "   -12,25E1  ", Number(-122.5) },
        { "leading zeros of the exponent", "1E0500", nearest("1e500") },
        { "nineteen digits exact", "9999999999999999999", Number(9999999999999999999ULL) },
        { "twenty digits rounded", "18446744073709551617", powerOfTwo(64) },
        { "underflow is silent", "1E-4940", nearest("1e-4940") },
    };
    // Every row runs once per separator; the separator's name in the row name keeps the two apart
    // in a report.
    for (char separator : kSeparators) {
        for (const auto& row : rows)
            QTest::addRow("%s: %s", separatorName(separator), row.name)
                << separator << forSeparator(row.text, separator) << row.value;
    }
}

void TestNumText::readNumber()
{
    QFETCH(char, separator);
    QFETCH(QByteArray, text);
    QFETCH(Number, expected);
    // Bit patterns show a difference in the last place and tell -0 from +0, which a comparison of
    // values would not.
    eachPath([&]<class N>() {
        QCOMPARE(bitsOf(core::readNumber<N>(text.toStdString(), separator)), bitsOf(expected));
    });
}

void TestNumText::readNumberRefusals_data()
{
    QTest::addColumn<char>("separator");
    QTest::addColumn<QByteArray>("text");

    // The exponent is read only until it reaches 500. In 1E5000 the first three digits get there
    // and the last 0 is left over as a stray character. 4999 passes through 499 and is read whole,
    // so 2E4999 is refused for its size, the largest value being about 1,19E4932.
    const struct {
        const char* name;
        const char* text;
    } rows[] = {
        { "empty", "" },
        { "space", " " },
        { "sign alone", "-" },
        { "other separator", "0.5" },
        { "thousands", "1.000" },
        { "inner space", "1 000" },
        { "no digits before exponent", "E5" },
        { "exponent stops at 500", "1E5000" },
        // Read to the end, these exponents would give 0 instead of a refusal.
        { "exponent stops at 500, negative", "1E-5000" },
        { "exponent stops at 500, zero digits", "0E5000" },
        { "beyond the range", "2E4999" },
        { "hexadecimal", "$A" },
        { "two separators", "1,2,3" },
        { "two signs", "+-1" },
        { "space after sign", "- 1" },
        { "exponent with space", "1 E5" },
        { "letter after", "12a" },
    };
    for (char separator : kSeparators) {
        for (const auto& row : rows)
            QTest::addRow("%s: %s", separatorName(separator), row.name)
                << separator << forSeparator(row.text, separator);
    }
}

void TestNumText::readNumberRefusals()
{
    QFETCH(char, separator);
    QFETCH(QByteArray, text);
    eachPath([&]<class N>() {
        try {
            // The result is dropped, as only the exception counts. Just ConversionError is caught,
            // so an exception of an unrelated type leaves the lambda instead of passing for a
            // refusal.
            core::readNumber<N>(text.toStdString(), separator);
            QFAIL("the text was accepted");
        } catch (const core::ConversionError& error) {
            QCOMPARE(qText(error.what()), qText(floatMessage(text)));
        }
    });
}

void TestNumText::readNumberFollowsTheScalingSteps()
{
    // 10^999 through 10^7, 10^480 and 10^512, rounded at each step, ends one unit in the last
    // place below the correctly rounded value.
    eachPath([&]<class N>() {
        // The steps follow from 999 = 7 + 15 × 32 + 512. Because the exact bits are pinned, a
        // change that made the reading more accurate would fail here as well.
        const N correctlyRounded = nearest<N>("1e999");
        QCOMPARE(bitsOf(core::readNumber<N>("1E999", ',')), bitsOf(pathtest::nextDown(correctlyRounded)));
        // Fifteen digits are too few to show an error of one unit in the last place, so the text
        // is still the original one.
        QCOMPARE(qText(core::numberText(core::readNumber<N>("1E999", ','), ',')), QStringLiteral("1E999"));

        const N negativeZero = core::readNumber<N>("-0", ',');
        // -0 == 0 holds, so the sign has to be asked for separately. The writer drops it.
        QVERIFY(negativeZero == 0 && core::signBit(negativeZero));
        QCOMPARE(qText(core::numberText(negativeZero, ',')), QStringLiteral("0"));
    });
}

void TestNumText::readNumberLongTexts()
{
    // A scale of -5120 or less gives 0 even where the value, 10^4931 × 10^-5120, would be a
    // normal number; one step less scales as usual.
    const std::string significant = "1" + std::string(4931, '0');
    // The significant part has 4932 digits, so 687 zeros fill the fraction up to 5619 digits and
    // the scale is 499 - 5619 = -5120. The text below has one zero less, which gives -5119 and a
    // value of 10^4931 × 10^-5119 = 10^-188.
    const std::string atTheLimit = "," + std::string(5619 - significant.size(), '0') + significant + "E499";
    const std::string insideTheLimit
        = "," + std::string(5618 - significant.size(), '0') + significant + "E499";
    // Five thousand nines are about 10^5000, above the largest value of about 1,19 × 10^4932,
    // although the 10^4501 left after the exponent would fit.
    const std::string overflowingDigits = std::string(5000, '9') + "E-499";
    eachPath([&]<class N>() {
        QCOMPARE(bitsOf(core::readNumber<N>(atTheLimit, ',')), bitsOf(N(0)));
        // The sign is kept even when the scale alone forces the result to zero.
        QCOMPARE(bitsOf(core::readNumber<N>("-" + atTheLimit, ',')), bitsOf(-N(0)));
        QVERIFY(core::readNumber<N>(insideTheLimit, ',') > 0);

        // Leading zeros never reach the accumulation's range.
        QCOMPARE(bitsOf(core::readNumber<N>(std::string(6000, '0') + "7", ',')), bitsOf(N(7)));

        // The digits themselves overflow before the exponent could bring them back.
        QVERIFY_THROWS_EXCEPTION(core::ConversionError, core::readNumber<N>(overflowingDigits, ','));
        // The value is just under 1, but the digits after the separator are gathered as a whole
        // number before scaling, so they overflow in the same way.
        QVERIFY_THROWS_EXCEPTION(
            core::ConversionError, core::readNumber<N>("," + std::string(5000, '9'), ','));
    });
}

void TestNumText::powersOfTenAreTheNearest()
{
    // A single factor is the scaling's only step when the other two are 1.
    eachPath([&]<class N>() {
        for (int k = 0; k < 32; ++k) {
            // An exponent splits into a rest below 32, a multiple of 32 below 512 and a multiple
            // of 512. The 32 rounds cover the factors 0 to 31, 0 to 15 and 0 to 9, the last two
            // repeatedly. Together they reach 31 + 480 + 4608 = 5119, one short of the 5120 at
            // which a negative scale gives 0.
            const int exponents[] = { k, 32 * (k % 16), 512 * (k % 10) };
            for (int e : exponents) {
                const std::string text = "1e" + std::to_string(e);
                QVERIFY2(bitsOf(core::scaleByPowerOfTen(N(1), e)) == bitsOf(nearest<N>(text.c_str())),
                    text.c_str());
            }
        }
        QCOMPARE(bitsOf(core::scaleByPowerOfTen(N(3), 0)), bitsOf(N(3)));
        QCOMPARE(bitsOf(core::scaleByPowerOfTen(N(5), -1)), bitsOf(N(0.5)));
    });
}

// The rows around 10^15 and between 0.0001 and 0.00001 fix where the text changes to the exponent
// form. The choice follows the rounded digits, not the value: 999999999999999.5 is below 10^15 but
// rounds up to it and is written 1E15.
void TestNumText::numberText_data()
{
    QTest::addColumn<char>("separator");
    QTest::addColumn<Number>("value");
    QTest::addColumn<QByteArray>("expected");

    // For 0.1234567890123454997 the rounding to 18 digits gives 123456789012345500, whose
    // sixteenth digit 5 then lifts the fifteenth, so the text ends in 346. The integer
    // 1234567890123454995 has 19 digits; a tenth of it ends in 499.5, the tie goes to the even
    // 500, and the second rounding lifts it in the same way.
    const struct {
        const char* name;
        Number value;
        const char* text;
    } rows[] = {
        { "zero", 0, "0" },
        { "negative zero", -Number(0), "0" },
        { "one", 1, "1" },
        { "negative fraction", Number(-2.5), "-2,5" },
        { "nearest to 0.1", nearest("0.1"), "0,1" },
        { "nearest to 1/3", Number(1) / 3, "0,333333333333333" },
        { "nearest to 2/3", Number(2) / 3, "0,666666666666667" },
        { "nearest to 1234567.891", nearest("1234567.891"), "1234567,891" },
        { "10^14", Number(1e14), "100000000000000" },
        { "largest plain integer", Number(999999999999999), "999999999999999" },
        { "half rounds up to 10^15", Number(999999999999999.5), "1E15" },
        { "10^15", Number(1e15), "1E15" },
        { "eighteen digits", Number(123456789012345678), "1,23456789012346E17" },
        { "10^20", Number(1e20), "1E20" },
        { "nearest to 0.001", nearest("0.001"), "0,001" },
        { "nearest to 0.0001", nearest("0.0001"), "0,0001" },
        { "nearest to 0.00012345", nearest("0.00012345"), "0,00012345" },
        { "nearest to 0.00001", nearest("0.00001"), "1E-5" },
        { "nearest to -0.00000015", nearest("-0.00000015"), "-1,5E-7" },
        { "2^-54", powerOfTwo(-54), "5,55111512312578E-17" },
        { "negative integer", -42, "-42" },
        { "integer with zeros inside", 100200300, "100200300" },
        { "integer with fraction", Number(12.75), "12,75" },
        { "just below an integer", Number(5) - powerOfTwo(-60), "5" },
        { "largest", kLargest, "1,18973149535723E4932" },
        { "smallest normal", -kSmallestNormal, "-3,36210314311209E-4932" },
        { "subnormal", kSmallestNormal / 2, "0" },
        { "smallest subnormal", std::numeric_limits<Number>::denorm_min(), "0" },
        // Two roundings: 18 digits first, then 15 by the sixteenth alone. Rounding the exact
        // value once gives the texts in the comments.
        { "18-digit rounding carries into d16", nearest("0.1234567890123454997"),
            "0,123456789012346" }, // once: 0,123456789012345
        { "division by 10 rounds, not truncates", Number(1000000000000004995),
            "1,00000000000001E18" }, // once, or truncating: 1E18
        { "18-digit tie to even", Number(1234567890123454995), "1,23456789012346E18" }, // once: ...345E18
        { "carry through nines", nearest("9.999999999999995"), "10" },
    };
    for (char separator : kSeparators) {
        for (const auto& row : rows)
            QTest::addRow("%s: %s", separatorName(separator), row.name)
                << separator << row.value << forSeparator(row.text, separator);
    }
}

void TestNumText::numberText()
{
    QFETCH(char, separator);
    QFETCH(Number, value);
    QFETCH(QByteArray, expected);
    eachPath([&]<class N>() {
        const N v = as<N>(value);
        QCOMPARE(qText(core::numberText(v, separator)), QString::fromLatin1(expected));
        // The general algorithm is called directly too, since numberText may answer by a shorter
        // route and leave it unused for a row.
        QCOMPARE(qText(core::numberTextGeneral(v, separator)), QString::fromLatin1(expected));
        char buffer[core::kNumberTextCapacity];
        const std::size_t length = core::numberText(v, separator, buffer);
        // The text is taken by the returned length, so the check does not count on a terminator in
        // the buffer.
        QCOMPARE(QString::fromLatin1(buffer, qsizetype(length)), QString::fromLatin1(expected));
    });
}

void TestNumText::numberTextEveryBinadeHasEighteenDigits()
{
    // The decimal exponent comes from the binary one; at both ends of every binade the scaled
    // value must give an 18-digit integer and a text that reads back close to the value.
    eachPath([&]<class N>() {
        // Rounding to 15 digits moves a value by at most half a unit of the last digit, which is 5
        // × 10^-15 of the value when its digits start 1,000. That leaves room below 10^-14 for the
        // extra rounding and the scaling.
        const N bound = core::scaleByPowerOfTen(N(1), -14);
        // min() equals 2^(min_exponent - 1), so the loop starts at the binade of the smallest
        // normal value. Subnormals are left out because they are written as 0 and could not read
        // back close.
        for (int b = std::numeric_limits<N>::min_exponent - 1; b < std::numeric_limits<N>::max_exponent;
             ++b) {
            const N low = powerOfTwo<N>(b);
            // In the top binade 2^(b + 1) would be out of range, so max() takes its place as the
            // upper end.
            const N high = b + 1 < std::numeric_limits<N>::max_exponent
                ? pathtest::nextDown(powerOfTwo<N>(b + 1))
                : std::numeric_limits<N>::max();
            for (N value : { low, high }) {
                const core::detail::DigitInteger digits = core::detail::eighteenDigits(value);
                // Eighteen digits means from 10^17 to just below 10^18. A decimal exponent that is
                // off by one would give 17 or 19 digits instead.
                QVERIFY2(digits.value >= 100000000000000000ULL && digits.value < 1000000000000000000ULL,
                    qPrintable(QStringLiteral("2^%1").arg(b)));
                const std::string text = core::numberText(value, '.');
                const N back = core::readNumber<N>(text, '.');
                QVERIFY2(relativelyClose(back, value, bound), text.c_str());
            }
        }
    });
}

// Integer texts refuse the trailing space that number texts accept, and take hexadecimal after $,
// x, X, 0x or 0X, but not after a sign. Hexadecimal digits fill the 32-bit pattern, so $FFFFFFFF
// is -1; a ninth digit is refused unless the extra ones are leading zeros. Refused rows carry 0
// merely to fill the column.
void TestNumText::readInteger_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("expected");

    QTest::newRow("digit") << QByteArray("3") << true << 3;
    QTest::newRow("leading space") << QByteArray(" 3") << true << 3;
    QTest::newRow("trailing space") << QByteArray("3 ") << false << 0;
    QTest::newRow("plus") << QByteArray("+3") << true << 3;
    QTest::newRow("minus") << QByteArray("-3") << true << -3;
    QTest::newRow("leading zero") << QByteArray("03") << true << 3;
    QTest::newRow("zero alone, no 0x form") << QByteArray("0") << true << 0;
    QTest::newRow("dollar") << QByteArray("$A") << true << 10;
    QTest::newRow("x") << QByteArray("x1F") << true << 31;
    QTest::newRow("X") << QByteArray("X1F") << true << 31;
    QTest::newRow("0x") << QByteArray("0x1F") << true << 31;
    QTest::newRow("0X lower-case digits") << QByteArray("0Xff") << true << 255;
    QTest::newRow("eight hex digits negative") << QByteArray("$FFFFFFFF") << true << -1;
    QTest::newRow("hex leading zeros") << QByteArray("$000000000A") << true << 10;
    QTest::newRow("nine hex digits") << QByteArray("$100000000") << false << 0;
    QTest::newRow("sign before hex") << QByteArray("-$1") << false << 0;
    QTest::newRow("sign before 0x") << QByteArray("-0x1") << false << 0;
    QTest::newRow("empty") << QByteArray("") << false << 0;
    QTest::newRow("minus alone") << QByteArray("-") << false << 0;
    QTest::newRow("plus alone") << QByteArray("+") << false << 0;
    QTest::newRow("dollar alone") << QByteArray("$") << false << 0;
    QTest::newRow("0x alone") << QByteArray("0x") << false << 0;
    QTest::newRow("not a hex digit") << QByteArray("$G") << false << 0;
    QTest::newRow("fraction") << QByteArray("3,0") << false << 0;
    QTest::newRow("above the range") << QByteArray("2147483648") << false << 0;
    QTest::newRow("largest") << QByteArray("2147483647") << true << 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int, and the value must have the
    // column's type.
    QTest::newRow("smallest") << QByteArray("-2147483648") << true << int(-2147483647 - 1);
    QTest::newRow("below the range") << QByteArray("-2147483649") << false << 0;
    QTest::newRow("far above the range") << QByteArray("99999999999999999999999") << false << 0;
    QTest::newRow("many leading zeros") << QByteArray("000000000000000000012") << true << 12;
}

void TestNumText::readInteger()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, valid);
    QFETCH(int, expected);
    if (valid) {
        QCOMPARE(core::readInteger(text.toStdString()), expected);
        return;
    }
    try {
        core::readInteger(text.toStdString());
        QFAIL("the text was accepted");
    } catch (const core::ConversionError& error) {
        QCOMPARE(qText(error.what()), QString::fromLatin1("'" + text + "' is not a valid integer value"));
    }
}

void TestNumText::integerText()
{
    // QString::number serves as an independent reference. The smallest value is a case of its own
    // because its magnitude, 2147483648, has no positive counterpart in 32 bits.
    for (std::int32_t value : { 0, 7, -7, 10, 2147483647, -2147483647 - 1 }) {
        const std::string text = core::integerText(value);
        QCOMPARE(qText(text), QString::number(value));
        QCOMPARE(core::readInteger(text), value);
    }
}

void TestNumText::arithmetic_data()
{
    QTest::addColumn<char>("operation");
    QTest::addColumn<Number>("a");
    QTest::addColumn<Number>("b");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("expected"); // number text of the result when there is no error

    // Rows that raise an error also use noError to fill the column of expected texts.
    const QString noError;
    const QString byZero = QStringLiteral("Floating point division by zero");
    const QString invalid = QStringLiteral("Invalid floating point operation");
    const QString overflow = QStringLiteral("Floating point overflow");
    // Negating a Number gives a real negative zero; the integer expression -0 is plain 0 and would
    // lose the sign.
    const Number zero = 0;

    QTest::newRow("sum") << '+' << Number(0.5) << Number(0.25) << noError << QStringLiteral("0,75");
    QTest::newRow("difference") << '-' << Number(1) << Number(3) << noError << QStringLiteral("-2");
    QTest::newRow("product") << '*' << Number(-4) << Number(2.5) << noError << QStringLiteral("-10");
    QTest::newRow("quotient") << '/' << Number(1) << Number(3) << noError
                              << QStringLiteral("0,333333333333333");
    QTest::newRow("zero times negative") << '*' << zero << Number(-1) << noError << QStringLiteral("0");
    QTest::newRow("underflow is silent")
        << '*' << kSmallestNormal << kSmallestNormal << noError << QStringLiteral("0");
    QTest::newRow("largest survives")
        << '*' << kLargest << Number(1) << noError << QStringLiteral("1,18973149535723E4932");
    // Only zero divided by zero counts as invalid. A nonzero value over a zero of either sign is a
    // division by zero, so the kind of error depends on the dividend.
    QTest::newRow("nonzero by zero") << '/' << Number(1) << zero << byZero << noError;
    QTest::newRow("negative by negative zero") << '/' << Number(-2) << -zero << byZero << noError;
    QTest::newRow("zero by zero") << '/' << zero << zero << invalid << noError;
    QTest::newRow("negative zero by zero") << '/' << -zero << zero << invalid << noError;
    QTest::newRow("sum overflows") << '+' << kLargest << kLargest << overflow << noError;
    QTest::newRow("difference overflows") << '-' << -kLargest << kLargest << overflow << noError;
    QTest::newRow("product overflows")
        << '*' << nearest("1e4000") << nearest("1e1000") << overflow << noError;
    QTest::newRow("quotient overflows") << '/' << kLargest << Number(0.5) << overflow << noError;
    QTest::newRow("negate") << 'n' << Number(2.5) << zero << noError << QStringLiteral("-2,5");
}

void TestNumText::arithmetic()
{
    QFETCH(char, operation);
    QFETCH(Number, a);
    QFETCH(Number, b);
    QFETCH(QString, error);
    QFETCH(QString, expected);
    eachPath([&]<class N>() {
        const N x = as<N>(a);
        const N y = as<N>(b);
        // Success and failure share this block. An expected error that is not raised fails at the
        // isEmpty check, and an unexpected one lands in the handler, where its message differs
        // from the empty one in the row.
        try {
            N result = 0;
            switch (operation) {
            case '+':
                result = core::add(x, y);
                break;
            case '-':
                result = core::subtract(x, y);
                break;
            case '*':
                result = core::multiply(x, y);
                break;
            case '/':
                result = core::divide(x, y);
                break;
            // Negation takes one operand, so the row's second value goes unused.
            default:
                result = core::negate(x);
                break;
            }
            QVERIFY2(error.isEmpty(), "no error was raised");
            QCOMPARE(qText(core::numberText(result, ',')), expected);
        } catch (const core::ArithmeticError& raised) {
            QCOMPARE(qText(raised.what()), error);
        }
    });
}

void TestNumText::storeDouble_data()
{
    QTest::addColumn<Number>("value");
    QTest::addColumn<bool>("overflows");
    QTest::addColumn<double>("expected");

    // The largest double is 2^1024 - 2^971, so half a unit in its last place is 2^970. Adding
    // 2^960 stays below that half and rounds back. Adding 2^970 makes an exact tie, which goes to
    // the even neighbour 2^1024 and overflows. Both sums fit a 64-bit significand, so they reach
    // the store unrounded.
    const double largest = std::numeric_limits<double>::max();
    QTest::newRow("exact") << Number(2.5) << false << 2.5;
    QTest::newRow("rounded to 53 bits") << Number(1) / 3 << false << 1.0 / 3;
    QTest::newRow("largest double") << Number(largest) << false << largest;
    QTest::newRow("just above, rounds back") << Number(largest) + powerOfTwo(960) << false << largest;
    QTest::newRow("rounds up beyond") << Number(largest) + powerOfTwo(970) << true << 0.0;
    QTest::newRow("too large") << nearest("1e309") << true << 0.0;
    QTest::newRow("too large negative") << nearest("-1e4000") << true << 0.0;
    // Only the upper end raises an error: 1e-400 is an ordinary Number but lies below the smallest
    // denormal double, about 4.9e-324, and becomes 0.
    QTest::newRow("too small is silent") << nearest("1e-400") << false << 0.0;
    QTest::newRow("rounded to a denormal double") << nearest("3e-320") << false << 3e-320;
}

void TestNumText::storeDouble()
{
    QFETCH(Number, value);
    QFETCH(bool, overflows);
    QFETCH(double, expected);
    eachPath([&]<class N>() {
        // The 0.0 in the overflowing rows is a filler; the return below leaves the lambda before
        // it could be compared.
        if (overflows) {
            try {
                core::storeDouble(as<N>(value));
                QFAIL("no error was raised");
            } catch (const core::ArithmeticError& error) {
                QCOMPARE(qText(error.what()), QStringLiteral("Floating point overflow"));
            }
            return;
        }
        QCOMPARE(core::storeDouble(as<N>(value)), expected);
    });
}

void TestNumText::fastPathsMatchTheGeneralAlgorithm()
{
    eachPath([]<class N>() { fastPathsMatchTheGeneralAlgorithmOn<N>(); });
}

template <core::NumberType N> void TestNumText::fastPathsMatchTheGeneralAlgorithmOn()
{
    // The fixed seed draws the same sequence on each run, so a failure can be repeated.
    std::mt19937_64 random(20240611);
    const auto below = [&](std::uint64_t bound) { return random() % bound; };

    // Number text: whole numbers of every length below and around 10^15, and arbitrary bits.
    for (int i = 0; i < 200000; ++i) {
        N value;
        switch (i % 4) {
        case 0: {
            // Drawing the length first gives short numbers the same chance as long ones; drawn
            // evenly below 10^17, nine in ten would have 17 digits. The bound runs from 10 to
            // 10^17 and so stays within 64 bits.
            std::uint64_t bound = 10;
            for (std::uint64_t digits = below(17); digits > 0; --digits)
                bound *= 10;
            value = N(below(bound));
            break;
        }
        case 1:
            // Steps of one half from 999999999999000 to 1000000000001498.5 cross 10^15, where the
            // notation changes and the sixteenth digit decides the rounding.
            value = N(999999999999999ULL - below(1000)) + N(below(3000)) / 2;
            break;
        case 2:
            value = N(below(1000000)) / N(1 + below(64));
            break;
        default: {
            // The forced top bit makes the significand a normalised one. Exponents 1 to 32766
            // leave out 0, which belongs to zero and the subnormals, and 32767, which belongs to
            // the infinities and NaN.
            const std::uint64_t significand = random() | (1ULL << 63);
            value = pathtest::fromBits<N>(std::uint16_t(1 + below(32766)), significand);
            break;
        }
        }
        if (random() & 1)
            value = -value;
        const char separator = kSeparators[i & 1];
        const std::string fast = core::numberText(value, separator);
        if (fast != core::numberTextGeneral(value, separator))
            QFAIL(qPrintable(QStringLiteral("%1: %2").arg(bitsOf(value), qText(fast))));
    }

    // Number reading: digit strings around the 64-bit accumulation limit, with and without
    // the separator, exponents and blanks.
    const char alphabet[] = "0123456789";
    for (int i = 0; i < 200000; ++i) {
        const char separator = kSeparators[i & 1];
        std::string text;
        if (random() % 8 == 0)
            text += ' ';
        if (random() % 4 == 0)
            text += (random() & 1) ? '-' : '+';
        // Two texts in three have 15 to 24 digits, on both sides of the 19 or 20 that fit in 64
        // bits. The others have 0 to 39, so texts without a digit occur too.
        const std::size_t length = i % 3 == 0 ? below(40) : 15 + below(10);
        // The position length + 1 is one the loop below does not reach and so means no separator.
        // The loop runs up to length itself so that a separator can also follow the last digit.
        const std::size_t separatorAt = random() % 3 == 0 ? below(length + 1) : length + 1;
        for (std::size_t d = 0; d <= length; ++d) {
            if (d == separatorAt)
                text += separator;
            if (d < length)
                text += alphabet[below(10)];
        }
        // Exponents from -600 to 599 go past 500 in both directions, where the reading of the
        // exponent stops.
        if (random() % 3 == 0)
            text += "E" + std::to_string(int(below(1200)) - 600);
        if (random() % 8 == 0)
            text += ' ';
        N fast = 0;
        N general = 0;
        const bool fastValid = core::detail::tryReadNumber(text, separator, fast);
        const bool generalValid = core::detail::readNumberGeneral(text, separator, general);
        // Both readers must agree on refusing a text as well; the bits are compared only for a
        // text that both accept.
        QVERIFY2(fastValid == generalValid, text.c_str());
        if (fastValid)
            QVERIFY2(bitsOf(fast) == bitsOf(general), text.c_str());
    }
}

void TestNumText::roundTrips()
{
    eachPath([]<class N>() { roundTripsOn<N>(); });
}

template <core::NumberType N> void TestNumText::roundTripsOn()
{
    // The two readings share their decimal value but not its split into digits and scale, as with
    // 1,5E3 and 1500, so their last bits may differ. The bound of 10^-17 is about ninety times
    // 2^-63.
    const N bound = core::scaleByPowerOfTen(N(1), -17);
    std::mt19937_64 random(777);
    for (int i = 0; i < 50000; ++i) {
        const char separator = kSeparators[i & 1];
        // At most 15 significant digits, the last one not 0, at an exponent inside the
        // double range so that the store into a double can be checked as well.
        std::string digits = std::to_string(1 + random() % 999999999999999ULL);
        // The number drawn is at least 1, so a nonzero digit always stops this loop.
        while (digits.back() == '0')
            digits.pop_back();
        const int exponent = int(random() % 600) - 300;
        // One digit before the separator and exponents from -300 to 299 keep the value from
        // 10^-300 to below 10^300, inside the normal range of a double. A single digit gives a
        // text such as 7,E12, with nothing after the separator, which the reader accepts.
        const std::string text
            = digits.substr(0, 1) + separator + digits.substr(1) + "E" + std::to_string(exponent);

        const N value = core::readNumber<N>(text, separator);
        const std::string written = core::numberText(value, separator);
        QVERIFY2(significantDigits(written) == digits, (text + " -> " + written).c_str());
        const N again = core::readNumber<N>(written, separator);
        QVERIFY2(relativelyClose(again, value, bound), (text + " -> " + written).c_str());
        QVERIFY2(core::numberText(again, separator) == written, (text + " -> " + written).c_str());
        // A double in its normal range preserves any 15 significant decimal digits, so the detour
        // through one must leave the text unchanged.
        QVERIFY2(core::numberText(N(core::storeDouble(again)), separator) == written,
            (text + " -> " + written).c_str());
        std::string assigned;
        // One call both writes the text and returns what reading it would give, to be unpacked by
        // readBackValue; the result must match the separate reading above bit for bit.
        const N back = core::assignNumberTextReadBack(assigned, value, separator);
        QVERIFY2(assigned == written && bitsOf(core::readBackValue(back, assigned)) == bitsOf(again),
            (text + " -> " + written).c_str());
    }

    // The shortest form: trailing zeros and a lone separator disappear.
    QCOMPARE(qText(core::numberText(core::readNumber<N>("3,0", ','), ',')), QStringLiteral("3"));
    QCOMPARE(qText(core::numberText(core::readNumber<N>(",5", ','), ',')), QStringLiteral("0,5"));
    QCOMPARE(qText(core::numberText(core::readNumber<N>("0001,2500E2", ','), ',')), QStringLiteral("125"));

    // 1/3 keeps 15 threes and so reads back as a different number.
    const N oneThird = N(1) / 3;
    // Fifteen digits do not pin down the value but do pin down the text: writing what was read
    // gives the same threes again.
    const std::string third = core::numberText(oneThird, ',');
    QVERIFY(core::readNumber<N>(third, ',') != oneThird);
    QCOMPARE(qText(core::numberText(core::readNumber<N>(third, ','), ',')), qText(third));

    // A tiny result is not written as 0 and does not read back as 0.
    const N tiny = powerOfTwo<N>(-54);
    QVERIFY(core::readNumber<N>(core::numberText(tiny, ','), ',') != 0);

    // The one place where writing after reading changes the text: fifteen digits of the
    // smallest normal number read back just below the normal range, which is written 0.
    const std::string smallest = core::numberText(std::numeric_limits<N>::min(), ',');
    QCOMPARE(qText(smallest), QStringLiteral("3,36210314311209E-4932"));
    QCOMPARE(qText(core::numberText(core::readNumber<N>(smallest, ','), ',')), QStringLiteral("0"));
}

// The writer's read-back at the edges, against readNumber of its text: the same bits, or the same
// error naming the text.
void TestNumText::readBackIsTheReading_data()
{
    QTest::addColumn<quint16>("signAndExponent");
    QTest::addColumn<quint64>("significand");
    QTest::addColumn<QString>("text");
    // The rows give raw bit fields. A normal value is significand × 2^(exponent - kBias - 63),
    // with the leading one stored as kIntegerBit. For -3 that is the sign, the exponent kBias + 1
    // and the two top bits, which stand for 1,5 × 2.
    constexpr quint16 kSign = core::Extended::kSign;
    constexpr quint16 kBias = core::Extended::kBias;
    constexpr quint64 kOne = core::Extended::kIntegerBit;
    QTest::newRow("zero") << quint16(0) << quint64(0) << QStringLiteral("0");
    QTest::newRow("negative zero reads back positive") << kSign << quint64(0) << QStringLiteral("0");
    QTest::newRow("negative subnormal reads back as +0")
        << quint16(kSign) << quint64(12345) << QStringLiteral("0");
    QTest::newRow("smallest normal reads back subnormal")
        << quint16(1) << kOne << QStringLiteral("3,36210314311209E-4932");
    QTest::newRow("largest") << quint16(0x7FFE) << ~quint64(0) << QStringLiteral("1,18973149535723E4932");
    // The | operator promotes to int, so the cast restores quint16; a row's value must have
    // exactly the type its column was declared with.
    QTest::newRow("-2^-54") << quint16(kSign | (kBias - 54)) << kOne
                            << QStringLiteral("-5,55111512312578E-17");
    QTest::newRow("whole, negative") << quint16(kSign | (kBias + 1)) << (kOne | (kOne >> 1))
                                     << QStringLiteral("-3");
    // 123000000000000,04: three digits kept, padded with twelve zeros to the separator's place.
    const core::Extended padded = core::Extended(12300000000000004LL) / core::Extended(100);
    QTest::newRow("fixed form padded with zeros")
        << quint16(padded.signAndExponent()) << quint64(padded.significand())
        << QStringLiteral("123000000000000");
    QTest::newRow("1/3") << quint16(kBias - 2) << quint64(0xAAAAAAAAAAAAAAABULL)
                         << QStringLiteral("0,333333333333333");
    // The writer has texts for infinities and NaN but the reader refuses them, so for these rows
    // the read-back has to end in the reader's error.
    QTest::newRow("infinity") << quint16(0x7FFF) << kOne << QStringLiteral("INF");
    QTest::newRow("negative infinity") << quint16(kSign | 0x7FFF) << kOne << QStringLiteral("-INF");
    QTest::newRow("NaN") << quint16(0x7FFF) << quint64(0xC000000000000000ULL) << QStringLiteral("NAN");
}

void TestNumText::readBackIsTheReading()
{
    QFETCH(quint16, signAndExponent);
    QFETCH(quint64, significand);
    QFETCH(QString, text);
    eachPath([&]<class N>() {
        const N value = pathtest::fromBits<N>(signAndExponent, significand);
        char buffer[core::kNumberTextCapacity];
        std::size_t length;
        // The call sets length, so the text can be built only after it.
        const N back = core::numberTextReadBack(value, ',', buffer, length);
        const std::string written(buffer, length);
        QCOMPARE(qText(written), text);
        // Turns either ending into a QString, the bits on success and the message on refusal. A
        // value set against an error is then a mismatch, and two errors match only if they name
        // the same text.
        const auto outcome = [&](auto&& read) {
            try {
                return bitsOf(read());
            } catch (const core::ConversionError& error) {
                return QString::fromUtf8(error.what());
            }
        };
        QCOMPARE(outcome([&] { return core::readBackValue(back, written); }),
            outcome([&] { return core::readNumber<N>(written, ','); }));
    });
}

// The tests need no application object, so the generated main creates none. The moc output is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_APPLESS_MAIN(TestNumText)
#include "tst_numtext.moc"
