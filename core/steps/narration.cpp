/*
 * Tells a traced Gaussian elimination as a list of blocks (headings, sentences, row operations and
 * matrices) with Portuguese text. Small builders make typed pieces, and a Narration object walks
 * the trace's stages in order, appending to one output vector. When exact fractions are wanted and
 * available, it sets the exact elimination beside the 15-digit one and explains where they part.
 * Two members carry the cell texts last shown from one stage to the next, so the stages must be
 * told in sequence. The functions at the end are the entry points, together with plain one-line
 * summaries and the shortening of huge cell texts.
 */
#include "core/steps/narration.h"

#include "core/determinant/exactelimination.h"
#include "core/determinant/exactvalue.h"
#include "core/steps/numbershape.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace core {

namespace {

using Kind = StepPiece::Kind;

// The other builders go through here or through indexed; fields that a kind does not set keep
// their defaults.
StepPiece piece(Kind kind, std::string text)
{
    StepPiece p;
    p.kind = kind;
    p.text = std::move(text);
    return p;
}
StepPiece words(std::string text)
{
    return piece(Kind::Words, std::move(text));
}
StepPiece number(std::string text)
{
    return piece(Kind::Number, std::move(text));
}
StepPiece operand(std::string text)
{
    return piece(Kind::Operand, std::move(text));
}
StepPiece symbol(std::string text)
{
    return piece(Kind::Symbol, std::move(text));
}
StepPiece quote(std::string text)
{
    return piece(Kind::Quote, std::move(text));
}
StepPiece factor(std::string text)
{
    return piece(Kind::Factor, std::move(text));
}
// correct is how many leading digits of the text hold; the digits after them are the ones to be
// marked.
StepPiece digits(std::string text, int correct)
{
    StepPiece p = piece(Kind::Digits, std::move(text));
    p.digits = correct;
    return p;
}
// power means different things by formula: the exponent for PowerOfTen (−12 gives 10^−12), the
// number of row exchanges for SignOfExchanges. Kappa and ConditionNumber are made without it.
StepPiece formula(StepPiece::Formula which, int power = 0)
{
    StepPiece p = piece(Kind::Formula, {});
    p.formula = which;
    p.power = power;
    return p;
}
// Row, column and stage stay zero-based here; texts that print a position themselves go through
// ordinal or where instead.
StepPiece indexed(Kind kind, int row, int col, int stage)
{
    StepPiece p = piece(kind, {});
    p.row = row;
    p.col = col;
    p.stage = stage;
    return p;
}
// stage counts the stages already applied to the entry: entry(i, i, i) is the pivot as stage i
// finds it, and entry(r, i, i + 1) is what that stage leaves in row r.
StepPiece entry(int row, int col, int stage = 0)
{
    return indexed(Kind::Entry, row, col, stage);
}
StepPiece multiplierName(int row, int col)
{
    return indexed(Kind::Multiplier, row, col, 0);
}
StepPiece rowName(int row)
{
    return indexed(Kind::Row, row, 0, 0);
}

// "Dígitos corretos: 14 de 15: −198216633308,999 ≈ −198216633309,00 com 14 dígitos, como o valor
// exato": the result, the digits past the k-th marked, and the result rounded to k digits.
StepSentence correctDigitsSentence(const ExactDeterminant& exact, const std::string& computed)
{
    const int k = exact.correctDigits;
    StepSentence said { words("Dígitos corretos: " + std::to_string(k) + " de 15: "), digits(computed, k) };
    // Equality is tested before the count, so the k == 0 wording is reached only by a result that
    // differs from the exact value.
    if (exact.equal)
        said.push_back(words(", o valor exato."));
    else if (k == 0)
        said.push_back(words("; arredondado a 1 dígito, ele já não é o valor exato arredondado."));
    else
        said.insert(said.end(),
            { symbol("≈"), number(exact.correctPart),
                words(" com " + std::to_string(k) + (k == 1 ? " dígito" : " dígitos")
                    + ", como o valor exato.") });
    return said;
}

StepBlock heading(StepSentence sentence)
{
    StepBlock block;
    block.kind = StepBlock::Kind::Heading;
    block.sentence = std::move(sentence);
    return block;
}
// The kind is left at the block's default, unlike in heading and matrix, which set theirs.
StepBlock sentence(StepSentence pieces)
{
    StepBlock block;
    block.sentence = std::move(pieces);
    return block;
}
StepBlock matrix(StepMatrix m)
{
    StepBlock block;
    block.kind = StepBlock::Kind::Matrix;
    block.matrix = std::move(m);
    return block;
}

// Indices are zero-based in the trace and one-based in the text: index 0 is told as "1".
std::string ordinal(int index)
{
    return std::to_string(index + 1);
}

std::string where(int row, int col)
{
    return "linha " + ordinal(row) + ", coluna " + ordinal(col);
}

// The message as the error box shows it, after the explanation.
StepPiece programSays(const std::string& message)
{
    return words(" (O programa mostra: " + shortened(message) + ".)");
}

// −x for x, as number texts: the sign of a number text turned.
std::string negated(const std::string& text)
{
    // "0" takes no sign, so that no "-0" is shown, and an empty text stays empty. Otherwise "-0,5"
    // becomes "0,5" and "0,5" becomes "-0,5".
    if (text.empty() || text == "0")
        return text;
    return text.front() == '-' ? text.substr(1) : "-" + text;
}

// count includes the item the sentence has already named, so 3 gives " (e mais 2)" and 1 gives
// nothing.
std::string more(int count)
{
    return count > 1 ? " (e mais " + std::to_string(count - 1) + ")" : std::string();
}

// Entries whose text differs between two matrices.
std::vector<bool> changedBetween(const CellTexts& before, const CellTexts& after)
{
    // The result has the size of the later matrix; entries without a counterpart in the earlier
    // one stay unmarked.
    std::vector<bool> changed(after.size(), false);
    for (std::size_t i = 0; i < after.size() && i < before.size(); ++i)
        changed[i] = before[i] != after[i];
    return changed;
}

CellTexts shortenedCells(const CellTexts& cells)
{
    CellTexts out;
    out.reserve(cells.size());
    for (const std::string& text : cells)
        out.push_back(shortened(text));
    return out;
}

// The same for a matrix that follows one already shown: a cell left unchanged keeps the text
// shown for it, so a huge text is measured once.
CellTexts shortenedCells(const CellTexts& cells, const std::vector<bool>& changed, const CellTexts& shownBefore)
{
    CellTexts out;
    out.reserve(cells.size());
    // A shown text is reused only when the cell is known to be unchanged and has an earlier text;
    // past the end of either vector the cell is shortened afresh.
    for (std::size_t i = 0; i < cells.size(); ++i)
        out.push_back(i < changed.size() && !changed[i] && i < shownBefore.size() ? shownBefore[i]
                                                                                 : shortened(cells[i]));
    return out;
}

// The exact matrix of a stage, its entries marked where the 15-digit ones differ; the texts of the
// entries the stage left as they were are taken from the matrix before it.
StepBlock exactMatrix(const std::vector<mpq_class>& exact, const std::vector<bool>& differs, int n,
    char separator, const std::vector<mpq_class>& before, const CellTexts& beforeTexts)
{
    StepMatrix m;
    m.order = n;
    m.cells.reserve(exact.size());
    // Reuse depends on the exact values being equal at the same index, so a row exchange on the
    // exact side merely costs some formatting. With empty beforeTexts, as for the first exact
    // matrix told, each entry is formatted.
    for (std::size_t i = 0; i < exact.size(); ++i)
        m.cells.push_back(i < beforeTexts.size() && i < before.size() && before[i] == exact[i]
                ? beforeTexts[i]
                : exactShown(exact[i], separator));
    // In the exact matrices the changed marks mean "differs from the 15-digit entry", not "altered
    // by this stage" as in the 15-digit ones.
    m.changed = differs;
    return matrix(std::move(m));
}

// The steps of one trace, told block after block in the order the window shows them.
class Narration {
public:
    // The trace and the analysis are kept by reference and must outlive the narration. The exact
    // side is told only if the options ask for it and the analysis has it to show.
    Narration(const EliminationTrace& trace, const StepsAnalysis& analysis, const StepOptions& options)
        : t(trace)
        , a(analysis)
        , showSide(options.exactFractions && analysis.side.shown)
    {
    }
    // To be called once per object, since it moves the output vector out.
    std::vector<StepBlock> blocks();

private:
    void opening();
    // before is the 15-digit matrix as the previous stage left it, ahead of this stage's own
    // exchange.
    void stage(std::size_t s, const CellTexts& before);
    void stageWarnings(std::size_t s, bool exchanged);
    void divergence(std::size_t s);
    StepSentence exactZeroPivot(const ExactDivergence& d, const EliminationStage& shown);
    StepSentence shownZeroPivot(const ExactDivergence& d, const EliminationStage& shown);
    void exactStopped(std::size_t s);
    void exactOwnProduct();
    void operation(std::size_t s, std::size_t o);
    void stageEnd(std::size_t s, const CellTexts& before);
    void residue(std::size_t s);
    StepPiece pivotName(std::size_t s) const;
    void product(const CellTexts& last);
    void result();
    void failure(const CellTexts& cells);
    void zeroPivot();
    void unreadable(const CellTexts& cells);
    void exactValue();
    void condition();
    void comparison();
    void causes();
    void closing();

    const EliminationTrace& t;
    const StepsAnalysis& a;
    const bool showSide; // the exact side is shown
    // True when the trace failed before the product of the diagonal. blocks() sets it before
    // telling the first stage, because stageEnd and residue depend on it.
    bool failedInElimination = false;
    bool residueSaid = false; // the first residue below a pivot is explained, once
    CellTexts exactTexts; // of the last exact matrix told, for the next
    CellTexts shownBefore; // the texts shown for the matrix the current stage starts from
    std::vector<StepBlock> out;
};

// Order errors and an empty matrix end the telling at once. Otherwise the opening comes first,
// then the stages, the product, the exact value and the closing remark, each appending to out.
std::vector<StepBlock> Narration::blocks()
{
    // With no usable order there is no matrix to show, so the exact value is left out too.
    if (t.failure == TraceFailure::OrderNotInteger || t.failure == TraceFailure::OrderTooLarge) {
        out.push_back(sentence({ words("A ordem "), quote(t.orderText),
            words(t.failure == TraceFailure::OrderTooLarge ? " passa do máximo de 10."
                                                           : " não é um número inteiro."),
            programSays(t.message), words(" Não há eliminação.") }));
        // out is a member, so a plain return would copy it; the move hands the blocks over.
        return std::move(out);
    }
    if (t.order == 0) {
        out.push_back(sentence({ words("A ordem "), quote(t.orderText),
            words(" é 0 ou menos: não há elementos, e o determinante é o produto vazio, "), number("1"),
            words(".") }));
        return std::move(out);
    }
    // A failure in the product is kept apart: its elimination ran to the end, so the stages are
    // told normally and product() reports the failure.
    failedInElimination = t.failure != TraceFailure::None && !t.inProduct;
    opening();
    // Points into the trace, so passing from one stage's matrix to the next copies no cells.
    const CellTexts* before = &t.start;
    for (std::size_t s = 0; s < t.stages.size(); ++s) {
        stage(s, *before);
        before = &t.stages[s].after;
    }
    // A failure during the elimination has already been told by the last stage's stageEnd, and
    // there is no triangular matrix whose diagonal could be multiplied.
    if (!failedInElimination)
        product(*before);
    // Told after a failure as well, since the exact value comes from the analysis and does not
    // need the 15-digit result.
    exactValue();
    closing();
    return std::move(out);
}

void Narration::opening()
{
    const int n = t.order;
    out.push_back(heading({ words("Matriz lida da grade, ordem " + std::to_string(n)) }));
    if (showSide)
        out.push_back(sentence(
            { words("Frações exatas: abaixo de cada etapa, a mesma eliminação em aritmética racional "
                    "exata, sobre os textos como escritos, com marcados os elementos em que o "
                    "cálculo de 15 dígitos difere dela.") }));
    // An order 1 matrix has nothing below its pivot, so the method is not explained; the remark
    // after the matrix says so instead.
    if (n > 1)
        out.push_back(sentence({ words(std::string("Escalonamento por eliminação de Gauss, ")
            + (t.continued ? "sem troca de linhas até o primeiro pivô zero" : "sem troca de linhas")
            + ": em cada "
              "etapa, operações elementares (a linha menos um múltiplo da linha do pivô) "
              "zeram os elementos abaixo do pivô, até a matriz triangular superior, cujo "
              "determinante é o produto da diagonal.") }));
    // The −1 values stand for no pivot and no failed cell, and the empty list for no changed
    // entries.
    StepMatrix first { n, shortenedCells(t.start), -1, -1, {}, -1, -1 };
    // Starts the chain of shown texts: the first stage reuses these for the cells it leaves alone.
    shownBefore = first.cells;
    // A matrix is shown with the pivot of the stage that comes next, so this one marks the first
    // stage's pivot.
    if (!t.stages.empty())
        first.pivotRow = first.pivotCol = t.stages.front().pivot;
    out.push_back(matrix(std::move(first)));
    if (n == 1)
        out.push_back(sentence({ words("Ordem 1: não há eliminação.") }));
}

// The order matters: an exchange is told and shown before the heading names the pivot, the
// warnings and the divergence precede the row operations, and the resulting matrix comes last.
void Narration::stage(std::size_t s, const CellTexts& before)
{
    const EliminationStage& stage = t.stages[s];
    const int i = stage.pivot;
    // Said once, at the stage where the command itself stops and the continuation with exchanges
    // takes over.
    if (t.continued && int(s) == t.continuedFrom)
        out.push_back(sentence({ words("O comando DetMat do programa para no pivô zero da etapa " + ordinal(i)
            + ". Daqui em diante, só nesta janela, o escalonamento continua com troca de linhas: "
              "cada pivô "
              "0 troca de lugar com a primeira linha abaixo cujo elemento na sua coluna não é 0.") }));
    const bool exchanged = stage.exchangedWith >= 0;
    // After an exchange the matrix is shown again; its entries keep the names they had before it,
    // so that a name means one entry: the new pivot is the one that came up from below.
    CellTexts swappedCells;
    // The cells are copied only for a stage with an exchange; otherwise the reference below binds
    // straight to the earlier matrix.
    if (exchanged)
        swappedCells = before;
    const CellTexts& exchangedCells = exchanged ? swappedCells : before;
    if (exchanged) {
        out.push_back(
            sentence({ words("O pivô "), entry(i, i, i), words(" é 0: operação elementar "), rowName(i),
                symbol("↔"), rowName(stage.exchangedWith), words("; o determinante troca de sinal.") }));
        const int n = t.order;
        // Cells are stored row after row, so entry (r, c) is at r · n + c. For order 3, exchanging
        // rows 0 and 2 swaps cells 0, 1, 2 with 6, 7, 8.
        for (int c = 0; c < n; ++c)
            std::swap(swappedCells[std::size_t(i * n + c)], swappedCells[std::size_t(stage.exchangedWith * n + c)]);
        out.push_back(sentence({ words("Depois da troca "), rowName(i), symbol("↔"),
            rowName(stage.exchangedWith), words(":") }));
        // The shown texts must follow the same exchange. stageEnd reuses them by index for
        // unchanged cells, and would otherwise print a text from the other row.
        for (int c = 0; c < n; ++c)
            std::swap(shownBefore[std::size_t(i * n + c)], shownBefore[std::size_t(stage.exchangedWith * n + c)]);
        // Marks are taken against the matrix before the exchange, so equal entries in the two rows
        // stay unmarked.
        StepMatrix swapped { n, shownBefore, i, i, changedBetween(before, exchangedCells), -1, -1 };
        out.push_back(matrix(std::move(swapped)));
    }
    // Read after the exchange, so this is the value that really divides, not the 0 it replaced.
    const std::string& pivotText = t.cell(exchangedCells, i, i);
    out.push_back(heading({ words("Etapa " + ordinal(i) + ": pivô "), pivotName(s), symbol("="),
        number(shortened(pivotText)) }));
    stageWarnings(s, exchanged);
    divergence(s);
    for (std::size_t o = 0; o < stage.operations.size(); ++o)
        operation(s, o);
    // The exchanged matrix is passed on, so the marks after the stage show what the row operations
    // changed and not the exchange again.
    stageEnd(s, exchangedCells);
}

void Narration::stageWarnings(std::size_t s, bool exchanged)
{
    const EliminationStage& stage = t.stages[s];
    const int i = stage.pivot;
    // In the continuation, a stage with neither an exchange nor an operation had a zero pivot and
    // nothing to eliminate. Stages before continuedFrom belong to the command's own run and are
    // left out.
    if (t.continued && int(s) >= t.continuedFrom && !exchanged && stage.operations.empty())
        out.push_back(
            sentence({ words("O pivô é 0 e nenhum elemento abaixo dele difere de 0: nada a eliminar "
                             "nesta coluna, e o produto da diagonal será 0.") }));
    const std::vector<PivotLevel>& levels = a.causes.pivots;
    // The analysis may hold fewer levels than there are stages; a stage without one gets no
    // warning, like a clear one.
    if (s >= levels.size() || levels[s] == PivotLevel::Clear)
        return;
    StepSentence warning { words("Atenção: pivô no nível do arredondamento: ") };
    // An exactly zero pivot gets its own wording, since there the whole value is rounding;
    // otherwise the pivot is merely tiny beside the largest entry of its column in the matrix as
    // read.
    if (levels[s] == PivotLevel::ExactZero) {
        warning.push_back(words("no cálculo exato este pivô é 0, e o que resta nele é só arredondamento."));
    } else {
        warning.push_back(words("seu valor não passa de "));
        warning.push_back(formula(StepPiece::Formula::PowerOfTen, -12));
        warning.push_back(words(" vezes o maior elemento da coluna " + ordinal(i)
            + " da matriz lida; os multiplicadores desta etapa e o resultado ficam dominados "
              "pelo arredondamento."));
    }
    out.push_back(sentence(std::move(warning)));
}

void Narration::operation(std::size_t s, std::size_t o)
{
    const EliminationStage& stage = t.stages[s];
    const RowOperation& op = stage.operations[o];
    // A stored multiplier "-0,5" becomes m = "0,5", and the line reads as the row minus 0,5 times
    // the pivot row. The note below gives m with the same sign.
    const int i = stage.pivot;
    // The command adds multiplier · pivot row; the textbook names m = a_ji / a_ii and subtracts.
    const std::string m = negated(op.multiplierText);
    StepBlock block;
    block.kind = StepBlock::Kind::Operation;
    block.sentence = { rowName(op.row), symbol("←"), rowName(op.row), symbol("−"), factor(m), rowName(i) };
    // Names from before the stage's exchange: the row now at op.row came from the pivot's place.
    const int from = stage.exchangedWith >= 0 && op.row == stage.exchangedWith ? i : op.row;
    // The note spells out the quotient: the multiplier's name, the entry over the pivot, both by
    // their names before the stage, and the value.
    block.note = { multiplierName(op.row, i), symbol("="), entry(from, i, i), symbol("/"), pivotName(s),
        symbol("="), number(m) };
    // Multipliers are compared only before the stage where the two eliminations part; from there
    // on they work on differently arranged rows, and the same position no longer means the same
    // quotient.
    const ExactEliminationStage* e = showSide && s < a.side.parted ? a.side.at(s) : nullptr;
    // Exact multipliers are listed from the first row below the pivot: with the pivot in row 1,
    // row 3 is at index 1. The cast turns a negative index into a huge one, which fails the size
    // test.
    if (e && std::size_t(op.row - i - 1) < e->multipliers.size()) {
        const mpq_class& exact = e->multipliers[std::size_t(op.row - i - 1)];
        block.note.push_back(words("; exato: "));
        block.note.push_back(number(exactShown(exact, t.separator)));
        // The conversion to a rational is exact, so this compares the binary number itself: a
        // stored 0.5 equals 1/2, while the double nearest to 1/3 does not equal 1/3. The minus
        // sign brings it to the same convention as m.
        const mpq_class stored(-op.multiplier);
        if (stored != exact) {
            // At most 20 digits are asked for; the ellipsis tells that the binary value goes on.
            const ExactText held = exactText(stored, 20, t.separator);
            block.note.push_back(words("; o número binário de precisão dupla guardado vale "));
            block.note.push_back(number(held.whole ? held.text : held.text + "…"));
        }
    }
    out.push_back(std::move(block));
    // The facts are looked up with bounds checks, because the analysis may not cover each stage
    // and operation of the trace.
    const std::vector<std::vector<OperationFacts>>& facts = a.causes.operations;
    // The quotient shown is the one from before it became 0, with its sign turned like m's; the
    // multiplier shown in the operation itself no longer tells its size.
    if (s < facts.size() && o < facts[s].size() && facts[s][o].underflow)
        out.push_back(sentence({ words("Atenção: o multiplicador "), multiplierName(op.row, i), symbol("="),
            number(negated(facts[s][o].quotient)),
            words(" é pequeno demais para a precisão dupla e virou 0: a linha " + ordinal(op.row)
                + " não mudou.") }));
}

// The matrix a stage left, and beside it the exact one.
void Narration::stageEnd(std::size_t s, const CellTexts& before)
{
    const EliminationStage& stage = t.stages[s];
    const int i = stage.pivot;
    const bool last = s + 1 == t.stages.size();
    // The reason for stopping comes before the matrix, which is then introduced as the state the
    // failure left behind.
    if (last && failedInElimination)
        failure(stage.after);
    out.push_back(sentence({ words(
        last && failedInElimination ? "A matriz como ficou:" : "Após a etapa " + ordinal(i) + ":") }));
    // shownBefore still holds the texts of the matrix this stage began with, so the marks and the
    // shortened cells must be made before it is replaced.
    std::vector<bool> changed = changedBetween(before, stage.after);
    CellTexts shown = shortenedCells(stage.after, changed, shownBefore);
    shownBefore = shown;
    StepMatrix after { t.order, std::move(shown), -1, -1, std::move(changed), -1, -1 };
    // A matrix that leads to another stage marks that stage's pivot; the last one of a failed
    // elimination marks the cell that stopped it instead.
    if (!last) {
        after.pivotRow = after.pivotCol = t.stages[s + 1].pivot;
    } else if (failedInElimination) {
        after.failedRow = t.row;
        after.failedCol = t.col;
    }
    out.push_back(matrix(std::move(after)));
    residue(s);
    // There is no exact stage when the exact elimination stopped earlier or at this stage; the
    // branch below then reports the stop once, at the stage where it happened.
    if (const ExactEliminationStage* e = showSide ? a.side.at(s) : nullptr) {
        out.push_back(sentence({ words("Exato após a etapa " + ordinal(i) + ":") }));
        // For the first stage the exact side's own starting matrix takes the place of a previous
        // stage.
        const ExactEliminationStage* previous = s > 0 ? a.side.at(s - 1) : nullptr;
        out.push_back(
            exactMatrix(e->after, s < a.side.differs.size() ? a.side.differs[s] : std::vector<bool>(),
                t.order, t.separator, previous ? previous->after : a.side.elimination.start, exactTexts));
        // Kept for the next exact matrix. It reads the block just appended, so nothing may be
        // appended in between.
        exactTexts = out.back().matrix.cells;
    } else if (showSide && a.side.elimination.zeroPivot == int(s) && !failedInElimination) {
        exactStopped(s);
    }
}

// The pivot of stage s by the name it had before the stage: from the row it came up from, when
// the stage began with an exchange.
StepPiece Narration::pivotName(std::size_t s) const
{
    const EliminationStage& stage = t.stages[s];
    const int i = stage.pivot;
    // If stage 0 exchanged rows 0 and 2, its pivot is named as the entry in row 2, column 0, the
    // place it held before the exchange.
    return entry(stage.exchangedWith >= 0 ? stage.exchangedWith : i, i, i);
}

// The first value other than 0 that a stage leaves below its pivot, where the exact elimination
// leaves 0: what it is and where it comes from.
void Narration::residue(std::size_t s)
{
    const EliminationStage& stage = t.stages[s];
    const int i = stage.pivot;
    // One explanation serves the whole narration. The last stage of a failed elimination is passed
    // over, as its matrix may be only partly worked.
    if (residueSaid || (s + 1 == t.stages.size() && failedInElimination))
        return;
    const std::vector<std::vector<OperationFacts>>& facts = a.causes.operations;
    for (std::size_t o = 0; o < stage.operations.size(); ++o) {
        const int r = stage.operations[o].row;
        // After an underflow the row did not change, so what stands below the pivot is the old
        // entry and not a rounding residue; stageEnd's caller has already told that case in
        // operation.
        const bool underflow = s < facts.size() && o < facts[s].size() && facts[s][o].underflow;
        const std::string& left = t.cell(stage.after, r, i);
        // The text is read exactly, so a zero is recognised by its value however it is written; a
        // text that does not read as a number is skipped.
        const auto value = readExactNumber(left, t.separator);
        if (underflow || !value || sgn(*value) == 0)
            continue;
        residueSaid = true;
        out.push_back(sentence({ words("Abaixo do pivô ficou "), entry(r, i, i + 1), symbol("="),
            number(shortened(left)), words(", onde o valor exato é 0: o multiplicador "),
            multiplierName(r, i), words(", guardado em precisão dupla (binário), não é exatamente "),
            entry(r, i, i), symbol("/"), entry(i, i, i),
            words(", e em 15 dígitos sobra esse resíduo. Ele fica abaixo da diagonal e não "
                  "entra no produto.") }));
        return;
    }
}

// A stage of a continuation where one side's pivot is 0 and the other's is not: what the exact
// side does about it.
void Narration::divergence(std::size_t s)
{
    // Without a continuation the 15-digit side makes no exchanges of its own to compare with, so
    // nothing is said.
    if (!showSide || !t.continued)
        return;
    // The two helpers build the sentence without appending it; an empty one means that the matter
    // is told elsewhere.
    for (const ExactDivergence& d : a.side.elimination.divergences)
        if (std::size_t(d.stage) == s)
            if (StepSentence said
                = d.exactZero ? exactZeroPivot(d, t.stages[s]) : shownZeroPivot(d, t.stages[s]);
                !said.empty())
                out.push_back(sentence(std::move(said)));
}

// The exact pivot is 0: it needs an exchange of its own. (A column of zeros below it stops it:
// exactStopped says so.)
StepSentence Narration::exactZeroPivot(const ExactDivergence& d, const EliminationStage& shown)
{
    // Builds a beginning for one of three situations of the 15-digit side, then a common ending
    // that names the exact exchange.
    const int k = d.stage;
    if (d.exchangeWith < 0)
        return {};
    StepSentence said { words("No cálculo exato ") };
    // The three cases: the 15-digit pivot is not 0; it is 0 and the row brought up has an exact 0
    // as well; it is 0 and the 15-digit side found nothing to bring up, though the exact column
    // does have something.
    if (!shown.zeroPivot) {
        // Three digits are enough to show that the pivot is a leftover of rounding; if the text
        // does not read as a number it is shown as it stands.
        const auto value = readExactNumber(d.shownPivot, t.separator);
        said.insert(said.end(),
            { words("o pivô "), entry(k, k, k), words(" é 0 (no de 15 dígitos, "),
                number(value ? exactText(*value, 3, t.separator).text : d.shownPivot), words(")") });
    } else if (shown.exchangedWith >= 0) {
        said.insert(said.end(),
            { words("o elemento "), entry(shown.exchangedWith, k, k), words(" também é 0, e a troca "),
                rowName(k), symbol("↔"), rowName(shown.exchangedWith), words(" não daria pivô") });
    } else {
        said.insert(said.end(),
            { words("o pivô "), entry(k, k, k),
                words(" é 0, como no de 15 dígitos, mas não a coluna abaixo dele") });
    }
    said.insert(said.end(),
        { words(": a eliminação exata precisa trocar "), rowName(k), symbol("↔"), rowName(d.exchangeWith),
            words(", o que o cálculo de 15 dígitos não fez.") });
    return said;
}

// The 15-digit pivot is 0 and the exact one is not.
StepSentence Narration::shownZeroPivot(const ExactDivergence& d, const EliminationStage& shown)
{
    const int k = d.stage, n = t.order;
    const ExactElimination& e = a.side.elimination;
    // The exact matrix as stage k finds it: the starting one for stage 0, otherwise what stage k −
    // 1 left. Its diagonal entry k · n + k is the exact pivot quoted below.
    const std::vector<mpq_class>& before = k == 0 ? e.start : e.stages[std::size_t(k - 1)].after;
    StepSentence said { words("No cálculo de 15 dígitos o pivô "), entry(k, k, k),
        words(" é 0, e no exato não (vale "), number(exactShown(before[std::size_t(k * n + k)], t.separator)),
        words("): ") };
    const ExactEliminationStage* exact = a.side.at(std::size_t(k));
    // Three outcomes: the 15-digit side had no exchange to make, the exact side makes the same
    // one, or it keeps its rows. The stage pointer may be null, hence the test before it is read.
    if (shown.exchangedWith < 0)
        said.push_back(words("a eliminação exata zera a coluna abaixo dele, o que a de 15 dígitos não fez."));
    else if (exact && exact->exchangedWith == shown.exchangedWith)
        said.insert(said.end(),
            { words("a eliminação exata faz a mesma troca "), rowName(k), symbol("↔"),
                rowName(shown.exchangedWith), words(", sem precisar dela.") });
    else
        said.insert(said.end(),
            { words("a eliminação exata não precisa da troca "), rowName(k), symbol("↔"),
                rowName(shown.exchangedWith), words(" e não a faz.") });
    return said;
}

// The wording depends on what the 15-digit pivot was: 0 with nothing below to exchange, 0 but
// replaced by an entry from below, or a value other than 0.
void Narration::exactStopped(std::size_t s)
{
    const EliminationStage& shown = t.stages[s];
    const int i = shown.pivot;
    if (t.continued && shown.zeroPivot && shown.exchangedWith < 0)
        out.push_back(sentence({ words("O cálculo exato para aqui: o pivô exato "), entry(i, i, i),
            words(" é 0, como no de 15 dígitos, e toda a coluna abaixo dele também; o determinante exato é "
                  "0.") }));
    else if (t.continued && shown.zeroPivot)
        out.push_back(sentence({ words("O cálculo exato para aqui: o pivô exato "), entry(i, i, i),
            words(
                " é 0, e toda a coluna abaixo dele também; o elemento que o de 15 dígitos traz com a troca "),
            rowName(i), symbol("↔"), rowName(shown.exchangedWith), words(" é só arredondamento.") }));
    else
        out.push_back(sentence({ words("O cálculo exato para aqui: o pivô exato "), entry(i, i, i),
            words(" é 0, e o de 15 dígitos não (ele é só arredondamento).") }));
}

// Once the two eliminations part, the exact one's product of the diagonal on a line of its own,
// with its own exchanges.
void Narration::exactOwnProduct()
{
    const ExactElimination& e = a.side.elimination;
    const int n = t.order;
    StepSentence line { words("Na eliminação exata, ") };
    // The stages with an exchange are collected first, because their number decides the wording,
    // the separators and the sign.
    std::vector<std::size_t> exchanged;
    for (std::size_t k = 0; k < e.stages.size(); ++k)
        if (e.stages[k].exchangedWith >= 0)
            exchanged.push_back(k);
    if (exchanged.empty())
        line.push_back(words("sem trocas de linhas"));
    else
        line.push_back(words("com as suas trocas de linhas ("));
    // Joins the exchanges as a Portuguese list: commas between them and " e " before the last, so
    // three read as "x, y e z".
    for (std::size_t x = 0; x < exchanged.size(); ++x) {
        const ExactEliminationStage& stage = e.stages[exchanged[x]];
        if (x > 0)
            line.push_back(words(x + 1 == exchanged.size() ? " e " : ", "));
        line.insert(line.end(), { rowName(stage.pivot), symbol("↔"), rowName(stage.exchangedWith) });
    }
    if (!exchanged.empty())
        line.push_back(words(")"));
    // The sign comes from the exact side's own number of exchanges, which can differ from the
    // trace's.
    line.insert(line.end(),
        { words(": det"), symbol("="), formula(StepPiece::Formula::SignOfExchanges, int(exchanged.size())) });
    // The factors are the diagonal of the last exact matrix: for order 3, the entries at 0, 4 and
    // 8.
    for (int d = 0; d < n; ++d)
        line.insert(
            line.end(), { symbol("·"), operand(exactShown(e.last()[std::size_t(d * n + d)], t.separator)) });
    line.insert(line.end(), { symbol("="), number(exactShown(e.determinant, t.separator)), words(".") });
    out.push_back(sentence(std::move(line)));
}

// The product of the diagonal, factor by factor, and what it comes to.
void Narration::product(const CellTexts& last)
{
    // Names the factors first, then multiplies them one line at a time, and ends with the result
    // or with the failure that cut the product short.
    const int n = t.order;
    out.push_back(heading({ words("Produto da diagonal") }));
    StepSentence names { words("det"), symbol("=") };
    // The sign factor is written only for a continuation, as the command itself exchanges no rows.
    if (t.continued) {
        names.push_back(formula(StepPiece::Formula::SignOfExchanges, t.exchanges));
        names.push_back(symbol("·"));
    }
    for (int i = 0; i < n; ++i) {
        if (i > 0)
            names.push_back(symbol("·"));
        // A diagonal entry that served as a pivot keeps its stage's name, including that of an
        // exchange. The last one usually has no stage, and is named by the i stages before it.
        names.push_back(std::size_t(i) < t.stages.size() && t.stages[std::size_t(i)].pivot == i
                ? pivotName(std::size_t(i))
                : entry(i, i, i));
    }
    out.push_back(sentence(std::move(names)));
    // The product starts from 1, so a diagonal 2, 3, 4 is told as 1 · 2 = 2, 2 · 3 = 6, 6 · 4 =
    // 24. A failure in the product leaves fewer partials, and the lines end there.
    std::string previous = "1";
    mpq_class exactProduct = 1;
    // A nonnegative zeroPivot is the stage where the exact elimination stopped; without a finished
    // exact triangle there is no exact product to set beside this one.
    const bool exactLine = showSide && a.side.elimination.zeroPivot < 0;
    for (std::size_t i = 0; i < t.partials.size(); ++i) {
        const int d = int(i);
        StepSentence line { operand(previous), symbol("·"), operand(shortened(t.cell(last, d, d))),
            symbol("="), number(t.partials[i]) };
        // Past the stage where the two part, the exact pivots are another elimination's.
        if (exactLine && i < a.side.parted) {
            // Multiplied in rationals and never rounded, unlike the partial texts, so the two
            // values on a line show how far the rounding has come.
            exactProduct *= a.side.elimination.last()[std::size_t(d * n + d)];
            line.push_back(words(" (exato: "));
            line.push_back(number(exactShown(exactProduct, t.separator)));
            line.push_back(words(")"));
        }
        out.push_back(sentence(std::move(line)));
        // The next line starts from the rounded text this one ended with, since that is the number
        // the calculation goes on with.
        previous = t.partials[i];
    }
    // When the two parted before the last stage, the lines above lack exact values from that point
    // on, so the exact product gets its own line.
    if (exactLine && a.side.parted < t.stages.size())
        exactOwnProduct();
    // Failures of the elimination do not come this far, so one found here happened while
    // multiplying.
    if (t.failure != TraceFailure::None)
        failure(last);
    else
        result();
}

void Narration::result()
{
    // In a continuation the product has still to take the sign of the exchanges, and the outcome
    // is not the command's, so the sentence says that the result field stays as it is.
    if (t.continued)
        out.push_back(
            sentence({ words("det"), symbol("="), formula(StepPiece::Formula::SignOfExchanges, t.exchanges),
                symbol("·"), operand(t.product), symbol("="), number(t.determinant),
                words(" (" + std::to_string(t.exchanges) + (t.exchanges == 1 ? " troca" : " trocas")
                    + " de linhas), o resultado desta continuação: o campo Determinante não muda.") }));
    else
        out.push_back(sentence(
            { words("det"), symbol("="), number(t.determinant), words(", o texto do campo Determinante.") }));
    if (a.causes.underflow)
        out.push_back(
            sentence({ words("Atenção: a matriz não ficou triangular: o produto da diagonal não é o "
                             "determinante.") }));
    const ExactDeterminant& exact = a.exact;
    // The sentence with marked digits needs a nonzero exact value and a computed one. For the rest
    // the plain line serves, which is empty when there is nothing to compare.
    if (exact.outcome == ExactDeterminant::Outcome::Value && exact.compared && !exact.zero)
        out.push_back(sentence(correctDigitsSentence(exact, t.determinant)));
    else if (const std::string line = correctDigitsLine(exact); !line.empty())
        out.push_back(sentence({ words(line) }));
}

// cells is the matrix at the moment of stopping; it is needed to quote the text that could not be
// read.
void Narration::failure(const CellTexts& cells)
{
    const std::string at = t.inProduct ? "ao multiplicar pelo elemento da diagonal " + where(t.row, t.col)
                                       : "na etapa " + ordinal(t.stage);
    switch (t.failure) {
    case TraceFailure::ZeroPivot:
        zeroPivot();
        break;
    case TraceFailure::Unreadable:
        unreadable(cells);
        break;
    case TraceFailure::Overflow:
        out.push_back(sentence({ words("Estouro: " + at + ", o resultado na " + where(t.row, t.col)
                                     + " passa do alcance dos números."),
            programSays(t.message) }));
        break;
    // The order failures ended the narration in blocks(), and without a failure this method is not
    // called.
    default:
        break;
    }
    out.push_back(sentence({ words("A eliminação para aqui.") }));
}

void Narration::zeroPivot()
{
    const int k = t.stage;
    // Zero over zero is an invalid operation and another value over zero is a division by zero;
    // the program reports them differently, so the explanations differ too.
    if (t.kind == FailureKind::InvalidOperation)
        out.push_back(sentence({ words("Operação inválida (0/0): o pivô "), entry(k, k, k),
            words(" é 0, e o elemento abaixo dele também."), programSays(t.message) }));
    else
        out.push_back(sentence(
            { words("Divisão por zero: o pivô "), entry(k, k, k), words(" é 0."), programSays(t.message) }));
    out.push_back(sentence({ words("O comando DetMat do programa para neste pivô: o escalonamento sem troca "
                                   "de linhas não continua.") }));
    // exchangeRow is negative when no row below has a nonzero entry in the column; the determinant
    // is then 0, and no exchange could change that.
    if (t.exchangeRow >= 0)
        out.push_back(
            sentence({ words("A operação elementar "), rowName(k), symbol("↔"), rowName(t.exchangeRow),
                words(", cujo elemento na coluna " + ordinal(k)
                    + " não é 0, deixaria o escalonamento prosseguir; o determinante então troca de "
                      "sinal.") }));
    else
        out.push_back(sentence({ words("Nenhuma linha abaixo tem elemento diferente de 0 na coluna "
            + ordinal(k) + ": nenhuma troca ajudaria, e o determinante desta matriz é 0.") }));
}

void Narration::unreadable(const CellTexts& cells)
{
    const std::string& text = t.cell(cells, t.row, t.col);
    // An empty cell has no text to quote, and the separator hint below would make no sense for it.
    if (text.empty()) {
        out.push_back(sentence(
            { words("A célula da " + where(t.row, t.col) + " está vazia."), programSays(t.message) }));
        return;
    }
    out.push_back(sentence({ words(t.inProduct ? std::string("O texto ")
                                               : "Na etapa " + ordinal(t.stage) + ", o texto "),
        quote(text), words(" da " + where(t.row, t.col) + " não é um número."), programSays(t.message) }));
    // Offers the comma only where it would help: with a comma separator, a text "1.5" becomes
    // "1,5", which must differ from the original and read as a number.
    std::string withComma = text;
    std::replace(withComma.begin(), withComma.end(), '.', ',');
    if (t.separator == ',' && withComma != text && readExactNumber(withComma, ','))
        out.push_back(sentence({ words("Use a vírgula como separador decimal: " + shortened(withComma)) }));
}

void Narration::exactValue()
{
    const ExactDeterminant& exact = a.exact;
    out.push_back(heading({ words("Valor exato") }));
    // Both outcomes without a value return from inside the switch, so the condition and the
    // comparison are told only when there is an exact value.
    switch (exact.outcome) {
    case ExactDeterminant::Outcome::Unreadable:
        if (t.cell(t.start, exact.row, exact.col).empty())
            out.push_back(sentence(
                { words("Sem valor exato: a célula da " + where(exact.row, exact.col) + " está vazia.") }));
        else
            out.push_back(
                sentence({ words("Sem valor exato: o texto da " + where(exact.row, exact.col) + ", "),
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
    StepSentence value { words("Cada texto lido como número racional exato, o determinante vale") };
    // The space is added only when a number follows the words. When "≈" comes next it is left out,
    // as symbols get their spacing when the pieces are laid out.
    if (!exact.fraction.empty() || exact.decimalWhole)
        value.push_back(words(" "));
    if (!exact.fraction.empty()) {
        value.push_back(number(exact.fraction));
        value.push_back(symbol("="));
    }
    // An approximation sign goes before a decimal that was cut; a decimal that ends is the value
    // itself.
    if (!exact.decimalWhole)
        value.push_back(symbol("≈"));
    value.push_back(number(exact.decimal));
    value.push_back(words("."));
    out.push_back(sentence(std::move(value)));
    condition();
    comparison();
}

// Says nothing for outcomes other than a singular matrix or a computed number. The wording then
// follows the digits expected to be lost: none, one or several.
void Narration::condition()
{
    const Condition& c = a.condition;
    if (c.outcome == Condition::Outcome::Singular)
        out.push_back(sentence({ words("Condicionamento: "), formula(StepPiece::Formula::Kappa),
            words(" infinito (a matriz não tem inversa).") }));
    else if (c.outcome == Condition::Outcome::Value)
        out.push_back(sentence({ words("Condicionamento: "), formula(StepPiece::Formula::ConditionNumber),
            symbol("≈"), number(c.kappa),
            words(", da inversa exata dos textos como escritos: "
                + (c.digitsLost == 0 ? std::string("a matriz é bem condicionada e não deve perder dígitos.")
                                     : "espere perder até " + std::to_string(c.digitsLost)
                            + (c.digitsLost == 1 ? " dígito." : " dígitos."))) }));
}

// The 15-digit result against the exact value, and why they differ.
void Narration::comparison()
{
    const ExactDeterminant& exact = a.exact;
    // The singular case comes first, as a relative difference from an exact 0 has no meaning.
    // Within it, causes are listed only if the computed value is not 0.
    if (exact.zero) {
        if (exact.compared && !exact.equal) {
            out.push_back(sentence({ words("A matriz é singular: o valor calculado, "), number(t.determinant),
                words(", vem só do arredondamento.") }));
            causes();
        } else if (exact.compared) {
            out.push_back(sentence({ words("A matriz é singular; o cálculo de 15 dígitos também dá 0.") }));
        } else {
            out.push_back(sentence({ words("A matriz é singular.") }));
        }
    } else if (!exact.compared) {
        out.push_back(sentence({ words("O cálculo de 15 dígitos não chega a um resultado para comparar.") }));
    } else if (exact.equal) {
        out.push_back(sentence({ words("O resultado de 15 dígitos é exato.") }));
    } else {
        out.push_back(sentence({ words("O resultado de 15 dígitos difere dele em "), number(exact.difference),
            words(" (diferença absoluta) e "), number(exact.relative), words(" (relativa).") }));
        causes();
    }
}

// The causes of a difference between the 15-digit result and the exact value, each one that happened.
void Narration::causes()
{
    const StepCauses& c = a.causes;
    // Without a completed analysis of the causes, not even the introductory line is written.
    if (!c.done)
        return;
    out.push_back(sentence({ words("A diferença vem de:") }));
    // Gathered apart from out, so that the punctuation can be added once it is known which item is
    // the last.
    std::vector<StepBlock> items;
    if (c.underflow)
        items.push_back(
            sentence({ words("• um multiplicador que virou 0 na precisão dupla, e a matriz não ficou "
                             "triangular: o produto da diagonal não é o determinante") }));
    // The first such multiplier is quoted and the others are counted: with 3 in all, the sentence
    // ends in " (e mais 2)".
    if (c.roundedMultipliers > 0)
        items.push_back(sentence(
            { words("• o multiplicador "), multiplierName(c.firstMultiplierRow, c.firstMultiplierCol),
                symbol("="), number(c.firstMultiplier),
                words(", guardado em precisão dupla (53 bits), que não é exatamente o quociente dos elementos"
                    + more(c.roundedMultipliers)) }));
    // The first rounded entry is named as it stands after the stage that wrote it, hence the + 1.
    if (c.roundedEntries > 0)
        items.push_back(
            sentence({ words("• elementos arredondados a 15 dígitos ao serem escritos, o primeiro "),
                entry(c.firstEntryRow, c.firstEntryCol, c.firstEntryStage + 1),
                words(more(c.roundedEntries)) }));
    if (c.roundedProducts > 0)
        items.push_back(sentence({ words("• produtos parciais da diagonal arredondados a 15 dígitos ("
            + std::to_string(c.roundedProducts) + ")") }));
    // If none of the counted causes occurred, what remains is the rounding made while reading the
    // texts.
    if (items.empty())
        items.push_back(sentence({ words("• o arredondamento ao ler os textos em 80 bits") }));
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i].sentence.push_back(words(i + 1 < items.size() ? ";" : "."));
    for (StepBlock& item : items)
        out.push_back(std::move(item));
}

// Gives either the first place where the two eliminations differ or the remark that they agree;
// with the exact side hidden, or in the cases between, it adds nothing.
void Narration::closing()
{
    const ExactSide& s = a.side;
    if (showSide && s.stage >= 0)
        out.push_back(sentence({ words("A primeira diferença está na etapa "
                                     + ordinal(t.stages[std::size_t(s.stage)].pivot) + ", "),
            entry(s.row, s.col, 0), words(": "), number(s.computed), words(" no cálculo, "), number(s.exact),
            words(" exato.") }));
    else if (showSide && s.elimination.zeroPivot < 0 && s.parted >= t.stages.size() && a.exact.compared
        && a.exact.equal)
        out.push_back(sentence({ words("As duas eliminações coincidem em todos os elementos.") }));
}

} // namespace

namespace {

// The characters of a UTF-8 text: its bytes less the continuation bytes (10xxxxxx), counted
// eight at a time, as a cell may hold a mebibyte. Each word puts a 1 in the lowest place of
// each continuation byte; up to 255 words add up bytewise before the bytes are summed.
std::size_t characterCount(std::string_view text)
{
    // kHigh picks the top bit of each byte; kEvenBytes picks alternate bytes, leaving room above
    // each for a sum.
    constexpr std::uint64_t kHigh = 0x8080808080808080, kEvenBytes = 0x00FF00FF00FF00FF;
    const std::size_t words = text.size() / 8;
    std::size_t continuations = 0, i = 0;
    for (std::size_t word = 0; word < words;) {
        // Each word adds at most 1 to each byte of the running sum, and 255 is the most a byte
        // holds; one more word could carry into its neighbour.
        const std::size_t stop = std::min(words, word + 255);
        std::uint64_t ones = 0;
        for (std::uint64_t w; word < stop; ++word, i += 8) {
            // Copying the bytes avoids reading the text through a pointer that may not be aligned
            // for a 64-bit word.
            std::memcpy(&w, text.data() + i, 8);
            // The shift lays bit 6 of each byte over bit 7, so a mark remains where bit 7 is 1 and
            // bit 6 is 0. Byte A9 (10101001) is counted and C3 (11000011) is not. What the shift
            // carries into the next byte lands in its lowest bit, which the mask drops.
            ones += (w & ~(w << 1) & kHigh) >> 7;
        }
        // Adds neighbouring bytes into four 16-bit sums of at most 510 each.
        const std::uint64_t pairs = (ones & kEvenBytes) + ((ones >> 8) & kEvenBytes);
        // The multiplication gathers the four sums in the top 16 bits; their total is at most
        // 2040, so it fits.
        continuations += std::size_t((pairs * 0x0001000100010001) >> 48);
    }
    // The last bytes, up to seven, that do not fill a word.
    for (; i < text.size(); ++i)
        continuations += (text[i] & 0xC0) == 0x80;
    return text.size() - continuations;
}

} // namespace

// Texts of up to 64 characters pass unchanged; a longer one keeps its first and last 24 characters
// with an ellipsis between, followed by its full length. Cuts fall between UTF-8 characters, so no
// character is split.
std::string shortened(const std::string& text)
{
    constexpr std::size_t kLongest = 64, kKept = 24;
    const auto starts = [&](std::size_t i) { return (text[i] & 0xC0) != 0x80; };
    // A text has no more characters than bytes, so a short one is accepted without being counted.
    if (text.size() <= kLongest)
        return text;
    const std::size_t count = characterCount(text);
    if (count <= kLongest)
        return text;
    // Moves on to the start of the 25th character, which is the byte offset where the first 24
    // end.
    std::size_t head = 0;
    for (std::size_t seen = 0; head < text.size(); ++head)
        if (starts(head) && seen++ == kKept)
            break;
    // Walks back over continuation bytes until 24 character starts have been passed. With more
    // than 64 characters in the text, the two kept parts cannot overlap.
    std::size_t tail = text.size();
    for (std::size_t seen = 0; tail > 0 && seen < kKept;)
        if (starts(--tail))
            ++seen;
    const std::string digits = std::to_string(count);
    std::string grouped;
    // A space goes before each group of three digits counted from the right: 1048576 becomes "1
    // 048 576".
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ' ';
        grouped += digits[i];
    }
    return text.substr(0, head) + "…" + text.substr(tail) + " (" + grouped + " caracteres)";
}

std::vector<StepBlock> stepBlocks(
    const EliminationTrace& trace, const StepsAnalysis& analysis, const StepOptions& options)
{
    return Narration(trace, analysis, options).blocks();
}

std::vector<StepBlock> stepBlocks(const EliminationTrace& trace, const ExactDeterminant& exact)
{
    return stepBlocks(trace, exact, StepOptions {});
}

std::vector<StepBlock> stepBlocks(
    const EliminationTrace& trace, const ExactDeterminant& exact, const StepOptions& options)
{
    // The analysis is a temporary that lives until the whole call has finished, long enough for
    // the narration that refers to it; the blocks returned hold their own texts.
    return stepBlocks(trace, analyseSteps(trace, exact), options);
}

// The plain-text counterpart of the marked sentence; empty when there is no exact value or no
// computed result to compare.
std::string correctDigitsLine(const ExactDeterminant& exact)
{
    if (exact.outcome != ExactDeterminant::Outcome::Value || !exact.compared)
        return {};
    // Against an exact 0 no leading digit can be correct, so a count would say nothing.
    if (exact.zero)
        return "A matriz é singular (determinante exato 0): nenhum dígito do valor calculado tem "
               "significado.";
    std::string line;
    // Flattens the pieces into one string: the marks on the digits are lost, numbers go through
    // withMinus, and symbols get the spaces that a layout would otherwise give them.
    for (const StepPiece& p : correctDigitsSentence(exact, exact.computed))
        line += p.kind == Kind::Digits || p.kind == Kind::Number ? withMinus(p.text)
            : p.kind == Kind::Symbol                             ? " " + p.text + " "
                                                                 : p.text;
    return line;
}

std::string exactValueLine(const ExactDeterminant& exact)
{
    // Nothing is added when the computed result already is the exact value.
    if (exact.outcome != ExactDeterminant::Outcome::Value || (exact.compared && exact.equal))
        return {};
    std::string line = "Valor exato: ";
    if (!exact.fraction.empty())
        line += exact.fraction + " = ";
    if (!exact.decimalWhole)
        line += "≈ ";
    line += exact.decimal;
    // With nothing to compare, correctDigitsLine is empty and would not mention the singular
    // matrix, so it is noted here.
    if (exact.zero && !exact.compared)
        line += " (matriz singular)";
    const std::string digits = correctDigitsLine(exact);
    return digits.empty() ? line : line + "\n" + digits;
}

} // namespace core
