// The four number conversions against the exact reference (GMP and MPFR), on a million seeded
// random texts and values aimed at the places where a rounding, a limit or the grammar can go
// wrong: digit runs around 19 and 20 digits, exponents at 500 and at the format's ends, values a
// few units from a power of ten or from a 15-digit tie, subnormals, hexadecimal integers.

#include "core/determinant/exactvalue.h"
#include "core/number/errors.h"
#include "core/number/numtext.h"
#include "core/number/numtext_internal.h"
#include "tests/support/reference.h"
#include "tests/support/reference_number.h"
#include "tests/support/reference_random.h"

#include <QtTest>

#include <optional>
#include <string>

namespace {

// How many cases each conversion gets: a million in all, the number conversions on each path.
constexpr int kReadings = reference::casesOf(400'000);
constexpr int kTexts = reference::casesOf(400'000);
constexpr int kIntegerReadings = reference::casesOf(150'000);
constexpr int kIntegerTexts = reference::casesOf(50'000);

const char kSeparators[] = { ',', '.' };

// A text as C source would write it, cut in the middle when long.
std::string printable(const std::string& text)
{
    std::string shown;
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            shown += char(c);
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", c);
            shown += escape;
        }
    }
    if (shown.size() > 200)
        shown = shown.substr(0, 90) + "…(" + std::to_string(text.size()) + " characters)…"
            + shown.substr(shown.size() - 90);
    return "'" + shown + "'";
}

using reference::Random;

// A digit run of a length that matters: short, around the 19 digits that 64 bits hold exactly,
// long, and now and then thousands.
std::string digitRun(Random& random)
{
    std::size_t length;
    const auto kind = random.below(100);
    if (kind < 25)
        length = random.below(4);
    else if (kind < 65)
        length = 1 + random.below(18);
    else if (kind < 88)
        length = 17 + random.below(8);
    else if (kind < 99)
        length = 25 + random.below(60);
    else
        length = 200 + random.below(random.chance(5) ? 6000 : 400);
    std::string run;
    switch (random.below(8)) {
    case 0: // leading zeros
        run = std::string(random.below(30), '0') + random.digits(length);
        break;
    case 1: // nines, where a carry runs far
        run = std::string(length, '9');
        break;
    case 2: // a 5 followed by zeros: ties in the accumulation
        run = random.digits(length / 2) + "5" + std::string(length / 2, '0');
        break;
    case 3: // around 2^64, where exact 64-bit accumulation has to stop
        run = std::string("18446744073709551615").substr(0, 17 + random.below(4))
            + random.digits(random.below(3));
        break;
    default:
        run = random.digits(length);
        break;
    }
    return run;
}

// Exponent digits at the places where the reading stops or the range ends.
std::string exponentDigits(Random& random)
{
    static const char* const special[] = { "499", "500", "501", "4999", "5000", "0499", "00000500", "4931",
        "4932", "4933", "4950", "4951", "4966", "308", "18", "15", "16", "3", "4", "5" };
    if (random.chance(35))
        return special[random.below(std::size(special))];
    return random.digits(random.below(6));
}

std::string grammarText(Random& random, char separator)
{
    std::string text(random.chance(10) ? random.below(3) + 1 : 0, ' ');
    if (random.chance(30))
        text += random.chance(50) ? '-' : '+';
    text += digitRun(random);
    if (random.chance(45)) {
        text += random.chance(95) ? separator : (separator == ',' ? '.' : ',');
        text += digitRun(random);
    }
    if (random.chance(50)) {
        text += random.chance(50) ? 'E' : 'e';
        if (random.chance(50))
            text += random.chance(60) ? '-' : '+';
        text += exponentDigits(random);
    }
    text.append(random.chance(10) ? random.below(3) + 1 : 0, ' ');
    return text;
}

// Significant digits and an exponent that put the value anywhere in the range, from below the
// smallest subnormal to beyond the largest number, often near the two ends.
std::string magnitudeText(Random& random, char separator)
{
    static const char* const ends[] = { "118973149535723176502126385303", "364519953188247460252840593361",
        "336210314311209350626267781732", "168105157155604675313133890866" };
    std::string digits;
    std::int64_t exponent;
    if (random.chance(40)) {
        const std::size_t which = random.below(4);
        digits = std::string(ends[which]).substr(0, 1 + random.below(30));
        if (random.chance(50))
            digits.back() = random.digit();
        static const int endExponents[] = { 4932, -4951, -4931, -4931 };
        exponent = endExponents[which] + random.between(-1, 1);
    } else {
        digits = random.digits(1 + random.below(25));
        exponent = random.between(-4970, 4940);
    }
    // d1,d2d3…E(exponent − 1): the value is 0.d1d2… × 10^exponent.
    std::string text = digits.substr(0, 1);
    if (digits.size() > 1)
        text += separator + digits.substr(1);
    return text + "E" + std::to_string(exponent - 1);
}

// One edit anywhere: an insertion, a replacement or a deletion.
std::string mutated(Random& random, std::string text, char separator)
{
    static const char alphabet[] = { ' ', '+', '-', 'E', 'e', ',', '.', '$', 'x', '\t', '\0', '0', '5', '9',
        'a', char(0xFF), char(0xC2) };
    const char c = random.chance(30) ? separator : alphabet[random.below(std::size(alphabet))];
    const std::size_t at = random.below(text.size() + 1);
    switch (random.below(3)) {
    case 0:
        text.insert(at, 1, c);
        break;
    case 1:
        if (at < text.size())
            text[at] = c;
        break;
    default:
        if (at < text.size())
            text.erase(at, 1);
        break;
    }
    return text;
}

std::string readingText(Random& random, char separator)
{
    const auto kind = random.below(100);
    if (kind < 55)
        return grammarText(random, separator);
    if (kind < 80)
        return magnitudeText(random, separator);
    return mutated(random,
        random.chance(50) ? grammarText(random, separator) : magnitudeText(random, separator), separator);
}

reference::Extended fields(unsigned exponent, std::uint64_t significand)
{
    return { false, std::uint16_t(exponent), significand };
}

// Some units in the last place away from zero (units > 0) or toward it.
reference::Extended stepped(reference::Extended value, std::int64_t units)
{
    for (; units > 0; --units)
        value = reference::awayFromZero(value);
    for (; units < 0; ++units)
        value = reference::towardZero(value);
    return value;
}

// The value of a text as the reference reads it; the reference alone decides which value a
// test text stands for.
reference::Extended referenceValue(const std::string& text)
{
    return *reference::readNumber(text, '.');
}

// Values where the number text can go wrong: every binade and both ends of the range, a few
// units from a power of ten (where 18 digits become 19 and the exponent steps), a few units
// from a tie of the sixteenth digit, whole numbers and halves around the 15-digit limit.
reference::Extended textValue(Random& random)
{
    constexpr std::uint64_t kIntegerBit = 1ULL << 63;
    reference::Extended value;
    switch (random.below(7)) {
    case 0: // any bits, normal or subnormal
        if (random.chance(5))
            value = fields(0, random.bits() >> (1 + random.below(63)));
        else
            value = fields(unsigned(1 + random.below(0x7FFE)), random.bits() | kIntegerBit);
        break;
    case 1: { // near 10^k, often where the fixed form ends
        const std::int64_t k = random.chance(50) ? random.between(-6, 20) : random.between(-4950, 4932);
        value = stepped(referenceValue("1E" + std::to_string(k)), random.between(-3, 3));
        break;
    }
    case 2: { // near a tie in d16, or a carry out of d15
        std::string digits = random.digits(15);
        digits[0] = char('1' + random.below(9));
        if (random.chance(30))
            digits = std::string(15, '9');
        digits += random.chance(50) ? "5" + std::string(random.below(6), '0')
                                    : "4" + std::string(1 + random.below(5), '9');
        const std::int64_t exponent
            = random.chance(70) ? random.between(-8, 20) : random.between(-4900, 4900);
        value = stepped(
            referenceValue(digits.substr(0, 1) + "." + digits.substr(1) + "E" + std::to_string(exponent)),
            random.between(-2, 2));
        break;
    }
    case 3: { // whole numbers and halves of up to 19 digits
        std::string whole = random.digits(1 + random.below(19));
        if (random.chance(40))
            whole += ".5";
        value = stepped(referenceValue(whole), random.chance(30) ? random.between(-2, 2) : 0);
        break;
    }
    case 4: // quotients, as the elimination makes them
        value = reference::fromNumber(core::multiply(core::divide(core::Number(random.between(1, 1'000'000)),
                                                         core::Number(random.between(1, 1'000'000))),
            reference::toNumber(fields(unsigned(16383 + random.between(-200, 200)), kIntegerBit))));
        break;
    case 5: { // the ends of the range: the largest, the smallest normal and subnormal, 1, 0
        const reference::Extended ends[] = { fields(0x7FFE, ~std::uint64_t(0)), fields(1, kIntegerBit),
            fields(0, 1), fields(16383, kIntegerBit), fields(0, 0) };
        value = stepped(ends[random.below(std::size(ends))], random.between(-4, 4));
        break;
    }
    default: // the binade's ends
        value = fields(unsigned(1 + random.below(0x7FFE)),
            random.chance(50) ? kIntegerBit + random.below(4) : ~std::uint64_t(0) - random.below(4));
        break;
    }
    value.negative = random.chance(50);
    return value;
}

std::string integerReadingText(Random& random)
{
    std::string text(random.chance(15) ? random.below(3) + 1 : 0, ' ');
    static const char* const prefixes[] = { "", "", "", "-", "+", "$", "x", "X", "0x", "0X", "-$", "+0x" };
    const std::string prefix = prefixes[random.below(std::size(prefixes))];
    text += prefix;
    const bool hexadecimal = prefix.find_first_of("$xX") != std::string::npos;
    if (random.chance(30)) {
        text += std::string(random.below(12), '0');
    }
    if (!hexadecimal && random.chance(40)) {
        text += std::to_string(
            random.chance(50) ? 2147483647 + random.between(-3, 3) : 2147483648 + random.between(-3, 3));
    } else if (hexadecimal && random.chance(30)) {
        static const char* const edges[]
            = { "FFFFFFF", "0FFFFFFF", "10000000", "FFFFFFFF", "7FFFFFFF", "80000000" };
        text += edges[random.below(std::size(edges))];
        text += std::string(random.below(2), 'F');
    } else {
        static const char hexDigits[] = "0123456789ABCDEFabcdef";
        const std::size_t length = random.below(12);
        for (std::size_t i = 0; i < length; ++i)
            text += hexadecimal ? hexDigits[random.below(22)] : random.digit();
    }
    if (random.chance(10))
        text += " ";
    if (random.chance(15)) {
        static const char alphabet[]
            = { ' ', '+', '-', '$', 'x', 'X', 'G', 'g', ',', '\0', '0', 'F', char(0xFF) };
        text.insert(random.below(text.size() + 1), 1, alphabet[random.below(std::size(alphabet))]);
    }
    return text;
}

} // namespace

class TestNumTextReference : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void referenceAgreesWithKnownAnswers_data();
    void referenceAgreesWithKnownAnswers();
    void readNumber_data();
    void readNumber();
    void longDigitRuns_data();
    void longDigitRuns();
    void numberText_data();
    void numberText();
    void readInteger();
    void integerText();
};

void TestNumTextReference::initTestCase()
{
    // Shown only when ctest shows the output, that is on a failure.
    qInfo("%s", reference::seedNote().c_str());
}

// A few answers worked out by hand, so that a reference that errs the same way as the code
// cannot pass unseen.
void TestNumTextReference::referenceAgreesWithKnownAnswers_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("numberText"); // of the value read; empty when refused

    QTest::newRow("eighteen digits") << QByteArray("123456789012345678") << QByteArray("1,23456789012346E17");
    QTest::newRow("2^-54") << QByteArray("5,5511151231257827021181583404541015625E-17")
                           << QByteArray("5,55111512312578E-17");
    QTest::newRow("a half up to 10^15") << QByteArray("999999999999999,5") << QByteArray("1E15");
    QTest::newRow("fixed form to 10^-4") << QByteArray("0,0001") << QByteArray("0,0001");
    QTest::newRow("exponent form below") << QByteArray("0,00001") << QByteArray("1E-5");
    QTest::newRow("15 threes") << QByteArray("0,3333333333333333333333") << QByteArray("0,333333333333333");
    QTest::newRow("separator alone") << QByteArray(",") << QByteArray("0");
    QTest::newRow("exponent letter alone") << QByteArray("2E") << QByteArray("2");
    QTest::newRow("negative zero") << QByteArray("-0") << QByteArray("0");
    QTest::newRow("1E999 through the steps") << QByteArray("1E999") << QByteArray("1E999");
    QTest::newRow("the largest number")
        << QByteArray("1,18973149535723176502E4932") << QByteArray("1,18973149535723E4932");
    QTest::newRow("the exponent stops at 500") << QByteArray("1E5000") << QByteArray();
    QTest::newRow("beyond the range") << QByteArray("2E4999") << QByteArray();
    QTest::newRow("other separator") << QByteArray("0.5") << QByteArray();
    QTest::newRow("below the smallest normal") << QByteArray("1E-4940") << QByteArray("0");
}

void TestNumTextReference::referenceAgreesWithKnownAnswers()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, numberText);
    const std::optional<reference::Extended> value = reference::readNumber(text.toStdString(), ',');
    QCOMPARE(value.has_value(), !numberText.isEmpty());
    if (value)
        QCOMPARE(QByteArray::fromStdString(reference::numberText(*value, ',')), numberText);

    QCOMPARE(reference::readInteger("$FFFFFFFF"), std::optional<std::int32_t>(-1));
    QCOMPARE(reference::readInteger("-2147483648"), std::optional<std::int32_t>(-2147483647 - 1));
    QCOMPARE(reference::readInteger("3 "), std::optional<std::int32_t>());
    QCOMPARE(reference::readInteger("$100000000"), std::optional<std::int32_t>());
}

// The software form of the 80-bit format everywhere, and on x86 the x87's long double too: both
// meet the same cases.
void pathRows()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("software") << QStringLiteral("software");
    if constexpr (core::kHasX87)
        QTest::newRow("x87") << QStringLiteral("x87");
}

// check.template operator()<N>() with the number type of the row's path.
template <class Check> void onPath(const QString& path, Check&& check)
{
    if (path == QLatin1String("software"))
        check.template operator()<core::Extended>();
    else if constexpr (core::kHasX87)
        check.template operator()<long double>();
}

void TestNumTextReference::readNumber_data()
{
    pathRows();
}

void TestNumTextReference::readNumber()
{
    QFETCH(QString, path);
    onPath(path, []<core::NumberType N>() {
        Random random(1);
        for (int i = 0; i < kReadings; ++i) {
            const char separator = kSeparators[i & 1];
            const std::string text = readingText(random, separator);
            const std::optional<reference::Extended> expected = reference::readNumber(text, separator);
            std::string failure;
            try {
                const reference::Extended value = reference::fieldsOf(core::readNumber<N>(text, separator));
                if (!expected)
                    failure = "accepted as " + reference::describe(value) + ", refused by the reference";
                else if (!(value == *expected))
                    failure = "read as " + reference::describe(value) + ", the reference reads "
                        + reference::describe(*expected);
            } catch (const core::ConversionError& error) {
                if (expected)
                    failure = "refused, the reference reads " + reference::describe(*expected);
                else if (error.message() != "'" + text + "' is not a valid floating point value")
                    failure = std::string("refused with ") + printable(error.message());
            }
            if (!failure.empty())
                QFAIL(("separator '" + std::string(1, separator) + "', text " + printable(text) + ": "
                    + failure + "; " + reference::seedNote())
                          .c_str());
        }
    });
}

// The reading goes through runs of digits and of leading zeros many bytes at a time: runs whose
// lengths fall on either side of those steps, with one character that ends or breaks the run at
// each place near their edges, read as the reference reads them.
void TestNumTextReference::longDigitRuns_data()
{
    QTest::addColumn<QByteArray>("head"); // before the run
    QTest::addColumn<QByteArray>("digits"); // the run: these, repeated
    QTest::addColumn<QByteArray>("tail"); // after the run
    QTest::newRow("leading zeros of a whole number") << QByteArray() << QByteArray("0") << QByteArray("15");
    QTest::newRow("leading zeros of a fraction") << QByteArray("0,") << QByteArray("0") << QByteArray("125");
    QTest::newRow("zeros before and after the separator")
        << QByteArray() << QByteArray("0") << QByteArray(",0001E3");
    QTest::newRow("significant digits, every one")
        << QByteArray("-") << QByteArray("9876543210") << QByteArray(",5");
    QTest::newRow("nines") << QByteArray() << QByteArray("9") << QByteArray();
    QTest::newRow("trailing zeros") << QByteArray("3") << QByteArray("0") << QByteArray("E-40");
}

void TestNumTextReference::longDigitRuns()
{
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, digits);
    QFETCH(QByteArray, tail);
    // '/' and ':' border the digits; 0x80 | '0' is a digit with the high bit set.
    static const char kBreaks[] = { '/', ':', 'x', ' ', ',', char(0xB0), '\0' };
    for (const std::size_t length : { 7, 8, 9, 15, 16, 17, 31, 32, 33, 63, 64, 65, 100, 4100 }) {
        std::string run;
        while (run.size() < length)
            run += digits.toStdString();
        run.resize(length);
        for (const char odd : kBreaks)
            for (const std::size_t at : { std::size_t(0), std::size_t(1), length / 2, length - 1, length }) {
                std::string text = head.toStdString() + run + tail.toStdString();
                if (odd != '\0')
                    text.insert(std::size_t(head.size()) + at, 1, odd);
                const std::optional<reference::Extended> expected = reference::readNumber(text, ',');
                core::Extended value;
                const bool read = core::detail::tryReadNumber(text, ',', value);
                const bool exact = core::readExactNumber(text, ',').has_value();
                if (read != expected.has_value() || (read && !(reference::fieldsOf(value) == *expected))
                    || (expected && !exact))
                    QFAIL(("text " + printable(text) + ": read "
                        + (read ? reference::describe(reference::fieldsOf(value)) : "refused")
                        + ", the reference " + (expected ? reference::describe(*expected) : "refuses")
                        + ", the exact reading " + (exact ? "accepts" : "refuses"))
                              .c_str());
            }
    }
}

void TestNumTextReference::numberText_data()
{
    pathRows();
}

void TestNumTextReference::numberText()
{
    QFETCH(QString, path);
    onPath(path, []<core::NumberType N>() {
        Random random(2);
        for (int i = 0; i < kTexts; ++i) {
            const char separator = kSeparators[i & 1];
            const reference::Extended fields = textValue(random);
            const N value = reference::numberOf<N>(fields);
            const std::string expected = reference::numberText(fields, separator);
            const std::string written = core::numberText(value, separator);
            const std::string general = core::numberTextGeneral(value, separator);
            if (written != expected || general != expected)
                QFAIL(("value " + reference::describe(fields) + ": written " + written + ", general "
                    + general + ", the reference writes " + expected + "; " + reference::seedNote())
                          .c_str());
        }
    });
}

void TestNumTextReference::readInteger()
{
    Random random(3);
    for (int i = 0; i < kIntegerReadings; ++i) {
        const std::string text = integerReadingText(random);
        const std::optional<std::int32_t> expected = reference::readInteger(text);
        std::string failure;
        try {
            const std::int32_t value = core::readInteger(text);
            if (expected != value)
                failure = "read as " + std::to_string(value) + ", "
                    + (expected ? "the reference reads " + std::to_string(*expected)
                                : "refused by the reference");
        } catch (const core::ConversionError& error) {
            if (expected)
                failure = "refused, the reference reads " + std::to_string(*expected);
            else if (error.message() != "'" + text + "' is not a valid integer value")
                failure = std::string("refused with ") + printable(error.message());
        }
        if (!failure.empty())
            QFAIL(("text " + printable(text) + ": " + failure + "; " + reference::seedNote()).c_str());
    }
}

void TestNumTextReference::integerText()
{
    Random random(4);
    for (int i = 0; i < kIntegerTexts; ++i) {
        std::int32_t value;
        switch (random.below(3)) {
        case 0:
            value = std::int32_t(std::uint32_t(random.bits()));
            break;
        case 1:
            value = std::int32_t(random.between(-1000, 1000));
            break;
        default:
            value = std::int32_t(random.chance(50) ? 2147483647 - random.below(3)
                                                   : -2147483647 - 1 + std::int64_t(random.below(3)));
            break;
        }
        const std::string written = core::integerText(value);
        if (written != reference::integerText(value))
            QFAIL((std::to_string(value) + " written " + written + "; " + reference::seedNote()).c_str());
    }
}

QTEST_APPLESS_MAIN(TestNumTextReference)
#include "tst_numtext_reference.moc"
