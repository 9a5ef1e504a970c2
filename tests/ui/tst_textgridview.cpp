/*
 * Drives a grid widget and its text store from both sides and checks that they agree: typed keys
 * must reach the store at once, and writes to the store must reach the model and an open editor.
 * The tests that send keys use the Window helper, which shows and activates a real window, because
 * the keys go to the widget that has the focus. The store addresses a cell as (column, row) and
 * the model as (row, column).
 */
#include "core/textgrid.h"
#include "platform/textgridview.h"
#include "tests/support/uitest.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A window holding a field before the grid, so a Tab that escaped the grid would land there.
struct Window {
    // Declared first because members are built in this order and the other two take it as their
    // parent. It also owns them, so the raw pointers are never deleted here.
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
        // A fixed size keeps the scroll bar results independent of the style. With the default
        // cells of 70 by 24, ten columns need 700 pixels and ten rows 240, which do not fit; two
        // need 140 and 48, which do.
        grid->setFixedSize(360, 128);
        grid->store().setColCount(cols);
        grid->store().setRowCount(rows);
        // Without an active window QApplication::focusWidget() would be null, and the tests send
        // their keys there.
        uitest::activate(&widget);
    }

    // Asks the model, as the view does, and swaps the arguments because index() takes the row
    // first. stored() asks the store itself, so a test can tell on which side a text is missing.
    QString shown(int col, int row) const { return grid->model()->index(row, col).data().toString(); }
    QString stored(int col, int row) const { return QString::fromStdString(grid->store().cell(col, row)); }
    // The open cell editor, if any.
    QLineEdit* editor() const
    {
        // The cast alone is not enough: the field above the grid is a QLineEdit too, so the
        // focused one must also lie inside the grid.
        auto* focused = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        return focused && grid->isAncestorOf(focused) ? focused : nullptr;
    }

    void startEditing(int col, int row)
    {
        // The grid needs the focus before edit() hands it on, since editor() finds the open editor
        // by the focus.
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(row, col));
        grid->edit(grid->currentIndex());
        QVERIFY(editor());
    }
};

} // namespace

class TestTextGridView : public QObject {
    Q_OBJECT
private slots:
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
};

void TestTextGridView::defaults()
{
    platform::TextGridView grid;
    grid.store().setColCount(3);
    QVERIFY(grid.horizontalHeader()->isHidden());
    QVERIFY(grid.verticalHeader()->isHidden());
    QCOMPARE(grid.columnWidth(2), 70);
    QCOMPARE(grid.rowHeight(0), 24);
    QVERIFY(grid.showGrid());
    // A grid's own colour is the style's; the main window sets its pale yellow itself.
    QCOMPARE(grid.color(), QApplication::palette().color(QPalette::Base));
    QVERIFY(!grid.scrollBarsBoth());

    // The new width has to hold for columns added later: column 4 exists only once the count goes
    // from 3 to 5.
    grid.setDefaultColumnWidth(44);
    grid.store().setColCount(5);
    QCOMPARE(grid.columnWidth(4), 44);
    grid.setColor(QColor(Qt::cyan));
    // The colour has to arrive in the Base role, the one an item view fills its background with.
    QCOMPARE(grid.palette().color(QPalette::Base), QColor(Qt::cyan));
}

// Cells written outside the counts show once the grid grows over them; counts of 0 show one cell.
void TestTextGridView::followsStoreCounts()
{
    Window window(2, 2);
    core::TextGrid& store = window.grid->store();
    store.setCell(3, 3, "hidden");
    store.setCell(1, 1, "b");
    QCOMPARE(window.grid->model()->columnCount(), 2);
    store.setColCount(4);
    store.setRowCount(4);
    QCOMPARE(window.grid->model()->columnCount(), 4);
    QCOMPARE(window.grid->model()->rowCount(), 4);
    QCOMPARE(window.shown(3, 3), QStringLiteral("hidden"));
    QCOMPARE(window.shown(1, 1), QStringLiteral("b"));

    // Makes (1, 1) the current cell, so the shrinking below takes the current cell away.
    window.grid->setCurrentIndex(window.grid->model()->index(1, 1));
    store.setRowCount(0);
    store.setColCount(0);
    QCOMPARE(window.grid->model()->rowCount(), 1);
    QCOMPARE(window.grid->model()->columnCount(), 1);
    QCOMPARE(window.shown(0, 0), QString());
}

void TestTextGridView::keystrokeReachesStoreBeforeEnter()
{
    Window window(2, 2);
    window.grid->store().setCell(0, 0, "7");
    QSignalSpy edited(window.grid, &platform::TextGridView::cellEdited);
    window.grid->setFocus();
    window.grid->setCurrentIndex(window.grid->model()->index(0, 0));
    // This key goes to the grid, which opens an editor and hands it the focus. That is why
    // focusWidget() is asked again for the next keys.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
    QCOMPARE(window.stored(0, 0), QStringLiteral("1")); // typing replaces, like any grid
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2,5"));
    QCOMPARE(window.stored(0, 0), QStringLiteral("12,5"));
    QVERIFY(window.editor());
    // One signal for each keystroke: "1", then "2", "," and "5".
    QCOMPARE(edited.count(), 4);
    QCOMPARE(edited.last(), (QList<QVariant> { 0, 0 }));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Waits, because the view may finish closing the editor from its event loop.
    QTRY_VERIFY(!window.editor());
    QCOMPARE(window.stored(0, 0), QStringLiteral("12,5"));
    QCOMPARE(window.shown(0, 0), QStringLiteral("12,5"));
    // Return ends the editing but does not move on to the next cell.
    QCOMPARE(window.grid->currentIndex(), window.grid->model()->index(0, 0));
    QVERIFY(window.grid->hasFocus());
}

// A keystroke writes the store, and the store's change comes back to the open editor. Setting the
// text again there would move the cursor to the end and clear the undo history. Here Home and
// Right put the cursor at 1 in "123", the 9 gives "1923" with the cursor at 2, and a fresh
// setText() would leave it at 4.
void TestTextGridView::echoKeepsCursor()
{
    Window window(1, 1);
    window.grid->store().setCell(0, 0, "123");
    window.startEditing(0, 0);
    QLineEdit* editor = window.editor();
    QTest::keyClick(editor, Qt::Key_Home);
    QTest::keyClick(editor, Qt::Key_Right);
    QTest::keyClick(editor, Qt::Key_9);
    QCOMPARE(window.stored(0, 0), QStringLiteral("1923"));
    QCOMPARE(editor->text(), QStringLiteral("1923"));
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
        // The inner braces end the batch before the editor is checked, since the change is
        // announced when the batch ends. It covers two cells, so the editor must find its own cell
        // (1, 0) within a wider change.
        core::TextGrid::Batch batch(window.grid->store());
        window.grid->store().setCell(0, 0, "0");
        window.grid->store().setCell(1, 0, "17");
    }
    QCOMPARE(window.editor()->text(), QStringLiteral("17"));
    // Return makes the editor commit its text; had it kept "4", the store would lose the "17".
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
    // The edited cell (1, 1) is emptied and then drops out of the grid while "8" still stands in
    // its editor. The editor has to go without committing that text.
    store.clearAll();
    store.setColCount(0);
    store.setRowCount(0);
    // Lets anything queued by the closing run before the checks.
    QCoreApplication::processEvents();
    QVERIFY(!window.editor());
    QVERIFY(window.grid->hasFocus());
    // Growing the grid again brings (1, 1) back into view, so an "8" written late would show up
    // here.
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
    // Sent to the grid itself: the key must neither open an editor nor write the cell.
    QTest::keyClicks(window.grid, QStringLiteral("5"));
    QCOMPARE(window.stored(0, 0), QString());
    QVERIFY(!window.editor());
}

void TestTextGridView::keyMoves_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QPoint>("from"); // (column, row)
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QPoint>("to");
    // The << operator of a data row needs the column's exact type, so the key enums become int
    // first.
    const int tab = Qt::Key_Tab;
    const int backtab = Qt::Key_Backtab;
    QTest::newRow("tab along the row") << 3 << QPoint(0, 0) << tab << false << QPoint(1, 0);
    QTest::newRow("tab to the next row") << 3 << QPoint(2, 0) << tab << false << QPoint(0, 1);
    QTest::newRow("tab wraps last to first") << 3 << QPoint(2, 2) << tab << false << QPoint(0, 0);
    QTest::newRow("shift+tab wraps first to last") << 3 << QPoint(0, 0) << backtab << false << QPoint(2, 2);
    QTest::newRow("shift+tab to the previous row") << 3 << QPoint(0, 1) << backtab << false << QPoint(2, 0);
    // With a single cell, Tab has nowhere to go: the cell stays current, and keyMoves() also
    // checks that the focus has not left for the field.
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
    // QPoint holds (column, row), so y comes first for the model.
    window.grid->setCurrentIndex(window.grid->model()->index(from.y(), from.x()));
    if (editing)
        window.startEditing(from.x(), from.y());
    // A real keyboard sends Backtab with Shift held, so the test does too.
    const Qt::KeyboardModifiers modifiers = key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier;
    // This is the grid in the plain rows and the cell editor in the editing rows, so both paths of
    // the key are tried.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    const QModelIndex current = window.grid->currentIndex();
    QCOMPARE(QPoint(current.column(), current.row()), to);
    // Qt moves the focus to the next widget on Tab unless a widget takes the key; the field is the
    // other stop in this window.
    QVERIFY(!window.field->hasFocus());
    // Either is right, because a move out of an editor may open another one in the new cell.
    QVERIFY(window.grid->hasFocus() || window.grid->isAncestorOf(QApplication::focusWidget()));
}

void TestTextGridView::batchNotifiesOnce()
{
    Window window(3, 3);
    // Created after Window, so the changes made while the grid was set up are not counted.
    QSignalSpy changes(window.grid->model(), &QAbstractItemModel::dataChanged);
    {
        // Nine writes inside the batch have to end in a single dataChanged.
        core::TextGrid::Batch batch(window.grid->store());
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                window.grid->store().setCell(col, row, std::to_string(col + row));
    }
    QCOMPARE(changes.count(), 1);
    QCOMPARE(window.shown(2, 2), QStringLiteral("4"));
    changes.clear();
    window.grid->store().setCell(1, 1, "x");
    QCOMPARE(changes.count(), 1);
    // Argument 0 is the top left index of the change. A write outside a batch reports its own
    // cell.
    QCOMPARE(changes.first().at(0).toModelIndex(), window.grid->model()->index(1, 1));
}

void TestTextGridView::scrollBars_data()
{
    QTest::addColumn<bool>("both");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("barsShown");
    // Without the setting the bars stay off even when cells are out of sight; with it they appear
    // only when needed, so the 2 by 2 grid shows none.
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
    // The view lays out its bars while it handles events. The first check below goes on waiting
    // for that, and the second can then read the state once.
    QCoreApplication::processEvents();
    QTRY_COMPARE(window.grid->horizontalScrollBar()->isVisible(), barsShown);
    QCOMPARE(window.grid->verticalScrollBar()->isVisible(), barsShown);
}

// The class with Q_OBJECT is defined in this .cpp file, so its moc output has to be included here,
// after the class.
QTEST_MAIN(TestTextGridView)
#include "tst_textgridview.moc"
