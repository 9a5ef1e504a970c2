// The cell that an unreadable text came from, as the determinant command reports it: the one
// whose text its error names, whichever cells of the matrix hold no number.

#include "core/matrix/cellmatrix.h"
#include "core/determinant/determinant.h"
#include "core/number/errors.h"
#include "core/determinant/elimination.h"
#include "tests/support/grids.h"

#include <QObject>
#include <QTest>

#include <optional>
#include <string>

using gridtest::gridOf;

class TestUnreadable : public QObject {
    Q_OBJECT
private slots:
    void firstUnreadableCell_data();
    void firstUnreadableCell();
};

void TestUnreadable::firstUnreadableCell_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("col"); // -1: none
    QTest::addColumn<int>("row");
    QTest::newRow("all numbers") << "1|2 / 3|4" << 2 << -1 << -1;
    QTest::newRow("order 1") << "x" << 1 << 0 << 0;
    QTest::newRow("order 0 reads nothing") << "x" << 0 << -1 << -1;
    QTest::newRow("below the pivot before the pivot") << "a|1 / b|2" << 2 << 0 << 1;
    QTest::newRow("pivot row before the row below") << "1|a / 2|b" << 2 << 1 << 0;
    QTest::newRow("row below, column by column") << "1|2|3 / 4|5|b / 6|a|7" << 3 << 2 << 1;
    QTest::newRow("last row's first element after row 1") << "1|2|3 / 4|5|6 / x|7|y" << 3 << 0 << 2;
    QTest::newRow("empty cell") << "1|2 / 3|" << 2 << 1 << 1;
    QTest::newRow("comma, not a point") << "1|0.5 / 3|4" << 2 << 1 << 0;
    QTest::newRow("beyond the order is not read") << "1|2|x / 3|4|y / z|w|v" << 2 << -1 << -1;
}

void TestUnreadable::firstUnreadableCell()
{
    QFETCH(QString, rows);
    QFETCH(int, order);
    QFETCH(int, col);
    QFETCH(int, row);
    core::TextGrid grid = gridOf(rows);

    // The command itself says where it stopped (order 1 on the general path).
    std::int32_t ordemAtual = 0;
    core::CellMatrix matCalculo;
    double multiplicador = 0;
    std::string det;
    const std::string orderText = order == 1 ? "01" : std::to_string(order);
    std::optional<core::CellAt> found;
    std::optional<QString> message;
    try {
        core::computeDeterminant(
            orderText, grid, false, ',', { ordemAtual, matCalculo, multiplicador, det }, &found);
    } catch (const core::ConversionError& error) {
        message = QString::fromStdString(error.message());
    }
    if (col < 0) {
        QVERIFY(!message);
        QVERIFY(!found);
        return;
    }
    QVERIFY(message);
    QVERIFY(found);
    QCOMPARE(found->col, col);
    QCOMPARE(found->row, row);
    // It is the text that the error names, and the cell that the steps' trace marks.
    QCOMPARE(*message,
        QStringLiteral("'%1' is not a valid floating point value").arg(QString::fromStdString(grid.cell(col, row))));
    const core::EliminationTrace trace = core::traceDeterminant(orderText, grid, ',');
    QCOMPARE(int(trace.failure), int(core::TraceFailure::Unreadable));
    QCOMPARE(trace.col, col);
    QCOMPARE(trace.row, row);
}

QTEST_APPLESS_MAIN(TestUnreadable)
#include "tst_unreadable.moc"
