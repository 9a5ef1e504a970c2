// Arbitrary bytes as a cell text: the readings must never misbehave, the fast reading must
// agree with the general one, and whatever reads must write a text that reads back to the
// same text again.

#include "core/errors.h"
#include "core/numtext.h"
#include "core/numtext_internal.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void mismatch(const char* what, std::string_view text, const std::string& detail)
{
    std::fprintf(stderr, "%s\n  text: '%.*s'\n  %s\n", what, int(text.size()), text.data(), detail.c_str());
    std::abort();
}

bool sameBits(core::Number a, core::Number b)
{
    return std::memcmp(&a, &b, 10) == 0;
}

void checkNumber(std::string_view text, char separator)
{
    core::Number value = 0;
    core::Number general = 0;
    const bool valid = core::detail::tryReadNumber(text, separator, value);
    if (valid != core::detail::readNumberGeneral(text, separator, general)
        || (valid && !sameBits(value, general)))
        mismatch("fast and general readings differ", text, std::string(1, separator));
    if (!valid)
        return;

    const std::string written = core::numberText(value, separator);
    if (written != core::numberTextGeneral(value, separator))
        mismatch("fast and general number texts differ", text, written);
    core::Number back = 0;
    if (!core::detail::tryReadNumber(written, separator, back))
        mismatch("a number text does not read back", text, written);
    const std::string again = core::numberText(back, separator);
    // Fifteen digits of the smallest normal numbers can read back just below the normal
    // range, where the number text is 0.
    const bool fellBelowNormal = again == "0" && core::magnitude(back) < core::detail::kSmallestNormal;
    if (again != written && !fellBelowNormal)
        mismatch("a number text is not stable", text, written + " -> " + again);
}

void checkInteger(std::string_view text)
{
    std::int32_t value = 0;
    try {
        value = core::readInteger(text);
    } catch (const core::ConversionError&) {
        return;
    }
    const std::string written = core::integerText(value);
    try {
        if (core::readInteger(written) != value)
            mismatch("an integer text reads back differently", text, written);
    } catch (const core::ConversionError&) {
        mismatch("an integer text does not read back", text, written);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    checkNumber(text, ',');
    checkNumber(text, '.');
    checkInteger(text);
    return 0;
}
