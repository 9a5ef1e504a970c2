// The slot store under arbitrary sequences of saves, erasures and reads, slot numbers 0 to 11
// included, against a plain model of what each slot must hold: a save records the order, the
// determinant's number text and the order's cells, or, when a reading fails or the order is too
// large, changes nothing; an erasure empties the slot; a number outside 1 to 10 is refused.
//
// Input: a sequence of operations, each one byte, some followed by lines:
//   bits 0 and 1: 0 or 1 a save (1 with a full stop as separator), 2 an erasure, 3 a read;
//   bits 2 to 5: the slot number, 0 to 15.
//   A save takes three lines: the order text, the determinant text and the grid's size (its
//   first byte, mod 12); then one line per cell, row by row across that size, while lines last.

#include "core/number/errors.h"
#include "core/matrix/limits.h"
#include "core/number/numtext.h"
#include "core/matrix/slots.h"
#include "core/matrix/textgrid.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

// What a slot must hold.
struct Expected {
    bool holdsMatrix = false;
    std::int32_t order = 0;
    std::string determinant;
    std::array<std::array<std::string, core::MAX_ORDEM>, core::MAX_ORDEM> cells;
};

[[noreturn]] void mismatch(const std::string& what, int k)
{
    std::fprintf(stderr, "slot %d: %s\n", k, what.c_str());
    std::abort();
}

std::string outcomeOf(const auto& operation)
{
    try {
        operation();
    } catch (const std::out_of_range&) {
        return "out of range";
    } catch (const core::Error& error) {
        return error.message();
    }
    return {};
}

void compare(const core::SlotStore& store, const std::array<Expected, core::NUM_SLOTS>& model, int k)
{
    {
        const core::Slot& slot = store.slot(k);
        const Expected& expected = model[std::size_t(k - 1)];
        if (slot.holdsMatrix != expected.holdsMatrix || slot.order != expected.order
            || slot.determinant != expected.determinant)
            mismatch("order " + std::to_string(slot.order) + " and determinant '" + slot.determinant
                    + "', expected " + std::to_string(expected.order) + " and '" + expected.determinant + "'",
                k);
        if (slot.extent() != std::clamp(expected.order, 0, core::MAX_ORDEM))
            mismatch("extent " + std::to_string(slot.extent()), k);
        for (int i = 0; i < core::MAX_ORDEM; ++i)
            for (int j = 0; j < core::MAX_ORDEM; ++j)
                if (slot.cells[std::size_t(i)][std::size_t(j)]
                    != expected.cells[std::size_t(i)][std::size_t(j)])
                    mismatch("cell [" + std::to_string(i) + "][" + std::to_string(j) + "] holds '"
                            + slot.cells[std::size_t(i)][std::size_t(j)] + "', expected '"
                            + expected.cells[std::size_t(i)][std::size_t(j)] + "'",
                        k);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const auto nextLine = [&rest]() {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        return line;
    };

    core::SlotStore store;
    std::array<Expected, core::NUM_SLOTS> model {};
    while (!rest.empty()) {
        const auto operation = std::uint8_t(rest.front());
        rest.remove_prefix(1);
        const int k = operation >> 2 & 15;
        const bool inRange = k >= 1 && k <= core::NUM_SLOTS;
        std::string outcome;
        std::string expectedOutcome;
        switch (operation & 3) {
        case 0:
        case 1: {
            const char separator = (operation & 1) != 0 ? '.' : ',';
            const std::string orderText(nextLine());
            const std::string detText(nextLine());
            const std::string_view sizeLine = nextLine();
            const int n = sizeLine.empty() ? 0 : std::uint8_t(sizeLine.front()) % 12;
            core::TextGrid grid(n, n);
            for (int cell = 0; n > 0 && !rest.empty() && cell < n * n; ++cell)
                grid.setCell(cell % n, cell / n, nextLine());

            outcome = outcomeOf([&] { store.save(k, orderText, detText, grid, separator); });
            expectedOutcome = outcomeOf([&] {
                if (!inRange)
                    throw std::out_of_range("slot");
                const std::int32_t order = core::readInteger(orderText);
                if (order > core::MAX_ORDEM)
                    throw core::OrderTooLarge();
                const std::string determinant = detText.empty()
                    ? std::string()
                    : core::numberText(core::readNumber(detText, separator), separator);
                Expected saved;
                saved.holdsMatrix = true;
                saved.order = order;
                saved.determinant = determinant;
                for (int i = 0; i < order; ++i)
                    for (int j = 0; j < order; ++j)
                        saved.cells[std::size_t(i)][std::size_t(j)] = grid.cell(j, i);
                model[std::size_t(k - 1)] = saved;
            });
            break;
        }
        case 2:
            outcome = outcomeOf([&] { store.erase(k); });
            if (inRange)
                model[std::size_t(k - 1)] = Expected {};
            else
                expectedOutcome = "out of range";
            break;
        default:
            outcome = outcomeOf([&] { (void)store.slot(k).extent(); });
            if (!inRange)
                expectedOutcome = "out of range";
            break;
        }
        if (outcome != expectedOutcome)
            mismatch("operation " + std::to_string(operation & 3) + " ended with '" + outcome
                    + "', expected '" + expectedOutcome + "'",
                k);
        // The slot operated on after each operation, every slot at the end: an operation that
        // touched another slot shows there unless a later one covered it.
        if (inRange)
            compare(store, model, k);
    }
    for (int k = 1; k <= core::NUM_SLOTS; ++k)
        compare(store, model, k);
    return 0;
}
