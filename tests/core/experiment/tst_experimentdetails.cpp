// The details of an experiment: the exact counts of singular matrices against brute force and
// against counts made another way, the Wilson interval, the record replayed against an exact
// computation of the same draws, and the report's words.

#include "core/experiment/experiment.h"
#include "core/experiment/report.h"
#include "core/experiment/singularcount.h"
#include "core/experiment/statistics.h"
#include "core/experiment/summary.h"

#include <QObject>
#include <QRegularExpression>
#include <QTest>

#include <limits>
#include <map>
#include <numeric>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace {

using core::Int128;

// Every matrix of the box, its determinant on 64-bit integers.
std::uint64_t bruteForceSingular(int order, int bound)
{
    // Needs a bound of at least 1, and takes any order other than 1 and 2 as 3. The work grows as
    // bound to the power order², for example 4⁹ = 262144 matrices for order 3 and bound 4, so the
    // callers keep the bounds small.
    const int cells = order * order;
    std::vector<int> e(std::size_t(cells), 0);
    std::uint64_t singular = 0;
    for (;;) {
        long long det = 0;
        if (order == 1)
            det = e[0];
        else if (order == 2)
            det = (long long)e[0] * e[3] - (long long)e[1] * e[2];
        else
            det = (long long)e[0] * (e[4] * e[8] - e[5] * e[7])
                - (long long)e[1] * (e[3] * e[8] - e[5] * e[6])
                + (long long)e[2] * (e[3] * e[7] - e[4] * e[6]);
        // The comparison adds 1 for a zero determinant and 0 otherwise.
        singular += det == 0;
        int i = 0;
        // The entries count up like an odometer whose fastest digit is e[0]. With bound 3, the
        // entries 2, 2, 0 become 0, 0, 1: each digit that reaches the bound returns to 0 and
        // carries into the next.
        while (i < cells && ++e[std::size_t(i)] == bound)
            e[std::size_t(i++)] = 0;
        // A carry past the last entry means that all of them have wrapped back to 0, so each
        // matrix has been seen once.
        if (i == cells)
            return singular;
    }
}

// Order 2 another way: Σ over products m of (pairs with that product)².
std::uint64_t productCountSingular2(int bound)
{
    // ad − bc is 0 exactly when the two products are equal, so only the number of pairs for each
    // product matters. Products run from 0 to (bound − 1)², hence the extra slot.
    std::vector<std::uint64_t> pairs(std::size_t(bound - 1) * std::size_t(bound - 1) + 1, 0);
    for (int a = 0; a < bound; ++a)
        for (int d = 0; d < bound; ++d)
            ++pairs[std::size_t(a) * std::size_t(d)];
    // Any pair (a, d) goes with any pair (b, c) of the same product, which gives n² matrices for a
    // product with n pairs. With bound 2 the product 0 has 3 pairs and the product 1 has one: 9 +
    // 1 = 10.
    std::uint64_t singular = 0;
    for (const std::uint64_t n : pairs)
        singular += n * n;
    return singular;
}

// Order 3 another way: every pair of first rows, and the third rows on the plane orthogonal to
// their cross product counted point by point, remembered per normal.
std::uint64_t planeSweepSingular3(int bound)
{
    // The determinant is the third row dotted with the cross product of the first two, so the
    // singular third rows depend on that normal alone. Many pairs of rows share a normal, and the
    // sweep over bound³ points then runs once for all of them.
    std::map<std::tuple<int, int, int>, std::uint64_t> onPlane;
    // try_emplace inserts only when the normal is new, and fresh tells the two cases apart. The
    // normal (0, 0, 0), from parallel or zero rows, holds for every point and so counts all bound³
    // third rows, as it should.
    auto third = [&](int a, int b, int c) {
        auto [it, fresh] = onPlane.try_emplace({ a, b, c }, 0);
        if (fresh)
            for (int x = 0; x < bound; ++x)
                for (int y = 0; y < bound; ++y)
                    for (int z = 0; z < bound; ++z)
                        it->second += a * x + b * y + c * z == 0;
        return it->second;
    };
    std::uint64_t singular = 0;
    const int cube = bound * bound * bound;
    for (int p = 0; p < cube; ++p)
        for (int q = 0; q < cube; ++q) {
            // p and q are rows written as numbers in base bound, x being the lowest digit. With
            // bound 7, p = 100 is (2, 0, 2), since 2 + 0·7 + 2·49 = 100.
            const int px = p % bound, py = p / bound % bound, pz = p / bound / bound;
            const int qx = q % bound, qy = q / bound % bound, qz = q / bound / bound;
            singular += third(py * qz - pz * qy, pz * qx - px * qz, px * qy - py * qx);
        }
    return singular;
}

// Order 3 the way it was first counted: every first row with x ≤ y ≤ z (weighted by its
// permutations), every point p, and the planes through r1 told apart by the slope of the first
// two entries of p × r1 as a double.
std::uint64_t slopeSweepSingular3(int bound)
{
    const std::uint64_t cube = std::uint64_t(bound) * bound * bound;
    // Starts with the zero first row, which is singular with any of the cube² choices for the
    // other two. The loops below therefore begin at z = 1.
    std::uint64_t singular = cube * cube;
    std::unordered_map<double, std::uint64_t> onPlane;
    for (int z = 1; z < bound; ++z)
        for (int y = 0; y <= z; ++y)
            for (int x = 0; x <= y; ++x) {
                // onLine counts the points that are multiples of the first row, including the
                // origin. squares becomes the sum, over the planes through that row, of the
                // squared number of remaining points on each.
                std::uint64_t onLine = 0, squares = 0;
                onPlane.clear();
                for (int px = 0; px < bound; ++px)
                    for (int py = 0; py < bound; ++py)
                        for (int pz = 0; pz < bound; ++pz) {
                            // The first two entries of p × r1 are enough: the cross product is
                            // orthogonal to r1 and z is at least 1, so when both are 0 the third
                            // entry is 0 as well and p lies on the line of r1.
                            const int cx = py * z - pz * y, cy = pz * x - px * z;
                            if (cx == 0 && cy == 0) {
                                ++onLine;
                                continue;
                            }
                            // The ratio cy / cx fixes the plane, and a normal with cx = 0 gets
                            // infinity as its key instead of a division by zero. Adding 0.0 turns
                            // the −0.0 that comes from 0 over a negative cx into +0.0, so that
                            // plane keeps a single key.
                            const double slope
                                = cx == 0 ? std::numeric_limits<double>::infinity() : double(cy) / cx + 0.0;
                            // Builds n² as the points arrive, because (n + 1)² − n² = 2n + 1.
                            // Three points on one plane add 1 + 3 + 5 = 9. The increment must be
                            // the postfix one, which yields n before the new point.
                            squares += 2 * onPlane[slope]++ + 1;
                        }
                // Permuting the first row amounts to permuting the columns, which leaves
                // singularity alone. Since x ≤ y ≤ z, x == z means all three are equal: (1, 1, 1)
                // stands for 1 row, (0, 1, 1) for 3 and (0, 1, 2) for 6.
                const std::uint64_t permutations = x == z ? 1 : (x == y || y == z) ? 3 : 6;
                // The second and third rows are singular with r1 in three disjoint cases: the
                // second on the line and the third anywhere, the third alone on the line, or both
                // off the line in one plane. For bound 2 and r1 = (0, 0, 1) this is 2·8 + 2·6 + 12
                // = 40.
                singular += permutations * (onLine * cube + onLine * (cube - onLine) + squares);
            }
    return singular;
}

// A text written with decimal commas, with `separator` between the digits instead.
QString withSeparator(QString text, char separator)
{
    // Only a comma between two digits changes, so with a full stop "37,55 % a 96,38 %" becomes
    // "37.55 % a 96.38 %" while the commas of the prose, followed by a blank, stay.
    static const QRegularExpression decimalComma(QStringLiteral("(\\d),(\\d)"));
    return text.replace(decimalComma, QStringLiteral("\\1") + QLatin1Char(separator) + QStringLiteral("\\2"));
}

// The generator written out again, so the test shares no code with the fill.
struct Lcg {
    std::uint32_t state = 0;
    std::int32_t draw(std::int32_t bound)
    {
        // Unsigned arithmetic wraps at 2³², which is the generator's modulus. The draw is the high
        // half of state · bound: from state 0 the first new state is 1, and 1·20 shifted right by
        // 32 bits is 0.
        state = state * 134775813u + 1u;
        return std::int32_t(std::uint32_t((std::uint64_t(state) * std::uint32_t(bound)) >> 32));
    }
};

} // namespace

// Follows the details from the bottom up: the exact counts and the interval stand alone, the
// record feeds the summary, and the summary with an exact probability feeds the report and the
// plot. Tests that need draws start a local generator state of their own, so the slots do not
// depend on one another.
class TestExperimentDetails : public QObject {
    Q_OBJECT
private slots:
    void exactCountAgainstBruteForce_data();
    void exactCountAgainstBruteForce();
    void exactCountAgainstAnotherCount_data();
    void exactCountAgainstAnotherCount();
    void exactCountOfOrder3AgainstTheSlopeSweep();
    void exactCountRefusesAndStops();
    void exactCountGoesOnWhereItStopped();
    void wilsonInterval_data();
    void wilsonInterval();
    void recordReplaysTheMiscounts();
    void recordStartsAfresh();
    void reportOfFiveMatrices_data();
    void reportOfFiveMatrices();
    void reasonsForAMiss_data();
    void reasonsForAMiss();
    void trialsForMargin_data();
    void trialsForMargin();
    void marginHintNearAHundredPercent();
    void marginAndNoInvertibleMatrix();
    void reportWhileCounting();
    void reportWhenNoExactValue_data();
    void reportWhenNoExactValue();
    void plotData();
    void plotAxes_data();
    void plotAxes();
};

void TestExperimentDetails::exactCountAgainstBruteForce_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("bound");
    // The ranges stop where trying every matrix is still quick: 12⁴ = 20736 matrices for order 2
    // and 4⁹ = 262144 for order 3.
    for (int bound = 2; bound <= 12; ++bound)
        QTest::addRow("order 2, bound %d", bound) << 2 << bound;
    for (int bound = 2; bound <= 4; ++bound)
        QTest::addRow("order 3, bound %d", bound) << 3 << bound;
    QTest::newRow("order 1, bound 7") << 1 << 7;
}

void TestExperimentDetails::exactCountAgainstBruteForce()
{
    QFETCH(int, order);
    QFETCH(int, bound);
    const auto count = core::countMatrices(order, bound);
    QVERIFY(count);
    QCOMPARE(count->singular, bruteForceSingular(order, bound));
    // The total is bound to the power order², one factor for each cell, so order 2 with bound 12
    // gives 20736.
    std::uint64_t total = 1;
    for (int i = 0; i < order * order; ++i)
        total *= std::uint64_t(bound);
    QCOMPARE(count->total, total);
}

void TestExperimentDetails::exactCountAgainstAnotherCount_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("bound");
    // 0 can serve as the mark because a real count is at least 1: the zero matrix is singular for
    // every bound.
    QTest::addColumn<quint64>("singular"); // 0: count it another way

    // Known values: of the 0/1 matrices, 10 of order 2 and 338 of order 3 are singular; of
    // order 2 with entries below 20 the invertible share is 9833/10000.
    QTest::newRow("order 2, bound 2") << 2 << 2 << quint64(10);
    QTest::newRow("order 3, bound 2") << 3 << 2 << quint64(338);
    // 9833/10000 of the 20⁴ = 160000 matrices is 157328 invertible ones, which leaves 2672
    // singular.
    QTest::newRow("order 2, bound 20") << 2 << 20 << quint64(160000 - 157328);
    QTest::newRow("order 2, bound 97") << 2 << 97 << quint64(0);
    // Far beyond trying every matrix, as 999⁴ is about 10¹², but the count by products needs only
    // 999² pairs and a table of 998² + 1 entries.
    QTest::newRow("order 2, bound 999") << 2 << 999 << quint64(0);
    QTest::newRow("order 3, bound 7") << 3 << 7 << quint64(0);
    // The plane sweep visits every pair of rows, 1331² = 1771561 of them here, which is what
    // limits the bounds of order 3 in this table.
    QTest::newRow("order 3, bound 11") << 3 << 11 << quint64(0);
}

void TestExperimentDetails::exactCountAgainstAnotherCount()
{
    QFETCH(int, order);
    QFETCH(int, bound);
    QFETCH(quint64, singular);
    if (singular == 0)
        singular = order == 2 ? productCountSingular2(bound) : planeSweepSingular3(bound);
    const auto count = core::countMatrices(order, bound);
    QVERIFY(count);
    QCOMPARE(count->singular, singular);
}

// Every bound up to 24: the slope sweep live up to 16, and beyond as it counted them.
void TestExperimentDetails::exactCountOfOrder3AgainstTheSlopeSweep()
{
    for (int bound = 2; bound <= 16; ++bound)
        QCOMPARE(core::countMatrices(3, bound)->singular, slopeSweepSingular3(bound));
    // Indexed by bound − 17, so a new bound must be added at the end together with the loop's
    // limit. The last value no longer fits in 32 bits.
    const std::uint64_t counted[]
        = { 586056347, 802076580, 1171487431, 1550250662, 2174383653, 2909581936, 3842464925, 4838646900 };
    for (int bound = 17; bound <= 24; ++bound)
        QCOMPARE(core::countMatrices(3, bound)->singular, counted[bound - 17]);
}

void TestExperimentDetails::exactCountRefusesAndStops()
{
    // The bounds 0 and 1 draw only zeros: the one zero matrix.
    for (const int bound : { 0, 1 }) {
        const auto count = core::countMatrices(3, bound);
        QVERIFY(count);
        QCOMPARE(count->singular, 1u);
        QCOMPARE(count->total, 1u);
    }
    // No value comes back for a negative bound, for order 3 one step past its limit, or for an
    // order above 3. Callers must test the optional before they use it.
    QVERIFY(!core::countMatrices(2, -5));
    QVERIFY(!core::countMatrices(3, core::kExactBoundOrder3 + 1));
    QVERIFY(!core::countMatrices(4, 3));
    QVERIFY(core::exactCountReaches(2, 9999));

    // A stop request that is already set when the count begins also ends it without a value.
    // Progress is in thousandths, so a finished count leaves 1000.
    std::atomic<bool> stop { true };
    std::atomic<int> progress { 0 };
    QVERIFY(!core::countMatrices(3, 20, &stop, &progress));
    stop = false;
    QVERIFY(core::countMatrices(3, 9, &stop, &progress));
    QCOMPARE(progress.load(), 1000);
}

// Stopped part of the way, a count goes on from where it stopped to the same result.
void TestExperimentDetails::exactCountGoesOnWhereItStopped()
{
    // The largest bound with a recorded count, which gives the main thread time to interrupt and
    // still leaves a known result to compare with.
    const int bound = 24;
    std::atomic<bool> stop { false };
    std::atomic<int> progress { 0 };
    core::PartialCount partial;
    std::optional<core::MatrixCount> first;
    std::thread counting([&] { first = core::countMatrices(3, bound, &stop, &progress, &partial); });
    // Waits until a tenth of the work is reported, so that there is partial work to keep. The test
    // on first ends the wait if the count finishes early.
    while (progress.load() < 100 && !first)
        std::this_thread::yield();
    stop = true;
    // Only after the join may first and partial be read here, as the counting thread writes both
    // until it ends.
    counting.join();
    // A value in first means that the count completed before it saw the stop, so there is nothing
    // to resume and the test is skipped rather than failed.
    if (first)
        QSKIP("the count ended before it could be stopped");
    QVERIFY(partial.rowsDone > 0);
    const std::uint64_t done = partial.rowsDone;
    // The flag must be cleared before the second call, or that call would stop at once as well.
    // Passing the same partial is what lets it continue from the rows already done.
    stop = false;
    const auto rest = core::countMatrices(3, bound, &stop, &progress, &partial);
    QVERIFY(rest);
    QVERIFY(partial.rowsDone > done);
    // The value recorded for bound 24 in the slope sweep test: a row lost or counted twice at the
    // interruption would change it.
    QCOMPARE(rest->singular, 4838646900u);
    QCOMPARE(progress.load(), 1000);
}

void TestExperimentDetails::wilsonInterval_data()
{
    QTest::addColumn<int>("successes");
    QTest::addColumn<int>("trials");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");

    // With z² = 3,8415 the centre is (0,8 + z²/10) / (1 + z²/5) = 0,6697 and the half-width is
    // 0,2941, which gives 0,3755 to 0,9638.
    QTest::newRow("4 of 5") << 4 << 5 << 0.375535 << 0.963776;
    // With no success the upper end is z² / (n + z²) = 3,8415 / 13,8415 = 0,2775. The next row is
    // its mirror image, with 1 − 0,2775 as the lower end.
    QTest::newRow("0 of 10: starts at 0") << 0 << 10 << 0.0 << 0.277533;
    QTest::newRow("10 of 10: ends at 1") << 10 << 10 << 0.722467 << 1.0;
    QTest::newRow("no trials: all of [0, 1]") << 0 << 0 << 0.0 << 1.0;
    QTest::newRow("6778 of 9999") << 6778 << 9999 << 0.668642 << 0.686957;
}

void TestExperimentDetails::wilsonInterval()
{
    QFETCH(int, successes);
    QFETCH(int, trials);
    QFETCH(double, low);
    QFETCH(double, high);
    const core::Interval interval = core::wilsonInterval(successes, trials);
    // The expected ends are written to six decimals, so the tolerance is one unit of the last.
    QVERIFY2(std::abs(interval.low - low) < 1e-6, qPrintable(QString::number(interval.low, 'g', 10)));
    QVERIFY2(std::abs(interval.high - high) < 1e-6, qPrintable(QString::number(interval.high, 'g', 10)));
}

// A real-type run of order 3, bound 3, from the start of a run: the rounded thirds make singular
// matrices count as invertible. Each pass is redrawn here and decided on integers.
void TestExperimentDetails::recordReplaysTheMiscounts()
{
    const int passes = 9999;
    const core::RandomSettings settings { core::RandomType::Real, 3 };
    std::uint32_t semente = 0;
    core::TextGrid grid(3, 3);
    std::string detText;
    double detTeste = 0;
    std::int32_t qtdInv = 0, qtdNInv = 0;
    core::ExperimentRecord record;
    core::runExperimentPasses(
        passes, 3, grid, settings, semente, ',', { detText, detTeste, qtdInv, qtdNInv, &record });
    QCOMPARE(qtdInv, 6778);
    // The record holds the same verdicts whether the passes went through their texts or not.
    {
        // Starts from state 0 like the run above, so both go through the same draws. Only the
        // counts and the record are separate; the grid and the determinant fields are shared, and
        // nothing is compared on them.
        std::uint32_t onText = 0;
        std::int32_t textInv = 0, textNInv = 0;
        core::ExperimentRecord textRecord;
        core::runExperimentPassesOnText(
            passes, 3, grid, settings, onText, ',', { detText, detTeste, textInv, textNInv, &textRecord });
        QCOMPARE(onText, semente);
        QCOMPARE(textInv, qtdInv);
        QVERIFY(textRecord.counted == record.counted);
    }

    Lcg lcg;
    int trulyInvertible = 0;
    std::vector<int> singularCountedInvertible, invertibleCountedSingular;
    std::vector<long long> exactOfFirst;
    for (int pass = 0; pass < passes; ++pass) {
        // Drawn down each column, the order in which the grid is filled. The integers stay
        // undivided: dividing all nine by 3 divides the determinant by 27 and cannot make it zero
        // or non-zero.
        long long k[3][3];
        for (int col = 0; col < 3; ++col)
            for (int row = 0; row < 3; ++row)
                k[row][col] = lcg.draw(3);
        const long long det = k[0][0] * k[1][1] * k[2][2] + k[1][0] * k[2][1] * k[0][2]
            + k[2][0] * k[0][1] * k[1][2] - k[0][2] * k[1][1] * k[2][0] - k[1][2] * k[2][1] * k[0][0]
            - k[2][2] * k[0][1] * k[1][0];
        trulyInvertible += det != 0;
        const bool counted = record.counted[std::size_t(pass)] != 0;
        // The lists number the passes from 1, as the summary does, while record.counted is indexed
        // from 0.
        if (counted && det == 0)
            singularCountedInvertible.push_back(pass + 1);
        if (!counted && det != 0) {
            invertibleCountedSingular.push_back(pass + 1);
            exactOfFirst.push_back(det);
        }
    }
    // After 9999·9 = 89991 draws both generators must stand at the same state. If they did not,
    // the matrices decided here would not be those the run counted.
    QCOMPARE(lcg.state, semente);

    const core::ExperimentSummary summary = core::summariseExperiment(record);
    QCOMPARE(summary.passes, passes);
    QCOMPARE(summary.countedInvertible, qtdInv);
    QCOMPARE(summary.trulyInvertible, trulyInvertible);
    QCOMPARE(summary.trulyInvertible, 6511);
    QCOMPARE(summary.singularCountedInvertible, int(singularCountedInvertible.size()));
    QCOMPARE(summary.singularCountedInvertible, 267);
    // The numbers close: 6511 truly invertible plus 267 miscounted singular ones are the 6778
    // counted, so no invertible matrix was counted as singular in this run.
    QCOMPARE(summary.invertibleCountedSingular, int(invertibleCountedSingular.size()));
    // The summary counts all 267 miscounts but keeps only the first kMiscountExamples of them in
    // full, in the order of the passes.
    QCOMPARE(summary.singularCountedInvertibleExamples.size(), core::kMiscountExamples);
    for (std::size_t i = 0; i < summary.singularCountedInvertibleExamples.size(); ++i) {
        const core::MiscountedPass& example = summary.singularCountedInvertibleExamples[i];
        QCOMPARE(example.pass, singularCountedInvertible[i]);
        QVERIFY(example.exactDeterminant.numerator == 0);
        QVERIFY(example.detText != "0");
        QCOMPARE(example.rows.size(), 3u);
    }
    for (std::size_t i = 0; i < summary.invertibleCountedSingularExamples.size(); ++i) {
        const core::MiscountedPass& example = summary.invertibleCountedSingularExamples[i];
        QCOMPARE(example.detText, std::string("0"));
        // det(K / 3) = det(K) / 27, reduced.
        const long long g = std::gcd(exactOfFirst[i], 27LL);
        // gcd ignores the sign, so the denominator stays positive and the numerator carries it: an
        // integer determinant of −6 has gcd 3 with 27 and gives −2/9.
        QVERIFY(example.exactDeterminant.numerator == Int128(exactOfFirst[i] / g));
        QVERIFY(example.exactDeterminant.denominator == Int128(27 / g));
    }
    QCOMPARE(summary.runningCounted.back(), qtdInv);
    QCOMPARE(summary.runningTrue.back(), trulyInvertible);
}

void TestExperimentDetails::recordStartsAfresh()
{
    std::uint32_t semente = 0;
    core::TextGrid grid(2, 2);
    std::string detText;
    double detTeste = 0;
    std::int32_t qtdInv = 0, qtdNInv = 0;
    core::ExperimentRecord record;
    core::runExperimentPasses(5, 2, grid, { core::RandomType::Integer, 20 }, semente, ',',
        { detText, detTeste, qtdInv, qtdNInv, &record });
    // One verdict per pass, 0 for singular: the determinants of these draws are 0, −63, 55, −11
    // and 3.
    QCOMPARE(record.counted, (std::vector<std::uint8_t> { 0, 1, 1, 1, 1 }));
    const std::uint32_t before = semente;
    core::runExperimentPasses(2, 1, grid, { core::RandomType::Real, 7 }, semente, '.',
        { detText, detTeste, qtdInv, qtdNInv, &record });
    // The same record is passed to a second, shorter run. Its order, settings, separator and
    // starting state must all be replaced, and its verdicts must number 2, not the 7 that
    // appending would give.
    QCOMPARE(record.order, 1);
    QCOMPARE(record.sementeBefore, before);
    QCOMPARE(record.settings.maxRand, 7);
    QCOMPARE(record.separator, '.');
    QCOMPARE(record.counted.size(), 2u);
}

// From the start of a run: order 2, bound 20, five matrices, counted 4 and 1; under the
// separators of pt_BR and en_US.
void TestExperimentDetails::reportOfFiveMatrices_data()
{
    QTest::addColumn<char>("separator");
    QTest::newRow("pt_BR") << ',';
    QTest::newRow("en_US") << '.';
}

void TestExperimentDetails::reportOfFiveMatrices()
{
    QFETCH(char, separator);
    // Written by hand in place of a run: order, settings, separator, state before the first draw,
    // and the verdicts. The summary redraws the matrices from that state, so the verdicts must be
    // the ones that a run from state 0 gives.
    core::ExperimentRecord record { 2, { core::RandomType::Integer, 20 }, separator, 0, { 0, 1, 1, 1, 1 } };
    const core::ExperimentSummary summary = core::summariseExperiment(record);
    const core::ExactProbability exact { core::ExactProbability::State::Computed,
        *core::countMatrices(2, 20) };
    const QString text = QString::fromStdString(core::detailsText(summary, exact, separator));
    const QStringList lines = text.split('\n');
    // Whole lines are compared, not fragments. The two intervals mirror each other, 100 − 37,55 =
    // 62,45 and 100 − 96,38 = 3,62. The exact 98,33 % lies above 96,38 %, which is why the report
    // goes on to explain a miss.
    for (const char* line :
        {
            "O que foi sorteado",
            "5 matrizes de ordem 2, tipo inteiro, com números inteiros de 0 a 19. O determinante de cada uma "
            "foi calculado por ad − bc, sobre textos de 15 dígitos.",
            "A estimativa",
            "Contadas como invertíveis: 4 de 5 (80,00 %); IC 95 %: 37,55 % a 96,38 %",
            "Contadas como singulares: 1 de 5 (20,00 %); IC 95 %: 3,62 % a 62,45 %",
            "Poucas matrizes: com n pequeno o intervalo é largo (±29,4 p.p.).",
            "O que é o IC 95 %",
            "Cada matriz decidida com exatidão",
            "Invertíveis de fato: 4 de 5 (80,00 %); IC 95 %: 37,55 % a 96,38 %",
            "Singulares contadas como invertíveis: 0",
            "Invertíveis contadas como singulares: 0",
            "A probabilidade exata",
            "Com entradas independentes e uniformes nesses valores (o gerador é tratado como uniforme), uma "
            "matriz de ordem 2 é invertível com probabilidade 9833/10000 = 98,33 %.",
            "Ela está fora do IC 95 % da proporção de fato (37,55 % a 96,38 %), pelo mesmo motivo.",
        })
        QVERIFY2(lines.contains(withSeparator(QString::fromUtf8(line), separator)), line);
    // The reason is what happened: the same draws in every run, the first of them singular.
    const QString miss = lines.filter(QStringLiteral("fora do IC 95 % da proporção contada")).value(0);
    // When no line matches the filter, value(0) gives an empty string, so this check fails cleanly
    // instead of reading past the list.
    QVERIFY2(miss.contains(QStringLiteral("os sorteios se repetem em toda execução")), qPrintable(miss));
    QVERIFY2(miss.contains(QStringLiteral("A primeira matriz sorteada, linhas (0; 17), (0; 4), é singular")),
        qPrintable(miss));
    // Looks at the explanation of the miss alone, since the report does say "Poucas matrizes"
    // elsewhere, about the width of the interval.
    QVERIFY(!miss.contains(QStringLiteral("pouca"), Qt::CaseInsensitive));
    QVERIFY(text.contains(QStringLiteral("intervalo de confiança de 95 % de Wilson")));
    QVERIFY(text.contains(QStringLiteral("em cerca de 19 de cada 20 experimentos de 5 matrizes")));
    // The rounding explanation belongs to the real type; reasonsForAMiss expects this same opening
    // there.
    QVERIFY(!text.contains(QStringLiteral("Por quê: o cálculo")));
    QVERIFY(!text.contains(QStringLiteral("inversíve")));
    QVERIFY(!text.contains(QStringLiteral("fórmula fechada")));

    const QString html = QString::fromStdString(core::detailsHtml(summary, exact, separator));
    QVERIFY(html.contains(QStringLiteral(">A estimativa</h3>")));
    QVERIFY(html.contains(withSeparator(
        QStringLiteral(">Contadas como invertíveis: 4 de 5 (80,00 %); IC 95 %: 37,55 % a 96,38 %</p>"),
        separator)));
}

// Why the exact probability fell outside the interval, each reason where it applies.
void TestExperimentDetails::reasonsForAMiss_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("bound");
    QTest::addColumn<int>("passes");
    QTest::addColumn<uint>("semente");
    QTest::addColumn<QString>("reason");

    // The draws 0, 0, 17, 4, 5 count 3 of 5 as invertible. That interval ends near 88,2 %, below
    // the exact 95 %. One matrix in five weighs 100 / 5 = 20 points.
    QTest::newRow("order 1: the same first draws, singular")
        << 1 << int(core::RandomType::Integer) << 20 << 5 << 0u
        << "os sorteios se repetem em toda execução, pois o gerador parte sempre do mesmo estado; repetir o "
           "experimento do início sorteia as mesmas matrizes e erra do mesmo modo. A primeira matriz "
           "sorteada, "
           "célula (0), é singular, e sozinha ela pesa 20,0 p.p. na proporção.";
    // The run of recordReplaysTheMiscounts: the 267 miscounts lift the counted share above the
    // exact probability, while the share decided on integers still agrees with it.
    QTest::newRow("real type: rounding") << 3 << int(core::RandomType::Real) << 3 << 9999 << 0u
                                         << "o arredondamento contou errado 267 matrizes (veja acima), e a "
                                            "proporção de fato fica dentro do seu "
                                            "intervalo.";
    // Integer entries leave no rounding to blame, and the generator does not start from 0, so
    // chance is the reason left.
    QTest::newRow("later in a run: chance") << 2 << int(core::RandomType::Integer) << 20 << 100 << 56u
                                            << "por acaso: um IC 95 % deixa a probabilidade verdadeira de "
                                               "fora em cerca de 1 experimento a cada 20.";
}

void TestExperimentDetails::reasonsForAMiss()
{
    QFETCH(int, order);
    QFETCH(int, type);
    QFETCH(int, bound);
    QFETCH(int, passes);
    QFETCH(uint, semente);
    QFETCH(QString, reason);
    core::TextGrid grid(order, order);
    std::string detText;
    double detTeste = 0;
    std::int32_t qtdInv = 0, qtdNInv = 0;
    core::ExperimentRecord record;
    std::uint32_t state = semente;
    core::runExperimentPasses(passes, order, grid, { core::RandomType(type), bound }, state, ',',
        { detText, detTeste, qtdInv, qtdNInv, &record });
    const core::ExactProbability exact { core::ExactProbability::State::Computed,
        *core::countMatrices(order, bound) };
    const QStringList lines
        = QString::fromStdString(core::detailsText(core::summariseExperiment(record), exact, ','))
              .split('\n');
    const QString miss = lines.filter(QStringLiteral("fora do IC 95 % da proporção contada")).value(0);
    // The reason must close the line, so a second reason added after it would fail here.
    QVERIFY2(miss.endsWith(QStringLiteral("Por quê: ") + reason), qPrintable(miss));
    if (type == int(core::RandomType::Real))
        QVERIFY(lines.contains(QStringLiteral(
            "Por quê: o cálculo pela regra de Sarrus trabalhou sobre textos de 15 dígitos, então um "
            "determinante que é 0 exatamente pode sair como um valor minúsculo diferente de 0 (ou um "
            "diferente de 0 arredondar para 0).")));
}

// The fewest matrices whose Wilson interval, at the same share, has both ends within the margin:
// near 0 and 100 % the interval is lopsided and the far end decides, which the normal
// approximation z²·p̂(1 − p̂)/margin² misses (47 at 99,88 %).
void TestExperimentDetails::trialsForMargin_data()
{
    QTest::addColumn<double>("share");
    QTest::addColumn<double>("margin");
    QTest::addColumn<qlonglong>("trials");

    // The row the report quotes: 4994 of 5000 is 0,9988. The next row, ten times finer, needs
    // about 20 times as many matrices and not 100, because so near 100 % the lopsided part of the
    // interval dominates at small n.
    QTest::newRow("99,88 %, 1 point: the low end decides") << 0.9988 << 0.01 << 426LL;
    QTest::newRow("99,88 %, 0,1 point") << 0.9988 << 0.001 << 8433LL;
    QTest::newRow("57 %, 1 point") << 0.57 << 0.01 << 9466LL;
    QTest::newRow("57 %, 0,1 point") << 0.57 << 0.001 << 942076LL;
    // At one half the half-width is z / (2·√(n + z²)), so n must reach 3,8415 / 0,0004 − 3,8415 ≈
    // 9599,8, rounded up to 9600.
    QTest::newRow("50 %, 1 point") << 0.5 << 0.01 << 9600LL;
    // At 100 % the low end lies z² / (n + z²) below the share, so n must reach 99·z² ≈ 380,3,
    // rounded up to 381. The next row gives 999·z² ≈ 3837,6 and so 3838.
    QTest::newRow("100 %: a width although every matrix agreed") << 1.0 << 0.01 << 381LL;
    QTest::newRow("0 %, 0,1 point") << 0.0 << 0.001 << 3838LL;
    QTest::newRow("a margin one matrix meets") << 0.5 << 0.9 << 1LL;
}

void TestExperimentDetails::trialsForMargin()
{
    QFETCH(double, share);
    QFETCH(double, margin);
    QFETCH(qlonglong, trials);
    // Each end is measured from the share itself, not from the centre of the interval, so the
    // farther end decides.
    const auto within = [&](std::int64_t n) {
        const core::Interval interval = core::wilsonIntervalAtShare(share, n);
        return share - interval.low <= margin && interval.high - share <= margin;
    };
    const std::int64_t found = core::trialsForMargin(share, margin);
    QCOMPARE(qlonglong(found), trials);
    QVERIFY(within(found));
    // The result must be the smallest: one matrix fewer has to break the margin. The test for 1
    // comes first so that the interval is never asked for 0 matrices.
    QVERIFY(found == 1 || !within(found - 1));
}

// Order 3, bound 20, 5000 matrices from the start of a run: 4994 counted invertible. The hint
// says what its n means, and the z it names is the z of the intervals.
void TestExperimentDetails::marginHintNearAHundredPercent()
{
    core::TextGrid grid(3, 3);
    std::string detText;
    double detTeste = 0;
    std::int32_t qtdInv = 0, qtdNInv = 0;
    core::ExperimentRecord record;
    std::uint32_t semente = 0;
    core::runExperimentPasses(5000, 3, grid, { core::RandomType::Integer, 20 }, semente, ',',
        { detText, detTeste, qtdInv, qtdNInv, &record });
    QCOMPARE(qtdInv, 4994);
    // One record serves both texts: the separator passed to detailsText governs how the numbers
    // are shown, whatever separator the run itself used.
    for (const char separator : { ',', '.' }) {
        const QString text = QString::fromStdString(
            core::detailsText(core::summariseExperiment(record), core::ExactProbability {}, separator));
        QVERIFY2(text.contains(withSeparator(
                     QStringLiteral("Para que as duas pontas do IC 95 % fiquem a até 1 ponto percentual de p̂ = "
                                    "99,88 %, seriam precisas cerca de 426 matrizes; para 0,1 ponto "
                                    "percentual, cerca de 8\u00a0433 (o menor n cujo intervalo de Wilson, "
                                    "com z = 1,959964 e a mesma p̂, fica todo dentro dessa margem)."),
                     separator)),
            qPrintable(text));
        QVERIFY2(text.contains(withSeparator(QStringLiteral("e z = 1,959964, ele vai de"), separator)),
            qPrintable(text));
    }
}

// At 0 % the hint stands as well; the case that has no invertible matrix at all.
void TestExperimentDetails::marginAndNoInvertibleMatrix()
{
    // With bound 1 every draw is 0, so 0 of 3 are invertible and the only possible matrix is
    // singular. The exact 0 % meets the lower end of the interval, which is 0, and therefore
    // counts as inside.
    core::ExperimentRecord zeros { 1, { core::RandomType::Integer, 1 }, ',', 0, { 0, 0, 0 } };
    const QString text = QString::fromStdString(core::detailsText(core::summariseExperiment(zeros),
        { core::ExactProbability::State::Computed, *core::countMatrices(1, 1) }, ','));
    QVERIFY2(text.contains(QStringLiteral("a probabilidade é 0 % (nenhuma matriz de ordem 1 com limite 1 é "
                                          "invertível)")),
        qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("0/1")));
    QVERIFY(text.contains(QStringLiteral("Ela está dentro do IC 95 % da proporção contada.")));
    // The same 381 and 3838 as at 100 %, since the interval is symmetric under swapping the two
    // outcomes.
    QVERIFY2(text.contains(QStringLiteral("p̂ = 0,00 %, seriam precisas cerca de 381 matrizes; para 0,1 ponto "
                                          "percentual, cerca de 3\u00a0838 (")),
        qPrintable(text));
}

// While the count runs, its section says how far it is, and the rest stands as it will.
void TestExperimentDetails::reportWhileCounting()
{
    core::ExperimentRecord record { 3, { core::RandomType::Integer, 30 }, ',', 0, { 1, 1 } };
    core::ExactProbability counting;
    counting.state = core::ExactProbability::State::Counting;
    // In thousandths, so 372 is shown as 37 %.
    counting.progress = 372;
    const QStringList lines
        = QString::fromStdString(core::detailsText(core::summariseExperiment(record), counting, ','))
              .split('\n');
    // Taken from the heading to the end, which also proves that this section comes last and holds
    // a single line. The empty string is what split leaves after the final line break.
    QCOMPARE(lines.mid(lines.indexOf(QStringLiteral("A probabilidade exata"))),
        (QStringList { QStringLiteral("A probabilidade exata"),
            QStringLiteral("probabilidade exata: em cálculo (37 %)"), QString() }));
    QVERIFY(lines.contains(
        QStringLiteral("Contadas como invertíveis: 2 de 2 (100,00 %); IC 95 %: 34,24 % a 100,00 %")));
}

void TestExperimentDetails::reportWhenNoExactValue_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("bound");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("values");
    QTest::addColumn<QString>("exactLine");

    // As an unsigned number −5 is 4294967291, so the draws run from 0 to 4294967290. Read as
    // signed 32-bit integers they take every value except −5 to −1, which is the range the report
    // states.
    QTest::newRow("negative bound")
        << 2 << -5 << int(core::RandomType::Integer)
        << "com números inteiros de 32 bits de −2147483648 a 2147483647, exceto de −5 a −1 (limite negativo "
           "−5)."
        << "Não calculada: com limite negativo os sorteios cobrem quase todos os inteiros de 32 bits, e a "
           "contagem exata não é feita para eles.";
    QTest::newRow("order 3 past the count's reach")
        << 3 << 99 << int(core::RandomType::Real) << "com números inteiros de 0 a 98, divididos por 3."
        << "Não calculada: a contagem exata de ordem 3 vai até o limite 40; com o limite 99 levaria tempo "
           "demais.";
}

void TestExperimentDetails::reportWhenNoExactValue()
{
    QFETCH(int, order);
    QFETCH(int, bound);
    QFETCH(int, type);
    QFETCH(QString, values);
    QFETCH(QString, exactLine);
    // The two verdicts only give the report something to count; the lines checked depend on the
    // settings and on the exact value being absent.
    core::ExperimentRecord record { order, { core::RandomType(type), bound }, ',', 0, { 1, 1 } };
    const QString text = QString::fromStdString(
        core::detailsText(core::summariseExperiment(record), core::ExactProbability {}, ','));
    QVERIFY2(text.contains(values), qPrintable(text));
    QVERIFY2(text.split('\n').contains(exactLine), qPrintable(text));
}

void TestExperimentDetails::plotData()
{
    // Order 1, bound 20: 0, 0, 17, 4, 5; every verdict true, so no second line.
    core::ExperimentRecord record { 1, { core::RandomType::Integer, 20 }, ',', 0, { 0, 0, 1, 1, 1 } };
    const core::ExperimentSummary summary = core::summariseExperiment(record);
    const core::ExactProbability exact { core::ExactProbability::State::Computed,
        *core::countMatrices(1, 20) };
    core::ConvergencePlot plot = core::convergencePlot(summary, exact, ',');
    QCOMPARE(plot.passes, 5);
    // The share after each pass: 0/1, 0/2, 1/3, 2/4, 3/5.
    QCOMPARE(plot.counted, (std::vector<float> { 0.0f, 0.0f, 1.0f / 3, 0.5f, 0.6f }));
    QVERIFY(plot.truth.empty());
    QVERIFY(plot.low[4] < 0.6f && plot.high[4] > 0.6f);
    // Of the 20 possible entries only 0 is singular, so the exact value is 19/20.
    QCOMPARE(*plot.exact, 0.95);
    QCOMPARE(plot.description,
        std::string(
            "Proporção contada como invertível ao fim de 5 matrizes: 60,00 %; proporção invertível de fato: "
            "60,00 %. Probabilidade exata: 95,00 %."));

    // A verdict that differs from the truth brings the line of the true share.
    record.counted[0] = 1;
    plot = core::convergencePlot(core::summariseExperiment(record), exact, ',');
    QCOMPARE(plot.truth.size(), 5u);
    QCOMPARE(plot.truth[0], 0.0f);
    QCOMPARE(plot.counted[0], 1.0f);
}

void TestExperimentDetails::plotAxes_data()
{
    QTest::addColumn<char>("separator");
    QTest::newRow("pt_BR") << ',';
    QTest::newRow("en_US") << '.';
}

// Order 3, bound 20, 9999 matrices from the start of a run: every share near 100 %. The zoomed
// axis leaves 0 % out and holds the band, both shares and the exact value past the first tenth;
// the full one is 0 to 100 % in quarters. The log axis marks the decades.
void TestExperimentDetails::plotAxes()
{
    QFETCH(char, separator);
    core::TextGrid grid(3, 3);
    std::string detText;
    double detTeste = 0;
    std::int32_t qtdInv = 0, qtdNInv = 0;
    std::uint32_t semente = 0;
    core::ExperimentRecord record;
    core::runExperimentPasses(9999, 3, grid, { core::RandomType::Integer, 20 }, semente, separator,
        { detText, detTeste, qtdInv, qtdNInv, &record });
    const core::ExactProbability exact { core::ExactProbability::State::Computed,
        *core::countMatrices(3, 20) };
    const core::ConvergencePlot plot
        = core::convergencePlot(core::summariseExperiment(record), exact, separator);

    // The flag asks for the full axis: with false the axis may zoom in on the data, with true it
    // stays at 0 to 100 %.
    const core::ShareAxis zoomed = core::shareAxis(plot, false);
    QVERIFY(zoomed.zoomed);
    QVERIFY2(zoomed.low > 0.9 && zoomed.high <= 1, qPrintable(QString::number(zoomed.low)));
    // Index 999 is the 1000th matrix. The wide bands of the earlier passes may run off the zoomed
    // axis, but from here on nothing may be cut.
    for (std::size_t i = 9999 / 10; i < 9999; ++i)
        QVERIFY(zoomed.low <= plot.low[i] && plot.high[i] <= zoomed.high && zoomed.low <= plot.counted[i]);
    QVERIFY(zoomed.low <= *plot.exact && *plot.exact <= zoomed.high);
    QCOMPARE(zoomed.ticks.front(), zoomed.low);
    QCOMPARE(zoomed.labels.front(), withSeparator(QStringLiteral("99,0 %"), separator).toStdString());
    QCOMPARE(zoomed.labels.back(), withSeparator(QStringLiteral("100,0 %"), separator).toStdString());
    QVERIFY(zoomed.ticks.size() >= 3 && zoomed.ticks.size() <= 7);
    QCOMPARE(QString::fromStdString(core::axesDescription(plot, zoomed, true)),
        withSeparator(
            QStringLiteral("Eixo vertical ampliado, de 99,0 % a 100,0 %; eixo horizontal em escala log, "
                           "de 1 a 9999 matrizes."),
            separator));

    const core::ShareAxis full = core::shareAxis(plot, true);
    QVERIFY(!full.zoomed);
    QCOMPARE(full.ticks, (std::vector<double> { 0, 0.25, 0.5, 0.75, 1 }));
    QCOMPARE(full.labels.front(), std::string("0 %"));

    // The powers of ten up to and including the number of passes, so 10000 gains a mark that 9999
    // lacks, and a run of 5 keeps only the mark at 1.
    QCOMPARE(core::decades(9999), (std::vector<std::int32_t> { 1, 10, 100, 1000 }));
    QCOMPARE(core::decades(10000), (std::vector<std::int32_t> { 1, 10, 100, 1000, 10000 }));
    QCOMPARE(core::decades(5), (std::vector<std::int32_t> { 1 }));
}

QTEST_MAIN(TestExperimentDetails)
#include "tst_experimentdetails.moc"
