// The steps' core for the scripts beside it (exact_fractions.py, latex_compiles.py).
//   steps_probe exact   reads lines "n<TAB>cell<TAB>cell…" (n × n cells by row, separator ',') and
//                       prints per line "outcome sign digits exponent decimal".
//   steps_probe latex ROWS   prints the LaTeX of the steps of ROWS ("a|b / c|d").
//   steps_probe text ROWS    prints their plain text.
//   steps_probe continued ROWS   the plain text continued past a zero pivot with row exchanges.
//   steps_probe fractions ROWS   the plain text with the exact fractions beside the stages;
//   steps_probe latex-fractions ROWS   their LaTeX.
//   steps_probe pivoted-latex CHOICE ROWS, pivoted-text CHOICE ROWS   the steps of another
//                       arithmetic and pivoting, CHOICE "round 3 partial" ("texts", "round",
//                       "cut"; t; "none", "zero", "partial", "complete").
//   steps_probe latex-sarrus ROWS, latex-laplace ROWS, latex-chio ROWS   the LaTeX of that method.
//   ROWS may also be "hilbert N" (1/(i + j + 1) in 15 digits) or "random N" (the second random fill
//   of order N with real numbers below 20, as the program draws it from the start of a run).

#include "core/determinant/elimination.h"
#include "core/determinant/exactvalue.h"
#include "core/experiment/random.h"
#include "core/number/numtext.h"
#include "core/steps/latex.h"
#include "core/steps/pivotednarration.h"
#include "core/steps/methodsteps.h"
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

// ROWS as a grid of order n.
core::TextGrid gridOf(const std::string& what, int& n)
{
    core::TextGrid grid(1, 1);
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
    return grid;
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
    if ((mode == "pivoted-latex" || mode == "pivoted-text") && argc > 3) {
        const std::vector<std::string> words = split(argv[2], " ");
        core::LabChoice choice;
        choice.arithmetic = words[0] == "texts" ? core::LabArithmetic::Texts
            : words[0] == "cut"                 ? core::LabArithmetic::Truncation
                                                : core::LabArithmetic::Rounding;
        choice.digits = std::stoi(words[1]);
        choice.pivoting = words[2] == "none" ? core::Pivoting::None
            : words[2] == "zero"             ? core::Pivoting::ExchangeAtZero
            : words[2] == "partial"          ? core::Pivoting::Partial
                                             : core::Pivoting::Complete;
        int n = 0;
        const core::TextGrid grid = gridOf(argv[3], n);
        std::vector<std::string> cells;
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c)
                cells.push_back(grid.cell(c, r));
        const core::PivotedTrace t = core::tracePivoted(cells, n, ',', choice);
        const auto blocks = core::pivotedStepBlocks(t, core::exactDeterminant(cells, n, ',', ""));
        std::cout << (mode == "pivoted-latex" ? core::pivotedLatex(blocks, choice)
                                              : core::pivotedPlainText(blocks, choice));
        return 0;
    }
    if ((mode == "latex" || mode == "text" || mode == "continued" || mode == "fractions"
            || mode == "latex-fractions" || mode == "latex-sarrus" || mode == "latex-laplace"
            || mode == "latex-chio")
        && argc > 2) {
        int n = 0;
        const core::TextGrid grid = gridOf(argv[2], n);
        core::EliminationTrace t = core::traceDeterminant(std::to_string(n), grid, ',');
        if (mode == "continued")
            t = core::continueWithExchanges(t);
        if (mode == "latex-sarrus" || mode == "latex-laplace" || mode == "latex-chio") {
            const core::StepMethod method = mode == "latex-sarrus" ? core::StepMethod::Sarrus
                : mode == "latex-laplace"                          ? core::StepMethod::Laplace
                                                                   : core::StepMethod::Chio;
            std::cout << core::stepsLatex(core::methodBlocks(t, { method, std::nullopt }));
            return 0;
        }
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
