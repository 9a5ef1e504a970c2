/*
 * Checks the text grid view from the outside: keys, clipboard and context-menu events go in, and
 * the results are read from the core::TextGrid store, the model, the signals and the undo history.
 * Most tests build a Window, which activates itself so that keys can follow the focus between the
 * grid and its cell editor. The two block parsers are tested directly, with the block printed as
 * one string to compare. Slots ending in _data supply the rows for the slot of the same name. The
 * store addresses a cell as (column, row) but the model as (row, column), so the helpers take
 * column first and swap where needed.
 */
#include "core/matrix/textgrid.h"
#include "platform/grid/cellblock.h"
#include "platform/grid/textgridview.h"
#include "tests/support/widgettest.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

// A window holding a field before the grid, so a Tab that escaped the grid would land there.
// Qt's model tester watches the grid's model through every test that uses it: each change of
// counts or cells must keep the model's own rules (indexes, parents, the signals' ranges).
struct Window {
    // Parent of the field, the grid and the model tester, so it is declared first and deletes them
    // when the Window goes.
    QWidget widget;
    QLineEdit* field;
    platform::TextGridView* grid;

    Window(int cols, int rows)
        : field(new QLineEdit(&widget))
        , grid(new platform::TextGridView(&widget))
    {
        auto* layout = new QVBoxLayout(&widget);
        layout->addWidget(field);
        layout->addWidget(grid);
        // A fixed size lets the scroll bar tests know which cell counts fit, whatever the style or
        // the screen.
        grid->setFixedSize(360, 128);
        // Attached before the counts are set, so the growth to the starting size is watched as
        // well.
        new QAbstractItemModelTester(
            grid->model(), QAbstractItemModelTester::FailureReportingMode::QtTest, &widget);
        grid->store().setColCount(cols);
        grid->store().setRowCount(rows);
        // Comes last, and is needed by editor() and ctrl(): QApplication::focusWidget() is null
        // while no window of the program is active.
        uitest::activate(&widget);
    }

    // shown() reads what the view displays and stored() what the store keeps. Comparing both tells
    // a lost write from a missed notification.
    QString shown(int col, int row) const { return grid->model()->index(row, col).data().toString(); }
    QString stored(int col, int row) const { return QString::fromStdString(grid->store().cell(col, row)); }
    // The open cell editor, if any.
    QLineEdit* editor() const
    {
        // The window's own field is a QLineEdit too, so the ancestor check keeps it out. An editor
        // that is open but has lost the focus also counts as none here.
        auto* focused = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        return focused && grid->isAncestorOf(focused) ? focused : nullptr;
    }

    // A failed QVERIFY returns from this helper alone: the test is marked as failed but runs on,
    // and its next use of editor() gets null.
    void startEditing(int col, int row)
    {
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(row, col));
        grid->edit(grid->currentIndex());
        QVERIFY(editor());
    }

    void setCurrent(int col, int row)
    {
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(row, col));
    }
    // Ctrl+<key> to whatever has the focus: the grid or its open editor.
    void ctrl(Qt::Key key, Qt::KeyboardModifiers more = Qt::NoModifier)
    {
        // The target is looked up at the moment of the key press, so the same call serves before
        // and after an editor opens or closes.
        QTest::keyClick(QApplication::focusWidget(), key, Qt::ControlModifier | more);
    }
    // The shown cells: joined by "|", rows by " / ".
    QString cells() const { return QString::fromStdString(core::toString(grid->store())); }
};

QString repeated(char c, int count)
{
    return QString(count, QLatin1Char(c));
}

// The kept cells joined by "|", rows by " / ", then the whole block's size as "rows x cols".
QString printed(const platform::CellBlock& block)
{
    QStringList rows;
    for (const std::vector<std::string>& row : block.rows) {
        QStringList cells;
        for (const std::string& cell : row)
            cells << QString::fromStdString(cell);
        // A row with no cells joins to an empty string, so "1", a blank line and "2" print as "1 /
        // / 2". A row with one empty cell prints the same way.
        rows << cells.join(u'|');
    }
    // The size is the parser's own count, not that of the kept rows: with a limit of 2, a text of
    // four lines can print two rows and still end in "(4x4)".
    return rows.join(QStringLiteral(" / "))
        + QStringLiteral(" (%1x%2)").arg(block.rowCount).arg(block.colCount);
}

} // namespace

// Qt Test finds the tests through the private slots, so a new test must be declared here. The
// slots init and cleanup are special: they run around each test, and around each row of a table.
class TestTextGridView : public QObject {
    Q_OBJECT
private slots:
    // A paste that warned where no warning was due fails the test instead of hanging it.
    void init() { uitest::watchForUnexpectedBoxes(); }
    // Compared after the test body, so a box that was closed unnoticed still fails the test or row
    // that caused it.
    void cleanup() { QCOMPARE(uitest::unexpectedBoxes(), QStringList()); }

    void defaults();
    void followsStoreCounts();
    void keystrokeReachesStoreBeforeEnter();
    void echoKeepsCursor();
    void editorFollowsCommandWrite();
    void clearWhileEditing();
    void notEditable();
    void keyMoves_data();
    void keyMoves();
    void batchNotifiesOnce();
    void scrollBars_data();
    void scrollBars();
    void copyRoundTrip();
    void pasteIsOneCommand();
    void cellBlock_data();
    void cellBlock();
    void htmlTable_data();
    void htmlTable();
    void pasteReadsTheClipboard_data();
    void pasteReadsTheClipboard();
    void undoRedo_data();
    void undoRedo();
    void escapeRestoresTheTextOfTheEditStart();
    void historyIsBoundedByBytes();
    void longCellsAreNeverCut_data();
    void longCellsAreNeverCut();
    void elidedCellShowsItsTextAsTooltip_data();
    void elidedCellShowsItsTextAsTooltip();
    void editorCarriesTheCellName();
    void ctrlTabLeavesTheGrid_data();
    void ctrlTabLeavesTheGrid();
    void rightClickMenu_data();
    void rightClickMenu();
};

void TestTextGridView::defaults()
{
    platform::TextGridView grid;
    // Three columns, so that column 2 exists and its width can be asked for.
    grid.store().setColCount(3);
    QVERIFY(grid.horizontalHeader()->isHidden());
    QVERIFY(grid.verticalHeader()->isHidden());
    QCOMPARE(grid.columnWidth(2), 70);
    QCOMPARE(grid.rowHeight(0), 24);
    QVERIFY(grid.showGrid());
    // A grid's own colour is the style's; the main window sets its pale yellow itself.
    QCOMPARE(grid.color(), QApplication::palette().color(QPalette::Base));
    QVERIFY(!grid.scrollBarsBoth());

    // The new default must reach columns added later: growing from 3 to 5 columns creates column
    // 4, which has to be 44 wide.
    grid.setDefaultColumnWidth(44);
    grid.store().setColCount(5);
    QCOMPARE(grid.columnWidth(4), 44);
    // The colour is carried by the palette's Base role, which is where the default above was read
    // from too.
    grid.setColor(QColor(Qt::cyan));
    QCOMPARE(grid.palette().color(QPalette::Base), QColor(Qt::cyan));
}

// Cells written outside the counts show once the grid grows over them; counts of 0 show one cell.
void TestTextGridView::followsStoreCounts()
{
    Window window(2, 2);
    core::TextGrid& store = window.grid->store();
    store.setCell(3, 3, "hidden");
    store.setCell(1, 1, "b");
    // Writing to (3, 3) must not make the model grow; its size follows the counts alone.
    QCOMPARE(window.grid->model()->columnCount(), 2);
    store.setColCount(4);
    store.setRowCount(4);
    QCOMPARE(window.grid->model()->columnCount(), 4);
    QCOMPARE(window.grid->model()->rowCount(), 4);
    QCOMPARE(window.shown(3, 3), QStringLiteral("hidden"));
    QCOMPARE(window.shown(1, 1), QStringLiteral("b"));

    // The current cell is put where the next two calls remove it, so the shrinking also has to
    // cope with a current index that goes away.
    window.grid->setCurrentIndex(window.grid->model()->index(1, 1));
    store.setRowCount(0);
    store.setColCount(0);
    QCOMPARE(window.grid->model()->rowCount(), 1);
    QCOMPARE(window.grid->model()->columnCount(), 1);
    // Nothing was written to (0, 0), so the one cell left is empty.
    QCOMPARE(window.shown(0, 0), QString());
}

void TestTextGridView::keystrokeReachesStoreBeforeEnter()
{
    Window window(2, 2);
    window.grid->store().setCell(0, 0, "7");
    QSignalSpy edited(window.grid, &platform::TextGridView::cellEdited);
    window.grid->setFocus();
    window.grid->setCurrentIndex(window.grid->model()->index(0, 0));
    // Typed on the grid with no editor open: the key itself opens the editor and becomes its first
    // character, replacing the "7".
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
    QCOMPARE(window.stored(0, 0), QStringLiteral("1")); // typing replaces, like any grid
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2,5"));
    QCOMPARE(window.stored(0, 0), QStringLiteral("12,5"));
    QVERIFY(window.editor());
    // One signal for each keystroke: the first "1", then "2", the comma and "5". None of them
    // waited for Enter.
    QCOMPARE(edited.count(), 4);
    QCOMPARE(edited.last(), (QList<QVariant> { 0, 0 }));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Retried, because an editor may be closed and deleted later, from the event loop.
    QTRY_VERIFY(!window.editor());
    QCOMPARE(window.stored(0, 0), QStringLiteral("12,5"));
    QCOMPARE(window.shown(0, 0), QStringLiteral("12,5"));
    // Enter commits without moving on to the cell below.
    QCOMPARE(window.grid->currentIndex(), window.grid->model()->index(0, 0));
    QVERIFY(window.grid->hasFocus());
}

void TestTextGridView::echoKeepsCursor()
{
    Window window(1, 1);
    window.grid->store().setCell(0, 0, "123");
    window.startEditing(0, 0);
    QLineEdit* editor = window.editor();
    // Home puts the cursor at 0 and Right at 1, so the 9 goes between "1" and "23" and leaves the
    // cursor at 2.
    QTest::keyClick(editor, Qt::Key_Home);
    QTest::keyClick(editor, Qt::Key_Right);
    QTest::keyClick(editor, Qt::Key_9);
    QCOMPARE(window.stored(0, 0), QStringLiteral("1923"));
    QCOMPARE(editor->text(), QStringLiteral("1923"));
    // The store's change comes back to the open editor. Had it been written there with setText(),
    // the cursor would stand at the end, at 4, and the editor's own undo would be gone.
    QCOMPARE(editor->cursorPosition(), 2);
    QVERIFY(editor->isUndoAvailable());
}

// A command run from a speed button writes the grid while an editor is open: the editor shows
// the new text and closing it does not write its old text back.
void TestTextGridView::editorFollowsCommandWrite()
{
    Window window(2, 2);
    window.startEditing(1, 0);
    QTest::keyClicks(window.editor(), QStringLiteral("4"));
    {
        // The inner braces end the batch before the editor is looked at. Its two writes touch one
        // cell beside the editor and the one being edited.
        core::TextGrid::Batch batch(window.grid->store());
        window.grid->store().setCell(0, 0, "0");
        window.grid->store().setCell(1, 0, "17");
    }
    QCOMPARE(window.editor()->text(), QStringLiteral("17"));
    // Enter commits what the editor holds; a stale "4" there would now overwrite the command's
    // "17".
    QTest::keyClick(window.editor(), Qt::Key_Return);
    QTRY_VERIFY(!window.editor());
    QCOMPARE(window.stored(1, 0), QStringLiteral("17"));
}

// Limpar pressed while a cell of a larger grid is being edited.
void TestTextGridView::clearWhileEditing()
{
    Window window(2, 2);
    window.startEditing(1, 1);
    QTest::keyClicks(window.editor(), QStringLiteral("8"));
    core::TextGrid& store = window.grid->store();
    store.clearAll();
    store.setColCount(0);
    // With both counts at 0 one cell remains, so the edited cell (1, 1) no longer exists and its
    // editor has to close.
    store.setRowCount(0);
    QCoreApplication::processEvents();
    QVERIFY(!window.editor());
    // The focus returns to the grid instead of passing to the field when the editor disappears.
    QVERIFY(window.grid->hasFocus());
    // Growing back over the cell shows whether the closing editor wrote its "8" into the store
    // after the clearing.
    store.setColCount(2);
    store.setRowCount(2);
    QCOMPARE(window.stored(1, 1), QString());
    QCOMPARE(window.shown(1, 1), QString());
}

void TestTextGridView::notEditable()
{
    Window window(2, 2);
    window.grid->setEditable(false);
    window.grid->setFocus();
    window.grid->setCurrentIndex(window.grid->model()->index(0, 0));
    // Sent to the grid itself, since no editor is expected to take the keys.
    QTest::keyClicks(window.grid, QStringLiteral("5"));
    QCOMPARE(window.stored(0, 0), QString());
    QVERIFY(!window.editor());
}

void TestTextGridView::keyMoves_data()
{
    // Used for both counts, so the grids are square.
    QTest::addColumn<int>("size");
    QTest::addColumn<QPoint>("from"); // (column, row)
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QPoint>("to");
    // Kept as int because a value streamed into a row must have exactly the type of its column,
    // and "key" is an int column.
    const int tab = Qt::Key_Tab;
    const int backtab = Qt::Key_Backtab;
    QTest::newRow("tab along the row") << 3 << QPoint(0, 0) << tab << false << QPoint(1, 0);
    QTest::newRow("tab to the next row") << 3 << QPoint(2, 0) << tab << false << QPoint(0, 1);
    QTest::newRow("tab wraps last to first") << 3 << QPoint(2, 2) << tab << false << QPoint(0, 0);
    QTest::newRow("shift+tab wraps first to last") << 3 << QPoint(0, 0) << backtab << false << QPoint(2, 2);
    QTest::newRow("shift+tab to the previous row") << 3 << QPoint(0, 1) << backtab << false << QPoint(2, 0);
    // With a single cell the next one is the same cell. The focus must still not slip out to the
    // field.
    QTest::newRow("tab in 1x1") << 1 << QPoint(0, 0) << tab << false << QPoint(0, 0);
    QTest::newRow("shift+tab in 1x1") << 1 << QPoint(0, 0) << backtab << false << QPoint(0, 0);
    QTest::newRow("tab from an editor wraps") << 2 << QPoint(1, 1) << tab << true << QPoint(0, 0);
    QTest::newRow("shift+tab from an editor wraps") << 2 << QPoint(0, 0) << backtab << true << QPoint(1, 1);
    QTest::newRow("tab from an editor in 1x1") << 1 << QPoint(0, 0) << tab << true << QPoint(0, 0);
    QTest::newRow("right arrow") << 3 << QPoint(0, 1) << int(Qt::Key_Right) << false << QPoint(1, 1);
    QTest::newRow("down arrow") << 3 << QPoint(1, 0) << int(Qt::Key_Down) << false << QPoint(1, 1);
}

void TestTextGridView::keyMoves()
{
    QFETCH(int, size);
    QFETCH(QPoint, from);
    QFETCH(int, key);
    QFETCH(bool, editing);
    QFETCH(QPoint, to);
    Window window(size, size);
    window.grid->setFocus();
    // The model wants the row first, hence y before x.
    window.grid->setCurrentIndex(window.grid->model()->index(from.y(), from.x()));
    if (editing)
        window.startEditing(from.x(), from.y());
    // Shift+Tab reaches a widget as Key_Backtab with Shift held, so the modifier is sent along.
    const Qt::KeyboardModifiers modifiers = key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    const QModelIndex current = window.grid->currentIndex();
    QCOMPARE(QPoint(current.column(), current.row()), to);
    QVERIFY(!window.field->hasFocus());
    // Both are accepted: moving from an editor may leave the grid itself focused or open an editor
    // in the new cell.
    QVERIFY(window.grid->hasFocus() || window.grid->isAncestorOf(QApplication::focusWidget()));
}

void TestTextGridView::batchNotifiesOnce()
{
    Window window(3, 3);
    QSignalSpy changes(window.grid->model(), &QAbstractItemModel::dataChanged);
    {
        core::TextGrid::Batch batch(window.grid->store());
        // Nine writes in one batch, each cell holding column plus row, so (2, 2) shows "4" below.
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                window.grid->store().setCell(col, row, std::to_string(col + row));
    }
    QCOMPARE(changes.count(), 1);
    QCOMPARE(window.shown(2, 2), QStringLiteral("4"));
    changes.clear();
    window.grid->store().setCell(1, 1, "x");
    QCOMPARE(changes.count(), 1);
    // The first argument of dataChanged is the top left of the changed range; a single write has
    // to name its own cell.
    QCOMPARE(changes.first().at(0).toModelIndex(), window.grid->model()->index(1, 1));
}

void TestTextGridView::scrollBars_data()
{
    QTest::addColumn<bool>("both");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("barsShown");
    // At 70 by 24 a cell, 10 by 10 cells need 700 by 240 and overflow the 360 by 128 grid, while 2
    // by 2 need 140 by 48 and fit.
    QTest::newRow("none, cells do not fit") << false << 10 << false;
    QTest::newRow("both, cells do not fit") << true << 10 << true;
    QTest::newRow("both, cells fit") << true << 2 << false;
}

void TestTextGridView::scrollBars()
{
    QFETCH(bool, both);
    QFETCH(int, size);
    QFETCH(bool, barsShown);
    Window window(size, size);
    window.grid->setScrollBarsBoth(both);
    QCOMPARE(window.grid->scrollBarsBoth(), both);
    const Qt::ScrollBarPolicy policy = both ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    QCOMPARE(window.grid->horizontalScrollBarPolicy(), policy);
    QCOMPARE(window.grid->verticalScrollBarPolicy(), policy);
    QCoreApplication::processEvents();
    // Retried because the bars appear when the view next lays itself out, not necessarily when the
    // policy is set.
    QTRY_COMPARE(window.grid->horizontalScrollBar()->isVisible(), barsShown);
    QCOMPARE(window.grid->verticalScrollBar()->isVisible(), barsShown);
}

// Copied from one corner, pasted into another: the same texts, blanks inside a cell kept.
void TestTextGridView::copyRoundTrip()
{
    Window window(4, 4);
    core::TextGrid& store = window.grid->store();
    store.setCell(0, 0, "1");
    store.setCell(1, 0, "2,5");
    store.setCell(0, 1, "-3E-7");
    store.setCell(1, 1, "x y");
    window.setCurrent(0, 0);
    // Selecting through the selection model leaves the current cell at (0, 0). ClearAndSelect
    // replaces whatever setCurrent() had selected.
    window.grid->selectionModel()->select(
        QItemSelection(window.grid->model()->index(0, 0), window.grid->model()->index(1, 1)),
        QItemSelectionModel::ClearAndSelect);
    window.ctrl(Qt::Key_C);
    // Tabs between cells and a line feed between rows, with none after the last row.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("1\t2,5\n-3E-7\tx y"));

    window.setCurrent(2, 2);
    window.ctrl(Qt::Key_V);
    // The block lands with its top left on the current cell (2, 2), and the corner it was copied
    // from is unchanged.
    QCOMPARE(window.cells(), QStringLiteral("1|2,5|| / -3E-7|x y|| / ||1|2,5 / ||-3E-7|x y"));

    // No selection: the current cell alone; "Copiar matriz": every shown cell.
    window.grid->clearSelection();
    window.setCurrent(1, 1);
    // Moving the current cell selects it, so the selection is cleared again to leave a current
    // cell and no selection.
    window.grid->clearSelection();
    window.ctrl(Qt::Key_C);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("x y"));
    // Shrinking to 2 by 2 leaves the pasted corner outside the counts, so the matrix copied is the
    // first block alone.
    store.setColCount(2);
    store.setRowCount(2);
    window.grid->copyMatrix();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("1\t2,5\n-3E-7\tx y"));
}

// One notification and one cellEdited for the whole block, also when the paste comes from
// an open editor; a square block at (0, 0) first asks for its order.
void TestTextGridView::pasteIsOneCommand()
{
    Window window(3, 3);
    QSignalSpy changes(window.grid->model(), &QAbstractItemModel::dataChanged);
    QSignalSpy edited(window.grid, &platform::TextGridView::cellEdited);
    QSignalSpy order(window.grid, &platform::TextGridView::orderRequested);
    // The line feed at the end closes the second row and does not start a third, which makes the
    // block 2 by 2 and therefore square.
    QApplication::clipboard()->setText(QStringLiteral("1\t2\n3\t4\n"));
    window.startEditing(0, 0);
    window.ctrl(Qt::Key_V);
    QVERIFY(!window.editor());
    // The signal below is only a request: nothing here answers it, so the grid stays 3 by 3.
    QCOMPARE(window.cells(), QStringLiteral("1|2| / 3|4| / ||"));
    QCOMPARE(changes.count(), 1);
    QCOMPARE(edited.count(), 1);
    QCOMPARE(order.count(), 1);
    QCOMPARE(order.first().first().toInt(), 2);
    // Opening the editor adds no step of its own, so the whole paste is undone at once.
    QCOMPARE(window.grid->undoHistory()->count(), 1);

    // One cell's text pastes into the editor, as in any line edit, without its line's end.
    QApplication::clipboard()->setText(QStringLiteral("9\r\n"));
    window.startEditing(2, 2);
    window.ctrl(Qt::Key_V);
    // Unlike the block above, a single cell's text leaves the editor open, and it reaches the
    // store without Enter.
    QVERIFY(window.editor());
    QCOMPARE(window.stored(2, 2), QStringLiteral("9"));
}

void TestTextGridView::cellBlock_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("keep"); // the rows and columns kept
    QTest::addColumn<QString>("block");
    // CR followed by LF ends one line, but CR alone ends one as well, which gives four rows. The
    // last row has one cell and the width is that of the widest.
    QTest::newRow("CRLF, LF and a lone CR end lines")
        << "1\t2\r\n3\t4\r5\t6\n7" << 10 << "1|2 / 3|4 / 5|6 / 7 (4x2)";
    QTest::newRow("LF then CR are two line ends") << "1\n\r2" << 10 << "1 /  / 2 (3x1)";
    // The separator is chosen once for the whole text. The tab in the first line makes the
    // semicolons ordinary characters, also in the second line, which has no tab.
    QTest::newRow("a tab in one line: tabs in every line") << "2;0\t1\n1;1;1" << 10 << "2;0|1 / 1;1;1 (2x2)";
    QTest::newRow("a semicolon in one line: semicolons in every line")
        << "1 2;3\n4 5" << 10 << "1 2|3 / 4 5 (2x2)";
    // Runs of blanks separate, and those at the start or end of a line make no empty cells.
    QTest::newRow("else runs of blanks") << "  1   2 \n 3" << 10 << "1|2 / 3 (2x2)";
    // Here a tab does make empty cells: each line holds one tab and so two cells, even where
    // nothing follows it.
    QTest::newRow("tabs with empty cells") << "\t\n1\t" << 10 << "| / 1| (2x2)";
    // Blanks inside the quotes are kept and those around them dropped. The last pair of quotes
    // holds nothing and still counts as a fourth cell.
    QTest::newRow("quoted: separators and blanks inside, \"\" for one quote")
        << "\"1,5\";\" a;b \"; \"x\"\"y\" ;\"\"" << 10 << "1,5| a;b |x\"y| (1x4)";
    QTest::newRow("quoted among blanks") << "\"1 5\" 2 \"a\"\"b\"" << 10 << "1 5|2|a\"b (1x3)";
    // The quotes end after "1," and the 5 behind them joins the same cell, giving "1,5".
    QTest::newRow("text after the closing quote kept") << "\"1,\"5;2" << 10 << "1,5|2 (1x2)";
    // A quote opens a quoted cell at the cell's start only; after the 5 or the 6 it is plain text.
    QTest::newRow("a quote inside a cell is a character") << "5\"\t6\"" << 10 << "5\"|6\" (1x2)";
    // Line breaks inside quotes are kept as written, the CR LF in "a\r\nb" included, and do not
    // count as rows. Five line ends thus give three rows.
    QTest::newRow("a quoted cell holds the line breaks up to its closing quote")
        << "\"1;\"\"2\"\"\n3\";4\n5;\"a\r\nb\"\r\n6" << 10 << "1;\"2\"\n3|4 / 5|a\r\nb / 6 (3x2)";
    QTest::newRow("a quoted cell of several lines among tabs and blanks")
        << "\"a\nb\"\tc\n1\t2\n\"x\ny\" z" << 10 << "a\nb|c / 1|2 / x\ny z (3x2)";
    // The doubled quotes are read as pairs, so no closing quote is found up to the end of the
    // text. The line is then split as if unquoted, and its doubled quotes stay doubled.
    QTest::newRow("a quote never closed is a character, and so are the later ones on its line")
        << "\"1;\"\"2\"\"\n3;4" << 10 << "\"1|\"\"2\"\" / 3|4 (2x2)";
    QTest::newRow("separators inside quotes do not choose") << "\"a\tb\";c" << 10 << "a\tb|c (1x2)";
    // The empty line and the line of two blanks between 1 and 2 count as rows, because the rows
    // below must keep their place. The blank ones after 2 are dropped, leaving 4.
    QTest::newRow("a blank line inside is a row with no cells, at the end none") << "1\n\n  \n2\n\n \r\n"
                                                                                 << 10 << "1 /  /  / 2 (4x1)";
    // Two rows of at most two cells are kept, the second being the empty line. The size still
    // counts four rows, and four columns because of the last line, which is not kept itself.
    QTest::newRow("only the first rows and cells kept, all counted")
        << "1 2 3\n\n4 5 6\n7 8 9 10" << 2 << "1|2 /  (4x4)";
    // 0xD800 is half of a surrogate pair and has no UTF-8 form of its own, so U+FFFD takes its
    // place.
    QTest::newRow("UTF-8, a lone surrogate replaced") << QStringLiteral("\u22121,5\t\u20ac") + QChar(0xD800)
            + QStringLiteral("x") << 10 << QStringLiteral("\u22121,5|\u20ac\ufffdx (1x2)");
    QTest::newRow("UTF-8 after a long ASCII run, and in a quoted cell's later piece")
        << QStringLiteral("123456789\u00e9;\"ab\"\"cdefgh\"\u00e7") << 10
        << QStringLiteral("123456789\u00e9|ab\"cdefgh\u00e7 (1x2)");
    // No rows join to an empty string, which leaves the space before the size.
    QTest::newRow("nothing") << "" << 10 << " (0x0)";
    QTest::newRow("blanks only") << "  \n \v \n" << 10 << " (0x0)";
}

// How a text splits into rows and cells.
void TestTextGridView::cellBlock()
{
    QFETCH(QString, text);
    QFETCH(int, keep);
    QFETCH(QString, block);
    // The same limit is used for rows and for columns.
    QCOMPARE(printed(platform::parseCellBlock(text, keep, keep)), block);
}

void TestTextGridView::htmlTable_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("block");
    // The blanks around "1,5" are trimmed, and the references are decoded: decimal 51 is the
    // character 3 and hexadecimal 34 is 4, so the last cell reads "34".
    QTest::newRow("rows, header and data cells, references")
        << "<table><tr><th>a&amp;b</th><td> 1,5 "
           "</td></tr>\n<tr><td>&lt;2&gt;</td><td>&#51;&#x34;</td></tr></table>"
        << "a&b|1,5 / <2>|34 (2x2)";
    // The br counts as a blank, which keeps 2 and 3 apart, and a cell with nothing but a no-break
    // space ends up empty. Tag names match in either case.
    QTest::newRow("other tags dropped, blanks run together")
        << "<TR><TD class=\"n\"><b>1</b>\n  <span>2</span><br>3</TD><td>&nbsp;</td></tr>"
        << "1 2 3| (1x2)";
    // A new td ends the cell before it, and a new tr ends the row.
    QTest::newRow("end tags left out") << "<tr><td>1<td>2<tr><td>3"
                                       << "1|2 / 3 (2x2)";
    // "&amp" without its semicolon is left alone, as is a numeric reference with no valid digits.
    // A td outside a tr still makes a row.
    QTest::newRow("unknown references as written") << "<td>&foo; &amp &#xZ;</td>"
                                                   << "&foo; &amp &#xZ; (1x1)";
    QTest::newRow("styles, comments and text outside cells are no cells")
        << "<style>td{a<b}</style><!-- <td>no</td> --><p>x</p><table><tr><td>5</td></tr></table>y"
        << "5 (1x1)";
    // Quoted attribute values are skipped whole: neither the td in the title nor the ">" in data-a
    // may open a cell or end the tag.
    QTest::newRow("a tag inside an attribute's value starts nothing")
        << "<tr><td title=\"<td>x</td>\" data-a = '>'>1</td><td class=n>2</td></tr>"
        << "1|2 (1x2)";
    // A block of 0 by 0 stands for no table found.
    QTest::newRow("no table") << "<p>1 2</p>"
                              << " (0x0)";
}

void TestTextGridView::htmlTable()
{
    QFETCH(QString, html);
    QFETCH(QString, block);
    QCOMPARE(printed(platform::parseHtmlTable(html, 10, 10)), block);
}

void TestTextGridView::pasteReadsTheClipboard_data()
{
    QTest::addColumn<QString>("text"); // null: none
    QTest::addColumn<QString>("html"); // null: none
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QString>("cells"); // empty: a warning that the clipboard holds no matrix
    // The second row is one cell long, so a paste must show what happens to the cells beyond it.
    const QString table
        = QStringLiteral("<table><tr><td>1</td><td>2</td><td>3</td></tr><tr><td>4</td></tr></table>");
    QTest::newRow("an HTML table alone") << QString() << table << false << "1|2|3 / 4|x|x / x|x|x";
    QTest::newRow("an HTML table alone, from an open editor")
        << QString() << table << true << "1|2|3 / 4|x|x / x|x|x";
    QTest::newRow("text and HTML: the text") << "7;8" << table << false << "7|8|x / x|x|x / x|x|x";
    // An empty "cells" is a safe sign for the warning, since a 3 by 3 grid prints its separators
    // even when it is blank.
    QTest::newRow("HTML with no table") << QString() << "<p>1</p>" << false << "";
    QTest::newRow("blanks") << " \n" << QString() << false << "";
    QTest::newRow("nothing") << QString() << QString() << false << "";
}

// The text of the clipboard, else its HTML table; with neither, a warning and no change. A
// short row leaves the cells beyond it as they were.
void TestTextGridView::pasteReadsTheClipboard()
{
    QFETCH(QString, text);
    QFETCH(QString, html);
    QFETCH(bool, editing);
    QFETCH(QString, cells);
    Window window(3, 3);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            window.grid->store().setCell(col, row, "x");
    const QString before = window.cells();
    // Not deleted here: the clipboard takes ownership in setMimeData().
    auto* mime = new QMimeData;
    // A null string means the format is left out altogether, so the grid sees a clipboard that has
    // no text or no HTML.
    if (!text.isNull())
        mime->setText(text);
    if (!html.isNull())
        mime->setHtml(html);
    QApplication::clipboard()->setMimeData(mime);
    window.setCurrent(0, 0);
    if (editing)
        window.startEditing(0, 0);
    if (cells.isEmpty()) {
        // The paste runs inside expectBox, which hands back the title and text of the box it met,
        // so the box does not count as unexpected in cleanup.
        const uitest::SeenBox box = uitest::expectBox([&] { window.ctrl(Qt::Key_V); });
        QCOMPARE(box.title, QStringLiteral("Warning"));
        QCOMPARE(box.text, QStringLiteral("A área de transferência não contém uma matriz."));
        QCOMPARE(window.cells(), before);
        // A refused paste must not leave an empty step that Ctrl+Z would seem to ignore.
        QCOMPARE(window.grid->undoHistory()->count(), 0);
    } else {
        window.ctrl(Qt::Key_V);
        QCOMPARE(window.cells(), cells);
    }
}

void TestTextGridView::undoRedo_data()
{
    QTest::addColumn<QString>("action");
    // The cells right after the action, and again after a redo. The start is "1|2 / 3|" for each
    // row.
    QTest::addColumn<QString>("done");
    QTest::newRow("paste") << "paste"
                           << "7|8 / 9|2";
    QTest::newRow("typed change") << "type"
                                  << "1|2 / 3|45";
    QTest::newRow("delete") << "delete"
                            << "| / |";
    QTest::newRow("nothing after a command cleared the history") << "cleared"
                                                                 << "1|2 / 3|45";
}

void TestTextGridView::undoRedo()
{
    QFETCH(QString, action);
    QFETCH(QString, done);
    Window window(2, 2);
    core::TextGrid& store = window.grid->store();
    store.setCell(0, 0, "1");
    store.setCell(1, 0, "2");
    store.setCell(0, 1, "3");
    // A result worked out from the cells: the change empties it, undo gives it back.
    QLineEdit result;
    result.setText(QStringLiteral("-6"));
    window.grid->setResultField(&result);
    const QString before = window.cells();
    if (action == QLatin1String("paste")) {
        QApplication::clipboard()->setText(QStringLiteral("7;8\n9;2"));
        window.setCurrent(0, 0);
        window.ctrl(Qt::Key_V);
    } else if (action == QLatin1String("delete")) {
        window.setCurrent(0, 0);
        window.grid->selectAll();
        QTest::keyClick(window.grid, Qt::Key_Delete);
    } else {
        // Taken by both "type" and "cleared"; the second differs only in what follows the edit.
        window.setCurrent(1, 1);
        // The first digit goes to the grid and opens the editor, the second to the editor.
        // Together with Enter they make a single step, which one Ctrl+Z takes back.
        QTest::keyClick(window.grid, Qt::Key_4);
        QTest::keyClicks(window.editor(), QStringLiteral("5"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(!window.editor());
    }
    QCOMPARE(window.cells(), done);
    // The result no longer fits the changed cells, so the change has emptied its field.
    QCOMPARE(result.text(), QString());
    if (action == QLatin1String("cleared")) {
        window.grid->clearUndoHistory();
        window.ctrl(Qt::Key_Z);
        QCOMPARE(window.cells(), done);
        return;
    }
    // Set up after the action, so it counts the undo and redo steps alone.
    QSignalSpy edited(window.grid, &platform::TextGridView::cellEdited);
    window.ctrl(Qt::Key_Z);
    QCOMPARE(window.cells(), before);
    QCOMPARE(result.text(), QStringLiteral("-6"));
    window.ctrl(Qt::Key_Y);
    QCOMPARE(window.cells(), done);
    QCOMPARE(result.text(), QString());
    window.ctrl(Qt::Key_Z);
    window.ctrl(Qt::Key_Z); // nothing more to undo
    QCOMPARE(window.cells(), before);
    QCOMPARE(result.text(), QStringLiteral("-6"));
    // One signal each for the undo, the redo and the second undo. The Ctrl+Z with nothing left to
    // undo sends none.
    QCOMPARE(edited.count(), 3);
}

// Every keystroke reached the store; Escape takes them all back, and the result they voided,
// and leaves nothing to undo.
void TestTextGridView::escapeRestoresTheTextOfTheEditStart()
{
    Window window(2, 1);
    QLineEdit result;
    result.setText(QStringLiteral("5"));
    window.grid->setResultField(&result);
    window.grid->store().setCell(1, 0, "7");
    window.setCurrent(1, 0);
    // Opens the editor and replaces the "7", so Escape has to restore a text that the editor
    // itself never showed.
    QTest::keyClick(window.grid, Qt::Key_1);
    QTest::keyClick(window.editor(), Qt::Key_2);
    QCOMPARE(window.stored(1, 0), QStringLiteral("12"));
    QCOMPARE(result.text(), QString());
    QTest::keyClick(window.editor(), Qt::Key_Escape);
    QTRY_VERIFY(!window.editor());
    QCOMPARE(window.stored(1, 0), QStringLiteral("7"));
    QCOMPARE(result.text(), QStringLiteral("5"));
    QCOMPARE(window.grid->undoHistory()->count(), 0);
    QVERIFY(window.grid->hasFocus());
}

// Bounded to 3000 bytes: each paste of a 1000-character cell keeps the text it replaced, and
// the oldest steps go so that the rest stay under the bound; those left undo in turn. A step
// that alone keeps more than the bound is still undone once, and goes with the next push.
void TestTextGridView::historyIsBoundedByBytes()
{
    Window window(1, 1);
    core::UndoHistory* history = window.grid->undoHistory();
    constexpr std::size_t bound = 3000;
    // Six pastes stay far below the limit of 100 steps, so it is the byte bound that drops the old
    // ones.
    history->setLimits(100, bound);
    window.setCurrent(0, 0);
    for (char c = 'a'; c <= 'f'; ++c) {
        QApplication::clipboard()->setText(repeated(c, 1000));
        window.ctrl(Qt::Key_V);
        QVERIFY(history->bytes() <= bound);
    }
    QCOMPARE(window.stored(0, 0), repeated('f', 1000));
    const int kept = history->count();
    // At least one step must survive and at least one of the six must have gone. The exact number
    // depends on what a step costs besides its text, so it is not fixed here.
    QVERIFY2(kept >= 1 && kept < 6, qPrintable(QString::number(kept)));
    for (int i = 0; i < kept; ++i)
        window.ctrl(Qt::Key_Z);
    QVERIFY(!history->canUndo());
    // The oldest pastes went: the cell is the text pasted last before the kept ones.
    QCOMPARE(window.stored(0, 0), repeated(char('f' - kept), 1000));
    while (history->canRedo())
        window.ctrl(Qt::Key_Y);
    QCOMPARE(window.stored(0, 0), repeated('f', 1000));

    // The new text is long, but the step keeps the 1000 characters it replaced. The 5000 count
    // against the bound when the next paste replaces them.
    QApplication::clipboard()->setText(repeated('g', 5000));
    window.ctrl(Qt::Key_V);
    window.ctrl(Qt::Key_V); // the same text again: no change, no step
    QApplication::clipboard()->setText(QStringLiteral("1"));
    window.ctrl(Qt::Key_V); // keeps 5000 characters: over the bound, the only step
    QCOMPARE(history->count(), 1);
    QVERIFY(history->bytes() > bound);
    window.ctrl(Qt::Key_Z);
    QCOMPARE(window.stored(0, 0), repeated('g', 5000));
    QVERIFY(!history->canUndo());
    window.ctrl(Qt::Key_Y);
    // This step replaces the one-character "1", so once the oversized step is dropped the history
    // is under its bound again.
    QApplication::clipboard()->setText(QStringLiteral("2"));
    window.ctrl(Qt::Key_V);
    QCOMPARE(history->count(), 1);
    QVERIFY(history->bytes() <= bound);
}

void TestTextGridView::longCellsAreNeverCut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("keys"); // e: End, h: Home, b: Backspace, d: Delete, v: paste, l/r: arrows,
                                       // H/E: Shift+Home/End, digits typed
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("result");
    // 40,001 characters, more than the 32,767 a QLineEdit accepts by default. The 9 at the end
    // shows a cut at once.
    const QString longText = repeated('1', 40000) + QStringLiteral("9");
    // One 5 and 1,048,576 threes; the different first character tells which end an edit touched.
    const QString huge = QStringLiteral("5") + repeated('3', 1 << 20);
    QTest::newRow("opened and committed unchanged") << longText << ""
                                                    << "" << longText;
    QTest::newRow("a digit typed at the end") << longText << "e4"
                                              << "" << longText + QStringLiteral("4");
    QTest::newRow("1 MiB: the first character deleted") << huge << "hd"
                                                        << "" << huge.mid(1);
    QTest::newRow("1 MiB: the last character rubbed out") << huge << "eb"
                                                          << "" << huge.chopped(1);
    // No cursor key comes first: F2 opens the cell with its text selected, so the digit replaces
    // it entirely.
    QTest::newRow("1 MiB: typing replaces the whole text") << huge << "8"
                                                           << ""
                                                           << "8";
    const QString ends = QStringLiteral("abc") + repeated('1', 40000) + QStringLiteral("xyz");
    // Home and three times Right put the cursor behind "abc"; Shift+End selects from there on and
    // Delete removes it.
    QTest::newRow("all but the first three selected to the end and deleted") << ends << "hrrrEd"
                                                                             << ""
                                                                             << "abc";
    QTest::newRow("all but the last three selected to the start and deleted") << ends << "elllHd"
                                                                              << ""
                                                                              << "xyz";
    // Selections to an end of a huge text are kept beside the window, which stays bounded.
    QTest::newRow("1 MiB: all but the first selected to the end and typed over") << huge << "hrE7"
                                                                                 << ""
                                                                                 << "57";
    QTest::newRow("1 MiB: all but the last selected to the start and deleted") << huge << "elHd"
                                                                               << ""
                                                                               << "3";
    // The anchor stays at 2. Shift+End selects from there to the end, then Shift+Home turns the
    // selection round to the first two characters, and those are what Delete removes.
    QTest::newRow("1 MiB: to the end, then to the start from the same anchor") << huge << "hrrEHd"
                                                                               << "" << huge.mid(2);
    QTest::newRow("1 MiB: a selection to the end pasted over") << huge << "hrEv"
                                                               << "ab"
                                                               << "5ab";
    // Left steps back from the selection's moving end, not to its start, so the 8 lands just
    // before the last character.
    QTest::newRow("1 MiB: an arrow ends the selection")
        << huge << "hrEl8"
        << "" << huge.left(huge.size() - 1) + "8" + huge.right(1);
    // Replaces the selected "0", while the rows with an "e" before the "v" paste behind it.
    QTest::newRow("40,000 characters pasted into the editor") << "0"
                                                              << "v" << longText << longText;
    QTest::newRow("1 MiB pasted at the end of a cell") << "0"
                                                       << "ev" << huge << QStringLiteral("0") + huge;
    // The second paste leaves the shown window as it was: the cell must still hear of it.
    QTest::newRow("1 MiB pasted twice") << "0"
                                        << "evv" << huge << QStringLiteral("0") + huge + huge;
}

// Opened with F2 and committed with Enter, a cell keeps every character, whatever its length.
void TestTextGridView::longCellsAreNeverCut()
{
    QFETCH(QString, text);
    QFETCH(QString, keys);
    QFETCH(QString, clipboard);
    QFETCH(QString, result);
    Window window(2, 2);
    window.grid->store().setCell(0, 0, text.toStdString());
    if (!clipboard.isEmpty())
        QApplication::clipboard()->setText(clipboard);
    window.setCurrent(0, 0);
    QTest::keyClick(window.grid, Qt::Key_F2);
    QVERIFY(window.editor());
    for (const QChar key : keys) {
        // Asked for again at each key, so no pointer is held to an editor that might have been
        // replaced.
        QLineEdit* editor = window.editor();
        switch (key.unicode()) {
        case 'e':
            QTest::keyClick(editor, Qt::Key_End);
            break;
        case 'h':
            QTest::keyClick(editor, Qt::Key_Home);
            break;
        case 'b':
            QTest::keyClick(editor, Qt::Key_Backspace);
            break;
        case 'd':
            QTest::keyClick(editor, Qt::Key_Delete);
            break;
        case 'v':
            QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
            break;
        case 'l':
            QTest::keyClick(editor, Qt::Key_Left);
            break;
        case 'r':
            QTest::keyClick(editor, Qt::Key_Right);
            break;
        case 'H':
            QTest::keyClick(editor, Qt::Key_Home, Qt::ShiftModifier);
            break;
        case 'E':
            QTest::keyClick(editor, Qt::Key_End, Qt::ShiftModifier);
            break;
        default:
            QTest::keyClicks(editor, QString(key));
            break;
        }
        // The line edit never holds more than a window of a few thousand characters.
        QVERIFY2(window.editor()->text().size() <= 3 * 4096,
            qPrintable(QString::number(window.editor()->text().size())));
    }
    QCOMPARE(window.stored(0, 0).size(), result.size()); // every keystroke reaches the store
    QTest::keyClick(window.editor(), Qt::Key_Return);
    QTRY_VERIFY(!window.editor());
    const QString stored = window.stored(0, 0);
    // The sizes come first, so a cut text fails with two readable numbers. QVERIFY then compares
    // the content without printing it.
    QCOMPARE(stored.size(), result.size());
    QVERIFY(stored == result);
}

void TestTextGridView::elidedCellShowsItsTextAsTooltip_data()
{
    QTest::addColumn<bool>("editable");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tooltip"); // empty: none
    QTest::newRow("fits: no tooltip") << true << "1,5"
                                      << "";
    QTest::newRow("cut: the whole text") << true << "5,55111512312578E-17"
                                         << "5,55111512312578E-17";
    QTest::newRow("cut in a preview") << false << "5,55111512312578E-17"
                                      << "5,55111512312578E-17";
    const QString hundred = repeated('7', 100);
    // 100 characters break into a line of 80 and one of 20.
    QTest::newRow("long: in lines of 80")
        << true << hundred << repeated('7', 80) + QStringLiteral("\n") + repeated('7', 20);
    const QString huge = repeated('2', 1 << 20);
    // Each end shows 12 lines of 80 and one of 40, 1000 characters in all. Of the 1,048,576
    // characters, 1,046,576 are left out, the number given in the middle.
    QTest::newRow("1 MiB: its two ends")
        << true << huge
        << (QStringList(12, repeated('2', 80)).join(u'\n') + QStringLiteral("\n") + repeated('2', 40)
               + QStringLiteral("\n[… 1046576 caracteres …]\n")
               + QStringList(12, repeated('2', 80)).join(u'\n') + QStringLiteral("\n") + repeated('2', 40));
}

void TestTextGridView::elidedCellShowsItsTextAsTooltip()
{
    QFETCH(bool, editable);
    QFETCH(QString, text);
    QFETCH(QString, tooltip);
    Window window(2, 1);
    window.grid->setEditable(editable);
    window.grid->store().setCell(0, 0, text.toStdString());
    // visualRect() is in the viewport's coordinates, so the event goes to the viewport and not to
    // the grid.
    const QRect cell = window.grid->visualRect(window.grid->model()->index(0, 0));
    QHelpEvent help(QEvent::ToolTip, cell.center(), window.grid->viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(window.grid->viewport(), &help);
    if (tooltip.isEmpty()) {
        QVERIFY(!QToolTip::isVisible());
    } else {
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), tooltip);
    }
    QToolTip::hideText();
}

void TestTextGridView::editorCarriesTheCellName()
{
    Window window(3, 3);
    window.startEditing(1, 2);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(window.editor());
    QVERIFY(face);
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Linha 3, coluna 2"));
}

void TestTextGridView::ctrlTabLeavesTheGrid_data()
{
    QTest::addColumn<bool>("shift");
    QTest::addColumn<bool>("editing");
    QTest::newRow("ctrl+tab") << false << false;
    QTest::newRow("ctrl+shift+tab") << true << false;
    QTest::newRow("ctrl+tab from an editor") << false << true;
}

void TestTextGridView::ctrlTabLeavesTheGrid()
{
    QFETCH(bool, shift);
    QFETCH(bool, editing);
    Window window(2, 2);
    window.setCurrent(1, 1);
    if (editing) {
        // The "3" is typed but not committed with Enter, to see that leaving the grid keeps it.
        QTest::keyClicks(window.grid, QStringLiteral("3"));
        QVERIFY(window.editor());
    }
    if (shift)
        QTest::keyClick(
            QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    else
        window.ctrl(Qt::Key_Tab);
    // The window has no other place for the focus than the field and the grid, so going forward
    // and going back both end in the field.
    QTRY_VERIFY(window.field->hasFocus());
    QCOMPARE(window.stored(1, 1), editing ? QStringLiteral("3") : QString());
}

void TestTextGridView::rightClickMenu_data()
{
    QTest::addColumn<bool>("editable");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QStringList>("items");
    // The empty string is the separator, whose action has no text. The part after a tab is the
    // shortcut, joined on when the menu is read below.
    const QStringList clipboard { QStringLiteral("Copiar\tCtrl+C"), QStringLiteral("Copiar matriz"),
        QStringLiteral("Colar\tCtrl+V"), QString(), QStringLiteral("Desfazer\tCtrl+Z"),
        QStringLiteral("Refazer\tCtrl+Y") };
    QTest::newRow("editable grid") << true << false << clipboard;
    QTest::newRow("on an open editor") << true << true << clipboard;
    QTest::newRow("preview: none") << false << false << QStringList();
}

void TestTextGridView::rightClickMenu()
{
    QFETCH(bool, editable);
    QFETCH(bool, editing);
    QFETCH(QStringList, items);
    Window window(2, 2);
    window.grid->setEditable(editable);
    // A scroll area's mouse and menu events arrive at its viewport; an open editor lies on top and
    // gets them itself.
    QWidget* target = window.grid->viewport();
    if (editing) {
        window.startEditing(0, 0);
        target = window.editor();
    }
    QStringList seen;
    // Started before the event is sent, because a menu that runs its own event loop holds
    // sendEvent() until it is closed. The timer then fires inside that loop, notes the items and
    // closes the menu.
    QTimer::singleShot(0, [&seen] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (const QAction* action : menu->actions())
                seen << action->text()
                        + (action->shortcut().isEmpty() ? QString() : u'\t' + action->shortcut().toString());
            menu->close();
        }
    });
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), target->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(target, &click);
    // Where no menu opened, the timer fires here at the latest, while "seen" still exists, and the
    // list stays empty as the preview row expects.
    QCoreApplication::processEvents();
    QCOMPARE(seen, items);
}

QTEST_MAIN(TestTextGridView)
#include "tst_textgridview.moc"
