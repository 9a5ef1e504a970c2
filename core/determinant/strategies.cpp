/*
 * Runs an elimination over a copy of the cell texts and records it as a PivotedTrace. tracePivoted
 * picks the arithmetic; traceInDigits or traceInTexts loads it and lays a view over its live
 * storage; run hands both to eliminate, whose callbacks make the Recorder fill the trace. Since
 * the view shows the cells as they stand at that moment, each snapshot has to be taken inside its
 * callback. accuracyOf then measures a trace's determinant against an exact one, and
 * compareStrategies does this for three pivoting rules.
 */
#include "core/determinant/strategies.h"

#include "core/determinant/rationalarithmetic.h"
#include "core/determinant/textarithmetic.h"
#include "core/number/numtext.h"

#include <optional>

namespace core {

namespace {

// The largest magnitude met so far.
class Largest {
public:
    void see(const mpq_class& value)
    {
        // Magnitudes are compared, so −7 after 5 replaces it and is kept as 7.
        if (!any_ || cmp(abs(value), largest_) > 0) {
            largest_ = abs(value);
            any_ = true;
        }
    }
    const mpq_class& value() const { return largest_; }

private:
    mpq_class largest_ = 0;
    bool any_ = false;
};

// What the recorder asks of the t-digit arithmetic.
class DigitsView {
public:
    DigitsView(const RationalArithmetic& a, int order, char separator)
        : a_(a)
        , n_(order)
        , separator_(separator)
    {
    }
    std::string text(const mpq_class& value) const
    {
        // Zero digits is how traceInDigits asks for exact rationals; those are shown as fractions
        // such as 7/3, with no decimal separator.
        if (a_.digits() > 0)
            return digitsText(value, a_.digits(), separator_);
        std::string fraction = value.get_str(); // lowest terms, as GMP keeps them
        return fraction;
    }
    std::string text(int r, int c) const { return text(a_.read(r, c)); }
    mpq_class value(int r, int c) const { return a_.read(r, c); }
    std::string multiplier(const mpq_class& q) const { return text(mpq_class(-q)); }
    std::string product() const { return text(a_.product()); }
    int order() const { return n_; }

private:
    const RationalArithmetic& a_;
    int n_;
    char separator_;
};

// What the recorder asks of the command's arithmetic, whose entries are the texts themselves.
class TextsView {
public:
    TextsView(const CellMatrix& m, const std::string& product, int order, char separator)
        : m_(m)
        , product_(product)
        , n_(order)
        , separator_(separator)
    {
    }
    std::string text(int r, int c) const { return m_[std::size_t(r)][std::size_t(c)]; }
    std::string text(const mpq_class& value) const { return exactText(value, 15, separator_).text; }
    mpq_class value(int r, int c) const
    {
        // A text that is no number counts as 0 here, so the Recorder's first look over the matrix
        // does not stop on it; refusing it is left to the arithmetic's own reading.
        const std::optional<mpq_class> v = readExactNumber(m_[std::size_t(r)][std::size_t(c)], separator_);
        return v ? *v : mpq_class(0);
    }
    // TextArithmetic divides the negated entry by the pivot, so the sign is turned back for
    // display: 6 below a pivot of 2 is held as −3 and shown as 3.
    std::string multiplier(const TextMultiplier<Number>& q) const
    {
        return numberText<Number>(negate(q.value), separator_);
    }
    std::string product() const { return product_; }
    int order() const { return n_; }

private:
    // References, so the texts follow each write of the arithmetic; the matrix and the product
    // must outlive the view.
    const CellMatrix& m_;
    const std::string& product_;
    int n_;
    char separator_;
};

template <class View> CellTexts cellsOf(const View& view)
{
    const int n = view.order();
    CellTexts cells;
    cells.reserve(std::size_t(n * n));
    // Row by row, the layout PivotedTrace::cell indexes: at order 3, cell (1, 2) is element 5.
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            cells.push_back(view.text(r, c));
    return cells;
}

// The engine's observer: the stages as texts, the exchanges, the failure and the largest entry.
template <class View> class Recorder : public QuietObserver {
public:
    Recorder(const View& view, PivotedTrace& trace, bool withStages)
        : view_(view)
        , t_(trace)
        , withStages_(withStages)
    {
        const int n = view.order();
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c)
                start_.see(view.value(r, c));
        // Starting from the matrix as read keeps the largest entry seen from falling below the
        // starting one, so ρ is at least 1.
        seen_ = start_;
    }

    void stageBegun(int k)
    {
        // Kept even without stages, because failed() reports it.
        stage_ = k;
        // The later callbacks write into stages.back(), so this one must come first in each stage.
        if (withStages_)
            t_.stages.push_back(PivotedStage { k, -1, -1, -1, -1, {}, {} });
    }
    void pivotChosen(int, int row, int col)
    {
        if (withStages_) {
            t_.stages.back().pivotRow = row;
            t_.stages.back().pivotCol = col;
        }
    }
    void rowsExchanged(int, int, int b)
    {
        // Counted with or without stages: the determinant's sign depends on it.
        ++t_.rowExchanges;
        if (withStages_)
            t_.stages.back().rowExchange = b;
    }
    void columnsExchanged(int, int, int b)
    {
        ++t_.columnExchanges;
        if (withStages_)
            t_.stages.back().columnExchange = b;
    }
    template <class M> void multiplier(int, int row, const M& q)
    {
        if (withStages_)
            t_.stages.back().operations.push_back({ row, view_.multiplier(q) });
    }
    // Reads the cell back from the storage, so ρ is built on the values the arithmetic keeps after
    // its rounding.
    void entryWritten(int r, int c) { seen_.see(view_.value(r, c)); }
    void stageEnded(int)
    {
        if (withStages_)
            t_.stages.back().after = cellsOf(view_);
    }
    void factorMultiplied(int) { t_.partials.push_back(view_.product()); }
    void failed(FailureKind kind, const Error& error, int row, int col, bool inProduct)
    {
        t_.failure = kind;
        t_.message = error.message();
        t_.row = row;
        t_.col = col;
        t_.inProduct = inProduct;
        // A failure in the product belongs to no stage, though stage_ still holds the last one
        // begun.
        t_.failedStage = inProduct ? -1 : stage_;
        if (withStages_ && !inProduct && !t_.stages.empty())
            t_.stages.back().after = cellsOf(view_);
    }

    // ρ, once the elimination is over.
    void finish(char separator) const
    {
        // With only zeros at the start the quotient below would divide by zero; after a failure
        // the three texts stay empty.
        if (sgn(start_.value()) == 0 || t_.failure != FailureKind::None)
            return;
        t_.largestStart = view_.text(start_.value());
        t_.largestSeen = view_.text(seen_.value());
        // The quotient comes from the values themselves, not from the two texts above: 4 at the
        // start and 10 at the most give 2.5.
        t_.growth = exactText(mpq_class(seen_.value() / start_.value()), 3, separator).text;
    }

private:
    const View& view_;
    PivotedTrace& t_;
    bool withStages_;
    int stage_ = -1;
    Largest start_;
    Largest seen_;
};

template <class A, class View>
void run(A& arithmetic, const View& view, PivotedTrace& t, bool withStages)
{
    // Built before eliminate runs, since its constructor takes the largest starting entry from the
    // still untouched matrix.
    Recorder<View> recorder(view, t, withStages);
    try {
        eliminate(arithmetic, t.order, PivotPlan { t.choice.pivoting, {}, {} }, recorder);
        // Reached only when the elimination returns, so a failed trace keeps an empty product.
        t.product = view.product();
    } catch (const Error&) {
        // Told to the recorder; the trace ends where the elimination did.
    }
    recorder.finish(t.separator);
}

// Reads all the cells before any stage, so an unreadable one ends the trace with failedStage still
// −1 and no start texts.
void traceInDigits(const CellTexts& cells, PivotedTrace& t, bool withStages)
{
    const int n = t.order;
    std::vector<mpq_class> values;
    values.reserve(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        std::optional<mpq_class> v = readExactNumber(cells[i], t.separator);
        if (!v) {
            t.failure = FailureKind::NotANumber;
            t.message = ConversionError::notAFloat(cells[i]).message();
            // Turns the index back into a cell: at order 3, element 5 is row 1, column 2.
            t.row = int(i) / n;
            t.col = int(i) % n;
            return;
        }
        values.push_back(std::move(*v));
    }
    const DigitRounding rounding = t.choice.arithmetic == LabArithmetic::Truncation ? DigitRounding::TowardZero
                                                                                     : DigitRounding::HalfAwayFromZero;
    const int digits = t.choice.arithmetic == LabArithmetic::Exact ? 0 : t.choice.digits;
    RationalArithmetic arithmetic(std::move(values), n, digits, rounding);
    const DigitsView view(arithmetic, n, t.separator);
    // Must be taken before run, which eliminates in place.
    t.start = cellsOf(view);
    run(arithmetic, view, t, withStages);
    if (t.failure == FailureKind::None) {
        // Each exchange flips the sign: two of rows and one of columns make three, so the product
        // is negated.
        const bool negative = (t.rowExchanges + t.columnExchanges) % 2 != 0;
        t.determinant = view.text(negative ? mpq_class(-arithmetic.product()) : arithmetic.product());
    }
}

// Works on its own copy of the cells. The order must not exceed MAX_ORDEM, the size of
// TextArithmetic's tables.
void traceInTexts(const CellTexts& cells, PivotedTrace& t, bool withStages)
{
    const int n = t.order;
    CellMatrix matrix;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            matrix[std::size_t(r)][std::size_t(c)] = cells[std::size_t(r * n + c)];
    // The arithmetic writes the product and the multiplier through references to these locals, and
    // the view reads the same product.
    std::string product;
    double multiplier = 0;
    TextArithmetic<Number> arithmetic(matrix, n, product, multiplier, t.separator);
    const TextsView view(matrix, product, n, t.separator);
    t.start = cells;
    run(arithmetic, view, t, withStages);
    if (t.failure == FailureKind::None)
        t.determinant = arithmetic.signedProduct((t.rowExchanges + t.columnExchanges) % 2 != 0);
}

// The value is digits × 10^exponent with the sign apart: digits 125 and exponent −2 give 125/100,
// that is 5/4.
mpq_class exactOf(const ExactDeterminant& exact)
{
    mpq_class value(mpz_class(exact.digits.empty() ? "0" : exact.digits));
    mpz_class power = 1;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(exact.exponent < 0 ? -exact.exponent : exact.exponent));
    if (exact.exponent < 0)
        value /= power;
    else
        value *= power;
    return exact.negative ? mpq_class(-value) : value;
}

} // namespace

PivotedTrace tracePivoted(
    const CellTexts& cells, int order, char separator, const LabChoice& choice, bool withStages)
{
    PivotedTrace t;
    t.choice = choice;
    t.order = order;
    t.separator = separator;
    // The trace then carries only its settings: no failure, but an empty determinant, which
    // accuracyOf takes as nothing to compare.
    if (order <= 0)
        return t;
    if (choice.arithmetic == LabArithmetic::Texts)
        traceInTexts(cells, t, withStages);
    else
        traceInDigits(cells, t, withStages);
    return t;
}

Accuracy accuracyOf(const PivotedTrace& trace, const ExactDeterminant& exact)
{
    Accuracy a;
    // An exact value of 0 is left out because the relative error divides by it.
    if (trace.determinant.empty() || exact.outcome != ExactDeterminant::Outcome::Value || exact.zero)
        return a;
    // The determinant is read from its text, so the accuracy is that of the digits shown.
    const std::optional<mpq_class> computed = readExactNumber(trace.determinant, trace.separator);
    if (!computed)
        return a;
    const mpq_class truth = exactOf(exact);
    const mpq_class relative = abs(mpq_class((*computed - truth) / truth));
    a.compared = true;
    a.relative = exactText(relative, 3, trace.separator).text;
    // The largest k up to the arithmetic's digits for which both values, each rounded to k
    // significant digits, are the same number: −2,08 against −2 is right to 1 digit.
    int k = trace.choice.significant();
    // The search must come down from the top, since agreement can be lost and regained: 1.949 and
    // 1.951 differ at 4 digits, agree at 3 (1.95), and differ again at 2 (1.9 and 2.0). The answer
    // is 3.
    while (k > 0
        && roundToDigits(*computed, k, DigitRounding::HalfAwayFromZero)
            != roundToDigits(truth, k, DigitRounding::HalfAwayFromZero))
        --k;
    a.correctDigits = k;
    return a;
}

StrategyComparison compareStrategies(const CellTexts& cells, int order, char separator, const LabChoice& choice)
{
    StrategyComparison out;
    if (order <= 0)
        return out;
    out.exact = exactDeterminant(cells, order, separator, {});
    for (Pivoting rule : { Pivoting::None, Pivoting::Partial, Pivoting::Complete }) {
        LabChoice strategy = choice;
        // Replaces the caller's own rule; the arithmetic and digits stay.
        strategy.pivoting = rule;
        StrategyRow row;
        row.rule = rule;
        row.trace = tracePivoted(cells, order, separator, strategy, false);
        // A strategy that failed still gets its row, with compared left false.
        row.accuracy = accuracyOf(row.trace, out.exact);
        out.rows.push_back(std::move(row));
    }
    return out;
}

} // namespace core
