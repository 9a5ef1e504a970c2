// The experiment's details window on the offscreen platform: the plot of 9999 passes drawn on the
// log and the linear axis at pixel ratios 1 and 2, and the window opened and closed, with the
// exact count made at once (order 3, bound 12) and on its own thread (order 3, bound 40).

#include "bench/harness.h"
#include "bench/program.h"
#include "core/experiment/experiment.h"
#include "platform/widgets/convergenceplot.h"
#include "ui/UDetalhes.h"

#include <QElapsedTimer>

#include <cstdio>

namespace {

const bench::Style kStyle { 60, 3, "ms" };

// Leaves the passes in LastExperiment, which main then summarises; the other outputs are
// discarded. The seed restarts at 0 on each call, so runs differ only by bound and type.
void record(std::int32_t bound, core::RandomType type)
{
    core::TextGrid grid(3, 3);
    std::string detText;
    double detTeste = 0;
    std::int32_t qtdInv = 0, qtdNInv = 0;
    std::uint32_t semente = 0;
    core::runExperimentPasses(9999, 3, grid, { type, bound }, semente, ',',
        { detText, detTeste, qtdInv, qtdNInv, &LastExperiment });
}

} // namespace

int main(int argc, char* argv[])
{
    bench::Program program(argc, argv);
    bool ok = true;

    record(3, core::RandomType::Real);
    const core::ExperimentSummary summary = core::summariseExperiment(LastExperiment);
    const core::ExactProbability exact { core::ExactProbability::State::Computed,
        *core::countMatrices(3, 3) };
    platform::ConvergencePlotView view;
    view.resize(600, 260);
    view.setPlot(core::convergencePlot(summary, exact, ','));
    // The zoomed axis with the log scale (the default), then the linear one.
    for (const bool linear : { false, true }) {
        view.setLinearScale(linear);
        for (const qreal ratio : { 1.0, 2.0 }) {
            const double ms
                = bench::bestNanoseconds([&] { bench::keep(view.image(view.size(), ratio)); }, 1) / 1e6;
            char what[96];
            std::snprintf(what, sizeof what, "plot of 9999 passes, %s axis, 600 x 260 at pixel ratio %.0f",
                linear ? "linear" : "log", ratio);
            ok &= bench::report(kStyle, what, ms, 5);
        }
    }
    view.setLinearScale(false);

    TFrmDetalhes details(programState());
    for (const auto& [what, bound] : { std::pair { "window opened, order 3, bound 12 counted at once", 12 },
             std::pair { "window opened, order 3, bound 40 counted aside", 40 } }) {
        record(bound, core::RandomType::Integer);
        double opened = 0, closed = 0;
        for (int run = 0; run < 5; ++run) {
            QElapsedTimer timer;
            timer.start();
            details.show();
            QCoreApplication::processEvents();
            opened = std::max(opened, timer.nsecsElapsed() / 1e6);
            QCoreApplication::processEvents();
            timer.restart();
            details.hide();
            closed = std::max(closed, timer.nsecsElapsed() / 1e6);
        }
        ok &= bench::report(kStyle, what, opened, 100); // worst of 5: the first makes the count
        bench::print("%-60s %10.3f ms   (the count goes on aside; worst of 5)", "  closed", closed);
    }
    return ok ? 0 : 1;
}
