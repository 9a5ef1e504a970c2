/*
 * Each factory returns its exception by value and throws nothing itself, so the caller must write
 * the throw; arithmetic errors pair fixed text with a Kind.
 */
#include "core/number/errors.h"

namespace core {

namespace {

// 'text' and what follows, built in one allocation: the text may be a cell of a megabyte.
std::string quoted(std::string_view text, std::string_view after)
{
    std::string message;
    // The 2 counts the quotes: "abc" refused as an integer needs 3 + 2 + 29 = 34 characters.
    message.reserve(text.size() + 2 + after.size());
    message += '\'';
    // Appended by length, so a NUL inside the text does not cut the message.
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
    return ArithmeticError(Kind::DivisionByZero, "Floating point division by zero");
}
ArithmeticError ArithmeticError::invalidOperation()
{
    return ArithmeticError(Kind::InvalidOperation, "Invalid floating point operation");
}
ArithmeticError ArithmeticError::overflow()
{
    return ArithmeticError(Kind::Overflow, "Floating point overflow");
}

} // namespace core
