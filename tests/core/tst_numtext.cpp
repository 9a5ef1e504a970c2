/*
 * Checks the reading and writing of number and integer texts, the arithmetic that raises errors in
 * place of infinities, and the store into a double. Tables hold texts with a decimal comma, which
 * are run again with a full stop, and values read are compared bit by bit with literals or the C
 * library's result. Seeded random loops then set the fast routines against the general ones and
 * send texts through reading, writing and reading again. The slots share no members, so each can
 * run alone.
 */
#include "core/errors.h"
#include "core/numtext.h"
#include "core/numtext_internal.h"

#include <QtTest>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>

using core::Number;

// Lets the data tables and QFETCH carry the type. The macro has to stand at global scope, outside
// the unnamed namespace.
Q_DECLARE_METATYPE(core::Number)

namespace {

// Sign, exponent and significand, so a failure shows which bit differs.
QString bitsOf(Number value)
{
    // The 80-bit extended format keeps its 64-bit significand in the first 8 bytes and the sign
    // and exponent in the next 2; the padding after them has no defined content and is not read.
    // The number 1 gives 3fff:8000000000000000.
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    std::memcpy(&significand, &value, 8);
    std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&value) + 8, 2);
    return QStringLiteral("%1:%2")
        .arg(signAndExponent, 4, 16, QLatin1Char('0'))
        .arg(significand, 16, 16, QLatin1Char('0'));
}

// The correctly rounded value of a decimal text; glibc serves as the oracle in tests only.
Number nearest(const char* text)
{
    // strtold expects the decimal point of the C locale, so its texts are written with a full stop
    // whichever separator the test itself uses.
    return std::strtold(text, nullptr);
}

// A text written with a comma, adapted to a full stop: the two characters trade places.
QByteArray forSeparator(QByteArray text, char separator)
{
    // The swap is made in one pass, since two replacements in turn would merge both characters
    // into one. Refused texts stay refused: "0.5", wrong with a comma, becomes "0,5", wrong with a
    // full stop.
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

std::string floatMessage(const QByteArray& text)
{
    // The message quotes the input as given, blanks and signs included, so a refused single space
    // is expected as ' ' between the quotes.
    return "'" + text.toStdString() + "' is not a valid floating point value";
}

const char kSeparators[] = { ',', '.' };

const char* separatorName(char separator)
{
    return separator == ',' ? "comma" : "full stop";
}

// The significant digits of a number text: no sign, separator, exponent or leading zeros.
std::string significantDigits(const std::string& text)
{
    std::string digits;
    // A zero is skipped only while no other digit has been taken, and the E ends the scan so that
    // exponent digits are not counted. "-0,00120E5" collects 120 and, with the last zero removed
    // below, gives 12.
    for (char c : text) {
        if (c == 'E')
            break;
        if (c >= '0' && c <= '9' && !(digits.empty() && c == '0'))
            digits += c;
    }
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    return digits;
}

} // namespace

// QTest runs a slot once for each row of the slot with the same name and _data at its end; slots
// without such a partner run once.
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
};

void TestNumText::readNumber_data()
{
    QTest::addColumn<char>("separator");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<Number>("expected");

    // Values that need rounding show the rule: 18446744073709551617 is 2^64 + 1, one bit too long
    // for the significand, and goes to the even neighbour 2^64. 1E-4940 lies below the normal
    // range and is still accepted, as a subnormal.
    const struct {
        const char* name;
        const char* text;
        Number value;
    } rows[] = {
        { "digit", "3", 3 },
        { "leading space", " 3", 3 },
        { "trailing space", "3 ", 3 },
        { "plus sign", "+7", 7 },
        { "negative fraction", "-0,5", -0.5L },
        { "trailing zero dropped", "3,0", 3 },
        { "separator first", ",5", 0.5L },
        { "separator last", "5,", 5 },
        { "separator alone", ",", 0 },
        { "exponent", "1E20", 1e20L },
        { "small exponent", "1e-3", nearest("0.001") },
        { "fraction and exponent", "2,5E+2", 250 },
        { "exponent letter alone", "2E", 2 },
        { "exponent sign alone", "2E-", 2 },
        { "spaces around", "   -12,25E1  ", -122.5L },
        { "leading zeros of the exponent", "1E0500", nearest("1e500") },
        { "nineteen digits exact", "9999999999999999999", 9999999999999999999.0L },
        { "twenty digits rounded", "18446744073709551617", 18446744073709551616.0L },
        { "underflow is silent", "1E-4940", nearest("1e-4940") },
    };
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
    // Comparing the bits also tells 0 from −0 and shows an error of one unit in the last place,
    // which a comparison with a tolerance would let pass.
    QCOMPARE(bitsOf(core::readNumber(text.toStdString(), separator)), bitsOf(expected));
}

void TestNumText::readNumberRefusals_data()
{
    QTest::addColumn<char>("separator");
    QTest::addColumn<QByteArray>("text");

    // Size refuses a text in two ways. In 1E5000 the exponent stops at 500 and leaves a digit
    // unread, so the text does not end where it should. In 2E4999 the value itself is past the
    // largest number, about 1,19E4932.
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
    // Only ConversionError is caught, so an error of another type also fails the row. The message
    // must name the whole text, not just the part where reading stopped.
    try {
        core::readNumber(text.toStdString(), separator);
        QFAIL("the text was accepted");
    } catch (const core::ConversionError& error) {
        QCOMPARE(qText(error.what()), qText(floatMessage(text)));
    }
}

void TestNumText::readNumberFollowsTheScalingSteps()
{
    // 10^999 through 10^7, 10^480 and 10^512, rounded at each step, ends one unit in the last
    // place below the correctly rounded value.
    const Number correctlyRounded = nearest("1e999");
    // The parts add up as 7 + 480 + 512 = 999. The test asks for this exact neighbour, so a more
    // accurate way of scaling would fail here.
    QCOMPARE(bitsOf(core::readNumber("1E999", ',')), bitsOf(std::nextafter(correctlyRounded, Number(0))));
    // One unit in the last place is about one part in 10^19, far below the fifteen digits written,
    // so the text still comes out as 1E999.
    QCOMPARE(qText(core::numberText(core::readNumber("1E999", ','), ',')), QStringLiteral("1E999"));

    const Number negativeZero = core::readNumber("-0", ',');
    // Zero and negative zero compare equal, so the sign needs its own check. Reading keeps it and
    // writing drops it.
    QVERIFY(negativeZero == 0 && std::signbit(negativeZero));
    QCOMPARE(qText(core::numberText(negativeZero, ',')), QStringLiteral("0"));
}

void TestNumText::readNumberLongTexts()
{
    // A scale of -5120 or less gives 0 even where the value, 10^4931 × 10^-5120, would be a
    // normal number; one step less scales as usual.
    const std::string significant = "1" + std::string(4931, '0');
    // The significant part has 4932 digits, so 5619 − 4932 = 687 zeros go before it. That puts
    // 5619 digits after the separator, and with E499 the scale is 499 − 5619 = −5120.
    const std::string atTheLimit = "," + std::string(5619 - significant.size(), '0') + significant + "E499";
    QCOMPARE(bitsOf(core::readNumber(atTheLimit, ',')), bitsOf(0));
    // The sign must survive even where the scale turns the value into 0.
    QCOMPARE(bitsOf(core::readNumber("-" + atTheLimit, ',')), bitsOf(-Number(0)));
    // One zero fewer makes the scale −5119, and the value 10^4931 · 10^-5119 = 10^-188 must come
    // out above 0.
    const std::string insideTheLimit
        = "," + std::string(5618 - significant.size(), '0') + significant + "E499";
    QVERIFY(core::readNumber(insideTheLimit, ',') > 0);

    // Leading zeros never reach the accumulation's range.
    QCOMPARE(bitsOf(core::readNumber(std::string(6000, '0') + "7", ',')), bitsOf(7));

    // The digits themselves overflow before the exponent could bring them back.
    const std::string overflowingDigits = std::string(5000, '9') + "E-499";
    // The value, about 10^4501, would fit, but the digits are gathered as a whole number first and
    // 10^5000 does not. The next line shows the same for a value just under 1.
    QVERIFY_THROWS_EXCEPTION(core::ConversionError, core::readNumber(overflowingDigits, ','));
    QVERIFY_THROWS_EXCEPTION(core::ConversionError, core::readNumber("," + std::string(5000, '9'), ','));
}

void TestNumText::powersOfTenAreTheNearest()
{
    // A single factor is the scaling's only step when the other two are 1.
    for (int k = 0; k < 32; ++k) {
        // The three lists match the three factors: 0 to 31, multiples of 32 up to 480, and
        // multiples of 512 up to 4608. Together they reach 31 + 480 + 4608 = 5119, and 32 rounds
        // of k go through all the entries of each list.
        const int exponents[] = { k, 32 * (k % 16), 512 * (k % 10) };
        for (int e : exponents) {
            const std::string text = "1e" + std::to_string(e);
            QVERIFY2(core::scaleByPowerOfTen(1, e) == nearest(text.c_str()), text.c_str());
        }
    }
    QCOMPARE(bitsOf(core::scaleByPowerOfTen(3, 0)), bitsOf(3));
    QCOMPARE(bitsOf(core::scaleByPowerOfTen(5, -1)), bitsOf(0.5L));
}

void TestNumText::numberText_data()
{
    QTest::addColumn<char>("separator");
    QTest::addColumn<Number>("value");
    QTest::addColumn<QByteArray>("expected");

    // The first row with two roundings goes like this: 0,1234567890123454997 to 18 digits is
    // 123456789012345500, whose sixteenth digit, 5, lifts the fifteenth and gives ...346. Other
    // rows fix where the form changes: 10^15 and 0,00001 take an exponent, while 999999999999999
    // and 0,0001 do not. Subnormals are written as 0.
    const struct {
        const char* name;
        Number value;
        const char* text;
    } rows[] = {
        { "zero", 0, "0" },
        { "negative zero", -Number(0), "0" },
        { "one", 1, "1" },
        { "negative fraction", -2.5L, "-2,5" },
        { "nearest to 0.1", nearest("0.1"), "0,1" },
        { "nearest to 1/3", 1.0L / 3, "0,333333333333333" },
        { "nearest to 2/3", 2.0L / 3, "0,666666666666667" },
        { "nearest to 1234567.891", nearest("1234567.891"), "1234567,891" },
        { "10^14", 1e14L, "100000000000000" },
        { "largest plain integer", 999999999999999.0L, "999999999999999" },
        { "half rounds up to 10^15", 999999999999999.5L, "1E15" },
        { "10^15", 1e15L, "1E15" },
        { "eighteen digits", 123456789012345678.0L, "1,23456789012346E17" },
        { "10^20", 1e20L, "1E20" },
        { "nearest to 0.001", nearest("0.001"), "0,001" },
        { "nearest to 0.0001", nearest("0.0001"), "0,0001" },
        { "nearest to 0.00012345", nearest("0.00012345"), "0,00012345" },
        { "nearest to 0.00001", nearest("0.00001"), "1E-5" },
        { "nearest to -0.00000015", nearest("-0.00000015"), "-1,5E-7" },
        { "2^-54", std::ldexp(Number(1), -54), "5,55111512312578E-17" },
        { "negative integer", -42, "-42" },
        { "integer with zeros inside", 100200300, "100200300" },
        { "integer with fraction", 12.75L, "12,75" },
        { "just below an integer", 5.0L - std::ldexp(Number(1), -60), "5" },
        { "largest", LDBL_MAX, "1,18973149535723E4932" },
        { "smallest normal", -LDBL_MIN, "-3,36210314311209E-4932" },
        { "subnormal", LDBL_MIN / 2, "0" },
        { "smallest subnormal", LDBL_TRUE_MIN, "0" },
        // Two roundings: 18 digits first, then 15 by the sixteenth alone. Rounding the exact
        // value once gives the texts in the comments.
        { "18-digit rounding carries into d16", nearest("0.1234567890123454997"),
            "0,123456789012346" }, // once: 0,123456789012345
        { "division by 10 rounds, not truncates", 1000000000000004995.0L,
            "1,00000000000001E18" }, // once, or truncating: 1E18
        { "18-digit tie to even", 1234567890123454995.0L, "1,23456789012346E18" }, // once: ...345E18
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
    QCOMPARE(qText(core::numberText(value, separator)), QString::fromLatin1(expected));
    // The general routine must give the same text, so both are held to the table and not merely to
    // each other.
    QCOMPARE(qText(core::numberTextGeneral(value, separator)), QString::fromLatin1(expected));
    char buffer[core::kNumberTextCapacity];
    // This form writes into the caller's buffer and returns the length. The string is built from
    // that length, so the check does not count on a terminating zero.
    const std::size_t length = core::numberText(value, separator, buffer);
    QCOMPARE(QString::fromLatin1(buffer, qsizetype(length)), QString::fromLatin1(expected));
}

void TestNumText::numberTextEveryBinadeHasEighteenDigits()
{
    // The decimal exponent comes from the binary one; at both ends of every binade the scaled
    // value must give an 18-digit integer and a text that reads back close to the value.
    for (int b = LDBL_MIN_EXP - 1; b < LDBL_MAX_EXP; ++b) {
        // The loop goes from 2^-16382, the smallest normal number, to the binade of 2^16383.
        const Number low = std::ldexp(Number(1), b);
        // In the last round 2^16384 is too large and ldexp gives infinity; the step from there
        // towards 0 lands on LDBL_MAX, which is the upper end wanted.
        const Number high = std::nextafter(std::ldexp(Number(1), b + 1), Number(0));
        for (Number value : { low, high }) {
            const core::detail::DigitInteger digits = core::detail::eighteenDigits(value);
            // An exponent estimated one too low or too high would give 19 or 17 digits, and both
            // fall outside these limits.
            QVERIFY2(digits.value >= 100000000000000000ULL && digits.value < 1000000000000000000ULL,
                qPrintable(QStringLiteral("2^%1").arg(b)));
            const std::string text = core::numberText(value, '.');
            const Number back = core::readNumber(text, '.');
            // Rounding to fifteen digits moves a value by about 5 parts in 10^15 at most, when its
            // first digits are near 1,0, so 1e-14 leaves some room but still catches a wrong digit
            // further up.
            QVERIFY2(std::fabs(back / value - 1) < 1e-14L, text.c_str());
        }
    }
}

void TestNumText::readInteger_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("expected");

    QTest::newRow("digit") << QByteArray("3") << true << 3;
    QTest::newRow("leading space") << QByteArray(" 3") << true << 3;
    // Unlike a number text, an integer text takes a blank only in front. For the refused rows the
    // last column is a placeholder that the test does not read.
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
    // Eight hexadecimal digits fill all 32 bits and are taken as two's complement, so every bit
    // set means −1. Digits are counted without leading zeros: the next row has ten and is valid,
    // while nine from a 1 on are too many.
    QTest::newRow("eight hex digits negative") << QByteArray("$FFFFFFFF") << true << -1;
    QTest::newRow("hex leading zeros") << QByteArray("$000000000A") << true << 10;
    QTest::newRow("nine hex digits") << QByteArray("$100000000") << false << 0;
    // A sign belongs to the decimal form only; in front of any hexadecimal prefix it makes the
    // text invalid.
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
    // Written as a subtraction because 2147483648 does not fit in an int, and the minus sign is
    // applied only after the literal has its type.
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
    // A valid row ends with the return, so the part below is reached only by texts that must be
    // refused.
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
    // Includes both ends of the 32-bit range. The smallest value has no positive counterpart, so
    // writing it by negating first would overflow.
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

    // An empty string means "none" in both columns: no error for the rows with a result, and no
    // result for the rows with an error.
    const QString noError;
    const QString byZero = QStringLiteral("Floating point division by zero");
    const QString invalid = QStringLiteral("Invalid floating point operation");
    const QString overflow = QStringLiteral("Floating point overflow");
    const Number zero = 0;

    QTest::newRow("sum") << '+' << Number(0.5L) << Number(0.25L) << noError << QStringLiteral("0,75");
    QTest::newRow("difference") << '-' << Number(1) << Number(3) << noError << QStringLiteral("-2");
    QTest::newRow("product") << '*' << Number(-4) << Number(2.5L) << noError << QStringLiteral("-10");
    QTest::newRow("quotient") << '/' << Number(1) << Number(3) << noError
                              << QStringLiteral("0,333333333333333");
    // The product is −0 by the floating-point rules, and its text must have no sign.
    QTest::newRow("zero times negative") << '*' << zero << Number(-1) << noError << QStringLiteral("0");
    // A result too small for the type becomes 0 without an error; only overflow, division by zero
    // and invalid operations are reported.
    QTest::newRow("underflow is silent") << '*' << LDBL_MIN << LDBL_MIN << noError << QStringLiteral("0");
    QTest::newRow("largest survives")
        << '*' << LDBL_MAX << Number(1) << noError << QStringLiteral("1,18973149535723E4932");
    QTest::newRow("nonzero by zero") << '/' << Number(1) << zero << byZero << noError;
    // The sign of the zero divisor makes no difference to the error. What counts is the dividend:
    // nonzero over zero is a division by zero, and zero over zero is an invalid operation.
    QTest::newRow("negative by negative zero") << '/' << Number(-2) << -zero << byZero << noError;
    QTest::newRow("zero by zero") << '/' << zero << zero << invalid << noError;
    QTest::newRow("negative zero by zero") << '/' << -zero << zero << invalid << noError;
    QTest::newRow("sum overflows") << '+' << LDBL_MAX << LDBL_MAX << overflow << noError;
    QTest::newRow("difference overflows") << '-' << -LDBL_MAX << LDBL_MAX << overflow << noError;
    QTest::newRow("product overflows") << '*' << Number(1e4000L) << Number(1e1000L) << overflow << noError;
    QTest::newRow("quotient overflows") << '/' << LDBL_MAX << Number(0.5L) << overflow << noError;
    // Negation takes one operand, so the second column is only filled in and the switch does not
    // use it.
    QTest::newRow("negate") << 'n' << Number(2.5L) << zero << noError << QStringLiteral("-2,5");
}

void TestNumText::arithmetic()
{
    QFETCH(char, operation);
    QFETCH(Number, a);
    QFETCH(Number, b);
    QFETCH(QString, error);
    QFETCH(QString, expected);
    try {
        Number result = 0;
        switch (operation) {
        case '+':
            result = core::add(a, b);
            break;
        case '-':
            result = core::subtract(a, b);
            break;
        case '*':
            result = core::multiply(a, b);
            break;
        case '/':
            result = core::divide(a, b);
            break;
        default:
            result = core::negate(a);
            break;
        }
        // Reached only when nothing was raised, so a row that expects an error fails here. The
        // opposite case, an error nobody expected, fails in the catch, where the message is
        // compared with an empty string.
        QVERIFY2(error.isEmpty(), "no error was raised");
        QCOMPARE(qText(core::numberText(result, ',')), expected);
    } catch (const core::ArithmeticError& raised) {
        QCOMPARE(qText(raised.what()), error);
    }
}

void TestNumText::storeDouble_data()
{
    QTest::addColumn<Number>("value");
    QTest::addColumn<bool>("overflows");
    QTest::addColumn<double>("expected");

    QTest::newRow("exact") << Number(2.5L) << false << 2.5;
    QTest::newRow("rounded to 53 bits") << (1.0L / 3) << false << 1.0 / 3;
    QTest::newRow("largest double") << Number(DBL_MAX) << false << DBL_MAX;
    // Neighbouring doubles at this size are 2^971 apart, so the limit for rounding back is half of
    // that, 2^970. An excess of 2^960 is well below it and still fits in the 64-bit significand.
    QTest::newRow("just above, rounds back")
        << Number(DBL_MAX) + std::ldexp(Number(1), 960) << false << DBL_MAX;
    // Exactly half a step above: the tie goes to the even neighbour, which would be 2^1024 and is
    // no longer a finite double.
    QTest::newRow("rounds up beyond") << Number(DBL_MAX) + std::ldexp(Number(1), 970) << true << 0.0;
    QTest::newRow("too large") << Number(1e309L) << true << 0.0;
    QTest::newRow("too large negative") << Number(-1e4000L) << true << 0.0;
    // The smallest double above 0 is about 4,9E-324, so 1E-400 is stored as 0 with no error
    // raised.
    QTest::newRow("too small is silent") << Number(1e-400L) << false << 0.0;
}

void TestNumText::storeDouble()
{
    QFETCH(Number, value);
    QFETCH(bool, overflows);
    QFETCH(double, expected);
    // The table's 0.0 for the rows that overflow is not compared: they return after the check of
    // the message.
    if (overflows) {
        try {
            core::storeDouble(value);
            QFAIL("no error was raised");
        } catch (const core::ArithmeticError& error) {
            QCOMPARE(qText(error.what()), QStringLiteral("Floating point overflow"));
        }
        return;
    }
    QCOMPARE(core::storeDouble(value), expected);
}

void TestNumText::fastPathsMatchTheGeneralAlgorithm()
{
    // The fixed seed gives the same sequence in every run, so a failing value comes back when the
    // test is repeated.
    std::mt19937_64 random(20240611);
    // Gives 0 to bound − 1. The bound must not be 0, which is why a length is passed as length +
    // 1.
    const auto below = [&](std::uint64_t bound) { return random() % bound; };

    // Number text: whole numbers of every length below and around 10^15, and arbitrary bits.
    for (int i = 0; i < 200000; ++i) {
        Number value;
        switch (i % 4) {
        case 0: {
            // The length is drawn first, giving a bound from 10 to 10^17, and then the value below
            // it. Drawing straight from the widest range would hardly ever give a short number.
            std::uint64_t bound = 10;
            for (std::uint64_t digits = below(17); digits > 0; --digits)
                bound *= 10;
            value = Number(below(bound));
            break;
        }
        case 1:
            // Covers 999999999999000 to 1000000000001498,5 in steps of one half: both sides of
            // 10^15, where the written form changes, and the halves that decide the last rounding.
            value = Number(999999999999999ULL - below(1000)) + Number(below(3000)) / 2;
            break;
        case 2:
            // Divisors from 1 to 64 mix fractions that end after a few digits with others that
            // repeat and must be rounded.
            value = Number(below(1000000)) / Number(1 + below(64));
            break;
        default: {
            // With its top bit set the significand is at least 2^63. The exponents run from −16445
            // to 16320, so the values go from 2^-16382, the smallest normal number, to just under
            // 2^16384, with no infinity and no subnormal.
            const std::uint64_t significand = random() | (1ULL << 63);
            value = std::ldexp(Number(significand), int(below(32766)) - 16445);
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
        // A third of the texts have 0 to 39 digits, the rest 15 to 24. The largest 64-bit integer
        // has 20, so the second group gathers where the accumulation runs out of room.
        const std::size_t length = i % 3 == 0 ? below(40) : 15 + below(10);
        // A position of length + 1 is one the loop below does not reach, and means no separator.
        // The loop itself goes on to d = length so that the separator can also come after the last
        // digit.
        const std::size_t separatorAt = random() % 3 == 0 ? below(length + 1) : length + 1;
        for (std::size_t d = 0; d <= length; ++d) {
            if (d == separatorAt)
                text += separator;
            if (d < length)
                text += alphabet[below(10)];
        }
        // Exponents go from −600 to 599 and are written with no plus sign.
        if (random() % 3 == 0)
            text += "E" + std::to_string(int(below(1200)) - 600);
        if (random() % 8 == 0)
            text += ' ';
        Number fast = 0;
        Number general = 0;
        const bool fastValid = core::detail::tryReadNumber(text, separator, fast);
        const bool generalValid = core::detail::readNumberGeneral(text, separator, general);
        // The two must first agree on whether the text is a number at all. Many of the texts are
        // refused, for instance those with no digits, and for these the values are not compared.
        QVERIFY2(fastValid == generalValid, text.c_str());
        if (fastValid)
            QVERIFY2(bitsOf(fast) == bitsOf(general), text.c_str());
    }
}

void TestNumText::roundTrips()
{
    std::mt19937_64 random(777);
    for (int i = 0; i < 50000; ++i) {
        const char separator = kSeparators[i & 1];
        // At most 15 significant digits, the last one not 0, at an exponent inside the
        // double range so that the store into a double can be checked as well.
        std::string digits = std::to_string(1 + random() % 999999999999999ULL);
        // Ends before the string is empty, because the number drawn is at least 1 and so has a
        // digit other than 0. The zeros must go since the written text is compared without them.
        while (digits.back() == '0')
            digits.pop_back();
        // With one digit before the separator and exponents from −300 to 299, the values stay
        // between 10^-300 and 10^300, clear of both ends of the double range.
        const int exponent = int(random() % 600) - 300;
        // A single digit leaves nothing after the separator, as in "7,E5"; the reader accepts a
        // separator in last place.
        const std::string text
            = digits.substr(0, 1) + separator + digits.substr(1) + "E" + std::to_string(exponent);

        const Number value = core::readNumber(text, separator);
        const std::string written = core::numberText(value, separator);
        // Only the digits are compared because the form may change: "1,25E2" is written back as
        // "125", and both reduce to 125.
        QVERIFY2(significantDigits(written) == digits, (text + " -> " + written).c_str());
        const Number again = core::readNumber(written, separator);
        // The two texts can split the same value differently into digits and a power of ten, so
        // the scaling may round differently. The tolerance allows a few units in the last place,
        // each about one part in 10^19.
        QVERIFY2(std::fabs(again / value - 1) < 1e-17L, (text + " -> " + written).c_str());
        QVERIFY2(core::numberText(again, separator) == written, (text + " -> " + written).c_str());
        // A double keeps any 15 significant digits, so storing the value in one must not change
        // the text.
        QVERIFY2(core::numberText(core::storeDouble(again), separator) == written,
            (text + " -> " + written).c_str());
    }

    // The shortest form: trailing zeros and a lone separator disappear.
    QCOMPARE(qText(core::numberText(core::readNumber("3,0", ','), ',')), QStringLiteral("3"));
    QCOMPARE(qText(core::numberText(core::readNumber(",5", ','), ',')), QStringLiteral("0,5"));
    QCOMPARE(qText(core::numberText(core::readNumber("0001,2500E2", ','), ',')), QStringLiteral("125"));

    // 1/3 keeps 15 threes and so reads back as a different number.
    const std::string third = core::numberText(1.0L / 3, ',');
    // Fifteen threes fall short of 1/3 by about 3 parts in 10^16, many steps of the type. The next
    // line shows that the loss happens once: the number read back has the same text.
    QVERIFY(core::readNumber(third, ',') != 1.0L / 3);
    QCOMPARE(qText(core::numberText(core::readNumber(third, ','), ',')), qText(third));

    // A tiny result is not written as 0 and does not read back as 0.
    const Number tiny = std::ldexp(Number(1), -54);
    QVERIFY(core::readNumber(core::numberText(tiny, ','), ',') != 0);

    // The one place where writing after reading changes the text: fifteen digits of the
    // smallest normal number read back just below the normal range, which is written 0.
    const std::string smallest = core::numberText(LDBL_MIN, ',');
    // The smallest normal number is about 3,3621031431120935E-4932. Its text is rounded down, so
    // the number read back lies just below it, among the subnormals.
    QCOMPARE(qText(smallest), QStringLiteral("3,36210314311209E-4932"));
    QCOMPARE(qText(core::numberText(core::readNumber(smallest, ','), ',')), QStringLiteral("0"));
}

// Runs without an application object. On Unix QCoreApplication takes the C locale from the
// environment, and a decimal comma there would change what strtold makes of the expected values.
QTEST_APPLESS_MAIN(TestNumText)
#include "tst_numtext.moc"
