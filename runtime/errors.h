#pragma once

#include <stdexcept>
#include <string>

// The errors that end a handler. The application's event loop catches them and shows their
// message; nothing else in the program catches them.
namespace runtime {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A failed step on a text file. The code is the operating system's error number where the
// system refused the step, or one of the run-time's own codes (100 and up).
class InOutError : public Error {
public:
    explicit InOutError(int code);
    int code() const noexcept { return code_; }

private:
    int code_;
};

// The message an input/output error with this code carries.
std::string inOutMessage(int code);

class FloatDivideByZero : public Error {
public:
    FloatDivideByZero() : Error("Floating point division by zero") {}
};

class FloatInvalidOperation : public Error {
public:
    FloatInvalidOperation() : Error("Invalid floating point operation") {}
};

class FloatOverflow : public Error {
public:
    FloatOverflow() : Error("Floating point overflow") {}
};

class IntegerDivideByZero : public Error {
public:
    IntegerDivideByZero() : Error("Division by zero") {}
};

} // namespace runtime
