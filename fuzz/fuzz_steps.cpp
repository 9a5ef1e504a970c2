// The steps of the determinant on arbitrary grids of orders 1 to 10 (and some order texts that
// are not): the trace ends where the command ends, with its result or its message, and its last
// stage is the triangular matrix the command shows; the exact value and the three forms of the
// steps never throw; each form is valid UTF-8; the LaTeX keeps every character of a cell or a
// message from acting as markup (braces balanced, no stray #, %, &, _, ^, ~ or $, no control
// character, no paragraph break inside a group) and holds no character beyond ASCII that
// pdflatex cannot set from UTF-8 with the default fonts (each such one stands as its code point,
// \texttt{[U+FF11]}); the rich text's tags are its own and nest. The steps are made with and
// without the exact fractions, continued past a zero pivot or not, at every digits setting.
//
// Input: byte 0 chooses the order text, byte 1 the options, the rest are the cell texts, row by
// row across the order, valid UTF-8 (each byte that does not fit in a sequence becomes '?').
//   byte 0 mod 16: 0 to 9 the order 1 to 10; 10 "0"; 11 "-3"; 12 "11"; 13 the order with a
//                  leading zero; 14 with a leading space; 15 the first cell is the order text.
//   byte 1: bit 0 a full stop as separator instead of a comma; bit 1 cells end at NUL instead of
//           at a line break (so they may hold line breaks); bits 2 and 3 the grid shows that
//           many rows and columns fewer than the order; bit 4 the exact fractions beside the
//           stages; bit 5 the elimination continued with row exchanges past a zero pivot;
//           bits 6 and 7 the digits shown in the rich text: 15, 10, 6 or 4.

#include "core/determinant/determinant.h"
#include "core/determinant/elimination.h"
#include "core/determinant/exactvalue.h"
#include "core/matrix/cellmatrix.h"
#include "core/matrix/textgrid.h"
#include "core/number/errors.h"
#include "core/steps/latex.h"
#include "core/steps/plaintext.h"
#include "core/steps/richtext.h"
#include "fuzz/orderinput.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void fault(const std::string& what, const std::string& text = {})
{
    std::fprintf(stderr, "%s\n%s\n", what.c_str(), text.c_str());
    std::abort();
}

// The length of the UTF-8 sequence at `at`, or 0 when it is none.
std::size_t sequenceAt(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    std::uint32_t point = 0;
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        point = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        point = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
        point = point << 6 | (byte(at + i) & 0x3F);
    }
    const bool overlong = (length == 3 && point < 0x800) || (length == 4 && point < 0x10000);
    if (overlong || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
        return 0;
    return length;
}

std::string validUtf8(std::string_view text)
{
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = sequenceAt(text, at);
        if (length == 0) {
            out += '?';
            ++at;
        } else {
            out.append(text.substr(at, length));
            at += length;
        }
    }
    return out;
}

void checkUtf8(const std::string& what, const std::string& text)
{
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = sequenceAt(text, at);
        if (length == 0)
            fault(what + ": not UTF-8 at byte " + std::to_string(at), text);
        at += length;
    }
}

// The characters beyond ASCII that the LaTeX may hold as they stand: those pdflatex sets from
// UTF-8 with the default fonts, which the steps' own words use.
bool setByLatex(std::string_view character)
{
    static const std::set<std::string_view> set = { "À", "Á", "Â", "Ã", "Ä", "Å", "Æ", "Ç", "È", "É", "Ê",
        "Ë", "Ì", "Í", "Î", "Ï", "Ñ", "Ò", "Ó", "Ô", "Õ", "Ö", "Ø", "Ù", "Ú", "Û", "Ü", "Ý", "ß", "à", "á",
        "â", "ã", "ä", "å", "æ", "ç", "è", "é", "ê", "ë", "ì", "í", "î", "ï", "ñ", "ò", "ó", "ô", "õ", "ö",
        "ø", "ù", "ú", "û", "ü", "ý", "ÿ", "·", "×", "±", "²", "³", "¹", "°", "ª", "º", "§" };
    return set.count(character) != 0;
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Reads the fragment as TeX would, by category: a character that the fragment did not mean as
// markup shows up as one in the wrong place.
void checkLatex(const std::string& latex)
{
    // The first line is the fragment's own comment.
    std::size_t at = latex.find('\n');
    if (latex.rfind("% ", 0) != 0 || at == std::string::npos)
        fault("LaTeX: no heading comment", latex);
    int depth = 0;
    bool inlineMath = false;
    bool displayMath = false;
    int matrices = 0;
    // \text{…} inside math is text again, where $…$ opens math anew (amsmath): the brace depth
    // that closes each such group, and the math it returns to.
    struct TextGroup {
        int depth;
        bool inlineMath;
        bool displayMath;
    };
    std::vector<TextGroup> textGroups;
    std::vector<std::string> environments;
    for (++at; at < latex.size(); ++at) {
        const char c = latex[at];
        if (static_cast<unsigned char>(c) >= 0x80) {
            const std::size_t length = sequenceAt(latex, at);
            if (length == 0 || !setByLatex(std::string_view(latex).substr(at, length)))
                fault("LaTeX: a character pdflatex cannot set at byte " + std::to_string(at), latex);
            at += length - 1;
            continue;
        }
        const auto where = [&](const char* what) {
            fault(std::string("LaTeX: ") + what + " at byte " + std::to_string(at), latex);
        };
        const auto unsignedByte = static_cast<unsigned char>(c);
        if ((unsignedByte < 0x20 && c != '\n') || unsignedByte == 0x7F)
            where("a control character");
        switch (c) {
        case '\\': {
            if (at + 1 >= latex.size())
                where("a lone backslash at the end");
            if (!isLetter(latex[at + 1])) {
                const char next = latex[++at];
                if (next == '[' || next == ']') {
                    if (displayMath == (next == '[') || inlineMath || depth != 0)
                        where("display math out of place");
                    displayMath = next == '[';
                }
                if (next == '\n' || static_cast<unsigned char>(next) < 0x20)
                    where("a backslash before a control character");
                break;
            }
            std::size_t end = at + 1;
            while (end < latex.size() && isLetter(latex[end]))
                ++end;
            const std::string name = latex.substr(at + 1, end - at - 1);
            at = end - 1;
            if (name == "text" && (inlineMath || displayMath) && latex.compare(end, 1, "{") == 0) {
                textGroups.push_back({ depth, inlineMath, displayMath });
                inlineMath = displayMath = false;
                ++depth;
                at = end;
                break;
            }
            if (name == "begin" || name == "end") {
                const std::size_t close = latex.find('}', end);
                if (latex.compare(end, 1, "{") != 0 || close == std::string::npos)
                    where("an environment without its name");
                const std::string environment = latex.substr(end + 1, close - end - 1);
                if (name == "begin") {
                    environments.push_back(environment);
                } else {
                    if (environments.empty() || environments.back() != environment)
                        where("an environment closed that is not open");
                    environments.pop_back();
                }
                matrices = int(std::count(environments.begin(), environments.end(), std::string("pmatrix"))
                    + std::count(environments.begin(), environments.end(), std::string("matrix")));
                at = close;
            }
            break;
        }
        case '{':
            ++depth;
            break;
        case '}':
            if (--depth < 0)
                where("a closing brace with none open");
            if (!textGroups.empty() && textGroups.back().depth == depth) {
                if (inlineMath)
                    where("math left open inside \\text");
                inlineMath = textGroups.back().inlineMath;
                displayMath = textGroups.back().displayMath;
                textGroups.pop_back();
            }
            break;
        case '$':
            if (displayMath)
                where("a dollar in display math");
            inlineMath = !inlineMath;
            break;
        case '&':
            if (matrices == 0)
                where("an alignment tab outside a matrix");
            break;
        case '_':
            if (!inlineMath && !displayMath)
                where("a subscript outside math");
            break;
        case '^':
            if (!inlineMath && !displayMath)
                where("a superscript outside math");
            break;
        case '#':
        case '%':
        case '~':
            where("a special character unescaped");
            break;
        case '\n': {
            // A blank line ends a paragraph: within a group or math TeX stops with an error.
            const std::size_t next = latex.find_first_not_of(" \t", at + 1);
            if (next != std::string::npos && latex[next] == '\n' && (depth != 0 || inlineMath || displayMath))
                where("a paragraph break inside a group");
            break;
        }
        default:
            break;
        }
    }
    if (depth != 0 || inlineMath || displayMath || !environments.empty())
        fault("LaTeX: a group, math or environment left open", latex);
}

// Every tag is one of the rich text's own and they nest; every '&' starts an entity; no '>'
// stands outside a tag.
void checkRichText(const std::string& html)
{
    static const std::set<std::string> tags { "html", "body", "p", "h3", "span", "b", "u", "sub", "sup",
        "table", "tr", "td" };
    static const std::set<std::string> entities { "lt", "gt", "amp", "quot", "nbsp" };
    std::vector<std::string> open;
    for (std::size_t at = 0; at < html.size(); ++at) {
        const auto where = [&](const char* what) {
            fault(std::string("rich text: ") + what + " at byte " + std::to_string(at), html);
        };
        if (html[at] == '>')
            where("a '>' outside a tag");
        if (html[at] == '&') {
            const std::size_t semicolon = html.find(';', at);
            if (semicolon == std::string::npos || !entities.count(html.substr(at + 1, semicolon - at - 1)))
                where("an '&' that starts no entity");
            at = semicolon;
            continue;
        }
        if (html[at] != '<')
            continue;
        const std::size_t close = html.find('>', at);
        if (close == std::string::npos)
            where("a tag that does not end");
        const std::string inside = html.substr(at + 1, close - at - 1);
        if (inside.find('<') != std::string::npos)
            where("a '<' inside a tag");
        const bool closing = !inside.empty() && inside.front() == '/';
        const std::string name = inside.substr(closing ? 1 : 0, inside.find(' ') - (closing ? 1 : 0));
        if (!tags.count(name))
            where("a tag of no rich text's own");
        if (closing) {
            if (open.empty() || open.back() != name)
                where("a tag closed that is not open");
            open.pop_back();
        } else {
            open.push_back(name);
        }
        at = close;
    }
    if (!open.empty())
        fault("rich text: tags left open", html);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const unsigned options = data[1];
    const char separator = (options & 1) != 0 ? '.' : ',';
    const char cellEnd = (options & 2) != 0 ? '\0' : '\n';
    std::string_view rest(reinterpret_cast<const char*>(data) + 2, size - 2);
    const auto nextCell = [&rest, cellEnd]() {
        const std::size_t end = std::min(rest.find(cellEnd), rest.size());
        const std::string cell = validUtf8(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
        return cell;
    };

    const fuzzinput::OrderInput in = fuzzinput::orderInput(data[0], nextCell);
    const int order = in.order;
    const std::string& orderText = in.text;
    const int shown = std::max(1, order - int(options >> 2 & 3));
    core::TextGrid grid(shown, shown);
    for (int cell = 0; !rest.empty() && cell < order * order; ++cell)
        grid.setCell(cell % order, cell / order, nextCell());

    // The command as the button runs it, and with the triangular display.
    const auto command = [&](core::TextGrid& cells, bool triangular, std::string& det) {
        std::int32_t ordem = 0;
        core::CellMatrix matCalculo;
        double multiplicador = 0;
        try {
            core::computeDeterminant(
                orderText, cells, triangular, separator, { ordem, matCalculo, multiplicador, det });
        } catch (const core::Error& error) {
            return error.message();
        }
        return std::string();
    };
    core::TextGrid commandGrid = grid;
    std::string det;
    const std::string message = command(commandGrid, false, det);

    core::EliminationTrace trace = core::traceDeterminant(orderText, grid, separator);
    if (trace.message != message)
        fault("the trace ends with '" + trace.message + "', the command with '" + message + "'");
    if (message.empty() != (trace.failure == core::TraceFailure::None))
        fault("the trace's failure and the command's error differ");
    if (message.empty()) {
        if (trace.determinant != det || (!trace.partials.empty() && trace.partials.back() != det))
            fault("the trace's determinant '" + trace.determinant + "', the command's '" + det + "'");
        if (trace.order > 0) {
            // The triangular display shows the matrix the trace's last stage left.
            const core::CellTexts& last = trace.stages.empty() ? trace.start : trace.stages.back().after;
            core::TextGrid triangular = grid;
            std::string ignored;
            command(triangular, true, ignored);
            for (int r = 0; r < trace.order; ++r)
                for (int c = 0; c < trace.order; ++c)
                    if (triangular.cell(c, r) != trace.cell(last, r, c))
                        fault("the triangular display and the trace's last stage differ at row "
                            + std::to_string(r) + ", column " + std::to_string(c));
        }
    }

    if ((options & 32) != 0 && trace.failure == core::TraceFailure::ZeroPivot)
        trace = core::continueWithExchanges(trace);
    core::ExactDeterminant exact;
    if (trace.order > 0)
        exact = core::exactDeterminant(trace.start, trace.order, separator, trace.determinant);
    checkUtf8("the exact value's line", core::exactValueLine(exact));
    core::StepOptions stepOptions;
    stepOptions.exactFractions = (options & 16) != 0;
    const std::vector<core::StepBlock> blocks = core::stepBlocks(trace, exact, stepOptions);
    const std::string plain = core::stepsPlainText(blocks);
    checkUtf8("the plain text", plain);
    const std::string latex = core::stepsLatex(blocks);
    checkUtf8("the LaTeX", latex);
    checkLatex(latex);
    static constexpr int kDigits[] = { 15, 10, 6, 4 };
    const std::string rich = core::stepsRichText(
        blocks, { "#ffff00", "#000000", "#ff0000", "#ffffff", "#808080" }, kDigits[options >> 6 & 3]);
    checkUtf8("the rich text", rich);
    checkRichText(rich);
    return 0;
}
