/*
 * Checks a seeded generator and the routine that fills a square text grid from it. The draws are
 * first tested alone, as states and as results, and the fills are then compared with texts that
 * follow from the same sequence. Each test owns its semente, a 32-bit state that Sortear advances
 * in place, so the draws already taken decide what the next fill writes. A refused fill must leave
 * both the grid and that state as they were.
 */
#include "core/experiment/random.h"
#include "core/matrix/limits.h"
#include "core/number/errors.h"
#include "core/number/numtext.h"

#include "tests/support/grids.h"
#include "tests/support/paths.h"

#include <QObject>
#include <QTest>

#include <cstdint>
#include <vector>

using core::FillOutcome;
using core::RandomSettings;
using core::RandomType;
using core::TextGrid;
using gridtest::shown;

// QFETCH and addColumn need both enums as meta types. The macro has to stand at global scope, so
// the names are written in full.
Q_DECLARE_METATYPE(core::RandomType)
Q_DECLARE_METATYPE(core::FillOutcome)

namespace {

// semente comes in by value, so the caller's state is untouched. Bound 0 will do for stepping,
// because the bound has no part in the next state; draws() checks this with 20, -5, 0 and 1.
std::uint32_t advanced(std::uint32_t semente, int draws)
{
    for (int i = 0; i < draws; ++i)
        core::Sortear(semente, 0);
    return semente;
}

} // namespace

class TestRandom : public QObject {
    Q_OBJECT
private slots:
    void statesFromStart();
    void draws_data();
    void draws();
    void fill_data();
    void fill();
    void integerFillWritesTheGeneralNumberText_data();
    void integerFillWritesTheGeneralNumberText();
    void fillWritesHiddenCellsAndNothingBeyondTheOrder();
    void fillNotifiesOnce();
    void fillRefused_data();
    void fillRefused();
};

void TestRandom::statesFromStart()
{
    std::uint32_t semente = 0;
    std::vector<std::uint32_t> states;
    for (int i = 0; i < 3; ++i) {
        core::Sortear(semente, 20);
        states.push_back(semente);
    }
    // The states follow semente * 134775813 + 1 modulo 2^32: 0 gives 1, then 134775814, then
    // 3698175007. The extra parentheses keep the commas of the braced list from splitting the
    // macro's arguments.
    QCOMPARE(states, (std::vector<std::uint32_t> { 1u, 134775814u, 3698175007u }));
}

void TestRandom::draws_data()
{
    QTest::addColumn<int>("bound");
    QTest::addColumn<std::vector<std::int32_t>>("expected");
    // The results fit the high 32 bits of the advanced state times the bound. Second draw:
    // 134775814 * 20 / 2^32 is 0.6, so 0; third: 3698175007 * 20 / 2^32 is 17.2, so 17.
    QTest::newRow("bound 20, first twenty")
        << 20
        << std::vector<std::int32_t> { 0, 0, 17, 4, 5, 13, 6, 3, 7, 8, 1, 9, 1, 16, 1, 5, 18, 7, 15, 6 };
    // As unsigned, -5 is 4294967291, and the result comes back signed: the third draw has the high
    // word 3698175002, which reads as -596792294.
    QTest::newRow("bound -5 taken as unsigned")
        << -5 << std::vector<std::int32_t> { 0, 134775813, -596792294, 870078618, 1172187915 };
    QTest::newRow("bound 0") << 0 << std::vector<std::int32_t> { 0, 0, 0, 0, 0 };
    QTest::newRow("bound 1") << 1 << std::vector<std::int32_t> { 0, 0, 0, 0, 0 };
}

void TestRandom::draws()
{
    QFETCH(int, bound);
    QFETCH(std::vector<std::int32_t>, expected);
    std::uint32_t semente = 0;
    std::vector<std::int32_t> results;
    for (std::size_t i = 0; i < expected.size(); ++i)
        results.push_back(core::Sortear(semente, bound));
    QCOMPARE(results, expected);
    // Every bound advances the state the same way.
    QCOMPARE(semente, advanced(0, static_cast<int>(expected.size())));
}

void TestRandom::fill_data()
{
    QTest::addColumn<int>("earlierDraws");
    QTest::addColumn<int>("order");
    QTest::addColumn<RandomType>("type");
    QTest::addColumn<int>("bound");
    QTest::addColumn<char>("separator");
    QTest::addColumn<QString>("rows");

    // The fill goes down one column at a time: the draws 0, 0, 17 make column 0, then 4, 5, 13 and
    // 6, 3, 7. Filling by rows would transpose the grid.
    QTest::newRow("integer order 3 from start")
        << 0 << 3 << RandomType::Integer << 20 << ',' << QStringLiteral("0|4|6 / 0|5|3 / 17|13|7");
    // An order 3 fill takes nine draws, so after them the next cell gets the tenth, 8.
    QTest::newRow("second fill continues the sequence")
        << 9 << 3 << RandomType::Integer << 20 << ',' << QStringLiteral("8|1|5 / 1|16|18 / 9|1|7");
    // A real cell is the draw divided by the order, with up to 15 significant digits: 4 / 3 is cut
    // to 1,33333333333333, while 6 / 3 is a plain 2.
    QTest::newRow("real order 3, k divided by 3")
        << 0 << 3 << RandomType::Real << 20 << ','
        << QStringLiteral("0|1,33333333333333|2 / 0|1,66666666666667|1 / "
                          "5,66666666666667|4,33333333333333|2,33333333333333");
    QTest::newRow("real with a full stop")
        << 0 << 3 << RandomType::Real << 20 << '.'
        << QStringLiteral("0|1.33333333333333|2 / 0|1.66666666666667|1 / "
                          "5.66666666666667|4.33333333333333|2.33333333333333");
    QTest::newRow("real order 4, quarters") << 0 << 4 << RandomType::Real << 20 << ','
                                            << QStringLiteral("0|1,25|1,75|0,25 / 0|3,25|2|4 / "
                                                              "4,25|1,5|0,25|0,25 / 1|0,75|2,25|1,25");
    QTest::newRow("bound -5 order 2")
        << 0 << 2 << RandomType::Integer << -5 << ',' << QStringLiteral("0|-596792294 / 134775813|870078618");
    QTest::newRow("bound 0 gives zeros")
        << 0 << 2 << RandomType::Integer << 0 << ',' << QStringLiteral("0|0 / 0|0");
    QTest::newRow("bound 1 gives zeros")
        << 5 << 2 << RandomType::Real << 1 << ',' << QStringLiteral("0|0 / 0|0");
    QTest::newRow("order 1, one draw") << 2 << 1 << RandomType::Integer << 20 << ',' << QStringLiteral("17");
}

void TestRandom::fill()
{
    QFETCH(int, earlierDraws);
    QFETCH(int, order);
    QFETCH(RandomType, type);
    QFETCH(int, bound);
    QFETCH(char, separator);
    QFETCH(QString, rows);

    // Each run of the lambda starts with its own state and grid, so one path cannot affect
    // another. A failing QCOMPARE returns from the lambda, not from fill().
    pathtest::eachPath([&]<class N>() {
        std::uint32_t semente = 0;
        for (int i = 0; i < earlierDraws; ++i)
            core::Sortear(semente, 20);
        TextGrid grid(order, order);
        QCOMPARE(core::fillRandom<N>(grid, order, RandomSettings { type, bound }, semente, separator),
            FillOutcome::Filled);
        QCOMPARE(shown(grid), rows);
        // One draw per cell and no more: order 3 moves the state nine steps, also where the bound
        // turns the values into zeros.
        QCOMPARE(semente, advanced(0, earlierDraws + order * order));
    });
}

// The integer fill writes digits directly; they must be the general conversion's texts.
void TestRandom::integerFillWritesTheGeneralNumberText_data()
{
    QTest::addColumn<int>("bound");
    QTest::newRow("bound 100: one and two digits") << 100;
    QTest::newRow("bound -1: every 32-bit pattern, negatives included") << -1;
}

void TestRandom::integerFillWritesTheGeneralNumberText()
{
    QFETCH(int, bound);
    std::uint32_t semente = 0;
    std::uint32_t reference = 0;
    TextGrid grid(10, 10);
    // Neither state is reset between fills, so reference stays in step with semente over 300 * 100
    // = 30000 draws.
    for (int fill = 0; fill < 300; ++fill) {
        core::fillRandom(grid, 10, RandomSettings { RandomType::Integer, bound }, semente, ',');
        // Columns are the outer loop because the fill draws in that order; the other nesting would
        // pair each k with the wrong cell.
        for (int col = 0; col < 10; ++col) {
            for (int row = 0; row < 10; ++row) {
                const std::int32_t k = core::Sortear(reference, bound);
                const std::string expected = core::numberTextGeneral(core::Number(k), ',');
                if (grid.cell(col, row) != expected)
                    QFAIL(qPrintable(QStringLiteral("k = %1: %2, general %3")
                                         .arg(k)
                                         .arg(QString::fromStdString(grid.cell(col, row)),
                                             QString::fromStdString(expected))));
            }
        }
    }
}

void TestRandom::fillWritesHiddenCellsAndNothingBeyondTheOrder()
{
    TextGrid grid(5, 5);
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 5; ++col)
            grid.setCell(col, row, "old");
    grid.setColCount(1); // a cleared grid shows one cell
    grid.setRowCount(1);

    std::uint32_t semente = 0;
    // The order decides what is written, not the counts: nine cells are filled though one is
    // shown.
    core::fillRandom(grid, 3, RandomSettings { RandomType::Integer, 20 }, semente, ',');
    QCOMPARE(grid.colCount(), 1);
    QCOMPARE(grid.rowCount(), 1);
    grid.setColCount(5);
    grid.setRowCount(5);
    QCOMPARE(shown(grid),
        QStringLiteral("0|4|6|old|old / 0|5|3|old|old / 17|13|7|old|old / "
                       "old|old|old|old|old / old|old|old|old|old"));
}

void TestRandom::fillNotifiesOnce()
{
    gridtest::NotificationCounter counter;
    TextGrid grid(10, 10);
    grid.setObserver(&counter);
    std::uint32_t semente = 0;
    core::fillRandom(grid, 10, RandomSettings { RandomType::Real, 20 }, semente, ',');
    QCOMPARE(counter.single, 0);
    QCOMPARE(counter.cells, 1);
}

void TestRandom::fillRefused_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<RandomType>("type");
    QTest::addColumn<bool>("throwsOrderTooLarge");
    QTest::addColumn<FillOutcome>("outcome");

    // An order below 1 is a successful fill of nothing. It is decided before the type, since the
    // next row has no type and still expects Filled.
    QTest::newRow("order 0") << 0 << RandomType::Integer << false << FillOutcome::Filled;
    QTest::newRow("negative order, no type: no warning either")
        << -2 << RandomType::None << false << FillOutcome::Filled;
    QTest::newRow("no type") << 3 << RandomType::None << false << FillOutcome::NoType;
    // The outcome column is not read when an exception is expected; Filled just completes the row.
    QTest::newRow("order 11") << 11 << RandomType::Integer << true << FillOutcome::Filled;
    QTest::newRow("order 99") << 99 << RandomType::Real << true << FillOutcome::Filled;
}

void TestRandom::fillRefused()
{
    QFETCH(int, order);
    QFETCH(RandomType, type);
    QFETCH(bool, throwsOrderTooLarge);
    QFETCH(FillOutcome, outcome);

    TextGrid grid(2, 2);
    grid.setCell(0, 0, "keep");
    grid.setCell(1, 1, "me");
    // Starting from a nonzero state lets a reset show as well as an advance.
    std::uint32_t semente = 12345;
    const RandomSettings settings { type, 20 };
    if (throwsOrderTooLarge) {
        try {
            core::fillRandom(grid, order, settings, semente, ',');
            QFAIL("no error");
        } catch (const core::OrderTooLarge& error) {
            QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("A ordem máxima da matriz é 10"));
        }
    } else {
        QCOMPARE(core::fillRandom(grid, order, settings, semente, ','), outcome);
    }
    QCOMPARE(semente, 12345u);
    QCOMPARE(shown(grid), QStringLiteral("keep| / |me"));
}

QTEST_APPLESS_MAIN(TestRandom)
#include "tst_random.moc"
