// How long one action holds the event loop on the largest inputs the grid accepts (10 × 10 cells
// of 1 MiB) and on answers of any length in the practice, on the offscreen platform: from the
// action to the moment the loop runs again (for a window it opens, its own loop), each against
// 100 ms. Every figure is the best of a few runs. A first argument measures only the rows whose
// name holds it.

#include "bench/boxes.h"
#include "bench/harness.h"
#include "bench/program.h"
#include "platform/grid/textgridview.h"
#include "platform/widgets/speedbutton.h"
#include "ui/UPassos.h"
#include "ui/UPraticar.h"
#include "ui/UVelquor.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kTargetMs = 100;
constexpr int kRuns = 3;
constexpr std::size_t kCellBytes = std::size_t(1) << 20;
constexpr int kOrder = 10;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The best time from `action` to the event loop running again; `inside`, if given, runs in
// the loop of the modal window the action opens, which is then closed.
double blocked(const std::function<void()>& setUp, const std::function<void()>& action,
    const std::function<void(QWidget*)>& inside = {})
{
    double best = 1e300;
    for (int run = 0; run < kRuns; ++run) {
        setUp();
        QCoreApplication::processEvents();
        Clock::time_point start;
        double took = 0;
        QTimer::singleShot(0, [&] {
            took = msSince(start);
            if (QWidget* modal = QApplication::activeModalWidget()) {
                if (inside)
                    inside(modal);
                modal->close();
            }
        });
        start = Clock::now();
        action();
        QCoreApplication::processEvents();
        best = std::min(best, took);
    }
    return best;
}

// The rows to measure: those whose name holds the program's first argument, or all.
const char* g_only = nullptr;

bool row(const char* what, const std::function<double()>& measure)
{
    if (g_only != nullptr && std::strstr(what, g_only) == nullptr)
        return true;
    const double ms = measure();
    const bool ok = ms <= kTargetMs;
    bench::print("%-66s %9.1f ms   target <= %.0f ms   %s", what, ms, kTargetMs, ok ? "ok" : "MISSED");
    return ok;
}

void takeOrder(int order)
{
    FrmVelquor->EdtOrd1()->setText(QString::number(order));
    FrmVelquor->EdtOrd1Exit();
}

void fillGrid(const std::function<std::string(int, int)>& cell)
{
    core::TextGrid& store = FrmVelquor->GridMat()->store();
    core::TextGrid::Batch batch(store);
    for (int r = 0; r < kOrder; ++r)
        for (int c = 0; c < kOrder; ++c)
            store.setCell(c, r, cell(c, r));
}

std::string readable()
{
    return std::string(kCellBytes - 1, '0') + '1';
}

// The practice of 2 1 / 4 3 at its first stage, with `text` in the answer's last cell.
void practiceWith(const std::string& text)
{
    core::TextGrid small(2, 2);
    small.setCell(0, 0, "2");
    small.setCell(1, 0, "1");
    small.setCell(0, 1, "4");
    small.setCell(1, 1, "3");
    FrmPraticar->show();
    FrmPraticar->practise(QStringLiteral("2"), small);
    FrmPraticar->GridResposta()->store().setCell(1, 1, text);
}

} // namespace

int main(int argc, char* argv[])
{
    bench::Program program(argc, argv);
    if (argc > 1)
        g_only = argv[1];
    bench::AnswerBoxes answer(bench::AnswerBoxes::When::Shown);
    bool ok = true;

    const std::string million(1000000, '7');
    const std::string fraction = std::string(1000000, '7') + '/' + std::string(1000000, '3');
    ok &= row("practice, Conferir, an answer cell of 1,000,000 digits",
        [&] { return blocked([&] { practiceWith(million); }, [] { FrmPraticar->BitConferirClick(); }); });
    // Dica after a check, which names the row it helps with from the check's marks.
    ok &= row("practice, Dica, the same, after Conferir", [&] {
        return blocked(
            [&] {
                practiceWith(million);
                FrmPraticar->BitConferirClick();
            },
            [] { FrmPraticar->BitDicaClick(); });
    });
    ok &= row("practice, Conferir, a fraction of 2,000,001 characters",
        [&] { return blocked([&] { practiceWith(fraction); }, [] { FrmPraticar->BitConferirClick(); }); });
    FrmPraticar->hide();

    takeOrder(kOrder);
    const auto f3 = [] { FrmVelquor->MnuPassos()->trigger(); };
    // First among the grid's rows, into memory the program has not used yet, as the first
    // paste of a run is: the rows after it find memory that earlier ones gave back.
    {
        const QString cell = QString::fromStdString(readable());
        QStringList lines;
        for (int r = 0; r < kOrder; ++r)
            lines << QStringList(kOrder, cell).join(u'\t');
        const QString block = lines.join(u'\n');
        platform::TextGridView* grid = FrmVelquor->GridMat();
        auto* paste = grid->findChild<QAction*>(QStringLiteral("pasteAction"));
        ok &= row("paste, 10 x 10 readable 1 MiB cells", [&] {
            return blocked(
                [&] {
                    FrmVelquor->GridMat()->store().clearAll();
                    QApplication::clipboard()->setText(block);
                    grid->setCurrentIndex(grid->model()->index(0, 0));
                },
                [paste] { paste->trigger(); });
        });
        QApplication::clipboard()->clear();
    }
    const auto threes = [] { fillGrid([](int, int) { return std::string(kCellBytes, '3'); }); };
    ok &= row("steps, F3, 10 x 10 cells of 1 MiB of 3s (no number)", [&] { return blocked(threes, f3); });

    const auto readableGrid = [] { fillGrid([](int, int) { return readable(); }); };
    ok &= row("DetMat, 10 x 10 readable 1 MiB cells",
        [&] { return blocked(readableGrid, [] { FrmVelquor->BitDetMatClick(); }); });
    ok &= row("steps, F3, the same", [&] { return blocked(readableGrid, f3); });
    ok &= row("steps, Frações exatas, the same", [&] {
        double exact = 0;
        blocked(readableGrid, f3, [&exact](QWidget* steps) {
            auto* box = steps->findChild<QCheckBox*>(QStringLiteral("ChkExatas"));
            const auto start = Clock::now();
            box->click();
            exact = msSince(start);
            box->click();
        });
        return exact;
    });
    ok &= row("practice, F4, the same",
        [&] { return blocked(readableGrid, [] { FrmVelquor->MnuPraticar()->trigger(); }); });
    const auto diagonal
        = [] { fillGrid([](int c, int r) { return c == r ? readable() : std::string("0"); }); };
    ok &= row("steps, F3, ten 1 MiB cells on the diagonal", [&] { return blocked(diagonal, f3); });
    return ok ? 0 : 1;
}
