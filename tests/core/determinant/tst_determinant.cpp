/*
 * Checks the determinant command by its text result and by what it leaves behind: the order, the
 * working matrix, the last multiplier and the grid. A Run supplies those targets filled with
 * recognisable values, so a test can tell a field that was written from one left alone. Tables of
 * cases feed the success and failure tests, and eachPath repeats a test's body for the number
 * types it supplies. Grids and matrices are compared as text, with "|" between cells and " / "
 * between rows.
 */
#include "core/determinant/determinant.h"
#include "core/number/errors.h"

#include "tests/support/paths.h"
#include "tests/support/grids.h"

#include <QObject>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <string>

using core::TextGrid;
using gridtest::gridOf;
using gridtest::shown;
using pathtest::eachPath;

namespace {

// The program state the command works on, with recognisable earlier contents.
struct Run {
    // No case works at order 7, so a 7 afterwards means the command stopped before storing the
    // order.
    std::int32_t ordemAtual = 7;
    core::CellMatrix matCalculo;
    // No elimination in these cases gives 42.5, so finding it afterwards means no multiplier was
    // stored.
    double multiplicador = 42.5;
    std::string detText = "before";

    Run()
    {
        for (auto& row : matCalculo)
            row.fill("old");
    }

    // The tests read results from the Run's own fields after the call, so the returned state
    // refers to them and the Run must outlive it. The initialisers are positional and must follow
    // the member order of DeterminantState.
    core::DeterminantState state() { return { ordemAtual, matCalculo, multiplicador, detText }; }

    // The leading n × n block of the working matrix in the same notation as the grids, so the two
    // can be compared as text. An n larger than the matrix would read past its end.
    QString work(int n) const
    {
        QStringList rows;
        for (int i = 0; i < n; ++i) {
            QStringList cells;
            for (int j = 0; j < n; ++j)
                cells << QString::fromStdString(matCalculo[i][j]);
            rows << cells.join(QLatin1Char('|'));
        }
        return rows.join(QStringLiteral(" / "));
    }
};

} // namespace

class TestDeterminant : public QObject {
    Q_OBJECT
private slots:
    void determinant_data();
    void determinant();
    void orderAtOrBelowZero_data();
    void orderAtOrBelowZero();
    void largestOrder();
    void secondRunOnTriangularDisplay();
    void cellsBeyondTheWorkedBlockStay();
    void failure_data();
    void failure();
};

void TestDeterminant::determinant_data()
{
    // The order is a text because the command parses it itself; that lets the rows try forms such
    // as "01", "+1" and " 2".
    QTest::addColumn<QString>("order");
    QTest::addColumn<char>("separator");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("determinant");
    QTest::addColumn<QString>("triangular");
    QTest::addColumn<double>("multiplier");

    // The multiplier is minus the element below over the pivot: -4/2 = -2 gives row 0|1|1, -8/2 =
    // -4 gives 0|3|5, then -3/1 = -3 gives 0|0|2. The diagonal product is 2 × 1 × 2 = 4, and -3 is
    // the multiplier left over.
    QTest::newRow("3x3 integers") << "3" << ',' << "2|1|1 / 4|3|3 / 8|7|9"
                                  << "4"
                                  << "2|1|1 / 0|1|1 / 0|0|2" << -3.0;
    QTest::newRow("3x3 with halves") << "3" << ',' << "6|2|1 / 3|5|7 / 9|4|8"
                                     << "117"
                                     << "6|2|1 / 0|4|6,5 / 0|0|4,875" << -0.25;
    // As a double, 1/3 is slightly too small, so 1 - 3 × (1/3) leaves 5,55E-17 instead of 0. The
    // lower right cell is kept as 15-digit text, and 3 × 1,66666666666667 gives 5,00000000000001
    // rather than 5.
    QTest::newRow("multiplier rounded to double")
        << "2" << ',' << "3|1 / 1|2"
        << "5,00000000000001"
        << "3|1 / 5,55111512312578E-17|1,66666666666667" << -1.0 / 3.0;
    QTest::newRow("full stop separator") << "2" << '.' << "3|1 / 1|2"
                                         << "5.00000000000001"
                                         << "3|1 / 5.55111512312578E-17|1.66666666666667" << -1.0 / 3.0;
    // The steps are -4, -7 and -6/3 = -2, which leave 0 as the last pivot. No row lies below it,
    // so it enters only the product, 1 × -3 × 0 = 0, and raises no error.
    QTest::newRow("singular, last pivot never divided by") << "3" << ',' << "1|2|3 / 4|5|6 / 7|8|9"
                                                           << "0"
                                                           << "1|2|3 / 0|-3|-6 / 0|0|0" << -2.0;
    QTest::newRow("order 2, exact multiplier: ad - bc") << "2" << ',' << "2|3 / 4|5"
                                                        << "-2"
                                                        << "2|3 / 0|-1" << -2.0;
    // The first row is never rewritten, so "2 " keeps its blank in the display, while the lower
    // row is replaced by computed text.
    QTest::newRow("blanks around a number") << "2" << ',' << "2 |1 / 4| 3"
                                            << "2"
                                            << "2 |1 / 0|1" << -2.0;
    // With one row there is nothing to eliminate: the multiplier stays 42.5 and the cell keeps its
    // text "7,50". Only the determinant passes through a number and comes out as "7,5".
    QTest::newRow("order 1 takes the general path") << "1" << ',' << "7,50"
                                                    << "7,5"
                                                    << "7,50" << 42.5;
    QTest::newRow("order 01") << "01" << ',' << "7,50"
                              << "7,5"
                              << "7,50" << 42.5;
    QTest::newRow("order +1") << "+1" << ',' << "-0,50"
                              << "-0,5"
                              << "-0,50" << 42.5;
    QTest::newRow("order with a leading space") << " 2" << ',' << "3|1 / 6|2"
                                                << "0"
                                                << "3|1 / 0|0" << -2.0;
}

void TestDeterminant::determinant()
{
    QFETCH(QString, order);
    QFETCH(char, separator);
    QFETCH(QString, rows);
    QFETCH(QString, determinant);
    QFETCH(QString, triangular);
    QFETCH(double, multiplier);

    eachPath([&]<class N>() {
        TextGrid grid = gridOf(rows);
        Run run;
        // This run asks for no display and must leave the grid as it was, because the second run
        // below starts from the same grid.
        core::computeDeterminant<N>(order.toStdString(), grid, false, separator, run.state());
        QCOMPARE(QString::fromStdString(run.detText), determinant);
        QCOMPARE(shown(grid), rows); // no display asked for
        const int n = grid.colCount();
        QCOMPARE(run.ordemAtual, n);
        QCOMPARE(run.work(n), triangular);
        QCOMPARE(run.multiplicador, multiplier);

        // A fresh Run, so that the determinant checked below cannot be left over from the first
        // call.
        Run shownRun;
        core::computeDeterminant<N>(order.toStdString(), grid, true, separator, shownRun.state());
        QCOMPARE(QString::fromStdString(shownRun.detText), determinant);
        QCOMPARE(shown(grid), triangular);
    });
}

void TestDeterminant::orderAtOrBelowZero_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<int>("n");
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("negative") << "-3" << -3;
}

// An order of 0 or less is still stored, but no cell is read or copied: the letters in the grid
// would fail as numbers, and the matrix keeps "old". The result is the empty product, 1.
void TestDeterminant::orderAtOrBelowZero()
{
    QFETCH(QString, order);
    QFETCH(int, n);
    eachPath([&]<class N>() {
        TextGrid grid = gridOf(QStringLiteral("x|y / z|w"));
        Run run;
        core::computeDeterminant<N>(order.toStdString(), grid, true, ',', run.state());
        QCOMPARE(run.detText, std::string("1"));
        QCOMPARE(run.ordemAtual, n);
        QCOMPARE(run.work(2), QStringLiteral("old|old / old|old"));
        QCOMPARE(shown(grid), QStringLiteral("x|y / z|w"));
    });
}

// Order 10 fills the working matrix. A = L × U with ones below L's diagonal, so every
// multiplier is -1 and the elimination stays exact: U's row i is 0 … 0, i + 1, …, 10.
void TestDeterminant::largestOrder()
{
    eachPath([&]<class N>() {
        TextGrid grid(10, 10);
        QStringList upper;
        for (int i = 0; i < 10; ++i) {
            QStringList cells;
            for (int j = 0; j < 10; ++j) {
                // setCell takes the column first. In the top left corner the rows are 1 2 3, 1 4 6
                // and 1 4 9; subtracting the first leaves 0 2 3 and 0 2 6, and subtracting the
                // second leaves 0 0 3.
                grid.setCell(j, i, std::to_string((std::min(i, j) + 1) * (j + 1)));
                cells << QString::number(j < i ? 0 : j + 1);
            }
            upper << cells.join(QLatin1Char('|'));
        }
        Run run;
        core::computeDeterminant<N>("10", grid, true, ',', run.state());
        QCOMPARE(run.ordemAtual, 10);
        QCOMPARE(run.multiplicador, -1.0);
        // The pivots are 1 to 10, so their product is 10! = 3628800.
        QCOMPARE(run.detText, std::string("3628800"));
        QCOMPARE(shown(grid), upper.join(QStringLiteral(" / ")));
    });
}

// The second run starts from the displayed 5,55E-17 below the pivot, not from the original 1. Its
// multiplier, about -1,85E-17, is again rounded to a double, so a remainder near 3,79E-33 replaces
// the old one instead of a clean 0. The change to the last cell is too small for 15 digits, so the
// determinant stays the same.
void TestDeterminant::secondRunOnTriangularDisplay()
{
    eachPath([&]<class N>() {
        TextGrid grid = gridOf(QStringLiteral("3|1 / 1|2"));
        Run run;
        core::computeDeterminant<N>("2", grid, true, ',', run.state());
        core::computeDeterminant<N>("2", grid, true, ',', run.state());
        QCOMPARE(run.detText, std::string("5,00000000000001"));
        QCOMPARE(shown(grid), QStringLiteral("3|1 / 3,79468384355048E-33|1,66666666666667"));
    });
}

// The working matrix and the grid outside the order keep what they held.
void TestDeterminant::cellsBeyondTheWorkedBlockStay()
{
    eachPath([&]<class N>() {
        TextGrid grid = gridOf(QStringLiteral("2|1|9 / 4|3|9 / 9|9|9"));
        Run run;
        core::computeDeterminant<N>("2", grid, true, ',', run.state());
        QCOMPARE(run.detText, std::string("2"));
        QCOMPARE(run.work(3), QStringLiteral("2|1|old / 0|1|old / old|old|old"));
        QCOMPARE(shown(grid), QStringLiteral("2|1|9 / 0|1|9 / 9|9|9"));
    });
}

// Each row also gives the state expected after the error, since the command does not undo what it
// wrote. How far each field got shows the step at which it stopped.
void TestDeterminant::failure_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<char>("separator");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("ordemAtual");
    QTest::addColumn<QString>("work");
    QTest::addColumn<double>("multiplier");
    QTest::addColumn<QString>("detText");

    // Nothing written at all.
    QTest::newRow("order not an integer")
        << "" << ',' << "1|2 / 3|4"
        << "'' is not a valid integer value" << 7 << "old|old / old|old" << 42.5 << "before";
    QTest::newRow("order above ten") << "11" << ',' << "1|2 / 3|4"
                                     << "A ordem máxima da matriz é 10" << 7 << "old|old / old|old" << 42.5
                                     << "before";

    // Zero pivots: the multiplier keeps its earlier value.
    QTest::newRow("zero pivot") << "2" << ',' << "0|1 / 1|0"
                                << "Floating point division by zero" << 2 << "0|1 / 1|0" << 42.5 << "before";
    QTest::newRow("zero over zero") << "2" << ',' << "0|0 / 0|0"
                                    << "Invalid floating point operation" << 2 << "0|0 / 0|0" << 42.5
                                    << "before";
    // The first step works with -1 and leaves 0|0|1 and 0|1|2. The second then divides 1 by the
    // pivot 0, so the -1 from the first step remains.
    QTest::newRow("zero pivot at the second step")
        << "3" << ',' << "1|1|1 / 1|1|2 / 1|2|3"
        << "Floating point division by zero" << 3 << "1|1|1 / 0|0|1 / 0|1|2" << -1.0 << "before";
    // The quotient 1E600 would fit the 80-bit range but not a double, which ends near 1,8E308. The
    // error comes before the multiplier is stored.
    QTest::newRow("multiplier too large for a double")
        << "2" << ',' << "1E-300|1 / 1E300|1"
        << "Floating point overflow" << 2 << "1E-300|1 / 1E300|1" << 42.5 << "before";

    // Reading order: element below, pivot, then per column the pivot row before the lower row.
    QTest::newRow("element below named first")
        << "2" << ',' << "a|1 / b|2"
        << "'b' is not a valid floating point value" << 2 << "a|1 / b|2" << 42.5 << "before";
    QTest::newRow("pivot named after element below")
        << "2" << ',' << "a|1 / 2|2"
        << "'a' is not a valid floating point value" << 2 << "a|1 / 2|2" << 42.5 << "before";
    // Here the multiplier -2 is already stored and the first column reduced to 0 before the second
    // column meets "x".
    QTest::newRow("pivot row named before lower row")
        << "2" << ',' << "1|x / 2|y"
        << "'x' is not a valid floating point value" << 2 << "1|x / 0|y" << -2.0 << "before";
    QTest::newRow("lower row named, earlier columns reduced")
        << "2" << ',' << "1|3 / 2|y"
        << "'y' is not a valid floating point value" << 2 << "1|3 / 0|y" << -2.0 << "before";
    QTest::newRow("empty cell") << "2" << ',' << "1|2 / |4"
                                << "'' is not a valid floating point value" << 2 << "1|2 / |4" << 42.5
                                << "before";
    QTest::newRow("full stop in a comma locale")
        << "2" << ',' << "0.5|1 / 1|2"
        << "'0.5' is not a valid floating point value" << 2 << "0.5|1 / 1|2" << 42.5 << "before";
    QTest::newRow("comma in a full stop locale")
        << "2" << '.' << "1|2 / 0,5|1"
        << "'0,5' is not a valid floating point value" << 2 << "1|2 / 0,5|1" << 42.5 << "before";
    // The whole 3 × 3 block is copied first, so cells outside the grid replace "old" with empty
    // text. The multiplier -3 then reduces two columns, 3 to 0 and 4 to -2, before the empty cell
    // of the first row fails.
    QTest::newRow("order beyond the grid reads never-written cells")
        << "3" << ',' << "1|2 / 3|4"
        << "'' is not a valid floating point value" << 3 << "1|2| / 0|-2| / ||" << -3.0 << "before";

    // Failures in the product leave its last partial product.
    QTest::newRow("order 1, empty element")
        << "1" << ',' << ""
        << "'' is not a valid floating point value" << 1 << "" << 42.5 << "1";
    QTest::newRow("order 01, not a number")
        << "01" << ',' << "abc"
        << "'abc' is not a valid floating point value" << 1 << "abc" << 42.5 << "1";
    // The first factor fits and is stored as 1E4000; the second would make 1E8000, beyond the
    // limit near 1,2E4932. The multiplier is 0 over 1E4000, negated, hence -0.0, though QCOMPARE
    // does not tell it from 0.
    QTest::newRow("product beyond the 80-bit range")
        << "2" << ',' << "1E4000|0 / 0|1E4000"
        << "Floating point overflow" << 2 << "1E4000|0 / 0|1E4000" << -0.0 << "1E4000";
}

void TestDeterminant::failure()
{
    QFETCH(QString, order);
    QFETCH(char, separator);
    QFETCH(QString, rows);
    QFETCH(QString, message);
    QFETCH(int, ordemAtual);
    QFETCH(QString, work);
    QFETCH(double, multiplier);
    QFETCH(QString, detText);

    eachPath([&]<class N>() {
        TextGrid grid = gridOf(rows);
        const QString before = shown(grid);
        Run run;
        try {
            core::computeDeterminant<N>(order.toStdString(), grid, true, separator, run.state());
            // Reached only when no error was thrown. QFAIL returns from the lambda, not from the
            // test function, and so skips the checks below.
            QFAIL(qPrintable("no error; determinant " + QString::fromStdString(run.detText)));
        } catch (const core::Error& error) {
            QCOMPARE(QString::fromUtf8(error.what()), message);
        }
        QCOMPARE(run.ordemAtual, ordemAtual);
        // The block's size comes from the expected text: one " / " means two rows. An empty text
        // counts as one row, which suits the order 1 case with an empty cell.
        QCOMPARE(run.work(work.count(QStringLiteral(" / ")) + 1), work);
        QCOMPARE(run.multiplicador, multiplier);
        QCOMPARE(QString::fromStdString(run.detText), detText);
        QCOMPARE(shown(grid), before); // no triangular display after a failure
    });
}

// The tests need no application object, as they handle only texts and numbers. The moc file is
// included below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_APPLESS_MAIN(TestDeterminant)
#include "tst_determinant.moc"
