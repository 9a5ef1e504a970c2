#include "core/determinant/determinant.h"

#include "core/matrix/limits.h"
#include "core/number/errors.h"
#include "core/number/numtext.h"

namespace core {

namespace {

// The pivot row does not change while the rows below it are reduced, and a reading depends on
// its text alone: each of its cells is read once, when first needed, which gives the same
// values and the same first failing text as reading it again for every row.
template <NumberType N> class PivotRow {
public:
    PivotRow(const CellMatrix::value_type& row, char separator)
        : row_(row)
        , separator_(separator)
    {
    }

    N operator[](int k)
    {
        if (!(read_ & (1u << k))) {
            values_[k] = readNumber<N>(row_[k], separator_);
            read_ |= 1u << k;
        }
        return values_[k];
    }

private:
    const CellMatrix::value_type& row_;
    char separator_;
    unsigned read_ = 0;
    N values_[MAX_ORDEM];
};

// The command does not watch itself: every call below is empty and inlined away.
struct Unobserved {
    void copied(const CellMatrix&, int) { }
    void rowStarted(int, int) { }
    void multiplierStored(int, int, double) { }
    void columnStarted(int) { }
    void rowReduced(int, int) { }
    void factorStarted(int) { }
    void partialProduct(int, const std::string&) { }
};

// Hands each stage to an EliminationObserver.
struct Observed {
    EliminationObserver& to;
    void copied(const CellMatrix& m, int n) { to.copied(m, n); }
    void rowStarted(int i, int j) { to.rowStarted(i, j); }
    void multiplierStored(int i, int j, double multiplier) { to.multiplierStored(i, j, multiplier); }
    void columnStarted(int k) { to.columnStarted(k); }
    void rowReduced(int i, int j) { to.rowReduced(i, j); }
    void factorStarted(int i) { to.factorStarted(i); }
    void partialProduct(int i, const std::string& text) { to.partialProduct(i, text); }
};

// The order, the copy, the elimination and the product, all but the triangular display.
// Returns the order read.
template <NumberType N, class Observer>
std::int32_t eliminate(std::string_view orderText, const TextGrid& grid, char separator,
    DeterminantState state, Observer observer)
{
    const std::int32_t n = readInteger(orderText);
    // The working matrix holds MAX_ORDEM rows and columns: refuse before anything is written.
    checkOrder(n);
    state.ordemAtual = n;

    CellMatrix& m = state.matCalculo;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            m[i][j] = grid.cell(j, i);
    observer.copied(m, n);

    // No pivot search and no row exchanges: a zero pivot fails in the division. The multiplier
    // passes through a double field, and that rounding shows in the last digit of many results.
    for (int i = 0; i + 1 < n; ++i) {
        PivotRow<N> pivotRow(m[i], separator);
        for (int j = i + 1; j < n; ++j) {
            observer.rowStarted(i, j);
            const N below = negate(readNumber<N>(m[j][i], separator));
            const N pivot = pivotRow[i];
            state.multiplicador = storeDouble(divide(below, pivot));
            const N multiplier = state.multiplicador;
            observer.multiplierStored(i, j, state.multiplicador);
            for (int k = i; k < n; ++k) {
                observer.columnStarted(k);
                const N product = multiply(pivotRow[k], multiplier);
                assignNumberText(m[j][k], add(product, readNumber<N>(m[j][k], separator)), separator);
            }
            observer.rowReduced(i, j);
        }
    }

    state.detText = "1";
    for (int i = 0; i < n; ++i) {
        observer.factorStarted(i);
        const N partial = readNumber<N>(state.detText, separator);
        assignNumberText(state.detText, multiply(partial, readNumber<N>(m[i][i], separator)), separator);
        observer.partialProduct(i, state.detText);
    }
    return n;
}

} // namespace

template <NumberType N>
void computeDeterminant(
    std::string_view orderText, TextGrid& grid, bool showTriangular, char separator, DeterminantState state)
{
    const std::int32_t n = eliminate<N>(orderText, grid, separator, state, Unobserved {});
    const CellMatrix& m = state.matCalculo;
    if (showTriangular && n > 0) {
        TextGrid::Batch batch(grid);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                grid.setCell(j, i, m[i][j]);
    }
}

template <NumberType N>
void observeDeterminant(std::string_view orderText, const TextGrid& grid, char separator,
    DeterminantState state, EliminationObserver& observer)
{
    eliminate<N>(orderText, grid, separator, state, Observed { observer });
}

#define VELQUOR_DETERMINANT_FOR(N)                                                                           \
    template void computeDeterminant<N>(std::string_view, TextGrid&, bool, char, DeterminantState);          \
    template void observeDeterminant<N>(                                                                     \
        std::string_view, const TextGrid&, char, DeterminantState, EliminationObserver&);
VELQUOR_FOR_EACH_NUMBER_TYPE(VELQUOR_DETERMINANT_FOR)
#undef VELQUOR_DETERMINANT_FOR

} // namespace core
