#pragma once

// Matrices of the exact tests, written as grids are ("a|b / c|d"), read as exact rationals.

#include "core/determinant/exactvalue.h"

#include <QString>
#include <QStringList>

#include <gmpxx.h>

#include <vector>

namespace gridtest {

// The cells by row, each read with ','; order is set to the number of rows.
inline std::vector<mpq_class> exactMatrixOf(const QString& rows, int& order)
{
    std::vector<mpq_class> m;
    const QStringList lines = rows.split(QStringLiteral(" / "));
    order = int(lines.size());
    for (const QString& line : lines)
        for (const QString& cell : line.split(QLatin1Char('|')))
            m.push_back(*core::readExactNumber(cell.toStdString(), ','));
    return m;
}

} // namespace gridtest
