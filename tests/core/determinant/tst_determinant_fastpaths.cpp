// The determinant's cached pivot row and the order-3 closed formula's reused readings against
// plain versions that read every text every time (tests/support/reference_determinant.h), on
// seeded random grids with bad cells, empty cells, zero pivots and overflows at random places.
// Compared: the value, the error and its message, and everything that stays written.

#include "core/determinant/determinant.h"
#include "core/number/errors.h"
#include "core/experiment/experiment.h"
#include "core/number/numtext.h"
#include "tests/support/reference_determinant.h"
#include "tests/support/reference_number.h"
#include "tests/support/reference_random.h"

#include <QtTest>

#include <cstdio>
#include <string>

namespace {

constexpr int kDeterminantGrids = reference::casesOf(100'000);
constexpr int kOrderThreeGrids = reference::casesOf(100'000);

using reference::Random;

// A number as a user or an earlier command leaves it: mostly small, so that exact multipliers,
// zero pivots and singular rows come up by themselves.
std::string numberCell(Random& random, char separator)
{
    const auto kind = random.below(100);
    if (kind < 60)
        return std::to_string(random.between(-9, 9));
    if (kind < 85)
        return std::to_string(random.between(-99, 99)) + separator + std::to_string(random.between(0, 99));
    return std::to_string(random.between(1, 999999)) + separator + std::to_string(random.between(0, 999999))
        + "E" + std::to_string(random.between(-30, 30));
}

// A cell that fails to read, is empty, is zero, or makes a product, a sum or the multiplier
// overflow.
std::string injectedCell(Random& random, char separator)
{
    const std::string other(1, separator == ',' ? '.' : ',');
    const std::string own(1, separator);
    const std::string cells[]
        = { "", "0", "-0", "0" + own + "0", "abc", "1" + other + "5", " 2 ", "1 2", "$A", own, "1E4000",
              "-1E4000", "9E4931", "1E-4000", "1E300", "1E-300", "1E2500", "5" + own + "55111512312578E-17" };
    return cells[random.below(std::size(cells))];
}

// Orders 1 to 10, order n drawn in proportion to 11 − n: every order often, at half the work of
// drawing them evenly (the elimination's work grows as n³).
std::string orderText(Random& random, int& order)
{
    const auto kind = random.below(100);
    int draw = int(random.between(0, 54));
    for (order = 1; draw >= core::MAX_ORDEM + 1 - order; ++order)
        draw -= core::MAX_ORDEM + 1 - order;
    if (kind < 90)
        return std::to_string(order);
    static const char* const unusual[] = { "0", "-2", "11", "01", " 3", "+4", "", "x", "3 ", "$5" };
    const std::string text = unusual[random.below(std::size(unusual))];
    order = core::MAX_ORDEM;
    return text;
}

// A grid of the order, often with a zero pivot, a zero column below it, a row that repeats an
// earlier one, or cells outside its counts; sometimes smaller than the order, so that cells that
// were never written are read.
core::TextGrid randomGrid(Random& random, int order, char separator)
{
    const int shown = random.chance(10) ? int(random.between(1, order)) : order;
    core::TextGrid grid(shown, shown);
    const int filled = random.chance(10)
        ? shown
        : std::min(order + (random.chance(20) ? int(random.between(1, 2)) : 0),
            reference::DeterminantRun::kLookedAt);
    for (int row = 0; row < filled; ++row)
        for (int col = 0; col < filled; ++col)
            grid.setCell(col, row, numberCell(random, separator));
    for (auto injected = random.chance(40) ? 0 : random.between(1, 3); injected > 0; --injected)
        grid.setCell(int(random.between(0, order - 1)), int(random.between(0, order - 1)),
            injectedCell(random, separator));
    if (order >= 2 && random.chance(30)) {
        const int i = int(random.between(0, order - 1));
        switch (random.below(3)) {
        case 0: // a zero pivot
            grid.setCell(i, i, "0");
            break;
        case 1: // and zeros below it
            for (int row = i; row < order; ++row)
                grid.setCell(i, row, "0");
            break;
        default: // a row repeated, a zero pivot after elimination
            for (int col = 0; col < order; ++col)
                grid.setCell(col, i, grid.cell(col, int(random.between(0, order - 1))));
            break;
        }
    }
    return grid;
}

// Sign, exponent and significand: a negative zero and the last bit count.
std::string bitsOf(core::Number value)
{
    const reference::Extended fields = reference::fromNumber(value);
    char text[32];
    std::snprintf(text, sizeof text, "%04x:%016llx",
        unsigned(fields.exponent | (fields.negative ? 0x8000 : 0)),
        static_cast<unsigned long long>(fields.significand));
    return text;
}

} // namespace

class TestDeterminantFastPaths : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cachedPivotRowMatchesPlainElimination();
    void reusedReadingsMatchPlainSarrus();
};

void TestDeterminantFastPaths::initTestCase()
{
    qInfo("%s", reference::seedNote().c_str());
}

void TestDeterminantFastPaths::cachedPivotRowMatchesPlainElimination()
{
    Random random(11);
    reference::DeterminantRun fast;
    reference::DeterminantRun plain;
    char separator = ',';
    for (int run = 0; run < kDeterminantGrids; ++run) {
        int order = 0;
        const std::string typedOrder = orderText(random, order);
        const bool showTriangular = random.chance(50);
        // Half the runs start from what the previous run left, as a second click does.
        if (random.chance(50)) {
            separator = random.chance(50) ? ',' : '.';
            fast = reference::DeterminantRun {};
            fast.grid = randomGrid(random, order, separator);
            plain = fast;
        }
        fast.run([&](reference::DeterminantRun& r) {
            core::computeDeterminant(typedOrder, r.grid, showTriangular, separator, r.state());
        });
        plain.run([&](reference::DeterminantRun& r) {
            reference::plainDeterminant(typedOrder, r.grid, showTriangular, separator, r.state());
        });
        if (!(fast == plain))
            QFAIL(("order '" + typedOrder + "', separator '" + separator + "', triangular "
                + (showTriangular ? "shown" : "not shown") + ", run " + std::to_string(run) + "; "
                + reference::seedNote() + "\n cached: " + fast.describe() + "\n plain:  " + plain.describe())
                      .c_str());
    }
}

void TestDeterminantFastPaths::reusedReadingsMatchPlainSarrus()
{
    Random random(12);
    for (int run = 0; run < kOrderThreeGrids; ++run) {
        const char separator = random.chance(50) ? ',' : '.';
        const core::TextGrid grid = randomGrid(random, 3, separator);
        std::string fastValue;
        std::string plainValue;
        const std::string fastError
            = reference::errorOf([&] { fastValue = bitsOf(core::closedDeterminant3(grid, separator)); });
        const std::string plainError = reference::errorOf(
            [&] { plainValue = bitsOf(reference::plainClosedDeterminant3(grid, separator)); });
        if (fastError != plainError || fastValue != plainValue)
            QFAIL(("grid " + core::toString(grid) + ": reused '" + fastValue + "' '" + fastError
                + "', plain '" + plainValue + "' '" + plainError + "'; " + reference::seedNote())
                      .c_str());
    }
}

QTEST_APPLESS_MAIN(TestDeterminantFastPaths)
#include "tst_determinant_fastpaths.moc"
