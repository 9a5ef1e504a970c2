// The elimination engine under each arithmetic and pivoting rule, on grids worked by hand; the
// t-digit rounding and its texts; and the exact side replaying the exchanges of the 15-digit
// elimination it explains, on one grid by hand and on seeded grids with zero pivots and pivots
// at the rounding's level.

#include "core/determinant/elimination.h"
#include "core/determinant/exactelimination.h"
#include "core/determinant/exactreplay.h"
#include "core/determinant/exactvalue.h"
#include "core/determinant/rationalarithmetic.h"
#include "core/number/numtext.h"

#include "tests/support/clocale.h"
#include "tests/support/exactgrids.h"
#include "tests/support/grids.h"
#include "tests/support/reference_random.h"

#include <QObject>
#include <QStringList>
#include <QTest>

#include <string>
#include <vector>

using gridtest::gridOf;

namespace {

mpq_class exact(const char* text)
{
    return *core::readExactNumber(text, ',');
}

// The pivots of a finished elimination, each in `digits` digits (0: as fractions).
QString pivotsOf(const core::ExactElimination& e, int digits)
{
    QStringList pivots;
    const int n = e.order;
    for (int k = 0; k < n; ++k) {
        const mpq_class& p = e.last()[std::size_t(k * n + k)];
        pivots << QString::fromStdString(digits ? core::digitsText(p, digits, ',') : p.get_str());
    }
    return pivots.join(QLatin1Char('|'));
}

QString exchangesOf(const core::ExactElimination& e)
{
    QStringList rows;
    for (const core::ExactEliminationStage& s : e.stages)
        rows << QStringLiteral("%1%2").arg(s.exchangedWith).arg(
            s.columnExchangedWith >= 0 ? QStringLiteral("c%1").arg(s.columnExchangedWith) : QString());
    return rows.join(QLatin1Char('|'));
}

} // namespace

class TestEngine : public QObject {
    Q_OBJECT
private slots:
    void rounding_data();
    void rounding();
    void byHand_data();
    void byHand();
    void continuationFailures_data();
    void continuationFailures();
    void replayPartsWhereTheExactPivotIsZero();
    void replayTellsEveryDivergence();
};

void TestEngine::rounding_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("rounded"); // half away from zero, then toward zero
    QTest::addColumn<QString>("truncated");
    QTest::newRow("trailing zeros kept") << "4" << 3 << "4,00"
                                         << "4,00";
    QTest::newRow("exponent from t on") << "-11998" << 3 << "-1,20E4"
                                        << "-1,19E4";
    QTest::newRow("small, still fixed") << "0,00025049" << 3 << "0,000250"
                                        << "0,000250";
    QTest::newRow("below 1E-4: exponent") << "0,0000123456" << 4 << "1,235E-5"
                                          << "1,234E-5";
    QTest::newRow("half goes away from zero") << "-2,675" << 3 << "-2,68"
                                              << "-2,67";
    QTest::newRow("a carry into the next power") << "999,5" << 3 << "1,00E3"
                                                 << "999";
    QTest::newRow("thirds at 2 digits") << "0,66666666" << 2 << "0,67"
                                        << "0,66";
    QTest::newRow("15 digits") << "123456" << 15 << "123456,000000000"
                               << "123456,000000000";
    QTest::newRow("zero") << "0" << 3 << "0"
                          << "0";
}

void TestEngine::rounding()
{
    QFETCH(QString, value);
    QFETCH(int, digits);
    QFETCH(QString, rounded);
    QFETCH(QString, truncated);
    const mpq_class v = exact(value.toStdString().c_str());
    for (const char* locale : { "en_US.UTF-8", "pt_BR.UTF-8" }) {
        const localetest::CLocale under(locale);
        QVERIFY2(under.ok(), locale);
        const auto text = [&](core::DigitRounding mode) {
            return QString::fromStdString(core::digitsText(core::roundToDigits(v, digits, mode), digits, ','));
        };
        QCOMPARE(text(core::DigitRounding::HalfAwayFromZero), rounded);
        QCOMPARE(text(core::DigitRounding::TowardZero), truncated);
        // fl(−x) = −fl(x), and the separator is the one given.
        QVERIFY(core::roundToDigits(-v, digits, core::DigitRounding::TowardZero)
            == -core::roundToDigits(v, digits, core::DigitRounding::TowardZero));
        QCOMPARE(QString::fromStdString(core::digitsText(
                     core::roundToDigits(v, digits, core::DigitRounding::HalfAwayFromZero), digits, '.')),
            QString(rounded).replace(QLatin1Char(','), QLatin1Char('.')));
    }
}

// Each rule in each arithmetic: the exchanges made at each stage ("-1" none, "c2" a column),
// the pivots and the determinant.
void TestEngine::byHand_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<int>("digits"); // 0: exact
    QTest::addColumn<bool>("truncate");
    QTest::addColumn<int>("rule");
    QTest::addColumn<QString>("firstMultipliers");
    QTest::addColumn<QString>("exchanges");
    QTest::addColumn<QString>("pivots");
    QTest::addColumn<QString>("determinant");
    using P = core::Pivoting;
    const QString small = QStringLiteral("0,001|4|2 / 3|2|2 / 4|3|3");
    // m₂₁ = 3000; a₂₂ = 2 − 12000 = −1,20E4; a₃₃ = −8000 − 1,33·(−6000) = −20: det 240, not −2.
    QTest::newRow("t = 3, no pivoting") << small << 3 << false << int(P::None) << "3,00E3|4,00E3"
                                        << "-1|-1"
                                        << "0,00100|-1,20E4|-20,0"
                                        << "240";
    // −11998 cut to −1,19E4; m₃₂ = 1,33; a₃₃ = −7990 − (−7960) = −30,0; det 0,001·(−11900)·(−30).
    QTest::newRow("t = 3 truncated, no pivoting") << small << 3 << true << int(P::None) << "3,00E3|4,00E3"
                                                  << "-1|-1"
                                                  << "0,00100|-1,19E4|-30,0"
                                                  << "357";
    QTest::newRow("t = 3, partial") << small << 3 << false << int(P::Partial) << "0,750|0,000250"
                                    << "2|2"
                                    << "4,00|4,00|-0,125"
                                    << "-2,00";
    QTest::newRow("exact, partial") << small << 0 << false << int(P::Partial) << "3/4|1/4000"
                                    << "2|2"
                                    << "4|15997/4000|-2000/15997"
                                    << "-2";
    QTest::newRow("exact, no pivoting") << small << 0 << false << int(P::None) << "3000|4000"
                                        << "-1|-1"
                                        << "1/1000|-11998|1000/5999"
                                        << "-2";
    // |−3| and |3| tie: complete takes a₁₂, the first in reading order, so C₁ ↔ C₂.
    QTest::newRow("complete, a tie") << "1|-3 / 3|2" << 0 << false << int(P::Complete) << "-2/3"
                                     << "-1c1"
                                     << "-3|11/3"
                                     << "11";
    QTest::newRow("partial, the same tie in the column") << "3|-3 / -3|2" << 0 << false << int(P::Partial)
                                                         << "-1"
                                                         << "-1"
                                                         << "3|-1"
                                                         << "-3";
    QTest::newRow("a zero pivot continued") << "0|2|1 / 0|3|4 / 5|1|1" << 0 << false << int(P::ExchangeAtZero)
                                            << "0|0"
                                            << "2|-1"
                                            << "5|3|-5/3"
                                            << "25";
    QTest::newRow("a zero column left out") << "0|1|2 / 0|3|4 / 0|5|7" << 0 << false
                                            << int(P::ExchangeAtZero) << ""
                                            << "-1|-1"
                                            << "0|3|1/3"
                                            << "0";
    QTest::newRow("a zero pivot stops") << "0|2 / 3|4" << 0 << false << int(P::None) << ""
                                        << ""
                                        << "0|4"
                                        << "0";
}

void TestEngine::byHand()
{
    QFETCH(QString, rows);
    QFETCH(int, digits);
    QFETCH(bool, truncate);
    QFETCH(int, rule);
    QFETCH(QString, firstMultipliers);
    QFETCH(QString, exchanges);
    QFETCH(QString, pivots);
    QFETCH(QString, determinant);
    int n = 0;
    const std::vector<mpq_class> m = gridtest::exactMatrixOf(rows, n);
    const core::ExactElimination e = core::eliminateInDigits(m, n, digits,
        truncate ? core::DigitRounding::TowardZero : core::DigitRounding::HalfAwayFromZero,
        core::Pivoting(rule));
    QStringList multipliers;
    for (const mpq_class& q : e.stages.empty() ? std::vector<mpq_class>() : e.stages[0].multipliers)
        multipliers << QString::fromStdString(digits ? core::digitsText(q, digits, ',') : q.get_str());
    if (!e.stages.empty() && e.stages[0].multipliers.empty())
        multipliers.clear();
    QCOMPARE(multipliers.join(QLatin1Char('|')), firstMultipliers);
    QCOMPARE(exchangesOf(e), exchanges);
    QCOMPARE(pivotsOf(e, digits), pivots);
    QCOMPARE(QString::fromStdString(digits ? core::digitsText(e.determinant, digits, ',') : e.determinant.get_str()),
        determinant);
    QCOMPARE(e.zeroPivot >= 0, core::Pivoting(rule) == core::Pivoting::None && e.stages.size() + 1 < std::size_t(n));
    // Every entry below the diagonal set to 0, once the elimination ran through.
    if (e.zeroPivot < 0)
        for (int r = 1; r < n; ++r)
            for (int c = 0; c < r; ++c)
                QCOMPARE(sgn(e.last()[std::size_t(r * n + c)]), 0);
}

// Past a zero pivot the cell that fails is the one the continuation was reading or forming, in
// the matrix as its exchanges left it.
void TestEngine::continuationFailures_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("inProduct");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    using K = core::FailureKind;
    QTest::newRow("no number in the row exchanged in") << "0|1 / 3|x" << int(K::NotANumber) << false << 0 << 1;
    QTest::newRow("overflow in a row below") << "0|1|0 / 1|9E4931|0 / -9|9E4931|0" << int(K::Overflow) << false
                                             << 2 << 1;
    QTest::newRow("overflow in the product") << "0|1E3000 / 1E3000|0" << int(K::Overflow) << true << 1 << 1;
}

void TestEngine::continuationFailures()
{
    QFETCH(QString, rows);
    QFETCH(int, kind);
    QFETCH(bool, inProduct);
    QFETCH(int, row);
    QFETCH(int, col);
    const core::TextGrid grid = gridOf(rows);
    const core::EliminationTrace stopped = core::traceDeterminant(std::to_string(grid.colCount()), grid, ',');
    QCOMPARE(int(stopped.failure), int(core::TraceFailure::ZeroPivot));
    const core::EliminationTrace t = core::continueWithExchanges(stopped);
    QCOMPARE(int(t.kind), kind);
    QCOMPARE(t.inProduct, inProduct);
    QCOMPARE(t.row, row);
    QCOMPARE(t.col, col);
    QVERIFY(t.determinant.empty());
}

// The 15-digit continuation leaves a residue of 4,4E-17 where the exact pivot a₃₃⁽²⁾ is 0: the
// exact side exchanges L₃ ↔ L₄ there itself, and says so.
void TestEngine::replayPartsWhereTheExactPivotIsZero()
{
    const core::TextGrid grid = gridOf(QStringLiteral("0|2|2|2 / 2|0,2|2|0 / -1|1,1|0,2|0,7 / 0|0,1|1|-0,3"));
    const core::EliminationTrace stopped = core::traceDeterminant("4", grid, ',');
    QCOMPARE(int(stopped.kind), int(core::FailureKind::ZeroPivot));
    const core::EliminationTrace shown = core::continueWithExchanges(stopped);
    QCOMPARE(shown.stages[0].exchangedWith, 1);
    QCOMPARE(shown.stages[2].exchangedWith, -1);
    const std::optional<core::ExactElimination> e = core::replayExactly(shown);
    QVERIFY(e.has_value());
    QCOMPARE(int(e->divergences.size()), 1);
    const core::ExactDivergence& d = e->divergences.front();
    QCOMPARE(d.stage, 2);
    QCOMPARE(QString::fromStdString(d.shownPivot), QStringLiteral("4,44522890719057E-17"));
    QVERIFY(d.exactZero);
    QCOMPARE(d.exchangeWith, 3);
    QCOMPARE(exchangesOf(*e), QStringLiteral("1|-1|3"));
    QCOMPARE(e->exchanges, 2);
    // The exact side's own product: the matrix's determinant, with its own two exchanges.
    QCOMPARE(QString::fromStdString(e->determinant.get_str()), QStringLiteral("-9/5"));
    // The command's own trace stops at its zero pivot, and so does the exact side, in step.
    const std::optional<core::ExactElimination> own = core::replayExactly(stopped);
    QVERIFY(own.has_value() && own->divergences.empty());
    QCOMPARE(own->zeroPivot, 0);
}

namespace {

// Entries with one decimal and rows that are sums of others: zero pivots, exact and at the
// rounding's level, come up often.
core::TextGrid gridWithZeroPivots(reference::Random& random, int n)
{
    static const char* const entries[] = { "0", "0", "1", "-1", "2", "0,1", "0,2", "0,3", "-0,7", "1,1", "0,6" };
    core::TextGrid grid(n, n);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            grid.setCell(c, r, entries[random.below(std::size(entries))]);
    if (random.chance(40))
        grid.setCell(0, 0, "0");
    if (random.chance(70)) { // a row a combination of two others, in decimals
        static const char* const factors[] = { "1", "0,1", "0,3", "0,7", "1,1", "-0,2" };
        const int to = int(random.between(1, n - 1)), a = int(random.below(std::uint64_t(to)));
        const int b = int(random.below(std::uint64_t(n)));
        const mpq_class f = *core::readExactNumber(factors[random.below(std::size(factors))], ',');
        for (int c = 0; c < n; ++c) {
            const mpq_class sum = f * *core::readExactNumber(grid.cell(c, a), ',')
                + *core::readExactNumber(grid.cell(c, b == to ? a : b), ',');
            grid.setCell(c, to, core::exactText(sum, 15, ',').text);
        }
    }
    return grid;
}

bool zeroText(const std::string& text)
{
    return core::readNumber(text, ',') == core::Number(0);
}

} // namespace

// Wherever both pivots are not 0, the exact side makes the exchanges the shown side made, up to
// the first stage where it needs one of its own; and every stage where one pivot is 0 and the
// other is not is among the divergences, and nothing else is.
void TestEngine::replayTellsEveryDivergence()
{
    reference::Random random(0x3e91u);
    int diverged = 0;
    for (int g = 0; g < reference::casesOf(100'000); ++g) {
        const int n = int(random.between(3, 4));
        const core::TextGrid grid = gridWithZeroPivots(random, n);
        const core::EliminationTrace stopped = core::traceDeterminant(std::to_string(n), grid, ',');
        if (stopped.failure != core::TraceFailure::ZeroPivot)
            continue;
        const core::EliminationTrace shown = core::continueWithExchanges(stopped);
        const std::optional<core::ExactElimination> e = core::replayExactly(shown);
        const std::string where = "grid " + std::to_string(g) + " " + reference::seedNote() + ": "
            + core::toString(grid);
        QVERIFY2(e.has_value(), where.c_str());
        std::size_t next = 0; // the divergence expected next
        for (std::size_t k = 0; k < e->stages.size() && k < shown.stages.size(); ++k) {
            const int kk = int(k);
            const std::vector<mpq_class>& before = k == 0 ? e->start : e->stages[k - 1].after;
            const core::CellTexts& shownBefore = k == 0 ? shown.start : shown.stages[k - 1].after;
            const bool exactZero = sgn(before[std::size_t(kk * n + kk)]) == 0;
            const bool shownIsZero = zeroText(shown.cell(shownBefore, kk, kk));
            const bool told = next < e->divergences.size() && e->divergences[next].stage == kk;
            const bool sameExchange = e->stages[k].exchangedWith == shown.stages[k].exchangedWith;
            if (exactZero != shownIsZero) {
                QVERIFY2(told && e->divergences[next].exactZero == exactZero, where.c_str());
                ++diverged;
            } else {
                // Both 0: told only where the exact side needs another row than the shown one took.
                QVERIFY2(told != sameExchange, where.c_str());
                if (!exactZero)
                    QVERIFY2(e->stages[k].exchangedWith == -1, where.c_str());
            }
            next += told;
            if (!sameExchange)
                break; // from here on the two eliminations follow different rows
        }
        // Nothing told beyond: unless at the stage where the exact side found only zeros and stopped.
        QVERIFY2(next == e->divergences.size()
                || (next + 1 == e->divergences.size() && e->divergences[next].stage == e->zeroPivot),
            where.c_str());
    }
    qInfo("%d divergences, %s", diverged, reference::seedNote().c_str());
    // The grids make the case the test is for.
    QVERIFY2(diverged > reference::casesOf(100'000) / 2000, std::to_string(diverged).c_str());
}

QTEST_APPLESS_MAIN(TestEngine)
#include "tst_engine.moc"
