#include "core/experiment/random.h"

#include "core/number/errors.h"
#include "core/matrix/limits.h"
#include "core/number/numtext.h"

#include <charconv>

namespace core {

namespace {

// Decimal digits of k. The usual bounds mix one- and two-digit values at random, so those are
// written without a branch on their length.
std::size_t integerDigits(std::int32_t k, char* out)
{
    if (k < 0 || k > 99)
        return std::size_t(std::to_chars(out, out + 11, k).ptr - out);
    const unsigned value = unsigned(k);
    const unsigned twoDigits = value >= 10;
    const unsigned ones = value % 10;
    out[0] = char('0' + (twoDigits ? value / 10 : ones));
    out[1] = char('0' + ones);
    return 1 + twoDigits;
}

} // namespace

template <NumberType N>
FillOutcome fillRandom(
    TextGrid& grid, int n, const RandomSettings& settings, std::uint32_t& semente, char separator)
{
    if (n <= 0)
        return FillOutcome::Filled;
    checkOrder(n);
    if (settings.type != RandomType::Integer && settings.type != RandomType::Real)
        return FillOutcome::NoType;

    const bool real = settings.type == RandomType::Real;
    const N order = n;
    char text[kNumberTextCapacity];
    TextGrid::Batch batch(grid);
    for (int col = 0; col < n; ++col) {
        for (int row = 0; row < n; ++row) {
            const std::int32_t k = Sortear(semente, settings.maxRand);
            // Every 32-bit integer lies far below 10^15, where the number text of a whole
            // number is its plain decimal digits: write those without the 80-bit round trip.
            const std::size_t length
                = real ? numberText(N(k) / order, separator, text) : integerDigits(k, text);
            grid.setCell(col, row, std::string_view(text, length));
        }
    }
    return FillOutcome::Filled;
}

#define VELQUOR_RANDOM_FOR(N)                                                                                \
    template FillOutcome fillRandom<N>(TextGrid&, int, const RandomSettings&, std::uint32_t&, char);
VELQUOR_FOR_EACH_NUMBER_TYPE(VELQUOR_RANDOM_FOR)
#undef VELQUOR_RANDOM_FOR

} // namespace core
