/*
 * Renders the same blocks as the plain text, but as HTML with real subscripts, colours and tables.
 * Sentences are built piece by piece: kinds with indices, digits or numbers get markup of their
 * own, and the rest go through plainPiece() and are then escaped. Matrices take a faster path that
 * appends each cell directly to the one output string, which is reserved beforehand. Text from the
 * pieces and cells is escaped before it is joined to the markup, while the colours go in as they
 * are.
 */
#include "core/steps/richtext.h"

#include "core/htmlescape.h"
#include "core/steps/notation.h"
#include "core/steps/numbershape.h"
#include "core/steps/plaintext.h"

#include <algorithm>
#include <string_view>

namespace core {

namespace {

using Kind = StepPiece::Kind;

std::string htmlIndex(const StepPiece& p)
{
    return "<sub>" + indexPair(p.row, p.col) + "</sub>";
}

// A number cut to `digits`, its whole text as its tooltip.
std::string htmlNumber(const StepPiece& p, int digits)
{
    // Only the text of the copy is cut; its kind stays, so plainPiece() still adds an operand's
    // parentheses or a factor's dot around the shortened number.
    StepPiece cut = p;
    cut.text = shownDigits(p.text, digits);
    const std::string shown
        = "<span style=\"white-space:nowrap\">" + htmlEscaped(plainPiece(cut)) + "</span>";
    // The tooltip appears only when the cut changed something, and it holds the bare number,
    // without those parentheses or that dot.
    return cut.text == p.text ? shown
                              : "<span title=\"" + htmlEscaped(withMinus(p.text)) + "\">" + shown + "</span>";
}

// Only the two formulas with letter indices need markup here; the others are taken from the plain
// text, Unicode superscripts included.
std::string htmlFormula(const StepPiece& p)
{
    switch (p.formula) {
    case StepPiece::Formula::Cofactor:
        return "A<sub>ij</sub> = (−1)<sup>i+j</sup>·D<sub>ij</sub>";
    case StepPiece::Formula::ChioElement: {
        // The text is split as in plainFormula(): one byte for the left name, the rest for the
        // right one. With row 1 and col 0 the two factors get the indices i1 and 2j.
        const std::string to = htmlEscaped(p.text.substr(0, 1)), from = htmlEscaped(p.text.substr(1));
        return to + "<sub>ij</sub> = " + from + "<sub>ij</sub> − " + from + "<sub>i" + std::to_string(p.col + 1)
            + "</sub>·" + from + "<sub>" + std::to_string(p.row + 1) + "j</sub>";
    }
    default:
        return htmlEscaped(plainPiece(p));
    }
}

std::string htmlDigits(const StepPiece& p, const StepColours& colours)
{
    // The three parts are escaped separately because the span for the wrong digits goes between
    // them; escaping the joined string would turn that span into visible text.
    const DigitsSplit split = splitDigits(p.text, p.digits);
    std::string out = "<span style=\"white-space:nowrap\">" + htmlEscaped(withMinus(split.right));
    if (!split.wrong.empty())
        out += "<span style=\"color:" + colours.faintInk + "\">" + htmlEscaped(split.wrong) + "</span>";
    return out + htmlEscaped(withMinus(split.exponent)) + "</span>";
}

// `digits` reaches only the number, operand and factor pieces. A result's digits are split by the
// piece's own count instead.
std::string htmlSentence(const StepSentence& sentence, const StepColours& colours, int digits = 15)
{
    std::string out;
    for (const StepPiece& p : sentence) {
        switch (p.kind) {
        case Kind::Entry:
            // Stage 0 is the original entry and gets no superscript; stage 2 gets "(2)".
            out += "a" + htmlIndex(p) + (p.stage != 0 ? "<sup>(" + stageIndex(p.stage) + ")</sup>" : "");
            break;
        case Kind::Multiplier:
            out += "m" + htmlIndex(p);
            break;
        case Kind::Element:
            out += htmlEscaped(p.text) + (p.stage > 0 ? "′" : "") + htmlIndex(p);
            break;
        case Kind::Sign:
            out += "(−1)<sup>" + std::to_string(p.row + 1) + "+" + std::to_string(p.col + 1) + "</sup>";
            break;
        case Kind::Formula:
            out += htmlFormula(p);
            break;
        case Kind::Row:
            out += "L<sub>" + std::to_string(p.row + 1) + "</sub>";
            break;
        case Kind::Column:
            out += "C<sub>" + std::to_string(p.row + 1) + "</sub>";
            break;
        case Kind::Digits:
            out += htmlDigits(p, colours);
            break;
        case Kind::Number:
        case Kind::Operand:
        case Kind::Factor:
            out += htmlNumber(p, digits);
            break;
        // Words, symbols, quotes and determinants end here. They are escaped after plainPiece(),
        // so a "<" in a quoted cell shows as a character and does not open a tag.
        default:
            out += htmlEscaped(plainPiece(p));
        }
    }
    return out;
}

// The colours are written into the style attributes unescaped, so they must be plain CSS colour
// values.
std::string legend(const StepColours& colours)
{
    return "<p>Marcas: o pivô em <span style=\"background-color:" + colours.pivotBackground
        + "; color:" + colours.pivotInk
        + "\"><b>&nbsp;destaque&nbsp;</b></span>, as entradas alteradas em <b><u>negrito "
          "sublinhado</u></b>, a célula que parou o cálculo em <span style=\"background-color:"
        + colours.failedBackground + "; color:" + colours.failedInk
        + "\"><b>&nbsp;vermelho&nbsp;</b></span>.</p>";
}

// withMinus, then escaped.
void appendNumberText(std::string& out, std::string_view text)
{
    const std::size_t at = text.find_first_not_of(' ');
    // The test for npos comes first because a text that is empty or all blanks has no character at
    // `at`. A hyphen becomes a minus sign only in a text that reads as a number: " -2" keeps its
    // blank and gets the sign, while "-x" is copied as it stands.
    if (at == std::string_view::npos || text[at] != '-' || !numberLike(text)) {
        appendHtmlEscaped(out, text);
        return;
    }
    appendHtmlEscaped(out, text.substr(0, at));
    out += "−";
    appendHtmlEscaped(out, text.substr(at + 1));
}

// A matrix cell, cut to `digits` with the whole number as its tooltip; written straight into the
// text, as a 10 × 10 of every stage makes thousands of them.
void appendCell(std::string& out, const StepMatrix& m, int r, int c, const StepColours& colours, int digits)
{
    const std::size_t at = std::size_t(r * m.order + c);
    const std::string& whole = m.cells[at];
    // At most one of the three flags is true, in the same order of precedence as in plainMatrix(),
    // so both outputs mark the same cell the same way.
    const bool pivot = r == m.pivotRow && c == m.pivotCol;
    const bool failed = !pivot && r == m.failedRow && c == m.failedCol;
    const bool changed = !pivot && !failed && !m.changed.empty() && m.changed[at];
    // The tag is left open here: the branches below add the background if there is one and then
    // close it. What they open must match the closing tags at the end of the function, which are
    // chosen by the same flags.
    out += "<td align=\"right\" style=\"white-space:nowrap\"";
    if (pivot || failed) {
        out += " bgcolor=\"";
        out += pivot ? colours.pivotBackground : colours.failedBackground;
        out += "\"><span style=\"color:";
        out += pivot ? colours.pivotInk : colours.failedInk;
        out += "\"><b>";
    } else {
        out += changed ? "><b><u>" : ">";
    }
    std::string_view head, tail;
    // `head` and `tail` are used only when the number was cut; otherwise the whole text is written
    // and needs no tooltip.
    if (shownDigitsCut(whole, digits, head, tail)) {
        out += "<span title=\"";
        appendNumberText(out, whole);
        out += "\">";
        // A cut number is no number text: its sign stays a hyphen, as in the sentences.
        appendHtmlEscaped(out, head);
        out += "…";
        appendHtmlEscaped(out, tail);
        out += "</span>";
    } else {
        appendNumberText(out, whole);
    }
    out += pivot || failed ? "</b></span></td>" : changed ? "</u></b></td>" : "</td>";
}

void appendMatrix(std::string& out, const StepMatrix& m, const StepColours& colours, int digits)
{
    out += "<table cellspacing=\"0\" cellpadding=\"3\" border=\"1\" style=\"margin-left:16px; "
           "border-collapse:collapse\">";
    for (int r = 0; r < m.order; ++r) {
        out += "<tr>";
        for (int c = 0; c < m.order; ++c)
            appendCell(out, m, r, c, colours, digits);
        out += "</tr>";
    }
    out += "</table>";
}

// Room for the whole text at once: about a hundred characters a cell.
std::size_t expectedSize(const std::vector<StepBlock>& blocks)
{
    // Only an estimate, since the string still grows if it falls short. A 10 × 10 matrix adds 100
    // · 100 + 128 = 10128 characters.
    std::size_t size = 1024;
    for (const StepBlock& b : blocks)
        size += b.kind == StepBlock::Kind::Matrix ? b.matrix.cells.size() * 100 + 128 : 256;
    return size;
}

} // namespace

std::string stepsRichText(const std::vector<StepBlock>& blocks, const StepColours& colours, int digits)
{
    std::string out;
    out.reserve(expectedSize(blocks));
    out += "<html><body>";
    // One matrix that asks for the legend is enough, and it is written once, ahead of all blocks.
    // Unlike the plain text, this does not look for a pivot or a failed cell.
    if (std::any_of(blocks.begin(), blocks.end(),
            [](const StepBlock& b) { return b.kind == StepBlock::Kind::Matrix && b.matrix.legend; }))
        out += legend(colours);
    for (const StepBlock& b : blocks) {
        switch (b.kind) {
        case StepBlock::Kind::Heading:
            out += "<h3>" + htmlSentence(b.sentence, colours, digits) + "</h3>";
            break;
        case StepBlock::Kind::Sentence:
            // `digits` is not passed on, so numbers in running sentences use the default of 15,
            // whatever the window has chosen for headings, operations and matrices.
            out += "<p>" + htmlSentence(b.sentence, colours) + "</p>";
            break;
        case StepBlock::Kind::Operation:
            out += "<p style=\"margin-left:16px\">" + htmlSentence(b.sentence, colours, digits)
                + "&nbsp;&nbsp;&nbsp;(" + htmlSentence(b.note, colours, digits) + ")</p>";
            break;
        case StepBlock::Kind::Matrix:
            appendMatrix(out, b.matrix, colours, digits);
            break;
        }
    }
    out += "</body></html>";
    return out;
}

} // namespace core
