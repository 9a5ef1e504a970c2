// The main window's undo step on the offscreen platform: a 10 × 10 matrix of full-length
// number texts (and the extra row and column that clearing reaches) in the grid, a command
// that rewrites every cell, and the cost of recording it as one step, that is the look at
// the window before the command plus the comparison and the push after it, without the
// command's own writes: at most 10 us. Also shown: a step of a command that changed nothing
// (no push), and undoing a recorded step. Each figure is the median of its runs.

#include "bench/program.h"
#include "core/matrix/textgrid.h"
#include "platform/grid/textgridview.h"
#include "ui/UVelquor.h"
#include "ui/undostep.h"

#include <QLineEdit>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double microseconds(Clock::duration span)
{
    return std::chrono::duration<double, std::micro>(span).count();
}

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void fill(core::TextGrid& store, int pass)
{
    core::TextGrid::Batch batch(store);
    for (int row = 0; row <= 10; ++row)
        for (int col = 0; col <= 10; ++col)
            store.setCell(col, row, "-1,2345678901234" + std::to_string(pass % 10) + "E-17");
}

bool line(const char* what, double figure, double target)
{
    const bool ok = target <= 0 || figure <= target;
    if (target > 0)
        std::printf("%-58s %10.2f us   target <= %.0f us   %s\n", what, figure, target, ok ? "ok" : "MISSED");
    else
        std::printf("%-58s %10.2f us   (for information)\n", what, figure);
    return ok;
}

} // namespace

int main(int argc, char* argv[])
{
    bench::Program program(argc, argv);
    platform::TextGridView* grid = FrmVelquor->GridMat();
    core::TextGrid& store = grid->store();
    FrmVelquor->EdtOrd1()->setText(QStringLiteral("10"));
    FrmVelquor->EdtOrd1Exit();
    fill(store, 0);
    platform::UndoHistory* history = grid->undoStack();

    constexpr int kRuns = 2000;
    std::vector<double> recorded;
    std::vector<double> unchanged;
    std::vector<double> undone;
    for (int i = 1; i <= kRuns; ++i) {
        {
            const auto start = Clock::now();
            UndoStep step(FrmVelquor->undoView());
            const auto looked = Clock::now();
            fill(store, i);
            const auto commanded = Clock::now();
            step.record();
            const auto end = Clock::now();
            recorded.push_back(microseconds((looked - start) + (end - commanded)));
        }
        const auto still = Clock::now();
        UndoStep nothing(FrmVelquor->undoView());
        nothing.record();
        unchanged.push_back(microseconds(Clock::now() - still));
    }
    for (int i = 0; i < 100 && history->canUndo(); ++i) {
        const auto start = Clock::now();
        history->undo();
        undone.push_back(microseconds(Clock::now() - start));
    }
    if (history->count() != 100 || undone.size() != 100) {
        std::printf("the history did not hold 100 steps\n");
        return 1;
    }

    bool ok = line("recording a step that rewrote a 10 x 10 (and row, column 11)", median(recorded), 10);
    line("a step whose command changed nothing", median(unchanged), 0);
    line("undoing such a step", median(undone), 0);
    return ok ? 0 : 1;
}
