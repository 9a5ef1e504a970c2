#pragma once

// The details of the last experiment in the three forms the details window uses: the plain
// text (shown and copied), the same words as rich text, and the data of the convergence plot.
// All three are made from one summary and the state of the exact count.

#include "core/experiment/singularcount.h"
#include "core/experiment/summary.h"

#include <optional>
#include <string>
#include <vector>

namespace core {

struct ExactProbability {
    enum class State { Counting, Computed, Unreached };
    State state = State::Unreached;
    MatrixCount count; // when Computed
    int progress = 0; // thousandths, while Counting
};

// One line of the details; headings open a section, examples belong to the line before them.
struct DetailLine {
    enum class Kind { Heading, Text, Example };
    Kind kind = Kind::Text;
    std::string text;
};

std::vector<DetailLine> detailLines(
    const ExperimentSummary& summary, const ExactProbability& exact, char separator);

// Lines joined by line feeds, a blank line before each heading but the first (UTF-8).
std::string detailsText(const ExperimentSummary& summary, const ExactProbability& exact, char separator);
// The same lines as HTML: headings, paragraphs and a list of examples.
std::string detailsHtml(const ExperimentSummary& summary, const ExactProbability& exact, char separator);

struct ConvergencePlot {
    std::int32_t passes = 0;
    // After each pass: the share counted invertible, its 95 % interval, and the share invertible
    // in fact (empty when it never differs from the counted one).
    std::vector<float> counted, low, high, truth;
    std::optional<double> exact; // the exact probability, when known
    std::string description; // the final shares and the exact value in words
    char separator = ',';
};

ConvergencePlot convergencePlot(
    const ExperimentSummary& summary, const ExactProbability& exact, char separator);

// The plot's vertical axis: 0 to 100 % in quarters when `full`, else zoomed to what the plot has
// to show once the first tenth of the passes is past (the band, both shares and the exact
// probability over the last 90 % of them) with a margin, in ticks of 1, 2, 2,5 or 5 times a
// power of ten; each tick with its label ("99,5 %").
struct ShareAxis {
    double low = 0, high = 1;
    bool zoomed = false;
    std::vector<double> ticks;
    std::vector<std::string> labels;
};
ShareAxis shareAxis(const ConvergencePlot& plot, bool full);

// The horizontal axis's marked passes on a log scale: the powers of ten up to `passes`.
std::vector<std::int32_t> decades(std::int32_t passes);

// The axes as drawn, in words, for the plot's accessible description.
std::string axesDescription(const ConvergencePlot& plot, const ShareAxis& axis, bool logarithmic);

// A share as a percentage with two decimals: "80,00 %".
std::string percentText(double share, char separator);

} // namespace core
