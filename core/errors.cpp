/*
 * Builds the messages that the core's exceptions carry and turns away orders above MAX_ORDEM.
 */
#include "core/errors.h"

#include "core/limits.h"

namespace core {

ConversionError ConversionError::notAFloat(std::string_view text)
{
    // The message holds its own copy of the text, so the caller's may go.
    return ConversionError("'" + std::string(text) + "' is not a valid floating point value");
}

ConversionError ConversionError::notAnInteger(std::string_view text)
{
    return ConversionError("'" + std::string(text) + "' is not a valid integer value");
}

ArithmeticError ArithmeticError::divisionByZero() { return ArithmeticError("Floating point division by zero"); }
ArithmeticError ArithmeticError::invalidOperation() { return ArithmeticError("Invalid floating point operation"); }
ArithmeticError ArithmeticError::overflow() { return ArithmeticError("Floating point overflow"); }

OrderTooLarge::OrderTooLarge()
    : Error("A ordem máxima da matriz é " + std::to_string(MAX_ORDEM))
{
}

// Tests only the upper bound: 0 and negative orders pass.
void checkOrder(int order)
{
    if (order > MAX_ORDEM)
        throw OrderTooLarge();
}

} // namespace core
