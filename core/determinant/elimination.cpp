/*
 * Runs the determinant elimination with an observer attached and turns what the observer hears
 * into a trace of stages, row operations, partial products and any failure. A command run starts
 * from the grid and ends with its result or with the failing stage's matrix. When it stopped at a
 * zero pivot, a second run can start from that matrix with row exchanges allowed, appending its
 * stages to a copy of the first trace. The observers hold references to the trace, the working
 * matrix and the product text, so these must outlive the run.
 */
#include "core/determinant/elimination.h"

#include "core/determinant/textarithmetic.h"
#include "core/matrix/limits.h"
#include "core/number/errors.h"
#include "core/number/numtext.h"

namespace core {

namespace {

// Text that cannot be read counts as zero here, so the search for a row to exchange passes over it
// instead of throwing while a failure is being recorded.
template <NumberType N> bool nonZero(const std::string& text, char separator)
{
    try {
        return readNumber<N>(text, separator) != N(0);
    } catch (const ConversionError&) {
        return false;
    }
}

// Folds zero divided by zero into the zero pivot case; the trace's own kind field keeps the
// distinction.
TraceFailure traceFailure(FailureKind kind)
{
    switch (kind) {
    case FailureKind::NotANumber:
        return TraceFailure::Unreadable;
    case FailureKind::ZeroPivot:
    case FailureKind::InvalidOperation:
        return TraceFailure::ZeroPivot;
    case FailureKind::Overflow:
        return TraceFailure::Overflow;
    case FailureKind::None:
        break;
    }
    return TraceFailure::None;
}

// Copies the top-left n × n cells row by row, the layout EliminationTrace::cell indexes: with n =
// 3, row 1, column 2 lands at 1 · 3 + 2 = 5.
CellTexts snapshot(const CellMatrix& m, int n)
{
    CellTexts cells;
    cells.reserve(std::size_t(n) * std::size_t(n));
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            cells.push_back(m[r][c]);
    return cells;
}

// What every trace hears of the engine: the multipliers, the partial products and the failure.
template <NumberType N> class TraceObserver : public QuietObserver {
public:
    TraceObserver(EliminationTrace& trace, const std::string& product)
        : trace_(trace)
        , product_(product)
    {
    }

    void multiplier(int, int row, const TextMultiplier<N>& q)
    {
        // The operation is entered as not whole and rowReduced flips the flag, so a failure
        // partway through the row leaves it false.
        trace_.stages.back().operations.push_back({ row, q.stored, numberText<N>(q.value, trace_.separator), false });
    }
    void rowReduced(int, int) { trace_.stages.back().operations.back().whole = true; }
    void factorStarted(int) { inProduct_ = true; }
    // product_ refers to the string the arithmetic writes, so each push copies the product as it
    // stands after that factor.
    void factorMultiplied(int) { trace_.partials.push_back(product_); }
    void entryRead(int row, int col)
    {
        readRow_ = row;
        readCol_ = col;
    }

protected:
    // The failure's kind, message and cell; whether it came in the product.
    void record(FailureKind kind, const Error& error, int row, int col)
    {
        trace_.failure = traceFailure(kind);
        trace_.kind = kind;
        trace_.message = error.message();
        trace_.inProduct = inProduct_;
        // For a text that is no number the cell is the last one announced by entryRead; for other
        // kinds it is the position the engine passes.
        trace_.row = kind == FailureKind::NotANumber ? readRow_ : row;
        trace_.col = kind == FailureKind::NotANumber ? readCol_ : col;
    }

    EliminationTrace& trace_;
    const std::string& product_;
    bool inProduct_ = false;

private:
    int readRow_ = -1, readCol_ = -1;
};

// The command's own elimination, stage by stage.
template <NumberType N> class CommandTrace final : public TraceObserver<N> {
public:
    using TraceObserver<N>::TraceObserver;
    using TraceObserver<N>::trace_;

    // Runs after the order was accepted and before the elimination, so a set matrix_ also tells
    // started() that the order was fine.
    void copied(const CellMatrix& matrix, int order)
    {
        matrix_ = &matrix;
        trace_.order = order < 0 ? 0 : order;
        trace_.start = snapshot(matrix, trace_.order);
    }
    void stageBegun(int k)
    {
        trace_.stages.push_back({});
        trace_.stages.back().pivot = k;
    }
    // The stage's matrix is taken only after the last row, once the whole column is done: with
    // order 3, at row 2.
    void rowReduced(int k, int row)
    {
        TraceObserver<N>::rowReduced(k, row);
        if (row + 1 == trace_.order)
            trace_.stages.back().after = snapshot(*matrix_, trace_.order);
    }
    void factorStarted(int i)
    {
        TraceObserver<N>::factorStarted(i);
        factor_ = i;
    }

    void failed(FailureKind kind, const Error& error, int row, int col, bool inProduct)
    {
        this->record(kind, error, row, col);
        if (inProduct) {
            // In the product there is no failing stage, so the position of the diagonal factor
            // stands in for it.
            trace_.stage = factor_;
            return;
        }
        EliminationStage& stage = trace_.stages.back();
        trace_.stage = stage.pivot;
        // The matrix as the failure left it: the run ends here, so its texts are taken, not
        // copied, once the engine has let go of them (takeFailedMatrix).
        failedMatrixPending_ = stage.after.empty();
        if (trace_.failure != TraceFailure::ZeroPivot)
            return;
        const int k = stage.pivot;
        stage.zeroPivot = true;
        trace_.row = trace_.col = k;
        // Stops at the first usable row: with order 3, pivot 0 and a column reading 0, 0, 5, row 1
        // is passed over and exchangeRow becomes 2. It stays -1 if no row qualifies.
        for (int r = k + 1; r < trace_.order && trace_.exchangeRow < 0; ++r)
            if (nonZero<N>((*matrix_)[r][k], trace_.separator))
                trace_.exchangeRow = r;
    }

    bool started() const { return matrix_ != nullptr; }

    // After the run: the failing stage's matrix, moved out of the working cells, which nothing
    // reads again.
    void takeFailedMatrix(CellMatrix& matrix)
    {
        if (!failedMatrixPending_)
            return;
        failedMatrixPending_ = false;
        CellTexts& after = trace_.stages.back().after;
        after.reserve(std::size_t(trace_.order) * std::size_t(trace_.order));
        for (int r = 0; r < trace_.order; ++r)
            for (int c = 0; c < trace_.order; ++c)
                after.push_back(std::move(matrix[r][c]));
    }

private:
    const CellMatrix* matrix_ = nullptr;
    int factor_ = -1;
    bool failedMatrixPending_ = false;
};

// The continuation past a zero pivot: its stages after those the command ran.
template <NumberType N> class ContinuationTrace final : public TraceObserver<N> {
public:
    ContinuationTrace(EliminationTrace& trace, const std::string& product, const CellMatrix& matrix, int first)
        : TraceObserver<N>(trace, product)
        , matrix_(matrix)
        , first_(first)
    {
    }
    using TraceObserver<N>::trace_;

    // The stage is built aside in stage_ and joins the trace only in stageEnded.
    void stageBegun(int k)
    {
        stage_ = {};
        stage_.pivot = k;
    }
    void pivotChosen(int k, int row, int) { stage_.zeroPivot = row != k; }
    void rowsExchanged(int, int, int row)
    {
        stage_.exchangedWith = row;
        ++trace_.exchanges;
    }
    // Hides the base version, which writes to the trace's last stage; here that would be an
    // earlier stage, or none at all. The same holds for rowReduced.
    void multiplier(int, int row, const TextMultiplier<N>& q)
    {
        stage_.operations.push_back({ row, q.stored, numberText<N>(q.value, trace_.separator), false });
    }
    void rowReduced(int, int) { stage_.operations.back().whole = true; }
    void stageEnded(int)
    {
        stage_.after = snapshot(matrix_, trace_.order);
        trace_.stages.push_back(std::move(stage_));
    }

    void failed(FailureKind kind, const Error& error, int row, int col, bool)
    {
        this->record(kind, error, row, col);
        trace_.stage = trace_.stages.empty() ? first_ : trace_.stages.back().pivot;
        if (!this->inProduct_) {
            EliminationStage stage;
            stage.pivot = trace_.stage;
            stage.after = snapshot(matrix_, trace_.order);
            trace_.stages.push_back(std::move(stage));
        }
    }

private:
    const CellMatrix& matrix_;
    int first_;
    EliminationStage stage_;
};

} // namespace

template <NumberType N>
EliminationTrace traceDeterminant(std::string_view orderText, const TextGrid& grid, char separator)
{
    EliminationTrace trace;
    trace.orderText = std::string(orderText);
    trace.separator = separator;
    std::int32_t ordem = 0;
    CellMatrix matrix;
    double multiplier = 0;
    std::string det;
    CommandTrace<N> observer(trace, det);
    try {
        // The references lead to locals, so the program's own order, matrix, multiplier and
        // determinant field stay untouched.
        runDeterminant<N>(orderText, grid, separator, { ordem, matrix, multiplier, det }, observer);
        trace.determinant = det;
    } catch (const Error& error) {
        observer.takeFailedMatrix(matrix);
        // Reading and checking the order come before copied(), so an observer that never started
        // means the order was refused.
        if (!observer.started()) { // the order itself
            const bool tooLarge = dynamic_cast<const OrderTooLarge*>(&error) != nullptr;
            trace.failure = tooLarge ? TraceFailure::OrderTooLarge : TraceFailure::OrderNotInteger;
            trace.message = error.message();
        }
    }
    return trace;
}

template <NumberType N> EliminationTrace continueWithExchanges(const EliminationTrace& stopped)
{
    if (stopped.failure != TraceFailure::ZeroPivot || stopped.inProduct || stopped.stages.empty())
        return stopped;
    EliminationTrace t = stopped;
    const int n = t.order;
    // The zero pivot's stage reduced nothing: its matrix is the one the continuation starts from.
    const int first = t.stages.back().pivot;
    // Keeps the copy below within the working matrix and the starting pivot within the order.
    if (n > MAX_ORDEM || first < 0 || first >= n)
        return stopped; // no trace of the command's holds these
    CellMatrix m;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            m[r][c] = t.cell(t.stages.back().after, r, c);
    // The stopped stage is run again from its pivot, so its old record goes. Two stages, the
    // second stopped, leave one, and continuedFrom is 1.
    t.stages.pop_back();
    t.continued = true;
    t.continuedFrom = int(t.stages.size());
    t.failure = TraceFailure::None;
    t.kind = FailureKind::None;
    t.message.clear();
    t.stage = t.row = t.col = -1;
    t.partials.clear();
    std::string product;
    double multiplier = 0;
    TextArithmetic<N> arithmetic(m, n, product, multiplier, t.separator);
    // Arithmetic and observer share m and product, so snapshots and partials show what the
    // arithmetic has just written.
    ContinuationTrace<N> observer(t, product, m, first);
    try {
        const EliminationCount count
            = eliminate(arithmetic, n, PivotPlan { Pivoting::ExchangeAtZero, {}, {} }, observer, first);
        // product keeps the plain diagonal product; the sign of the exchanges goes into
        // determinant only, so one exchange flips it.
        t.product = product;
        t.determinant = arithmetic.signedProduct(count.negative());
    } catch (const Error&) {
        t.determinant.clear();
    }
    return t;
}

// The templates are defined here and only declared in the header, so each number type needs its
// instantiation for callers elsewhere to link.
#define VELQUOR_TRACE_FOR(N)                                                                                 \
    template EliminationTrace traceDeterminant<N>(std::string_view, const TextGrid&, char);                  \
    template EliminationTrace continueWithExchanges<N>(const EliminationTrace&);
VELQUOR_FOR_EACH_NUMBER_TYPE(VELQUOR_TRACE_FOR)
#undef VELQUOR_TRACE_FOR

} // namespace core
