#include "core/steps/latex.h"

#include "core/steps/notation.h"
#include "core/steps/numbershape.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace core {

namespace {

using Kind = StepPiece::Kind;

// Signs outside the text fonts' own, and what stands for each in LaTeX.
struct Glyph {
    std::string_view utf8;
    const char* latex;
};
constexpr Glyph kGlyphs[] = {
    { "κ", "$\\kappa$" },
    { "•", "\\textbullet{}" },
    { "…", "\\ldots{}" },
    { "−", "\\textminus{}" },
};

// The characters beyond ASCII that pdflatex sets from UTF-8 input with the default fonts, as
// they stand: the letters of Portuguese and its neighbours and a few signs. Any other is
// written as a visible stand-in, its code point in brackets: the input encoding would stop at
// it, and a fullwidth or Arabic-Indic digit must not pass for an ASCII one.
constexpr std::string_view kSetAsTheyStand[] = { "À", "Á", "Â", "Ã", "Ä", "Å", "Æ", "Ç", "È", "É", "Ê",
    "Ë", "Ì", "Í", "Î", "Ï", "Ñ", "Ò", "Ó", "Ô", "Õ", "Ö", "Ø", "Ù", "Ú", "Û", "Ü", "Ý", "ß", "à", "á",
    "â", "ã", "ä", "å", "æ", "ç", "è", "é", "ê", "ë", "ì", "í", "î", "ï", "ñ", "ò", "ó", "ô", "õ", "ö",
    "ø", "ù", "ú", "û", "ü", "ý", "ÿ", "·", "×", "±", "²", "³", "¹", "°", "ª", "º", "§" };

const Glyph* glyphAt(const std::string& text, std::size_t at)
{
    if (static_cast<unsigned char>(text[at]) < 0x80)
        return nullptr;
    for (const Glyph& glyph : kGlyphs)
        if (text.compare(at, glyph.utf8.size(), glyph.utf8) == 0)
            return &glyph;
    return nullptr;
}

// The UTF-8 sequence at `at` (a lead byte of 0x80 or more) and its code point; a length of 0
// when the bytes there are none.
struct Sequence {
    std::size_t length = 0;
    std::uint32_t point = 0;
};
Sequence sequenceAt(const std::string& text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    Sequence sequence;
    if (lead >= 0xC2 && lead <= 0xDF)
        sequence = { 2, lead & 0x1Fu };
    else if (lead >= 0xE0 && lead <= 0xEF)
        sequence = { 3, lead & 0x0Fu };
    else if (lead >= 0xF0 && lead <= 0xF4)
        sequence = { 4, lead & 0x07u };
    else
        return {};
    if (at + sequence.length > text.size())
        return {};
    for (std::size_t i = 1; i < sequence.length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return {};
        sequence.point = sequence.point << 6 | (byte(at + i) & 0x3Fu);
    }
    const bool overlong = (sequence.length == 3 && sequence.point < 0x800)
        || (sequence.length == 4 && sequence.point < 0x10000);
    if (overlong || sequence.point > 0x10FFFF || (sequence.point >= 0xD800 && sequence.point <= 0xDFFF))
        return {};
    return sequence;
}

std::string hex(std::uint32_t value, int digits, bool upper = true)
{
    static constexpr char kUpper[] = "0123456789ABCDEF";
    static constexpr char kLower[] = "0123456789abcdef";
    std::string out;
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        out += (upper ? kUpper : kLower)[(value >> shift) & 0xF];
    return out;
}

// The character beyond ASCII at `at`, as LaTeX is to set it; `length` becomes the bytes it took.
std::string latexBeyondAscii(const std::string& text, std::size_t at, std::size_t& length)
{
    if (const Glyph* glyph = glyphAt(text, at)) {
        length = glyph->utf8.size();
        return glyph->latex;
    }
    const Sequence sequence = sequenceAt(text, at);
    if (sequence.length == 0) {
        length = 1;
        return "\\texttt{[0x" + hex(static_cast<unsigned char>(text[at]), 2) + "]}";
    }
    length = sequence.length;
    const std::string_view character(text.data() + at, sequence.length);
    if (std::find(std::begin(kSetAsTheyStand), std::end(kSetAsTheyStand), character) != std::end(kSetAsTheyStand))
        return std::string(character);
    return "\\texttt{[U+" + hex(sequence.point, sequence.point > 0xFFFF ? 6 : 4) + "]}";
}

// Text mode: TeX's special characters, and the characters beyond ASCII as LaTeX can set them.
std::string latexEscaped(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (static_cast<unsigned char>(text[i]) >= 0x80) {
            std::size_t length = 1;
            out += latexBeyondAscii(text, i, length);
            i += length - 1;
            continue;
        }
        const char c = text[i];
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
                out += "\\textasciicircum{}\\textasciicircum{}";
                out += hex(static_cast<unsigned char>(c), 2, false);
            } else {
                out += c;
            }
        }
    }
    return out;
}

// A number in math mode: the decimal comma braced, the exponent as a power of ten.
std::string latexNumber(const std::string& text)
{
    if (!numberLike(text) || text.find(' ') != std::string::npos)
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
        else if (text[i] == 'E' || text[i] == 'e') {
            std::string power = text.substr(i + 1);
            if (!power.empty() && power.front() == '+')
                power.erase(0, 1);
            return out + " \\cdot 10^{" + (power.empty() ? "0" : power) + "}";
        } else
            out += text[i];
    }
    return out;
}

std::string latexIndex(const StepPiece& p)
{
    return indexPair(p.row, p.col);
}

// A formula inside words, in text mode.
std::string latexFormula(const StepPiece& p)
{
    switch (p.formula) {
    case StepPiece::Formula::ConditionNumber:
        return "$\\kappa_\\infty(A) = \\|A\\|_\\infty \\cdot \\|A^{-1}\\|_\\infty$";
    case StepPiece::Formula::Kappa:
        return "$\\kappa$";
    case StepPiece::Formula::GrowthFactor:
        return "$\\rho$";
    case StepPiece::Formula::PowerOfTen:
        return "10\\textsuperscript{" + std::string(p.power < 0 ? "\\textminus{}" : "")
            + std::to_string(p.power < 0 ? -p.power : p.power) + "}";
    case StepPiece::Formula::SignOfExchanges:
        break; // math: latexMath
    case StepPiece::Formula::Cofactor:
        return "$A_{ij} = (-1)^{i+j} \\cdot D_{ij}$";
    case StepPiece::Formula::ChioElement: {
        const std::string to = p.text.substr(0, 1),
                          from = p.text.substr(1, 1) + (p.text.size() > 2 ? "'" : "");
        return "$" + to + "_{ij} = " + from + "_{ij} - " + from + "_{i" + std::to_string(p.col + 1)
            + "} \\cdot " + from + "_{" + std::to_string(p.row + 1) + "j}$";
    }
    }
    return {};
}

bool negative(const std::string& text)
{
    return !text.empty() && text.front() == '-';
}

// A number cut to `digits` as the window cuts it: its head, "…", its power of ten.
std::string latexShown(const std::string& text, int digits)
{
    std::string_view head, tail;
    if (!shownDigitsCut(text, digits, head, tail))
        return latexNumber(text);
    std::string out = latexNumber(std::string(head)) + "\\ldots";
    if (!tail.empty()) {
        std::string power(tail.substr(1));
        if (!power.empty() && power.front() == '+')
            power.erase(0, 1);
        out += " \\cdot 10^{" + power + "}";
    }
    return out;
}

// A result with the digits that are not correct between angle brackets, as the plain text has them.
std::string latexDigits(const StepPiece& p)
{
    const DigitsSplit split = splitDigits(p.text, p.digits);
    if (split.wrong.empty())
        return latexNumber(p.text);
    std::string out = latexNumber(split.right) + "\\langle " + latexNumber(split.wrong) + "\\rangle";
    if (!split.exponent.empty())
        out += latexNumber("1" + split.exponent).substr(1);
    return out;
}

bool mathFormula(const StepPiece& p)
{
    return p.kind == Kind::Formula && p.formula == StepPiece::Formula::SignOfExchanges;
}

// Pieces other than words and quotes, in math mode; numbers of the stages cut to `digits`.
std::string latexMath(const StepPiece& p, int digits = 15)
{
    switch (p.kind) {
    case Kind::Number:
        return latexShown(p.text, digits);
    case Kind::Digits:
        return latexDigits(p);
    case Kind::Formula:
        return "(-1)^{" + std::to_string(p.power) + "}";
    case Kind::Operand:
        return negative(p.text) ? "(" + latexShown(p.text, digits) + ")" : latexShown(p.text, digits);
    case Kind::Entry:
        return "a_{" + latexIndex(p) + "}" + (p.stage != 0 ? "^{(" + stageIndex(p.stage) + ")}" : "");
    case Kind::Multiplier:
        return "m_{" + latexIndex(p) + "}";
    case Kind::Row:
        return "L_{" + std::to_string(p.row + 1) + "}";
    case Kind::Column:
        return "C_{" + std::to_string(p.row + 1) + "}";
    case Kind::Symbol:
        if (p.text == "·")
            return " \\cdot ";
        if (p.text == "−")
            return " - ";
        if (p.text == "←")
            return " \\leftarrow ";
        if (p.text == "↔")
            return " \\leftrightarrow ";
        if (p.text == "≈")
            return " \\approx ";
        if (p.text == "/")
            return "/";
        if (p.text == "÷")
            return " \\div ";
        if (p.text == "|")
            return "|";
        return " " + p.text + " ";
    case Kind::Factor:
        if (p.text == "1")
            return {};
        return (negative(p.text) ? "(" + latexShown(p.text, digits) + ")" : latexShown(p.text, digits))
            + "\\,";
    case Kind::Element:
        return p.text + (p.stage > 0 ? "'" : "") + "_{" + latexIndex(p) + "}";
    case Kind::Sign:
        return "(-1)^{" + std::to_string(p.row + 1) + "+" + std::to_string(p.col + 1) + "}";
    case Kind::Det:
        return "\\det(" + p.text + (p.stage > 0 ? "'" : "") + ")";
    default:
        return {};
    }
}

std::string latexSentence(const StepSentence& sentence, int digits = 15)
{
    std::string out;
    bool math = false;
    for (const StepPiece& p : sentence) {
        const bool wantMath
            = p.kind != Kind::Words && p.kind != Kind::Quote && (p.kind != Kind::Formula || mathFormula(p));
        const std::string piece = p.kind == Kind::Words  ? latexEscaped(p.text)
            : p.kind == Kind::Quote                      ? "``" + latexEscaped(shortened(p.text)) + "''"
            : p.kind == Kind::Formula && !mathFormula(p) ? latexFormula(p)
                                                         : latexMath(p, digits);
        if (wantMath != math) {
            // Math mode drops the blank a symbol starts with: it goes before the switch.
            if (wantMath && !piece.empty() && piece.front() == ' ')
                out += ' ';
            out += '$';
            math = wantMath;
        }
        out += piece;
    }
    if (math)
        out += '$';
    return out;
}

// At most three row operations over one arrow: more make arrows of their own, one after another.
std::string latexArrows(const std::vector<std::string>& arrows)
{
    std::string out;
    for (std::size_t from = 0; from < arrows.size(); from += 3) {
        const std::size_t to = std::min(arrows.size(), from + 3);
        // Two groups to a line: a third goes below them.
        if (from > 0 && from % 6 == 0)
            out += "\\]\n\\[\n";
        out += "\\xrightarrow{";
        if (to - from == 1) {
            out += arrows[from];
        } else {
            out += "\\substack{";
            for (std::size_t i = from; i < to; ++i)
                out += (i > from ? " \\\\ " : "") + arrows[i];
            out += "}";
        }
        out += "}\n";
    }
    return out;
}

// A rough width of math-mode LaTeX in em of its font: digits are half an em in Computer Modern,
// scripts 70 % of their base. Enough to choose a size and where to split, with room to spare.
double latexEm(std::string_view latex)
{
    double em = 0, pending = 1;
    std::vector<double> scale { 1.0 };
    for (std::size_t i = 0; i < latex.size();) {
        const char c = latex[i];
        if (c == '\\') {
            std::size_t j = i + 1;
            while (j < latex.size() && std::isalpha(static_cast<unsigned char>(latex[j])))
                ++j;
            const std::string_view command = latex.substr(i + 1, j - i - 1);
            if (command.empty() && j < latex.size()) {
                em += (latex[j] == ',' ? 0.17 : 0) * scale.back();
                ++j;
            } else if (command == "leftarrow" || command == "leftrightarrow") {
                em += 1.55 * scale.back();
            } else if (command == "ldots") {
                em += 1.0 * scale.back();
            } else if (command == "langle" || command == "rangle") {
                em += 0.39 * scale.back();
            } else if (command == "cdot") {
                em += 0.72 * scale.back();
            } else if (command == "boxed") {
                em += 0.8 * scale.back();
            } else if (command == "mathbf") {
                pending = 1.15; // bold digits are 0.575 em
            }
            i = j;
            continue;
        }
        ++i;
        if (c == '^' || c == '_') {
            pending = 0.7;
            continue;
        }
        if (c == '{') {
            scale.push_back(scale.back() * pending);
            pending = 1;
            continue;
        }
        if (c == '}') {
            if (scale.size() > 1)
                scale.pop_back();
            continue;
        }
        if (c == ' ' || (c & 0xC0) == 0x80)
            continue;
        const double w = c >= '0' && c <= '9' ? 0.5
            : c == ','                        ? 0.28
            : c == '-' || c == '+'            ? 1.0
            : c == '(' || c == ')'            ? 0.39
            : c == '='                        ? 1.35
                                              : 0.65;
        em += w * scale.back() * pending;
        pending = 1;
    }
    return em;
}

// The text width of an A4 page with 2 cm margins is 17 cm, 482 pt; the estimates keep clear of it.
constexpr double kLineWidthPt = 430;
constexpr double kColumnSepPt = 10; // amsmath's \arraycolsep on both sides
struct LatexSize {
    double pt;
    const char* command;
};
constexpr LatexSize kSizes[]
    = { { 10, "" }, { 9, "\\small" }, { 8, "\\footnotesize" }, { 7, "\\scriptsize" } };

std::string latexCell(const StepMatrix& m, int r, int c, int digits)
{
    const std::size_t at = std::size_t(r * m.order + c);
    std::string cell = latexShown(m.cells[at], digits);
    if ((r == m.pivotRow && c == m.pivotCol) || (r == m.failedRow && c == m.failedCol))
        return "\\boxed{" + cell + "}";
    if (!m.changed.empty() && m.changed[at])
        return "\\mathbf{" + cell + "}";
    return cell;
}

// Columns from..to−1 as rows of cells.
std::string latexRows(const StepMatrix& m, int from, int to, int digits)
{
    std::string out;
    for (int r = 0; r < m.order; ++r) {
        for (int c = from; c < to; ++c)
            out += (c > from ? " & " : "  ") + latexCell(m, r, c, digits);
        out += r + 1 < m.order ? " \\\\\n" : "\n";
    }
    return out;
}

// Each column's width in em.
std::vector<double> columnEm(const StepMatrix& m, int digits)
{
    std::vector<double> widths(std::size_t(m.order), 0);
    for (int r = 0; r < m.order; ++r)
        for (int c = 0; c < m.order; ++c)
            widths[std::size_t(c)] = std::max(widths[std::size_t(c)], latexEm(latexCell(m, r, c, digits)));
    return widths;
}

double arrowsEm(const std::vector<std::string>& arrows)
{
    double widest = 0;
    for (const std::string& a : arrows)
        widest = std::max(widest, latexEm(a));
    // Groups of three, two groups to a line.
    const double groups = double(std::min<std::size_t>((arrows.size() + 2) / 3, 2));
    return groups * (widest * 0.7 + 2);
}

// A stage's matrix, with its arrows and name, at the largest size at which it fits the line; at
// the smallest, split over lines by columns when it still does not.
std::string latexStage(const StepMatrix& m, const std::vector<std::string>& arrows, bool named, int digits)
{
    const std::vector<double> widths = columnEm(m, digits);
    const double delimiters = 2.0, name = named ? 2.2 : 0;
    const auto widthAt = [&](double pt, int from, int to) {
        double w = (delimiters + name) * pt;
        for (int c = from; c < to; ++c)
            w += widths[std::size_t(c)] * pt + kColumnSepPt;
        return w;
    };
    const LatexSize* size = &kSizes[std::size(kSizes) - 1];
    for (const LatexSize& s : kSizes)
        if (widthAt(s.pt, 0, m.order) <= kLineWidthPt) {
            size = &s;
            break;
        }
    const bool whole = widthAt(size->pt, 0, m.order) <= kLineWidthPt;
    const bool beside = whole && !arrows.empty()
        && widthAt(size->pt, 0, m.order) + arrowsEm(arrows) * size->pt <= kLineWidthPt;
    std::string out = *size->command ? std::string("\\begingroup") + size->command + "\n" : std::string();
    if (!arrows.empty() && !beside)
        out += "\\[\n" + latexArrows(arrows) + "\\]\n";
    if (whole) {
        out += "\\[\n";
        out += named ? "A = " : "";
        out += beside ? latexArrows(arrows) : "";
        out += "\\begin{pmatrix}\n" + latexRows(m, 0, m.order, digits) + "\\end{pmatrix}\n\\]\n";
    } else {
        // Columns in groups that fit, each on a line, the matrix's parentheses at its two ends.
        const double continuation = 2.5 * size->pt;
        int from = 0;
        while (from < m.order) {
            int to = from + 1;
            while (to < m.order && widthAt(size->pt, from, to + 1) + 2 * continuation <= kLineWidthPt)
                ++to;
            out += "\\[\n";
            out += from == 0 && named ? "A = " : "";
            out += from > 0 ? "\\cdots\\quad " : "";
            out += std::string(from == 0 ? "\\left(" : "\\left.") + "\\begin{matrix}\n"
                + latexRows(m, from, to, digits) + "\\end{matrix}"
                + (to == m.order ? "\\right)" : "\\right.\\quad\\cdots") + "\n\\]\n";
            from = to;
        }
    }
    if (*size->command)
        out += "\\endgroup\n";
    return out;
}

} // namespace

std::string stepsLatex(const std::vector<StepBlock>& blocks, int digits)
{
    // Ragged right: a sentence breaks before a long number instead of running past the margin.
    std::string out = "% Passos da eliminação (amsmath). Pivô em caixa, elementos alterados em "
                      "negrito.\n\\begingroup\\raggedright\n";
    if (std::any_of(blocks.begin(), blocks.end(), [](const StepBlock& b) {
            return std::any_of(b.sentence.begin(), b.sentence.end(), [](const StepPiece& p) {
                return p.kind == Kind::Digits && !splitDigits(p.text, p.digits).wrong.empty();
            });
        }))
        out += "\\noindent Dígitos que não estão corretos: entre $\\langle\\ \\rangle$.\\par\n";
    std::vector<std::string> arrows; // the row operations waiting for the matrix they lead to
    bool firstMatrix = true;
    for (const StepBlock& b : blocks) {
        switch (b.kind) {
        case StepBlock::Kind::Heading:
            out += "\n\\par\\medskip\\noindent\\textbf{" + latexSentence(b.sentence, digits) + "}\\par\n";
            break;
        case StepBlock::Kind::Sentence:
            out += "\\noindent " + latexSentence(b.sentence) + "\\par\n";
            break;
        case StepBlock::Kind::Operation: {
            std::string op;
            for (const StepPiece& p : b.sentence)
                op += latexMath(p, digits);
            arrows.push_back(op);
            out += "\\noindent " + latexSentence(b.note, digits) + "\\par\n";
            break;
        }
        case StepBlock::Kind::Matrix: {
            out += latexStage(b.matrix, arrows, firstMatrix, digits);
            arrows.clear();
            firstMatrix = false;
            break;
        }
        }
    }
    out += "\\endgroup\n";
    return out;
}

} // namespace core
