// The main grid with the clipboard and with a huge cell, on the offscreen platform, as a user
// works it: a 10 × 10 block pasted until its cells are painted; 1 MB of text pasted until the
// warning box shows (answered at once); the 10 × 10 matrix copied; a 100 MB block pasted, for
// the memory it needs at its peak; and, with a 1 MiB cell in view, scrolling by one row,
// opening its editor, a keystroke in it and committing it, each until the grid is painted
// again. Each timed figure is the median of its runs; the worst is shown.

#include "bench/harness.h"
#include "bench/boxes.h"
#include "bench/program.h"
#include "platform/grid/textgridview.h"
#include "ui/UVelquor.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

const bench::Style kStyle { 58, 1, "us" };

using Clock = std::chrono::steady_clock;

double microsecondsSince(Clock::time_point from, Clock::time_point to = Clock::now())
{
    return std::chrono::duration<double, std::micro>(to - from).count();
}

struct Figure {
    double median = 0;
    double worst = 0;
};

// `runs` timings of `work`, each after an untimed `prepare` and a turn of the event loop.
Figure measure(int runs, const std::function<void()>& prepare, const std::function<double()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        prepare();
        QCoreApplication::processEvents();
        times.push_back(work());
    }
    std::sort(times.begin(), times.end());
    return { times[times.size() / 2], times.back() };
}

QString block(int n, int offset)
{
    QStringList rows;
    for (int row = 0; row < n; ++row) {
        QStringList cells;
        for (int col = 0; col < n; ++col)
            cells << QString::number(row * n + col + offset) + QStringLiteral(",25");
        rows << cells.join(u'\t');
    }
    return rows.join(u'\n');
}

// A line of /proc/self/status in MiB ("VmRSS", "VmHWM").
double statusMiB(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string name;
    while (status >> name) {
        if (name == std::string(field) + ':') {
            double kib = 0;
            status >> kib;
            return kib / 1024;
        }
    }
    return -1;
}

// The resident memory in MiB that `work` needs at its peak above what the process held before
// it, with free heap pages handed back first so that they cannot hide the growth.
double peakMiB(const std::function<void()>& work)
{
    malloc_trim(0);
    const double before = statusMiB("VmRSS");
    std::ofstream("/proc/self/clear_refs") << "5"; // the peak starts again from the present
    work();
    return statusMiB("VmHWM") - before;
}

void key(QWidget* target, int code, const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

} // namespace

int main(int argc, char* argv[])
{
    bench::Program program(argc, argv);

    bench::AnswerBoxes answer(bench::AnswerBoxes::When::Shown);
    platform::TextGridView* grid = FrmVelquor->GridMat();
    core::TextGrid& store = grid->store();
    QAction* pasteAction = grid->findChild<QAction*>(QStringLiteral("pasteAction"));
    QAction* copyMatrixAction = grid->findChild<QAction*>(QStringLiteral("copyMatrixAction"));
    QClipboard* clipboard = QApplication::clipboard();
    const auto enterOrder = [&](const char* order) {
        FrmVelquor->EdtOrd1()->setText(QString::fromLatin1(order));
        FrmVelquor->EdtOrd1()->setFocus();
        grid->setFocus();
        QCoreApplication::processEvents();
    };
    enterOrder("10");
    if (store.colCount() != 10 || store.rowCount() != 10) {
        bench::print("the order field did not size the grid");
        return 1;
    }

    // A 10 × 10 block at the first cell (the order set from it), two blocks in turn so that
    // every paste changes every cell.
    const QString blocks[2] = { block(10, 0), block(10, 100) };
    int turn = 0;
    const Figure paste10 = measure(
        200,
        [&] {
            clipboard->setText(blocks[turn++ % 2]);
            grid->setCurrentIndex(grid->model()->index(0, 0));
        },
        [&] {
            const auto start = Clock::now();
            pasteAction->trigger();
            grid->viewport()->repaint();
            return microsecondsSince(start);
        });

    const Figure copy10 = measure(
        200, [] {},
        [&] {
            const auto start = Clock::now();
            copyMatrixAction->trigger();
            return microsecondsSince(start);
        });
    const bool copiedWhole = clipboard->text() == blocks[(turn - 1) % 2];

    // 1 MB: 131,072 rows of four cells, at the first cell of the 10 × 10 grid.
    const QString megabyte = QStringLiteral("1\t2\t3\t4\n").repeated(1 << 17);
    const Figure paste1MB = measure(
        20,
        [&] {
            clipboard->setText(megabyte);
            grid->setCurrentIndex(grid->model()->index(0, 0));
            store.setCell(0, 0, std::to_string(turn++));
        },
        [&] {
            const auto start = Clock::now();
            pasteAction->trigger();
            return microsecondsSince(start, answer.shownAt);
        });

    // 100 MB: a 10 × 10 block of cells of a million characters, at the first cell of a 3 × 3
    // grid, which it sets to order 10.
    QStringList hugeRows;
    for (int row = 0; row < 10; ++row) {
        QStringList cells;
        for (int col = 0; col < 10; ++col)
            cells << QString(1000000, QLatin1Char('0' + (row + col) % 10));
        hugeRows << cells.join(u'\t');
    }
    const QString hundredMB = hugeRows.join(u'\n');
    hugeRows.clear();
    enterOrder("3");
    grid->clearUndoHistory();
    store.clearAll();
    clipboard->setText(hundredMB);
    grid->setCurrentIndex(grid->model()->index(0, 0));
    QCoreApplication::processEvents();
    Clock::time_point hugeStart;
    double hugeTime = 0;
    const double hugePeak = peakMiB([&] {
        hugeStart = Clock::now();
        pasteAction->trigger();
        hugeTime = microsecondsSince(hugeStart);
    });
    const bool hugePasted = store.colCount() == 10 && store.cell(9, 9).size() == 1000000;
    clipboard->clear();
    grid->clearUndoHistory();
    store.clearAll();
    enterOrder("10");

    // A 1 MiB cell in the middle of the view: it stays in view a row up or down.
    grid->clearUndoHistory();
    store.setCell(2, 2, std::string(1 << 20, '7'));
    grid->viewport()->repaint();
    QScrollBar* rows = grid->verticalScrollBar();
    const Figure scroll = measure(
        100, [] {},
        [&] {
            const auto start = Clock::now();
            rows->setValue(rows->value() == 0 ? 1 : 0);
            grid->viewport()->repaint();
            return microsecondsSince(start);
        });

    rows->setValue(0);
    QLineEdit* editor = nullptr;
    const auto openEditor = [&] {
        grid->setCurrentIndex(grid->model()->index(2, 2));
        key(grid, Qt::Key_F2);
        editor = nullptr;
        for (QLineEdit* open : grid->viewport()->findChildren<QLineEdit*>())
            if (open->isVisible())
                editor = open;
        grid->viewport()->repaint();
    };
    const Figure open = measure(
        50,
        [&] {
            if (editor)
                key(editor, Qt::Key_Escape);
            editor = nullptr;
        },
        [&] {
            const auto start = Clock::now();
            openEditor();
            return microsecondsSince(start);
        });
    key(editor, Qt::Key_End);
    bool typed = false;
    const Figure keystroke = measure(
        100, [] {},
        [&] {
            const auto start = Clock::now();
            if (typed)
                key(editor, Qt::Key_Backspace);
            else
                key(editor, Qt::Key_5, QStringLiteral("5"));
            typed = !typed;
            editor->repaint();
            grid->viewport()->repaint();
            return microsecondsSince(start);
        });
    const Figure commit = measure(
        50,
        [&] {
            openEditor();
            key(editor, Qt::Key_End);
            key(editor, Qt::Key_5, QStringLiteral("5"));
        },
        [&] {
            const auto start = Clock::now();
            key(editor, Qt::Key_Return);
            grid->viewport()->repaint();
            return microsecondsSince(start);
        });
    const bool keptWhole = store.cell(2, 2).size() >= (1u << 20);

    bool ok = true;
    ok &= bench::report(kStyle, "paste of a 10x10 block, clipboard to cells shown", paste10.median, 1000, { .worst = paste10.worst });
    ok &= bench::report(kStyle, "paste of 1 MB of text, to the warning shown", paste1MB.median, 100000, { .worst = paste1MB.worst });
    ok &= bench::report(kStyle, "copy of the 10x10 matrix", copy10.median, 1000, { .worst = copy10.worst });
    ok &= bench::report(kStyle, "1 MiB cell in view: scroll by one row", scroll.median, 16000, { .worst = scroll.worst });
    ok &= bench::report(kStyle, "1 MiB cell: open its editor (F2)", open.median, 16000, { .worst = open.worst });
    ok &= bench::report(kStyle, "1 MiB cell: one keystroke in its editor", keystroke.median, 16000, { .worst = keystroke.worst });
    ok &= bench::report(kStyle, "1 MiB cell: commit the edit (Enter)", commit.median, 16000, { .worst = commit.worst });
    // The grid keeps the cells afterwards; the paste may need as much again while it works,
    // never a copy more.
    const double blockMiB = 100.0 * 1000000 / (1 << 20);
    const bool hugeOk = hugePeak <= 2 * blockMiB;
    bench::print("%-58s %10.1f MiB  in %6.1f ms   target <= %.0f MiB (twice the block)   %s",
        "paste of a 100 MB block: peak memory above the start", hugePeak, hugeTime / 1000, 2 * blockMiB,
        hugeOk ? "ok" : "MISSED");
    bench::print("  the 100 MB block pasted whole: %s", hugePasted ? "yes" : "NO");
    ok &= hugeOk && hugePasted;
    bench::print("  copy gave the pasted block: %s; the 1 MiB cell kept whole: %s",
        copiedWhole ? "yes" : "NO", keptWhole ? "yes" : "NO");
    ok &= copiedWhole && keptWhole;

    return ok ? 0 : 1;
}
