#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace core {

// An error that ends the running command. what() is the text the user reads in the
// error box, without the full stop that the box adds.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text that the number reading or the integer reading refuses.
class ConversionError : public Error {
public:
    using Error::Error;
    static ConversionError notAFloat(std::string_view text);   // "'%s' is not a valid floating point value"
    static ConversionError notAnInteger(std::string_view text); // "'%s' is not a valid integer value"
};

// Division by zero, zero divided by zero, a result beyond the 80-bit range or beyond a double.
class ArithmeticError : public Error {
public:
    using Error::Error;
    static ArithmeticError divisionByZero(); // "Floating point division by zero"
    static ArithmeticError invalidOperation(); // "Invalid floating point operation"
    static ArithmeticError overflow();       // "Floating point overflow"
};

// An order that the stores cannot hold: "A ordem máxima da matriz é 10".
class OrderTooLarge : public Error {
public:
    OrderTooLarge();
};

} // namespace core
