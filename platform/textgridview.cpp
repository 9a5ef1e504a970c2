#include "platform/textgridview.h"

#include "platform/textgridmodel.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPalette>
#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

namespace platform {

// Edits a cell in a line edit that writes into the store at every keystroke. When a command
// writes the cell under an open editor, the view hands the new text to setEditorData.
class CellDelegate : public QStyledItemDelegate {
public:
    CellDelegate(TextGridView* view, TextGridModel* model)
        : QStyledItemDelegate(view)
        , view_(view)
        , model_(model)
    {
    }

    QWidget* createEditor(
        QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        const QPersistentModelIndex cell(index);
        QObject::connect(editor, &QLineEdit::textEdited, editor, [this, cell](const QString& text) {
            if (cell.isValid())
                write(cell, text);
        });
        return editor;
    }

    // The store echoes every keystroke back; an unchanged text leaves the editor alone, so its
    // cursor and selection stay where the user put them.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (!line)
            return;
        const QString text = model_->text(index);
        if (line->text() != text)
            line->setText(text);
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (line && line->text() != model_->text(index))
            write(index, line->text());
    }

private:
    void write(const QModelIndex& cell, const QString& text) const
    {
        model_->setData(cell, text, Qt::EditRole);
        emit view_->cellEdited(cell.column(), cell.row());
    }

    TextGridView* view_;
    TextGridModel* model_;
};

TextGridView::TextGridView(QWidget* parent)
    : QTableView(parent)
    , model_(new TextGridModel(this))
    , delegate_(new CellDelegate(this, model_))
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
    setTextElideMode(Qt::ElideNone);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(true);
    setEditable(true);
    setScrollBarsBoth(false);
}

TextGridView::~TextGridView() = default;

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

QColor TextGridView::color() const
{
    return palette().color(QPalette::Base);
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
