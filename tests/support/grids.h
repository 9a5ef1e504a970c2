#pragma once

// Grids for the calculation tests, written and printed as "a|b / c|d" (row 0 holds a, b).

#include "core/textgrid.h"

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
