// The elimination under a chosen arithmetic and pivoting rule: grids worked by hand in t-digit
// arithmetic (rounding and truncation) and in the command's texts, with the growth factor,
// the exchanges and the first stage's multipliers; and the comparison of the strategies.

#include "core/determinant/strategies.h"

#include <QStringList>
#include <QTest>

namespace {

// "a|b / c|d" as cell texts by row.
core::CellTexts cellsOf(const QString& rows, int& order)
{
    // The order is the number of rows; nothing checks that each row has as many cells, so the
    // grids must be square.
    core::CellTexts cells;
    const QStringList lines = rows.split(QStringLiteral(" / "));
    order = int(lines.size());
    for (const QString& line : lines)
        for (const QString& cell : line.split(QLatin1Char('|')))
            cells.push_back(cell.toStdString());
    return cells;
}

// 1 on the diagonal, −1 below it, 1 in the last column: partial pivoting doubles the last
// column at every stage.
QString doublingMatrix(int n)
{
    QStringList rows;
    for (int r = 0; r < n; ++r) {
        QStringList row;
        for (int c = 0; c < n; ++c)
            row << (c == n - 1 || c == r ? QStringLiteral("1") : c < r ? QStringLiteral("-1") : QStringLiteral("0"));
        rows << row.join(QLatin1Char('|'));
    }
    return rows.join(QStringLiteral(" / "));
}

// Its exact determinant is −2: 0,001 · (6 − 6) − 4 · (9 − 8) + 2 · (9 − 8). The tiny first pivot
// makes the multipliers 3000 and 4000, which swamp the other entries when only three digits are
// kept.
const QString kSmallPivot = QStringLiteral("0,001|4|2 / 3|2|2 / 4|3|3");

core::LabChoice choiceOf(const QString& arithmetic, int digits, const QString& pivoting)
{
    core::LabChoice c;
    // The last branch takes every other word, so "round" is not tested for by name, and neither is
    // "complete" below.
    c.arithmetic = arithmetic == QLatin1String("texts") ? core::LabArithmetic::Texts
        : arithmetic == QLatin1String("cut")            ? core::LabArithmetic::Truncation
        : arithmetic == QLatin1String("exact")          ? core::LabArithmetic::Exact
                                                        : core::LabArithmetic::Rounding;
    c.digits = digits;
    c.pivoting = pivoting == QLatin1String("none") ? core::Pivoting::None
        : pivoting == QLatin1String("zero")        ? core::Pivoting::ExchangeAtZero
        : pivoting == QLatin1String("partial")     ? core::Pivoting::Partial
                                                   : core::Pivoting::Complete;
    return c;
}

// The multipliers stay in the number format of the chosen arithmetic, so the tables check trailing
// zeros and exponents too. No operations give an empty text.
QString joined(const std::vector<core::PivotedOperation>& operations)
{
    QStringList out;
    for (const core::PivotedOperation& op : operations)
        out << QString::fromStdString(op.multiplier);
    return out.join(QLatin1Char(' '));
}

} // namespace

// The table runs whole eliminations and checks their results. The two tests after it look at
// single stages and failures, and at the comparison built from several such runs.
class TestStrategies : public QObject {
    Q_OBJECT
private slots:
    void eliminationWorkedByHand_data();
    void eliminationWorkedByHand();
    void stagesWithASmallPivot();
    void comparisonRows();
};

void TestStrategies::eliminationWorkedByHand_data()
{
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("arithmetic");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("pivoting");
    QTest::addColumn<QString>("determinant"); // empty: it fails
    QTest::addColumn<QString>("growth");
    QTest::addColumn<int>("exchanges"); // -1: not checked
    QTest::addColumn<QString>("multipliers"); // of the first stage
    const auto row = [](const char* name, const QString& grid, const char* arithmetic, int digits,
                         const char* pivoting, const char* det, const char* growth, int exchanges,
                         const char* multipliers) {
        QTest::newRow(name) << grid << QString::fromLatin1(arithmetic) << digits << QString::fromLatin1(pivoting)
                            << QString::fromUtf8(det) << QString::fromUtf8(growth) << exchanges
                            << QString::fromUtf8(multipliers);
    };
    // The rounded second stage gives −8000 + 1,33 · 6000 = −20, where exact work leaves about
    // 0,04. The pivots 0,001, −12000 and −20 then multiply to 240 instead of −2. The growth is
    // 16000/4 = 4000.
    row("t=3 rounding, no pivoting", kSmallPivot, "round", 3, "none", "240", "4000", 0, "3,00E3 4,00E3");
    // The pivots are 4, 4 and −0,125, with the product −2. Two exchanges cancel in the sign, and
    // no entry grows beyond the 4 of the start.
    row("t=3 rounding, partial", kSmallPivot, "round", 3, "partial", "-2,00", "1", 2, "0,750 0,000250");
    // The largest entry first in reading order is the 4 of row 1: a column exchange, then rows;
    // a₃₃⁽²⁾ = 1 − fl(1,5 · 0,75) = 1 − 1,13 costs the last digit.
    row("t=3 rounding, complete", kSmallPivot, "round", 3, "complete", "-2,08", "1", 2, "0,500 0,750");
    // Cut where rounded: a₂₂ = −11998 is −1,19E4, and the second multiplier −1,33 from −1,336.
    row("t=3 truncation, no pivoting", kSmallPivot, "cut", 3, "none", "357", "3980", 0, "3,00E3 4,00E3");
    // Cutting makes 3,99925 into 3,99 where rounding gives 4,00. The last pivot becomes −0,126,
    // and 15,9 · −0,126 = −2,0034 is still cut to −2,00.
    row("t=3 truncation, partial", kSmallPivot, "cut", 3, "partial", "-2,00", "1", 2, "0,750 0,000250");
    // The largest entry is 15997, and 15997/4 = 3999,25 is expected as the shortened text 4000.
    row("exact, no pivoting", kSmallPivot, "exact", 0, "none", "-2", "4000", 0, "3000 4000");
    // The last column runs 1, 2, 4 up to 2^9 = 512, which is both the last pivot and the growth.
    // No rows move, because a −1 below only ties with the pivot 1.
    row("order 10, partial", doublingMatrix(10), "round", 4, "partial", "512,0", "512", 0,
        "-1,000 -1,000 -1,000 -1,000 -1,000 -1,000 -1,000 -1,000 -1,000");
    // Searching the whole remaining matrix brings the doubled column in early, and the growth
    // stays at 2. The count of exchanges is left open.
    row("order 10, complete", doublingMatrix(10), "round", 4, "complete", "512,0", "2", -1,
        "-1,000 -1,000 -1,000 -1,000 -1,000 -1,000 -1,000 -1,000 -1,000");
    // The texts carry no padding zeros, unlike the 512,0 of the 4-digit arithmetic.
    row("order 10, 15-digit texts, partial", doublingMatrix(10), "texts", 15, "partial", "512", "512", 0,
        "-1 -1 -1 -1 -1 -1 -1 -1 -1");
    // A failed elimination has neither determinant nor growth, so both are expected empty.
    row("zero pivot, none stops", QStringLiteral("0|1 / 1|0"), "round", 3, "none", "", "", 0, "");
    row("zero pivot, exchanged", QStringLiteral("0|1 / 1|0"), "round", 3, "zero", "-1,00", "1", 1, "0");
    // A column with nothing to exchange is a result, determinant 0, and not a failure.
    row("column of zeros", QStringLiteral("0|1 / 0|2"), "round", 3, "partial", "0", "1", 0, "");
    // The entry is brought to t digits even though no stage runs. The half goes up: 2,345 becomes
    // 2,35.
    row("order 1", QStringLiteral("2,345"), "round", 3, "partial", "2,35", "1", 0, "");
}

void TestStrategies::eliminationWorkedByHand()
{
    QFETCH(QString, grid);
    QFETCH(QString, arithmetic);
    QFETCH(int, digits);
    QFETCH(QString, pivoting);
    QFETCH(QString, determinant);
    QFETCH(QString, growth);
    QFETCH(int, exchanges);
    QFETCH(QString, multipliers);
    int n = 0;
    const core::CellTexts cells = cellsOf(grid, n);
    const core::PivotedTrace t = core::tracePivoted(cells, n, ',', choiceOf(arithmetic, digits, pivoting));
    QCOMPARE(QString::fromStdString(t.determinant), determinant);
    // An empty determinant and a reported failure must go together; neither may occur without the
    // other.
    QCOMPARE(t.failure == core::FailureKind::None, !determinant.isEmpty());
    QCOMPARE(QString::fromStdString(t.growth), determinant.isEmpty() ? QString() : growth);
    if (exchanges >= 0)
        QCOMPARE(t.exchanges(), exchanges);
    // With order 1 or a zero column there may be no stage to take the first from, so an empty list
    // stands in for its operations.
    QCOMPARE(joined(t.stages.empty() ? std::vector<core::PivotedOperation> {} : t.stages.front().operations),
        multipliers);
    // The results alone, for the comparison, are the same.
    const core::PivotedTrace quick
        = core::tracePivoted(cells, n, ',', choiceOf(arithmetic, digits, pivoting), false);
    // The last argument false leaves out the stages, but it must not change the numbers.
    QCOMPARE(quick.determinant, t.determinant);
    QCOMPARE(quick.growth, t.growth);
    QVERIFY(quick.stages.empty());
}

// What the steps show of the matrix whose first pivot is 0,001: the entries in their t digits, the pivots, where a
// zero pivot stops.
void TestStrategies::stagesWithASmallPivot()
{
    int n = 0;
    const core::CellTexts cells = cellsOf(kSmallPivot, n);
    const core::PivotedTrace none = core::tracePivoted(cells, n, ',', choiceOf(QStringLiteral("round"), 3, QStringLiteral("none")));
    // The start is already held in the t digits of the arithmetic, not as typed.
    QCOMPARE(none.start.front(), std::string("0,00100"));
    QCOMPARE(none.stages.size(), std::size_t(2));
    const core::CellTexts& first = none.stages[0].after;
    // 2 − 3000 · 4 = −11998, which is −1,20E4 in three digits.
    QCOMPARE(QString::fromStdString(none.cell(first, 1, 1)), QStringLiteral("-1,20E4"));
    QCOMPARE(QString::fromStdString(none.cell(first, 1, 2)), QStringLiteral("-6,00E3"));
    QCOMPARE(QString::fromStdString(none.cell(first, 2, 1)), QStringLiteral("-1,60E4"));
    QCOMPARE(QString::fromStdString(none.cell(first, 2, 2)), QStringLiteral("-8,00E3"));
    // An eliminated entry is written as a plain 0, without padding to t digits.
    QCOMPARE(QString::fromStdString(none.cell(first, 1, 0)), QStringLiteral("0"));
    QCOMPARE(joined(none.stages[1].operations), QStringLiteral("1,33"));
    QCOMPARE(QString::fromStdString(none.cell(none.stages[1].after, 2, 2)), QStringLiteral("-20,0"));
    // The running product of the pivots, rounded at each step: 0,001, then · −12000 = −12, then ·
    // −20 = 240.
    QCOMPARE(none.partials, (std::vector<std::string> { "0,00100", "-12,0", "240" }));
    // The two numbers behind the growth factor: 16000 over 4.
    QCOMPARE(none.largestSeen, std::string("1,60E4"));
    QCOMPARE(none.largestStart, std::string("4,00"));

    const core::PivotedTrace partial
        = core::tracePivoted(cells, n, ',', choiceOf(QStringLiteral("round"), 3, QStringLiteral("partial")));
    QCOMPARE(partial.stages[0].pivotRow, 2);
    QCOMPARE(partial.stages[0].rowExchange, 2);
    // The second stage exchanges again, because 4,00 in the last row outweighs −0,25. The
    // multiplier is then −0,25/4 = −0,0625.
    QCOMPARE(partial.stages[1].pivotRow, 2);
    QCOMPARE(joined(partial.stages[1].operations), QStringLiteral("-0,0625"));
    QCOMPARE(partial.product, std::string("-2,00"));

    const core::PivotedTrace stopped = core::tracePivoted(
        cellsOf(QStringLiteral("1|2|3 / 2|4|1 / 1|1|1"), n), n, ',', choiceOf(QStringLiteral("round"), 3, QStringLiteral("none")));
    // The first stage leaves 0 and −5 in the second row, so the pivot of stage 1 is zero. That
    // stage is still listed, which makes two stages and not one.
    QCOMPARE(stopped.failure, core::FailureKind::ZeroPivot);
    QCOMPARE(stopped.failedStage, 1);
    QCOMPARE(stopped.stages.size(), std::size_t(2));

    const core::PivotedTrace unreadable = core::tracePivoted(
        cellsOf(QStringLiteral("1|x / 2|3"), n), n, ',', choiceOf(QStringLiteral("round"), 3, QStringLiteral("partial")));
    QCOMPARE(unreadable.failure, core::FailureKind::NotANumber);
    QCOMPARE(unreadable.row, 0);
    QCOMPARE(unreadable.col, 1);
    QCOMPARE(unreadable.message, std::string("'x' is not a valid floating point value"));
}

void TestStrategies::comparisonRows()
{
    int n = 0;
    const core::CellTexts cells = cellsOf(kSmallPivot, n);
    // The pivoting in the choice does not select the rows: "zero" is passed, yet the rows are
    // none, partial and complete, in that order.
    const core::StrategyComparison c
        = core::compareStrategies(cells, n, ',', choiceOf(QStringLiteral("round"), 3, QStringLiteral("zero")));
    QCOMPARE(c.rows.size(), std::size_t(3));
    QCOMPARE(c.rows[0].rule, core::Pivoting::None);
    QCOMPARE(c.rows[0].trace.determinant, std::string("240"));
    // |240 − (−2)| / |−2| = 121, so not one digit is right.
    QCOMPARE(c.rows[0].accuracy.relative, std::string("121"));
    QCOMPARE(c.rows[0].accuracy.correctDigits, 0);
    QCOMPARE(c.rows[1].rule, core::Pivoting::Partial);
    QCOMPARE(c.rows[1].accuracy.relative, std::string("0"));
    // The result equals the exact value, and the count of correct digits is then the 3 digits of
    // the arithmetic; with the 15-digit texts below it is 15.
    QCOMPARE(c.rows[1].accuracy.correctDigits, 3);
    QCOMPARE(c.rows[2].rule, core::Pivoting::Complete);
    QCOMPARE(c.exact.decimal, std::string("-2"));

    // A strategy that meets a zero pivot has no result; the others still compare.
    const core::StrategyComparison zero = core::compareStrategies(
        cellsOf(QStringLiteral("1|2|3 / 2|4|1 / 1|1|1"), n), n, ',', choiceOf(QStringLiteral("texts"), 15, QStringLiteral("partial")));
    QCOMPARE(zero.rows[0].trace.failure, core::FailureKind::ZeroPivot);
    QCOMPARE(zero.rows[0].trace.failedStage, 1);
    // Without a determinant there is nothing to measure, so the accuracy is marked as not compared
    // instead of holding a number.
    QVERIFY(!zero.rows[0].accuracy.compared);
    QCOMPARE(zero.rows[1].trace.determinant, std::string("-5"));
    QCOMPARE(zero.rows[1].accuracy.correctDigits, 15);
}

QTEST_MAIN(TestStrategies)
#include "tst_strategies.moc"
