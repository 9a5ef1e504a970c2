// The size rule for exact work: which matrices of texts the exact side of the steps, the condition
// number and practice take on, and which cell a matrix that is no matrix of numbers is told by.

#include "core/determinant/exactmatrix.h"

#include "tests/support/grids.h"

#include <QObject>
#include <QTest>

#include <string>
#include <vector>

using Outcome = core::ExactMatrix::Outcome;
// Lets the enum travel through the test table, whose columns are stored as QVariant.
Q_DECLARE_METATYPE(Outcome)

namespace {

// The grid is asked column first, but the cells come out row by row, the order in which the exact
// reading's row and col are checked.
std::vector<std::string> cellsOf(const QString& rows)
{
    const core::TextGrid grid = gridtest::gridOf(rows);
    std::vector<std::string> cells;
    for (int r = 0; r < grid.rowCount(); ++r)
        for (int c = 0; c < grid.colCount(); ++c)
            cells.push_back(grid.cell(c, r));
    return cells;
}

QString repeated(const QString& cell, int order)
{
    QStringList rows;
    for (int r = 0; r < order; ++r) {
        QStringList row;
        for (int c = 0; c < order; ++c)
            row << cell;
        rows << row.join(QLatin1Char('|'));
    }
    return rows.join(QStringLiteral(" / "));
}

} // namespace

class TestExactMatrix : public QObject {
    Q_OBJECT
private slots:
    void sizeRule_data();
    void sizeRule();
};

void TestExactMatrix::sizeRule_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    // 65 characters: "1," and 63 zeros. Its first 64 still mean 1, so the length alone separates
    // the two rows that use it.
    const QString long65 = QStringLiteral("1,") + QString(63, QLatin1Char('0'));
    QTest::newRow("15-digit texts") << "1,23456789012345E-7|2 / -3|4,5" << Outcome::Value << -1 << -1;
    QTest::newRow("an entry of 10^600 fits") << "1E600|0 / 0|1" << Outcome::Value << -1 << -1;
    QTest::newRow("an entry of 10^610 is too large") << "1E610|0 / 0|1" << Outcome::TooLarge << -1 << -1;
    QTest::newRow("a text of 64 characters fits")
        << long65.left(64) + "|0 / 0|1" << Outcome::Value << -1 << -1;
    QTest::newRow("a text of 65 is too long") << long65 + "|0 / 0|1" << Outcome::TooLarge << -1 << -1;
    // 100 entries of 10^-50: about 170 bits each, 17,000 in all.
    QTest::newRow("all together too far from 1")
        << repeated(QStringLiteral("1E-50"), 10) << Outcome::TooLarge << -1 << -1;
    // 10^40 takes about 133 bits, so the 100 entries come to some 13,300. The limit on the total
    // lies between this row and the one above.
    QTest::newRow("the same of 10^-40 fits")
        << repeated(QStringLiteral("1E-40"), 10) << Outcome::Value << -1 << -1;
    // Row and column count from 0: the empty cell is the first of the second row.
    QTest::newRow("an empty cell") << "1|2 / |4" << Outcome::Unreadable << 1 << 0;
    // An unreadable cell outranks a size problem even when it comes later, so the reading can't
    // settle on TooLarge at the first large entry.
    QTest::newRow("no number after a value too large: told first")
        << "1E700|2 / 3|x" << Outcome::Unreadable << 1 << 1;
    // 1.5 is the unreadable cell here, because the separator is a comma.
    QTest::newRow("no number after a text too long: told first")
        << long65 + "|2 / 3|1.5" << Outcome::Unreadable << 1 << 1;
}

void TestExactMatrix::sizeRule()
{
    QFETCH(QString, rows);
    QFETCH(Outcome, outcome);
    QFETCH(int, row);
    QFETCH(int, col);
    const std::vector<std::string> cells = cellsOf(rows);
    // The order is the number of row separators plus one, so the tables must hold square matrices.
    const int order = rows.count(QStringLiteral(" / ")) + 1;
    const core::ExactMatrix matrix = core::readExactMatrix(cells, order, ',');
    QCOMPARE(matrix.outcome, outcome);
    QCOMPARE(matrix.row, row);
    QCOMPARE(matrix.col, col);
    // On any outcome but Value the matrix must hand over no values at all, not those read so far.
    QCOMPARE(matrix.values.size(), outcome == Outcome::Value ? cells.size() : std::size_t(0));
}

QTEST_APPLESS_MAIN(TestExactMatrix)
#include "tst_exactmatrix.moc"
