/*
 * Serves the grid's cells to a Qt view and turns the store's observer calls into model signals.
 * Reads go through data() to text(), which converts the store's strings to QString; writes go into
 * the store, whose notices come back through the private callbacks. A change of counts takes two
 * calls, one before and one after, and pending_ carries the kind of change between them so that
 * each begin call gets its matching end. Marks are kept here, apart from the texts, and outlast
 * changes of text and size.
 */
#include "platform/grid/textgridmodel.h"

#include <utility>

namespace platform {

namespace {

// Texts from this length on are worth keeping converted.
constexpr std::size_t kConvertedFrom = 4096;

} // namespace

TextGridModel::TextGridModel(QObject* parent)
    : QAbstractTableModel(parent)
{
    grid_.setObserver(this);
}

TextGridModel::~TextGridModel()
{
    // The grid is a member and is destroyed after this body, so it is detached first and cannot
    // call a model that is half gone.
    grid_.setObserver(nullptr);
}

void TextGridModel::setEditable(bool editable)
{
    if (editable_ == editable)
        return;
    editable_ = editable;
    // In an empty grid index(0, 0) is invalid, so there is no range to announce.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

QString TextGridModel::text(const QModelIndex& index) const
{
    if (!index.isValid())
        return {};
    const int col = index.column();
    const int row = index.row();
    const std::string& cell = grid_.cell(col, row);
    if (cell.size() < kConvertedFrom)
        return QString::fromStdString(cell);
    // The slot is matched by position alone, not by content, so a change to the stored text must
    // empty it or the old text would be returned.
    if (converted_.col != col || converted_.row != row)
        converted_ = { col, row, QString::fromStdString(cell) };
    return converted_.text;
}

void TextGridModel::setMark(int col, int row, const CellMark& mark)
{
    // The column fills the high half and the row the low half: column 2, row 3 gives 8589934595. A
    // cell outside the grid keeps its mark too, without a signal.
    marks_.insert(quint64(quint32(col)) << 32 | quint32(row), mark);
    const QModelIndex cell = index(row, col);
    if (cell.isValid())
        emit dataChanged(cell, cell);
}

void TextGridModel::clearMark(int col, int row)
{
    if (marks_.remove(quint64(quint32(col)) << 32 | quint32(row)) == 0)
        return;
    const QModelIndex cell = index(row, col);
    if (cell.isValid())
        emit dataChanged(cell, cell);
}

void TextGridModel::clearMarks()
{
    if (marks_.isEmpty())
        return;
    marks_.clear();
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

const CellMark* TextGridModel::mark(const QModelIndex& index) const
{
    if (!index.isValid() || marks_.isEmpty())
        return nullptr;
    const auto found = marks_.constFind(quint64(quint32(index.column())) << 32 | quint32(index.row()));
    // The pointer leads into the hash, so use it before marks are next set or cleared.
    return found == marks_.constEnd() ? nullptr : &*found;
}

int TextGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : grid_.rowCount();
}

int TextGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : grid_.colCount();
}

QVariant TextGridModel::data(const QModelIndex& index, int role) const
{
    // A screen reader names a cell by its text, an empty one by where it stands, and says
    // where each one stands as its description.
    if (role == Qt::AccessibleDescriptionRole || role == Qt::AccessibleTextRole) {
        // A cell with text returns nothing for the text role, which makes Qt's accessibility fall
        // back to the displayed text. An empty cell in row 0, column 1 gives "Linha 1, coluna 2".
        if (!index.isValid()
            || (role == Qt::AccessibleTextRole && !grid_.cell(index.column(), index.row()).empty()))
            return {};
        const QString place
            = QStringLiteral("Linha %1, coluna %2").arg(index.row() + 1).arg(index.column() + 1);
        const CellMark* marked = role == Qt::AccessibleDescriptionRole ? mark(index) : nullptr;
        return marked ? place + QStringLiteral(", ") + marked->spoken : place;
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    return text(index);
}

bool TextGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    // The store tells the view of the change, as for any other writer.
    const QString text = value.toString();
    grid_.setCell(index.column(), index.row(), text.toStdString());
    // Filled after the write, because the store's notice empties the slot for this cell. The
    // length here is in UTF-16 units, while text() counts bytes.
    if (std::size_t(text.size()) >= kConvertedFrom)
        converted_ = { index.column(), index.row(), text };
    return true;
}

Qt::ItemFlags TextGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (editable_)
        flags |= Qt::ItemIsEditable;
    return flags;
}

void TextGridModel::cellChanged(int col, int row)
{
    if (col == converted_.col && row == converted_.row)
        converted_ = {};
    if (col >= grid_.colCount() || row >= grid_.rowCount())
        return; // kept hidden until the grid grows over it
    const QModelIndex cell = index(row, col);
    emit dataChanged(cell, cell, { Qt::DisplayRole, Qt::EditRole });
}

void TextGridModel::cellsChanged()
{
    converted_ = {};
    emit dataChanged(
        index(0, 0), index(grid_.rowCount() - 1, grid_.colCount() - 1), { Qt::DisplayRole, Qt::EditRole });
}

// The store changes one count at a time; rows or columns added or taken away at the end
// keep the view's current cell and selection where they still exist.
void TextGridModel::countsAboutToChange(int newCols, int newRows)
{
    converted_ = {};
    const int cols = grid_.colCount();
    const int rows = grid_.rowCount();
    // Qt has no signal for rows and columns changing together, so the view is reset.
    if (newCols != cols && newRows != rows) {
        pending_ = Resize::Reset;
        beginResetModel();
    } else if (newCols > cols) {
        pending_ = Resize::InsertColumns;
        // The last index is inclusive: growing from 3 to 5 columns announces 3 to 4.
        beginInsertColumns(QModelIndex(), cols, newCols - 1);
    } else if (newCols < cols) {
        pending_ = Resize::RemoveColumns;
        beginRemoveColumns(QModelIndex(), newCols, cols - 1);
    } else if (newRows > rows) {
        pending_ = Resize::InsertRows;
        beginInsertRows(QModelIndex(), rows, newRows - 1);
    } else if (newRows < rows) {
        pending_ = Resize::RemoveRows;
        beginRemoveRows(QModelIndex(), newRows, rows - 1);
    } else {
        pending_ = Resize::None;
    }
}

void TextGridModel::countsChanged()
{
    // Cleared before the end call, whose signals may run code that resizes the grid again.
    const Resize done = std::exchange(pending_, Resize::None);
    switch (done) {
    case Resize::None:
        break;
    case Resize::InsertColumns:
        endInsertColumns();
        break;
    case Resize::RemoveColumns:
        endRemoveColumns();
        break;
    case Resize::InsertRows:
        endInsertRows();
        break;
    case Resize::RemoveRows:
        endRemoveRows();
        break;
    case Resize::Reset:
        endResetModel();
        break;
    }
}

} // namespace platform
