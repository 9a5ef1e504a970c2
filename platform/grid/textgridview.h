#pragma once

// A view over a core::TextGrid: the store keeps the texts (with its own count and clear
// semantics), this widget shows and edits them. Every keystroke of an edit reaches the
// store at once, so a command started mid-edit reads what has been typed so far.
//
// An editable grid also works with the clipboard and keeps its own undo history:
//  - Ctrl+C or "Copiar" copies the selected range (else the current cell) as text, cells
//    separated by tabs and rows by newlines; "Copiar matriz" copies every shown cell.
//  - Ctrl+V or "Colar" pastes the clipboard's block of text (see platform/grid/cellblock.h), or
//    its HTML table when it holds no text, from the current cell on, within the grid's
//    present size and at most 10 × 10; one warning box says how much was left out, another
//    that the clipboard holds no matrix. A row shorter than the block leaves the cells it
//    does not reach. A square block of 2 × 2 or more pasted at (0, 0) is the new matrix: it
//    first asks for its order (orderRequested, at most 10), so the window can size the grid
//    to it, and the cells it does not fill become empty. A paste is all or nothing: it is
//    split and every cell's text prepared before the order or a cell changes. In an open
//    editor, Ctrl+V pastes a text of one cell into it and a block of several into the grid.
//  - Delete empties the selected cells; Escape in an editor gives the cell back the text it
//    had when the edit began.
//  - Ctrl+Z and Ctrl+Y ("Desfazer", "Refazer") undo and redo typed changes, pastes and
//    deletes, and the windows' own commands, which push their steps onto undoHistory() (see
//    core/undo/undohistory.h for its bounds); the keys work anywhere in the grid's window.
//    A paste that sets the order is one step.
//  - A result shown beside the cells and worked out from them (setResultField) belongs to
//    them: a change of the user's empties it, an edit that ends with the cell as it was gives
//    it back, and undo and redo show it as the step found it and as it left it.
//  - Ctrl+Tab and Ctrl+Shift+Tab leave the grid, since Tab goes round its cells.
// A cell wider than its column is shortened, a number keeping its exponent, and shows its
// whole text as a tooltip (a huge one by its two ends). Painting and editing look at a
// bounded part of a text only, so a huge cell costs what a short one does.

#include "core/matrix/textgrid.h"
#include "core/undo/undohistory.h"
#include "platform/grid/celldelegate.h"
#include "platform/grid/textgridmodel.h"

#include <QColor>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTableView>

#include <memory>
#include <optional>
#include <string>

class QAction;
class QLineEdit;

namespace platform {

class TextGridModel;
struct CellBlock;

class TextGridView : public QTableView, public EditedGrid {
    Q_OBJECT
public:
    explicit TextGridView(QWidget* parent = nullptr);
    ~TextGridView() override;

    core::TextGrid& store();
    const core::TextGrid& store() const;

    // None: no bars ever. Both: each bar shows only while the cells do not fit.
    void setScrollBarsBoth(bool both);
    bool scrollBarsBoth() const;

    void setEditable(bool editable);
    bool isEditable() const;
    void setDefaultColumnWidth(int pixels);
    void setDefaultRowHeight(int pixels);

    // The cells' background. Their text, the editor's and the focus frame take an ink that
    // stays readable on it, under whatever theme: the theme's text colour when it contrasts
    // enough, else black or white. A palette change (a new colour, or the desktop's theme)
    // repaints them in their new ink.
    void setColor(const QColor& background);
    QColor color() const;

    // The grid's clipboard commands, as the keys and the right-click menu run them.
    void copySelection();
    void copyMatrix();
    void paste() override;
    void deleteSelection();
    void undo();
    void redo();

    // The current cell. While the focus is elsewhere the view keeps none, so that no cell
    // tells a screen reader it has the focus; it comes back with the focus.
    QModelIndex currentCell() const;
    void setCurrentCell(int col, int row);

    // Marks on cells (see CellMark); a window that checks what was typed sets them.
    void setCellMark(int col, int row, const CellMark& mark);
    void clearCellMark(int col, int row);
    void clearCellMarks();
    const CellMark* cellMark(int col, int row) const;

    // Entries of the window's, below the grid's own in the right-click menu.
    void addMenuActions(const QList<QAction*>& actions);
    // The tooltip over a cell whose text shows whole, or over no cell (the keys of what the
    // grid leads to); a shortened text still shows whole instead.
    void setHoverNote(const QString& note) { hoverNote_ = note; }
    QString hoverNote() const override { return hoverNote_; }

    // Forgets every step (for tests and benchmarks; the program never does).
    void clearUndoHistory();
    core::UndoHistory* undoHistory() const { return history_.get(); }

    // The field that shows what was worked out from the cells (see above); null: none.
    void setResultField(QLineEdit* field);
    QLineEdit* resultField() const { return resultField_; }

    // One cell change of the user's, recorded after it was made (a finished edit): the cell
    // holds its new text, CellChange::before what it held.
    void recordTypedChange(CellChange change) override;
    // What has been typed into an open editor so far, as a step of its own; the editor stays
    // open and its edit goes on from there. A command that reads the cells calls it first, so
    // that its own step starts where the typed one ends.
    void recordOpenEdit();

signals:
    // The user changed cells: every keystroke of an edit, and each paste, delete, undo and
    // redo once (with the first cell it changed).
    void cellEdited(int col, int row);
    // A square block is being pasted at (0, 0) as the new matrix of `order` × `order` cells;
    // a handler may size the grid to it before the cells are written. Nothing of the paste can
    // fail after it.
    void orderRequested(int order);

protected:
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void changeEvent(QEvent* event) override;

private:
    QString hoverNote_;
    void createActions();
    void focusMoved(QWidget* old, QWidget* now);
    QAction* addGridAction(const QString& text, const char* name, void (TextGridView::*slot)());
    // Ends an open edit as a click elsewhere would, so a command sees the cells settled.
    void finishEditing() override;
    // A change of the user's empties the result field; the first one of an edit keeps what
    // it showed, which the edit's step gives back on undo, and so does an edit that ends with
    // the cell unchanged (takeBackResult).
    void voidResult() override;
    void takeBackResult() override;
    void cellChanged(int col, int row) override { emit cellEdited(col, row); }
    // Pastes a block read from the clipboard, all or nothing.
    void pasteText(CellBlock block);
    void leaveGrid(bool next) override;
    // The selected range's bounding rectangle in (column, row), else the current cell.
    QRect selectedRange() const;
    QString rangeText(const QRect& range) const;

    TextGridModel* model_;
    CellDelegate* delegate_;
    std::unique_ptr<core::UndoHistory> history_;
    QPointer<QLineEdit> resultField_;
    std::optional<QString> resultBeforeEdit_;
    QAction* copyAction_ = nullptr;
    QAction* copyMatrixAction_ = nullptr;
    QAction* pasteAction_ = nullptr;
    QPersistentModelIndex parkedCurrent_; // the current cell while the focus is elsewhere
    QAction* undoAction_ = nullptr;
    QAction* redoAction_ = nullptr;
    QList<QAction*> menuActions_;
};

} // namespace platform
