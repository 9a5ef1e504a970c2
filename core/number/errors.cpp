#include "core/number/errors.h"

#include "core/matrix/limits.h"

namespace core {

namespace {

// 'text' and what follows, built in one allocation: the text may be a cell of a megabyte.
std::string quoted(std::string_view text, std::string_view after)
{
    std::string message;
    message.reserve(text.size() + 2 + after.size());
    message += '\'';
    message += text;
    message += '\'';
    message += after;
    return message;
}

} // namespace

ConversionError ConversionError::notAFloat(std::string_view text)
{
    return ConversionError(quoted(text, " is not a valid floating point value"));
}

ConversionError ConversionError::notAnInteger(std::string_view text)
{
    return ConversionError(quoted(text, " is not a valid integer value"));
}

ArithmeticError ArithmeticError::divisionByZero()
{
    return ArithmeticError("Floating point division by zero");
}
ArithmeticError ArithmeticError::invalidOperation()
{
    return ArithmeticError("Invalid floating point operation");
}
ArithmeticError ArithmeticError::overflow()
{
    return ArithmeticError("Floating point overflow");
}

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
