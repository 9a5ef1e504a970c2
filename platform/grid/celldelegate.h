#pragma once

// Edits a cell in a CellEditor that writes into the store at every keystroke. When a command
// writes the cell under an open editor, the view hands the new text to setEditorData. It
// remembers the text the cell had when the edit began: Escape gives it back, and a finished
// edit that changed it becomes one undoable change. It also paints the cells: a text wider
// than its cell is shortened (a number keeps its exponent, see platform/widgets/shorten.h) and shows
// whole as a tooltip, and only a bounded part of a huge text is ever laid out.

#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>

#include <string>

class QKeyEvent;

namespace platform {

class CellEditor;
class TextGridModel;
class TextGridView;

// Ctrl+Tab (next) or Ctrl+Shift+Tab (previous): the keys that leave the grid.
bool isCtrlTab(const QKeyEvent* event, bool* next);

class CellDelegate : public QStyledItemDelegate {
public:
    CellDelegate(TextGridView* view, TextGridModel* model);

    QWidget* createEditor(
        QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    // Called as the view closes an editor.
    void finishEdit(QWidget* editor, bool revert);
    // Records the open edit's change so far as a typed change; the edit goes on from the text
    // it reached, which Escape then gives back.
    void recordEditSoFar();
    CellEditor* openEditor() const;

    void paint(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void updateEditorGeometry(
        QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    // Whether painting cuts the cell's text.
    bool isElided(const QStyleOptionViewItem& option, const QModelIndex& index) const;
    void write(const QModelIndex& cell, const QString& text) const;

    TextGridView* view_;
    TextGridModel* model_;
    mutable QPointer<CellEditor> editor_;
    mutable QPersistentModelIndex cell_;
    mutable std::string origin_;
};

} // namespace platform
