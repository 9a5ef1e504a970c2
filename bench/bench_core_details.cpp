// The experiment's details: the record's cost to the experiment, the summary with its three
// forms for 9999 passes, and the exact counts of singular matrices by order and bound: order 3
// up to its largest bound, and the largest that one second reaches.

#include "bench/harness.h"
#include "core/experiment/experiment.h"
#include "core/experiment/report.h"
#include "core/experiment/singularcount.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

const bench::Style kStyle { 52, 3, "ms" };

struct Run {
    core::TextGrid grid { 3, 3 };
    std::string detText;
    double detTeste = 0;
    std::int32_t qtdInv = 0, qtdNInv = 0;

    void experiment(int order, core::RandomSettings settings, core::ExperimentRecord* record)
    {
        std::uint32_t semente = 0;
        core::runExperimentPasses(
            9999, order, grid, settings, semente, ',', { detText, detTeste, qtdInv, qtdNInv, record });
    }
};

double seconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main()
{
    bool ok = true;
    bench::print("%-52s %10s", "what", "time");

    // The record: the same 9999 passes with and without it, best of many runs each.
    for (const auto& [name, order, settings] :
        {
            std::tuple {
                "order 3, integers below 20", 3, core::RandomSettings { core::RandomType::Integer, 20 } },
            std::tuple { "order 3, thirds of 0 to 2", 3, core::RandomSettings { core::RandomType::Real, 3 } },
        }) {
        // Copies: clang 14 cannot capture a structured binding in a lambda.
        const int n = order;
        const core::RandomSettings fill = settings;
        Run run;
        core::ExperimentRecord record;
        // Taken in turns, so a busy moment of the machine falls on both alike; best of each.
        double without = 1e300, with = 1e300;
        for (int round = 0; round < 300; ++round) {
            without = std::min(without, seconds([&] {
                for (int i = 0; i < 10; ++i)
                    run.experiment(n, fill, nullptr);
            }) * 100);
            with = std::min(with, seconds([&] {
                for (int i = 0; i < 10; ++i)
                    run.experiment(n, fill, &record);
            }) * 100);
        }
        bench::print(
            "experiment of 9999, %-32s %8.3f ms without the record, %8.3f ms with", name, without, with);
        const double cost = (with - without) / without * 100;
        const bool fine = cost <= 2;
        bench::print(
            "%-52s %9.2f %%   target <= 2 %%   %s", "  the record's cost", cost, fine ? "ok" : "MISSED");
        ok &= fine;

        // The details of those passes: summary, text, rich text and plot data.
        const core::ExactProbability exact { core::ExactProbability::State::Computed,
            *core::countMatrices(order, settings.maxRand) };
        const double details = bench::bestNanoseconds(
                                   [&] {
                                       const auto summary = core::summariseExperiment(record);
                                       bench::keep(core::detailsText(summary, exact, ','));
                                       bench::keep(core::detailsHtml(summary, exact, ','));
                                       bench::keep(core::convergencePlot(summary, exact, ','));
                                   },
                                   1)
            / 1e6;
        ok &= bench::report(kStyle, "  details of the 9999 passes", details, 20);
    }

    // Orders 1 and 2 at any bound.
    for (const int order : { 1, 2 })
        for (const int bound : { 20, 999, 9999 }) {
            char what[64];
            std::snprintf(what, sizeof what, "exact count, order %d, bound %d", order, bound);
            const double ms
                = bench::bestNanoseconds([&] { bench::keep(core::countMatrices(order, bound)); }, 1) / 1e6;
            ok &= bench::report(kStyle, what, ms, 10);
        }

    // Order 3: bound 20 within a second, bound 40 (the largest counted) within ten, and the
    // largest bound that one second reaches.
    int reached = 0;
    for (const int bound : { 10, 15, 20, 24, 28, 30, 32, 35, 40 }) {
        const double s = seconds([&] { bench::keep(core::countMatrices(3, bound)); });
        const double target = bound == 20 ? 1 : bound == core::kExactBoundOrder3 ? 10 : 0;
        char verdict[48] = "";
        if (target > 0) {
            std::snprintf(
                verdict, sizeof verdict, "   target <= %.0f s   %s", target, s <= target ? "ok" : "MISSED");
            ok &= s <= target;
        }
        bench::print("exact count, order 3, bound %-24d %10.3f s%s", bound, s, verdict);
        if (s <= 1)
            reached = bound;
    }
    bench::print("largest order-3 bound counted within one second: %d", reached);
    return ok ? 0 : 1;
}
