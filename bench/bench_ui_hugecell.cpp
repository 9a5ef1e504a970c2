// A cell of 1 MiB of digits, then the determinant, on the offscreen platform: from the click
// to the error box painted on screen, against the determinant's own reading of the cell in
// the same run. The box quotes the cell elided, so it lays out and fits at once, and the reading
// gives up on the cell once its digits have left the 80-bit range.

#include "bench/boxes.h"
#include "bench/harness.h"
#include "bench/program.h"
#include "core/determinant/determinant.h"
#include "core/number/errors.h"
#include "platform/widgets/speedbutton.h"
#include "platform/grid/textgridview.h"
#include "state/estado.h"
#include "ui/UVelquor.h"

#include <QApplication>
#include <QLineEdit>
#include <QScreen>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kCellBytes = 1 << 20;
constexpr double kTargetMilliseconds = 2;
constexpr int kRuns = 7;

double millisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

} // namespace

int main(int argc, char* argv[])
{
    bench::Program program(argc, argv);

    const std::string cell(kCellBytes, '7');
    core::TextGrid& store = FrmVelquor->GridMat()->store();
    bench::AnswerBoxes answer(bench::AnswerBoxes::When::Painted);

    std::vector<double> times;
    QSize boxSize;
    for (int run = 0; run < kRuns; ++run) {
        FrmVelquor->EdtOrd1()->setText(QStringLiteral("1"));
        FrmVelquor->BitDetMat()->setEnabled(true);
        store.setCell(0, 0, cell);
        QCoreApplication::processEvents(); // the grid's own repaint is not counted
        answer.size = {};
        const auto start = Clock::now();
        FrmVelquor->BitDetMat()->click();
        if (answer.size.isEmpty()) {
            bench::print("no error box was shown");
            return 1;
        }
        times.push_back(millisecondsBetween(start, answer.paintedAt));
        boxSize = answer.size;
    }

    // The same determinant without any window: what the reading of the cell costs.
    double reading = 1e300;
    for (int run = 0; run < kRuns; ++run) {
        core::TextGrid grid;
        grid.setCell(0, 0, cell);
        std::int32_t order = 0;
        double multiplier = 0;
        std::string det;
        const auto start = Clock::now();
        try {
            core::computeDeterminant("1", grid, false, ',', { order, Estado.MatCalculo, multiplier, det });
        } catch (const core::Error&) {
        }
        reading = std::min(reading, millisecondsBetween(start, Clock::now()));
    }

    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const bool fits = boxSize.width() <= screen.width() && boxSize.height() <= screen.height();
    std::sort(times.begin(), times.end());
    const double best = times.front();
    const bool ok = best <= kTargetMilliseconds && fits;
    bench::print("%-58s %6.2f ms (median %.2f)   target <= %.0f ms   %s",
        "1 MiB cell, determinant click to error box shown", best, times[times.size() / 2],
        kTargetMilliseconds, best <= kTargetMilliseconds ? "ok" : "MISSED");
    bench::print("%-58s %6.2f ms", "  the determinant's reading of the cell alone", reading);
    bench::print("%-58s %4d x %-4d   screen %d x %d   %s", "  the box", boxSize.width(), boxSize.height(),
        screen.width(), screen.height(), fits ? "fits" : "MISSED");

    return ok ? 0 : 1;
}
