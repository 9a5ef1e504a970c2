/*
 * Turns the trace of an elimination into the ordered blocks of its account in Portuguese.
 * pivotedStepBlocks hands one output vector to a chain of helpers that append to it, so the order
 * of the calls is the order of the text: the choice, the starting matrix, the stages, the
 * diagonal's product, the accuracy and the growth. The trace holds the matrix after a stage but
 * not the one between its exchanges and its row operations, which is rebuilt here. A failure cuts
 * the account short, in the stages or in the product. The two text forms put the choice's title
 * before the rendered blocks.
 */
#include "core/steps/pivotednarration.h"

#include "core/steps/pieces.h"
#include "core/number/errors.h"
#include "core/steps/latex.h"
#include "core/steps/notation.h"
#include "core/steps/plaintext.h"

#include <optional>
#include <utility>

namespace core {

namespace {

using Kind = StepPiece::Kind;
using namespace pieces;

StepPiece entry(int row, int col, int stage = 0)
{
    return piece(Kind::Entry, {}, row, col, stage);
}
StepPiece rowPiece(int row)
{
    return piece(Kind::Row, {}, row);
}
StepPiece columnPiece(int col)
{
    return piece(Kind::Column, {}, col);
}
// |aᵢₖ|, |aᵢⱼ⁽ᵏ⁾|: the magnitude of an entry named by letters, for a rule over many rows or
// columns; col from 0 or a letter.
StepSentence magnitude(int col, int stage = 0)
{
    return { piece(Kind::Symbol, "|"), piece(Kind::Entry, {}, kIndexI, col, stage),
        piece(Kind::Symbol, "|") };
}
// Lets plain words and the pieces of a magnitude be written as one sentence in a single
// expression; the parts are copied in the order given.
StepSentence joined(std::initializer_list<StepSentence> parts)
{
    StepSentence out;
    for (const StepSentence& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}
// The digit count is not among piece's parameters, so it is set afterwards. It says how many
// leading significant digits of the text are correct.
StepPiece correct(std::string text, int digits)
{
    StepPiece p = piece(Kind::Digits, std::move(text));
    p.digits = digits;
    return p;
}

// The pivot's position counts from 0 in the cells as passed, and -1 marks none. Cells are
// shortened here, for display; the comparison that fills changed works on the trace's own texts.
StepBlock matrix(
    int order, const CellTexts& cells, int pivotRow, int pivotCol, std::vector<bool> changed = {})
{
    StepBlock block;
    block.kind = StepBlock::Kind::Matrix;
    block.matrix.order = order;
    for (const std::string& text : cells)
        block.matrix.cells.push_back(shortened(text));
    block.matrix.pivotRow = pivotRow;
    block.matrix.pivotCol = pivotCol;
    block.matrix.changed = std::move(changed);
    return block;
}

// Positions in the trace count from 0, while the sentences name rows, columns and stages from 1.
std::string ordinal(int index)
{
    return std::to_string(index + 1);
}

std::string arithmeticWords(const LabChoice& c)
{
    const std::string t = std::to_string(c.digits);
    switch (c.arithmetic) {
    case LabArithmetic::Texts:
        return "Textos de 15 dígitos";
    case LabArithmetic::Rounding:
        return "Aritmética de t = " + t + " dígitos com arredondamento";
    case LabArithmetic::Truncation:
        return "Aritmética de t = " + t + " dígitos com truncamento";
    case LabArithmetic::Exact:
        return "Aritmética exata";
    }
    return {};
}

std::string pivotingWords(Pivoting rule)
{
    switch (rule) {
    case Pivoting::None:
        return "sem troca de linhas";
    case Pivoting::ExchangeAtZero:
        return "troca no pivô zero";
    case Pivoting::Partial:
        return "pivoteamento parcial";
    case Pivoting::Complete:
        return "pivoteamento total";
    case Pivoting::Replay:
        break;
    }
    return {};
}

// What was chosen, as the text opens.
void openingBlocks(const LabChoice& c, std::vector<StepBlock>& out)
{
    const std::string t = std::to_string(c.digits);
    switch (c.arithmetic) {
    case LabArithmetic::Texts:
        out.push_back(
            sentence({ words("Aritmética dos textos de 15 dígitos, como DetMat: cada resultado é "
                             "escrito como texto de 15 dígitos significativos e lido de volta.") }));
        break;
    case LabArithmetic::Rounding:
        out.push_back(sentence({ words("Aritmética de t = " + t
            + " dígitos com arredondamento: cada operação é "
              "arredondada a "
            + t + " algarismos significativos.") }));
        break;
    case LabArithmetic::Truncation:
        out.push_back(sentence({ words("Aritmética de t = " + t
            + " dígitos com truncamento: cada operação é "
              "truncada a "
            + t + " algarismos significativos.") }));
        break;
    case LabArithmetic::Exact:
        out.push_back(sentence({ words("Aritmética exata: frações, sem nenhum arredondamento.") }));
        break;
    }
    switch (c.pivoting) {
    case Pivoting::None:
        out.push_back(sentence({ words("Sem troca de linhas: o pivô de cada etapa é o elemento da diagonal, e "
                                       "um pivô 0 para a eliminação.") }));
        break;
    case Pivoting::ExchangeAtZero:
        out.push_back(sentence({ words("Troca no pivô zero: um pivô 0 troca de lugar com a primeira linha "
                                       "abaixo cujo elemento na sua coluna não é 0.") }));
        break;
    case Pivoting::Partial:
        out.push_back(sentence(joined({ { words("Pivoteamento parcial: em cada etapa, a linha do maior ") },
            magnitude(kIndexK), { words(" da coluna, do pivô para baixo, vem para o lugar do pivô.") } })));
        break;
    case Pivoting::Complete:
        out.push_back(sentence(joined({ { words("Pivoteamento total: em cada etapa, o maior ") },
            magnitude(kIndexJ),
            { words(" da submatriz que resta vem para o lugar do pivô, trocando linhas e colunas.") } })));
        break;
    // Replay has no sentence of its own, yet the one below on the change of sign is still added
    // for it; None alone goes without, since it exchanges nothing.
    case Pivoting::Replay:
        break;
    }
    if (c.pivoting != Pivoting::None)
        out.push_back(
            sentence({ words("Cada troca de linhas ou de colunas troca o sinal do determinante.") }));
}

// The matrix `before` with the stage's exchanges made: the one its row operations work on.
CellTexts exchanged(const PivotedTrace& t, const PivotedStage& stage, CellTexts cells)
{
    const int n = t.order;
    const int k = stage.k;
    // The cells are a flat array, row after row, so row r starts at r * n. With n = 3, k = 0 and
    // rowExchange = 2, cells 0 to 2 trade places with cells 6 to 8. A negative index means no
    // exchange of that kind. The cells came in by value, so the trace keeps its own matrix.
    if (stage.rowExchange >= 0)
        for (int c = 0; c < n; ++c)
            std::swap(cells[std::size_t(k * n + c)], cells[std::size_t(stage.rowExchange * n + c)]);
    if (stage.columnExchange >= 0)
        for (int r = 0; r < n; ++r)
            std::swap(cells[std::size_t(r * n + k)], cells[std::size_t(r * n + stage.columnExchange)]);
    return cells;
}

// Compares texts, not values, so an entry counts as changed when its spelling differs. The first
// matrix must already have the stage's exchanges made, or entries that merely moved would be
// marked too.
std::vector<bool> changedBetween(const CellTexts& before, const CellTexts& after)
{
    std::vector<bool> changed(after.size(), false);
    for (std::size_t i = 0; i < after.size() && i < before.size(); ++i)
        changed[i] = before[i] != after[i];
    return changed;
}

// Why the pivot is the one it is, and the exchanges that bring it into place.
void pivotBlocks(
    const PivotedTrace& t, const PivotedStage& s, const CellTexts& before, std::vector<StepBlock>& out)
{
    const int k = s.k;
    const std::string column = ordinal(k);
    // A negative pivotRow means the search found nothing but zeros. Complete pivoting searched the
    // whole remaining submatrix, the other rules one column, hence the two wordings.
    if (s.pivotRow < 0) {
        out.push_back(sentence({ words(t.choice.pivoting == Pivoting::Complete
                ? "A submatriz que resta só tem zeros: nada a eliminar, e o determinante é 0."
                : "A coluna " + column
                    + ", do pivô para baixo, só tem zeros: nada a eliminar nesta etapa, e o "
                      "determinante é 0.") }));
        return;
    }
    // The pivot's position is the one it had before the exchanges, so its text must be read from
    // the matrix before them. This has to follow the return above, since -1 names no cell.
    const std::string& largest = t.cell(before, s.pivotRow, s.pivotCol);
    // Partial and complete pivoting tell the result of their search even when the pivot already
    // stands in place. Under the other rules a reason is given only when a row was exchanged.
    if (t.choice.pivoting == Pivoting::Partial)
        out.push_back(sentence(joined({ { words("Pivoteamento parcial: o maior ") }, magnitude(k),
            { words(" da coluna " + column + " é "), number(largest),
                words(", na linha " + ordinal(s.pivotRow) + ".") } })));
    else if (t.choice.pivoting == Pivoting::Complete)
        out.push_back(sentence(joined({ { words("Pivoteamento total: o maior ") }, magnitude(kIndexJ),
            { words(" das linhas e colunas " + column + " a " + std::to_string(t.order) + " é "),
                number(largest),
                words(", na linha " + ordinal(s.pivotRow) + ", coluna " + ordinal(s.pivotCol) + ".") } })));
    else if (s.rowExchange >= 0)
        out.push_back(sentence({ words("O pivô "), entry(k, k, k),
            words(" é 0: a primeira linha abaixo com "
                  "elemento diferente de 0 na coluna "
                + column + " é a linha " + ordinal(s.rowExchange) + ".") }));
    // Row and column exchanges are told apart, because one stage may have both; the sign then
    // changes twice.
    if (s.rowExchange >= 0)
        out.push_back(sentence({ words("Troca de linhas "), rowPiece(k), symbol("↔"), rowPiece(s.rowExchange),
            words(": o determinante troca de sinal.") }));
    if (s.columnExchange >= 0)
        out.push_back(sentence({ words("Troca de colunas "), columnPiece(k), symbol("↔"),
            columnPiece(s.columnExchange), words(": o determinante troca de sinal.") }));
}

void operationBlocks(const PivotedStage& s, std::vector<StepBlock>& out)
{
    const int k = s.k;
    for (const PivotedOperation& op : s.operations) {
        StepBlock block;
        block.kind = StepBlock::Kind::Operation;
        // Reads L_i ← L_i − m·L_k. The multiplier goes in as a Factor piece, so the renderer can
        // drop a factor of 1 and put a negative one in parentheses.
        block.sentence = { rowPiece(op.row), symbol("←"), rowPiece(op.row), symbol("−"),
            piece(Kind::Factor, op.multiplier), rowPiece(k) };
        // The indices count from 0 and the stage equals k: with k = 1 and op.row = 2 the note
        // reads m₃₂ = a₃₂⁽¹⁾/a₂₂⁽¹⁾, then the multiplier. At k = 0 the entries carry no stage.
        block.note = { piece(Kind::Multiplier, {}, op.row, k), symbol("="), entry(op.row, k, k), symbol("/"),
            entry(k, k, k), symbol("="), number(op.multiplier) };
        out.push_back(std::move(block));
    }
}

// The words come without a full stop, which failureBlock adds. The message of an unreadable cell
// is shortened, as the cells are, so that a huge one does not flood the sentence.
std::string failureWords(const PivotedTrace& t)
{
    switch (t.failure) {
    case FailureKind::ZeroPivot:
        return "Divisão por zero: o pivô é 0, e sem troca de linhas a eliminação para aqui";
    case FailureKind::InvalidOperation:
        return "Operação inválida (0/0): o pivô é 0, e o elemento abaixo dele também; sem troca de linhas a "
               "eliminação para aqui";
    case FailureKind::Overflow:
        return "Estouro: o resultado passa do alcance dos números, e a eliminação para aqui";
    case FailureKind::NotANumber:
        return "O elemento da linha " + ordinal(t.row) + ", coluna " + ordinal(t.col) + " não é um número ("
            + shortened(t.message) + ")";
    case FailureKind::None:
        break;
    }
    return {};
}

void failureBlock(const PivotedTrace& t, std::vector<StepBlock>& out)
{
    out.push_back(sentence({ words(failureWords(t) + ".") }));
}

void stageBlocks(const PivotedTrace& t, std::vector<StepBlock>& out)
{
    // Points at the matrix the current stage starts from: the starting one at first, then the
    // result of the previous stage. It must be moved on along each path through the loop,
    // including the early continue.
    const CellTexts* before = &t.start;
    for (std::size_t i = 0; i < t.stages.size(); ++i) {
        const PivotedStage& s = t.stages[i];
        const int k = s.k;
        // Serves twice: the heading reads the pivot from the diagonal, where the exchanges have
        // brought it, and the marks of changed entries are measured against it.
        const CellTexts worked = exchanged(t, s, *before);
        if (s.pivotRow < 0)
            out.push_back(heading({ words("Etapa " + ordinal(k)) }));
        else
            out.push_back(heading({ words("Etapa " + ordinal(k) + ": pivô "), entry(k, k, k), symbol("="),
                number(t.cell(worked, k, k)) }));
        // Takes the matrix before the exchanges, unlike the heading, because the pivot is
        // explained where it was found.
        pivotBlocks(t, s, *before, out);
        if (s.pivotRow < 0) {
            before = &s.after;
            continue;
        }
        operationBlocks(s, out);
        // A failure in the diagonal's product is told by productBlocks, so inProduct rules it out
        // here whatever failedStage holds. When the failure is this stage's, its sentence comes
        // after the operations and before the matrix as it was left.
        const bool failedHere = t.failure != FailureKind::None && !t.inProduct && t.failedStage == k;
        if (failedHere)
            failureBlock(t, out);
        out.push_back(
            sentence({ words(failedHere ? "A matriz como ficou:" : "Após a etapa " + ordinal(k) + ":") }));
        // The matrix shown after a stage already marks the pivot of the next one, at its place
        // before that stage's exchanges. After the last stage there is none to mark.
        const PivotedStage* next = i + 1 < t.stages.size() ? &t.stages[i + 1] : nullptr;
        StepBlock after = matrix(t.order, s.after, next ? next->pivotRow : -1, next ? next->pivotCol : -1,
            changedBetween(worked, s.after));
        if (failedHere) {
            // A division fails at its pivot; the engine names the entry below it.
            const bool zeroPivot
                = t.failure == FailureKind::ZeroPivot || t.failure == FailureKind::InvalidOperation;
            // With k = 1 a zero pivot marks the second cell of the diagonal; other kinds of
            // failure mark the cell at t.row and t.col.
            after.matrix.failedRow = zeroPivot ? k : t.row;
            after.matrix.failedCol = zeroPivot ? k : t.col;
        }
        out.push_back(std::move(after));
        before = &s.after;
    }
}

// (−1) to the number of exchanges, as math in every form.
StepPiece signOfExchanges(int exchanges)
{
    StepPiece p;
    p.kind = StepPiece::Kind::Formula;
    p.formula = StepPiece::Formula::SignOfExchanges;
    p.power = exchanges;
    return p;
}

// The diagonal's running product, in the arithmetic's digits, and the determinant with its sign.
void productBlocks(const PivotedTrace& t, std::vector<StepBlock>& out)
{
    const int n = t.order;
    // With no stages there is no later matrix, and the diagonal is that of the starting one.
    const CellTexts& last = t.stages.empty() ? t.start : t.stages.back().after;
    out.push_back(heading({ words("Produto da diagonal") }));
    StepSentence formula { words("det"), symbol("=") };
    const int s = t.exchanges();
    if (s > 0) {
        formula.push_back(signOfExchanges(s));
        formula.push_back(symbol("·"));
    }
    for (int i = 0; i < n; ++i) {
        if (i > 0)
            formula.push_back(symbol("·"));
        // The diagonal entry i is used as it stood at stage i, so order 3 gives a₁₁·a₂₂⁽¹⁾·a₃₃⁽²⁾,
        // preceded by the sign when rows or columns were exchanged.
        formula.push_back(entry(i, i, i));
    }
    out.push_back(sentence(std::move(formula)));
    // Each partial product becomes the left operand of the next line. A diagonal of 2, 3 and 4
    // gives 1·2 = 2, then 2·3 = 6, then 6·4 = 24. The sign stays out of these lines and enters at
    // the result.
    std::string previous = "1";
    // Runs over the partial products recorded, not over the order, so a product that stopped
    // midway shows just the lines it reached.
    for (std::size_t i = 0; i < t.partials.size(); ++i) {
        const int d = int(i);
        out.push_back(sentence({ operand(previous), symbol("·"), operand(shortened(t.cell(last, d, d))),
            symbol("="), number(t.partials[i]) }));
        previous = t.partials[i];
    }
    // Comes after the partial lines, so that the reader sees how far the product went; no result
    // is written.
    if (t.failure != FailureKind::None) {
        failureBlock(t, out);
        return;
    }
    StepSentence result { words("det"), symbol("=") };
    // The product has no sign yet. With one exchange and a product of 24 the line reads det =
    // (−1)^1·24 = −24; with none it goes straight to the determinant.
    if (s > 0) {
        result.push_back(signOfExchanges(s));
        result.push_back(symbol("·"));
        result.push_back(operand(t.product));
        result.push_back(symbol("="));
    }
    result.push_back(number(t.determinant));
    result.push_back(words(s == 0 ? "."
                                  : " (" + std::to_string(s) + (s == 1 ? " troca" : " trocas")
                + "), o resultado desta eliminação: o "
                  "campo Determinante não muda."));
    out.push_back(sentence(std::move(result)));
}

void accuracyBlocks(const PivotedTrace& t, const ExactDeterminant& exact, std::vector<StepBlock>& out)
{
    // There is nothing to compare without a computed determinant or without an exact value, and in
    // exact arithmetic no rounding error to measure.
    if (t.determinant.empty() || exact.outcome != ExactDeterminant::Outcome::Value
        || t.choice.arithmetic == LabArithmetic::Exact)
        return;
    // Must come before the comparison: a relative error divides by the exact value, and against 0
    // it has no meaning.
    if (exact.zero) {
        out.push_back(
            sentence({ words("O valor exato é 0: a matriz é singular, e nenhum dígito do valor calculado "
                             "tem significado.") }));
        return;
    }
    const Accuracy a = accuracyOf(t, exact);
    if (!a.compared)
        return;
    out.push_back(sentence({ words("Valor exato: "), number(exact.decimal), words("; erro relativo: "),
        number(a.relative), words(".") }));
    // The count of correct digits appears twice: in words, out of the digits the chosen arithmetic
    // carries, and in the Digits piece, which sets the correct part of the determinant apart from
    // the rest.
    out.push_back(sentence({ words("Dígitos corretos: " + std::to_string(a.correctDigits) + " de "
                                 + std::to_string(t.choice.significant()) + ": "),
        correct(t.determinant, a.correctDigits) }));
}

void growthBlocks(const PivotedTrace& t, std::vector<StepBlock>& out)
{
    if (t.growth.empty() || t.failure != FailureKind::None)
        return;
    // The growth factor is kept as text, so it is read back, with the trace's own separator, into
    // an exact fraction before being compared.
    const std::optional<mpq_class> value = readExactNumber(t.growth, t.separator);
    // Strictly above 10: a factor of 12 gets the warning about lost digits, while 10 itself gets
    // the calm sentence, as does a text that cannot be read as a number.
    const bool grew = value && cmp(*value, 10) > 0;
    StepPiece rho = piece(Kind::Formula);
    rho.formula = StepPiece::Formula::GrowthFactor;
    // Reads ρ = max |aᵢⱼ⁽ᵏ⁾| ÷ max |aᵢⱼ|, then the same quotient in numbers: 48 ÷ 4 = 12 when the
    // largest entry seen is 48 and the largest at the start is 4.
    out.push_back(sentence(joined({ { words("Fator de crescimento "), rho, piece(Kind::Symbol, "="),
                                        words("max ") },
        magnitude(kIndexJ, kIndexK), { piece(Kind::Symbol, "÷"), words("max ") }, magnitude(kIndexJ),
        { piece(Kind::Symbol, "="), number(t.largestSeen), piece(Kind::Symbol, "÷"), number(t.largestStart),
            piece(Kind::Symbol, "="), number(t.growth),
            words(grew ? ": os elementos cresceram " + t.growth
                        + " vezes na eliminação, e o arredondamento de cada operação cresceu com elas, "
                          "apagando "
                          "os dígitos que os elementos lidos traziam."
                       : ": os elementos quase não cresceram, e cada arredondamento fica do tamanho do dos "
                         "elementos lidos.") } })));
}

} // namespace

std::string choiceTitle(const LabChoice& choice)
{
    return arithmeticWords(choice) + "; " + pivotingWords(choice.pivoting);
}

std::string pivotedPlainText(const std::vector<StepBlock>& blocks, const LabChoice& choice)
{
    return choiceTitle(choice) + "\n" + stepsPlainText(blocks);
}

std::string pivotedLatex(const std::vector<StepBlock>& blocks, const LabChoice& choice)
{
    // The title sits on a single line, and the line break after it ends the LaTeX comment; without
    // that break the start of the steps would be commented out as well.
    return "% " + choiceTitle(choice) + "\n" + stepsLatex(blocks);
}

std::vector<StepBlock> pivotedStepBlocks(const PivotedTrace& t, const ExactDeterminant& exact)
{
    std::vector<StepBlock> out;
    openingBlocks(t.choice, out);
    const int n = t.order;
    out.push_back(heading({ words("Matriz lida da grade, ordem " + std::to_string(n)) }));
    // An unreadable cell that left no starting matrix gives nothing to draw, so the account ends
    // with the reason, under the heading that names the order.
    if (t.failure == FailureKind::NotANumber && t.start.empty()) {
        failureBlock(t, out);
        return out;
    }
    // Under rounding and truncation the starting matrix holds the entries already brought to the
    // chosen digits, which may differ from the grid's, so the reader is told before seeing them.
    if (t.choice.arithmetic == LabArithmetic::Rounding || t.choice.arithmetic == LabArithmetic::Truncation)
        out.push_back(
            sentence({ words("Cada elemento levado a " + std::to_string(t.choice.digits) + " dígitos:") }));
    const PivotedStage* first = t.stages.empty() ? nullptr : &t.stages.front();
    // Marks the first stage's pivot at its place before any exchange, as the later matrices do for
    // the stage that follows them.
    out.push_back(matrix(n, t.start, first ? first->pivotRow : -1, first ? first->pivotCol : -1));
    stageBlocks(t, out);
    // After a failure in the stages the diagonal is not final, so no product is told. A failure in
    // the product goes on to productBlocks, which writes the lines reached and then the reason.
    if (t.failure != FailureKind::None && !t.inProduct)
        return out;
    productBlocks(t, out);
    accuracyBlocks(t, exact, out);
    growthBlocks(t, out);
    return out;
}

} // namespace core
