/*
 * Turns a thrown error into the kind an observer is told; an error that is not an ArithmeticError,
 * such as a text that failed conversion, comes out as NotANumber.
 */
#include "core/determinant/engine.h"

namespace core {

FailureKind failureKind(const Error& error)
{
    if (const auto* arithmetic = dynamic_cast<const ArithmeticError*>(&error)) {
        switch (arithmetic->kind()) {
        case ArithmeticError::Kind::DivisionByZero:
            return FailureKind::ZeroPivot;
        case ArithmeticError::Kind::InvalidOperation:
            return FailureKind::InvalidOperation;
        case ArithmeticError::Kind::Overflow:
            return FailureKind::Overflow;
        }
    }
    return FailureKind::NotANumber;
}

} // namespace core
