/*
 * Checks a grid of texts whose shown counts are separate from the cells it stores: writes beyond
 * the counts are kept hidden and appear once the grid grows. The first tests cover addresses,
 * counts and clearing, including which hidden cells each clear reaches. The later ones attach an
 * observer and compare the exact list of events. Outside a batch a write is reported by itself;
 * inside batches the reports are held back and become one when the outermost batch ends.
 */
#include "core/matrix/textgrid.h"
#include "tests/support/grids.h"

#include <QObject>
#include <QStringList>
#include <QTest>

#include <new>
#include <utility>

using core::TextGrid;
using gridtest::shown;

namespace {

// Writes one text per cell of a rows × cols block, "cR.C", so any misplaced cell shows.
void fillBlock(TextGrid& grid, int cols, int rows)
{
    // Writes go past the grid's counts when the block is larger, which is how several tests plant
    // hidden cells.
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col)
            grid.setCell(col, row, "c" + std::to_string(row) + "." + std::to_string(col));
}

// Keeps the events as texts in order of arrival, so one list comparison checks their number, order
// and arguments together.
class RecordingObserver : public core::TextGridObserver {
public:
    QStringList events;
    void cellChanged(int col, int row) override { events << QStringLiteral("cell %1,%2").arg(col).arg(row); }
    void cellsChanged() override { events << QStringLiteral("cells"); }
    void countsAboutToChange(int newCols, int newRows) override
    {
        events << QStringLiteral("about %1x%2").arg(newCols).arg(newRows);
    }
    void countsChanged() override { events << QStringLiteral("counts"); }
};

} // namespace

class TestTextGrid : public QObject {
    Q_OBJECT
private slots:
    void neverWrittenCellIsEmpty();
    void hiddenWriteShowsWhenGridGrows();
    void growingKeepsEveryCellAtItsAddress();
    void writesTakenFromTheGridItself();
    void countAtOrBelowZeroBecomesOne_data();
    void countAtOrBelowZeroBecomesOne();
    void clearColumnStopsAtRowCount();
    void clearRowReachesBeyondColCount();
    void clearAllEmptiesHiddenCells();
    void writesOutsideBatchNotifyEachCell();
    void nestedBatchNotifiesOnceAtTheEnd();
    void batchWithoutChangesIsSilent();
    void clearsNotifyOnce();
    void countChangeIsAnnounced();
    void observerFailingAtTheBatchEndHearsOfItAgain();
};

void TestTextGrid::neverWrittenCellIsEmpty()
{
    TextGrid grid(3, 3);
    grid.setCell(1, 1, "x");
    QCOMPARE(grid.cell(2, 2), std::string());
    // Reading far outside the stored cells is allowed and gives an empty text; it neither throws
    // nor grows the grid.
    QCOMPARE(grid.cell(50, 70), std::string());
    QCOMPARE(shown(grid), QStringLiteral("|| / |x| / ||"));
}

void TestTextGrid::hiddenWriteShowsWhenGridGrows()
{
    TextGrid grid; // one cell shown
    // The write must not raise the counts: a hidden cell stays hidden until setColCount and
    // setRowCount reach it.
    grid.setCell(2, 1, "7,5");
    QCOMPARE(grid.colCount(), 1);
    QCOMPARE(grid.rowCount(), 1);
    QCOMPARE(shown(grid), QString());
    QCOMPARE(grid.cell(2, 1), std::string("7,5"));

    grid.setColCount(3);
    grid.setRowCount(2);
    QCOMPARE(shown(grid), QStringLiteral("|| / ||7,5"));
}

void TestTextGrid::growingKeepsEveryCellAtItsAddress()
{
    TextGrid grid(2, 2);
    fillBlock(grid, 2, 3);
    grid.setCell(6, 0, "wide"); // re-lays the store wider
    // Growth in the other direction. Cells addressed by row and column must not shift when the
    // width changes; a cell found by its old offset would turn up elsewhere, and its name would
    // tell.
    grid.setCell(0, 9, "tall");
    grid.setColCount(7);
    grid.setRowCount(3);
    QVERIFY2(shown(grid) == QStringLiteral("c0.0|c0.1|||||wide / c1.0|c1.1||||| / c2.0|c2.1|||||"),
        qPrintable(shown(grid)));
    QCOMPARE(grid.cell(0, 9), std::string("tall"));
}

// A cell's text written elsewhere in the same grid, also when that write grows the store.
void TestTextGrid::writesTakenFromTheGridItself()
{
    TextGrid grid(2, 2);
    grid.setCell(0, 0, "a text longer than any short-string buffer");
    grid.setCell(1, 0, "short");
    // The source text lives in the store that this write enlarges, so it has to survive until the
    // copy is made.
    grid.setCell(40, 30, grid.cell(0, 0));
    // A short text usually sits inside the string object itself, so it moves when the store moves,
    // whereas the characters of a long one stay put on the heap. Hence both lengths are tried.
    grid.setCell(41, 30, grid.cell(1, 0));
    // Source and target are the same cell: the view covers the tail of the text being replaced,
    // and short must become ort.
    grid.setCell(1, 0, std::string_view(grid.cell(1, 0)).substr(2));
    QCOMPARE(grid.cell(40, 30), std::string("a text longer than any short-string buffer"));
    QCOMPARE(grid.cell(41, 30), std::string("short"));
    QCOMPARE(grid.cell(1, 0), std::string("ort"));
}

void TestTextGrid::countAtOrBelowZeroBecomesOne_data()
{
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("expected");
    QTest::newRow("zero") << 0 << 1;
    QTest::newRow("negative") << -4 << 1;
    QTest::newRow("one") << 1 << 1;
    QTest::newRow("ten") << 10 << 10;
}

void TestTextGrid::countAtOrBelowZeroBecomesOne()
{
    QFETCH(int, requested);
    QFETCH(int, expected);
    TextGrid grid(5, 5);
    grid.setColCount(requested);
    grid.setRowCount(requested);
    QCOMPARE(grid.colCount(), expected);
    QCOMPARE(grid.rowCount(), expected);
    // The constructor has to apply the same lower limit of 1 as the setters.
    QCOMPARE(TextGrid(requested, requested).colCount(), expected);
    QCOMPARE(TextGrid(requested, requested).rowCount(), expected);
}

void TestTextGrid::clearColumnStopsAtRowCount()
{
    TextGrid grid(3, 2);
    fillBlock(grid, 3, 4); // rows 2 and 3 hidden
    // Clears down to the row count, 2, so the hidden rows 2 and 3 keep their texts. clearRow
    // behaves differently and empties hidden columns too.
    grid.clearColumn(1);
    QCOMPARE(grid.cell(1, 0), std::string());
    QCOMPARE(grid.cell(1, 1), std::string());
    QCOMPARE(grid.cell(1, 2), std::string("c2.1"));
    QCOMPARE(grid.cell(1, 3), std::string("c3.1"));
    QCOMPARE(grid.cell(0, 0), std::string("c0.0"));
    QCOMPARE(grid.cell(2, 1), std::string("c1.2"));
}

void TestTextGrid::clearRowReachesBeyondColCount()
{
    TextGrid grid(2, 2);
    fillBlock(grid, 5, 2); // columns 2 to 4 hidden
    grid.clearRow(0);
    for (int col = 0; col < 5; ++col)
        QCOMPARE(grid.cell(col, 0), std::string());
    QCOMPARE(grid.cell(4, 1), std::string("c1.4"));
}

void TestTextGrid::clearAllEmptiesHiddenCells()
{
    TextGrid grid(2, 2);
    fillBlock(grid, 4, 4);
    // Hidden cells must go as well, or they would come back when the counts are raised below.
    grid.clearAll();
    grid.setColCount(4);
    grid.setRowCount(4);
    QCOMPARE(shown(grid), QStringLiteral("||| / ||| / ||| / |||"));
    grid.setCell(3, 3, "z"); // the store still takes writes after a clear
    QCOMPARE(grid.cell(3, 3), std::string("z"));
}

void TestTextGrid::writesOutsideBatchNotifyEachCell()
{
    TextGrid grid(2, 2);
    RecordingObserver observer;
    grid.setObserver(&observer);
    grid.setCell(1, 0, "a");
    grid.setCell(1, 0, "a"); // an echo of the same text is still a write
    // Hidden cells are reported like shown ones, with their own address.
    grid.setCell(5, 5, "hidden");
    QCOMPARE(observer.events, QStringList({ "cell 1,0", "cell 1,0", "cell 5,5" }));
}

void TestTextGrid::nestedBatchNotifiesOnceAtTheEnd()
{
    TextGrid grid(3, 3);
    RecordingObserver observer;
    grid.setObserver(&observer);
    {
        TextGrid::Batch outer(grid);
        grid.setCell(0, 0, "1");
        {
            TextGrid::Batch inner(grid);
            fillBlock(grid, 3, 3);
        }
        // The end of the inner batch must stay silent, because the outer one is still open.
        QVERIFY2(observer.events.isEmpty(), qPrintable(observer.events.join(", ")));
        grid.setCell(2, 2, "9");
    }
    QCOMPARE(observer.events, QStringList({ "cells" }));
    // Once the outer batch has closed, single writes are reported one by one again.
    grid.setCell(0, 1, "after");
    QCOMPARE(observer.events, QStringList({ "cells", "cell 0,1" }));
}

void TestTextGrid::batchWithoutChangesIsSilent()
{
    TextGrid grid(3, 3);
    RecordingObserver observer;
    grid.setObserver(&observer);
    {
        TextGrid::Batch batch(grid);
        // A clear that finds nothing to empty does not count as a change, so the batch has nothing
        // to report.
        grid.clearAll(); // nothing stored, nothing changes
    }
    QVERIFY2(observer.events.isEmpty(), qPrintable(observer.events.join(", ")));
}

void TestTextGrid::clearsNotifyOnce()
{
    TextGrid grid(3, 3);
    // Filled before the observer is attached, so these nine writes are not in the list. Each clear
    // below still finds texts to remove: after column 0 and row 1 are gone, four cells remain for
    // clearAll.
    fillBlock(grid, 3, 3);
    RecordingObserver observer;
    grid.setObserver(&observer);
    grid.clearColumn(0);
    grid.clearRow(1);
    grid.clearAll();
    QCOMPARE(observer.events, QStringList({ "cells", "cells", "cells" }));
}

void TestTextGrid::countChangeIsAnnounced()
{
    TextGrid grid(3, 3);
    RecordingObserver observer;
    grid.setObserver(&observer);
    grid.setColCount(5);
    // The announcement carries the corrected count, 1 and not 0, together with the unchanged
    // column count 5.
    grid.setRowCount(0);
    grid.setRowCount(1); // already 1: no change, no event
    QCOMPARE(observer.events, QStringList({ "about 5x3", "counts", "about 5x1", "counts" }));
}

// A batch ends in a destructor, which must not throw: an observer that runs out of memory
// there is told again when the next batch ends.
void TestTextGrid::observerFailingAtTheBatchEndHearsOfItAgain()
{
    class FailingOnce : public RecordingObserver {
    public:
        bool fail = true;
        void cellsChanged() override
        {
            // exchange clears the flag before the throw, so the second call goes through to the
            // recording.
            if (std::exchange(fail, false))
                throw std::bad_alloc();
            RecordingObserver::cellsChanged();
        }
    };
    TextGrid grid(2, 2);
    FailingOnce observer;
    grid.setObserver(&observer);
    {
        TextGrid::Batch batch(grid);
        grid.setCell(0, 0, "a");
    }
    // The exception was swallowed, since one leaving a destructor would end the program, and
    // nothing was recorded.
    QCOMPARE(observer.events, QStringList());
    {
        // No write happens in this batch; the event it sends is the one still owed from the failed
        // report.
        TextGrid::Batch batch(grid);
    }
    QCOMPARE(observer.events, QStringList({ "cells" }));
}

QTEST_APPLESS_MAIN(TestTextGrid)
#include "tst_textgrid.moc"
