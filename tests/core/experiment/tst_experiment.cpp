/*
 * Pins the random-matrix experiment to known values. The closed determinant formulas of orders 2
 * and 3 come first, on hand-written grids, together with the order in which they read cells. Whole
 * runs follow, each pass filling a grid from the generator, taking the determinant and counting
 * it. The caller owns the generator state, the grid and the result fields, and they carry over
 * from call to call, so a run from state 0 meets the same matrices each time. Checks with a type
 * parameter go through eachPath, which supplies the number type.
 */
#include "core/number/errors.h"
#include "core/experiment/experiment.h"

#include "tests/support/paths.h"
#include "tests/support/grids.h"

#include <QObject>
#include <QStringList>
#include <QTest>

#include <cmath>
#include <string>

using core::FillOutcome;
using core::RandomSettings;
using core::RandomType;
using core::TextGrid;
using gridtest::gridOf;
using gridtest::shown;
using pathtest::eachPath;

Q_DECLARE_METATYPE(core::RandomType)

namespace {

// Any order other than 2 takes the order 3 formula, so callers pass 2 or 3. The separator serves
// both to read the cells and to write the result.
template <core::NumberType N> QString closedText(const TextGrid& grid, int order, char separator)
{
    const N d = order == 2 ? core::closedDeterminant2<N>(grid, separator)
                           : core::closedDeterminant3<N>(grid, separator);
    return QString::fromStdString(core::numberText(d, separator));
}

// The fields a run writes, preset so that a test can tell untouched from written: "before" is no
// determinant's text. A run writes into them through state(), so a Counts must outlive the call it
// is passed to.
struct Counts {
    std::string detText = "before";
    double detTeste = 0;
    std::int32_t qtdInv = 0;
    std::int32_t qtdNInv = 0;
    core::ExperimentState state() { return { detText, detTeste, qtdInv, qtdNInv }; }
};

} // namespace

class TestExperiment : public QObject {
    Q_OBJECT
private slots:
    void closedFormula_data();
    void closedFormula();
    void readingOrder_data();
    void readingOrder();
    void passes_data();
    void passes();
    void nearSingularRealMatrixCountsAsInvertible();
    void nothingToDo_data();
    void nothingToDo();
    void countersAccumulateAndGridNotifiedOnce();
};

void TestExperiment::closedFormula_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<char>("separator");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("determinant");

    // Columns are parted by | and rows by /, so this is 5·3 − 6·13 = 15 − 78 = −63.
    QTest::newRow("2x2 ad - bc") << 2 << ',' << "5|6 / 13|3"
                                 << "-63";
    QTest::newRow("2x2 halves, full stop") << 2 << '.' << "0.5|1.5 / 2|3"
                                           << "-1.5";
    // Along the first row: 0 − 4·(0·7 − 3·17) + 6·(0·13 − 5·17) = 204 − 510 = −306.
    QTest::newRow("3x3 first random matrix") << 3 << ',' << "0|4|6 / 0|5|3 / 17|13|7"
                                             << "-306";
    QTest::newRow("3x3 ones on the diagonal") << 3 << ',' << "1|0|0 / 0|1|0 / 0|0|1"
                                              << "1";
    // Blanks around a number do not stop it from being read: 2·3·4 = 24.
    QTest::newRow("3x3 with blanks") << 3 << ',' << " 2|0|0 / 0|3 |0 / 0|0| 4 "
                                     << "24";
    // Singular in exact arithmetic; the rounded thirds leave a residue of about 1,3E-14.
    QTest::newRow("3x3 rounded thirds")
        << 3 << ',' << "3|2,66666666666667|5 / 1,66666666666667|2,66666666666667|3,66666666666667 / 2|4|5"
        << "1,33313499128818E-14";
}

void TestExperiment::closedFormula()
{
    QFETCH(int, order);
    QFETCH(char, separator);
    QFETCH(QString, rows);
    QFETCH(QString, determinant);
    const TextGrid grid = gridOf(rows);
    eachPath([&]<class N>() { QCOMPARE(closedText<N>(grid, order, separator), determinant); });
}

// The first failing read names its text; an overflow before a bad cell's read wins.
void TestExperiment::readingOrder_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("message");

    // C(col,row) names the column first, so b is C(1,0) and a is C(0,1). The product C(0,0)·C(1,1)
    // is read before C(1,0)·C(0,1), which is why c wins over b in the next row.
    QTest::newRow("order 2: C(1,0) before C(0,1)") << 2 << "1|b / a|2"
                                                   << "'b' is not a valid floating point value";
    QTest::newRow("order 2: C(1,1) before C(1,0)") << 2 << "1|b / 3|c"
                                                   << "'c' is not a valid floating point value";
    // 1E3000 fits extended precision, whose largest value is near 1E4932, but the product 1E6000
    // does not. The first product therefore fails before b or a is looked at.
    QTest::newRow("order 2: P overflows before Q is read") << 2 << "1E3000|b / a|1E3000"
                                                           << "Floating point overflow";
    QTest::newRow("order 3: t1 reads C(2,2)") << 3 << "1|2|a / b|1|2 / 1|2|c"
                                              << "'c' is not a valid floating point value";
    QTest::newRow("order 3: t2 reads C(2,0) before t3 reads C(1,0)")
        << 3 << "1|x|y / 1|1|1 / 1|1|1"
        << "'y' is not a valid floating point value";
    QTest::newRow("order 3: empty cell") << 3 << "1|2|3 / 4|5|6 / 7|8|"
                                         << "'' is not a valid floating point value";
    // The product of the first two factors is already too large, so z, the third factor, is never
    // reached.
    QTest::newRow("order 3: t1 overflows before C(2,2) is read") << 3 << "1E3000|1|1 / 1|1E3000|1 / 1|1|z"
                                                                 << "Floating point overflow";
}

void TestExperiment::readingOrder()
{
    QFETCH(int, order);
    QFETCH(QString, rows);
    QFETCH(QString, message);
    const TextGrid grid = gridOf(rows);
    eachPath([&]<class N>() {
        try {
            closedText<N>(grid, order, ',');
            QFAIL("no error");
        } catch (const core::Error& error) {
            QCOMPARE(QString::fromUtf8(error.what()), message);
        }
    });
}

void TestExperiment::passes_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("bound");
    QTest::addColumn<QStringList>("determinants");
    QTest::addColumn<int>("qtdInv");
    QTest::addColumn<int>("qtdNInv");
    QTest::addColumn<QString>("lastMatrix");

    // From state 0 with bound 20 the draws begin 0, 0, 17, 4, 5, 13, 6, 3 and fill each column
    // downwards. The first matrix is "0|17 / 0|4" with determinant 0, the second "5|6 / 13|3" with
    // −63. One zero among five gives the counts 4 and 1.
    QTest::newRow("order 2, five matrices")
        << 2 << 20 << QStringList { "0", "-63", "55", "-11", "3" } << 4 << 1 << "18|15 / 7|6";
    // The same draws, one to a matrix: the two leading zeros are the two singular ones.
    QTest::newRow("order 1, the cell text itself")
        << 1 << 20 << QStringList { "0", "0", "17", "4", "5" } << 3 << 2 << "5";
    QTest::newRow("order 3, five matrices")
        << 3 << 20 << QStringList { "-306", "192", "1296", "-1619", "218" } << 5 << 0
        << "9|0|10 / 17|2|0 / 16|2|11";
    QTest::newRow("bound 0: every matrix singular")
        << 3 << 0 << QStringList { "0", "0", "0", "0" } << 0 << 4 << "0|0|0 / 0|0|0 / 0|0|0";
}

// Pass by pass, then the same passes in one run: the same texts, counts and generator state.
void TestExperiment::passes()
{
    QFETCH(int, order);
    QFETCH(int, bound);
    QFETCH(QStringList, determinants);
    QFETCH(int, qtdInv);
    QFETCH(int, qtdNInv);
    QFETCH(QString, lastMatrix);
    const RandomSettings settings { RandomType::Integer, bound };

    eachPath([&]<class N>() {
        std::uint32_t semente = 0;
        TextGrid grid(order, order);
        Counts counts;
        QStringList seen;
        // One pass to a call, because a run of several passes leaves only the last determinant in
        // its fields. The state, grid and counts carry the sequence on.
        for (qsizetype i = 0; i < determinants.size(); ++i) {
            core::runExperimentPasses<N>(1, order, grid, settings, semente, ',', counts.state());
            seen << QString::fromStdString(counts.detText);
            QCOMPARE(counts.detTeste, seen.last().toDouble());
        }
        QCOMPARE(seen, determinants);
        QCOMPARE(counts.qtdInv, qtdInv);
        QCOMPARE(counts.qtdNInv, qtdNInv);

        std::uint32_t onceSemente = 0;
        TextGrid onceGrid(order, order);
        Counts once;
        QCOMPARE(core::runExperimentPasses<N>(static_cast<std::int32_t>(determinants.size()), order, onceGrid,
                     settings, onceSemente, ',', once.state()),
            FillOutcome::Filled);
        QCOMPARE(QString::fromStdString(once.detText), determinants.last());
        QCOMPARE(once.qtdInv, qtdInv);
        QCOMPARE(once.qtdNInv, qtdNInv);
        QCOMPARE(onceSemente, semente);
        QCOMPARE(shown(onceGrid), lastMatrix);
    });
}

// The 1872nd real matrix of bound 20 from the start of a run holds the thirds of an exactly
// singular integer matrix; its rounded texts leave a non-zero determinant.
void TestExperiment::nearSingularRealMatrixCountsAsInvertible()
{
    std::uint32_t semente = 0;
    // A matrix of order 3 takes nine draws, so 1871·9 = 16839 draws bring the generator to the
    // start of the 1872nd.
    for (int i = 0; i < 1871 * 9; ++i)
        core::Sortear(semente, 20);

    // Drawn on a copy, since semente must still stand at the start of this matrix for the runs
    // below.
    std::uint32_t probe = semente;
    long long k[3][3];
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row)
            k[row][col] = core::Sortear(probe, 20);
    // The integers are 9|8|15 / 5|8|11 / 6|12|15, giving 9·(120 − 132) − 8·(75 − 66) + 15·(60 −
    // 48) = −108 − 72 + 180 = 0. The real fill holds them divided by 3.
    const long long exact = k[0][0] * (k[1][1] * k[2][2] - k[1][2] * k[2][1])
        - k[0][1] * (k[1][0] * k[2][2] - k[1][2] * k[2][0])
        + k[0][2] * (k[1][0] * k[2][1] - k[1][1] * k[2][0]);
    QCOMPARE(exact, 0LL);

    eachPath([&]<class N>() {
        std::uint32_t state = semente;
        TextGrid grid(3, 3);
        Counts counts;
        core::runExperimentPasses<N>(
            1, 3, grid, RandomSettings { RandomType::Real, 20 }, state, ',', counts.state());
        QCOMPARE(shown(grid),
            QStringLiteral(
                "3|2,66666666666667|5 / 1,66666666666667|2,66666666666667|3,66666666666667 / 2|4|5"));
        QCOMPARE(QString::fromStdString(counts.detText), QStringLiteral("1,33313499128818E-14"));
        // The value behind the text lies about 3,5E-19 from 1,3331E-14, inside the tolerance of
        // 1E-18.
        QVERIFY(std::abs(counts.detTeste - 1.3331e-14) < 1e-18);
        QCOMPARE(counts.qtdInv, 1);
        QCOMPARE(counts.qtdNInv, 0);
    });
}

void TestExperiment::nothingToDo_data()
{
    QTest::addColumn<int>("passes");
    QTest::addColumn<RandomType>("type");
    QTest::addColumn<FillOutcome>("outcome");

    QTest::newRow("no pass") << 0 << RandomType::Integer << FillOutcome::Filled;
    QTest::newRow("negative passes") << -3 << RandomType::Integer << FillOutcome::Filled;
    QTest::newRow("no type: stops at the first pass") << 5 << RandomType::None << FillOutcome::NoType;
}

void TestExperiment::nothingToDo()
{
    QFETCH(int, passes);
    QFETCH(RandomType, type);
    QFETCH(FillOutcome, outcome);

    // Starting values that a pass would change, so that a draw, a written cell or a touched field
    // shows up in the comparisons below.
    TextGrid grid = gridOf(QStringLiteral("a|b / c|d"));
    std::uint32_t semente = 99;
    Counts counts;
    counts.detTeste = 1.5;
    QCOMPARE(
        core::runExperimentPasses(passes, 2, grid, RandomSettings { type, 20 }, semente, ',', counts.state()),
        outcome);
    QCOMPARE(semente, 99u);
    QCOMPARE(shown(grid), QStringLiteral("a|b / c|d"));
    QCOMPARE(counts.detText, std::string("before"));
    QCOMPARE(counts.detTeste, 1.5);
    QCOMPARE(counts.qtdInv, 0);
    QCOMPARE(counts.qtdNInv, 0);
}

void TestExperiment::countersAccumulateAndGridNotifiedOnce()
{
    // Declared before the grid, so it is destroyed after it and the grid's observer stays valid
    // throughout.
    gridtest::NotificationCounter counter;
    TextGrid grid(2, 2);
    grid.setObserver(&counter);
    std::uint32_t semente = 0;
    Counts counts;
    counts.qtdInv = 10;
    counts.qtdNInv = 20;
    core::runExperimentPasses(
        5, 2, grid, RandomSettings { RandomType::Integer, 20 }, semente, ',', counts.state());
    // The run adds to the counts it is given: its five matrices are those of the order 2 row in
    // passes_data, 4 invertible and 1 singular, so 10 and 20 become 14 and 21. The observer hears
    // one notification for all five passes.
    QCOMPARE(counts.qtdInv, 14);
    QCOMPARE(counts.qtdNInv, 21);
    QCOMPARE(counter.single, 0);
    QCOMPARE(counter.cells, 1);
}

QTEST_APPLESS_MAIN(TestExperiment)
#include "tst_experiment.moc"
