// The steps window with another arithmetic and pivoting, on a 10 × 10 of 15-digit texts (the
// second real fill below 20) on the offscreen platform:
//   - what it computes when it takes the trace: the command's analysis (κ∞ and the exact side),
//     the comparison's three eliminations and the exact value, the elimination shown and its
//     rich text, at most 20 ms;
//   - the trace taken, and a control changed (the pivoting, then the precision), to the text
//     painted again, at most 50 ms each.

#include "bench/harness.h"
#include "bench/program.h"
#include "core/experiment/random.h"
#include "core/steps/pivotednarration.h"
#include "core/steps/analysis.h"
#include "core/steps/richtext.h"
#include "platform/desktop/decimalseparator.h"
#include "platform/grid/textgridview.h"
#include "ui/UPassos.h"
#include "ui/UVelquor.h"

#include <QComboBox>
#include <QLineEdit>
#include <QEventLoop>
#include <QSpinBox>
#include <QTextBrowser>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kWorkMilliseconds = 20;
constexpr double kRedrawMilliseconds = 50;
constexpr int kRuns = 7;

double millisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Waits for the next paint of `widget` and says when it came.
class NextPaint final : public QObject {
public:
    explicit NextPaint(QWidget* widget)
        : widget_(widget)
    {
        widget_->installEventFilter(this);
    }
    ~NextPaint() override { widget_->removeEventFilter(this); }
    // Runs the event loop until the paint, at most a second.
    bool wait()
    {
        QTimer::singleShot(1000, &loop_, &QEventLoop::quit);
        if (!painted_)
            loop_.exec();
        return painted_;
    }
    Clock::time_point at;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            at = Clock::now();
            loop_.quit();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* widget_;
    QEventLoop loop_;
    bool painted_ = false;
};

// The best and the worst of the runs, against the target.
bool report(const char* what, std::vector<double> samples, double target)
{
    std::sort(samples.begin(), samples.end());
    return bench::report(bench::Style { 66, 2, "ms" }, what, samples.front(), target, { samples.back() });
}

} // namespace

int main(int argc, char* argv[])
{
    bench::Program program(argc, argv);
    core::TextGrid& store = FrmVelquor->GridMat()->store();
    store.setColCount(10);
    store.setRowCount(10);
    std::uint32_t semente = 0;
    for (int fill = 0; fill < 2; ++fill)
        core::fillRandom(store, 10, { core::RandomType::Real, 20 }, semente, ',');
    const char separator = platform::decimalSeparator();
    const core::EliminationTrace trace = core::traceDeterminant("10", store, separator);
    const core::ExactDeterminant exact = core::exactDeterminant(trace.start, trace.order, separator, trace.determinant);

    // What the window computes, apart from Qt laying the text out.
    const core::LabChoice lab { core::LabArithmetic::Rounding, 4, core::Pivoting::Partial };
    std::vector<double> computed;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = Clock::now();
        const core::StepsAnalysis analysis = core::analyseSteps(trace, exact);
        const core::StrategyComparison comparison = core::compareStrategies(trace.start, 10, separator, lab);
        const core::PivotedTrace shown = core::tracePivoted(trace.start, 10, separator, lab);
        const std::string html = core::stepsRichText(core::pivotedStepBlocks(shown, comparison.exact), {}, 15);
        computed.push_back(millisecondsBetween(start, Clock::now()));
        bench::keep(analysis);
        bench::keep(html);
    }
    bool ok = report("10 x 10, t = 4, partial: analysis, comparison, steps, rich text", computed,
        kWorkMilliseconds);

    TFrmPassos* window = FrmVelquor->FrmPassos();
    window->CmbAritmetica()->setCurrentIndex(1);
    window->SpnPrecisao()->setValue(4);
    window->CmbPivoteamento()->setCurrentIndex(2);
    window->show();

    QWidget* view = window->TxtPassos()->viewport();
    std::vector<double> taken, pivoting, precision;
    for (int run = 0; run < kRuns; ++run) {
        {
            NextPaint paint(view);
            const auto start = Clock::now();
            window->setTrace(trace, exact);
            if (!paint.wait()) {
                bench::print("the steps were not painted");
                return 1;
            }
            taken.push_back(millisecondsBetween(start, paint.at));
        }
        {
            NextPaint paint(view);
            const auto start = Clock::now();
            window->CmbPivoteamento()->setCurrentIndex(run % 2 == 0 ? 3 : 2);
            if (!paint.wait()) {
                bench::print("the steps were not painted again");
                return 1;
            }
            pivoting.push_back(millisecondsBetween(start, paint.at));
        }
        {
            NextPaint paint(view);
            const auto start = Clock::now();
            window->SpnPrecisao()->setValue(run % 2 == 0 ? 5 : 4);
            if (!paint.wait()) {
                bench::print("the steps were not painted again");
                return 1;
            }
            precision.push_back(millisecondsBetween(start, paint.at));
        }
    }
    ok &= report("  the trace taken to the table and steps painted", taken, kRedrawMilliseconds);
    ok &= report("  the pivoting changed to the steps painted", pivoting, kRedrawMilliseconds);
    ok &= report("  the precision changed to the steps painted", precision, kRedrawMilliseconds);
    window->hide();
    return ok ? 0 : 1;
}
