// The steps' core for the scripts beside it (exact_fractions.py, latex_compiles.py).
//   steps_probe exact   reads lines "n<TAB>cell<TAB>cell…" (n × n cells by row, separator ',') and
//                       prints per line "outcome sign digits exponent decimal".
//   steps_probe latex ROWS   prints the LaTeX of the steps of ROWS ("a|b / c|d").
//   steps_probe text ROWS    prints their plain text.
//   steps_probe continued ROWS   the plain text continued past a zero pivot with row exchanges.
//   steps_probe fractions ROWS   the plain text with the exact fractions beside the stages;
//   steps_probe latex-fractions ROWS   their LaTeX.
//   ROWS may also be "hilbert N" (1/(i + j + 1) in 15 digits) or "random N" (the second random fill
//   of order N with real numbers below 20, as the program draws it from the start of a run).

#include "core/determinant/elimination.h"
#include "core/determinant/exactvalue.h"
#include "core/experiment/random.h"
#include "core/number/numtext.h"
#include "core/steps/latex.h"
#include "core/steps/plaintext.h"

#include <iostream>
#include <sstream>
#include <string>

namespace {

std::vector<std::string> split(const std::string& text, const std::string& by)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(by, from)) != std::string::npos; from = at + by.size())
        parts.push_back(text.substr(from, at - from));
    parts.push_back(text.substr(from));
    return parts;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "exact") {
        for (std::string line; std::getline(std::cin, line);) {
            std::vector<std::string> cells = split(line, "\t");
            const int n = std::stoi(cells.front());
            cells.erase(cells.begin());
            const core::ExactDeterminant e = core::exactDeterminant(cells, n, ',', "");
            std::cout << int(e.outcome) << ' ' << (e.negative ? '-' : '+') << ' ' << e.digits << ' '
                      << e.exponent << ' ' << e.decimal << '\n';
        }
        return 0;
    }
    if ((mode == "latex" || mode == "text" || mode == "continued" || mode == "fractions"
            || mode == "latex-fractions")
        && argc > 2) {
        const std::string what = argv[2];
        core::TextGrid grid(1, 1);
        int n = 0;
        if (what.rfind("hilbert ", 0) == 0) {
            n = std::stoi(what.substr(8));
            grid = core::TextGrid(n, n);
            for (int r = 0; r < n; ++r)
                for (int c = 0; c < n; ++c)
                    grid.setCell(
                        c, r, core::numberText(core::divide(core::Number(1), core::Number(r + c + 1)), ','));
        } else if (what.rfind("random ", 0) == 0) {
            n = std::stoi(what.substr(7));
            grid = core::TextGrid(n, n);
            std::uint32_t semente = 0;
            for (int fill = 0; fill < 2; ++fill)
                core::fillRandom(grid, n, { core::RandomType::Real, 20 }, semente, ',');
        } else {
            const std::vector<std::string> rows = split(what, " / ");
            n = int(rows.size());
            grid = core::TextGrid(n, n);
            for (int r = 0; r < n; ++r) {
                const std::vector<std::string> cells = split(rows[std::size_t(r)], "|");
                for (int c = 0; c < int(cells.size()); ++c)
                    grid.setCell(c, r, cells[std::size_t(c)]);
            }
        }
        core::EliminationTrace t = core::traceDeterminant(std::to_string(n), grid, ',');
        if (mode == "continued")
            t = core::continueWithExchanges(t);
        core::StepOptions options;
        options.exactFractions = mode == "fractions" || mode == "latex-fractions";
        const auto blocks
            = core::stepBlocks(t, core::exactDeterminant(t.start, t.order, ',', t.determinant), options);
        std::cout << (mode.rfind("latex", 0) == 0 ? core::stepsLatex(blocks) : core::stepsPlainText(blocks));
        return 0;
    }
    std::cerr << "usage: steps_probe exact | steps_probe latex ROWS | steps_probe text ROWS\n";
    return 2;
}
