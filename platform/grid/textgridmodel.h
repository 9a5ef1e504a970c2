#pragma once

// The table model behind TextGridView: it owns the store and turns the store's change
// notices into the model signals that the view repaints from.

#include "core/matrix/textgrid.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QString>

namespace platform {

// A mark on a cell: a symbol drawn in its corner and a frame round it in the mark's colour, a
// tooltip, and a word a screen reader says after the cell's place. Shape and text, not colour
// alone, tell marks apart.
struct CellMark {
    QString symbol; // "✓", "✗"
    QColor colour;
    QString toolTip;
    QString spoken; // "certa"
};

class TextGridModel : public QAbstractTableModel, private core::TextGridObserver {
    Q_OBJECT
public:
    explicit TextGridModel(QObject* parent = nullptr);
    ~TextGridModel() override;

    core::TextGrid& grid() { return grid_; }
    const core::TextGrid& grid() const { return grid_; }

    void setEditable(bool editable);
    bool isEditable() const { return editable_; }

    // The text of a cell as the view shows it. The last long text asked for is kept
    // converted until the store changes, since painting and editing ask for it again and again.
    QString text(const QModelIndex& index) const;

    void setMark(int col, int row, const CellMark& mark);
    void clearMark(int col, int row);
    void clearMarks();
    const CellMark* mark(const QModelIndex& index) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void cellChanged(int col, int row) override;
    void cellsChanged() override;
    void countsAboutToChange(int newCols, int newRows) override;
    void countsChanged() override;

    enum class Resize { None, InsertColumns, RemoveColumns, InsertRows, RemoveRows, Reset };

    struct Converted {
        int col = -1;
        int row = -1;
        QString text;
    };

    core::TextGrid grid_;
    bool editable_ = true;
    mutable Converted converted_;
    QHash<quint64, CellMark> marks_; // by column << 32 | row
    Resize pending_ = Resize::None;
};

} // namespace platform
