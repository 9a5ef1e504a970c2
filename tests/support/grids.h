#pragma once

// Grids for the calculation tests, written and printed as "a|b / c|d" (row 0 holds a, b).

#include "core/matrix/slots.h"
#include "core/matrix/textgrid.h"

#include <QString>
#include <QStringList>

namespace gridtest {

// A grid sized to the rows given.
inline core::TextGrid gridOf(const QString& rows)
{
    const QStringList lines = rows.split(QStringLiteral(" / "));
    const int n = static_cast<int>(lines.size());
    core::TextGrid grid(n, n);
    for (int row = 0; row < n; ++row) {
        const QStringList cells = lines[row].split(QLatin1Char('|'));
        for (int col = 0; col < cells.size(); ++col)
            grid.setCell(col, row, cells[col].toStdString());
    }
    return grid;
}

inline QString shown(const core::TextGrid& grid)
{
    return QString::fromStdString(core::toString(grid));
}

// A slot's cells over rows and columns 0 to n − 1, in the same form.
inline QString cellsOf(const core::Slot& slot, int n)
{
    QStringList rows;
    for (int row = 0; row < n; ++row) {
        QStringList cells;
        for (int col = 0; col < n; ++col)
            cells << QString::fromStdString(slot.cells[row][col]);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows.join(QStringLiteral(" / "));
}

// Counts how a grid told its view of changes.
struct NotificationCounter : core::TextGridObserver {
    int cells = 0; // batched notifications
    int single = 0; // one-cell notifications
    void cellChanged(int, int) override { ++single; }
    void cellsChanged() override { ++cells; }
    void countsAboutToChange(int, int) override { }
    void countsChanged() override { }
};

} // namespace gridtest
