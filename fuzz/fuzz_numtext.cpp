// Arbitrary bytes against the exact number reference (GMP and MPFR), which shares no code with
// the conversions: as a cell text for the number reading with either separator (and for the
// exact reading, which must accept the same texts), as an order
// text for the integer reading, and, when there are ten bytes or more, the first ten as an
// 80-bit value for the number text. Each value read is written again and compared too, and so is
// what the writer hands back as its text's value. The
// number conversions run on the software type and, on x86, on the x87 as well.

#include "core/determinant/exactvalue.h"
#include "core/number/errors.h"
#include "core/number/numtext.h"
#include "tests/support/reference.h"
#include "tests/support/reference_number.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void mismatch(const char* what, std::string_view text, const std::string& detail)
{
    std::fprintf(stderr, "%s\n  text (%zu bytes): '%.*s'\n  %s\n", what, text.size(), int(text.size()),
        text.data(), detail.c_str());
    std::abort();
}

template <core::NumberType N> void checkNumberText(N value, char separator, std::string_view text)
{
    const std::string expected = reference::numberText(reference::fieldsOf(value), separator);
    const std::string written = core::numberText(value, separator);
    if (written != expected)
        mismatch("number text differs from the reference", text,
            reference::describe(reference::fieldsOf(value)) + ": " + written + ", reference " + expected);
    // What the writer hands back with the text is what the reference reads it as.
    std::string assigned;
    const N back = core::assignNumberTextReadBack(assigned, value, separator);
    const std::optional<reference::Extended> reading = reference::readNumber(written, separator);
    if (assigned != written || core::isFinite(back) != reading.has_value()
        || (reading && !(reference::fieldsOf(back) == *reading)))
        mismatch("the writer's read-back differs from the reference's reading of its text", text,
            written + ": " + reference::describe(reference::fieldsOf(back)));
}

template <core::NumberType N>
void checkNumber(std::string_view text, char separator, const std::optional<reference::Extended>& expected)
{
    N value = 0;
    try {
        value = core::readNumber<N>(text, separator);
    } catch (const core::ConversionError&) {
        if (expected)
            mismatch("refused, the reference reads it", text, reference::describe(*expected));
        return;
    }
    if (!expected)
        mismatch("accepted, the reference refuses it", text, reference::describe(reference::fieldsOf(value)));
    if (!(reference::fieldsOf(value) == *expected))
        mismatch("read differently from the reference", text,
            reference::describe(reference::fieldsOf(value)) + ", reference "
                + reference::describe(*expected));
    checkNumberText(value, separator, text);
}

// The exact reading (the exact value's and the exact elimination's) accepts what the number
// reading accepts, and more only beyond the 80-bit range (about 1.19 × 10^4932).
void checkExact(std::string_view text, char separator, const std::optional<reference::Extended>& expected)
{
    const std::optional<mpq_class> exact = core::readExactNumber(text, separator);
    if (expected && !exact)
        mismatch(
            "the exact reading refuses what the number reading reads", text, reference::describe(*expected));
    if (!expected && exact) {
        mpz_class bound;
        mpz_ui_pow_ui(bound.get_mpz_t(), 10, 4932);
        if (abs(*exact) < mpq_class(bound))
            mismatch("the exact reading reads what the number reading refuses", text, exact->get_str());
    }
}

void checkInteger(std::string_view text)
{
    const std::optional<std::int32_t> expected = reference::readInteger(text);
    std::int32_t value = 0;
    try {
        value = core::readInteger(text);
    } catch (const core::ConversionError&) {
        if (expected)
            mismatch("integer refused, the reference reads it", text, std::to_string(*expected));
        return;
    }
    if (expected != value)
        mismatch("integer read differently from the reference", text,
            std::to_string(value) + ", reference " + (expected ? std::to_string(*expected) : "refuses it"));
    if (core::integerText(value) != reference::integerText(value))
        mismatch("integer text differs from the reference", text, core::integerText(value));
}

// check.template operator()<N>() for the software form of the 80-bit format, and on x86 for the
// x87's long double.
template <class Check> void eachPath(Check&& check)
{
    check.template operator()<core::Extended>();
    if constexpr (core::kHasX87)
        check.template operator()<long double>();
}

// The first ten bytes as sign, exponent and significand, made canonical (the integer bit set
// exactly for normal numbers); infinity and NaN are not numbers the program writes.
void checkBits(std::string_view bytes)
{
    reference::Extended fields;
    std::memcpy(&fields.significand, bytes.data(), 8);
    const unsigned signAndExponent
        = unsigned(std::uint8_t(bytes[8])) | (unsigned(std::uint8_t(bytes[9])) << 8);
    fields.negative = (signAndExponent & 0x8000) != 0;
    fields.exponent = std::uint16_t(signAndExponent & 0x7FFF);
    if (fields.exponent == 0x7FFF)
        return;
    if (fields.exponent != 0)
        fields.significand |= 1ULL << 63;
    else
        fields.significand &= ~(1ULL << 63);
    eachPath([&]<core::NumberType N>() {
        const N value = reference::numberOf<N>(fields);
        checkNumberText(value, ',', bytes.substr(0, 10));
        checkNumberText(value, '.', bytes.substr(0, 10));
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const char separator : { ',', '.' }) {
        const std::optional<reference::Extended> expected = reference::readNumber(text, separator);
        eachPath([&]<core::NumberType N>() { checkNumber<N>(text, separator, expected); });
        checkExact(text, separator, expected);
    }
    checkInteger(text);
    if (size >= 10)
        checkBits(text);
    return 0;
}
