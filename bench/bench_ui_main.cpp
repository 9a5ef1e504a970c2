// The main window's three calculations as a user starts them, on the offscreen platform:
// the experiment from the click to the results window shown (its modal loop answered at
// once), against the core experiment alone in the same run; a fill of order 10; a
// determinant of order 10 with the triangular display.

#include "bench/harness.h"
#include "bench/program.h"
#include "core/experiment/experiment.h"
#include "platform/widgets/speedbutton.h"
#include "platform/grid/textgridview.h"
#include "state/estado.h"
#include "ui/UProb.h"
#include "ui/UVelquor.h"

#include <QApplication>
#include <QLineEdit>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

namespace {

const bench::Style kStyle { 58, 1, "us" };

using Clock = std::chrono::steady_clock;

double microsecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::micro>(to - from).count();
}

// Best of `runs` timings of `work`, each after an untimed `prepare` and a turn of the event
// loop, so that repaints of the previous run are not counted.
double bestMicroseconds(int runs, const std::function<void()>& prepare, const std::function<double()>& work)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        prepare();
        QCoreApplication::processEvents();
        best = std::min(best, work());
    }
    return best;
}

// Stamps the moment the results window is shown and closes it at once, as its title bar would.
class AnswerResults : public QObject {
public:
    Clock::time_point shownAt;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == FrmProb && event->type() == QEvent::Show) {
            shownAt = Clock::now();
            QMetaObject::invokeMethod(FrmProb, &QDialog::reject, Qt::QueuedConnection);
        }
        return false;
    }
};

} // namespace

int main(int argc, char* argv[])
{
    bench::Program program(argc, argv);

    AnswerResults answer;
    FrmProb->installEventFilter(&answer);
    core::TextGrid& store = FrmVelquor->GridMat()->store();

    // Experiment: 9999 passes of order 3, bound 20, integers.
    const double experiment = bestMicroseconds(
        15,
        [] {
            FrmVelquor->EdtOrd1()->setText(QStringLiteral("3"));
            FrmVelquor->EdtNume()->setText(QStringLiteral("9999"));
            FrmVelquor->BitProMat()->setEnabled(true);
        },
        [&] {
            const auto start = Clock::now();
            FrmVelquor->BitProMat()->click();
            return microsecondsBetween(start, answer.shownAt);
        });

    const double core = bestMicroseconds(
        15, [] {},
        [] {
            core::TextGrid grid;
            std::uint32_t seed = 0;
            std::string det;
            double detTeste = 0;
            std::int32_t inv = 0, nInv = 0;
            const auto start = Clock::now();
            core::runExperimentPasses(
                9999, 3, grid, { core::RandomType::Integer, 20 }, seed, ',', { det, detTeste, inv, nInv });
            const double us = microsecondsBetween(start, Clock::now());
            bench::keep(inv);
            return us;
        });

    // Fill of order 10.
    const double fill = bestMicroseconds(
        200,
        [] {
            FrmVelquor->EdtOrd1()->setText(QStringLiteral("10"));
            FrmVelquor->BitRandMat()->setEnabled(true);
        },
        [] {
            const auto start = Clock::now();
            FrmVelquor->BitRandMat()->click();
            return microsecondsBetween(start, Clock::now());
        });

    // Determinant of order 10 with the triangular display, on a diagonally dominant matrix.
    Estado.ExibirTriangular = true;
    const double determinant = bestMicroseconds(
        200,
        [&] {
            FrmVelquor->EdtOrd1()->setText(QStringLiteral("10"));
            FrmVelquor->BitDetMat()->setEnabled(true);
            core::TextGrid::Batch batch(store);
            for (int row = 0; row < 10; ++row)
                for (int col = 0; col < 10; ++col)
                    store.setCell(col, row, row == col ? "100" : std::to_string((row * 3 + col * 7) % 10));
        },
        [] {
            const auto start = Clock::now();
            FrmVelquor->BitDetMat()->click();
            return microsecondsBetween(start, Clock::now());
        });

    bool ok = true;
    ok &= bench::report(kStyle, "experiment 9999 x order 3, click to results shown", experiment, 15000);
    bench::print("%-58s %10.1f us", "  the core experiment alone", core);
    const double ratio = experiment / core;
    bench::print("%-58s %10.2f x    target <= 3 x        %s", "  window / core", ratio,
        ratio <= 3 ? "ok" : "MISSED");
    ok &= ratio <= 3;
    ok &= bench::report(kStyle, "fill of order 10 (BitRandMat)", fill, 1000);
    ok &= bench::report(kStyle, "determinant of order 10, triangular display (BitDetMat)", determinant, 1000);
    bench::print("  last determinant: %s", qPrintable(FrmVelquor->EdtDete()->text()));

    return ok ? 0 : 1;
}
