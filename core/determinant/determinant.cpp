#include "core/determinant/determinant.h"

namespace core {

namespace {

// The command does not watch itself: every event is empty and inlined away.
struct Quiet : Unobserved {
    void copied(const CellMatrix&, int) { }
};

// Hears only the entries read, so that a text that is no number names the cell it came from:
// the grid's column and row are the working matrix's column and row, as no rows are exchanged.
struct UnreadableWatch : QuietObserver {
    std::optional<CellAt>& cell;
    int row = -1, col = -1;
    explicit UnreadableWatch(std::optional<CellAt>& at)
        : cell(at)
    {
    }
    void copied(const CellMatrix&, int) { }
    void entryRead(int r, int c)
    {
        row = r;
        col = c;
    }
    void failed(FailureKind kind, const Error&, int, int, bool)
    {
        if (kind == FailureKind::NotANumber && row >= 0)
            cell = CellAt { col, row };
    }
};

template <NumberType N>
std::int32_t runCommand(std::string_view orderText, const TextGrid& grid, char separator, DeterminantState state,
    std::optional<CellAt>* unreadable)
{
    if (!unreadable) {
        Quiet quiet;
        return runDeterminant<N>(orderText, grid, separator, state, quiet);
    }
    unreadable->reset();
    UnreadableWatch watch(*unreadable);
    return runDeterminant<N>(orderText, grid, separator, state, watch);
}

} // namespace

template <NumberType N>
void computeDeterminant(std::string_view orderText, TextGrid& grid, bool showTriangular, char separator,
    DeterminantState state, std::optional<CellAt>* unreadable)
{
    const std::int32_t n = runCommand<N>(orderText, grid, separator, state, unreadable);
    const CellMatrix& m = state.matCalculo;
    if (showTriangular && n > 0) {
        TextGrid::Batch batch(grid);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                grid.setCell(j, i, m[i][j]);
    }
}

#define VELQUOR_DETERMINANT_FOR(N)                                                                           \
    template void computeDeterminant<N>(                                                                     \
        std::string_view, TextGrid&, bool, char, DeterminantState, std::optional<CellAt>*);
VELQUOR_FOR_EACH_NUMBER_TYPE(VELQUOR_DETERMINANT_FOR)
#undef VELQUOR_DETERMINANT_FOR

} // namespace core
