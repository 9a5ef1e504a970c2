/*
 * Holds the state in one function-local static; the global references bind to its parts and stay
 * valid across a reset, which assigns in place.
 */
#include "state/estado.h"

ProgramState& programState()
{
    static ProgramState state;
    return state;
}

TEstado& Estado = programState().Estado;
std::uint32_t& Semente = programState().Semente;
core::ExperimentRecord& LastExperiment = programState().LastExperiment;

void resetProgramState()
{
    programState().reset();
}
