// F3 on a 3 × 3 grid with a cell of 1 MiB, on the offscreen platform: from the command F3 runs to
// the steps window's text painted, and from its closing (what Escape does) to the window gone. The steps show
// the cell by its ends and its length, so nothing lays out a megabyte.

#include "bench/harness.h"
#include "bench/program.h"
#include "platform/grid/textgridview.h"
#include "ui/UPassos.h"
#include "ui/UVelquor.h"

#include <QAction>
#include <QLineEdit>
#include <QTextBrowser>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kTargetMilliseconds = 100;
constexpr int kRuns = 5;

double millisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Notes when the steps' text is first painted, then presses Escape.
class FirstPaint final : public QObject {
public:
    Clock::time_point paintedAt, closedAt;
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !painted) {
            painted = true;
            paintedAt = Clock::now();
            QTimer::singleShot(0, [] { FrmVelquor->FrmPassos()->reject(); });
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int main(int argc, char* argv[])
{
    bench::Program program(argc, argv);
    core::TextGrid& store = FrmVelquor->GridMat()->store();
    FrmVelquor->EdtOrd1()->setText(QStringLiteral("3"));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            store.setCell(c, r, std::to_string(r * 3 + c + 1));
    const struct {
        const char* what;
        std::string cell;
    } cases[] = { { "no number", "x" + std::string(1 << 20, '7') }, { "digits", std::string(1 << 20, '7') } };

    bool ok = true;
    for (const auto& each : cases) {
        store.setCell(1, 1, each.cell);
        std::vector<double> shown, closed;
        for (int run = 0; run < kRuns; ++run) {
            FirstPaint watch;
            FrmVelquor->FrmPassos()->TxtPassos()->viewport()->installEventFilter(&watch);
            const auto start = Clock::now();
            FrmVelquor->MnuPassos()->trigger();
            const auto end = Clock::now();
            FrmVelquor->FrmPassos()->TxtPassos()->viewport()->removeEventFilter(&watch);
            if (!watch.painted) {
                bench::print("the steps window was not painted");
                return 1;
            }
            shown.push_back(millisecondsBetween(start, watch.paintedAt));
            closed.push_back(millisecondsBetween(watch.paintedAt, end));
        }
        std::sort(shown.begin(), shown.end());
        std::sort(closed.begin(), closed.end());
        char what[96];
        std::snprintf(what, sizeof what, "F3 to the steps shown, 3 x 3 with a 1 MiB cell (%s)", each.what);
        const bool fast = shown.front() <= kTargetMilliseconds && closed.front() <= kTargetMilliseconds;
        bench::print("%-66s %7.2f ms (median %.2f)   target <= %.0f ms   %s", what, shown.front(),
            shown[shown.size() / 2], kTargetMilliseconds, fast ? "ok" : "MISSED");
        bench::print("%-66s %7.2f ms (median %.2f)", "  Escape to the window gone", closed.front(),
            closed[closed.size() / 2]);
        ok &= fast;
    }
    return ok ? 0 : 1;
}
