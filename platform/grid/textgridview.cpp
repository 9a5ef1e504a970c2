#include "platform/grid/textgridview.h"

#include "platform/grid/cellblock.h"
#include "platform/grid/celldelegate.h"
#include "platform/grid/celleditor.h"
#include "platform/widgets/contrast.h"
#include "platform/desktop/messagebox.h"
#include "platform/desktop/messages.h"
#include "platform/grid/textgridmodel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

namespace {

// The largest block a paste writes: the largest matrix.
constexpr int kMaxBlock = 10;

QString plural(qsizetype count, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(count).arg(QString::fromUtf8(count == 1 ? one : many));
}

// Names only the counts above zero.
QString leftOutMessage(qsizetype rows, qsizetype cols)
{
    QStringList parts;
    if (rows > 0)
        parts << plural(rows, "linha", "linhas");
    if (cols > 0)
        parts << plural(cols, "coluna", "colunas");
    return messages::pasteLeftOut(parts.join(QStringLiteral(" e ")));
}

// The clipboard's cells: its text, else the table of its HTML.
CellBlock clipboardBlock(int maxCols, int maxRows)
{
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    CellBlock block;
    if (!mime)
        return block;
    if (mime->hasText())
        block = parseCellBlock(mime->text(), maxCols, maxRows);
    if (block.colCount == 0 && mime->hasHtml())
        block = parseHtmlTable(mime->html(), maxCols, maxRows);
    return block;
}

// Writes cell texts as one change of the grid; undone, it writes the texts it replaced. Each
// change keeps the text the cell does not hold at the moment and swaps it in, so neither way
// copies a text or needs memory. The result field shows, each way, what it showed then.
class CellsCommand : public core::UndoHistory::Step {
public:
    struct Change {
        int col = 0;
        int row = 0;
        std::string other; // the text to swap in next
    };

    // The grid holds the texts that `other` does not, and the result field `resultAfter`.
    CellsCommand(
        TextGridView* view, std::vector<Change> changes, QString resultBefore = {}, QString resultAfter = {})
        : view_(view)
        , changes_(std::move(changes))
        , resultBefore_(std::move(resultBefore))
        , resultAfter_(std::move(resultAfter))
    {
        core::TextGrid& grid = view_->store();
        for (const Change& change : changes_)
            grid.reserve(change.col + 1, change.row + 1);
    }

    // Drops the changes outside the first cols × rows cells.
    void keepWithin(int cols, int rows)
    {
        std::erase_if(
            changes_, [&](const Change& change) { return change.col >= cols || change.row >= rows; });
    }
    bool isEmpty() const { return changes_.empty(); }
    void setResults(QString before, QString after)
    {
        resultBefore_ = std::move(before);
        resultAfter_ = std::move(after);
    }

    // Writes the new texts in (a command not yet done).
    void apply() { swap(); }
    void undo() override
    {
        swap();
        showResult(resultBefore_);
    }
    void redo() override
    {
        swap();
        showResult(resultAfter_);
    }
    std::size_t bytes() const override
    {
        std::size_t sum = sizeof(*this) + changes_.capacity() * sizeof(Change)
            + std::size_t(resultBefore_.capacity() + resultAfter_.capacity()) * sizeof(QChar);
        for (const Change& change : changes_)
            sum += change.other.capacity();
        return sum;
    }

private:
    void swap()
    {
        core::TextGrid& grid = view_->store();
        {
            core::TextGrid::Batch batch(grid);
            for (Change& change : changes_)
                grid.swapCell(change.col, change.row, change.other);
        }
        emit view_->cellEdited(changes_.front().col, changes_.front().row);
    }
    void showResult(const QString& text)
    {
        QLineEdit* field = view_->resultField();
        if (field && field->text() != text)
            field->setText(text);
    }

    TextGridView* view_;
    std::vector<Change> changes_;
    QString resultBefore_;
    QString resultAfter_;
};

} // namespace

TextGridView::TextGridView(QWidget* parent)
    : QTableView(parent)
    , model_(new TextGridModel(this))
    , delegate_(new CellDelegate(this, this, model_))
    , history_(std::make_unique<core::UndoHistory>())
{
    setModel(model_);
    setItemDelegate(delegate_);

    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setDefaultColumnWidth(70);
    setDefaultRowHeight(24);

    setShowGrid(true);
    setGridStyle(Qt::SolidLine);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(true);
    createActions();
    setEditable(true);
    setScrollBarsBoth(false);
    connect(qApp, &QApplication::focusChanged, this, &TextGridView::focusMoved);
}

TextGridView::~TextGridView()
{
    // The base destructor moves the focus away: this view must no longer hear of it.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

QAction* TextGridView::addGridAction(const QString& text, const char* name, void (TextGridView::*slot)())
{
    auto* action = new QAction(text, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // Like every handler, a grid command that fails ends in an error box.
    connect(action, &QAction::triggered, this,
        [this, slot] { guarded(this, [this, slot] { (this->*slot)(); }); });
    addAction(action);
    return action;
}

void TextGridView::createActions()
{
    copyAction_ = addGridAction(QStringLiteral("Copiar"), "copyAction", &TextGridView::copySelection);
    copyAction_->setShortcut(QKeySequence::Copy);
    copyMatrixAction_
        = addGridAction(QStringLiteral("Copiar matriz"), "copyMatrixAction", &TextGridView::copyMatrix);
    pasteAction_ = addGridAction(QStringLiteral("Colar"), "pasteAction", &TextGridView::paste);
    pasteAction_->setShortcut(QKeySequence::Paste);
    QAction* erase = addGridAction(QStringLiteral("Apagar"), "deleteAction", &TextGridView::deleteSelection);
    erase->setShortcut(QKeySequence::Delete);
    undoAction_ = addGridAction(QStringLiteral("Desfazer"), "undoAction", &TextGridView::undo);
    undoAction_->setShortcut(QKeySequence::Undo);
    redoAction_ = addGridAction(QStringLiteral("Refazer"), "redoAction", &TextGridView::redo);
    QAction* redoing = redoAction_;
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    if (!redoKeys.contains(QKeySequence(Qt::CTRL | Qt::Key_Y)))
        redoKeys.prepend(QKeySequence(Qt::CTRL | Qt::Key_Y));
    redoing->setShortcuts(redoKeys);
    // The history holds the window's commands too: its keys work wherever the window's focus
    // is, unless the focused field has an undo of its own.
    undoAction_->setShortcutContext(Qt::WindowShortcut);
    redoAction_->setShortcutContext(Qt::WindowShortcut);
}

core::TextGrid& TextGridView::store()
{
    return model_->grid();
}

const core::TextGrid& TextGridView::store() const
{
    return model_->grid();
}

void TextGridView::setScrollBarsBoth(bool both)
{
    const Qt::ScrollBarPolicy policy = both ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    // Setting a policy lays the view out again, even the same one: commands set it often.
    if (policy == horizontalScrollBarPolicy() && policy == verticalScrollBarPolicy())
        return;
    setHorizontalScrollBarPolicy(policy);
    setVerticalScrollBarPolicy(policy);
}

bool TextGridView::scrollBarsBoth() const
{
    return horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
}

void TextGridView::setEditable(bool editable)
{
    model_->setEditable(editable);
    setEditTriggers(editable ? QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                | QAbstractItemView::EditKeyPressed
                             : QAbstractItemView::NoEditTriggers);
    // The clipboard and the undo history belong to a grid the user writes.
    for (QAction* action : actions())
        action->setEnabled(editable);
}

bool TextGridView::isEditable() const
{
    return model_->isEditable();
}

void TextGridView::setDefaultColumnWidth(int pixels)
{
    horizontalHeader()->setDefaultSectionSize(pixels);
}

void TextGridView::setDefaultRowHeight(int pixels)
{
    verticalHeader()->setDefaultSectionSize(pixels);
}

void TextGridView::setColor(const QColor& background)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Base, background);
    setPalette(colours);
}

void TextGridView::setCellMark(int col, int row, const CellMark& mark)
{
    model_->setMark(col, row, mark);
}

void TextGridView::clearCellMark(int col, int row)
{
    model_->clearMark(col, row);
}

void TextGridView::clearCellMarks()
{
    model_->clearMarks();
}

const CellMark* TextGridView::cellMark(int col, int row) const
{
    return model_->mark(model_->index(row, col));
}

QColor TextGridView::color() const
{
    return palette().color(QPalette::Base);
}

// The cells take their ink as they are painted; an open editor is given its own here.
void TextGridView::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        if (CellEditor* editor = delegate_->openEditor())
            editor->setPalette(readableTextColours(palette()));
}

QRect TextGridView::selectedRange() const
{
    QRect range;
    const QItemSelection selection = selectionModel()->selection();
    for (const QItemSelectionRange& part : selection)
        range |= QRect(QPoint(part.left(), part.top()), QPoint(part.right(), part.bottom()));
    if (range.isValid())
        return range;
    const QModelIndex current = currentIndex();
    return current.isValid() ? QRect(current.column(), current.row(), 1, 1) : QRect(0, 0, 1, 1);
}

QString TextGridView::rangeText(const QRect& range) const
{
    QList<QStringList> rows;
    for (int row = range.top(); row <= range.bottom(); ++row) {
        QStringList& cells = rows.emplace_back();
        for (int col = range.left(); col <= range.right(); ++col)
            cells.append(QString::fromStdString(store().cell(col, row)));
    }
    return blockText(rows);
}

void TextGridView::copySelection()
{
    QApplication::clipboard()->setText(rangeText(selectedRange()));
}

void TextGridView::copyMatrix()
{
    QApplication::clipboard()->setText(rangeText(QRect(0, 0, store().colCount(), store().rowCount())));
}

void TextGridView::paste()
{
    if (!isEditable())
        return;
    pasteText(clipboardBlock(kMaxBlock, kMaxBlock));
}

// All that can fail comes first: the split, every cell's new text and the undo step that will
// write them. Only then may the order change, and the cells follow without needing memory.
void TextGridView::pasteText(CellBlock block)
{
    if (block.colCount == 0) {
        showWarning(this, messages::noMatrixOnClipboard());
        return;
    }
    const QModelIndex current = currentIndex();
    const int col0 = current.isValid() ? current.column() : 0;
    const int row0 = current.isValid() ? current.row() : 0;
    // A square block at the first cell is the new matrix, up to the largest; one cell is not.
    const bool setsOrder = col0 == 0 && row0 == 0 && block.rowCount == block.colCount && block.rowCount > 1;
    const int order = setsOrder ? int(std::min<qsizetype>(block.rowCount, kMaxBlock)) : 0;

    core::TextGrid& grid = store();
    // How far the paste reaches in one direction: the block, within the new order or within
    // what the grid has from the current cell on, and at most the largest matrix.
    const auto reach = [&](qsizetype blockSize, int gridSize, int offset) {
        return int(std::clamp<qsizetype>(
            std::min<qsizetype>(blockSize, setsOrder ? order : gridSize - offset), 0, kMaxBlock));
    };
    const int cols = reach(block.colCount, grid.colCount(), col0);
    const int rows = reach(block.rowCount, grid.rowCount(), row0);
    std::vector<CellsCommand::Change> changes;
    changes.reserve(std::size_t(cols) * std::size_t(rows));
    for (int row = 0; row < rows; ++row) {
        std::vector<std::string>& cells = block.rows[std::size_t(row)];
        // A short row leaves the cells it does not reach, unless the block is the new matrix.
        const int width = setsOrder ? cols : std::min(cols, int(cells.size()));
        for (int col = 0; col < width; ++col) {
            std::string after = col < int(cells.size()) ? std::move(cells[std::size_t(col)]) : std::string();
            if (after != grid.cell(col0 + col, row0 + row))
                changes.push_back({ col0 + col, row0 + row, std::move(after) });
        }
    }
    std::unique_ptr<CellsCommand> command;
    if (!changes.empty())
        command = std::make_unique<CellsCommand>(this, std::move(changes));
    finishEditing();

    // The order it sets and the cells it writes are one step of the history.
    std::optional<core::UndoHistory::Group> group;
    if (setsOrder) {
        group.emplace(*history_);
        emit orderRequested(order);
    }

    // A window that did not size the grid to the order gets what fits in the grid it has.
    const int pastedCols = std::clamp(grid.colCount() - col0, 0, cols);
    const int pastedRows = std::clamp(grid.rowCount() - row0, 0, rows);
    if (command) {
        command->keepWithin(col0 + pastedCols, row0 + pastedRows);
        if (command->isEmpty())
            command.reset();
    }
    if (command) {
        const QString shown = resultField_ ? resultField_->text() : QString();
        command->apply();
        voidResult();
        command->setResults(shown, QString());
        resultBeforeEdit_.reset();
        history_->push(std::move(command));
    }
    group.reset();
    if (pastedCols > 0 && pastedRows > 0) {
        const QItemSelection pasted(
            model_->index(row0, col0), model_->index(row0 + pastedRows - 1, col0 + pastedCols - 1));
        selectionModel()->select(pasted, QItemSelectionModel::ClearAndSelect);
    }
    if (block.rowCount > pastedRows || block.colCount > pastedCols)
        showWarning(this, leftOutMessage(block.rowCount - pastedRows, block.colCount - pastedCols));
}

void TextGridView::deleteSelection()
{
    if (!isEditable())
        return;
    finishEditing();
    const QRect range = selectedRange();
    std::vector<CellsCommand::Change> changes;
    for (int row = range.top(); row <= range.bottom(); ++row)
        for (int col = range.left(); col <= range.right(); ++col)
            if (!store().cell(col, row).empty())
                changes.push_back({ col, row, std::string() });
    if (changes.empty())
        return;
    auto command = std::make_unique<CellsCommand>(this, std::move(changes));
    const QString shown = resultField_ ? resultField_->text() : QString();
    command->apply();
    voidResult();
    resultBeforeEdit_.reset();
    command->setResults(shown, QString());
    history_->push(std::move(command));
}

void TextGridView::undo()
{
    finishEditing();
    history_->undo();
}

void TextGridView::redo()
{
    finishEditing();
    history_->redo();
}

void TextGridView::focusMoved(QWidget* old, QWidget* now)
{
    const auto within
        = [this](const QWidget* widget) { return widget && (widget == this || isAncestorOf(widget)); };
    // No focus at all is another application's turn: the grid's focus comes back unchanged.
    if (within(old) && now && !within(now)) {
        parkedCurrent_ = currentIndex();
        if (parkedCurrent_.isValid())
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    } else if (!within(old) && within(now)) {
        if (parkedCurrent_.isValid() && !currentIndex().isValid())
            selectionModel()->setCurrentIndex(parkedCurrent_, QItemSelectionModel::NoUpdate);
        parkedCurrent_ = QPersistentModelIndex();
    }
}

void TextGridView::focusInEvent(QFocusEvent* event)
{
    // Before the view's own focus-in, which would otherwise make the first cell current.
    if (parkedCurrent_.isValid() && !currentIndex().isValid())
        selectionModel()->setCurrentIndex(parkedCurrent_, QItemSelectionModel::NoUpdate);
    QTableView::focusInEvent(event);
}

QModelIndex TextGridView::currentCell() const
{
    return currentIndex().isValid() ? currentIndex() : QModelIndex(parkedCurrent_);
}

void TextGridView::setCurrentCell(int col, int row)
{
    const QModelIndex cell = model_->index(row, col);
    if (!cell.isValid())
        return;
    // Parked only while the view has put its current cell aside; a focus that went to no
    // widget at all (another window's turn) left it in place.
    QWidget* focused = QApplication::focusWidget();
    if (focused && focused != this && !isAncestorOf(focused) && !currentIndex().isValid())
        parkedCurrent_ = cell;
    else
        setCurrentIndex(cell);
}

void TextGridView::clearUndoHistory()
{
    history_->clear();
}

void TextGridView::recordTypedChange(CellChange change)
{
    std::vector<CellsCommand::Change> changes;
    changes.push_back({ change.col, change.row, std::move(change.before) });
    const QString shown = resultField_ ? resultField_->text() : QString();
    QString before = resultBeforeEdit_.value_or(shown);
    resultBeforeEdit_.reset();
    history_->push(std::make_unique<CellsCommand>(this, std::move(changes), std::move(before), shown));
}

void TextGridView::recordOpenEdit()
{
    if (CellEditor* editor = delegate_->openEditor()) {
        commitData(editor);
        delegate_->recordEditSoFar();
    }
}

void TextGridView::setResultField(QLineEdit* field)
{
    resultField_ = field;
    resultBeforeEdit_.reset();
}

void TextGridView::voidResult()
{
    if (!resultField_)
        return;
    if (!resultBeforeEdit_)
        resultBeforeEdit_ = resultField_->text();
    // setText, not clear(): the field keeps no undo of its own for it.
    if (!resultField_->text().isEmpty())
        resultField_->setText(QString());
}

void TextGridView::takeBackResult()
{
    if (resultField_ && resultBeforeEdit_ && resultField_->text() != *resultBeforeEdit_)
        resultField_->setText(*resultBeforeEdit_);
    resultBeforeEdit_.reset();
}

void TextGridView::finishEditing()
{
    if (CellEditor* editor = delegate_->openEditor()) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void TextGridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    delegate_->finishEdit(editor, hint == QAbstractItemDelegate::RevertModelCache);
    QTableView::closeEditor(editor, hint);
}

void TextGridView::leaveGrid(bool next)
{
    // The widget's own chain, not the view's Tab, which goes round the cells.
    QAbstractScrollArea::focusNextPrevChild(next);
}

void TextGridView::keyPressEvent(QKeyEvent* event)
{
    bool next = true;
    if (isCtrlTab(event, &next)) {
        leaveGrid(next);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void TextGridView::addMenuActions(const QList<QAction*>& actions)
{
    menuActions_ += actions;
}

void TextGridView::contextMenuEvent(QContextMenuEvent* event)
{
    if (!isEditable()) {
        QTableView::contextMenuEvent(event);
        return;
    }
    QMenu menu(this);
    menu.addAction(copyAction_);
    menu.addAction(copyMatrixAction_);
    menu.addAction(pasteAction_);
    menu.addSeparator();
    undoAction_->setEnabled(history_->canUndo());
    redoAction_->setEnabled(history_->canRedo());
    menu.addAction(undoAction_);
    menu.addAction(redoAction_);
    if (!menuActions_.isEmpty()) {
        menu.addSeparator();
        menu.addActions(menuActions_);
    }
    menu.exec(event->globalPos());
    undoAction_->setEnabled(isEditable());
    redoAction_->setEnabled(isEditable());
}

// Tab and Shift+Tab go round the cells and never on to the next control, also in a grid of
// one cell, where the view would otherwise let the focus go.
bool TextGridView::focusNextPrevChild(bool next)
{
    // Qt asks this when it hides a focused editor whose cell a command took away: the focus
    // stays in the grid instead of on the dying editor.
    QWidget* focused = QApplication::focusWidget();
    if (focused && focused != this && isAncestorOf(focused) && !focused->isVisible()) {
        setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (!tabKeyNavigation() || !isEnabled())
        return QTableView::focusNextPrevChild(next);
    const QModelIndex target = moveCursor(next ? MoveNext : MovePrevious, Qt::NoModifier);
    if (target.isValid())
        selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
    return true;
}

} // namespace platform
