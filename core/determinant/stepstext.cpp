#include "core/determinant/stepstext.h"

#include "core/htmlescape.h"

#include <algorithm>

namespace core {

namespace {

using Kind = StepPiece::Kind;

StepPiece words(std::string text)
{
    return { Kind::Words, std::move(text), 0, 0 };
}
StepPiece number(std::string text)
{
    return { Kind::Number, std::move(text), 0, 0 };
}
StepPiece entry(int row, int col)
{
    return { Kind::Entry, {}, row, col };
}
StepPiece rowName(int row)
{
    return { Kind::Row, {}, row, 0 };
}
StepPiece symbol(std::string text)
{
    return { Kind::Symbol, std::move(text), 0, 0 };
}
StepPiece quote(std::string text)
{
    return { Kind::Quote, std::move(text), 0, 0 };
}

StepBlock heading(StepSentence sentence)
{
    StepBlock block;
    block.kind = StepBlock::Kind::Heading;
    block.sentence = std::move(sentence);
    return block;
}
StepBlock sentence(StepSentence pieces)
{
    StepBlock block;
    block.sentence = std::move(pieces);
    return block;
}

std::string ordinal(int index)
{
    return std::to_string(index + 1);
}

std::string where(int row, int col)
{
    return "linha " + ordinal(row) + ", coluna " + ordinal(col);
}

// The message as the error box shows it.
std::string boxed(const std::string& message)
{
    return message + ".";
}

void failureBlocks(const EliminationTrace& t, const CellTexts& cells, std::vector<StepBlock>& out)
{
    const std::string at = t.inProduct ? "Ao multiplicar pelo elemento da diagonal " + where(t.row, t.col)
                                       : "Na etapa " + ordinal(t.stage);
    switch (t.failure) {
    case TraceFailure::ZeroPivot: {
        out.push_back(sentence({ words("O pivô "), entry(t.stage, t.stage),
            words(" é zero: a eliminação sem troca de linhas não pode continuar, e o programa responde "),
            quote(boxed(t.message)), words(".") }));
        if (t.exchangeRow >= 0)
            out.push_back(
                sentence({ words("Trocar "), rowName(t.stage), words(" com "), rowName(t.exchangeRow),
                    words(", cuja entrada na coluna " + ordinal(t.stage)
                        + " não é zero, deixaria a eliminação prosseguir; o determinante então muda de "
                          "sinal.") }));
        else
            out.push_back(sentence(
                { words("Nenhuma linha abaixo tem entrada diferente de zero na coluna " + ordinal(t.stage)
                    + ": nenhuma troca ajudaria, e o determinante desta matriz reduzida é 0.") }));
        break;
    }
    case TraceFailure::Unreadable:
        out.push_back(sentence(
            { words(at + ", o texto da " + where(t.row, t.col) + ", "), quote(t.cell(cells, t.row, t.col)),
                words(", não é um número: o programa responde "), quote(boxed(t.message)), words(".") }));
        break;
    case TraceFailure::Overflow:
        out.push_back(sentence({ words(at + ", o resultado na " + where(t.row, t.col)
                                     + " passa do alcance dos números: o programa responde "),
            quote(boxed(t.message)), words(".") }));
        break;
    default:
        break;
    }
    out.push_back(sentence({ words("A eliminação para aqui.") }));
}

void exactBlocks(const EliminationTrace& t, const ExactDeterminant& exact, std::vector<StepBlock>& out)
{
    out.push_back(heading({ words("Valor exato") }));
    switch (exact.outcome) {
    case ExactDeterminant::Outcome::Unreadable:
        out.push_back(sentence({ words("Sem valor exato: o texto da " + where(exact.row, exact.col) + ", "),
            quote(t.cell(t.start, exact.row, exact.col)), words(", não é um número.") }));
        return;
    case ExactDeterminant::Outcome::TooLarge:
        out.push_back(
            sentence({ words("O valor exato dos textos seria grande demais para calcular aqui (expoentes "
                             "muito distantes entre si).") }));
        return;
    case ExactDeterminant::Outcome::Value:
        break;
    }
    StepSentence value { words("Cada texto lido como número racional exato, o determinante vale ") };
    if (!exact.fraction.empty()) {
        value.push_back(number(exact.fraction));
        value.push_back(symbol("="));
    }
    if (!exact.decimalWhole)
        value.push_back(symbol("≈"));
    value.push_back(number(exact.decimal));
    value.push_back(words("."));
    out.push_back(sentence(std::move(value)));
    if (exact.zero) {
        StepSentence singular { words("A matriz é singular") };
        if (exact.compared && !exact.equal) {
            singular.push_back(words(": o valor calculado, "));
            singular.push_back(number(t.determinant));
            singular.push_back(words(", vem do arredondamento a 15 dígitos."));
        } else if (exact.compared) {
            singular.push_back(words("; o cálculo de 15 dígitos também dá 0."));
        } else {
            singular.push_back(words("."));
        }
        out.push_back(sentence(std::move(singular)));
    } else if (!exact.compared) {
        out.push_back(sentence({ words("O cálculo de 15 dígitos não chega a um resultado para comparar.") }));
    } else if (exact.equal) {
        out.push_back(sentence({ words("O resultado de 15 dígitos é exato.") }));
    } else {
        out.push_back(sentence({ words("O resultado de 15 dígitos difere dele em "), number(exact.difference),
            words(" (diferença absoluta) e "), number(exact.relative), words(" (relativa).") }));
    }
}

// Entries whose text differs between two matrices.
std::vector<bool> changedBetween(const CellTexts& before, const CellTexts& after)
{
    std::vector<bool> changed(after.size(), false);
    for (std::size_t i = 0; i < after.size() && i < before.size(); ++i)
        changed[i] = before[i] != after[i];
    return changed;
}

} // namespace

std::vector<StepBlock> stepBlocks(const EliminationTrace& t, const ExactDeterminant& exact)
{
    std::vector<StepBlock> out;
    if (t.failure == TraceFailure::OrderNotInteger || t.failure == TraceFailure::OrderTooLarge) {
        out.push_back(sentence({ words("A ordem "), quote(t.orderText),
            words(t.failure == TraceFailure::OrderTooLarge
                    ? " passa do máximo de 10: o programa responde "
                    : " não é um número inteiro: o programa responde "),
            quote(boxed(t.message)), words(". Não há eliminação.") }));
        return out;
    }
    const int n = t.order;
    if (n == 0) {
        out.push_back(sentence({ words("A ordem "), quote(t.orderText),
            words(" é 0 ou menos: não há elementos, e o determinante é o produto vazio, "), number("1"),
            words(".") }));
        return out;
    }

    out.push_back(heading({ words("Matriz lida da grade, ordem " + std::to_string(n)) }));
    StepBlock first;
    first.kind = StepBlock::Kind::Matrix;
    first.matrix = { n, t.start, -1, -1, {}, -1, -1 };
    if (!t.stages.empty())
        first.matrix.pivotRow = first.matrix.pivotCol = t.stages.front().pivot;
    out.push_back(std::move(first));
    if (n == 1)
        out.push_back(sentence({ words("Ordem 1: não há eliminação.") }));

    const CellTexts* before = &t.start;
    const bool failedInElimination = t.failure != TraceFailure::None && !t.inProduct;
    for (std::size_t s = 0; s < t.stages.size(); ++s) {
        const EliminationStage& stage = t.stages[s];
        const int i = stage.pivot;
        out.push_back(heading({ words("Etapa " + ordinal(i) + ": pivô "), entry(i, i), symbol("="),
            number(t.cell(*before, i, i)) }));
        for (const RowOperation& op : stage.operations) {
            // The command adds multiplier · pivot row; the textbook subtracts (a_ji / a_ii) · pivot row.
            const bool negative = !op.multiplierText.empty() && op.multiplierText.front() == '-';
            StepBlock block;
            block.kind = StepBlock::Kind::Operation;
            block.sentence = { rowName(op.row), symbol("←"), rowName(op.row), symbol(negative ? "−" : "+"),
                { Kind::Factor, negative ? op.multiplierText.substr(1) : op.multiplierText, 0, 0 },
                rowName(i) };
            block.note = { words("multiplicador"), symbol("="), symbol("-a"), entry(op.row, i), symbol("/"),
                entry(i, i), symbol("="), number(op.multiplierText) };
            out.push_back(std::move(block));
        }
        const bool last = s + 1 == t.stages.size();
        if (last && failedInElimination)
            failureBlocks(t, stage.after, out);
        out.push_back(sentence({ words(
            last && failedInElimination ? "A matriz como ficou:" : "Após a etapa " + ordinal(i) + ":") }));
        StepBlock after;
        after.kind = StepBlock::Kind::Matrix;
        after.matrix = { n, stage.after, -1, -1, changedBetween(*before, stage.after), -1, -1 };
        if (!last) {
            after.matrix.pivotRow = after.matrix.pivotCol = t.stages[s + 1].pivot;
        } else if (failedInElimination) {
            after.matrix.failedRow = t.row;
            after.matrix.failedCol = t.col;
        }
        out.push_back(std::move(after));
        before = &stage.after;
    }

    if (!failedInElimination) {
        out.push_back(heading({ words("Produto da diagonal") }));
        StepSentence formula { words("det"), symbol("=") };
        for (int i = 0; i < n; ++i) {
            if (i > 0)
                formula.push_back(symbol("·"));
            formula.push_back(entry(i, i));
        }
        out.push_back(sentence(std::move(formula)));
        std::string previous = "1";
        for (std::size_t i = 0; i < t.partials.size(); ++i) {
            const int d = int(i);
            out.push_back(sentence({ number(previous), symbol("·"), number(t.cell(*before, d, d)),
                symbol("="), number(t.partials[i]) }));
            previous = t.partials[i];
        }
        if (t.failure != TraceFailure::None) {
            failureBlocks(t, *before, out);
        } else {
            out.push_back(sentence({ words("det"), symbol("="), number(t.determinant),
                words(", o texto do campo Determinante.") }));
        }
    }
    exactBlocks(t, exact, out);
    return out;
}

// ---- plain text ----

namespace {

std::size_t width(const std::string& text)
{
    // Code points: a continuation byte adds none.
    return std::size_t(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string subscript(int index)
{
    static const char* const digits[] = { "₀", "₁", "₂", "₃", "₄", "₅", "₆", "₇", "₈", "₉" };
    std::string out;
    for (char c : std::to_string(index + 1))
        out += digits[c - '0'];
    return out;
}

std::string plainPiece(const StepPiece& p)
{
    switch (p.kind) {
    case Kind::Words:
    case Kind::Number:
        return p.text;
    case Kind::Entry:
        return "a" + subscript(p.row) + (p.row >= 9 || p.col >= 9 ? "," : "") + subscript(p.col);
    case Kind::Row:
        return "L" + subscript(p.row);
    case Kind::Symbol:
        // "-a" is the sign before an entry, "/" a quotient: no blanks around either.
        return p.text == "-a" ? "−" : p.text == "/" ? "/" : " " + p.text + " ";
    case Kind::Quote:
        return "“" + p.text + "”";
    case Kind::Factor:
        return "(" + p.text + ")·";
    }
    return {};
}

std::string plainSentence(const StepSentence& sentence)
{
    std::string out;
    for (const StepPiece& piece : sentence)
        out += plainPiece(piece);
    return out;
}

} // namespace

std::string stepsPlainText(const std::vector<StepBlock>& blocks)
{
    std::string out;
    bool marks = false;
    for (const StepBlock& b : blocks)
        marks = marks
            || (b.kind == StepBlock::Kind::Matrix && (b.matrix.pivotRow >= 0 || b.matrix.failedRow >= 0));
    if (marks)
        out += "Marcas: [pivô], alterada*, !parou o cálculo!\n";
    for (const StepBlock& b : blocks) {
        switch (b.kind) {
        case StepBlock::Kind::Heading:
            out += "\n" + plainSentence(b.sentence) + "\n";
            break;
        case StepBlock::Kind::Sentence:
            out += plainSentence(b.sentence) + "\n";
            break;
        case StepBlock::Kind::Operation:
            out += "  " + plainSentence(b.sentence) + "    (" + plainSentence(b.note) + ")\n";
            break;
        case StepBlock::Kind::Matrix: {
            const StepMatrix& m = b.matrix;
            std::vector<std::string> shown(m.cells.size());
            std::vector<std::size_t> widths(std::size_t(m.order), 0);
            for (int r = 0; r < m.order; ++r)
                for (int c = 0; c < m.order; ++c) {
                    const std::size_t at = std::size_t(r * m.order + c);
                    std::string text = m.cells[at];
                    if (r == m.pivotRow && c == m.pivotCol)
                        text = "[" + text + "]";
                    else if (r == m.failedRow && c == m.failedCol)
                        text = "!" + text + "!";
                    else if (!m.changed.empty() && m.changed[at])
                        text += "*";
                    widths[std::size_t(c)] = std::max(widths[std::size_t(c)], width(text));
                    shown[at] = std::move(text);
                }
            for (int r = 0; r < m.order; ++r) {
                out += "  |";
                for (int c = 0; c < m.order; ++c) {
                    const std::string& text = shown[std::size_t(r * m.order + c)];
                    out += "  " + std::string(widths[std::size_t(c)] - width(text), ' ') + text;
                }
                out += "  |\n";
            }
            break;
        }
        }
    }
    return out;
}

// ---- LaTeX ----

namespace {

std::string latexEscaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '\\':
            out += "\\textbackslash{}";
            break;
        case '{':
        case '}':
        case '#':
        case '$':
        case '%':
        case '&':
        case '_':
            out += '\\';
            out += c;
            break;
        case '^':
            out += "\\textasciicircum{}";
            break;
        case '~':
            out += "\\textasciitilde{}";
            break;
        case '\n':
        case '\r':
        case '\t':
            // A space: two line breaks would end the paragraph inside a group, where TeX stops.
            out += ' ';
            break;
        default:
            // Other control characters are invalid input to TeX: shown in its hex notation, ^^1b.
            if (static_cast<unsigned char>(c) < 0x20 || c == '\x7f') {
                static constexpr char kHex[] = "0123456789abcdef";
                out += "\\textasciicircum{}\\textasciicircum{}";
                out += kHex[static_cast<unsigned char>(c) >> 4];
                out += kHex[c & 0xf];
            } else {
                out += c;
            }
        }
    }
    return out;
}

bool numberLike(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == ',' || c == '.' || c == '-' || c == 'E' || c == '/';
    });
}

// A number in math mode: the decimal comma braced, the exponent as E with its power.
std::string latexNumber(const std::string& text)
{
    if (!numberLike(text))
        return "\\text{" + (text.empty() ? std::string("(vazia)") : latexEscaped(text)) + "}";
    const std::size_t slash = text.find('/');
    if (slash != std::string::npos)
        return (text.front() == '-' ? "-\\frac{" + text.substr(1, slash - 1)
                                    : "\\frac{" + text.substr(0, slash))
            + "}{" + text.substr(slash + 1) + "}";
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ',')
            out += "{,}";
        else if (text[i] == 'E')
            return out + "\\mathrm{E}{" + text.substr(i + 1) + "}";
        else
            out += text[i];
    }
    return out;
}

std::string latexIndex(const StepPiece& p)
{
    return p.row >= 9 || p.col >= 9 ? std::to_string(p.row + 1) + "," + std::to_string(p.col + 1)
                                    : std::to_string(p.row + 1) + std::to_string(p.col + 1);
}

// Pieces other than words and quotes, in math mode.
std::string latexMath(const StepPiece& p)
{
    switch (p.kind) {
    case Kind::Number:
        return latexNumber(p.text);
    case Kind::Entry:
        return "a_{" + latexIndex(p) + "}";
    case Kind::Row:
        return "L_{" + std::to_string(p.row + 1) + "}";
    case Kind::Symbol:
        if (p.text == "·")
            return " \\cdot ";
        if (p.text == "−")
            return " - ";
        if (p.text == "←")
            return " \\leftarrow ";
        if (p.text == "≈")
            return " \\approx ";
        if (p.text == "-a")
            return "-";
        if (p.text == "/")
            return "/";
        return " " + p.text + " ";
    case Kind::Factor:
        return latexNumber(p.text) + "\\,";
    default:
        return {};
    }
}

std::string latexSentence(const StepSentence& sentence)
{
    std::string out;
    bool math = false;
    for (const StepPiece& p : sentence) {
        const bool wantMath = p.kind != Kind::Words && p.kind != Kind::Quote;
        if (wantMath != math) {
            out += '$';
            math = wantMath;
        }
        if (p.kind == Kind::Words)
            out += latexEscaped(p.text);
        else if (p.kind == Kind::Quote)
            out += "``" + latexEscaped(p.text) + "''";
        else
            out += latexMath(p);
    }
    if (math)
        out += '$';
    return out;
}

std::string latexMatrix(const StepMatrix& m)
{
    std::string out = "\\begin{pmatrix}\n";
    for (int r = 0; r < m.order; ++r) {
        for (int c = 0; c < m.order; ++c) {
            const std::size_t at = std::size_t(r * m.order + c);
            std::string cell = latexNumber(m.cells[at]);
            if ((r == m.pivotRow && c == m.pivotCol) || (r == m.failedRow && c == m.failedCol))
                cell = "\\boxed{" + cell + "}";
            else if (!m.changed.empty() && m.changed[at])
                cell = "\\mathbf{" + cell + "}";
            out += (c ? " & " : "  ") + cell;
        }
        out += r + 1 < m.order ? " \\\\\n" : "\n";
    }
    return out + "\\end{pmatrix}";
}

} // namespace

std::string stepsLatex(const std::vector<StepBlock>& blocks)
{
    std::string out = "% Passos da eliminação (amsmath). Pivô em caixa, entradas alteradas em negrito.\n";
    std::vector<std::string> arrows; // the row operations waiting for the matrix they lead to
    bool firstMatrix = true;
    for (const StepBlock& b : blocks) {
        switch (b.kind) {
        case StepBlock::Kind::Heading:
            out += "\n\\par\\medskip\\noindent\\textbf{" + latexSentence(b.sentence) + "}\\par\n";
            break;
        case StepBlock::Kind::Sentence:
            out += "\\noindent " + latexSentence(b.sentence) + "\\par\n";
            break;
        case StepBlock::Kind::Operation: {
            std::string op;
            for (const StepPiece& p : b.sentence)
                op += latexMath(p);
            arrows.push_back(op);
            out += "\\noindent " + latexSentence(b.note) + "\\par\n";
            break;
        }
        case StepBlock::Kind::Matrix: {
            out += "\\[\n";
            if (firstMatrix)
                out += "A = ";
            if (!arrows.empty()) {
                out += "\\xrightarrow{";
                if (arrows.size() == 1) {
                    out += arrows.front();
                } else {
                    out += "\\substack{";
                    for (std::size_t i = 0; i < arrows.size(); ++i)
                        out += (i ? " \\\\ " : "") + arrows[i];
                    out += "}";
                }
                out += "}\n";
                arrows.clear();
            }
            out += latexMatrix(b.matrix) + "\n\\]\n";
            firstMatrix = false;
            break;
        }
        }
    }
    return out;
}

// ---- rich text ----

namespace {

std::string htmlSentence(const StepSentence& sentence)
{
    std::string out;
    for (const StepPiece& p : sentence) {
        switch (p.kind) {
        case Kind::Entry:
            out += "a<sub>" + latexIndex(p) + "</sub>";
            break;
        case Kind::Row:
            out += "L<sub>" + std::to_string(p.row + 1) + "</sub>";
            break;
        default:
            out += htmlEscaped(plainPiece(p));
        }
    }
    return out;
}

} // namespace

std::string stepsRichText(const std::vector<StepBlock>& blocks, const StepColours& colours)
{
    std::string out = "<html><body>";
    if (std::any_of(blocks.begin(), blocks.end(),
            [](const StepBlock& b) { return b.kind == StepBlock::Kind::Matrix; }))
        out += "<p>Marcas: o pivô em <span style=\"background-color:" + colours.pivotBackground
            + "; color:" + colours.pivotInk
            + "\"><b>&nbsp;destaque&nbsp;</b></span>, as entradas alteradas em <b><u>negrito "
              "sublinhado</u></b>, a célula que parou o cálculo em <span style=\"background-color:"
            + colours.failedBackground + "; color:" + colours.failedInk
            + "\"><b>&nbsp;vermelho&nbsp;</b></span>.</p>";
    for (const StepBlock& b : blocks) {
        switch (b.kind) {
        case StepBlock::Kind::Heading:
            out += "<h3>" + htmlSentence(b.sentence) + "</h3>";
            break;
        case StepBlock::Kind::Sentence:
            out += "<p>" + htmlSentence(b.sentence) + "</p>";
            break;
        case StepBlock::Kind::Operation:
            out += "<p style=\"margin-left:16px\">" + htmlSentence(b.sentence) + "&nbsp;&nbsp;&nbsp;("
                + htmlSentence(b.note) + ")</p>";
            break;
        case StepBlock::Kind::Matrix: {
            const StepMatrix& m = b.matrix;
            out += "<table cellspacing=\"0\" cellpadding=\"4\" border=\"1\" style=\"margin-left:16px; "
                   "border-collapse:collapse\">";
            for (int r = 0; r < m.order; ++r) {
                out += "<tr>";
                for (int c = 0; c < m.order; ++c) {
                    const std::size_t at = std::size_t(r * m.order + c);
                    const std::string text = htmlEscaped(m.cells[at]);
                    if (r == m.pivotRow && c == m.pivotCol)
                        out += "<td align=\"right\" bgcolor=\"" + colours.pivotBackground
                            + "\"><span style=\"color:" + colours.pivotInk + "\"><b>" + text
                            + "</b></span></td>";
                    else if (r == m.failedRow && c == m.failedCol)
                        out += "<td align=\"right\" bgcolor=\"" + colours.failedBackground
                            + "\"><span style=\"color:" + colours.failedInk + "\"><b>" + text
                            + "</b></span></td>";
                    else if (!m.changed.empty() && m.changed[at])
                        out += "<td align=\"right\"><b><u>" + text + "</u></b></td>";
                    else
                        out += "<td align=\"right\">" + text + "</td>";
                }
                out += "</tr>";
            }
            out += "</table>";
            break;
        }
        }
    }
    return out + "</body></html>";
}

std::string exactValueLine(const ExactDeterminant& exact)
{
    if (exact.outcome != ExactDeterminant::Outcome::Value || (exact.compared && exact.equal))
        return {};
    std::string line = "Valor exato: ";
    if (!exact.fraction.empty())
        line += exact.fraction + " = ";
    if (!exact.decimalWhole)
        line += "≈ ";
    line += exact.decimal;
    if (exact.zero)
        line += " (matriz singular)";
    return line;
}

} // namespace core
