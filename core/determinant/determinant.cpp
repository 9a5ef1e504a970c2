#include "core/determinant/determinant.h"

namespace core {

namespace {

// The command does not watch itself: every event is empty and inlined away.
struct Quiet : Unobserved {
    void copied(const CellMatrix&, int) { }
};

} // namespace

template <NumberType N>
void computeDeterminant(
    std::string_view orderText, TextGrid& grid, bool showTriangular, char separator, DeterminantState state)
{
    Quiet quiet;
    const std::int32_t n = runDeterminant<N>(orderText, grid, separator, state, quiet);
    const CellMatrix& m = state.matCalculo;
    if (showTriangular && n > 0) {
        TextGrid::Batch batch(grid);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                grid.setCell(j, i, m[i][j]);
    }
}

#define VELQUOR_DETERMINANT_FOR(N)                                                                           \
    template void computeDeterminant<N>(std::string_view, TextGrid&, bool, char, DeterminantState);
VELQUOR_FOR_EACH_NUMBER_TYPE(VELQUOR_DETERMINANT_FOR)
#undef VELQUOR_DETERMINANT_FOR

} // namespace core
