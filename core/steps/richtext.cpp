#include "core/steps/richtext.h"

#include "core/htmlescape.h"
#include "core/steps/notation.h"
#include "core/steps/numbershape.h"
#include "core/steps/plaintext.h"

#include <algorithm>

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
    StepPiece cut = p;
    cut.text = shownDigits(p.text, digits);
    const std::string shown = "<span style=\"white-space:nowrap\">" + htmlEscaped(plainPiece(cut)) + "</span>";
    return cut.text == p.text ? shown
                              : "<span title=\"" + htmlEscaped(withMinus(p.text)) + "\">" + shown + "</span>";
}

std::string htmlDigits(const StepPiece& p, const StepColours& colours)
{
    const DigitsSplit split = splitDigits(p.text, p.digits);
    std::string out = "<span style=\"white-space:nowrap\">" + htmlEscaped(withMinus(split.right));
    if (!split.wrong.empty())
        out += "<span style=\"color:" + colours.faintInk + "\">" + htmlEscaped(split.wrong) + "</span>";
    return out + htmlEscaped(withMinus(split.exponent)) + "</span>";
}

std::string htmlSentence(const StepSentence& sentence, const StepColours& colours, int digits = 15)
{
    std::string out;
    for (const StepPiece& p : sentence) {
        switch (p.kind) {
        case Kind::Entry:
            out += "a" + htmlIndex(p) + (p.stage != 0 ? "<sup>(" + stageIndex(p.stage) + ")</sup>" : "");
            break;
        case Kind::Multiplier:
            out += "m" + htmlIndex(p);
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
        default:
            out += htmlEscaped(plainPiece(p));
        }
    }
    return out;
}

std::string legend(const StepColours& colours)
{
    return "<p>Marcas: o pivô em <span style=\"background-color:" + colours.pivotBackground
        + "; color:" + colours.pivotInk
        + "\"><b>&nbsp;destaque&nbsp;</b></span>, as entradas alteradas em <b><u>negrito "
          "sublinhado</u></b>, a célula que parou o cálculo em <span style=\"background-color:"
        + colours.failedBackground + "; color:" + colours.failedInk
        + "\"><b>&nbsp;vermelho&nbsp;</b></span>.</p>";
}

std::string htmlCell(const StepMatrix& m, int r, int c, const StepColours& colours, int digits)
{
    const std::size_t at = std::size_t(r * m.order + c);
    const std::string& whole = m.cells[at];
    const std::string cut = shownDigits(whole, digits);
    std::string text = htmlEscaped(withMinus(cut));
    if (cut != whole)
        text = "<span title=\"" + htmlEscaped(withMinus(whole)) + "\">" + text + "</span>";
    const std::string cell = "<td align=\"right\" style=\"white-space:nowrap\"";
    if (r == m.pivotRow && c == m.pivotCol)
        return cell + " bgcolor=\"" + colours.pivotBackground + "\"><span style=\"color:" + colours.pivotInk
            + "\"><b>" + text + "</b></span></td>";
    if (r == m.failedRow && c == m.failedCol)
        return cell + " bgcolor=\"" + colours.failedBackground + "\"><span style=\"color:" + colours.failedInk
            + "\"><b>" + text + "</b></span></td>";
    if (!m.changed.empty() && m.changed[at])
        return cell + "><b><u>" + text + "</u></b></td>";
    return cell + ">" + text + "</td>";
}

std::string htmlMatrix(const StepMatrix& m, const StepColours& colours, int digits)
{
    std::string out = "<table cellspacing=\"0\" cellpadding=\"3\" border=\"1\" style=\"margin-left:16px; "
                      "border-collapse:collapse\">";
    for (int r = 0; r < m.order; ++r) {
        out += "<tr>";
        for (int c = 0; c < m.order; ++c)
            out += htmlCell(m, r, c, colours, digits);
        out += "</tr>";
    }
    return out + "</table>";
}

} // namespace

std::string stepsRichText(const std::vector<StepBlock>& blocks, const StepColours& colours, int digits)
{
    std::string out = "<html><body>";
    if (std::any_of(
            blocks.begin(), blocks.end(), [](const StepBlock& b) { return b.kind == StepBlock::Kind::Matrix; }))
        out += legend(colours);
    for (const StepBlock& b : blocks) {
        switch (b.kind) {
        case StepBlock::Kind::Heading:
            out += "<h3>" + htmlSentence(b.sentence, colours, digits) + "</h3>";
            break;
        case StepBlock::Kind::Sentence:
            out += "<p>" + htmlSentence(b.sentence, colours) + "</p>";
            break;
        case StepBlock::Kind::Operation:
            out += "<p style=\"margin-left:16px\">" + htmlSentence(b.sentence, colours, digits)
                + "&nbsp;&nbsp;&nbsp;(" + htmlSentence(b.note, colours, digits) + ")</p>";
            break;
        case StepBlock::Kind::Matrix:
            out += htmlMatrix(b.matrix, colours, digits);
            break;
        }
    }
    return out + "</body></html>";
}

} // namespace core
