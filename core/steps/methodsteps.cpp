/*
 * Tells how a determinant is worked out by Sarrus's rule, Laplace's expansion or Chió's rule, as a
 * list of Portuguese sentences, formulas and matrices to be rendered later. methodBlocks first has
 * readFor turn the trace's cell texts into exact fractions, or leave a sentence saying why they
 * give no matrix. The calculation comes from sarrusRule, laplaceExpansion and chioReduction;
 * Teller walks their results and appends blocks to one shared list, so the order of its calls is
 * the reading order. A telling that reaches a value ends in result, which sets that value beside a
 * Gaussian elimination of the same fractions and the trace's own determinant text.
 */
#include "core/steps/methodsteps.h"

#include "core/determinant/exactmatrix.h"
#include "core/methods/chio.h"
#include "core/methods/rationalmatrix.h"
#include "core/methods/sarrus.h"
#include "core/steps/analysis.h"
#include "core/steps/pieces.h"

#include <string>
#include <utility>

namespace core {

namespace {

using Kind = StepPiece::Kind;
using namespace pieces;

// x_{row,col} of the matrix named by `letter`, primed when `primed`.
StepPiece element(std::string letter, int row, int col, bool primed = false)
{
    // The prime travels in the stage argument: 1 draws it, 0 leaves it off. Row and column stay
    // counted from 0 here.
    return piece(Kind::Element, std::move(letter), row, col, primed ? 1 : 0);
}
// (−1)^(row+col), shown from 1.
StepPiece sign(int row, int col)
{
    // The indices are kept from 0 and the renderer adds 1 to both. The parity does not change,
    // since the exponent grows by 2: row 0, column 1 reads (−1)^(1+2) = −1.
    return piece(Kind::Sign, {}, row, col);
}
// det(letter), primed when `primed`.
StepPiece det(std::string letter, bool primed = false)
{
    // A determinant has no position, so row and column are 0 and the stage again carries the
    // prime.
    return piece(Kind::Det, std::move(letter), 0, 0, primed ? 1 : 0);
}
// The position and the letters matter to a formula that depends on them, such as ChioElement,
// which reads the pivot's row and column and the names of two matrices. Cofactor leaves them at
// their defaults.
StepPiece formula(StepPiece::Formula which, int row = 0, int col = 0, std::string letter = {})
{
    StepPiece p = piece(Kind::Formula, std::move(letter), row, col);
    p.formula = which;
    return p;
}


// Indices count from 0 in the data and from 1 in the text: 0 gives "1".
std::string ordinal(int index)
{
    return std::to_string(index + 1);
}

// Comes without an article, so the callers write "a " or "pela " themselves; both names are
// feminine, and one wording serves for rows and columns.
std::string lineName(MatrixLine line)
{
    return (line.column ? "coluna " : "linha ") + ordinal(line.index);
}

// The count in words up to ten and in digits beyond, with the noun agreeing: 1 gives "um zero", 3
// "três zeros", 12 "12 zeros".
std::string zerosWords(int zeros)
{
    static const char* const counts[]
        = { "nenhum", "um", "dois", "três", "quatro", "cinco", "seis", "sete", "oito", "nove", "dez" };
    // The range test keeps the index inside the table's eleven entries, 0 to 10.
    const std::string count = zeros >= 0 && zeros <= 10 ? counts[zeros] : std::to_string(zeros);
    return count + (zeros == 1 ? " zero" : " zeros");
}

// The matrices of Chió's steps, one letter after another: A, B, C, …
std::string letterOf(int step)
{
    // Step 0 is the given matrix, A. Step k turns the matrix letterOf(k) into letterOf(k + 1), so
    // after two steps the last matrix is C.
    return std::string(1, char('A' + step));
}
// The elements of a step's matrix take the same letter in lower case: those of B are b.
std::string lowerOf(int step)
{
    return std::string(1, char('a' + step));
}

// Writes one telling of one matrix. The public methods append to out and then move it away, so a
// Teller serves for a single call to one of them.
class Teller {
public:
    // Trace and matrix are held by reference, not copied: both must outlive the Teller.
    Teller(const EliminationTrace& trace, const RationalMatrix& matrix)
        : t(trace)
        , a(matrix)
    {
    }
    std::vector<StepBlock> sarrus();
    std::vector<StepBlock> laplace(std::optional<MatrixLine> line);
    std::vector<StepBlock> chio();

private:
    // A value standing by itself, as after an equals sign: a negative one keeps its bare minus.
    StepPiece number(const mpq_class& value) const
    {
        return piece(Kind::Number, exactShown(value, t.separator));
    }
    // A value beside an operation sign. The Operand kind has a negative one set in parentheses, so
    // that 2·(−3) does not read as 2·−3.
    StepPiece operand(const mpq_class& value) const
    {
        return piece(Kind::Operand, exactShown(value, t.separator));
    }
    // v₁ + v₂ − v₃ …: each value after the first with its own sign as the operation.
    void sum(StepSentence& s, const std::vector<mpq_class>& values) const;
    // o₁·o₂·…
    void product(StepSentence& s, const std::vector<mpq_class>& values) const;
    // A pivot of −1, −1 matches no cell, and the matrix is shown without a mark.
    StepBlock matrixOf(const RationalMatrix& m, int pivotRow = -1, int pivotCol = -1) const;
    void diagonals(const SarrusRule& rule, StepSentence head);
    // p₁ + p₂ + p₃ − p₄ − p₅ − p₆ = added − subtracted = det, each product by its factors in m.
    void inOneLine(StepSentence& s, const SarrusRule& rule, const RationalMatrix& m) const;
    void laplaceOpening(const LaplaceExpansion& e);
    void laplaceSum(const LaplaceExpansion& e);
    void chioPivot(const ChioStep& step, int k);
    void chioElements(const ChioStep& step, int k);
    void chioEnd(const ChioReduction& r);
    void term(const LaplaceExpansion& e, const LaplaceTerm& term);
    void chioStep(const ChioStep& step, int k, const ChioStep* next);
    // `by` names the rule and closes the sentence that gives the value, as in "pela regra de
    // Chió".
    void result(const mpq_class& value, const char* by);

    // Read for the separator, the outcome of the trace and its determinant text; the methods
    // calculate from `a`.
    const EliminationTrace& t;
    const RationalMatrix& a;
    // The blocks so far, in reading order. Helpers that take a StepSentence fill that sentence
    // instead, and their caller puts it here when it is complete.
    std::vector<StepBlock> out;
};

void Teller::sum(StepSentence& s, const std::vector<mpq_class>& values) const
{
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i == 0) {
            s.push_back(number(values[i]));
            continue;
        }
        // The sign becomes the operation and the magnitude follows it: 4, −6, 0 reads 4 − 6 + 0.
        // With the signed value kept, it would read 4 − −6.
        s.push_back(symbol(sgn(values[i]) < 0 ? "−" : "+"));
        s.push_back(number(abs(values[i])));
    }
}

void Teller::product(StepSentence& s, const std::vector<mpq_class>& values) const
{
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            s.push_back(symbol("·"));
        // The first factor is an operand too, so a leading negative is also in parentheses:
        // (−2)·3.
        s.push_back(operand(values[i]));
    }
}

StepBlock Teller::matrixOf(const RationalMatrix& m, int pivotRow, int pivotCol) const
{
    StepBlock block;
    block.kind = StepBlock::Kind::Matrix;
    block.matrix.order = m.order;
    // The cells follow the order of the entries. The renderer finds a cell at row · order +
    // column, so the entries must be by row.
    block.matrix.cells.reserve(m.entries.size());
    for (const mpq_class& v : m.entries)
        block.matrix.cells.push_back(exactShown(v, t.separator));
    block.matrix.pivotRow = pivotRow;
    block.matrix.pivotCol = pivotCol;
    block.matrix.legend = false;
    return block;
}

// Appends to a sentence the caller has begun, usually with the name of a determinant and an equals
// sign. For the rows 1 2 and 3 4 it adds 1·4 − 2·3 = 4 − 6 = −2.
void Teller::inOneLine(StepSentence& s, const SarrusRule& rule, const RationalMatrix& m) const
{
    const auto products = [&](const std::vector<DiagonalProduct>& list, bool added) {
        for (std::size_t k = 0; k < list.size(); ++k) {
            // The first added product opens the expression and has no sign before it. A subtracted
            // product has one even when it is first in its list, since it follows the added ones.
            if (!added || k > 0)
                s.push_back(symbol(added ? "+" : "−"));
            std::vector<mpq_class> factors;
            // The factors are looked up in m, not in the Teller's own matrix: m may be a minor or
            // the last matrix of Chió's steps, and the entries are positions within it.
            for (const auto& [i, j] : list[k].entries)
                factors.push_back(m.at(i, j));
            product(s, factors);
        }
    };
    products(rule.added, true);
    products(rule.subtracted, false);
    s.push_back(symbol("="));
    s.push_back(number(rule.addedSum));
    s.push_back(symbol("−"));
    // An operand, because the minus before it is fixed: a subtracted sum of −6 reads 4 − (−6).
    s.push_back(operand(rule.subtractedSum));
    s.push_back(symbol("="));
    s.push_back(number(rule.determinant));
}

void Teller::result(const mpq_class& value, const char* by)
{
    out.push_back(heading({ words("Resultado") }));
    out.push_back(sentence({ det("A"), symbol("="), number(value), words(std::string(" ") + by + ".") }));
    // Worked out again from the matrix, not from the method's result, so that the comparison means
    // something. Both are exact fractions, and == needs no tolerance.
    const mpq_class exact = eliminatedDeterminant(a);
    out.push_back(sentence({ words("Eliminação de Gauss em frações exatas: "), number(exact),
        words(exact == value ? ", o mesmo valor." : ", um valor diferente.") }));
    // The trace's determinant text is quoted when the trace did not fail; otherwise its message
    // takes that place.
    if (t.failure == TraceFailure::None)
        out.push_back(sentence(
            { words("DetMat, com textos de 15 dígitos: "), piece(Kind::Number, t.determinant), words(".") }));
    else
        out.push_back(sentence({ words("DetMat, com textos de 15 dígitos, não chega a um valor: "),
            piece(Kind::Quote, t.message), words(".") }));
}

// ---- Sarrus ----

void Teller::diagonals(const SarrusRule& rule, StepSentence head)
{
    // One product in three forms: the elements by name, their values, the result. For the main
    // diagonal of 1 2 3, 4 5 6, 7 8 9 it reads a₁₁·a₂₂·a₃₃ = 1·5·9 = 45.
    const auto line = [&](const DiagonalProduct& p) {
        StepSentence s;
        for (std::size_t i = 0; i < p.entries.size(); ++i) {
            if (i > 0)
                s.push_back(symbol("·"));
            s.push_back(element("a", p.entries[i].first, p.entries[i].second));
        }
        s.push_back(symbol("="));
        std::vector<mpq_class> factors;
        for (const auto& [r, c] : p.entries)
            factors.push_back(a.at(r, c));
        product(s, factors);
        s.push_back(symbol("="));
        s.push_back(number(p.value));
        return sentence(std::move(s));
    };
    const auto values = [](const std::vector<DiagonalProduct>& products) {
        std::vector<mpq_class> v;
        for (const DiagonalProduct& p : products)
            v.push_back(p.value);
        return v;
    };
    // The introduction is consumed here; head must not be read after this line.
    out.push_back(sentence(std::move(head)));
    // With two products in all, names, numbers and result fit in one sentence, and the groups
    // below are not needed.
    if (rule.order == 2) {
        StepSentence s { det("A"), symbol("="), element("a", 0, 0), symbol("·"), element("a", 1, 1),
            symbol("−"), element("a", 0, 1), symbol("·"), element("a", 1, 0), symbol("=") };
        product(s, { a.at(0, 0), a.at(1, 1) });
        s.push_back(symbol("−"));
        product(s, { a.at(0, 1), a.at(1, 0) });
        s.push_back(symbol("="));
        // The subtracted sum goes in negated so that sum chooses the operation: 4 and 6 give 4 −
        // 6, while 4 and −6 give 4 + 6.
        sum(s, { rule.addedSum, -rule.subtractedSum });
        s.push_back(symbol("="));
        s.push_back(number(rule.determinant));
        out.push_back(sentence(std::move(s)));
        return;
    }
    const auto group
        = [&](const char* title, const std::vector<DiagonalProduct>& products, const mpq_class& total) {
              out.push_back(sentence({ words(title) }));
              for (const DiagonalProduct& p : products)
                  out.push_back(line(p));
              // The products are summed with their own signs, also in the subtracted group. That
              // group's minus is applied once, in the closing sentence.
              StepSentence s { words("Soma: ") };
              sum(s, values(products));
              s.push_back(symbol("="));
              s.push_back(number(total));
              out.push_back(sentence(std::move(s)));
          };
    group("Diagonal principal e as suas paralelas, somadas:", rule.added, rule.addedSum);
    group("Diagonal secundária e as suas paralelas, subtraídas:", rule.subtracted, rule.subtractedSum);
    StepSentence last { det("A"), symbol("=") };
    last.push_back(number(rule.addedSum));
    last.push_back(symbol("−"));
    // This sentence keeps the rule's own minus whatever the sign of the sum, unlike the form for
    // order 2: 4 − (−6), not 4 + 6.
    last.push_back(operand(rule.subtractedSum));
    last.push_back(symbol("="));
    last.push_back(number(rule.determinant));
    out.push_back(sentence(std::move(last)));
}

std::vector<StepBlock> Teller::sarrus()
{
    const std::optional<SarrusRule> rule = sarrusRule(a);
    // No rule for this order: the telling ends with the reason, and without a result section, as
    // there is no value to compare.
    if (!rule) {
        out.push_back(heading({ words("Regra de Sarrus") }));
        out.push_back(sentence({ words("Não se aplica: " + std::string(kSarrusOrders) + ".") }));
        // `out` is a member, so a plain return would copy the blocks; the move hands them over and
        // ends the use of this Teller.
        return std::move(out);
    }
    if (rule->order == 2) {
        out.push_back(heading({ words("Regra da matriz 2 × 2") }));
        out.push_back(matrixOf(a));
        diagonals(*rule, { words("O produto da diagonal principal menos o da diagonal secundária:") });
    } else {
        out.push_back(heading({ words("Regra de Sarrus") }));
        out.push_back(matrixOf(a));
        diagonals(*rule,
            { words("Repetidas as duas primeiras colunas à direita da matriz, somam-se os produtos da "
                    "diagonal principal e das suas paralelas e subtraem-se os da diagonal secundária e "
                    "das suas paralelas.") });
    }
    result(rule->determinant, rule->order == 2 ? "pela regra da matriz 2 × 2" : "pela regra de Sarrus");
    return std::move(out);
}

// ---- Laplace ----

void Teller::term(const LaplaceExpansion& e, const LaplaceTerm& term)
{
    const int i = term.row, j = term.col;
    out.push_back(heading({ words("Termo "), element("a", i, j), symbol("·"), element("A", i, j), words(", "),
        element("a", i, j), symbol("="), number(term.element) }));
    // In order 1, removing the row and the column leaves nothing to show as a matrix.
    if (e.order > 1) {
        out.push_back(sentence({ words("O menor "), element("D", i, j),
            words(": a matriz sem a linha " + ordinal(i) + " e a coluna " + ordinal(j) + ".") }));
        out.push_back(matrixOf(term.minor));
    }
    StepSentence minor { element("D", i, j), symbol("=") };
    // The way of finding minors is chosen once for the whole expansion, so its terms are told
    // alike.
    switch (e.minors) {
    case MinorRule::Entry:
        minor.push_back(number(term.minorDeterminant));
        if (e.order == 1)
            minor.push_back(words(" (a matriz sem linhas nem colunas)"));
        break;
    case MinorRule::Diagonals:
        // This case relies on the term carrying its diagonals: the optional is dereferenced
        // without a test.
        inOneLine(minor, *term.diagonals, term.minor);
        minor.push_back(words(term.minor.order == 3 ? " (regra de Sarrus)" : " (regra da matriz 2 × 2)"));
        break;
    case MinorRule::Elimination:
        minor.push_back(number(term.minorDeterminant));
        minor.push_back(words(" (por eliminação de Gauss em frações exatas)"));
        break;
    }
    out.push_back(sentence(std::move(minor)));
    out.push_back(sentence({ element("A", i, j), symbol("="), sign(i, j), symbol("·"), element("D", i, j),
        symbol("="), operand(term.sign), symbol("·"), operand(term.minorDeterminant), symbol("="),
        number(term.cofactor) }));
    out.push_back(sentence({ element("a", i, j), symbol("·"), element("A", i, j), symbol("="),
        operand(term.element), symbol("·"), operand(term.cofactor), symbol("="), number(term.product) }));
}

std::vector<StepBlock> Teller::laplace(std::optional<MatrixLine> line)
{
    // The terms refer to positions in the full matrix. Opening, terms and sum all read this one
    // result, so they agree on the line and on what was skipped.
    const LaplaceExpansion e = laplaceExpansion(a, line);
    laplaceOpening(e);
    // Inside this loop `t` is a term and hides the trace member of the same name.
    for (const LaplaceTerm& t : e.terms)
        if (!t.skipped)
            term(e, t);
    laplaceSum(e);
    result(e.determinant, "pelo teorema de Laplace");
    return std::move(out);
}

// The line and why, the expansion's formula, and the terms left out.
void Teller::laplaceOpening(const LaplaceExpansion& e)
{
    out.push_back(heading({ words("Teorema de Laplace") }));
    out.push_back(matrixOf(a));
    StepSentence why { words("Desenvolvimento pela " + lineName(e.line)) };
    // A line picked by the user that is also the one with most zeros gets the same sentence as the
    // automatic choice: the comparison is by line, not by who chose it.
    if (e.line == e.mostZeros)
        why.push_back(words(e.mostZerosCount == 0
                ? ": nenhuma linha ou coluna tem zeros, e vale a primeira."
                : ": " + mostZerosReason(e.line, e.zeros) + ", mais do que qualquer outra linha ou coluna."));
    else
        why.push_back(words(", escolhida (" + std::string(e.zeros == 0 ? "sem zeros" : zerosWords(e.zeros))
            + "); a que tem mais zeros é a " + lineName(e.mostZeros) + ", com " + zerosWords(e.mostZerosCount)
            + "."));
    out.push_back(sentence(std::move(why)));
    // The symbolic expansion names the zero terms as well, so that the reader sees the complete
    // formula before some of them are dropped.
    StepSentence expansion { det("A"), symbol("=") };
    for (std::size_t k = 0; k < e.terms.size(); ++k) {
        if (k > 0)
            expansion.push_back(symbol("+"));
        expansion.push_back(element("a", e.terms[k].row, e.terms[k].col));
        expansion.push_back(symbol("·"));
        expansion.push_back(element("A", e.terms[k].row, e.terms[k].col));
    }
    expansion.push_back(words(", com o cofator "));
    expansion.push_back(formula(StepPiece::Formula::Cofactor));
    expansion.push_back(words("."));
    out.push_back(sentence(std::move(expansion)));
    if (e.minors == MinorRule::Elimination)
        out.push_back(sentence({ words("Da ordem 5 em diante, o desenvolvimento completo teria n! termos; "
                                       "aqui ele vai um nível só, e o determinante de cada menor vem da "
                                       "eliminação de Gauss em frações exatas.") }));
    StepSentence zeros;
    for (const LaplaceTerm& term : e.terms) {
        if (!term.skipped)
            continue;
        // The separator goes before an item, so the first gets an empty one and the list has no
        // trailing comma.
        zeros.push_back(words(zeros.empty() ? "" : ", "));
        zeros.push_back(element("a", term.row, term.col));
        zeros.push_back(symbol("="));
        zeros.push_back(number(0));
    }
    // Empty when no term was skipped, and then no sentence is written.
    if (!zeros.empty()) {
        zeros.push_back(words(e.zeros == 1 ? ": o seu termo é nulo e fica de fora."
                                           : ": os seus termos são nulos e ficam de fora."));
        out.push_back(sentence(std::move(zeros)));
    }
}

void Teller::laplaceSum(const LaplaceExpansion& e)
{
    // Built along with the list of products in a single pass: the sentence shows element · sign ·
    // minor for the terms kept, and the products then follow as plain numbers.
    StepSentence total { det("A"), symbol("=") };
    std::vector<mpq_class> products;
    bool first = true;
    for (const LaplaceTerm& term : e.terms) {
        if (term.skipped)
            continue;
        // A flag instead of the loop's position, since the first term of the line may be a skipped
        // one.
        if (!first)
            total.push_back(symbol("+"));
        first = false;
        total.push_back(operand(term.element));
        total.push_back(symbol("·"));
        total.push_back(sign(term.row, term.col));
        total.push_back(symbol("·"));
        total.push_back(operand(term.minorDeterminant));
        products.push_back(term.product);
    }
    out.push_back(heading({ words("A soma dos termos") }));
    // With every term skipped, `total` holds only its opening, det(A) =, and is left unused; the
    // determinant is 0.
    if (products.empty()) {
        out.push_back(sentence({ words("Todos os elementos da " + lineName(e.line) + " são 0: "), det("A"),
            symbol("="), number(0), words(".") }));
    } else {
        total.push_back(symbol("="));
        sum(total, products);
        // One product is already the determinant, and repeating it would read = 6 = 6. With 6 and
        // −4 the ending is = 6 − 4 = 2.
        if (products.size() > 1) {
            total.push_back(symbol("="));
            total.push_back(number(e.determinant));
        }
        out.push_back(sentence(std::move(total)));
    }
}

// ---- Chió ----

void Teller::chioStep(const ChioStep& step, int k, const ChioStep* next)
{
    // The position of the 1 in this step's own matrix, counted from 0, not in the matrix the
    // telling began with.
    const int p = step.row, q = step.col;
    out.push_back(heading({ words("Etapa " + ordinal(k) + ": de " + std::to_string(step.before.order) + " × "
        + std::to_string(step.before.order) + " para " + std::to_string(step.reduced.order) + " × "
        + std::to_string(step.reduced.order)) }));
    chioPivot(step, k);
    chioElements(step, k);
    // The next step's 1 marked where it is taken as it stands.
    const bool marked = next && next->divided.order == 0;
    // When the next step has to divide first, its pivot is not yet 1 here; the mark then goes on
    // the divided matrix that chioPivot shows.
    out.push_back(matrixOf(step.reduced, marked ? next->row : -1, marked ? next->col : -1));
    // Ties the two determinants together: a row divided by 4 with the 1 in row 1, column 2 gives
    // det(A) = 4·(−1)^(1+2)·det(B). Without a division the factor is left out.
    StepSentence relation { det(letterOf(k)), symbol("=") };
    if (step.divided.order > 0) {
        relation.push_back(operand(step.factor));
        relation.push_back(symbol("·"));
    }
    relation.push_back(sign(p, q));
    relation.push_back(symbol("·"));
    relation.push_back(det(letterOf(k + 1)));
    out.push_back(sentence(std::move(relation)));
}

// The 1 the step takes, and, where there is none, the element taken out of the first row.
void Teller::chioPivot(const ChioStep& step, int k)
{
    const std::string from = letterOf(k), fromElement = lowerOf(k);
    const int p = step.row, q = step.col;
    // The first two cases find a 1 as it stands; the last two share a text, because both make one
    // by dividing row 1, and differ in why that element was taken.
    switch (step.pivot) {
    case ChioPivot::FirstEntry:
        out.push_back(sentence({ element(fromElement, 0, 0), symbol("="), number(1),
            words(": sai a linha 1 e a coluna 1, com o sinal "), sign(0, 0), symbol("="), number(1),
            words(".") }));
        break;
    case ChioPivot::FirstOne:
        out.push_back(sentence({ element(fromElement, 0, 0),
            words(" não é 1; o primeiro elemento igual a 1, "
                  "na ordem de leitura, é "),
            element(fromElement, p, q),
            words(": sai a linha " + ordinal(p) + " e a coluna " + ordinal(q) + ", com o sinal "), sign(p, q),
            symbol("="), number(step.sign), words(".") }));
        break;
    case ChioPivot::FirstEntryTakenOut:
    // With a first row of 0 4 8 the divisor is 4: the row becomes 0 1 2, and det(A) = 4·det(A′).
    // The factor has to return in the later relations, or the determinant would be four times too
    // small.
    case ChioPivot::FirstNonZeroTakenOut: {
        StepSentence none { words("Nenhum elemento de " + from + " é 1") };
        if (step.pivot == ChioPivot::FirstNonZeroTakenOut) {
            none.push_back(words(", e "));
            none.push_back(element(fromElement, 0, 0));
            none.push_back(words(" é 0. Divide-se a linha 1 pelo seu primeiro elemento diferente de 0, "));
        } else {
            none.push_back(words(". Divide-se a linha 1 por "));
        }
        none.push_back(element(fromElement, p, q));
        none.push_back(symbol("="));
        none.push_back(number(step.factor));
        none.push_back(words(" (dividir uma linha por um número divide o determinante por ele): "));
        none.push_back(det(from));
        none.push_back(symbol("="));
        none.push_back(element(fromElement, p, q));
        none.push_back(symbol("·"));
        none.push_back(det(from, true));
        none.push_back(words("."));
        out.push_back(sentence(std::move(none)));
        // Marked at the same position, where the division has just made the 1 that the next
        // sentence takes.
        out.push_back(matrixOf(step.divided, p, q));
        out.push_back(sentence({ words("Agora "), element(fromElement, p, q, true), symbol("="), number(1),
            words(": sai a linha " + ordinal(p) + " e a coluna " + ordinal(q) + ", com o sinal "), sign(p, q),
            symbol("="), number(step.sign), words(".") }));
        break;
    }
    }
}

// Each element of the reduced matrix: its formula, its numbers, its value.
void Teller::chioElements(const ChioStep& step, int k)
{
    const std::string to = letterOf(k + 1), fromElement = lowerOf(k), toElement = lowerOf(k + 1);
    const int p = step.row, q = step.col;
    // A matrix of order 0 in `divided` means that no division took place. When there was one, the
    // elements are primed, to tell them from those before it.
    const bool primed = step.divided.order > 0;
    // The text packs the names: first the new matrix's letter, then the old one's, then a prime if
    // there is one. The renderer takes the two letters by position and detects the prime from the
    // length, so this order must stay.
    out.push_back(sentence({ words("Cada elemento de " + to + ": "),
        formula(StepPiece::Formula::ChioElement, p, q, toElement + fromElement + (primed ? "′" : "")),
        words(".") }));
    const RationalMatrix& m = step.reducedFrom();
    // r and c count the rows and columns kept, i and j those of the old matrix. With the 1 in row
    // 1, column 2 of order 3, a₃₃ becomes b₂₂; if a₃₃ = 9, a₃₂ = 8 and a₁₃ = 3, then b₂₂ = 9 − 8·3
    // = −15.
    int r = 0;
    for (int i = 0; i < m.order; ++i) {
        if (i == p)
            continue;
        int c = 0;
        for (int j = 0; j < m.order; ++j) {
            if (j == q)
                continue;
            StepSentence s { element(toElement, r, c), symbol("="), element(fromElement, i, j, primed),
                symbol("−"), element(fromElement, i, q, primed), symbol("·"),
                element(fromElement, p, j, primed), symbol("="), number(m.at(i, j)), symbol("−") };
            product(s, { m.at(i, q), m.at(p, j) });
            s.push_back(symbol("="));
            s.push_back(number(step.reduced.at(r, c)));
            out.push_back(sentence(std::move(s)));
            // Advanced only past the two skips, so that the pivot's row and column leave no gap in
            // the new indices.
            ++c;
        }
        ++r;
    }
}

std::vector<StepBlock> Teller::chio()
{
    const ChioReduction r = chioReduction(a);
    out.push_back(heading({ words("Regra de Chió") }));
    // The opening matrix is marked when the first step takes a 1 already in it. With no steps, or
    // with a division first, there is nothing to mark yet.
    const int firstPivotRow = r.steps.empty() || r.steps[0].divided.order > 0 ? -1 : r.steps[0].row;
    const int firstPivotCol = r.steps.empty() || r.steps[0].divided.order > 0 ? -1 : r.steps[0].col;
    out.push_back(matrixOf(a, firstPivotRow, firstPivotCol));
    if (a.order >= 3)
        out.push_back(
            sentence({ words(std::string("Com um elemento igual a 1, a ordem baixa de um: sem a sua "
                                         "linha e a sua coluna, cada elemento restante perde o produto "
                                         "do elemento da sua linha na coluna do 1 pelo da sua coluna na "
                                         "linha do 1, e o determinante leva o sinal de (−1) elevado à "
                                         "soma dos índices do 1, que vai marcado. ")
                + (chioStopOrder(a.order) == 3 ? "Até a ordem 3, e então a regra de Sarrus."
                                               : "Até a ordem 2, e então a regra da matriz 2 × 2.")) }));
    else if (a.order == 2)
        out.push_back(sentence({ words("Na ordem 2, a regra da matriz 2 × 2 basta.") }));
    // The last step has no successor and passes null. The pointers lead into r.steps, which stays
    // unchanged until the telling is done.
    for (std::size_t k = 0; k < r.steps.size(); ++k)
        chioStep(r.steps[k], int(k), k + 1 < r.steps.size() ? &r.steps[k + 1] : nullptr);
    chioEnd(r);
    result(r.determinant, "pela regra de Chió");
    return std::move(out);
}

// The last matrix's determinant, and the steps' factors back to det(A).
void Teller::chioEnd(const ChioReduction& r)
{
    // The number of steps is also the index of the last matrix's letter: none leaves A, one gives
    // B.
    const int last = int(r.steps.size());
    const std::string name = letterOf(last);
    // The telling can end in three ways: a first row of zeros, the rule for order 2 or 3 on the
    // last matrix, or a given matrix of order 1, whose determinant is its element.
    if (r.zeroRow) {
        out.push_back(sentence({ words("A linha 1 de " + name + " só tem zeros, e nenhum elemento é 1: "),
            det(name), symbol("="), number(0), words(".") }));
    } else if (r.finish) {
        const RationalMatrix& m = r.last;
        const SarrusRule& rule = *r.finish;
        out.push_back(heading(
            { words(rule.order == 3 ? "Regra de Sarrus em " + name : "Regra da matriz 2 × 2 em " + name) }));
        StepSentence s { det(name), symbol("=") };
        inOneLine(s, rule, m);
        out.push_back(sentence(std::move(s)));
    } else if (a.order == 1) {
        out.push_back(sentence({ words("Ordem 1: "), det("A"), symbol("="), element("a", 0, 0), symbol("="),
            number(r.determinant), words(".") }));
    }
    // Without steps the last matrix is A itself, and the sentence would only say det(A) = det(A).
    if (!r.steps.empty()) {
        StepSentence back { det("A"), symbol("=") };
        // The chain is written twice, first ending in the determinant's name, then in its value.
        // One step with factor 4, sign −1 and det(B) = −15 reads det(A) = 4·(−1)·det(B) =
        // 4·(−1)·(−15) = 60.
        for (const ChioStep& step : r.steps) {
            if (step.divided.order > 0) {
                back.push_back(operand(step.factor));
                back.push_back(symbol("·"));
            }
            back.push_back(operand(step.sign));
            back.push_back(symbol("·"));
        }
        back.push_back(det(name));
        back.push_back(symbol("="));
        for (const ChioStep& step : r.steps) {
            if (step.divided.order > 0) {
                back.push_back(operand(step.factor));
                back.push_back(symbol("·"));
            }
            back.push_back(operand(step.sign));
            back.push_back(symbol("·"));
        }
        back.push_back(operand(r.lastDeterminant));
        back.push_back(symbol("="));
        back.push_back(number(r.determinant));
        out.push_back(sentence(std::move(back)));
    }
}

// The matrix as read, or the sentence that says why there is none.
std::optional<RationalMatrix> readFor(const EliminationTrace& t, std::vector<StepBlock>& out)
{
    // Keeps a contract methodBlocks depends on: either a matrix is returned and `out` is
    // untouched, or nullopt is returned and one sentence has been added. The order is tested
    // before the cells are read by it.
    if (t.order <= 0) {
        out.push_back(sentence({ words("A ordem "), piece(Kind::Quote, t.orderText),
            words(" não dá uma matriz: não há determinante a calcular.") }));
        return std::nullopt;
    }
    const ExactMatrix read = readExactMatrix(t.start, t.order, t.separator);
    switch (read.outcome) {
    case ExactMatrix::Outcome::Unreadable: {
        const std::string& text = t.cell(t.start, read.row, read.col);
        StepSentence s { words("A célula da linha " + ordinal(read.row) + ", coluna " + ordinal(read.col)) };
        // An empty cell is told in words, since quoting it would show a pair of quotation marks
        // with nothing inside.
        if (text.empty()) {
            s.push_back(words(" está vazia"));
        } else {
            s.push_back(words(", "));
            s.push_back(piece(Kind::Quote, text));
            s.push_back(words(", não é um número"));
        }
        s.push_back(words(": não há matriz a calcular."));
        out.push_back(sentence(std::move(s)));
        return std::nullopt;
    }
    case ExactMatrix::Outcome::TooLarge:
        out.push_back(sentence({ words("Os textos da matriz são longos demais, ou os seus valores distantes "
                                       "demais de 1, para o cálculo exato aqui.") }));
        return std::nullopt;
    case ExactMatrix::Outcome::Value:
        break;
    }
    return rationalMatrix(read.values, t.order);
}

} // namespace

// The same wording laplaceOpening uses, shared so that a caller can give the reason outside the
// steps: "a linha 2 tem dois zeros".
std::string mostZerosReason(MatrixLine line, int zeros)
{
    return "a " + lineName(line) + " tem " + zerosWords(zeros);
}

MatrixLine defaultLine(const EliminationTrace& trace)
{
    // Where no matrix can be read, the answer is a default MatrixLine and no error; the reason is
    // told by methodBlocks.
    if (trace.order <= 0)
        return {};
    // Tested before the reading, so that texts found too long are not turned into fractions just
    // to suggest a line.
    if (holdsTooLongText(trace.start))
        return {};
    const ExactMatrix read = readExactMatrix(trace.start, trace.order, trace.separator);
    return read.fits() ? mostZerosLine(rationalMatrix(read.values, trace.order)) : MatrixLine {};
}

std::vector<StepBlock> methodBlocks(const EliminationTrace& trace, const MethodOptions& options)
{
    std::vector<StepBlock> out;
    // Lives in this function for as long as the Teller that refers to it.
    const std::optional<RationalMatrix> matrix = readFor(trace, out);
    if (!matrix)
        return out;
    Teller teller(trace, *matrix);
    switch (options.method) {
    case StepMethod::Sarrus:
        return teller.sarrus();
    case StepMethod::Laplace:
        return teller.laplace(options.line);
    case StepMethod::Chio:
        return teller.chio();
    case StepMethod::Elimination:
        // Elimination is not told here: the list goes back empty, as readFor adds nothing when it
        // succeeds.
        break;
    }
    return out;
}

} // namespace core
