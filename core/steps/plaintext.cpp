/*
 * Renders the narrated blocks as one UTF-8 string: first the legends for the marks in use, then
 * each block in order. A sentence is its pieces written one after another, and a matrix is built
 * in two passes, the first marking and measuring the cells, the second padding them. The rich text
 * falls back on plainPiece() as well, so a change to its signs, blanks or brackets shows in both
 * outputs. No state is kept between calls.
 */
#include "core/steps/plaintext.h"

#include "core/steps/notation.h"
#include "core/steps/numbershape.h"

#include <algorithm>

namespace core {

namespace {

using Kind = StepPiece::Kind;

// Padding counted in bytes would push columns out of line: "−2" with a true minus sign is four
// bytes but counts as 2.
std::size_t width(const std::string& text)
{
    // Code points: a continuation byte adds none.
    return std::size_t(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string plainFormula(const StepPiece& p)
{
    switch (p.formula) {
    case StepPiece::Formula::ConditionNumber:
        return "κ∞(A) = ‖A‖∞·‖A⁻¹‖∞";
    case StepPiece::Formula::Kappa:
        return "κ";
    case StepPiece::Formula::PowerOfTen:
        return "10" + superscriptNumber(p.power);
    case StepPiece::Formula::GrowthFactor:
        return "ρ";
    case StepPiece::Formula::Cofactor:
        return "Aᵢⱼ = (−1)^(i+j)·Dᵢⱼ";
    case StepPiece::Formula::ChioElement: {
        // The first byte of the text names the matrix on the left and the rest the one on the
        // right, so the left name must be a single ASCII letter, and an empty text makes substr(1)
        // throw. With "BA", row 0 and col 0 the product at the end is Aᵢ₁·A₁ⱼ.
        const std::string to = p.text.substr(0, 1), from = p.text.substr(1);
        return to + "ᵢⱼ = " + from + "ᵢⱼ − " + from + "ᵢ" + subscriptNumber(p.col + 1) + "·" + from
            + subscriptNumber(p.row + 1) + "ⱼ";
    }
    }
    return {};
}

std::string plainDigits(const StepPiece& p)
{
    const DigitsSplit split = splitDigits(p.text, p.digits);
    // The brackets are left out when no digit is wrong; legends() makes the same test with the
    // same split, so keep the two in step.
    return withMinus(split.right) + (split.wrong.empty() ? "" : "⟨" + split.wrong + "⟩")
        + withMinus(split.exponent);
}

std::string plainSentence(const StepSentence& sentence)
{
    std::string out;
    for (const StepPiece& piece : sentence)
        out += plainPiece(piece);
    return out;
}

// The marks' legends, for those that the blocks use.
std::string legends(const std::vector<StepBlock>& blocks)
{
    std::string out;
    // A negative row means that the matrix has no such cell. Altered cells alone do not bring the
    // legend in.
    if (std::any_of(blocks.begin(), blocks.end(), [](const StepBlock& b) {
            return b.kind == StepBlock::Kind::Matrix && b.matrix.legend
                && (b.matrix.pivotRow >= 0 || b.matrix.failedRow >= 0);
        }))
        out += "Marcas: [pivô], alterada*, !parou o cálculo!\n";
    if (std::any_of(blocks.begin(), blocks.end(), [](const StepBlock& b) {
            return std::any_of(b.sentence.begin(), b.sentence.end(), [](const StepPiece& p) {
                return p.kind == Kind::Digits && !splitDigits(p.text, p.digits).wrong.empty();
            });
        }))
        out += "Dígitos que não estão corretos: entre ⟨ ⟩.\n";
    return out;
}

// The marks are added before the widths are measured, so they count towards the column: with "[2]"
// above "10,5*" the width is 5 and "[2]" gets two more blanks in front.
std::string plainMatrix(const StepMatrix& m)
{
    std::vector<std::string> shown(m.cells.size());
    std::vector<std::size_t> widths(std::size_t(m.order), 0);
    for (int r = 0; r < m.order; ++r)
        for (int c = 0; c < m.order; ++c) {
            const std::size_t at = std::size_t(r * m.order + c);
            std::string text = m.cells[at];
            // One mark a cell: the pivot wins over the failed cell, and that over an altered one.
            // An empty `changed` means nothing was altered, so it is tested before it is indexed.
            if (r == m.pivotRow && c == m.pivotCol)
                text = "[" + text + "]";
            else if (r == m.failedRow && c == m.failedCol)
                text = "!" + text + "!";
            else if (!m.changed.empty() && m.changed[at])
                text += "*";
            widths[std::size_t(c)] = std::max(widths[std::size_t(c)], width(text));
            shown[at] = std::move(text);
        }
    std::string out;
    for (int r = 0; r < m.order; ++r) {
        out += "  |";
        for (int c = 0; c < m.order; ++c) {
            const std::string& text = shown[std::size_t(r * m.order + c)];
            // The difference cannot go below zero, since the column's width is the maximum over
            // these same texts.
            out += "  " + std::string(widths[std::size_t(c)] - width(text), ' ') + text;
        }
        out += "  |\n";
    }
    return out;
}

} // namespace

std::string plainPiece(const StepPiece& p)
{
    switch (p.kind) {
    case Kind::Words:
        return p.text;
    case Kind::Number:
        return withMinus(p.text);
    case Kind::Operand:
        // A negative operand gets parentheses so that its sign does not run into the operator
        // before it: "-3" becomes "(−3)". The test looks for the hyphen of the raw text, before
        // withMinus() replaces it.
        return !p.text.empty() && p.text.front() == '-' ? "(" + withMinus(p.text) + ")" : withMinus(p.text);
    case Kind::Digits:
        return plainDigits(p);
    case Kind::Entry:
        return entryName(p.row, p.col, p.stage);
    case Kind::Multiplier:
        return multiplierName(p.row, p.col);
    case Kind::Row:
        return rowName(p.row);
    case Kind::Symbol:
        // A quotient has no blanks around its bar, nor an absolute value inside its bars.
        return p.text == "/" || p.text == "|" ? p.text : " " + p.text + " ";
    case Kind::Quote:
        return "“" + shortened(p.text) + "”";
    case Kind::Factor:
        // A factor of 1 vanishes together with its dot. The comparison is on the text, so "-1" is
        // still written, as "(−1)·".
        if (p.text == "1")
            return {};
        return !p.text.empty() && p.text.front() == '-' ? "(" + withMinus(p.text) + ")·"
                                                        : withMinus(p.text) + "·";
    case Kind::Formula:
        return plainFormula(p);
    case Kind::Column:
        // A column piece carries its index in `row`, not in `col`.
        return columnName(p.row);
    case Kind::Element:
        return elementName(p.text, p.row, p.col, p.stage > 0);
    case Kind::Sign:
        // Indices are stored from 0 and shown from 1: row 1 and col 2 give (−1)^(2+3).
        return "(−1)^(" + std::to_string(p.row + 1) + "+" + std::to_string(p.col + 1) + ")";
    case Kind::Det:
        return "det(" + p.text + (p.stage > 0 ? "′" : "") + ")";
    }
    return {};
}

std::string stepsPlainText(const std::vector<StepBlock>& blocks)
{
    std::string out = legends(blocks);
    for (const StepBlock& b : blocks) {
        switch (b.kind) {
        case StepBlock::Kind::Heading:
            // The line break in front sets the heading apart, so a text without legends that opens
            // with a heading starts with an empty line.
            out += "\n" + plainSentence(b.sentence) + "\n";
            break;
        case StepBlock::Kind::Sentence:
            out += plainSentence(b.sentence) + "\n";
            break;
        case StepBlock::Kind::Operation:
            out += "  " + plainSentence(b.sentence) + "    (" + plainSentence(b.note) + ")\n";
            break;
        case StepBlock::Kind::Matrix:
            out += plainMatrix(b.matrix);
            break;
        }
    }
    return out;
}

} // namespace core
