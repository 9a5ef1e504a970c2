#pragma once

// The program state that all windows share: one zero-filled record for the whole run, the
// generator's state and the last experiment's passes. Plain C++ on the core alone, so the
// calculations' state is testable without the toolkit. The window set hands the one instance
// to the windows that read or write it.

#include "core/matrix/cellmatrix.h"
#include "core/experiment/experiment.h"
#include "core/matrix/limits.h"
#include "core/matrix/slots.h"

#include <cstdint>

inline constexpr int MAX_ORDEM = core::MAX_ORDEM;
inline constexpr int NUM_SLOTS = core::NUM_SLOTS;

struct TEstado {
    std::int32_t OrdemAtual = 0; // order read by the last clear, determinant, fill or experiment
    std::int32_t QtdInv = 0; // last experiment: determinants other than 0
    std::int32_t QtdNInv = 0; // last experiment: determinants equal to 0
    std::int32_t MaxRand = 20; // bound of the random numbers; starts as the settings show it
    std::int32_t NumMatrizes = 0; // matrices the experiment draws
    double Multiplicador = 0; // multiplier of the current elimination step
    double DetTeste = 0; // determinant of the experiment's current matrix
    core::CellMatrix MatCalculo; // working matrix of the elimination; no {}: clang crashes on it with ASan
    core::SlotStore MatSalvas; // the ten slots, each with its own order and determinant
    bool ExibirTriangular = false; // show the eliminated matrix after a determinant
    std::int32_t MatSelecionada = 0; // slot last picked in the open window; 0 = none
};

struct ProgramState {
    TEstado Estado;
    std::uint32_t Semente = 0; // the generator's state: 0 at start, never reseeded
    core::ExperimentRecord LastExperiment; // the passes of the last experiment, for its details window

    // A fresh run's state.
    void reset() { *this = ProgramState {}; }
};
