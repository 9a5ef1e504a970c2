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

// What an edit tells the grid it edits in, and asks of it. The grid view is one: the delegate
// knows no more of the view than this.
class EditedGrid {
public:
    // One cell change of the user's, recorded after it was made (a finished edit): the cell
    // holds its new text, `before` what it held.
    struct CellChange {
        int col = 0;
        int row = 0;
        std::string before;
    };
    virtual void recordTypedChange(CellChange change) = 0;
    // The user changed the cell: a keystroke, or an edit given up that put its text back.
    virtual void cellChanged(int col, int row) = 0;
    // A change empties the result worked out from the cells; an edit ending with the cell as
    // it was gives it back.
    virtual void voidResult() = 0;
    virtual void takeBackResult() = 0;
    // Ends the open edit, as a click elsewhere would.
    virtual void finishEditing() = 0;
    // The keys that leave the grid, and a block pasted into the grid from an editor.
    virtual void leaveGrid(bool next) = 0;
    virtual void paste() = 0;
    // The tooltip over a cell whose text shows whole.
    virtual QString hoverNote() const = 0;

protected:
    ~EditedGrid() = default;
};

// Ctrl+Tab (next) or Ctrl+Shift+Tab (previous): the keys that leave the grid.
bool isCtrlTab(const QKeyEvent* event, bool* next);

class CellDelegate : public QStyledItemDelegate {
public:
    // `view` is the widget that shows `grid`.
    CellDelegate(QWidget* view, EditedGrid* grid, TextGridModel* model);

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

    QWidget* view_;
    EditedGrid* grid_;
    TextGridModel* model_;
    mutable QPointer<CellEditor> editor_;
    mutable QPersistentModelIndex cell_;
    mutable std::string origin_;
};

} // namespace platform
