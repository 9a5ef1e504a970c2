// The determinant command on arbitrary grids of orders 1 to 10 (and some order texts that are
// not), against the plain elimination that reads every text every time: the same value, the same
// error and message, and the same state and grid left written.
//
// Input: byte 0 chooses the order text, byte 1 the options, the rest are the cell texts, one per
// line, row by row across the order.
//   byte 0 mod 16: 0 to 9 the order 1 to 10; 10 "0"; 11 "-3"; 12 "11"; 13 the order with a
//                  leading zero; 14 with a leading space; 15 the first line is the order text.
//   byte 1: bit 0 the triangular display; bit 1 a full stop as separator instead of a comma;
//           bits 2 and 3 the grid shows that many rows and columns fewer than the order;
//           bit 4 a second click on what the first left.

#include "core/determinant/determinant.h"
#include "core/matrix/textgrid.h"
#include "fuzz/orderinput.h"
#include "tests/support/reference_determinant.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void mismatch(
    const std::string& what, const reference::DeterminantRun& cached, const reference::DeterminantRun& plain)
{
    std::fprintf(stderr, "%s\n cached: %s\n plain:  %s\n", what.c_str(), cached.describe().c_str(),
        plain.describe().c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const unsigned options = data[1];
    std::string_view rest(reinterpret_cast<const char*>(data) + 2, size - 2);
    const auto nextLine = [&rest]() {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        return line;
    };

    const fuzzinput::OrderInput in = fuzzinput::orderInput(data[0], nextLine);
    const int order = in.order;
    const std::string& orderText = in.text;

    const bool showTriangular = (options & 1) != 0;
    const char separator = (options & 2) != 0 ? '.' : ',';
    const int shown = std::max(1, order - int(options >> 2 & 3));
    reference::DeterminantRun cached;
    cached.grid = core::TextGrid(shown, shown);
    for (int cell = 0; !rest.empty() && cell < order * order; ++cell)
        cached.grid.setCell(cell % order, cell / order, nextLine());
    reference::DeterminantRun plain = cached;

    const int clicks = (options & 16) != 0 ? 2 : 1;
    for (int click = 1; click <= clicks; ++click) {
        cached.run([&](reference::DeterminantRun& run) {
            core::computeDeterminant(orderText, run.grid, showTriangular, separator, run.state());
        });
        plain.run([&](reference::DeterminantRun& run) {
            reference::plainDeterminant(orderText, run.grid, showTriangular, separator, run.state());
        });
        if (!(cached == plain))
            mismatch("click " + std::to_string(click) + ", order '" + orderText
                    + "': the cached pivot row and the "
                      "plain elimination differ",
                cached, plain);
    }
    return 0;
}
