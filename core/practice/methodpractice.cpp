/*
 * Runs a determinant exercise as a list of stages, each holding fields with an exact expected
 * value, ready-made hints and the student's record. Sarrus and Chió build their stages in the
 * constructor, while Laplace builds its single stage only once chooseLine has accepted a line.
 * From there current_ is the position: check or show marks a stage passed, next moves on only from
 * a passed stage, and the index one past the last stage means that the determinant is asked. The
 * expected values and the worked texts come from the same expansion_ or reduction_, so these must
 * be filled before the stages are built. The counts kept on the way feed summary and workedText.
 */
#include "core/practice/methodpractice.h"

#include "core/methods/sarrus.h"
#include "core/steps/notation.h"

#include <algorithm>
#include <utility>

namespace core {

namespace {

// Takes more than one byte in UTF-8, so it has to be a string and cannot be a char.
const std::string kMinus = "\u2212";

// x₃₂ from row and column counted from 0, as every name of the steps and the practice.
std::string indexed(const std::string& letter, int row, int col)
{
    return elementName(letter, row, col);
}

// v₁ + v₂ − v₃: each value after the first with its sign as the operation.
std::string signedSum(const std::vector<mpq_class>& values)
{
    std::string out;
    // The first value keeps its sign inside its own text. Later ones are written by absolute value
    // after the operator, so 3, −2, 5 reads "3 − 2 + 5" and not "3 + −2 + 5". A zero takes the
    // plus, and an empty list gives an empty text.
    for (std::size_t i = 0; i < values.size(); ++i)
        out += i == 0 ? formulaValue(values[i])
                      : (sgn(values[i]) < 0 ? " " + kMinus + " " : " + ") + formulaValue(abs(values[i]));
    return out;
}

// The cofactor's sign as a power, from indices counted from 0: row 0, column 1 gives "(−1)^(1+2)".
// Adding 1 to both leaves the parity of the sum, and so the sign, unchanged.
std::string sign(int row, int col)
{
    return "(" + kMinus + "1)^(" + std::to_string(row + 1) + "+" + std::to_string(col + 1) + ")";
}

std::string lineName(MatrixLine line)
{
    return (line.column ? "coluna " : "linha ") + std::to_string(line.index + 1);
}

std::string zerosWords(int zeros)
{
    static const char* const counts[]
        = { "nenhum", "um", "dois", "três", "quatro", "cinco", "seis", "sete", "oito", "nove", "dez" };
    // The range test keeps the index inside the table; larger counts are written in digits.
    return (zeros >= 0 && zeros <= 10 ? std::string(counts[zeros]) : std::to_string(zeros))
        + (zeros == 1 ? " zero" : " zeros");
}

std::string plural(int count, const std::string& one, const std::string& many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Step 0 is a, step 1 is b, and so on by character arithmetic, with no check past z. Chió's
// matrices and their elements share the letter, in upper and lower case.
std::string letterOf(int step, bool upper)
{
    return std::string(1, char((upper ? 'A' : 'a') + step));
}

std::string product(const std::vector<mpq_class>& factors)
{
    std::string out;
    for (std::size_t i = 0; i < factors.size(); ++i)
        out += (i > 0 ? "\u00B7" : "") + formulaFactor(factors[i]);
    return out;
}

// One line of text with rows parted by semicolons: 1, 2 over 3, 4 gives "[1 2; 3 4]".
std::string rowsOf(const RationalMatrix& m)
{
    std::string out;
    for (int r = 0; r < m.order; ++r) {
        out += r > 0 ? "; " : "";
        for (int c = 0; c < m.order; ++c)
            out += (c > 0 ? " " : "") + formulaValue(m.at(r, c));
    }
    return "[" + out + "]";
}

} // namespace

std::string practiceRefusal(PracticeMethod method, int order)
{
    // The constant's first two characters are cut because the sentence brings its own opening "A
    // ". Sarrus is tested before the general order check, so its text comes first when both would
    // apply.
    if (method == PracticeMethod::Sarrus && !sarrusApplies(order))
        return "A " + std::string(kSarrusOrders.substr(2)) + " (e a regra 2 × 2, à ordem 2).";
    return order < 1 ? "Não há matriz." : std::string();
}

// Three cases: all right, nothing wrong but something approximate, and something wrong. The
// approximate ones are appended to whichever came out, so 2 wrong and 1 approximate of 6 products
// read "2 de 6 produtos errados, 1 aproximado". The fixed masculine endings fit since produto,
// menor and elemento are all masculine; another noun would need its gender handled here.
std::string MethodCheck::count() const
{
    const int n = int(entries.size());
    const std::string many = noun == "menor" ? "menores" : noun + "s";
    std::string out;
    if (wrong == 0 && approximate == 0)
        out = n == 1 ? "O " + noun + " está certo" : "Todos os " + std::to_string(n) + " " + many + " certos";
    else if (wrong == 0)
        out = n == 1 ? "O " + noun + " não está errado" : "Nenhum " + noun + " errado";
    else
        out = std::to_string(wrong) + " de " + std::to_string(n) + " " + (n == 1 ? noun : many) + " "
            + (wrong == 1 ? "errado" : "errados");
    if (approximate > 0)
        out += ", " + plural(approximate, "aproximado", "aproximados");
    return out;
}

MethodPractice::MethodPractice(PracticeMethod method, std::vector<mpq_class> matrix, int order)
    : method_(method)
    , start_(rationalMatrix(std::move(matrix), order))
{
    // The order tested is that of the matrix already stored in start_, not the argument. On
    // refusal start_ goes back to its default and no stage is built, so the builders below can
    // rely on a matrix their method applies to.
    if (!practiceRefusal(method, start_.order).empty()) {
        start_ = {};
        return;
    }
    switch (method) {
    case PracticeMethod::Sarrus:
        buildSarrus();
        break;
    case PracticeMethod::Laplace:
        // No line is chosen yet, so this expansion only supplies the determinant. chooseLine
        // replaces it with the one along the student's line and then builds the stage.
        expansion_ = laplaceExpansion(start_);
        determinant_ = expansion_.determinant;
        break;
    case PracticeMethod::Chio:
        buildChio();
        break;
    }
}

std::string MethodPractice::noun() const
{
    switch (method_) {
    case PracticeMethod::Sarrus:
        return "produto";
    case PracticeMethod::Laplace:
        return "menor";
    case PracticeMethod::Chio:
        break;
    }
    return "elemento";
}

void MethodPractice::buildSarrus()
{
    // Dereferenced without a test: the constructor has already refused the orders Sarrus does not
    // cover.
    const SarrusRule rule = *sarrusRule(start_);
    determinant_ = rule.determinant;
    Stage s;
    s.title = rule.order == 3
        ? "Regra de Sarrus: os seis produtos, na primeira linha os da diagonal principal e "
          "das suas paralelas (somados), na segunda os da diagonal secundária e das suas "
          "paralelas (subtraídos)"
        : "Regra da matriz 2 × 2: o produto da diagonal principal e o da diagonal "
          "secundária";
    s.rows = 2;
    // The layout follows the two lists: order 3 has three products in each, order 2 has one.
    s.columns = rule.order == 3 ? 3 : 1;
    // Added products first, then subtracted, because fields are laid out by row and the title
    // promises that order of rows.
    for (const auto* list : { &rule.added, &rule.subtracted })
        for (const DiagonalProduct& p : *list) {
            Field f;
            std::vector<mpq_class> factors;
            for (const auto& [r, c] : p.entries) {
                f.name += (f.name.empty() ? "" : "\u00B7") + indexed("a", r, c);
                factors.push_back(start_.at(r, c));
            }
            f.value = p.value;
            // The second hint repeats the first and adds the value; check uses this second one as
            // the text beside an entry.
            f.hints = { f.name + " = " + product(factors),
                f.name + " = " + product(factors) + " = " + formulaValue(p.value) };
            s.fields.push_back(std::move(f));
        }
    stages_.push_back(std::move(s));
}

// A call when no line is awaited, or with an index outside the matrix, changes nothing and returns
// an empty message. Otherwise line_ and expansion_ are set before buildLaplace, which reads both.
LineCheck MethodPractice::chooseLine(MatrixLine line)
{
    LineCheck result;
    if (!linePending() || line.index < 0 || line.index >= start_.order)
        return result;
    line_ = line;
    lineChosen_ = true;
    expansion_ = laplaceExpansion(start_, line);
    const int zeros = expansion_.zeros, most = expansion_.mostZerosCount;
    // Counts are compared, not lines, so a tie is as good as the line named as best: with two
    // lines of 2 zeros each, either gets "Certo".
    result.mostZeros = zeros == most;
    if (result.mostZeros) {
        result.message = "Certo: a " + lineName(line) + " tem " + zerosWords(zeros)
            + (most > 0 ? ", o máximo de zeros numa linha ou coluna."
                        : ", e nenhuma linha ou coluna tem zeros.");
        lineNote_ = "Desenvolvimento pela " + lineName(line) + ".";
    } else {
        result.message = "Aceito: a " + lineName(line) + " tem " + zerosWords(zeros) + "; a "
            + lineName(expansion_.mostZeros) + ", com " + zerosWords(most) + ", daria menos contas.";
        lineNote_ = "Desenvolvimento pela " + lineName(line) + " (a " + lineName(expansion_.mostZeros)
            + " tem mais zeros).";
    }
    buildLaplace();
    return result;
}

void MethodPractice::buildLaplace()
{
    stages_.clear();
    current_ = 0;
    Stage s;
    std::string skipped;
    for (const LaplaceTerm& t : expansion_.terms) {
        // A zero element makes its term vanish whatever the minor is, so no field is asked for it;
        // the title names it instead.
        if (t.skipped) {
            skipped += (skipped.empty() ? "" : ", ") + indexed("a", t.row, t.col) + " = 0";
            continue;
        }
        Field f;
        f.name = indexed("D", t.row, t.col);
        f.value = t.minorDeterminant;
        const std::string without = "a matriz sem a linha " + std::to_string(t.row + 1) + " e a coluna "
            + std::to_string(t.col + 1);
        // The lone "d" runs into the article that opens the next part, giving "da matriz sem a
        // linha…". A matrix of order 1 leaves a minor without entries, hence the "[]" below.
        f.hints = { f.name + ": o determinante d" + without,
            f.name + " = det " + (t.minor.order > 0 ? rowsOf(t.minor) : "[]"),
            f.name + " = " + formulaValue(t.minorDeterminant) };
        // Prepares the note for a student who types the cofactor instead of the minor. With minor
        // 5 in row 1, column 2, the sign is −1 and −5 is recognised. A zero minor is left out
        // because its negative is the right answer.
        if (t.sign < 0 && sgn(t.minorDeterminant) != 0) {
            f.wrongSign = -t.minorDeterminant;
            f.wrongSignNote = f.name + " é o menor, sem sinal; o sinal do cofator "
                + indexed("A", t.row, t.col) + " é " + sign(t.row, t.col) + " = " + kMinus + "1";
        }
        s.fields.push_back(std::move(f));
    }
    determinant_ = expansion_.determinant;
    // A line of zeros leaves nothing to ask. With no stage, atEnd holds at once and the student
    // goes straight to the determinant.
    if (s.fields.empty())
        return;
    s.title = "Teorema de Laplace pela " + lineName(line_) + ": o menor de cada termo";
    if (!skipped.empty())
        s.title += " (" + skipped + ": "
            + (s.fields.size() + 1 == expansion_.terms.size() ? "o seu termo fica" : "os seus termos ficam")
            + " de fora)";
    s.columns = int(s.fields.size());
    stages_.push_back(std::move(s));
}

// Each step removes the row and column of an element equal to 1 and makes one stage out of the
// smaller matrix. Letters advance with the steps: step 0 goes from A to B, step 1 from B to C.
// When no element is 1, row 1 is divided first and the divided matrix takes a prime, so the
// formulas then speak of a′ and not a.
void MethodPractice::buildChio()
{
    reduction_ = chioReduction(start_);
    determinant_ = reduction_.determinant;
    const int count = int(reduction_.steps.size());
    for (int k = 0; k < count; ++k) {
        const ChioStep& step = reduction_.steps[std::size_t(k)];
        const bool divided = step.divided.order > 0;
        const std::string from = letterOf(k, false) + (divided ? "′" : ""), to = letterOf(k + 1, false);
        const std::string matrix = letterOf(k, true) + (divided ? "′" : "");
        const int p = step.row, q = step.col;
        Stage s;
        s.title = "Etapa " + std::to_string(k + 1) + " de " + std::to_string(count) + ": ";
        if (divided)
            s.title += "nenhum elemento é 1; com a linha 1 dividida por " + indexed(letterOf(k, false), p, q)
                + " = " + formulaValue(step.factor) + ", det(" + letterOf(k, true)
                + ") = " + formulaValue(step.factor) + "·det(" + matrix + "); ";
        s.title += "sem a linha " + std::to_string(p + 1) + " e a coluna " + std::to_string(q + 1) + " de "
            + matrix + " (" + indexed(from, p, q) + " = 1, sinal " + sign(p, q) + " = "
            + formulaValue(step.sign) + "), a matriz " + letterOf(k + 1, true) + " com " + to + "ᵢⱼ = " + from
            + "ᵢⱼ " + kMinus + " " + from + "ᵢ" + subscriptNumber(q + 1) + "\u00B7" + from
            + subscriptNumber(p + 1) + "ⱼ";
        // The matrix after any division. The numbers in the hints must come from this one, as the
        // names with a prime refer to it.
        const RationalMatrix& m = step.reducedFrom();
        s.rows = s.columns = step.reduced.order;
        // i and j run over the old matrix and skip the pivot's row and column, while r and c count
        // only what is kept and name the new element. With the 1 in row 1, column 2 of an order 3
        // matrix, i = 1 and j = 2 give r = 0 and c = 1: b₁₂ = a₂₃ − a₂₂·a₁₃.
        int r = 0;
        for (int i = 0; i < m.order; ++i) {
            if (i == p)
                continue;
            int c = 0;
            for (int j = 0; j < m.order; ++j) {
                if (j == q)
                    continue;
                Field f;
                f.name = indexed(to, r, c);
                f.value = step.reduced.at(r, c);
                const std::string formula = f.name + " = " + indexed(from, i, j) + " " + kMinus + " "
                    + indexed(from, i, q) + "\u00B7" + indexed(from, p, j);
                f.hints = { formula,
                    formula + " = " + formulaValue(m.at(i, j)) + " " + kMinus + " "
                        + formulaFactor(m.at(i, q)) + "\u00B7" + formulaFactor(m.at(p, j)),
                    f.name + " = " + formulaValue(f.value) };
                s.fields.push_back(std::move(f));
                ++c;
            }
            ++r;
        }
        stages_.push_back(std::move(s));
    }
}

std::string MethodPractice::title() const
{
    if (empty())
        return {};
    if (linePending())
        return "Teorema de Laplace: escolha a linha ou coluna do desenvolvimento";
    return atEnd() ? "O determinante" : stage().title;
}

// For Chió the matrix shrinks with the stages, and past the last stage it is the one whose
// determinant remains to be worked out. Sarrus and Laplace, and a Chió reduction without steps,
// stay on the starting matrix.
const RationalMatrix& MethodPractice::before() const
{
    if (method_ == PracticeMethod::Chio && current_ < stageCount())
        return reduction_.steps[std::size_t(current_)].reducedFrom();
    if (method_ == PracticeMethod::Chio && !reduction_.steps.empty())
        return reduction_.last;
    return start_;
}

int MethodPractice::answerRows() const
{
    // stage() indexes stages_ unchecked, and there is no current element at the end or while the
    // line is pending. This same guard stands before the other uses of it.
    return atEnd() || linePending() ? 0 : stage().rows;
}

int MethodPractice::answerColumns() const
{
    return atEnd() || linePending() ? 0 : stage().columns;
}

std::vector<std::string> MethodPractice::names() const
{
    std::vector<std::string> out;
    if (atEnd() || linePending())
        return out;
    for (const Field& f : stage().fields)
        out.push_back(f.name);
    return out;
}

MethodCheck MethodPractice::check(const std::vector<std::string>& typed, char separator)
{
    MethodCheck result;
    result.noun = noun();
    if (atEnd() || linePending())
        return result;
    Stage& s = stage();
    // Resizing sets the marks up on the first check and leaves them alone on later ones, so an
    // early mistake is still remembered after it is corrected.
    s.wrongOnce.resize(s.fields.size(), false);
    for (std::size_t i = 0; i < s.fields.size(); ++i) {
        const Field& f = s.fields[i];
        // Fewer texts than fields is allowed; the rest are checked as empty.
        const std::string text = i < typed.size() ? typed[i] : std::string();
        EntryCheck entry = checkEntry(
            f.name, text, f.value, f.hints.size() > 1 ? f.hints[1] : f.hints.front(), separator, false);
        // The general hint gives way to the sign note only when the typed value is exactly the
        // minor's negative.
        if (entry.mark == Mark::Wrong && !f.wrongSignNote.empty()) {
            const auto value = readAnswer(text, separator);
            if (value && *value == f.wrongSign) {
                entry.note = f.wrongSignNote;
                entry.hint = f.wrongSignNote;
            }
        }
        result.wrong += entry.mark == Mark::Wrong || entry.mark == Mark::Unreadable ? 1 : 0;
        result.approximate += entry.mark == Mark::Approximate ? 1 : 0;
        // Approximate and unreadable answers are remembered here too, not just wrong ones.
        if (entry.mark != Mark::Right)
            s.wrongOnce[i] = true;
        result.entries.push_back(std::move(entry));
    }
    s.answer = typed;
    s.passed = result.right();
    // Once the answers were shown, typing them back passes the stage but no longer earns
    // everRight; one earned before showing is kept.
    s.everRight = s.everRight || (s.passed && !s.shown);
    s.last = result;
    return result;
}

std::vector<std::string> MethodPractice::show()
{
    std::vector<std::string> out;
    if (atEnd() || linePending())
        return out;
    Stage& s = stage();
    for (const Field& f : s.fields)
        out.push_back(fractionText(f.value));
    s.answer = out;
    s.shown = true;
    s.passed = true;
    // The earlier check no longer describes the answers now in place, and hint would otherwise
    // pick its field from it.
    s.last.reset();
    return out;
}

std::string MethodPractice::hint()
{
    // Counted before the cases part, so hints on the line and on the determinant count as well.
    ++hints_;
    if (linePending()) {
        const MatrixLine best = bestLine();
        return "Cada zero da linha ou coluna é um termo a menos: a " + lineName(best) + " tem "
            + zerosWords(zerosIn(start_, best)) + ".";
    }
    if (atEnd())
        return determinantHint() + ".";
    Stage& s = stage();
    // The first field serves when the stage has no check yet or the last one found everything
    // right.
    int field = 0;
    if (s.last)
        for (std::size_t i = 0; i < s.last->entries.size(); ++i)
            if (s.last->entries[i].mark != Mark::Right) {
                field = int(i);
                break;
            }
    // The same field's hints go a step further each time.
    s.hintsGiven = field == s.hintField ? s.hintsGiven + 1 : 0;
    s.hintField = field;
    const std::vector<std::string>& hints = s.fields[std::size_t(field)].hints;
    // The step is capped at the last hint: with three hints, four requests in a row for one field
    // give the first, second, third and third again. Moving to another field starts from its
    // first.
    return hints[std::size_t(std::min<int>(s.hintsGiven, int(hints.size()) - 1))] + ".";
}

// Stores what is typed without judging it; passed and the last check stay as they were.
void MethodPractice::keep(std::vector<std::string> typed)
{
    if (!atEnd() && !linePending())
        stage().answer = std::move(typed);
}

const std::vector<std::string>& MethodPractice::answer() const
{
    static const std::vector<std::string> none;
    return atEnd() || linePending() ? none : stage().answer;
}

bool MethodPractice::canGoOn() const
{
    return !atEnd() && !linePending() && stage().passed;
}

void MethodPractice::changed()
{
    // Only the pass is withdrawn, so the stage must be checked again before going on. everRight
    // and wrongOnce survive for the summary.
    if (!atEnd() && !linePending())
        stage().passed = false;
}

void MethodPractice::next()
{
    // The index may reach stageCount(), and that is the state in which the determinant is asked.
    if (canGoOn())
        ++current_;
}

void MethodPractice::back()
{
    if (current_ > 0) {
        --current_;
    } else if (method_ == PracticeMethod::Laplace && lineChosen_) {
        // From the first stage Laplace returns to the choice of line. The stage belongs to the old
        // line, so it goes, together with its answers and marks; stepping back between stages
        // keeps them.
        lineChosen_ = false;
        stages_.clear();
    }
}

mpq_class MethodPractice::determinant() const
{
    return determinant_;
}

std::string MethodPractice::determinantHint() const
{
    std::string out = "det A = ";
    switch (method_) {
    case PracticeMethod::Sarrus: {
        const SarrusRule rule = *sarrusRule(start_);
        const auto values = [](const std::vector<DiagonalProduct>& list) {
            std::vector<mpq_class> v;
            for (const DiagonalProduct& p : list)
                v.push_back(p.value);
            return v;
        };
        // Only order 3 has sums to spell out. The numbers 1 to 9 by row end in "225 − 225 = 0"; in
        // order 2 each sum is a single product, already shown by the next step.
        if (rule.order == 3)
            out += "(" + signedSum(values(rule.added)) + ") " + kMinus + " ("
                + signedSum(values(rule.subtracted)) + ") = ";
        out += formulaValue(rule.addedSum) + " " + kMinus + " " + formulaFactor(rule.subtractedSum);
        break;
    }
    case PracticeMethod::Laplace: {
        std::vector<mpq_class> products;
        std::string terms;
        for (const LaplaceTerm& t : expansion_.terms) {
            if (t.skipped)
                continue;
            terms += (terms.empty() ? "" : " + ") + formulaFactor(t.element) + "\u00B7" + sign(t.row, t.col)
                + "\u00B7" + formulaFactor(t.minorDeterminant);
            products.push_back(t.product);
        }
        // Every term was skipped, so there is no sum to write and the text ends here, without the
        // common ending below.
        if (products.empty())
            return out + "0: a " + lineName(expansion_.line) + " só tem zeros";
        out += terms + " = " + signedSum(products);
        break;
    }
    case PracticeMethod::Chio: {
        // The reduction stopped at a zero first row, so the determinant is 0 and no last
        // determinant is quoted. The number of steps done gives the letter of the matrix where it
        // stopped.
        if (reduction_.zeroRow)
            return out + "0: a linha 1 de " + letterOf(int(reduction_.steps.size()), true)
                + " só tem zeros e nenhum elemento é 1";
        std::string factors;
        // Collects what each step took out of the determinant: the divisor, if row 1 was divided,
        // and the sign of the 1's position. Each factor ends in a dot because det of the last
        // matrix follows.
        for (std::size_t k = 0; k < reduction_.steps.size(); ++k) {
            const ChioStep& step = reduction_.steps[k];
            if (step.divided.order > 0)
                factors += formulaFactor(step.factor) + "\u00B7";
            factors += sign(step.row, step.col) + "\u00B7";
        }
        const std::string last = letterOf(int(reduction_.steps.size()), true);
        out += factors + "det(" + last + "), det(" + last + ") = " + formulaValue(reduction_.lastDeterminant)
            + (reduction_.last.order == 3        ? " pela regra de Sarrus"
                    : reduction_.last.order == 2 ? " pela regra 2 × 2"
                                                 : "");
        // Names det A again so that the value added by the shared return reads as its own
        // equation, not as part of the last matrix's.
        out += "; det A";
        break;
    }
    }
    return out + " = " + formulaValue(determinant_);
}

DeterminantCheck MethodPractice::checkDeterminant(std::string_view text, char separator)
{
    DeterminantCheck result;
    // Before the end a call is not counted as a try and returns an empty result.
    if (!atEnd())
        return result;
    ++determinantTries_;
    determinantTyped_ = std::string(text);
    result.entry = checkEntry("det A", std::string(text), determinant_, determinantHint(), separator, false);
    const auto value = readAnswer(text, separator);
    if (result.entry.mark == Mark::Wrong && value) {
        // A wrong sign in one term turns +p into −p and moves the sum by 2p. With products 6, −4
        // and 3 the determinant is 5, and the second sign mistaken gives 5 + 8 = 13. Zero products
        // are passed over, since their sign changes nothing.
        if (method_ == PracticeMethod::Laplace)
            for (const LaplaceTerm& t : expansion_.terms)
                if (!t.skipped && sgn(t.product) != 0 && *value == determinant_ - 2 * t.product) {
                    result.entry.note = "o sinal do cofator " + indexed("A", t.row, t.col) + " é "
                        + sign(t.row, t.col) + " = " + (t.sign < 0 ? kMinus + "1" : "1");
                    break;
                }
        // The note on a single cofactor wins over the general one. Both fit when one term alone is
        // not zero: with the determinant 7 from one product, −7 matches either test.
        if (result.entry.note.rfind("o sinal do cofator", 0) != 0 && sgn(determinant_) != 0
            && *value == -determinant_) {
            result.signOnly = true;
            result.entry.note = method_ == PracticeMethod::Chio
                ? "o sinal; cada etapa leva o sinal (" + kMinus + "1)^(p+q) do 1 escolhido"
                : "o sinal";
        }
    }
    // Stays true once reached; a later wrong try does not undo it.
    solved_ = solved_ || result.entry.mark == Mark::Right;
    return result;
}

std::string MethodPractice::summary() const
{
    int shown = 0, corrected = 0, done = 0;
    for (const Stage& s : stages_) {
        // A stage counts as done if it was ever right or shown, even when later edits withdrew its
        // pass.
        if (!s.passed && !s.shown && !s.everRight)
            continue;
        ++done;
        shown += s.shown ? 1 : 0;
        // Marks count as corrected errors only if the student got the stage right unaided;
        // mistakes in a stage that was merely shown are not added.
        if (s.everRight)
            corrected += int(std::count(s.wrongOnce.begin(), s.wrongOnce.end(), true));
    }
    if (solved_)
        corrected += determinantTries_ - 1;
    std::string out = solved_ ? "Exercício resolvido: det A = " + formulaValue(determinant_) + ".\n"
                              : "O determinante ainda não foi conferido certo.\n";
    if (!lineNote_.empty())
        out += lineNote_ + "\n";
    out += "Etapas: " + std::to_string(done) + " de " + std::to_string(stageCount()) + ".\n";
    out += "Erros corrigidos: " + std::to_string(corrected) + ".\n";
    out += "Dicas: " + std::to_string(hints_) + ".\n";
    out += "Etapas mostradas: " + std::to_string(shown) + ".";
    return out;
}

std::string MethodPractice::workedText() const
{
    // Indexed by the enum's value, so the order here must follow PracticeMethod.
    static const char* const titles[] = { "Regra de Sarrus", "Teorema de Laplace", "Regra de Chió" };
    const int n = start_.order;
    std::string out = std::string(titles[int(method_)]) + ", matriz " + std::to_string(n) + " \u00D7 "
        + std::to_string(n) + ":\n";
    for (int r = 0; r < n; ++r) {
        out += " ";
        for (int c = 0; c < n; ++c)
            out += " " + formulaValue(start_.at(r, c));
        out += "\n";
    }
    if (!lineNote_.empty())
        out += lineNote_ + "\n";
    for (const Stage& s : stages_) {
        // Shown comes first, so a stage revealed and then checked right is still reported as
        // "mostrada".
        const std::string state = s.shown ? "mostrada"
            : s.passed                    ? "certa"
            : s.last                      ? "com erros"
                                          : "não conferida";
        out += "\n" + s.title + " (" + state + "):\n";
        for (std::size_t i = 0; i < s.fields.size(); ++i) {
            // Answers may be absent or shorter than the fields; what is missing prints as "?".
            const std::string typed = i < s.answer.size() ? s.answer[i] : std::string();
            out += "  " + s.fields[i].name + " = " + (typed.empty() ? "?" : typed) + "\n";
        }
    }
    // The full working with its value is written whether or not the exercise was solved.
    out += "\nDeterminante: " + determinantHint() + "\n";
    if (determinantTries_ > 0)
        out += "  Resposta: " + determinantTyped_ + (solved_ ? " (certa)" : " (errada)") + "\n";
    return out;
}

} // namespace core
