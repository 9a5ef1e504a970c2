/*
 * Ties the refusal and its message to one constant, so the text names the limit actually enforced.
 */
#include "core/matrix/limits.h"

#include <string>

namespace core {

OrderTooLarge::OrderTooLarge()
    : Error("A ordem máxima da matriz é " + std::to_string(MAX_ORDEM))
{
}

bool orderFits(int order)
{
    return order <= MAX_ORDEM;
}

void checkOrder(int order)
{
    if (!orderFits(order))
        throw OrderTooLarge();
}

} // namespace core
