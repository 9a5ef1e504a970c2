/*
 * Turns the record of a 15-digit Gaussian elimination, with the exact determinant of the same
 * texts, into a step-by-step explanation in Portuguese, and writes that explanation as plain text,
 * LaTeX or HTML. stepBlocks builds the explanation as a list of blocks made of typed pieces. For
 * the causes of rounding it replays the recorded steps in rational arithmetic, and on request it
 * sets a full exact elimination beside them. The three renderers read nothing but the blocks, so
 * whatever a format needs (indices, a digit count, marked cells) has to be stored in a piece or a
 * matrix first. Number texts keep an ASCII hyphen until a renderer replaces it.
 */
#include "core/determinant/stepstext.h"

#include "core/determinant/condition.h"
#include "core/determinant/exactelimination.h"
#include "core/htmlescape.h"
#include "core/number/errors.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

namespace core {

namespace {

using Kind = StepPiece::Kind;

// The piece builders fill kind, text, row, column and stage in that order. Rows and columns are
// zero-based in the pieces; the renderers add 1 when they write them.
StepPiece words(std::string text)
{
    return { Kind::Words, std::move(text), 0, 0, 0 };
}
StepPiece number(std::string text)
{
    return { Kind::Number, std::move(text), 0, 0, 0 };
}
// Unlike a plain number, an operand gets parentheses when it is negative, so that "2 · (−3)" does
// not put two signs side by side.
StepPiece operand(std::string text)
{
    return { Kind::Operand, std::move(text), 0, 0, 0 };
}
// The stage counts how many elimination stages the entry has gone through and is written as it
// stands, without adding 1. Stage 0 is an entry of the matrix as read and gets no superscript:
// entry(1, 2, 1) becomes a₂₃⁽¹⁾, entry(1, 2) becomes a₂₃.
StepPiece entry(int row, int col, int stage = 0)
{
    return { Kind::Entry, {}, row, col, stage };
}
StepPiece multiplierName(int row, int col)
{
    return { Kind::Multiplier, {}, row, col, 0 };
}
StepPiece rowName(int row)
{
    return { Kind::Row, {}, row, 0, 0 };
}
StepPiece symbol(std::string text)
{
    return { Kind::Symbol, std::move(text), 0, 0, 0 };
}
// Keeps the whole text; the renderers shorten it and add their own quotation marks.
StepPiece quote(std::string text)
{
    return { Kind::Quote, std::move(text), 0, 0, 0 };
}

StepBlock heading(StepSentence sentence)
{
    StepBlock block;
    block.kind = StepBlock::Kind::Heading;
    block.sentence = std::move(sentence);
    return block;
}
// Leaves block.kind as StepBlock constructs it, so the sentence kind has to remain that default.
StepBlock sentence(StepSentence pieces)
{
    StepBlock block;
    block.sentence = std::move(pieces);
    return block;
}

// Rows, columns and stages are counted from 0 in the trace and from 1 in what the user reads; the
// text forms of that shift go through here.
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
    // Zero has no sign to turn: without this a multiplier of 0 would be shown as "-0".
    if (text.empty() || text == "0")
        return text;
    return text.front() == '-' ? text.substr(1) : "-" + text;
}

// What the exact reading and the analysis below need of a text: its value, when it is a number.
std::optional<mpq_class> exactOf(const std::string& text, char separator)
{
    return readExactNumber(text, separator);
}

// The row operations' facts that only exact arithmetic shows, each noted where it happened.
struct OperationFacts {
    bool rounded = false; // the multiplier as stored in a double is not the exact quotient
    bool underflow = false; // it became 0 while the entry below the pivot was not
    std::string quotient; // the exact −a_ji/a_ii to 15 digits, when it underflowed
};

// What a replay of the trace in exact arithmetic finds out. The counts cover the whole trace,
// while the "first" fields keep just the earliest case, to be named in the text. When done is
// false the vectors may hold fewer stages than the trace has, so readers check the index before
// using them.
struct Analysis {
    bool done = false; // every text read exactly
    // The inner index is the position in stage.operations, not the matrix row.
    std::vector<std::vector<OperationFacts>> operations; // by stage, by row operation
    std::vector<int> roundingPivot; // by stage: 0 no, 1 small against its column, 2 exact pivot 0
    int roundedMultipliers = 0, firstMultiplierCol = -1, firstMultiplierRow = -1;
    std::string firstMultiplier; // m as the window shows it
    // firstEntryStage is zero-based; the entry it points to is the one after that stage, so its
    // superscript is one higher.
    int roundedEntries = 0, firstEntryStage = -1, firstEntryRow = -1, firstEntryCol = -1;
    int roundedProducts = 0;
    bool underflow = false;
};

using ExactCells = std::vector<mpq_class>;

// The cells' exact values; none when a text is no number, or when the values are so far from 1
// (an entry beyond about 10^±600, or all of them together beyond about 10^±4800) that rational
// elimination on them would take longer than the window may.
std::optional<ExactCells> exactCells(const CellTexts& cells, char separator)
{
    // Limits in bits for numerator and denominator together: 2000 bits are about 602 decimal
    // digits and 16000 about 4816, which is where the powers of ten above come from.
    constexpr std::size_t kLargestBits = 2000, kAllBits = 16000;
    ExactCells out;
    out.reserve(cells.size());
    std::size_t all = 0;
    for (const std::string& text : cells) {
        auto value = exactOf(text, separator);
        if (!value)
            return std::nullopt;
        // The size grows with the distance from 1 in both directions, since a tiny value has a
        // long denominator. For 0,5 = 1/2 the sum is 1 + 2 = 3 bits; zero is 0/1 and counts 2.
        const std::size_t bits
            = mpz_sizeinbase(value->get_num_mpz_t(), 2) + mpz_sizeinbase(value->get_den_mpz_t(), 2);
        all += bits;
        if (bits > kLargestBits || all > kAllBits)
            return std::nullopt;
        out.push_back(std::move(*value));
    }
    return out;
}

// Replays the trace one step at a time. Each step starts from the numbers as the trace wrote them,
// not from exact ones, so a written number that differs from its exact counterpart shows a
// rounding made in that very step and not one inherited from earlier. The first text that cannot
// be read exactly ends the replay with done still false, keeping what was gathered up to there.
Analysis analyse(const EliminationTrace& t)
{
    Analysis a;
    const int n = t.order;
    const char sep = t.separator;
    // A text the 80-bit reading refused, or one too long to show whole, leaves nothing to explain.
    if (n <= 0 || t.failure == TraceFailure::Unreadable
        || std::any_of(t.start.begin(), t.start.end(), [](const std::string& c) { return c.size() > 64; }))
        return a;
    const auto start = exactCells(t.start, sep);
    if (!start)
        return a;
    // The exact elimination of the same texts, for its pivots.
    const ExactElimination exact = eliminateExactly(*start, n, RowExchange::None);
    // The matrix the current stage starts from, as the 15-digit texts say. It is replaced by the
    // stage's written result at the end of each round.
    ExactCells before = *start;
    for (std::size_t s = 0; s < t.stages.size(); ++s) {
        const EliminationStage& stage = t.stages[s];
        const int i = stage.pivot;
        // Matrices are stored by rows. The explicit return type keeps this a reference; without it
        // each access would copy a rational number.
        const auto at = [n](const ExactCells& m, int r, int c) -> const mpq_class& {
            return m[std::size_t(r * n + c)];
        };
        // The trace stores a stage's matrix only after both exchange and operations, so the
        // exchange is repeated here. Without it the row operations would be checked against the
        // wrong rows.
        if (stage.exchangedWith >= 0)
            for (int c = 0; c < n; ++c)
                std::swap(before[std::size_t(i * n + c)], before[std::size_t(stage.exchangedWith * n + c)]);
        const auto after = exactCells(stage.after, sep);
        if (!after)
            return a;
        // A pivot at the rounding's level: tiny against its column as read, or 0 in exact arithmetic.
        const mpq_class& pivot = at(before, i, i);
        // The yardstick is the column of the matrix as read, over all its rows, not the column as
        // earlier stages left it: cancellation in those stages is just what makes a pivot small
        // against it.
        mpq_class largest = 0;
        // abs of a GMP value gives an expression object, so it is turned into an mpq_class for
        // std::max to see two arguments of one type.
        for (int r = 0; r < n; ++r)
            largest = std::max(largest, mpq_class(abs(at(*start, r, i))));
        // With 1 as the largest entry of the column, a pivot of 10^-13 gives 0.1 ≤ 1 and level 1,
        // while 10^-11 gives 10 > 1 and stays at 0.
        int level = 0;
        // 10^12 from text: GMP's classes take no long long, and long has 32 bits on Windows.
        if (pivot != 0 && abs(pivot) * mpq_class("1000000000000") <= largest)
            level = 1;
        // The exact elimination makes no exchanges, so it can be compared only with the stages
        // before the trace began to exchange rows. When it stopped at a zero pivot, one stage more
        // is allowed, because that pivot is still found in the matrix of the stage before: after
        // two complete stages, stage 2 reads its pivot from stages[1].after.
        if (pivot != 0 && !(t.continued && int(s) >= t.continuedFrom)
            && s < exact.stages.size() + (exact.zeroPivot >= 0 ? 1 : 0)) {
            // The matrix before stage s is the one after stage s − 1; the first stage has none
            // before it and uses the start. An exact 0 outranks the smallness test and overwrites
            // level 1.
            const ExactCells& exactBefore = s == 0 ? exact.start : exact.stages[s - 1].after;
            if (at(exactBefore, i, i) == 0)
                level = 2;
        }
        a.roundingPivot.push_back(level);
        std::vector<OperationFacts> facts;
        for (const RowOperation& op : stage.operations) {
            OperationFacts f;
            const int j = op.row;
            // A double converts to a rational without rounding, so this is the very value the
            // elimination multiplied by.
            const mpq_class stored(op.multiplier);
            if (pivot != 0) {
                // The operation adds a multiple of the pivot row, hence the minus sign. With 3 as
                // pivot and 1 below it the quotient is −1/3, which no double holds, so rounded is
                // set; with 2 and 1 it is −1/2 and the double is exact.
                const mpq_class quotient = -at(before, j, i) / pivot;
                f.rounded = stored != quotient;
                // An entry that was already 0 has a multiplier of 0 by right, so the entry is
                // tested too. An underflow also counts as rounded, because the stored 0 is not the
                // quotient.
                f.underflow = op.multiplier == 0 && at(before, j, i) != 0;
                if (f.underflow)
                    f.quotient = exactText(quotient, 15, sep).text;
            }
            // The increment is reached only for a rounded multiplier, and the comparison with 1
            // picks out the first of them.
            if (f.rounded && ++a.roundedMultipliers == 1) {
                a.firstMultiplierCol = i;
                // The trace's text belongs to the multiple that is added; the reader is shown m,
                // which is subtracted, so the sign is turned.
                a.firstMultiplier = negated(op.multiplierText);
                a.firstMultiplierRow = j;
            }
            a.underflow = a.underflow || f.underflow;
            // A row cut short by a failure was rewritten only for the columns before t.col. The
            // rest still hold their old values and would be counted as rounded if they were
            // compared.
            const int end = op.whole ? n : t.col;
            for (int k = i; k < end; ++k) {
                // Uses the stored multiplier and not the exact quotient, so the multiplier's own
                // rounding is not counted a second time. With pivot 3 and entry 1, the double
                // nearest to 1/3 is (1 − 2^-54)/3, so the expected entry is 2^-54, about
                // 5.55·10^-17; a written 0 therefore counts as a rounded entry.
                const mpq_class expected = at(before, i, k) * stored + at(before, j, k);
                if (expected != at(*after, j, k) && ++a.roundedEntries == 1) {
                    a.firstEntryStage = int(s);
                    a.firstEntryRow = j;
                    a.firstEntryCol = k;
                }
            }
            facts.push_back(std::move(f));
        }
        a.operations.push_back(std::move(facts));
        // Ends the use of pivot, which refers into before: nothing may read it after this move.
        before = std::move(*after);
    }
    // Each partial product is checked against the previous one as written times the next diagonal
    // entry, so a rounding is counted where it was made and not again in the products after it. By
    // now before holds the matrix of the last stage.
    mpq_class previous = 1;
    for (std::size_t d = 0; d < t.partials.size(); ++d) {
        const auto partial = exactOf(t.partials[d], sep);
        if (!partial)
            return a;
        if (*partial != previous * before[d * std::size_t(n) + d])
            ++a.roundedProducts;
        previous = *partial;
    }
    // Set only after the stages and the partial products have all been read; causeBlocks relies on
    // this to know that the counts are complete.
    a.done = true;
    return a;
}

// Explains why the calculation stopped. The matrix passed in cells has to be the one at the moment
// of failure: that of the last stage when the elimination failed, the final matrix when the
// product did.
void failureBlocks(const EliminationTrace& t, const CellTexts& cells, std::vector<StepBlock>& out)
{
    const std::string at = t.inProduct ? "ao multiplicar pelo elemento da diagonal " + where(t.row, t.col)
                                       : "na etapa " + ordinal(t.stage);
    switch (t.failure) {
    case TraceFailure::ZeroPivot: {
        // On a zero pivot the number of the stage is also the pivot's row, its column and its
        // superscript.
        const int k = t.stage;
        // 0/0 and x/0 share one failure code and are told apart by the message text, so the trace
        // has to store the message exactly as ArithmeticError gives it.
        if (t.message == ArithmeticError::invalidOperation().message())
            out.push_back(sentence({ words("Operação inválida (0/0): o pivô "), entry(k, k, k),
                words(" é 0, e a entrada abaixo dele também."), programSays(t.message) }));
        else
            out.push_back(sentence({ words("Divisão por zero: o pivô "), entry(k, k, k), words(" é 0."),
                programSays(t.message) }));
        out.push_back(
            sentence({ words("O comando DetMat do programa para neste pivô: o escalonamento sem troca "
                             "de linhas não continua.") }));
        // A negative exchangeRow means that no row below could supply a pivot. The column is then
        // 0 from the diagonal down, which makes the first k + 1 columns linearly dependent and the
        // determinant 0.
        if (t.exchangeRow >= 0)
            out.push_back(
                sentence({ words("A operação elementar "), rowName(k), symbol("↔"), rowName(t.exchangeRow),
                    words(", cuja entrada na coluna " + ordinal(k)
                        + " não é 0, deixaria o escalonamento prosseguir; o determinante então troca de "
                          "sinal.") }));
        else
            out.push_back(sentence({ words("Nenhuma linha abaixo tem entrada diferente de 0 na coluna "
                + ordinal(k) + ": nenhuma troca ajudaria, e o determinante desta matriz é 0.") }));
        break;
    }
    case TraceFailure::Unreadable: {
        const std::string& text = t.cell(cells, t.row, t.col);
        // An empty text gets a sentence of its own, since quoting it would show a pair of
        // quotation marks with nothing between them.
        if (text.empty()) {
            out.push_back(sentence(
                { words("A célula da " + where(t.row, t.col) + " está vazia."), programSays(t.message) }));
        } else {
            out.push_back(sentence({ words(t.inProduct ? std::string("O texto ")
                                                       : "Na etapa " + ordinal(t.stage) + ", o texto "),
                quote(text), words(" da " + where(t.row, t.col) + " não é um número."),
                programSays(t.message) }));
            // The advice is given only when it would help: the separator is the comma, the text
            // had a point to replace, and the result reads as a number. For "1.5" it proposes
            // "1,5"; a word without a point gets no advice.
            std::string withComma = text;
            std::replace(withComma.begin(), withComma.end(), '.', ',');
            if (t.separator == ',' && withComma != text && exactOf(withComma, ','))
                out.push_back(
                    sentence({ words("Use a vírgula como separador decimal: " + shortened(withComma)) }));
        }
        break;
    }
    case TraceFailure::Overflow:
        out.push_back(sentence({ words("Estouro: " + at + ", o resultado na " + where(t.row, t.col)
                                     + " passa do alcance dos números."),
            programSays(t.message) }));
        break;
    // The failures of the order itself do not get this far, because stepBlocks answers them before
    // any matrix is shown.
    default:
        break;
    }
    out.push_back(sentence({ words("A eliminação para aqui.") }));
}

// The causes of a difference between the 15-digit result and the exact value, each one that happened.
void causeBlocks(const Analysis& a, std::vector<StepBlock>& out)
{
    // With an incomplete replay a cause could be missing from the list, so nothing is said at all.
    if (!a.done)
        return;
    out.push_back(sentence({ words("A diferença vem de:") }));
    // The first case is named in the sentence, so only the others are counted: 3 gives " (e mais
    // 2)" and 1 gives nothing.
    const auto more
        = [](int count) { return count > 1 ? " (e mais " + std::to_string(count - 1) + ")" : std::string(); };
    // Collected apart from out because the punctuation depends on which cause turns out to be the
    // last.
    std::vector<StepBlock> causes;
    if (a.underflow)
        causes.push_back(
            sentence({ words("• um multiplicador que virou 0 na precisão dupla, e a matriz não ficou "
                             "triangular: o produto da diagonal não é o determinante") }));
    if (a.roundedMultipliers > 0)
        causes.push_back(sentence(
            { words("• o multiplicador "), multiplierName(a.firstMultiplierRow, a.firstMultiplierCol),
                symbol("="), number(a.firstMultiplier),
                words(", guardado em precisão dupla (53 bits), que não é exatamente o quociente das entradas"
                    + more(a.roundedMultipliers)) }));
    // The stage is raised by 1 because an entry written in stage 0 has been through one stage and
    // carries the superscript (1).
    if (a.roundedEntries > 0)
        causes.push_back(
            sentence({ words("• entradas arredondadas a 15 dígitos ao serem escritas, a primeira "),
                entry(a.firstEntryRow, a.firstEntryCol, a.firstEntryStage + 1),
                words(more(a.roundedEntries)) }));
    if (a.roundedProducts > 0)
        causes.push_back(sentence({ words("• produtos parciais da diagonal arredondados a 15 dígitos ("
            + std::to_string(a.roundedProducts) + ")") }));
    // When every written number follows exactly from the texts before it, the steps explain
    // nothing, and what remains is the reading of the texts.
    if (causes.empty())
        causes.push_back(sentence({ words("• o arredondamento ao ler os textos em 80 bits") }));
    // The ending is a piece of its own, added after whatever piece the cause happens to end with:
    // a semicolon for all but the last, which gets a full stop.
    for (std::size_t i = 0; i < causes.size(); ++i)
        causes[i].sentence.push_back(words(i + 1 < causes.size() ? ";" : "."));
    for (StepBlock& cause : causes)
        out.push_back(std::move(cause));
}

// Writes the section on the exact value: why there is none, or the value, the condition number and
// the comparison with the 15-digit result. It is written after a failed elimination too, since the
// exact value does not depend on the trace having finished.
void exactBlocks(const EliminationTrace& t, const ExactDeterminant& exact, const Analysis& analysis,
    std::vector<StepBlock>& out)
{
    out.push_back(heading({ words("Valor exato") }));
    switch (exact.outcome) {
    case ExactDeterminant::Outcome::Unreadable:
        // The position comes from the exact reading, which read the matrix as entered, so the text
        // is looked up in t.start and not in the matrix of a later stage.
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
    // The blank is needed only when a number comes next. The sign "≈" is a symbol piece and brings
    // its own blanks.
    if (!exact.fraction.empty() || exact.decimalWhole)
        value.push_back(words(" "));
    // Either the fraction comes first and the decimal form follows, or the decimal form stands
    // alone. The decimal gets "≈" when its digits are not the whole value.
    if (!exact.fraction.empty()) {
        value.push_back(number(exact.fraction));
        value.push_back(symbol("="));
    }
    if (!exact.decimalWhole)
        value.push_back(symbol("≈"));
    value.push_back(number(exact.decimal));
    value.push_back(words("."));
    out.push_back(sentence(std::move(value)));
    // Worked out here from the start texts, whatever happened in the elimination. An outcome other
    // than singular or a value adds no sentence.
    const Condition condition = conditionNumber(t.start, t.order, t.separator);
    if (condition.outcome == Condition::Outcome::Singular)
        out.push_back(sentence({ words("Condicionamento: κ infinito (a matriz não tem inversa).") }));
    else if (condition.outcome == Condition::Outcome::Value)
        out.push_back(
            sentence({ words("Condicionamento: κ∞(A) = ‖A‖∞·‖A⁻¹‖∞"), symbol("≈"), number(condition.kappa),
                words(", da inversa exata dos textos como escritos: espere perder até "
                    + std::to_string(condition.digitsLost)
                    + (condition.digitsLost == 1 ? " dígito." : " dígitos.")) }));
    // A zero determinant is handled first, because a relative difference from 0 does not exist.
    // The causes are listed only where a computed value was compared and found different.
    if (exact.zero) {
        if (exact.compared && !exact.equal) {
            out.push_back(sentence({ words("A matriz é singular: o valor calculado, "), number(t.determinant),
                words(", vem só do arredondamento.") }));
            causeBlocks(analysis, out);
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
        causeBlocks(analysis, out);
    }
}

// Entries whose text differs between two matrices.
std::vector<bool> changedBetween(const CellTexts& before, const CellTexts& after)
{
    // Compares the texts and not the values. An entry without a counterpart in the earlier matrix
    // stays unmarked.
    std::vector<bool> changed(after.size(), false);
    for (std::size_t i = 0; i < after.size() && i < before.size(); ++i)
        changed[i] = before[i] != after[i];
    return changed;
}

// For display only: a shortened text carries an ellipsis and a character count, so arithmetic has
// to go on using the original cells.
CellTexts shortenedCells(const CellTexts& cells)
{
    CellTexts out;
    out.reserve(cells.size());
    for (const std::string& text : cells)
        out.push_back(shortened(text));
    return out;
}

} // namespace

namespace {

// An exact value as the steps write it: an integer or a reduced fraction while both parts are
// short, else 20 significant digits and "…".
std::string exactShown(const mpq_class& value, char separator)
{
    // GMP's size in base 10 is either exact or one too large, so a part with 12 digits may be
    // taken for 13 and the value then appears in decimals. The sign is not counted.
    const auto digits = [](const mpz_class& v) { return mpz_sizeinbase(v.get_mpz_t(), 10); };
    // An integer is printed without its denominator of 1: 6/1 appears as "6", −7/3 as "-7/3".
    if (digits(value.get_num()) <= 12 && digits(value.get_den()) <= 12)
        return value.get_den() == 1 ? value.get_num().get_str()
                                    : value.get_num().get_str() + "/" + value.get_den().get_str();
    const ExactText text = exactText(value, 20, separator);
    return text.whole ? text.text : text.text + "…";
}

// The exact elimination beside the trace, when the exact fractions are asked for and every text
// reads as a number.
struct ExactSide {
    // While this is false the other members hold nothing of use: either fractions were not asked
    // for or the texts could not be taken exactly.
    bool shown = false;
    ExactElimination elimination;
    // The first entry where the 15-digit matrix and the exact one differ: stage, row, column.
    int stage = -1, row = -1, col = -1;
    // The two texts for that first differing entry: the computed one as the trace has it, the
    // exact one as exactShown writes it.
    std::string computed, exact;
};

// Runs the exact elimination and looks for the first entry, by stage and then by rows, where the
// written matrix departs from it. Unlike analyse, which judges each step from the numbers it was
// given, this compares with a calculation that has been exact from the start, so accumulated
// rounding shows here as well.
ExactSide exactSide(const EliminationTrace& t, bool wanted)
{
    ExactSide side;
    const int n = t.order;
    if (!wanted || n <= 0
        || std::any_of(t.start.begin(), t.start.end(), [](const std::string& c) { return c.size() > 64; }))
        return side;
    const auto start = exactCells(t.start, t.separator);
    if (!start)
        return side;
    // The exact run follows the trace's rule for exchanges, so that stage s of one corresponds to
    // stage s of the other.
    side.elimination
        = eliminateExactly(*start, n, t.continued ? RowExchange::FirstNonZeroBelow : RowExchange::None);
    side.shown = true;
    // Only the stages that both runs have are compared, as the exact one can stop sooner at a zero
    // pivot. The test on side.stage ends both loops at the first difference.
    for (std::size_t s = 0; s < t.stages.size() && s < side.elimination.stages.size() && side.stage < 0;
         ++s) {
        const CellTexts& computed = t.stages[s].after;
        const std::vector<mpq_class>& exact = side.elimination.stages[s].after;
        for (int i = 0; i < n * n && side.stage < 0; ++i) {
            const auto value = exactOf(computed[std::size_t(i)], t.separator);
            // A text that does not read as a number is passed over here, whereas exactMatrix marks
            // such an entry as different.
            if (value && *value != exact[std::size_t(i)]) {
                side.stage = int(s);
                // Back from the index by rows: with n = 3, index 5 is row 1, column 2.
                side.row = i / n;
                side.col = i % n;
                side.computed = computed[std::size_t(i)];
                side.exact = exactShown(exact[std::size_t(i)], t.separator);
            }
        }
    }
    return side;
}

// The exact matrix of a stage, its entries marked where the 15-digit ones differ.
StepBlock exactMatrix(const std::vector<mpq_class>& exact, const CellTexts& computed, int n, char separator)
{
    StepBlock block;
    block.kind = StepBlock::Kind::Matrix;
    block.matrix.order = n;
    // The flag that elsewhere marks entries changed by a stage here marks those where the two
    // calculations differ, so the renderers need no further kind of mark.
    block.matrix.changed.assign(exact.size(), false);
    for (std::size_t i = 0; i < exact.size(); ++i) {
        block.matrix.cells.push_back(exactShown(exact[i], separator));
        // Reads computed at each index of exact, so the two have to be matrices of the same order.
        const auto value = exactOf(computed[i], separator);
        block.matrix.changed[i] = !value || *value != exact[i];
    }
    return block;
}

} // namespace

// Cuts a long text to its first and last 24 characters and its length: a text of 100000 characters
// ends in " (100 000 caracteres)". Up to 64 characters it comes back unchanged.
std::string shortened(const std::string& text)
{
    constexpr std::size_t kLongest = 64, kKept = 24;
    // In UTF-8 the bytes after the first of a character have the form 10xxxxxx. Counting and
    // cutting only at other bytes keeps a character from being split.
    const auto starts = [&](std::size_t i) { return (text[i] & 0xC0) != 0x80; };
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        count += starts(i);
    if (count <= kLongest)
        return text;
    // Moves to the byte where the 25th character starts, which makes head the length in bytes of
    // the first 24.
    std::size_t head = 0;
    for (std::size_t seen = 0; head < text.size(); ++head)
        if (starts(head) && seen++ == kKept)
            break;
    // Walks back from the end until 24 character starts have been passed. More than 64 characters
    // are present at this point, so the two parts cannot overlap.
    std::size_t tail = text.size();
    for (std::size_t seen = 0; tail > 0 && seen < kKept;)
        if (starts(--tail))
            ++seen;
    const std::string digits = std::to_string(count);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A blank goes wherever a multiple of three digits is still to come: for "12345" that is
        // before index 2, giving "12 345".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ' ';
        grouped += digits[i];
    }
    return text.substr(0, head) + "…" + text.substr(tail) + " (" + grouped + " caracteres)";
}

std::vector<StepBlock> stepBlocks(const EliminationTrace& t, const ExactDeterminant& exact)
{
    return stepBlocks(t, exact, StepOptions {});
}

// Builds the explanation in reading order: the matrix as read, each stage with its operations and
// resulting matrix, the product of the diagonal, and the exact value. An invalid order, or an
// order of 0, ends it with a single sentence. The result owns its texts, so it does not depend on
// the trace afterwards.
std::vector<StepBlock> stepBlocks(
    const EliminationTrace& t, const ExactDeterminant& exact, const StepOptions& options)
{
    std::vector<StepBlock> out;
    if (t.failure == TraceFailure::OrderNotInteger || t.failure == TraceFailure::OrderTooLarge) {
        out.push_back(sentence({ words("A ordem "), quote(t.orderText),
            words(t.failure == TraceFailure::OrderTooLarge ? " passa do máximo de 10."
                                                           : " não é um número inteiro."),
            programSays(t.message), words(" Não há eliminação.") }));
        return out;
    }
    const int n = t.order;
    if (n == 0) {
        out.push_back(sentence({ words("A ordem "), quote(t.orderText),
            words(" é 0 ou menos: não há elementos, e o determinante é o produto vazio, "), number("1"),
            words(".") }));
        return out;
    }
    // Needed whether or not exact fractions are shown: the warnings on pivots and multipliers and
    // the list of causes come from it.
    const Analysis analysis = analyse(t);
    const ExactSide side = exactSide(t, options.exactFractions);
    // Gives the exact counterpart of stage s, or null when fractions are not shown or the exact
    // run stopped earlier. The pointer leads into side, which has to stay alive and unchanged
    // while it is used.
    const auto exactStage = [&](std::size_t s) -> const ExactEliminationStage* {
        return side.shown && s < side.elimination.stages.size() ? &side.elimination.stages[s] : nullptr;
    };

    out.push_back(heading({ words("Matriz lida da grade, ordem " + std::to_string(n)) }));
    if (side.shown)
        out.push_back(sentence(
            { words("Frações exatas: abaixo de cada etapa, a mesma eliminação em aritmética racional "
                    "exata, sobre os textos como escritos, com marcadas as entradas em que o "
                    "cálculo de 15 dígitos difere dela.") }));
    if (n > 1)
        out.push_back(sentence({ words(std::string("Escalonamento por eliminação de Gauss, ")
            + (t.continued ? "sem troca de linhas até o primeiro pivô zero" : "sem troca de linhas")
            + ": em cada "
              "etapa, operações elementares (a linha menos um múltiplo da linha do pivô) "
              "zeram as entradas abaixo do pivô, até a matriz triangular superior, cujo "
              "determinante é o produto da diagonal.") }));
    StepBlock first;
    first.kind = StepBlock::Kind::Matrix;
    // The two pairs of −1 mean that no pivot and no failing cell is marked.
    first.matrix = { n, shortenedCells(t.start), -1, -1, {}, -1, -1 };
    // A matrix is shown with the pivot of the stage that comes next, here the first one.
    if (!t.stages.empty())
        first.matrix.pivotRow = first.matrix.pivotCol = t.stages.front().pivot;
    out.push_back(std::move(first));
    if (n == 1)
        out.push_back(sentence({ words("Ordem 1: não há eliminação.") }));

    // Points to the matrix the next stage starts from, first the one read and then each stage's
    // result. After the loop it is the final matrix, whose diagonal the product section reads.
    const CellTexts* before = &t.start;
    // A failure in the product comes after a complete elimination, so its stages are shown as
    // successful and it is reported further down.
    const bool failedInElimination = t.failure != TraceFailure::None && !t.inProduct;
    for (std::size_t s = 0; s < t.stages.size(); ++s) {
        const EliminationStage& stage = t.stages[s];
        const int i = stage.pivot;
        if (t.continued && int(s) == t.continuedFrom)
            out.push_back(
                sentence({ words("O comando DetMat do programa para no pivô zero da etapa " + ordinal(i)
                    + ". Daqui em diante, só nesta janela, o escalonamento continua com troca de linhas: "
                      "cada pivô "
                      "0 troca de lugar com a primeira linha abaixo cuja entrada na sua coluna não é 0.") }));
        const bool exchanged = stage.exchangedWith >= 0;
        // The pivot of stage i carries the superscript i, since it has been through the i stages
        // before it.
        if (exchanged)
            out.push_back(
                sentence({ words("O pivô "), entry(i, i, i), words(" é 0: operação elementar "), rowName(i),
                    symbol("↔"), rowName(stage.exchangedWith), words("; o determinante troca de sinal.") }));
        // The matrix in before has not been exchanged yet, so the new pivot is still in the other
        // row: with i = 0 and exchangedWith = 2 it is read from row 2, column 0.
        const std::string& pivotText = t.cell(*before, exchanged ? stage.exchangedWith : i, i);
        out.push_back(heading({ words("Etapa " + ordinal(i) + ": pivô "), entry(i, i, i), symbol("="),
            number(shortened(pivotText)) }));
        // In the continued part, a stage with neither an exchange nor an operation is taken to
        // mean that the column is 0 from the pivot down.
        if (t.continued && int(s) >= t.continuedFrom && !exchanged && stage.operations.empty())
            out.push_back(
                sentence({ words("O pivô é 0 e nenhuma entrada abaixo dele difere de 0: nada a eliminar "
                                 "nesta coluna, e o produto da diagonal será 0.") }));
        // The analysis may have ended before this stage, hence the check on the size.
        if (s < analysis.roundingPivot.size() && analysis.roundingPivot[s] != 0)
            out.push_back(sentence({ words("Atenção: pivô no nível do arredondamento: "),
                words(analysis.roundingPivot[s] == 2
                        ? "no cálculo exato este pivô é 0, e o que resta nele é só arredondamento."
                        : "seu valor não passa de 10⁻¹² vezes a maior entrada da coluna " + ordinal(i)
                            + " da matriz lida; os multiplicadores desta etapa e o resultado ficam dominados "
                              "pelo arredondamento.") }));
        for (std::size_t o = 0; o < stage.operations.size(); ++o) {
            const RowOperation& op = stage.operations[o];
            // The command adds multiplier · pivot row; the textbook names m = a_ji / a_ii and subtracts.
            const std::string m = negated(op.multiplierText);
            StepBlock block;
            block.kind = StepBlock::Kind::Operation;
            // For a trace text of "-0,5" this reads L₂ ← L₂ − 0,5·L₁. The factor has a kind of its
            // own because it disappears when it is 1, leaving L₂ ← L₂ − L₁.
            block.sentence = { rowName(op.row), symbol("←"), rowName(op.row), symbol("−"),
                { Kind::Factor, m, 0, 0, 0 }, rowName(i) };
            block.note = { multiplierName(op.row, i), symbol("="), entry(op.row, i, i), symbol("/"),
                entry(i, i, i), symbol("="), number(m) };
            // The exact multipliers start with the row just below the pivot, so row 3 of stage 1
            // is at index 3 − 1 − 1 = 1. They have the sign of m, the multiple that is subtracted.
            if (const ExactEliminationStage* e = exactStage(s);
                e && std::size_t(op.row - i - 1) < e->multipliers.size()) {
                block.note.push_back(words("; exato: "));
                block.note.push_back(
                    number(exactShown(e->multipliers[std::size_t(op.row - i - 1)], t.separator)));
                // Turned to the sign of m before the comparison. The stored double is mentioned
                // only when it differs: for 1/3 it falls short by about 1.85·10^-17. In later
                // stages the difference can also come from rounding in the entries that were
                // divided.
                const mpq_class stored(-op.multiplier);
                if (stored != e->multipliers[std::size_t(op.row - i - 1)]) {
                    const ExactText held = exactText(stored, 20, t.separator);
                    block.note.push_back(words("; o double guardado vale "));
                    block.note.push_back(number(held.whole ? held.text : held.text + "…"));
                }
            }
            out.push_back(std::move(block));
            // Follows the operation it concerns. Both sizes are checked because the analysis may
            // cover fewer stages than the trace.
            if (s < analysis.operations.size() && o < analysis.operations[s].size()
                && analysis.operations[s][o].underflow)
                out.push_back(
                    sentence({ words("Atenção: o multiplicador "), number(analysis.operations[s][o].quotient),
                        words(" é pequeno demais para a precisão dupla e virou 0: a linha " + ordinal(op.row)
                            + " não mudou.") }));
        }
        // Only the last recorded stage can be the one that failed. Its explanation is placed ahead
        // of the matrix as it was left, where the cell concerned is marked.
        const bool last = s + 1 == t.stages.size();
        if (last && failedInElimination)
            failureBlocks(t, stage.after, out);
        out.push_back(sentence({ words(
            last && failedInElimination ? "A matriz como ficou:" : "Após a etapa " + ordinal(i) + ":") }));
        StepBlock after;
        after.kind = StepBlock::Kind::Matrix;
        // The comparison is with the matrix before any exchange, so entries that merely changed
        // places are marked as altered too.
        after.matrix
            = { n, shortenedCells(stage.after), -1, -1, changedBetween(*before, stage.after), -1, -1 };
        // The mark goes on the pivot of the following stage. After the last stage there is none,
        // and the place of a failure is marked instead.
        if (!last) {
            after.matrix.pivotRow = after.matrix.pivotCol = t.stages[s + 1].pivot;
        } else if (failedInElimination) {
            after.matrix.failedRow = t.row;
            after.matrix.failedCol = t.col;
        }
        out.push_back(std::move(after));
        if (const ExactEliminationStage* e = exactStage(s)) {
            out.push_back(sentence({ words("Exato após a etapa " + ordinal(i) + ":") }));
            // The exact run has no matrix for the stage at which it met a zero pivot. Testing for
            // equality with s makes this appear once and not again for the stages after it.
            out.push_back(exactMatrix(e->after, stage.after, n, t.separator));
        } else if (side.shown && side.elimination.zeroPivot == int(s) && !failedInElimination) {
            out.push_back(sentence({ words("O cálculo exato para aqui: o pivô exato "), entry(i, i, i),
                words(" é 0, e o de 15 dígitos não (ele é só arredondamento).") }));
        }
        before = &stage.after;
    }

    if (!failedInElimination) {
        out.push_back(heading({ words("Produto da diagonal") }));
        StepSentence formula { words("det"), symbol("=") };
        // Without the continuation no rows were exchanged, so the sign factor is left out.
        if (t.continued) {
            formula.push_back(words("(−1)^" + std::to_string(t.exchanges)));
            formula.push_back(symbol("·"));
        }
        for (int i = 0; i < n; ++i) {
            if (i > 0)
                formula.push_back(symbol("·"));
            // The diagonal entry of row i takes its final value after i stages, which is the
            // superscript it gets.
            formula.push_back(entry(i, i, i));
        }
        out.push_back(sentence(std::move(formula)));
        // The running product starts at 1, so the first line reads "1 · (first diagonal entry)"
        // and the lines that follow have the same form.
        std::string previous = "1";
        for (std::size_t i = 0; i < t.partials.size(); ++i) {
            const int d = int(i);
            StepSentence line { operand(previous), symbol("·"), operand(shortened(t.cell(*before, d, d))),
                symbol("="), number(t.partials[i]) };
            // The exact product needs a complete triangular matrix, which exists only if no zero
            // pivot stopped the exact run. It is multiplied afresh from the first entry on each
            // line, over d + 1 factors.
            if (side.shown && side.elimination.zeroPivot < 0) {
                mpq_class product = 1;
                const std::vector<mpq_class>& last = side.elimination.last();
                for (int k = 0; k <= d; ++k)
                    product *= last[std::size_t(k * n + k)];
                line.push_back(words(" (exato: "));
                line.push_back(number(exactShown(product, t.separator)));
                line.push_back(words(")"));
            }
            out.push_back(sentence(std::move(line)));
            previous = t.partials[i];
        }
        // A failure at this point belongs to the product, since one in the elimination would have
        // skipped this section.
        if (t.failure != TraceFailure::None) {
            failureBlocks(t, *before, out);
        } else {
            if (t.continued)
                out.push_back(sentence({ words("det"), symbol("="),
                    words("(−1)^" + std::to_string(t.exchanges)), symbol("·"), operand(t.product),
                    symbol("="), number(t.determinant),
                    words(" (" + std::to_string(t.exchanges) + (t.exchanges == 1 ? " troca" : " trocas")
                        + " de linhas), o resultado desta continuação: o campo Determinante não muda.") }));
            else
                out.push_back(sentence({ words("det"), symbol("="), number(t.determinant),
                    words(", o texto do campo Determinante.") }));
            if (analysis.underflow)
                out.push_back(
                    sentence({ words("Atenção: a matriz não ficou triangular: o produto da diagonal não é o "
                                     "determinante.") }));
            const std::string line = correctDigitsLine(exact);
            // The Digits piece stores the number of correct digits in its row field, where
            // splitDigits looks for it. Once this case is taken, the line left for the other
            // branch is the one for a singular matrix, or an empty one.
            if (exact.outcome == ExactDeterminant::Outcome::Value && exact.compared && !exact.zero)
                out.push_back(
                    sentence({ words("Dígitos corretos: " + std::to_string(exact.correctDigits) + " de 15: "),
                        { Kind::Digits, t.determinant, exact.correctDigits, 0, 0 } }));
            else if (!line.empty())
                out.push_back(sentence({ words(line) }));
        }
    }
    exactBlocks(t, exact, analysis, out);
    // The stage is named by its pivot, like the headings. The entry is given stage 0 so that it
    // appears without a superscript, the sentence having named the stage already.
    if (side.shown && side.stage >= 0)
        out.push_back(sentence({ words("A primeira diferença está na etapa "
                                     + ordinal(t.stages[std::size_t(side.stage)].pivot) + ", "),
            entry(side.row, side.col, 0), words(": "), number(side.computed), words(" no cálculo, "),
            number(side.exact), words(" exato.") }));
    else if (side.shown && side.elimination.zeroPivot < 0 && exact.compared && exact.equal)
        out.push_back(sentence({ words("As duas eliminações coincidem em todas as entradas.") }));
    return out;
}

// Empty when there is no exact value or no computed result to set against it, and callers test for
// that. A singular matrix is answered before the count, because digits cannot agree with an exact
// 0.
std::string correctDigitsLine(const ExactDeterminant& exact)
{
    if (exact.outcome != ExactDeterminant::Outcome::Value || !exact.compared)
        return {};
    if (exact.zero)
        return "A matriz é singular (determinante exato 0): nenhum dígito do valor calculado tem "
               "significado.";
    return "Dígitos corretos: " + std::to_string(exact.correctDigits) + " de 15";
}

// ---- the forms' shared pieces ----

namespace {

// Looks at the characters and not at the grammar: digits, separators, signs, an exponent letter, a
// bar and blanks. It decides how a text is typeset and says nothing about whether it has a value.
// A text with an ellipsis in it does not pass.
bool numberLike(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == ',' || c == '.' || c == '-' || c == '+' || c == 'E' || c == 'e'
            || c == '/' || c == ' ';
    });
}

// A negative number's sign as a true minus sign (U+2212); an exponent keeps its hyphen, as the
// number texts write it, and any other text stays as it is.
std::string withMinus(const std::string& text)
{
    // Blanks before the sign are allowed and kept. Only this leading sign is replaced: "-1,5E-3"
    // becomes "−1,5E-3".
    const std::size_t at = text.find_first_not_of(' ');
    if (!numberLike(text) || at == std::string::npos || text[at] != '-')
        return text;
    return text.substr(0, at) + "−" + text.substr(at + 1);
}

// Where the first `count` significant digits of a number text end (before its exponent).
std::size_t afterDigits(const std::string& text, int count)
{
    bool started = false;
    int seen = 0;
    std::size_t i = 0;
    for (; i < text.size() && text[i] != 'E' && text[i] != 'e'; ++i) {
        if (text[i] < '0' || text[i] > '9')
            continue;
        // Zeros ahead of the first other digit are not significant, and zeros after it are. For
        // "0,00123" and a count of 2 the result is 6, the index of the 3; a text with fewer digits
        // gives the position of its exponent or its end.
        started = started || text[i] != '0';
        if (started && seen++ == count)
            return i;
    }
    return i;
}

// The part of a result whose digits are not correct: from the first wrong digit to the exponent.
struct DigitsSplit {
    std::string right, wrong, exponent;
};
DigitsSplit splitDigits(const StepPiece& p)
{
    // A text without an exponent gives npos, which std::min turns into the length. With 3 correct
    // digits "1,2345E-7" splits into "1,23", "45" and "E-7".
    const std::size_t e = std::min(p.text.find_first_of("Ee"), p.text.size());
    const std::size_t cut = std::min(afterDigits(p.text, p.row), e);
    return { p.text.substr(0, cut), p.text.substr(cut, e - cut), p.text.substr(e) };
}

} // namespace

// ---- plain text ----

namespace {

std::size_t width(const std::string& text)
{
    // Code points: a continuation byte adds none.
    return std::size_t(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Takes a zero-based index and writes it from 1, digit by digit, so that 9 becomes ₁₀. superscript
// differs in writing its number as given.
std::string subscript(int index)
{
    static const char* const digits[] = { "₀", "₁", "₂", "₃", "₄", "₅", "₆", "₇", "₈", "₉" };
    std::string out;
    for (char c : std::to_string(index + 1))
        out += digits[c - '0'];
    return out;
}

std::string superscript(int stage)
{
    static const char* const digits[] = { "⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹" };
    std::string out = "⁽";
    for (char c : std::to_string(stage))
        out += digits[c - '0'];
    return out + "⁾";
}

// A comma separates the two indices as soon as one has two digits: row 0 and column 9 give ₁,₁₀,
// which without it could not be told from ₁₁,₀ or ₁₁₀.
std::string plainIndex(const StepPiece& p)
{
    return subscript(p.row) + (p.row >= 9 || p.col >= 9 ? "," : "") + subscript(p.col);
}

// The text form of one piece. The HTML output uses it as well, for words, symbols, quotes and
// numbers, and escapes the result afterwards, so no markup may be added here.
std::string plainPiece(const StepPiece& p)
{
    switch (p.kind) {
    case Kind::Words:
        return p.text;
    case Kind::Number:
        return withMinus(p.text);
    case Kind::Operand:
        return !p.text.empty() && p.text.front() == '-' ? "(" + withMinus(p.text) + ")" : withMinus(p.text);
    case Kind::Digits: {
        const DigitsSplit split = splitDigits(p);
        return withMinus(split.right) + (split.wrong.empty() ? "" : "⟨" + split.wrong + "⟩")
            + withMinus(split.exponent);
    }
    case Kind::Entry:
        return "a" + plainIndex(p) + (p.stage > 0 ? superscript(p.stage) : "");
    case Kind::Multiplier:
        return "m" + plainIndex(p);
    case Kind::Row:
        return "L" + subscript(p.row);
    // A symbol supplies the blanks on both its sides, so the pieces around it should not end or
    // begin with one.
    case Kind::Symbol:
        // A quotient has no blanks around its bar.
        return p.text == "/" ? "/" : " " + p.text + " ";
    case Kind::Quote:
        return "“" + shortened(p.text) + "”";
    case Kind::Factor:
        // A factor of 1 vanishes together with its multiplication point; −1 is kept and written
        // "(−1)·".
        if (p.text == "1")
            return {};
        return !p.text.empty() && p.text.front() == '-' ? "(" + withMinus(p.text) + ")·"
                                                        : withMinus(p.text) + "·";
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

// Writes the blocks as lines of text. The explanations of the marks come first and only when such
// marks occur, so the list is searched for them before anything is written.
std::string stepsPlainText(const std::vector<StepBlock>& blocks)
{
    std::string out;
    bool marks = false;
    for (const StepBlock& b : blocks)
        marks = marks
            || (b.kind == StepBlock::Kind::Matrix && (b.matrix.pivotRow >= 0 || b.matrix.failedRow >= 0));
    if (marks)
        out += "Marcas: [pivô], alterada*, !parou o cálculo!\n";
    if (std::any_of(blocks.begin(), blocks.end(), [](const StepBlock& b) {
            return std::any_of(b.sentence.begin(), b.sentence.end(),
                [](const StepPiece& p) { return p.kind == Kind::Digits && !splitDigits(p).wrong.empty(); });
        }))
        out += "Dígitos que não estão corretos: entre ⟨ ⟩.\n";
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
            // Two passes over the matrix: the first adds the marks and finds the widest text of
            // each column, the second pads. The marks have to be in place before measuring, or a
            // marked cell would push its column out of line.
            std::vector<std::string> shown(m.cells.size());
            std::vector<std::size_t> widths(std::size_t(m.order), 0);
            for (int r = 0; r < m.order; ++r)
                for (int c = 0; c < m.order; ++c) {
                    const std::size_t at = std::size_t(r * m.order + c);
                    std::string text = m.cells[at];
                    // A cell gets one mark at most, the pivot's before the failure's and that
                    // before the one for a change.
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
                    // Aligned to the right. The padding counts characters, as bytes would come out
                    // too many for a cell with an ellipsis.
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

// The search goes on after the inserted text, so a replacement that contains the sought text is
// not replaced again. The sought text must not be empty, because it would then be found at every
// position.
void replaceAll(std::string& text, std::string_view from, std::string_view to)
{
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
}

// Text mode: TeX's special characters, and the few signs outside the fonts' own.
std::string latexEscaped(const std::string& text)
{
    std::string out;
    // Works byte by byte. The bytes of a multi-byte character are 0x80 or more and reach the
    // output unchanged; the cast to unsigned below keeps them from being taken for control
    // characters.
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
    // The signs are replaced after the escaping, since their replacements contain backslashes,
    // braces and dollar signs that would otherwise be escaped themselves.
    replaceAll(out, "10⁻¹²", "10\\textsuperscript{\\textminus{}12}");
    replaceAll(
        out, "κ∞(A) = ‖A‖∞·‖A⁻¹‖∞", "$\\kappa_\\infty(A) = \\|A\\|_\\infty \\cdot \\|A^{-1}\\|_\\infty$");
    // Has to follow the formula above, which contains this letter: replaced first, it would keep
    // the longer text from being found.
    replaceAll(out, "κ", "$\\kappa$");
    replaceAll(out, "•", "\\textbullet{}");
    replaceAll(out, "…", "\\ldots{}");
    replaceAll(out, "−", "\\textminus{}");
    return out;
}

// A number in math mode: the decimal comma braced, the exponent as a power of ten.
std::string latexNumber(const std::string& text)
{
    // A text that is not a number, or that has blanks, is set as text inside the formula, and an
    // empty cell gets a visible word.
    if (!numberLike(text) || text.find(' ') != std::string::npos)
        return "\\text{" + (text.empty() ? std::string("(vazia)") : latexEscaped(text)) + "}";
    // The sign goes in front of the fraction and not into its numerator: "-7/3" becomes
    // -\frac{7}{3}.
    const std::size_t slash = text.find('/');
    if (slash != std::string::npos)
        return (text.front() == '-' ? "-\\frac{" + text.substr(1, slash - 1)
                                    : "\\frac{" + text.substr(0, slash))
            + "}{" + text.substr(slash + 1) + "}";
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Math mode puts a space after a bare comma, as in a list; the braces prevent that.
        // "1,5E-3" comes out as 1{,}5 \cdot 10^{-3}.
        if (text[i] == ',')
            out += "{,}";
        else if (text[i] == 'E' || text[i] == 'e') {
            // The exponent is the rest of the text, so the loop ends here. A plus sign is dropped:
            // E+20 gives 10^{20}.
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
    return p.row >= 9 || p.col >= 9 ? std::to_string(p.row + 1) + "," + std::to_string(p.col + 1)
                                    : std::to_string(p.row + 1) + std::to_string(p.col + 1);
}

bool negative(const std::string& text)
{
    return !text.empty() && text.front() == '-';
}

// Pieces other than words and quotes, in math mode.
std::string latexMath(const StepPiece& p)
{
    switch (p.kind) {
    case Kind::Number:
    // The whole number is written; the LaTeX form does not set the incorrect digits apart.
    case Kind::Digits:
        return latexNumber(p.text);
    case Kind::Operand:
        return negative(p.text) ? "(" + latexNumber(p.text) + ")" : latexNumber(p.text);
    case Kind::Entry:
        return "a_{" + latexIndex(p) + "}" + (p.stage > 0 ? "^{(" + std::to_string(p.stage) + ")}" : "");
    case Kind::Multiplier:
        return "m_{" + latexIndex(p) + "}";
    case Kind::Row:
        return "L_{" + std::to_string(p.row + 1) + "}";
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
        return " " + p.text + " ";
    case Kind::Factor:
        if (p.text == "1")
            return {};
        return (negative(p.text) ? "(" + latexNumber(p.text) + ")" : latexNumber(p.text)) + "\\,";
    default:
        return {};
    }
}

// Switches between text and math as the pieces require. Neighbouring math pieces share one pair of
// dollar signs, so that an equation is set as a single formula with its proper spacing.
std::string latexSentence(const StepSentence& sentence)
{
    std::string out;
    bool math = false;
    for (const StepPiece& p : sentence) {
        const bool wantMath = p.kind != Kind::Words && p.kind != Kind::Quote;
        const std::string piece = p.kind == Kind::Words ? latexEscaped(p.text)
            : p.kind == Kind::Quote                     ? "``" + latexEscaped(shortened(p.text)) + "''"
                                                        : latexMath(p);
        if (wantMath != math) {
            // Math mode drops the blank a symbol starts with: it goes before the switch.
            if (wantMath && !piece.empty() && piece.front() == ' ')
                out += ' ';
            out += '$';
            math = wantMath;
        }
        out += piece;
    }
    // A sentence may end on a math piece, whose formula is still open at this point.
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
        // A single operation goes straight over the arrow; two or three are stacked.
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
    // pending is the scale for whatever comes next, a single character or a group in braces, and
    // returns to 1 once used. scale holds one factor for each open group.
    double em = 0, pending = 1;
    std::vector<double> scale { 1.0 };
    for (std::size_t i = 0; i < latex.size();) {
        const char c = latex[i];
        if (c == '\\') {
            std::size_t j = i + 1;
            while (j < latex.size() && std::isalpha(static_cast<unsigned char>(latex[j])))
                ++j;
            const std::string_view command = latex.substr(i + 1, j - i - 1);
            // A backslash before a character that is not a letter is a command of that one
            // character; of these only the thin space has a width.
            if (command.empty() && j < latex.size()) {
                em += (latex[j] == ',' ? 0.17 : 0) * scale.back();
                ++j;
            } else if (command == "leftarrow" || command == "leftrightarrow") {
                // Commands not named in this chain add no width. The contents of their braces
                // still count, so a fraction is measured with its two parts side by side, which
                // errs on the wide side.
                em += 1.55 * scale.back();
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
            // Covers both forms of a script, x^2 and x^{-3}. For 10^{-3} the sum is 0.5 + 0.5 +
            // (1.0 + 0.5) · 0.7 = 2.05 em.
            pending = 0.7;
            continue;
        }
        if (c == '{') {
            scale.push_back(scale.back() * pending);
            pending = 1;
            continue;
        }
        if (c == '}') {
            // The base factor stays on the stack even if the braces do not match, so scale.back()
            // remains valid.
            if (scale.size() > 1)
                scale.pop_back();
            continue;
        }
        // Blanks have no width in math mode, and a character of several bytes is counted once, at
        // its first byte.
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
// Ordered from largest to smallest: latexStage takes the first size that fits and falls back on
// the last. The empty command stands for the document's own size.
constexpr LatexSize kSizes[]
    = { { 10, "" }, { 9, "\\small" }, { 8, "\\footnotesize" }, { 7, "\\scriptsize" } };

// The pivot and the failing cell are both boxed, and the box takes precedence over the bold of a
// changed entry. columnEm measures this same result, so the marks are included in the widths.
std::string latexCell(const StepMatrix& m, int r, int c)
{
    const std::size_t at = std::size_t(r * m.order + c);
    std::string cell = latexNumber(m.cells[at]);
    if ((r == m.pivotRow && c == m.pivotCol) || (r == m.failedRow && c == m.failedCol))
        return "\\boxed{" + cell + "}";
    if (!m.changed.empty() && m.changed[at])
        return "\\mathbf{" + cell + "}";
    return cell;
}

// Columns from..to−1 as rows of cells.
std::string latexRows(const StepMatrix& m, int from, int to)
{
    std::string out;
    for (int r = 0; r < m.order; ++r) {
        for (int c = from; c < to; ++c)
            out += (c > from ? " & " : "  ") + latexCell(m, r, c);
        // The last row ends without the row separator.
        out += r + 1 < m.order ? " \\\\\n" : "\n";
    }
    return out;
}

// Each column's width in em.
std::vector<double> columnEm(const StepMatrix& m)
{
    std::vector<double> widths(std::size_t(m.order), 0);
    for (int r = 0; r < m.order; ++r)
        for (int c = 0; c < m.order; ++c)
            widths[std::size_t(c)] = std::max(widths[std::size_t(c)], latexEm(latexCell(m, r, c)));
    return widths;
}

// The number of groups is rounded up and limited to the two that share a line: 4 operations make 2
// groups, 9 make 3 and count as 2. The labels over an arrow are set smaller, hence the 0.7, and 2
// em are added for each arrow itself.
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
std::string latexStage(const StepMatrix& m, const std::vector<std::string>& arrows, bool named)
{
    const std::vector<double> widths = columnEm(m);
    const double delimiters = 2.0, name = named ? 2.2 : 0;
    // Width in points of the columns from up to but not including to. The space between columns
    // does not shrink with the font. Ten unnamed columns of 4 em need 520 pt at size 10, 478 at 9,
    // 436 at 8 and 394 at 7, so only the last is within the 430 allowed.
    const auto widthAt = [&](double pt, int from, int to) {
        double w = (delimiters + name) * pt;
        for (int c = from; c < to; ++c)
            w += widths[std::size_t(c)] * pt + kColumnSepPt;
        return w;
    };
    // Stands if no size fits, in which case whole below is false and the matrix is split.
    const LatexSize* size = &kSizes[std::size(kSizes) - 1];
    for (const LatexSize& s : kSizes)
        if (widthAt(s.pt, 0, m.order) <= kLineWidthPt) {
            size = &s;
            break;
        }
    const bool whole = widthAt(size->pt, 0, m.order) <= kLineWidthPt;
    // The arrows share the matrix's line only if both fit together; otherwise they get a display
    // of their own ahead of it.
    const bool beside = whole && !arrows.empty()
        && widthAt(size->pt, 0, m.order) + arrowsEm(arrows) * size->pt <= kLineWidthPt;
    // The group confines the change of size to this stage. It is closed at the end under the same
    // condition, so the two tests have to stay alike.
    std::string out = *size->command ? std::string("\\begingroup") + size->command + "\n" : std::string();
    if (!arrows.empty() && !beside)
        out += "\\[\n" + latexArrows(arrows) + "\\]\n";
    if (whole) {
        out += "\\[\n";
        out += named ? "A = " : "";
        out += beside ? latexArrows(arrows) : "";
        out += "\\begin{pmatrix}\n" + latexRows(m, 0, m.order) + "\\end{pmatrix}\n\\]\n";
    } else {
        // Columns in groups that fit, each on a line, the matrix's parentheses at its two ends.
        const double continuation = 2.5 * size->pt;
        int from = 0;
        while (from < m.order) {
            // Each group takes at least one column, even one wider than the line, so the loop is
            // sure to advance.
            int to = from + 1;
            // Room for the dots is reserved on both sides of each group, including the first and
            // last, which have them on one side at most.
            while (to < m.order && widthAt(size->pt, from, to + 1) + 2 * continuation <= kLineWidthPt)
                ++to;
            out += "\\[\n";
            out += from == 0 && named ? "A = " : "";
            out += from > 0 ? "\\cdots\\quad " : "";
            // TeX requires \left and \right to be paired within one formula, so the side without a
            // parenthesis gets the invisible delimiter written as a point.
            out += std::string(from == 0 ? "\\left(" : "\\left.") + "\\begin{matrix}\n"
                + latexRows(m, from, to) + "\\end{matrix}"
                + (to == m.order ? "\\right)" : "\\right.\\quad\\cdots") + "\n\\]\n";
            from = to;
        }
    }
    return out + (*size->command ? "\\endgroup\n" : "");
}

} // namespace

// Operations are not written where they occur: they are kept until the next matrix and appear as
// arrows leading to it, while their notes are written at once. This relies on stepBlocks putting a
// stage's matrix after its operations.
std::string stepsLatex(const std::vector<StepBlock>& blocks)
{
    // Ragged right: a sentence breaks before a long number instead of running past the margin.
    std::string out = "% Passos da eliminação (amsmath). Pivô em caixa, entradas alteradas em "
                      "negrito.\n\\begingroup\\raggedright\n";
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
            // Kept without dollar signs, because the arrow it labels is already in math mode.
            for (const StepPiece& p : b.sentence)
                op += latexMath(p);
            arrows.push_back(op);
            out += "\\noindent " + latexSentence(b.note) + "\\par\n";
            break;
        }
        case StepBlock::Kind::Matrix: {
            out += latexStage(b.matrix, arrows, firstMatrix);
            // Emptied so that an exact matrix shown after the computed one does not repeat its
            // arrows.
            arrows.clear();
            firstMatrix = false;
            break;
        }
        }
    }
    return out + "\\endgroup\n";
}

// ---- rich text ----

namespace {

std::string htmlIndex(const StepPiece& p)
{
    return "<sub>" + latexIndex(p) + "</sub>";
}

// A number cut to `digits`, its whole text as its tooltip.
std::string htmlNumber(const StepPiece& p, int digits)
{
    StepPiece cut = p;
    // The cut is made on the raw text, before the minus sign is exchanged and before the escaping,
    // as shownDigits accepts only plain number characters.
    cut.text = shownDigits(p.text, digits);
    const std::string shown
        = "<span style=\"white-space:nowrap\">" + htmlEscaped(plainPiece(cut)) + "</span>";
    return cut.text == p.text ? shown
                              : "<span title=\"" + htmlEscaped(withMinus(p.text)) + "\">" + shown + "</span>";
}

std::string htmlSentence(const StepSentence& sentence, const StepColours& colours, int digits = 15)
{
    std::string out;
    for (const StepPiece& p : sentence) {
        switch (p.kind) {
        case Kind::Entry:
            out += "a" + htmlIndex(p) + (p.stage > 0 ? "<sup>(" + std::to_string(p.stage) + ")</sup>" : "");
            break;
        case Kind::Multiplier:
            out += "m" + htmlIndex(p);
            break;
        case Kind::Row:
            out += "L<sub>" + std::to_string(p.row + 1) + "</sub>";
            break;
        // Written in full whatever number of digits is asked for, since the split between correct
        // and incorrect digits refers to the complete result.
        case Kind::Digits: {
            const DigitsSplit split = splitDigits(p);
            out += "<span style=\"white-space:nowrap\">" + htmlEscaped(withMinus(split.right));
            if (!split.wrong.empty())
                out += "<span style=\"color:" + colours.faintInk + "\">" + htmlEscaped(split.wrong)
                    + "</span>";
            out += htmlEscaped(withMinus(split.exponent)) + "</span>";
            break;
        }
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

} // namespace

// Shortens a number for display and marks the cut with an ellipsis, keeping the exponent, without
// which the size of the number would be lost: "1,23456789E-5" at 4 digits becomes "1,234…E-5".
// Fractions and texts that are not numbers are returned whole.
std::string shownDigits(const std::string& text, int digits)
{
    if (!numberLike(text) || text.find('/') != std::string::npos)
        return text;
    const std::size_t e = std::min(text.find_first_of("Ee"), text.size());
    const std::size_t separator = std::min(text.find_first_of(",."), e);
    std::size_t cut = afterDigits(text, digits);
    if (cut >= e)
        return text;
    // Digits ahead of the separator are not cut, as that would change the magnitude: "123456,7" at
    // 3 digits becomes "123456,…". Without a separator this moves the cut past the end, and an
    // integer is returned whole.
    cut = std::max(cut, separator + 1);
    if (cut >= e)
        return text;
    return text.substr(0, cut) + "…" + text.substr(e);
}

// Writes the blocks as one HTML document. The digit limit applies to headings, operations and
// matrices; where a number is cut, its full text is kept as a tooltip.
std::string stepsRichText(const std::vector<StepBlock>& blocks, const StepColours& colours, int digits)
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
            out += "<h3>" + htmlSentence(b.sentence, colours, digits) + "</h3>";
            break;
        case StepBlock::Kind::Sentence:
            // Sentences do not pass the limit on and so use the default of 15 digits, which keeps
            // the partial products and the result readable in full precision.
            out += "<p>" + htmlSentence(b.sentence, colours) + "</p>";
            break;
        case StepBlock::Kind::Operation:
            out += "<p style=\"margin-left:16px\">" + htmlSentence(b.sentence, colours, digits)
                + "&nbsp;&nbsp;&nbsp;(" + htmlSentence(b.note, colours, digits) + ")</p>";
            break;
        case StepBlock::Kind::Matrix: {
            const StepMatrix& m = b.matrix;
            out += "<table cellspacing=\"0\" cellpadding=\"3\" border=\"1\" style=\"margin-left:16px; "
                   "border-collapse:collapse\">";
            for (int r = 0; r < m.order; ++r) {
                out += "<tr>";
                for (int c = 0; c < m.order; ++c) {
                    const std::size_t at = std::size_t(r * m.order + c);
                    const std::string& whole = m.cells[at];
                    const std::string cut = shownDigits(whole, digits);
                    std::string text = htmlEscaped(withMinus(cut));
                    // The tooltip is added around a text that has already been escaped; escaping
                    // afterwards would show the markup itself.
                    if (cut != whole)
                        text = "<span title=\"" + htmlEscaped(withMinus(whole)) + "\">" + text + "</span>";
                    if (r == m.pivotRow && c == m.pivotCol)
                        out += "<td align=\"right\" style=\"white-space:nowrap\" bgcolor=\""
                            + colours.pivotBackground + "\"><span style=\"color:" + colours.pivotInk
                            + "\"><b>" + text + "</b></span></td>";
                    else if (r == m.failedRow && c == m.failedCol)
                        out += "<td align=\"right\" style=\"white-space:nowrap\" bgcolor=\""
                            + colours.failedBackground + "\"><span style=\"color:" + colours.failedInk
                            + "\"><b>" + text + "</b></span></td>";
                    else if (!m.changed.empty() && m.changed[at])
                        out += "<td align=\"right\" style=\"white-space:nowrap\"><b><u>" + text
                            + "</u></b></td>";
                    else
                        out += "<td align=\"right\" style=\"white-space:nowrap\">" + text + "</td>";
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

// Empty when there is no exact value or when the computed result already equals it, since the line
// would then add nothing. A second line with the count of correct digits follows if there is a
// result to compare.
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
    // With a compared result the second line already says that the matrix is singular, so the
    // remark is added only when that line will be absent.
    if (exact.zero && !exact.compared)
        line += " (matriz singular)";
    const std::string digits = correctDigitsLine(exact);
    return digits.empty() ? line : line + "\n" + digits;
}

} // namespace core
