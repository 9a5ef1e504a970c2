/*
 * Turns text into rows of cells and rows back into text. parseCellBlock cuts the text at newlines
 * and hands each line to splitLine, which reports its cells through a callback. Cells beyond the
 * limits are counted but not stored, so the counts can exceed what rows holds.
 */
#include "platform/cellblock.h"

#include <algorithm>

namespace platform {

namespace {

// Calls cell(text) for every cell of the line, in order, and returns how many there are.
template <class OnCell> int splitLine(QStringView line, OnCell&& cell)
{
    // The separator is chosen anew for each line, a tab winning over semicolons: "1;2", a tab and
    // "3" give two cells, "1;2" and "3".
    QChar separator;
    if (line.contains(u'\t'))
        separator = u'\t';
    else if (line.contains(u';'))
        separator = u';';
    int count = 0;
    if (!separator.isNull()) {
        qsizetype start = 0;
        while (true) {
            const qsizetype end = line.indexOf(separator, start);
            const qsizetype stop = end < 0 ? line.size() : end;
            // Empty cells count here: "a;;b" gives three cells and "a;" two, since whatever
            // follows the last separator is a cell too.
            cell(line.sliced(start, stop - start).trimmed(), count++);
            if (end < 0)
                break;
            start = end + 1;
        }
        return count;
    }
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (i < n) {
        while (i < n && line[i].isSpace())
            ++i;
        if (i == n)
            break;
        const qsizetype start = i;
        while (i < n && !line[i].isSpace())
            ++i;
        cell(line.sliced(start, i - start), count++);
    }
    return count;
}

} // namespace

CellBlock parseCellBlock(QStringView text, int maxCols, int maxRows)
{
    CellBlock block;
    qsizetype start = 0;
    const qsizetype n = text.size();
    while (start < n) {
        const qsizetype newline = text.indexOf(u'\n', start);
        const qsizetype end = newline < 0 ? n : newline;
        QStringView line = text.sliced(start, end - start);
        if (line.endsWith(u'\r'))
            line.chop(1);
        // After a trailing newline start equals n, so the loop ends without another row; an empty
        // line further up still adds a row.
        start = newline < 0 ? n : newline + 1;

        int width = 0;
        if (block.rowCount < maxRows) {
            QStringList& row = block.rows.emplace_back();
            width = splitLine(line, [&](QStringView cell, int index) {
                if (index < maxCols)
                    row.append(cell.toString());
            });
        } else {
            width = splitLine(line, [](QStringView, int) {});
        }
        ++block.rowCount;
        block.colCount = std::max(block.colCount, width);
    }
    return block;
}

QString blockText(const QList<QStringList>& rows)
{
    QStringList lines;
    lines.reserve(rows.size());
    for (const QStringList& row : rows)
        lines.append(row.join(u'\t'));
    return lines.join(u'\n');
}

} // namespace platform
