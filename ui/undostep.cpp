#include "ui/undostep.h"

#include "core/matrix/textgrid.h"
#include "platform/grid/textgridview.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

UndoStep::Shown lookAt(const UndoView& view)
{
    const platform::TextGridView* grid = view.grid;
    UndoStep::Shown shown { view.ord1->text(), view.ord2->text(), *view.acceptedOrder, view.nume->text(),
        view.dete->text(), grid->store().colCount(), grid->store().rowCount(), grid->scrollBarsBoth(),
        grid->horizontalScrollBar()->value(), grid->verticalScrollBar()->value(), 0 };
    unsigned bit = 1;
    for (const QWidget* control : view.switched) {
        if (control->isEnabled())
            shown.enabled |= bit;
        bit <<= 1;
    }
    return shown;
}

void showText(QLineEdit* field, const QString& text)
{
    // setText, not a typed change: the field keeps no undo history of its own for it.
    if (field->text() != text)
        field->setText(text);
}

// All that a step puts back but the cells.
void showShown(const UndoView& view, const UndoStep::Shown& shown)
{
    showText(view.ord1, shown.ord1);
    showText(view.ord2, shown.ord2);
    *view.acceptedOrder = shown.accepted;
    showText(view.nume, shown.nume);
    showText(view.dete, shown.dete);
    unsigned bit = 1;
    for (QWidget* control : view.switched) {
        control->setEnabled(shown.enabled & bit);
        bit <<= 1;
    }
    platform::TextGridView* grid = view.grid;
    grid->setScrollBarsBoth(shown.scrollBars);
    // The bars' ranges follow the new size once the view is laid out.
    grid->doItemsLayout();
    grid->horizontalScrollBar()->setValue(shown.horizontalScroll);
    grid->verticalScrollBar()->setValue(shown.verticalScroll);
}

// A changed cell, and the text it does not hold at the moment: each way swaps it in, so
// neither undo nor redo copies a text or needs memory.
struct CellText {
    int col;
    int row;
    std::string other;
};

class StepCommand : public core::UndoHistory::Step {
public:
    StepCommand(const UndoView& view, UndoStep::Shown before, UndoStep::Shown after)
        : view_(view)
        , before_(std::move(before))
        , after_(std::move(after))
    {
    }
    // The window holds the texts that `cells` does not, within the store's room.
    void setCells(std::vector<CellText> cells) { cells_ = std::move(cells); }

    void undo() override { put(false); }
    void redo() override { put(true); }
    std::size_t bytes() const override
    {
        const auto texts = [](const UndoStep::Shown& shown) {
            return std::size_t(shown.ord1.capacity() + shown.ord2.capacity() + shown.accepted.capacity()
                       + shown.nume.capacity() + shown.dete.capacity())
                * sizeof(QChar);
        };
        std::size_t sum
            = sizeof(*this) + texts(before_) + texts(after_) + cells_.capacity() * sizeof(CellText);
        for (const CellText& cell : cells_)
            sum += cell.other.capacity();
        return sum;
    }

private:
    void put(bool after)
    {
        const UndoStep::Shown& shown = after ? after_ : before_;
        core::TextGrid& store = view_.grid->store();
        {
            core::TextGrid::Batch batch(store);
            store.setColCount(shown.cols);
            store.setRowCount(shown.rows);
            for (CellText& cell : cells_)
                store.swapCell(cell.col, cell.row, cell.other);
        }
        showShown(view_, shown);
    }

    UndoView view_;
    UndoStep::Shown before_;
    UndoStep::Shown after_;
    std::vector<CellText> cells_;
};

} // namespace

UndoStep::UndoStep(const UndoView& view, Before before)
    : view_(view)
    , command_(*view.grid->undoHistory())
{
    if (!command_.outermost())
        return;
    // A command run over an open cell editor (a speed button takes no focus) reads the typed
    // text: that text becomes a step of its own first. Folded into this step's before, it would
    // be undone by no step at all, and the step below would be undone over cells it never left.
    view_.grid->recordOpenEdit();
    before_ = lookAt(view_);
    // The user has typed the new order already: before it, both fields showed the one accepted.
    if (before == Before::OrderAccepted)
        before_.ord1 = before_.ord2 = before_.accepted;
    const core::TextGrid& store = view_.grid->store();
    storedCols_ = store.storedColCount();
    storedRows_ = store.storedRowCount();
    cells_.reserve(std::size_t(storedCols_) * std::size_t(storedRows_));
    for (int row = 0; row < storedRows_; ++row)
        for (int col = 0; col < storedCols_; ++col)
            cells_.push_back(store.cell(col, row));
}

UndoStep::~UndoStep() = default;

void UndoStep::record()
{
    if (!command_.outermost() || recorded_)
        return;
    const core::TextGrid& store = view_.grid->store();
    const int cols = std::max(storedCols_, store.storedColCount());
    const int rows = std::max(storedRows_, store.storedRowCount());
    static const std::string empty;
    const auto was = [&](int col, int row) -> std::string* {
        if (row >= storedRows_ || col >= storedCols_)
            return nullptr;
        return &cells_[std::size_t(row) * std::size_t(storedCols_) + col];
    };
    const auto differs = [&](int col, int row) {
        const std::string* before = was(col, row);
        return store.cell(col, row) != (before ? *before : empty);
    };
    // Counted first, so that the step holds no room beyond what changed. All the memory comes
    // before any text is taken.
    std::size_t count = 0;
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col)
            count += differs(col, row);
    Shown after = lookAt(view_);
    if (count == 0 && after == before_)
        return;
    std::vector<CellText> changed;
    changed.reserve(count);
    auto command = std::make_unique<StepCommand>(view_, before_, std::move(after));
    // The grid keeps what the command left; the step, what it replaced.
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            if (!differs(col, row))
                continue;
            std::string* before = was(col, row);
            changed.push_back({ col, row, before ? std::move(*before) : std::string() });
        }
    }
    command->setCells(std::move(changed));
    recorded_ = true;
    view_.grid->undoHistory()->push(std::move(command));
}

void UndoStep::recordOrPutBack()
{
    try {
        record();
    } catch (const std::bad_alloc&) {
        putBack();
        throw;
    }
}

void UndoStep::putBack()
{
    if (!command_.outermost() || recorded_)
        return;
    recorded_ = true; // what the step kept is back in the window
    core::TextGrid& store = view_.grid->store();
    {
        core::TextGrid::Batch batch(store);
        store.setColCount(before_.cols);
        store.setRowCount(before_.rows);
        // Swapped and emptied in place: putting back needs no memory.
        for (int row = 0; row < store.storedRowCount(); ++row) {
            for (int col = 0; col < store.storedColCount(); ++col) {
                if (row < storedRows_ && col < storedCols_)
                    store.swapCell(col, row, cells_[std::size_t(row) * std::size_t(storedCols_) + col]);
                else if (!store.cell(col, row).empty())
                    store.setCell(col, row, {});
            }
        }
    }
    showShown(view_, before_);
}
