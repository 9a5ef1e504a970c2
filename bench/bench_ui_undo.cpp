// The main window's undo step on the offscreen platform: a 10 × 10 matrix of full-length
// number texts (and the extra row and column that clearing reaches) in the grid, a command
// that rewrites every cell, and the cost of recording it as one step, that is the look at
// the window before the command plus the comparison and the push after it, without the
// command's own writes: at most 10 us. Also shown: a step of a command that changed nothing
// (no push), and undoing a recorded step. Each figure is the median of its runs.
//
// Then the history's memory: twelve rounds of "paste a 20 MB cell, Limpar", each step of
// Limpar keeping the cell's 20 MB; the resident memory after the twelfth round must stay within
// 100 MiB of the first round's, the history's byte bound keeping it flat.

#include "bench/harness.h"
#include "bench/program.h"
#include "core/matrix/textgrid.h"
#include "platform/grid/textgridview.h"
#include "ui/UVelquor.h"
#include "ui/undostep.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

const bench::Style kStyle { 58, 2, "us" };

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

// The resident memory in MiB (/proc/self/status), after handing free heap pages back; -1 where
// there is no such file.
double residentMiB()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    std::ifstream status("/proc/self/status");
    std::string name;
    while (status >> name) {
        if (name == "VmRSS:") {
            double kib = 0;
            status >> kib;
            return kib / 1024;
        }
    }
    return -1;
}

// Twelve rounds of a 20 MB cell pasted into the first cell and cleared away; the resident
// memory after each round.
std::vector<double> hugeCellRounds(platform::TextGridView* grid)
{
    QApplication::clipboard()->setText(QString(20'000'000, u'7'));
    std::vector<double> resident;
    for (int round = 1; round <= 12; ++round) {
        FrmVelquor->EdtOrd1()->setText(QStringLiteral("2"));
        FrmVelquor->EdtOrd1Exit();
        grid->setCurrentIndex(grid->model()->index(0, 0));
        grid->paste();
        if (grid->store().cell(0, 0).size() != 20'000'000)
            return {};
        FrmVelquor->BitLimparClick();
        resident.push_back(residentMiB());
    }
    return resident;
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
    core::UndoHistory* history = grid->undoHistory();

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
        bench::print("the history did not hold 100 steps");
        return 1;
    }

    bool ok = bench::report(kStyle, "recording a step that rewrote a 10 x 10 (and row, column 11)", median(recorded), 10);
    bench::report(kStyle, "a step whose command changed nothing", median(unchanged), std::nullopt);
    bench::report(kStyle, "undoing such a step", median(undone), std::nullopt);

    grid->clearUndoHistory();
    const std::vector<double> resident = hugeCellRounds(grid);
    if (resident.empty()) {
        bench::print("the 20 MB cell was not pasted");
        return 1;
    }
    if (resident.front() < 0) {
        bench::print("%-58s (no /proc/self/status here)", "resident memory over 12 rounds of a 20 MB cell");
    } else {
        const double growth = resident.back() - resident.front();
        const bool flat = growth <= 100;
        bench::print("%-58s %10.1f MiB (round 1: %.1f, round 12: %.1f)   target <= 100 MiB   %s",
            "growth over 12 rounds of 'paste a 20 MB cell, Limpar'", growth, resident.front(),
            resident.back(), flat ? "ok" : "MISSED");
        std::string rounds;
        for (const double figure : resident) {
            char text[32];
            std::snprintf(text, sizeof text, " %.0f", figure);
            rounds += text;
        }
        bench::print("%-58s%s", "  after each round (MiB):", rounds.c_str());
        bench::print("  the history: %d steps, %.1f MiB of kept text", grid->undoHistory()->count(),
            double(grid->undoHistory()->bytes()) / (1 << 20));
        ok &= flat;
    }
    return ok ? 0 : 1;
}
