#pragma once

// A view over a core::TextGrid: the store keeps the texts (with its own count and clear
// semantics), this widget shows and edits them. Every keystroke of an edit reaches the
// store at once, so a command started mid-edit reads what has been typed so far.

#include "core/textgrid.h"

#include <QColor>
#include <QTableView>

namespace platform {

class TextGridModel;
class CellDelegate;

class TextGridView : public QTableView {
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

    void setColor(const QColor& background);
    QColor color() const;

signals:
    // The user changed the text of a cell (every keystroke of an edit).
    void cellEdited(int col, int row);

protected:
    bool focusNextPrevChild(bool next) override;

private:
    TextGridModel* model_;
    CellDelegate* delegate_;
};

} // namespace platform
