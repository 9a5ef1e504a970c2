#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace core {

// An error that ends the running command. message() is the text the user reads in the
// error box, without the full stop that the box adds.
class Error : public std::runtime_error {
public:
    explicit Error(std::string message)
        : std::runtime_error(message)
        , message_(std::make_shared<const std::string>(std::move(message)))
    {
    }

    // The whole text: a message quotes what the user typed, which may hold a NUL character,
    // where what() would end.
    const std::string& message() const noexcept { return *message_; }

private:
    std::shared_ptr<const std::string> message_; // shared: copying an exception must not throw
};

// A text that the number reading or the integer reading refuses.
class ConversionError : public Error {
public:
    using Error::Error;
    static ConversionError notAFloat(std::string_view text); // "'%s' is not a valid floating point value"
    static ConversionError notAnInteger(std::string_view text); // "'%s' is not a valid integer value"
};

// Division by zero, zero divided by zero, a result beyond the 80-bit range or beyond a double.
class ArithmeticError : public Error {
public:
    enum class Kind { DivisionByZero, InvalidOperation, Overflow };
    ArithmeticError(Kind kind, std::string message)
        : Error(std::move(message))
        , kind_(kind)
    {
    }
    Kind kind() const noexcept { return kind_; }
    static ArithmeticError divisionByZero(); // "Floating point division by zero"
    static ArithmeticError invalidOperation(); // "Invalid floating point operation"
    static ArithmeticError overflow(); // "Floating point overflow"

private:
    Kind kind_;
};

} // namespace core
