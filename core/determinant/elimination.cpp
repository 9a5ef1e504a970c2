#include "core/determinant/elimination.h"

#include "core/number/errors.h"
#include "core/number/numtext.h"

namespace core {

namespace {

template <NumberType N> bool readable(const std::string& text, char separator)
{
    try {
        readNumber<N>(text, separator);
        return true;
    } catch (const ConversionError&) {
        return false;
    }
}

template <NumberType N> bool nonZero(const std::string& text, char separator)
{
    try {
        return readNumber<N>(text, separator) != N(0);
    } catch (const ConversionError&) {
        return false;
    }
}

template <NumberType N> class TraceBuilder final : public EliminationObserver {
public:
    TraceBuilder(EliminationTrace& trace, char separator)
        : trace_(trace)
        , separator_(separator)
    {
    }

    void copied(const CellMatrix& matrix, int order) override
    {
        matrix_ = &matrix;
        trace_.order = order < 0 ? 0 : order;
        trace_.start = snapshot();
    }
    void rowStarted(int i, int j) override
    {
        if (trace_.stages.empty() || trace_.stages.back().pivot != i)
            trace_.stages.push_back({ i, {}, {}, -1 });
        i_ = i;
        j_ = j;
        k_ = -1;
    }
    void multiplierStored(int, int j, double multiplier) override
    {
        trace_.stages.back().operations.push_back(
            { j, multiplier, numberText<N>(N(multiplier), separator_), false });
    }
    void columnStarted(int k) override { k_ = k; }
    void rowReduced(int i, int j) override
    {
        trace_.stages.back().operations.back().whole = true;
        if (j + 1 == trace_.order)
            trace_.stages.back().after = snapshot();
        i_ = i;
        j_ = -1;
    }
    void factorStarted(int i) override
    {
        inProduct_ = true;
        i_ = i;
    }
    void partialProduct(int, const std::string& text) override { trace_.partials.push_back(text); }

    bool started() const { return matrix_ != nullptr; }

    void failed(const Error& error, TraceFailure kind)
    {
        trace_.failure = kind;
        trace_.message = error.message();
        if (!matrix_)
            return; // the order itself
        trace_.inProduct = inProduct_;
        trace_.stage = i_;
        if (inProduct_) {
            trace_.row = trace_.col = i_;
            return;
        }
        if (!trace_.stages.empty() && trace_.stages.back().after.empty())
            trace_.stages.back().after = snapshot();
        const CellMatrix& m = *matrix_;
        const int i = i_, j = j_, k = k_;
        if (k < 0) {
            // Before the multiplier: the element below the pivot, then the pivot, then the division.
            trace_.row = j;
            trace_.col = i;
            if (kind == TraceFailure::Unreadable && readable<N>(m[j][i], separator_))
                trace_.row = i;
            if (kind == TraceFailure::ZeroPivot) {
                trace_.row = i;
                for (int r = i + 1; r < trace_.order && trace_.exchangeRow < 0; ++r)
                    if (nonZero<N>(m[r][i], separator_))
                        trace_.exchangeRow = r;
            }
            return;
        }
        // Within the row: the pivot row's element is read first, for the first row below it only.
        trace_.row = j;
        trace_.col = k;
        if (kind == TraceFailure::Unreadable && j == i + 1 && !readable<N>(m[i][k], separator_))
            trace_.row = i;
    }

private:
    CellTexts snapshot() const
    {
        const int n = trace_.order;
        CellTexts cells;
        cells.reserve(std::size_t(n) * std::size_t(n));
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c)
                cells.push_back((*matrix_)[r][c]);
        return cells;
    }

    EliminationTrace& trace_;
    char separator_;
    const CellMatrix* matrix_ = nullptr;
    bool inProduct_ = false;
    int i_ = -1, j_ = -1, k_ = -1;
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
    TraceBuilder<N> builder(trace, separator);
    try {
        observeDeterminant<N>(orderText, grid, separator, { ordem, matrix, multiplier, det }, builder);
        trace.determinant = det;
    } catch (const OrderTooLarge& error) {
        builder.failed(error, TraceFailure::OrderTooLarge);
    } catch (const ConversionError& error) {
        builder.failed(error, builder.started() ? TraceFailure::Unreadable : TraceFailure::OrderNotInteger);
    } catch (const ArithmeticError& error) {
        const bool division = error.message() == ArithmeticError::divisionByZero().message()
            || error.message() == ArithmeticError::invalidOperation().message();
        builder.failed(error, division ? TraceFailure::ZeroPivot : TraceFailure::Overflow);
    }
    return trace;
}

template <NumberType N> EliminationTrace continueWithExchanges(const EliminationTrace& stopped)
{
    if (stopped.failure != TraceFailure::ZeroPivot || stopped.inProduct || stopped.stages.empty())
        return stopped;
    EliminationTrace t = stopped;
    const int n = t.order;
    const char sep = t.separator;
    // The zero pivot's stage reduced nothing: its matrix is the one the continuation starts from.
    CellTexts m = t.stages.back().after;
    const int first = t.stages.back().pivot;
    t.stages.pop_back();
    t.continued = true;
    t.continuedFrom = int(t.stages.size());
    t.failure = TraceFailure::None;
    t.message.clear();
    t.stage = t.row = t.col = -1;
    const auto at = [&](int r, int c) -> std::string& { return m[std::size_t(r * n + c)]; };
    const auto read = [&](int r, int c) { return readNumber<N>(at(r, c), sep); };
    int r = -1, c = -1;
    bool inProduct = false;
    try {
        for (int k = first; k + 1 < n; ++k) {
            EliminationStage stage;
            stage.pivot = k;
            r = c = k;
            if (read(k, k) == N(0)) {
                for (int below = k + 1; below < n && stage.exchangedWith < 0; ++below) {
                    r = below;
                    if (read(below, k) != N(0))
                        stage.exchangedWith = below;
                }
                if (stage.exchangedWith >= 0) {
                    for (int col = 0; col < n; ++col)
                        std::swap(at(k, col), at(stage.exchangedWith, col));
                    ++t.exchanges;
                }
            }
            // A column of zeros below a zero pivot: nothing to eliminate, and the product is 0.
            if (read(k, k) != N(0)) {
                for (int j = k + 1; j < n; ++j) {
                    r = j;
                    c = k;
                    const double multiplier = storeDouble(divide(negate(read(j, k)), read(k, k)));
                    stage.operations.push_back({ j, multiplier, numberText<N>(N(multiplier), sep), false });
                    for (int col = k; col < n; ++col) {
                        c = col;
                        const N sum = add(multiply(read(k, col), N(multiplier)), read(j, col));
                        assignNumberText(at(j, col), sum, sep);
                    }
                    stage.operations.back().whole = true;
                }
            }
            stage.after = m;
            t.stages.push_back(std::move(stage));
        }
        t.partials.clear();
        inProduct = true;
        std::string product = "1";
        for (int d = 0; d < n; ++d) {
            r = c = d;
            assignNumberText(product, multiply(readNumber<N>(product, sep), read(d, d)), sep);
            t.partials.push_back(product);
        }
        t.product = product;
        t.determinant = t.exchanges % 2 ? numberText<N>(negate(readNumber<N>(product, sep)), sep) : product;
    } catch (const Error& error) {
        t.failure = dynamic_cast<const ConversionError*>(&error) ? TraceFailure::Unreadable
                                                                 : TraceFailure::Overflow;
        t.message = error.message();
        t.inProduct = inProduct;
        t.row = r;
        t.col = c;
        t.stage = t.stages.empty() ? first : t.stages.back().pivot;
        t.determinant.clear();
        if (!t.inProduct) {
            EliminationStage stage;
            stage.pivot = t.stage;
            stage.after = m;
            t.stages.push_back(std::move(stage));
        }
    }
    return t;
}

#define VELQUOR_TRACE_FOR(N)                                                                                 \
    template EliminationTrace traceDeterminant<N>(std::string_view, const TextGrid&, char);                  \
    template EliminationTrace continueWithExchanges<N>(const EliminationTrace&);
VELQUOR_FOR_EACH_NUMBER_TYPE(VELQUOR_TRACE_FOR)
#undef VELQUOR_TRACE_FOR

} // namespace core
