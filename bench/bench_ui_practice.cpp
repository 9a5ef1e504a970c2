// The practice window's Conferir as the user meets it, on the offscreen platform: a 4 × 4 stage
// typed with one wrong entry and one approximation, checked, its marks set and the window
// painted; and Sortear exercício of a 4 × 4 with one exchange, shown and painted.

#include "bench/harness.h"
#include "bench/program.h"
#include "platform/grid/textgridview.h"
#include "ui/UPraticar.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

const bench::Style kStyle { 66, 3, "ms" };

using Clock = std::chrono::steady_clock;

// Times one call of `work` by wall clock; painting that Qt defers counts only if `work` itself
// repaints or runs the event loop.
double millisecondsOf(const std::function<void()>& work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Takes its own copy to sort, so the caller's samples keep their order. There must be at least one
// sample; with 50 it gives index 25, the upper of the two middle ones.
double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    bench::Program program(argc, argv);
    TFrmPraticar* window = FrmPraticar;
    window->resize(760, 640);
    window->show();
    QCoreApplication::processEvents();
    bool ok = true;

    window->setSeed(2027);
    // The loops below fill 16 cells as 4 x 4, so they depend on this choice of order, made before
    // the draw.
    window->CmbOrdem()->setCurrentIndex(2);
    window->BitSortearClick();
    std::vector<double> checks, handlers;
    for (int i = 0; i < 50; ++i) {
        core::TextGrid& answer = window->GridResposta()->store();
        const auto& after = window->practice().expected().after;
        // Entries run row by row while setCell takes the column first: c = 6 goes to column 2, row
        // 1.
        for (int c = 0; c < 16; ++c)
            answer.setCell(c % 4, c / 4, after[std::size_t(c)].get_str());
        answer.setCell(3, 3, "1,333");
        answer.setCell(2, 2, "7/3");
        // Repaints caused by filling the grid are handled here, before the clock starts.
        QCoreApplication::processEvents();
        checks.push_back(millisecondsOf([&] {
            window->BitConferirClick();
            QCoreApplication::processEvents(); // the parts it changed painted
        }));
        answer.setCell(2, 2, "7/3");
        QCoreApplication::processEvents();
        // No event loop runs inside this timing, so painting left pending falls to the untimed
        // repaint that follows.
        handlers.push_back(millisecondsOf([&] { window->BitConferirClick(); }));
        window->repaint();
    }
    ok &= bench::report(kStyle, "Conferir, a 4 x 4 stage, marks set and what changed painted (median)", median(checks), 1);
    bench::print("%-66s %10.3f ms   (for reference)",
        "  the handler alone, the same answer checked again (median)", median(handlers));
    std::vector<double> paints;
    // repaint() paints at once, so no turn of the event loop is needed here.
    for (int i = 0; i < 50; ++i)
        paints.push_back(millisecondsOf([&] { window->repaint(); }));
    bench::print("%-66s %10.3f ms   (for reference)", "  painting the whole window, for comparison (median)",
        median(paints));

    std::vector<double> draws;
    // Set only now, so the stage checked above was drawn before this box was ticked.
    window->ChkTrocas()->setChecked(true);
    for (int i = 0; i < 50; ++i)
        draws.push_back(millisecondsOf([&] {
            window->BitSortearClick();
            window->repaint();
        }));
    ok &= bench::report(kStyle, "Sortear exercicio, 4 x 4 with one exchange, shown and painted (median)", median(draws), 10);
    window->hide();
    return ok ? 0 : 1;
}
