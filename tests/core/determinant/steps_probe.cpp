// The steps' core for the scripts beside it (exact_fractions.py, latex_compiles.py).
//   steps_probe exact   reads lines "n<TAB>cell<TAB>cell…" (n × n cells by row, separator ',') and
//                       prints per line "outcome sign digits exponent decimal".
//   steps_probe latex ROWS   prints the LaTeX of the steps of ROWS ("a|b / c|d").
//   steps_probe text ROWS    prints their plain text.

#include "core/determinant/elimination.h"
#include "core/determinant/exactvalue.h"
#include "core/determinant/stepstext.h"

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
    if ((mode == "latex" || mode == "text") && argc > 2) {
        const std::vector<std::string> rows = split(argv[2], " / ");
        const int n = int(rows.size());
        core::TextGrid grid(n, n);
        for (int r = 0; r < n; ++r) {
            const std::vector<std::string> cells = split(rows[std::size_t(r)], "|");
            for (int c = 0; c < int(cells.size()); ++c)
                grid.setCell(c, r, cells[std::size_t(c)]);
        }
        const core::EliminationTrace t = core::traceDeterminant(std::to_string(n), grid, ',');
        const auto blocks = core::stepBlocks(t, core::exactDeterminant(t.start, t.order, ',', t.determinant));
        std::cout << (mode == "latex" ? core::stepsLatex(blocks) : core::stepsPlainText(blocks));
        return 0;
    }
    std::cerr << "usage: steps_probe exact | steps_probe latex ROWS | steps_probe text ROWS\n";
    return 2;
}
