// The steps of the determinant: the trace against the command itself on seeded random grids,
// the exact value on matrices whose determinants were worked out by hand, and the plain text and
// LaTeX of one 3 × 3.

#include "core/determinant/determinant.h"
#include "core/determinant/elimination.h"
#include "core/determinant/exactelimination.h"
#include "core/determinant/exactvalue.h"
#include "core/number/errors.h"
#include "core/number/numtext.h"
#include "core/steps/latex.h"
#include "core/steps/plaintext.h"
#include "core/steps/richtext.h"

#include "tests/support/clocale.h"
#include "tests/support/grids.h"
#include "tests/support/paths.h"
#include "tests/support/reference_random.h"

#include <QObject>
#include <QTest>

#include <string>

using core::TextGrid;
using gridtest::gridOf;
using pathtest::eachPath;

namespace {

// Grids drawn for each number type in traceReplaysTheCommand. The literal goes through
// reference::casesOf, so a check on how many cases ran has to use the same call, not the number
// written here.
constexpr int kGrids = reference::casesOf(100'000);

// One draw from 0 to 99 picks the kind of cell: 0 to 54 a small integer, 55 to 79 a decimal, 80 to
// 93 a decimal with an exponent, 94 to 99 an odd text. The separator goes into the decimals, so
// the caller must read the cell with the same one.
std::string cellText(reference::Random& random, char separator)
{
    const auto kind = random.below(100);
    if (kind < 55)
        return std::to_string(random.between(-9, 9));
    if (kind < 80)
        return std::to_string(random.between(-99, 99)) + separator + std::to_string(random.between(0, 99));
    if (kind < 94)
        return std::to_string(random.between(1, 999999)) + separator
            + std::to_string(random.between(0, 99999)) + "E" + std::to_string(random.between(-40, 40));
    // The text "1.5" keeps its full stop whatever the separator is. It is a number in a grid read
    // with '.', and an unreadable cell in a grid read with ','.
    static const char* const odd[]
        = { "", "0", "-0", "abc", "1.5", " 2 ", "1E4000", "9E4931", "1E-4000", "1E300" };
    return odd[random.below(std::size(odd))];
}

// Orders 1 to 10, the small ones more often; now and then an order the command refuses.
std::string orderText(reference::Random& random, int& order)
{
    // The second draw, made half the time, can only lower the order. Order 1 comes up in about 20
    // of 100 grids and order 10 in about 5, which keeps the cubic work of the elimination down.
    order = int(random.between(1, 10));
    if (random.chance(50))
        order = int(random.between(1, order));
    // An unusual text has no order to size a grid by, yet the caller still builds one from the out
    // parameter. It gets the largest order, so that the grid is full whatever the command makes of
    // the text.
    if (random.chance(3)) {
        static const char* const unusual[] = { "0", "-2", "11", "x", "" };
        order = core::MAX_ORDEM;
        return unusual[random.below(std::size(unusual))];
    }
    return std::to_string(order);
}

// A grid with zero pivots, repeated rows and zero columns coming up often.
TextGrid randomGrid(reference::Random& random, int order, char separator)
{
    // TextGrid takes the column first and the row second, the reverse of the (r, c) order used for
    // the matrices in these tests.
    TextGrid grid(order, order);
    for (int r = 0; r < order; ++r)
        for (int c = 0; c < order; ++c)
            grid.setCell(c, r, cellText(random, separator));
    // The second condition leaves order 1 alone, where there is no row below the first cell to
    // eliminate.
    if (order > 1 && random.chance(20)) // a zero pivot at once
        grid.setCell(0, 0, "0");
    if (order > 2 && random.chance(15)) // a row repeated: a zero pivot later, or a singular matrix
        for (int c = 0; c < order; ++c)
            grid.setCell(c, int(random.between(1, order - 1)), grid.cell(c, 0));
    if (order > 1 && random.chance(10)) // a column of zeros
        for (int r = 0; r < order; ++r)
            grid.setCell(int(random.below(std::uint64_t(order))), r, "0");
    return grid;
}

// The trace's row operations done again, each with the multiplier it records: the matrix of each
// stage, the working matrix the command leaves and its determinant text must come out of them.
template <core::NumberType N> struct Replay {
    // Held by reference, so the trace must outlive the Replay. It also has to stay declared before
    // m, whose initializer reads trace.start, because members are initialized in the order of
    // their declaration.
    const core::EliminationTrace& trace;
    char separator;
    // A copy of the starting texts, changed in place by reduce. The entries lie row after row, so
    // in order 3 the entry at row 1, column 2 is m[1 · 3 + 2] = m[5].
    core::CellTexts m = trace.start;

    N read(const std::string& text) const { return core::readNumber<N>(text, separator); }
    std::string& at(int r, int c) { return m[std::size_t(r * trace.order + c)]; }

    // Row j reduced by pivot row i over columns i to end − 1.
    void reduce(int i, int j, double multiplier, int end)
    {
        // The product is added, so the recorded multiplier already carries the minus sign. With
        // rows 6|2|1 and 3|5|7 and multiplier −0,5, row j becomes 0|4|6,5. Each result is written
        // as text and read again in the next step, which repeats the rounding of the text.
        // Computing on in N without the texts would give other last digits.
        for (int k = i; k < end; ++k)
            core::assignNumberText(at(j, k),
                core::add(core::multiply(read(at(i, k)), N(multiplier)), read(at(j, k))), separator);
    }
};

} // namespace

// Checks the traced elimination from its numbers to its printed form. Most tests follow one path:
// gridOf or a random generator makes a grid, traceDeterminant records the stages, exactDeterminant
// works on the trace's starting texts and its result, and stepBlocks joins both for the plain
// text, LaTeX or rich text writer. The random tests compare with a second computation, made by
// replaying the operations or on GMP rationals. The others compare with values or sentences
// written in tables. The class has no fields, so no test depends on what another one left.
class TestElimination : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs the private slots in the order declared here. A slot whose name ends in _data
    // is not a test of its own: it fills the table for the slot named without that ending, which
    // then runs once for each row.
    void traceReplaysTheCommand();
    void failures_data();
    void failures();
    void exactValue_data();
    void exactValue();
    void exactValueTooLarge();
    void differenceInEveryLocale_data();
    void differenceInEveryLocale();
    void sentences_data();
    void sentences();
    void correctDigitsByRounding_data();
    void correctDigitsByRounding();
    void correctDigitsAgreeWithTheExactValue();
    void hugeCellIsShortened();
    void exactFractions_data();
    void exactFractions();
    void exactPivotsMultiplyToTheExactValue();
    void continuedPastZeroPivots_data();
    void continuedPastZeroPivots();
    void plainTextOfThree();
    void latexOfThree();
};

// Runs the command and the trace on the same grid and compares three things: the error message,
// the working matrix and the determinant text. The trace is not taken at its word: its operations
// are done again by Replay, so a wrong multiplier or a wrong stage shows as a different text.
void TestElimination::traceReplaysTheCommand()
{
    eachPath([]<core::NumberType N>() {
        // Created inside the lambda from a fixed argument, so each number type starts the same
        // sequence and meets the same grids.
        reference::Random random(0x5e9u);
        for (int g = 0; g < kGrids; ++g) {
            const char separator = random.chance(80) ? ',' : '.';
            int order = 0;
            // The leading :: is needed. The variable's own name is already in scope in its
            // initializer and would hide the function.
            const std::string orderText = ::orderText(random, order);
            const TextGrid grid = randomGrid(random, order, separator);

            // These four hold what the command writes, and they are read after the call even when
            // it throws. A failure in the middle leaves a partly reduced matrix, and the trace
            // must agree with that too.
            std::int32_t ordem = 0;
            core::CellMatrix matCalculo;
            double multiplicador = 0;
            // A starting text that the command would not produce. If the command left it alone
            // where a result is expected, the comparisons with the replayed product below would
            // fail.
            std::string detText = "before";
            std::string message;
            // The command gets its own copy, so that the trace and the failure note both use the
            // grid as it was drawn.
            TextGrid commandGrid = grid;
            try {
                core::computeDeterminant<N>(
                    orderText, commandGrid, false, separator, { ordem, matCalculo, multiplicador, detText });
            } catch (const core::Error& error) {
                // The message stays empty if nothing is thrown. The comparison below therefore
                // also requires a trace without a message when the command succeeds.
                message = error.message();
            }
            const core::EliminationTrace trace = core::traceDeterminant<N>(orderText, grid, separator);
            const std::string where = "grid " + std::to_string(g) + " " + reference::seedNote() + ": "
                + orderText + " / " + core::toString(grid);
            QVERIFY2(trace.message == message, where.c_str());
            // For these two failures the order itself was refused, so the message is the only
            // thing compared. Going on would compare a working matrix for an order that was not
            // accepted.
            if (trace.failure == core::TraceFailure::OrderNotInteger
                || trace.failure == core::TraceFailure::OrderTooLarge)
                continue;

            Replay<N> replay { trace, separator };
            for (const core::EliminationStage& stage : trace.stages) {
                for (const core::RowOperation& op : stage.operations) {
                    // An operation that failed on its way along the row is replayed only up to the
                    // failing column, which itself stays as it was. If the trace stops at row 1,
                    // column 1, an unfinished operation of stage 0 changes column 0 and nothing
                    // else.
                    replay.reduce(stage.pivot, op.row, op.multiplier, op.whole ? trace.order : trace.col);
                    // The text shown to the user has to come from the same double that did the
                    // arithmetic, and not from a quotient computed again.
                    QVERIFY2(
                        op.multiplierText == core::numberText<N>(N(op.multiplier), separator), where.c_str());
                }
                // Texts are compared, not values, so a different way of writing the same number
                // fails as well.
                QVERIFY2(replay.m == stage.after, where.c_str());
            }
            for (int r = 0; r < trace.order; ++r)
                for (int c = 0; c < trace.order; ++c)
                    QVERIFY2(replay.at(r, c) == matCalculo[r][c], where.c_str());
            // The command's variable keeps the last multiplier it used. The two emptiness tests
            // come first because back() on an empty vector is undefined, and order 1 has no
            // elimination stage. A zero pivot is exempt from this comparison.
            if (!trace.stages.empty() && !trace.stages.back().operations.empty())
                QVERIFY2(trace.stages.back().operations.back().multiplier == multiplicador
                        || trace.failure == core::TraceFailure::ZeroPivot,
                    where.c_str());

            // The diagonal product is also carried as text, rounded after each factor. For pivots
            // 6, 4 and 4,875 it goes 1, 6, 24, 117. The loop ends with the partial products the
            // trace recorded, so a factor that failed is not multiplied in here.
            std::string product = "1";
            for (std::size_t i = 0; i < trace.partials.size(); ++i) {
                const int d = int(i);
                core::assignNumberText(
                    product, core::multiply(replay.read(product), replay.read(replay.at(d, d))), separator);
                QVERIFY2(product == trace.partials[i], where.c_str());
            }
            if (trace.failure == core::TraceFailure::None) {
                QVERIFY2(trace.determinant == detText && product == detText, where.c_str());
            } else {
                // A failed trace must offer no determinant. If the failure came in the product,
                // the command's text still holds the last partial product: with 1E3000 twice on
                // the diagonal it is 1E3000, and for an unreadable single cell it is the starting
                // 1.
                QVERIFY2(trace.determinant.empty(), where.c_str());
                if (trace.inProduct)
                    QVERIFY2(product == detText, where.c_str());
            }
        }
    });
}

// What stopped the command, where, and the row an exchange would bring in.
void TestElimination::failures_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("rows");
    // Enumerators travel through the table as int, which QFETCH and QCOMPARE handle without
    // registering the enum as a metatype.
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("inProduct");
    // Row and column count from 0 and name the cell at which the command stopped, with −1 where no
    // cell is to blame. In exchangeRow, −1 means that no row is offered for an exchange.
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("exchangeRow");
    using F = core::TraceFailure;
    // The division that fails is the multiplier's, 1/0, so the message is the one for division by
    // zero. Row 1 has a 1 in the column and can be brought up.
    QTest::newRow("zero pivot at once")
        << "2"
        << "0|1 / 1|0" << int(F::ZeroPivot) << "Floating point division by zero" << false << 0 << 0 << 1;
    // The first division is 0/0, an invalid operation, although the 5 in row 2 would have given a
    // division by zero. The message follows the row just below the pivot, while the exchange looks
    // further down.
    QTest::newRow("zero over zero, a row further down helps")
        << "3"
        << "0|1|1 / 0|2|1 / 5|1|1" << int(F::ZeroPivot) << "Invalid floating point operation" << false << 0
        << 0 << 2;
    // Stage 1 subtracts row 0 from both rows below and leaves 0|0|1 and 0|1|2. The second pivot is
    // then 0 with a 1 beneath it, so the failure is 1/0 at row 1, column 1.
    QTest::newRow("zero pivot at the second stage")
        << "3"
        << "1|1|1 / 1|1|2 / 1|2|3" << int(F::ZeroPivot) << "Floating point division by zero" << false << 1
        << 1 << 2;
    QTest::newRow("zero column: no exchange helps")
        << "2"
        << "0|1 / 0|1" << int(F::ZeroPivot) << "Invalid floating point operation" << false << 0 << 0 << -1;
    QTest::newRow("unreadable below the pivot")
        << "2"
        << "1|2 / x|3" << int(F::Unreadable) << "'x' is not a valid floating point value" << false << 1 << 0
        << -1;
    // The same text as in the case above, but in the pivot itself. The reported cell must be the
    // pivot's, not that of the row being reduced.
    QTest::newRow("unreadable pivot") << "2"
                                      << "x|2 / 1|3" << int(F::Unreadable)
                                      << "'x' is not a valid floating point value" << false << 0 << 0 << -1;
    // The y is not met when the multiplier is formed. It is read only when the reduction of row 1
    // reaches column 2, yet the cell named is the one in the pivot row.
    QTest::newRow("unreadable in the pivot row")
        << "3"
        << "1|2|y / 1|3|4 / 1|1|1" << int(F::Unreadable) << "'y' is not a valid floating point value" << false
        << 0 << 2 << -1;
    QTest::newRow("unreadable in a later row")
        << "3"
        << "1|2|3 / 1|3|4 / 1|1|z" << int(F::Unreadable) << "'z' is not a valid floating point value" << false
        << 2 << 2 << -1;
    // Order 1 has nothing to eliminate, so its cell is first read when the diagonal is multiplied.
    // This is why inProduct is true here, unlike in the other unreadable cases.
    QTest::newRow("unreadable at order 1, in the product")
        << "1"
        << "q" << int(F::Unreadable) << "'q' is not a valid floating point value" << true << 0 << 0 << -1;
    // The multiplier is 9, and the new entry would be 9E4931 + 9 · 9E4931 = 9E4932, which is out
    // of range. Column 0 was already reduced, so the failure is at column 1.
    QTest::newRow("overflow in a sum")
        << "2"
        << "1|9E4931 / -9|9E4931" << int(F::Overflow) << "Floating point overflow" << false << 1 << 1 << -1;
    // The zeros beside the diagonal let the elimination pass unharmed. The first factor gives
    // 1E3000 and the second would give 1E6000, so row 1 is the factor that failed.
    QTest::newRow("overflow in the product")
        << "2"
        << "1E3000|0 / 0|1E3000" << int(F::Overflow) << "Floating point overflow" << true << 1 << 1 << -1;
    QTest::newRow("order not an integer")
        << "x"
        << "1" << int(F::OrderNotInteger) << "'x' is not a valid integer value" << false << -1 << -1 << -1;
    QTest::newRow("order above 10") << "11"
                                    << "1" << int(F::OrderTooLarge) << "A ordem máxima da matriz é 10"
                                    << false << -1 << -1 << -1;
}

// Each row is traced with each number type, and the expected messages are the same for all of
// them. A message may therefore not depend on the type used.
void TestElimination::failures()
{
    QFETCH(QString, order);
    QFETCH(QString, rows);
    QFETCH(int, failure);
    QFETCH(QString, message);
    QFETCH(bool, inProduct);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(int, exchangeRow);
    eachPath([&]<core::NumberType N>() {
        const core::EliminationTrace t = core::traceDeterminant<N>(order.toStdString(), gridOf(rows), ',');
        QCOMPARE(int(t.failure), failure);
        QCOMPARE(QString::fromStdString(t.message), message);
        QCOMPARE(t.inProduct, inProduct);
        QCOMPARE(t.row, row);
        QCOMPARE(t.col, col);
        QCOMPARE(t.exchangeRow, exchangeRow);
    });
}

// Determinants worked out by hand from the texts as written.
void TestElimination::exactValue_data()
{
    QTest::addColumn<QString>("rows");
    // An empty computed text asks for no comparison, and the columns equal, difference and
    // relative are then not looked at. An empty fraction means that the decimal stands alone, as
    // it does for integers and for the long value cut to 20 digits.
    QTest::addColumn<QString>("computed");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("fraction");
    QTest::addColumn<bool>("equal");
    QTest::addColumn<QString>("difference");
    QTest::addColumn<QString>("relative");
    QTest::newRow("integers") << "2|3 / 4|5"
                              << "-2"
                              << "-2"
                              << "" << true << "0"
                              << "0";
    // 3 · (56 − 18) − 2 · (8 − 8) + 6 · (9 − 28) = 114 − 0 − 114 = 0. The whole computed value is
    // then the difference. The relative difference is empty, since it would divide by 0.
    QTest::newRow("singular, rounding shows a residue") << "3|2|6 / 1|7|2 / 4|9|8"
                                                        << "6,32827124036339E-15"
                                                        << "0"
                                                        << "" << false << "6,32827124036339E-15"
                                                        << "";
    // −3 + 12 − 9 = 0. The two values agree, but the relative difference stays empty here too: it
    // depends on the exact value being 0, not on the size of the difference.
    QTest::newRow("singular, computed 0") << "1|2|3 / 4|5|6 / 7|8|9"
                                          << "0"
                                          << "0"
                                          << "" << true << "0"
                                          << "";
    // The exact value is 3 · 2 − 1 · 1 = 5, so the relative difference is 1E-14 / 5 = 2E-15.
    QTest::newRow("a multiplier rounded to double") << "3|1 / 1|2"
                                                    << "5,00000000000001"
                                                    << "5"
                                                    << "" << false << "1E-14"
                                                    << "2E-15";
    QTest::newRow("tenths: 0,04 - 0,06") << "0,1|0,2 / 0,3|0,4"
                                         << ""
                                         << "-0,02"
                                         << "-1/50" << false << ""
                                         << "";
    // 1,5E-7 · 400 = 0,00006, and 0,00006 − 6 = −5,99994, which in lowest terms is −299997/50000.
    QTest::newRow("exponents: 1,5E-7 · 400 - 6") << "1,5E-7|2 / 3|4E2"
                                                 << ""
                                                 << "-5,99994"
                                                 << "-299997/50000" << false << ""
                                                 << "";
    // 1E4932 · 5E-4932 − 1 = 4. The product needs both exponents whole, so any detour through a
    // narrower number type would lose it.
    QTest::newRow("exponents at the ends of the range") << "1E4932|1 / 1|5E-4932"
                                                        << ""
                                                        << "4"
                                                        << "" << false << ""
                                                        << "";
    // The result 4 pins down how the odd texts read: blanks and a plus sign are passed over, a
    // lone separator is 0, and 2E is 2. That gives 2 · 2 − 0 · (−1) = 4.
    QTest::newRow("blanks, signs, a lone separator, 2E") << " +2 |, / -1|2E"
                                                         << ""
                                                         << "4"
                                                         << "" << false << ""
                                                         << "";
    // Only the displayed decimal is cut to 20 digits, and its last digit, a 0, is dropped. The
    // difference comes from the full value: 3,2109877E-15, where the shown decimal would have
    // given 3,211E-15.
    QTest::newRow("20 digits, rounded") << "1,2345678901234567890123|0 / 0|1"
                                        << "1,23456789012346"
                                        << "1,234567890123456789"
                                        << "" << false << "3,2109877E-15"
                                        << "2,6E-15";
    // Rows i, j of 2 on the diagonal, 1 beside it: the determinant of order n is n + 1.
    QTest::newRow("10 x 10, tridiagonal")
        << "2|1|0|0|0|0|0|0|0|0 / 1|2|1|0|0|0|0|0|0|0 / 0|1|2|1|0|0|0|0|0|0 / 0|0|1|2|1|0|0|0|0|0 / "
           "0|0|0|1|2|1|0|0|0|0 / 0|0|0|0|1|2|1|0|0|0 / 0|0|0|0|0|1|2|1|0|0 / 0|0|0|0|0|0|1|2|1|0 / "
           "0|0|0|0|0|0|0|1|2|1 / 0|0|0|0|0|0|0|0|1|2"
        << ""
        << "11"
        << "" << false << ""
        << "";
    // Upper triangular with 0,5 on the diagonal and big texts above: 2^-10.
    QTest::newRow("10 x 10, triangular in halves")
        << "0,5|9E9|8|7|6|5|4|3|2|1 / 0|0,5|1|1|1|1|1|1|1|1 / 0|0|0,5|1|1|1|1|1|1|1 / 0|0|0|0,5|1|1|1|1|1|1 "
           "/ "
           "0|0|0|0|0,5|1|1|1|1|1 / 0|0|0|0|0|0,5|1|1|1|1 / 0|0|0|0|0|0|0,5|1|1|1 / 0|0|0|0|0|0|0|0,5|1|1 / "
           "0|0|0|0|0|0|0|0|0,5|1 / 0|0|0|0|0|0|0|0|0|0,5"
        << ""
        << "0,0009765625"
        << "1/1024" << false << ""
        << "";
}

// Repeats each table row under an English and a Brazilian C locale. The expected texts are the
// same for both, so a decimal separator taken from the C library would fail under one of them.
void TestElimination::exactValue()
{
    QFETCH(QString, rows);
    QFETCH(QString, computed);
    QFETCH(QString, decimal);
    QFETCH(QString, fraction);
    QFETCH(bool, equal);
    QFETCH(QString, difference);
    QFETCH(QString, relative);
    const TextGrid grid = gridOf(rows);
    const int n = grid.colCount();
    core::CellTexts cells;
    // exactDeterminant takes the cells row after row, while the grid is asked by column and then
    // row. Swapping the loops would pass the transpose, whose determinant is the same, so this
    // test alone would not notice.
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            cells.push_back(grid.cell(c, r));
    for (const char* locale : { "en_US.UTF-8", "pt_BR.UTF-8" }) {
        // Holds the locale for one pass of the loop. If the locale is not installed on the machine
        // the test fails here, rather than passing without having checked anything.
        const localetest::CLocale under(locale);
        QVERIFY2(under.ok(), locale);
        const core::ExactDeterminant exact = core::exactDeterminant(cells, n, ',', computed.toStdString());
        QCOMPARE(int(exact.outcome), int(core::ExactDeterminant::Outcome::Value));
        QCOMPARE(QString::fromStdString(exact.decimal), decimal);
        QCOMPARE(QString::fromStdString(exact.fraction), fraction);
        // The flag and the decimal are separate results, so they are held to each other: zero is
        // set exactly when the decimal reads 0.
        QCOMPARE(exact.zero, decimal == QLatin1String("0"));
        QCOMPARE(exact.compared, !computed.isEmpty());
        if (exact.compared) {
            QCOMPARE(exact.equal, equal);
            QCOMPARE(QString::fromStdString(exact.difference), difference);
            QCOMPARE(QString::fromStdString(exact.relative), relative);
        }
    }
}

void TestElimination::exactValueTooLarge()
{
    // Exponents far apart in every row and column: integers of tens of thousands of digits.
    core::CellTexts cells;
    // The large and small exponents alternate like a chessboard, so no row or column has a common
    // power of ten that could be taken out first.
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c)
            cells.push_back((r + c) % 2 ? "1,23456789012345E4932" : "9,87654321098765E-4932");
    QCOMPARE(int(core::exactDeterminant(cells, 10, ',', "").outcome),
        int(core::ExactDeterminant::Outcome::TooLarge));
    // One exponent for a whole row is taken out before the integers are formed.
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c)
            cells[std::size_t(r * 10 + c)] = std::to_string(r == c ? 2 : 1) + "E" + std::to_string(4932 - r);
    const core::ExactDeterminant exact = core::exactDeterminant(cells, 10, ',', "");
    // The digits of this matrix are small, with 2 on the diagonal and 1 elsewhere. The limit
    // therefore applies to the integers left after the row exponents are removed, and not to the
    // size of the determinant, which has 49 277 digits.
    QCOMPARE(int(exact.outcome), int(core::ExactDeterminant::Outcome::Value));
    // det = 10^(4932·10 − 45) · det(I + J) = 11 · 10^49275
    QCOMPARE(QString::fromStdString(exact.decimal), QStringLiteral("1,1E49276"));
    // A cell that is no number names itself.
    cells[13] = "1.5";
    // Index 13 in order 10 is row 1, column 3, since 13 = 1 · 10 + 3. The full stop makes the text
    // unreadable because the separator passed is the comma.
    const core::ExactDeterminant unreadable = core::exactDeterminant(cells, 10, ',', "");
    QCOMPARE(int(unreadable.outcome), int(core::ExactDeterminant::Outcome::Unreadable));
    QCOMPARE(unreadable.row, 1);
    QCOMPARE(unreadable.col, 3);
    // An entry of more digits than the bound allows is too large however the rest reads, but
    // a row of zeros still makes the determinant 0, and a later text that is no number is named.
    core::CellTexts huge(4, "1");
    huge[0] = "3" + std::string(40000, '3') + ",5";
    QCOMPARE(int(core::exactDeterminant(huge, 2, ',', "").outcome),
        int(core::ExactDeterminant::Outcome::TooLarge));
    // Indexes 2 and 3 are the whole second row of this 2 × 2 matrix. The zeros are written with
    // decimals, so a row of zeros has to be recognised by value and not by the text 0.
    huge[2] = huge[3] = "0,000";
    const core::ExactDeterminant zero = core::exactDeterminant(huge, 2, ',', "");
    QCOMPARE(int(zero.outcome), int(core::ExactDeterminant::Outcome::Value));
    QCOMPARE(QString::fromStdString(zero.decimal), QStringLiteral("0"));
    huge[3] = "x";
    QCOMPARE(int(core::exactDeterminant(huge, 2, ',', "").outcome),
        int(core::ExactDeterminant::Outcome::Unreadable));
}

namespace {

// The Hilbert matrix of order n as the program writes its entries: 1/(i + j + 1) in 15 digits.
QString hilbert(int n)
{
    // Written in the form gridOf reads, with | between cells and / between rows. hilbert(3) gives
    // 1|0,5|0,333333333333333 / 0,5|0,333333333333333|0,25 / 0,333333333333333|0,25|0,2. The tests
    // therefore see a matrix of rounded decimals, and the exact value they compare with belongs to
    // those decimals.
    QStringList rows;
    for (int i = 0; i < n; ++i) {
        QStringList row;
        for (int j = 0; j < n; ++j)
            row << QString::fromStdString(
                core::numberText(core::divide(core::Number(1), core::Number(i + j + 1)), ','));
        rows << row.join(QLatin1Char('|'));
    }
    return rows.join(QStringLiteral(" / "));
}

} // namespace

// The window's differences from the trace itself, with the C library's locale English and
// Brazilian: no figure may follow it.
void TestElimination::differenceInEveryLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("sentence");
    for (const char* locale : { "en_US.UTF-8", "pt_BR.UTF-8" }) {
        // The return type is spelled out because a lambda would otherwise deduce a value, and
        // QTestData cannot be copied. The reference is what the << calls below fill in.
        const auto row
            = [locale](const char* name) -> QTestData& { return QTest::addRow("%s, %s", locale, name); };
        row("a multiplier rounded to double")
            << locale << "3|1 / 1|2"
            << "difere dele em 1E-14 (diferença absoluta) e 2E-15 (relativa)";
        row("Hilbert 10") << locale << hilbert(10) << "(diferença absoluta) e 0,000331 (relativa)";
        // With a computed value of 0 the difference is the exact value itself, so the relative
        // difference is |v| / |v| = 1, the upper end of what the test accepts.
        row("computed 0, exact not: all of it") << locale << "1E-4950|0 / 0|1"
                                                << "(diferença absoluta) e 1 (relativa)";
        row("singular: no relative difference") << locale << "3|2|6 / 1|7|2 / 4|9|8"
                                                << "A matriz é singular";
    }
}

void TestElimination::differenceInEveryLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, rows);
    QFETCH(QString, sentence);
    // Set before the trace is made and held to the end of the test, so that the arithmetic, the
    // exact value and the sentences all run under it.
    const localetest::CLocale under(locale.toStdString());
    QVERIFY2(under.ok(), qPrintable(locale));
    const TextGrid grid = gridOf(rows);
    const core::EliminationTrace trace = core::traceDeterminant(std::to_string(grid.colCount()), grid, ',');
    // Given the trace's own starting texts, so that both values belong to the same matrix as the
    // command read it.
    const core::ExactDeterminant exact
        = core::exactDeterminant(trace.start, trace.order, ',', trace.determinant);
    const QString text = QString::fromStdString(core::stepsPlainText(core::stepBlocks(trace, exact)));
    QVERIFY2(text.contains(sentence), qPrintable(text));
    // The relative difference read back as the fraction it claims to be, against the two values.
    if (!exact.relative.empty()) {
        const double relative
            = QString::fromStdString(exact.relative).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
        QVERIFY2(relative > 0 && relative <= 1, exact.relative.c_str());
    }
}

namespace {

// Takes the writer as a function pointer, so that the plain text and the LaTeX tests share one
// path. A call through a pointer cannot use default arguments, which is why the second argument is
// given here and not in the direct calls elsewhere. The order is fixed, so rows must describe a 3
// × 3.
std::string stepsOf(const char* rows, std::string (*form)(const std::vector<core::StepBlock>&, int))
{
    const core::EliminationTrace trace = core::traceDeterminant("3", gridOf(QString::fromLatin1(rows)), ',');
    return form(
        core::stepBlocks(trace, core::exactDeterminant(trace.start, trace.order, ',', trace.determinant)),
        15);
}

} // namespace

// What the window says of a matrix: the warnings, the causes and the errors, each where it
// happened (fragments of the plain text; "!" before a fragment: it must not be there).
void TestElimination::sentences_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QStringList>("fragments");
    // The condition number can be checked by hand. The largest row sum of the matrix is 3 + 1 = 4,
    // that of the inverse (1/5) · (2, −1; −1, 3) is 4/5, and 4 · 4/5 = 3,2. The two fragments with
    // "!" keep the residue below the pivot from being reported as a matrix that is not triangular
    // or as a pivot at rounding level.
    QTest::newRow("multiplier rounded to double")
        << "3|1 / 1|2"
        << QStringList { "Dígitos corretos: 14 de 15: 5,0000000000000⟨1⟩ ≈ 5,0000000000000 com 14 dígitos, "
                         "como o valor exato.",
               "o multiplicador m₂₁ = 0,333333333333333, guardado em precisão dupla (53 bits)",
               "Abaixo do pivô ficou a₂₁⁽¹⁾ = 5,55111512312578E-17, onde o valor exato é 0: o multiplicador "
               "m₂₁, "
               "guardado em precisão dupla (binário), não é exatamente a₂₁/a₁₁, e em 15 dígitos sobra esse "
               "resíduo.",
               "!não ficou triangular", "!nível do arredondamento",
               "κ∞(A) = ‖A‖∞·‖A⁻¹‖∞ ≈ 3,2, da inversa exata dos textos como escritos: espere perder até 1 "
               "dígito." };
    // m₂₁ = a₂₁/a₁₁ with its own sign, whatever the command added.
    QTest::newRow("underflowed multiplier, positive")
        << "1E400|1 / 1|1E-400"
        << QStringList {
               "L₂ ← L₂ − 0·L₁",
               "Atenção: o multiplicador m₂₁ = 1E-400 é pequeno demais para a precisão dupla e virou 0: a "
               "linha "
               "2 não mudou.",
               "Atenção: a matriz não ficou triangular: o produto da diagonal não é o determinante.",
               "A matriz é singular (determinante exato 0): nenhum dígito do valor calculado tem significado."
           };
    // 2 / 1E330 = 2E-330, below the smallest positive double of about 4,9E-324, so the stored
    // multiplier is 0. The quotient shown has to come from the wider number type.
    QTest::newRow("underflowed multiplier, below the double's range")
        << "1E330|1 / 2|1" << QStringList { "Atenção: o multiplicador m₂₁ = 2E-330 é pequeno demais" };
    QTest::newRow("underflowed multiplier, negative")
        << "1E400|1 / -1|1E-400" << QStringList { "Atenção: o multiplicador m₂₁ = −1E-400 é pequeno demais" };
    // The condition number is exactly 1, so there is no digit to lose. The negated fragment keeps
    // the general sentence from being printed with a 0 in it.
    QTest::newRow("well conditioned: no digit to lose")
        << "1|0 / 0|1"
        << QStringList { "≈ 1, da inversa exata dos textos como escritos: a matriz é bem condicionada e não "
                         "deve perder dígitos.",
               "!perder até 0" };
    // The second pivot is 0,333333333333333 − 1/3, about −3,3E-16 beside entries near 1, so almost
    // all of it is rounding. The negated fragment makes sure that the warning is attached to stage
    // 2 and not to the sound pivot 3 as well.
    QTest::newRow("pivot at the rounding's level")
        << "3|1|1 / 1|0,333333333333333|5 / 1|0,333333333333333|1"
        << QStringList {
               "Etapa 2: pivô a₂₂⁽¹⁾ = −3,14825205835478E-16\nAtenção: pivô no nível do arredondamento",
               "Dígitos corretos: 1 de 15", "!Etapa 1: pivô a₁₁ = 3\nAtenção"
           };
    // The pivot of stage 2 is 7 − 2/3, large enough to need no warning. The exact 0 comes only in
    // the last diagonal entry, so the remark belongs to the value and the condition number.
    QTest::newRow("exact pivot 0, computed not")
        << "3|2|6 / 1|7|2 / 4|9|8"
        << QStringList { "!Etapa 2: pivô a₂₂⁽¹⁾ = 6,33333333333333\nAtenção",
               "A matriz é singular: o valor calculado, 6,32827124036339E-15, vem só do arredondamento.",
               "Condicionamento: κ infinito" };
    // The number of digits is the power of ten rounded up: 3,53E13 lies between 13 and 14 digits,
    // so 14. In the same way 3,2 gives 1 and 21 gives 2 in other tests here.
    QTest::newRow("Hilbert 10: its condition")
        << hilbert(10) << QStringList { "≈ 3,53E13", "espere perder até 14 dígitos." };
    // Subtracting −1 times row 1 has to show both signs, so the negative multiplier is put in
    // parentheses. The minus in these fragments is the typographic one, not the hyphen, and must
    // be kept when they are edited.
    QTest::newRow("negative factors in parentheses, a factor of 1 left out")
        << "2|1 / -2|3"
        << QStringList { "L₂ ← L₂ − (−1)·L₁", "(m₂₁ = a₂₁/a₁₁ = −1)", "1 · 2 = 2", "!Dígitos que não" };
    // The second pivot is 3 + 1 = 4. A negative partial product needs parentheses only as the left
    // factor, so the result is written −8 without them.
    QTest::newRow("negative partial product")
        << "-2|1 / 2|3" << QStringList { "L₂ ← L₂ − (−1)·L₁", "(−2) · 4 = −8" };
    QTest::newRow("division by zero")
        << "0|1 / 1|0"
        << QStringList { "Divisão por zero: o pivô a₁₁ é 0. (O programa mostra: Floating point division by "
                         "zero.)",
               "A operação elementar L₁ ↔ L₂", "o determinante então troca de sinal",
               "O comando DetMat do programa para neste pivô" };
    QTest::newRow("zero over zero")
        << "0|1 / 0|1"
        << QStringList {
               "Operação inválida (0/0): o pivô a₁₁ é 0, e o elemento abaixo dele também. (O programa "
               "mostra: Invalid floating point operation.)",
               "nenhuma troca ajudaria"
           };
    // An empty text gets a sentence of its own. The negated fragment forbids the general wording,
    // which would show a pair of quotation marks with nothing between them.
    QTest::newRow("an empty cell")
        << "1|2 / |3"
        << QStringList { "A célula da linha 2, coluna 1 está vazia. (O programa mostra: '' is not a valid "
                         "floating point value.)",
               "!“”" };
    QTest::newRow("a full stop under a comma")
        << "1|2 / 1.5|3"
        << QStringList {
               "o texto “1.5” da linha 2, coluna 1 não é um número. (O programa mostra: '1.5' is not a "
               "valid floating point value.)",
               "Use a vírgula como separador decimal: 1,5"
           };
    // Exchanging the full stop for a comma would give x,5, still not a number, so the advice on
    // the separator must be absent.
    QTest::newRow("no number, and no hint")
        << "1|2 / x.5|3" << QStringList { "o texto “x.5”", "!Use a vírgula" };
    QTest::newRow("overflow") << "1|9E4931 / -9|9E4931"
                              << QStringList {
                                     "Estouro: na etapa 1, o resultado na linha 2, coluna 2 passa do "
                                     "alcance dos números. (O programa mostra: Floating point overflow.)"
                                 };
}

// Runs the whole path from grid to text, failed traces included: stepBlocks must cope with a trace
// that has no determinant and stopped part of the way.
void TestElimination::sentences()
{
    QFETCH(QString, rows);
    QFETCH(QStringList, fragments);
    const TextGrid grid = gridOf(rows);
    const core::EliminationTrace trace = core::traceDeterminant(std::to_string(grid.colCount()), grid, ',');
    const core::ExactDeterminant exact
        = core::exactDeterminant(trace.start, trace.order, ',', trace.determinant);
    const QString text = QString::fromStdString(core::stepsPlainText(core::stepBlocks(trace, exact)));
    for (QString fragment : fragments) {
        fragment.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
        // The mark is cut off before the search. Finding the rest of the fragment in the text is
        // then the failure.
        if (fragment.startsWith(QLatin1Char('!')))
            QVERIFY2(!text.contains(fragment.mid(1)), qPrintable(fragment + QStringLiteral("\n\n") + text));
        else
            QVERIFY2(text.contains(fragment), qPrintable(fragment + QStringLiteral("\n\n") + text));
    }
}

namespace {

// A number text ("-1,85611173044679E18") as the rational it writes.
mpq_class rationalOf(const std::string& text)
{
    // Without an E the position is npos, and substr(0, npos) gives the whole text, so plain
    // numbers need no branch of their own.
    const std::size_t e = text.find('E');
    std::string digits;
    long scale = 0;
    bool fraction = false;
    for (const char c : text.substr(0, e)) {
        if (c == ',')
            fraction = true;
        else if (c >= '0' && c <= '9') {
            digits += c;
            // fraction counts as 1 once the comma has been passed, so each decimal place lowers
            // the power of ten by one. For -1,85611173044679E18 the digits are 185611173044679 and
            // the scale is −14, which the exponent below raises to 4.
            scale -= fraction;
        }
    }
    if (e != std::string::npos)
        scale += std::stol(text.substr(e + 1));
    // The base is given because the digits may start with a 0: 0,25 collects 025, which GMP would
    // read as octal if left to detect the base.
    const mpq_class whole { mpz_class(digits, 10) };
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(std::abs(scale)));
    mpq_class value = scale < 0 ? mpq_class(whole / power) : mpq_class(whole * power);
    value.canonicalize();
    // The sign is taken from the first character only, so the minus of an exponent, as in 1E-7,
    // cannot negate the value. The text must not be empty.
    return text.front() == '-' ? mpq_class(-value) : value;
}

// v ≠ 0 rounded to k significant digits, half away from zero, as a rational.
mpq_class roundedTo(const mpq_class& v, int k)
{
    // The work is done on the absolute value and the sign is put back at the end, which makes a
    // half round away from zero on both sides. With v = 0 the first loop below would never end.
    const mpq_class size = abs(v);
    long point = 0; // 10^(point − 1) ≤ |v| < 10^point
    mpq_class low(1);
    // Only one of the two loops does any work. For 0,1051 the first takes low to 0,1 and point to
    // −1, and the increment after the loops makes point 0, as 0,1 ≤ 0,1051 < 1.
    while (low > size) {
        low /= 10;
        --point;
    }
    while (low * 10 <= size) {
        low *= 10;
        ++point;
    }
    ++point;
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(std::abs(k - point)));
    // Shifts the value until exactly k digits stand before the point. With k = 3 and point = 0,
    // 0,1051 becomes 105,1. Where point is larger than k the shift is a division instead, since
    // power holds the absolute difference.
    const mpq_class scaled = k >= point ? mpq_class(size * power) : mpq_class(size / power);
    // Adds one half and cuts, in integers: (2 · num + den) / (2 · den). For 105,1 = 1051/10 this
    // is 2112 / 20 = 105. Integer division cuts towards zero, which is rounding down here because
    // the value is positive.
    mpz_class whole = (scaled.get_num() * 2 + scaled.get_den()) / (scaled.get_den() * 2);
    mpq_class back = k >= point ? mpq_class(whole, power) : mpq_class(whole * power);
    // GMP compares rationals by numerator and denominator, so 105/1000 must be reduced to 21/200
    // before correctDigitsOf can use ==.
    back.canonicalize();
    return v < 0 ? mpq_class(-back) : back;
}

// The correct digits by their definition: the largest k ≤ 15 at which both round alike.
int correctDigitsOf(const mpq_class& computed, const mpq_class& exact)
{
    // A computed 0 has no significant digits, and roundedTo would not return for it. The exact
    // value must not be 0 either, which the caller makes sure of.
    if (computed == 0)
        return 0;
    // Counts down from 15 and stops at the first agreement, because agreement at k digits does not
    // imply it at k − 1. Counting up to the first difference would give too few digits.
    for (int k = 15; k > 0; --k)
        if (roundedTo(computed, k) == roundedTo(exact, k))
            return k;
    return 0;
}

} // namespace

void TestElimination::correctDigitsByRounding_data()
{
    QTest::addColumn<QString>("computed");
    QTest::addColumn<QString>("exact");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("part");

    // With 15 digits the values end in 308,999 and 309,000, and differ. With 14 both are
    // 198216633309,00, and the two zeros are kept because they count as correct digits.
    QTest::newRow("…308,999 against …309: 14, as …309,00") << "-198216633308,999"
                                                           << "-198216633309" << 14 << "-198216633309,00";
    // With 4 digits 9,9996 and 10,0004 both become 10,00. With 5 they are 9,9996 and 10,000. A
    // comparison of leading characters would find no digit alike.
    QTest::newRow("both round up past a power of ten") << "9,9996"
                                                       << "10,0004" << 4 << "10,00";
    // With 3 digits both are 0,105, but with 2 they are 0,10 and 0,11. The answer is 3 all the
    // same.
    QTest::newRow("the largest k, though a smaller one differs") << "0,1049"
                                                                 << "0,1051" << 3 << "0,105";
    QTest::newRow("with an exponent") << "1,65343915343331E-7"
                                      << "1,6534391534342592593E-7" << 12 << "1,65343915343E-7";
    // With 14 digits …44679 and …446834946 both round to …4468, and with 15 they end in 679 and
    // 683. The part is written with an exponent, since plain digits would suggest more correct
    // places than there are.
    QTest::newRow("16 integer digits or more: exponent form")
        << "-1,85611173044679E18"
        << "-1856111730446834946" << 14 << "-1,8561117304468E18";
    QTest::newRow("no digit alike") << "2"
                                    << "1" << 0 << "";
    QTest::newRow("opposite signs") << "-1E-20"
                                    << "1E-20" << 0 << "";
    // Equal values get the full 15 digits, and the part is padded with zeros to show that many:
    // the 0 before the comma does not count.
    QTest::newRow("equal") << "0,25"
                           << "0,25" << 15 << "0,250000000000000";
}

// One cell, so that the exact value is the cell and the computed value is given.
void TestElimination::correctDigitsByRounding()
{
    QFETCH(QString, computed);
    QFETCH(QString, exact);
    QFETCH(int, digits);
    QFETCH(QString, part);
    // In order 1 the determinant is the cell, so the exact value can be set directly, even to
    // numbers that would be awkward to reach through a larger matrix.
    const core::ExactDeterminant e
        = core::exactDeterminant({ exact.toStdString() }, 1, ',', computed.toStdString());
    QCOMPARE(e.correctDigits, digits);
    QCOMPARE(QString::fromStdString(e.correctPart), part);
}

// Over seeded grids, the correct digits are what their definition gives, computed here on
// rationals: not within one of it.
void TestElimination::correctDigitsAgreeWithTheExactValue()
{
    reference::Random random(0xd161u);
    int compared = 0;
    for (int g = 0; g < reference::casesOf(10'000); ++g) {
        const int n = int(random.between(2, 6));
        TextGrid grid(n, n);
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c)
                grid.setCell(c, r,
                    random.chance(50) ? std::to_string(random.between(-9, 9))
                                      : std::to_string(random.between(-99, 99)) + ","
                            + std::to_string(random.between(0, 999)) + "E"
                            + std::to_string(random.between(-3, 3)));
        const core::EliminationTrace trace = core::traceDeterminant(std::to_string(n), grid, ',');
        // Zero pivots and other failures leave no determinant to compare. These grids are skipped
        // here and counted out by the check after the loop.
        if (trace.failure != core::TraceFailure::None)
            continue;
        const core::ExactDeterminant exact = core::exactDeterminant(trace.start, n, ',', trace.determinant);
        // An exact value of 0 has no significant digits, and the rounding in roundedTo needs a
        // value other than 0.
        if (exact.outcome != core::ExactDeterminant::Outcome::Value || exact.zero)
            continue;
        ++compared;
        // The exact determinant comes in three pieces: an integer of digits, a power of ten and a
        // sign. They are put together as a rational here, so that the shortened decimal text plays
        // no part in the check.
        mpq_class value(mpz_class(exact.digits));
        mpz_class power;
        mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(std::abs(exact.exponent)));
        if (exact.exponent < 0)
            value /= power;
        else
            value *= power;
        if (exact.negative)
            value = -value;
        const mpq_class computed = rationalOf(trace.determinant);
        const int k = correctDigitsOf(computed, value);
        const std::string where = trace.determinant + " against " + core::exactText(value, 20, ',').text
            + ", k = " + std::to_string(exact.correctDigits) + " by definition " + std::to_string(k) + ", "
            + reference::seedNote();
        QVERIFY2(exact.correctDigits == k, where.c_str());
        // With no correct digit the part is an empty text, which rationalOf cannot read, so it is
        // compared only for k above 0.
        if (k > 0)
            QVERIFY2(rationalOf(exact.correctPart) == roundedTo(computed, k), where.c_str());
    }
    // Guards against a test that passes because nearly everything was skipped: more than half of
    // the grids must have reached the comparison.
    QVERIFY(compared > reference::casesOf(10'000) / 2);
}

// The exact elimination beside the 15-digit one: its multipliers, its matrices, the first difference.
void TestElimination::exactFractions_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QStringList>("fragments");
    // The exact multiplier is 1/3, and the stored double falls just short of it, so a₂₁ keeps a
    // residue and is the first difference. The star on the exact 0 in row 2 marks a changed entry,
    // 2 − 6/3.
    QTest::newRow("singular: the first difference at stage 1")
        << "3|2|6 / 1|7|2 / 4|9|8"
        << QStringList { "(m₂₁ = a₂₁/a₁₁ = 0,333333333333333; exato: 1/3; o número binário de precisão dupla "
                         "guardado vale "
                         "0,33333333333333331483…)",
               "Exato após a etapa 1:\n  |   3      2   6  |\n  |  0*  19/3*  0*  |",
               "19 · 3,33066907387547E-16 = 6,32827124036339E-15 (exato: 0)",
               "A primeira diferença está na etapa 1, a₂₁: 5,55111512312578E-17 no cálculo, 0 exato." };
    // The exact multiplier is the decimal as written, not 1/3, because the texts are what is read.
    // That decimal has no finite binary form either, so the stored double differs from it, and the
    // cell below the pivot does not cancel although the pivot is 1.
    QTest::newRow("Hilbert 3 in 15-digit decimals")
        << "1|0,5|0,333333333333333 / 0,5|0,333333333333333|0,25 / 0,333333333333333|0,25|0,2"
        << QStringList { "(m₂₁ = a₂₁/a₁₁ = 0,5; exato: 1/2)",
               "exato: 0,333333333333333; o número binário de precisão dupla guardado",
               "A primeira diferença está na etapa 1, a₃₁: 1,82417015520686E-17 no cálculo, 0 exato." };
    // The multipliers 0,5, 1,5 and 0,25 are exact in binary, so no stage differs, and the remark
    // about the stored double must be absent.
    QTest::newRow("exact all the way") << "6|2|1 / 3|5|7 / 9|4|8"
                                       << QStringList { "24 · 4,875 = 117 (exato: 117)",
                                              "As duas eliminações coincidem em todos os elementos.",
                                              "!o número binário de precisão dupla guardado" };
}

void TestElimination::exactFractions()
{
    QFETCH(QString, rows);
    QFETCH(QStringList, fragments);
    const TextGrid grid = gridOf(rows);
    const core::EliminationTrace trace = core::traceDeterminant(std::to_string(grid.colCount()), grid, ',');
    const core::ExactDeterminant exact
        = core::exactDeterminant(trace.start, trace.order, ',', trace.determinant);
    // The defaults leave the exact stages out. This option is all that separates these texts from
    // those of the sentences test.
    core::StepOptions options;
    options.exactFractions = true;
    const QString text
        = QString::fromStdString(core::stepsPlainText(core::stepBlocks(trace, exact, options)));
    for (QString fragment : fragments) {
        fragment.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
        if (fragment.startsWith(QLatin1Char('!')))
            QVERIFY2(!text.contains(fragment.mid(1)), qPrintable(fragment + QStringLiteral("\n\n") + text));
        else
            QVERIFY2(text.contains(fragment), qPrintable(fragment + QStringLiteral("\n\n") + text));
    }
}

// The product of the exact elimination's pivots is the exact value the window sets beside the result.
void TestElimination::exactPivotsMultiplyToTheExactValue()
{
    reference::Random random(0x9a11u);
    for (int g = 0; g < reference::casesOf(10'000); ++g) {
        const int n = int(random.between(1, 6));
        core::CellTexts cells;
        for (int i = 0; i < n * n; ++i)
            cells.push_back(cellText(random, ','));
        std::vector<mpq_class> values;
        // Texts that are not numbers are dropped, which makes the list shorter than n · n. The
        // check after the loop then discards the grid, since the remaining values would have moved
        // to other cells.
        for (const std::string& cell : cells)
            if (auto value = core::readExactNumber(cell, ','))
                values.push_back(*value);
        if (int(values.size()) != n * n)
            continue;
        // A zero in the first cell makes the elimination exchange rows or find an empty column, so
        // that the sign and the zero case are both reached.
        if (random.chance(20) && n > 1)
            values[0] = 0;
        for (auto& v : values)
            if (mpz_sizeinbase(v.get_num_mpz_t(), 2) + mpz_sizeinbase(v.get_den_mpz_t(), 2) > 400)
                v = 1; // far exponents: kept for the exact value's own tests
        // The values may have been changed since they were read, and exactDeterminant takes texts,
        // so they are written out again. The comparison holds only if 60 digits write each value
        // exactly. The cells drawn here have at most 11 significant digits.
        core::CellTexts written;
        for (const mpq_class& v : values)
            written.push_back(core::exactText(v, 60, ',').text);
        const core::ExactElimination e
            = core::eliminateExactly(values, n, core::RowExchange::FirstNonZeroBelow);
        // Each exchange of rows changes the sign of the determinant, so an odd number of them
        // starts the product at −1.
        mpq_class product = e.exchanges % 2 ? -1 : 1;
        const std::vector<mpq_class>& last = e.last();
        for (int k = 0; k < n; ++k)
            product *= last[std::size_t(k * n + k)];
        const core::ExactDeterminant exact = core::exactDeterminant(written, n, ',', "");
        if (exact.outcome != core::ExactDeterminant::Outcome::Value)
            continue;
        // For a determinant of 0 the digits are not relied on, and a plain 0 is used in their
        // place.
        mpq_class value(mpz_class(exact.zero ? "0" : exact.digits));
        mpz_class power;
        mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(std::abs(exact.exponent)));
        if (exact.exponent < 0)
            value /= power;
        else
            value *= power;
        if (exact.negative)
            value = -value;
        const std::string where = "grid " + std::to_string(g) + " " + reference::seedNote();
        // A zeroPivot of 0 or more names a column in which no row could supply a pivot. The
        // determinant is then 0, whatever the diagonal of the last matrix multiplies to.
        QVERIFY2((e.zeroPivot >= 0 ? mpq_class(0) : product) == value, where.c_str());
        QVERIFY2(e.determinant == value, where.c_str());
    }
}

// Past a zero pivot with row exchanges: the sign follows the exchanges, and the result is the
// exact determinant where the arithmetic is exact.
void TestElimination::continuedPastZeroPivots_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<int>("exchanges");
    QTest::addColumn<QString>("determinant");
    QTest::addColumn<QStringList>("fragments");
    // After stage 1 the rows are 0|0|1 and 0|1|2, and exchanging them gives the diagonal 1, 1, 1.
    // One exchange turns the product 1 into −1. Names follow the entries and not their places, so
    // the new pivot in row 2 is still called a₃₂⁽¹⁾.
    QTest::newRow("one exchange, at the second stage")
        << "1|1|1 / 1|1|2 / 1|2|3" << 1 << "-1"
        << QStringList { "sem troca de linhas até o primeiro pivô zero:",
               "O pivô a₂₂⁽¹⁾ é 0: operação elementar L₂ ↔ L₃; o determinante troca de sinal.",
               "det = (−1)¹ · 1 = −1 (1 troca de linhas)", "O resultado de 15 dígitos é exato.",
               // The exchanged matrix shown, and each name kept for one entry: the zero a₂₂⁽¹⁾, the
               // new pivot a₃₂⁽¹⁾ that came up from row 3.
               "Depois da troca L₂ ↔ L₃:\n  |  1    1   1  |\n  |  0  [1]  2*  |\n  |  0   0*  1*  "
               "|\n\nEtapa 2: "
               "pivô a₃₂⁽¹⁾ = 1",
               "(m₃₂ = a₂₂⁽¹⁾/a₃₂⁽¹⁾ = 0)", "det = (−1)¹ · a₁₁ · a₃₂⁽¹⁾ · a₃₃⁽²⁾" };
    // The first exchange brings up the 1 of row 3, the second sorts the remaining two rows, and
    // the identity is left. Two changes of sign cancel, so the determinant is 1.
    QTest::newRow("two exchanges: the sign comes back")
        << "0|1|0 / 0|0|1 / 1|0|0" << 2 << "1"
        << QStringList { "L₁ ↔ L₃", "L₂ ↔ L₃", "det = (−1)² · 1 = 1 (2 trocas de linhas)" };
    QTest::newRow("at once, order 2")
        << "0|2 / 3|4" << 1 << "-6" << QStringList { "L₁ ↔ L₂", "det = (−1)¹ · 6 = −6" };
    // With no row to bring up there is no exchange, and the calculation goes on to a determinant
    // of 0 instead of stopping with an error.
    QTest::newRow("a column of zeros: det 0")
        << "0|1|2 / 0|3|4 / 0|5|7" << 0 << "0"
        << QStringList { "nada a eliminar nesta coluna", "o cálculo de 15 dígitos também dá 0" };
}

void TestElimination::continuedPastZeroPivots()
{
    QFETCH(QString, rows);
    QFETCH(int, exchanges);
    QFETCH(QString, determinant);
    QFETCH(QStringList, fragments);
    eachPath([&]<core::NumberType N>() {
        const TextGrid grid = gridOf(rows);
        const core::EliminationTrace stopped
            = core::traceDeterminant<N>(std::to_string(grid.colCount()), grid, ',');
        // The precondition of what follows: the plain trace must have stopped at a zero pivot, or
        // there would be nothing to continue and the rest of the test would say little.
        QCOMPARE(int(stopped.failure), int(core::TraceFailure::ZeroPivot));
        // Returns a new trace and leaves the stopped one as it was, so the two can be compared
        // stage by stage below.
        const core::EliminationTrace t = core::continueWithExchanges<N>(stopped);
        QVERIFY(t.continued);
        QCOMPARE(int(t.failure), int(core::TraceFailure::None));
        QCOMPARE(t.exchanges, exchanges);
        QCOMPARE(QString::fromStdString(t.determinant), determinant);
        // The stages the command did run stay as it ran them.
        for (int s = 0; s < t.continuedFrom; ++s)
            QVERIFY(t.stages[std::size_t(s)].after == stopped.stages[std::size_t(s)].after);
        const core::ExactDeterminant exact = core::exactDeterminant(t.start, t.order, ',', t.determinant);
        const QString text = QString::fromStdString(core::stepsPlainText(core::stepBlocks(t, exact)));
        for (const QString& fragment : fragments)
            QVERIFY2(text.contains(fragment), qPrintable(fragment + QStringLiteral("\n\n") + text));
    });
    // A trace that did not stop at a zero pivot has nothing to continue.
    const core::EliminationTrace regular
        = core::traceDeterminant("2", gridOf(QStringLiteral("1|2 / 3|4")), ',');
    QVERIFY(!core::continueWithExchanges(regular).continued);
}

// A megabyte in one cell is shown by its ends and its length, in every form.
void TestElimination::hugeCellIsShortened()
{
    // 1 << 20 is 1 048 576, and the two end characters make 1 048 578. The different ends show
    // that the beginning and the end of the text both survive.
    const std::string huge = "7" + std::string(1 << 20, 'x') + "9";
    TextGrid grid(3, 3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            grid.setCell(c, r, r == 1 && c == 1 ? huge : std::to_string(r + c * 2 + 1));
    const core::EliminationTrace trace = core::traceDeterminant("3", grid, ',');
    const core::ExactDeterminant exact = core::exactDeterminant(trace.start, 3, ',', trace.determinant);
    const std::vector<core::StepBlock> blocks = core::stepBlocks(trace, exact);
    const std::string shown = core::shortened(huge);
    QCOMPARE(QString::fromStdString(shown),
        QStringLiteral("7xxxxxxxxxxxxxxxxxxxxxxx…xxxxxxxxxxxxxxxxxxxxxxx9 (1 048 578 caracteres)"));
    for (const std::string& form : { core::stepsPlainText(blocks), core::stepsLatex(blocks),
             core::stepsRichText(blocks, { "#000000", "#ffffff", "#ff0000", "#ffffff", "#808080" }) }) {
        // The cell also turns up in the error message, as it is no number. One place that forgot
        // to shorten it would put a megabyte into the output and break this limit.
        QVERIFY2(form.size() < 20'000, std::to_string(form.size()).c_str());
        QVERIFY(form.find("1 048 578 caracteres") != std::string::npos);
    }
    // 64 characters is still short enough to be shown whole, with no count added.
    QCOMPARE(QString::fromStdString(core::shortened(std::string(64, 'a'))), QString(64, QLatin1Char('a')));
    // Characters, not bytes, over the length of many words.
    std::string accents;
    // Each é takes two bytes in UTF-8, so this text has 6002 bytes with the ending added, and a
    // count of bytes would not give 3 002.
    for (int i = 0; i < 3000; ++i)
        accents += "\u00e9";
    QVERIFY(QString::fromStdString(core::shortened(accents + "ab"))
                .endsWith(QStringLiteral("b (3 002 caracteres)")));
    // Four bytes each in UTF-8 and two units in a QString, so neither length equals the 100
    // characters expected.
    std::string faces;
    for (int i = 0; i < 100; ++i)
        faces += "\U0001F600";
    QVERIFY(QString::fromStdString(core::shortened(faces)).endsWith(QStringLiteral(" (100 caracteres)")));
    // 128 bytes but 64 characters, so the text must come back unchanged: the limit counts
    // characters too.
    QCOMPARE(core::shortened(accents.substr(0, 128)), accents.substr(0, 128)); // 64 characters
}

// Compares the complete text, so blanks, column widths and empty lines count as well as words. The
// condition number 21 is the row sum 9 + 4 + 8 = 21 times 1, the largest row sum of the inverse,
// (39 + 39 + 39) / 117.
void TestElimination::plainTextOfThree()
{
    const std::string expected = R"(Marcas: [pivô], alterado*, !parou o cálculo!

Matriz lida da grade, ordem 3
Escalonamento por eliminação de Gauss, sem troca de linhas: em cada etapa, operações elementares (a linha menos um múltiplo da linha do pivô) zeram os elementos abaixo do pivô, até a matriz triangular superior, cujo determinante é o produto da diagonal.
  |  [6]  2  1  |
  |    3  5  7  |
  |    9  4  8  |

Etapa 1: pivô a₁₁ = 6
  L₂ ← L₂ − 0,5·L₁    (m₂₁ = a₂₁/a₁₁ = 0,5)
  L₃ ← L₃ − 1,5·L₁    (m₃₁ = a₃₁/a₁₁ = 1,5)
Após a etapa 1:
  |   6    2     1  |
  |  0*  [4]  6,5*  |
  |  0*   1*  6,5*  |

Etapa 2: pivô a₂₂⁽¹⁾ = 4
  L₃ ← L₃ − 0,25·L₂    (m₃₂ = a₃₂⁽¹⁾/a₂₂⁽¹⁾ = 0,25)
Após a etapa 2:
  |  6   2       1  |
  |  0   4     6,5  |
  |  0  0*  4,875*  |

Produto da diagonal
det = a₁₁ · a₂₂⁽¹⁾ · a₃₃⁽²⁾
1 · 6 = 6
6 · 4 = 24
24 · 4,875 = 117
det = 117, o texto do campo Determinante.
Dígitos corretos: 15 de 15: 117, o valor exato.

Valor exato
Cada texto lido como número racional exato, o determinante vale 117.
Condicionamento: κ∞(A) = ‖A‖∞·‖A⁻¹‖∞ ≈ 21, da inversa exata dos textos como escritos: espere perder até 2 dígitos.
O resultado de 15 dígitos é exato.
)";
    QCOMPARE(QString::fromStdString(stepsOf("6|2|1 / 3|5|7 / 9|4|8", core::stepsPlainText)),
        QString::fromStdString(expected));
}

// Stage 1 has the multipliers 2 and 0. The row with multiplier 0 is still listed as an operation,
// but its entries do not change and are not bold. In stage 2 the multiplier is 1 and the factor is
// left out of the arrow. The condition number is 11 · 1,5 = 16,5. The braces in 0{,}5 stop TeX
// from setting a space after the decimal comma.
void TestElimination::latexOfThree()
{
    const std::string expected
        = R"(% Passos da eliminação (amsmath). Pivô em caixa, elementos alterados em negrito.
\begingroup\raggedright

\par\medskip\noindent\textbf{Matriz lida da grade, ordem 3}\par
\noindent Escalonamento por eliminação de Gauss, sem troca de linhas: em cada etapa, operações elementares (a linha menos um múltiplo da linha do pivô) zeram os elementos abaixo do pivô, até a matriz triangular superior, cujo determinante é o produto da diagonal.\par
\[
A = \begin{pmatrix}
  \boxed{3} & 1 & 0{,}5 \\
  6 & 4 & 1 \\
  0 & 2 & 5
\end{pmatrix}
\]

\par\medskip\noindent\textbf{Etapa 1: pivô $a_{11} = 3$}\par
\noindent $m_{21} = a_{21}/a_{11} = 2$\par
\noindent $m_{31} = a_{31}/a_{11} = 0$\par
\noindent Após a etapa 1:\par
\[
\xrightarrow{\substack{L_{2} \leftarrow L_{2} - 2\,L_{1} \\ L_{3} \leftarrow L_{3} - 0\,L_{1}}}
\begin{pmatrix}
  3 & 1 & 0{,}5 \\
  \mathbf{0} & \boxed{2} & \mathbf{0} \\
  0 & 2 & 5
\end{pmatrix}
\]

\par\medskip\noindent\textbf{Etapa 2: pivô $a_{22}^{(1)} = 2$}\par
\noindent $m_{32} = a_{32}^{(1)}/a_{22}^{(1)} = 1$\par
\noindent Após a etapa 2:\par
\[
\xrightarrow{L_{3} \leftarrow L_{3} - L_{2}}
\begin{pmatrix}
  3 & 1 & 0{,}5 \\
  0 & 2 & 0 \\
  0 & \mathbf{0} & 5
\end{pmatrix}
\]

\par\medskip\noindent\textbf{Produto da diagonal}\par
\noindent det $ = a_{11} \cdot a_{22}^{(1)} \cdot a_{33}^{(2)}$\par
\noindent $1 \cdot 3 = 3$\par
\noindent $3 \cdot 2 = 6$\par
\noindent $6 \cdot 5 = 30$\par
\noindent det $ = 30$, o texto do campo Determinante.\par
\noindent Dígitos corretos: 15 de 15: $30$, o valor exato.\par

\par\medskip\noindent\textbf{Valor exato}\par
\noindent Cada texto lido como número racional exato, o determinante vale $30$.\par
\noindent Condicionamento: $\kappa_\infty(A) = \|A\|_\infty \cdot \|A^{-1}\|_\infty$ $ \approx 16{,}5$, da inversa exata dos textos como escritos: espere perder até 2 dígitos.\par
\noindent O resultado de 15 dígitos é exato.\par
\endgroup
)";
    QCOMPARE(QString::fromStdString(stepsOf("3|1|0,5 / 6|4|1 / 0|2|5", core::stepsLatex)),
        QString::fromStdString(expected));
}

// Runs the tests without creating an application object, so nothing in them may rely on an event
// loop. The moc output is included below because the Q_OBJECT class is defined in a source file
// and not in a header.
QTEST_APPLESS_MAIN(TestElimination)
#include "tst_elimination.moc"
