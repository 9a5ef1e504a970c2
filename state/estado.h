#pragma once

// The run's one program state, which start-up hands to the window set, and its parts by the
// names the tests and benchmarks use.

#include "state/programstate.h"

#include <cstdint>

ProgramState& programState();
extern TEstado& Estado;
extern std::uint32_t& Semente;
extern core::ExperimentRecord& LastExperiment;

// A fresh run's state: used at start-up and by tests that need a fresh generator.
void resetProgramState();
