/*
 * Holds the shared state; a reset puts MaxRand at 20.
 */
#include "state/estado.h"

TEstado Estado;
std::uint32_t Semente = 0;

void resetProgramState()
{
    Estado = TEstado {};
    Semente = 0;
}
