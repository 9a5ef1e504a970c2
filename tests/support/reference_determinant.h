#pragma once

// Plain versions of the determinant command and of the order-3 closed formula, for the tests and
// the fuzzers: every text is read by the number reading each time a step needs it, in the
// order the steps name, with no cached value. core/determinant/determinant.cpp reads each pivot-row cell once
// per pivot and core/experiment/experiment.cpp reads each cell of an order-3 grid once; both must give the
// same values, the same first failing text and the same written state as these.

#include "core/determinant/determinant.h"
#include "core/matrix/limits.h"
#include "core/matrix/textgrid.h"
#include "core/number/errors.h"
#include "core/number/numtext.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace reference {

inline void plainDeterminant(std::string_view orderText, core::TextGrid& grid, bool showTriangular,
    char separator, core::DeterminantState state)
{
    using core::readNumber;
    const std::int32_t n = core::readInteger(orderText);
    if (n > core::MAX_ORDEM)
        throw core::OrderTooLarge();
    state.ordemAtual = n;

    core::CellMatrix& m = state.matCalculo;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            m[i][j] = grid.cell(j, i);

    for (int i = 0; i + 1 < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            const core::Number below = core::negate(readNumber(m[j][i], separator));
            const core::Number pivot = readNumber(m[i][i], separator);
            state.multiplicador = core::storeDouble(core::divide(below, pivot));
            for (int k = i; k < n; ++k) {
                const core::Number product
                    = core::multiply(readNumber(m[i][k], separator), core::Number(state.multiplicador));
                m[j][k] = core::numberText(core::add(product, readNumber(m[j][k], separator)), separator);
            }
        }
    }

    state.detText = "1";
    for (int i = 0; i < n; ++i)
        state.detText = core::numberText(
            core::multiply(readNumber(state.detText, separator), readNumber(m[i][i], separator)), separator);

    if (showTriangular)
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                grid.setCell(j, i, m[i][j]);
}

// Sarrus on C(column, row), eighteen reads in the order of the terms t1 to t6:
// ((((t1 + t2) + t3) − t4) − t5) − t6, each term a product formed left to right.
inline core::Number plainClosedDeterminant3(const core::TextGrid& grid, char separator)
{
    const auto c = [&](int column, int row) { return core::readNumber(grid.cell(column, row), separator); };
    const auto term = [&](int c1, int r1, int c2, int r2, int c3, int r3) {
        core::Number product = c(c1, r1);
        product = core::multiply(product, c(c2, r2));
        return core::multiply(product, c(c3, r3));
    };
    const core::Number t1 = term(0, 0, 1, 1, 2, 2);
    const core::Number t2 = term(0, 1, 1, 2, 2, 0);
    const core::Number t3 = term(0, 2, 1, 0, 2, 1);
    const core::Number t4 = term(2, 0, 1, 1, 0, 2);
    const core::Number t5 = term(2, 1, 1, 2, 0, 0);
    const core::Number t6 = term(2, 2, 1, 0, 0, 1);
    return core::subtract(core::subtract(core::subtract(core::add(core::add(t1, t2), t3), t4), t5), t6);
}

// "ConversionError: '' is not a valid floating point value": how a command ended; empty when it
// threw nothing.
inline std::string errorOf(const std::function<void()>& command)
{
    try {
        command();
    } catch (const core::ConversionError& thrown) {
        return std::string("ConversionError: ") + thrown.message();
    } catch (const core::ArithmeticError& thrown) {
        return std::string("ArithmeticError: ") + thrown.message();
    } catch (const core::OrderTooLarge& thrown) {
        return std::string("OrderTooLarge: ") + thrown.message();
    }
    return {};
}

// One run of a determinant command on its own copy of the state, for comparing two versions.
struct DeterminantRun {
    std::int32_t ordemAtual = -7;
    core::CellMatrix matCalculo;
    double multiplicador = 42.5;
    std::string detText = "before";
    core::TextGrid grid;
    std::string error; // the kind and the message of what was thrown; empty when nothing was

    // The cells beyond the order that comparisons look at as well.
    static constexpr int kLookedAt = core::MAX_ORDEM + 2;

    DeterminantRun()
    {
        for (auto& row : matCalculo)
            row.fill("old");
    }

    core::DeterminantState state() { return { ordemAtual, matCalculo, multiplicador, detText }; }

    // Runs the command and records how it ended.
    void run(const std::function<void(DeterminantRun&)>& command)
    {
        error = errorOf([&] { command(*this); });
    }

    // Everything written, the double's bits included (a negative zero is not 0 here).
    bool operator==(const DeterminantRun& other) const
    {
        if (error != other.error || ordemAtual != other.ordemAtual || matCalculo != other.matCalculo
            || detText != other.detText
            || std::memcmp(&multiplicador, &other.multiplicador, sizeof(double)) != 0
            || grid.colCount() != other.grid.colCount() || grid.rowCount() != other.grid.rowCount())
            return false;
        for (int row = 0; row < kLookedAt; ++row)
            for (int col = 0; col < kLookedAt; ++col)
                if (grid.cell(col, row) != other.grid.cell(col, row))
                    return false;
        return true;
    }

    std::string describe() const
    {
        std::ostringstream text;
        text << "error '" << error << "', OrdemAtual " << ordemAtual << ", Multiplicador " << multiplicador
             << ", EdtDete '" << detText << "'\n  MatCalculo:";
        for (const auto& row : matCalculo) {
            text << "\n   ";
            for (const std::string& cell : row)
                text << " [" << cell << "]";
        }
        text << "\n  grid (" << grid.colCount() << " x " << grid.rowCount() << "):";
        for (int row = 0; row < kLookedAt; ++row) {
            text << "\n   ";
            for (int col = 0; col < kLookedAt; ++col)
                text << " [" << grid.cell(col, row) << "]";
        }
        return text.str();
    }
};

} // namespace reference
