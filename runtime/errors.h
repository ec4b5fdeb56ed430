#pragma once

#include <stdexcept>
#include <string>

// The errors that end a handler. platform::runHandler, through which every handler and every
// event is entered, catches them and shows their message; elsewhere they are caught only to
// undo a step, and thrown on.
namespace runtime {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A failed step on a text file. The code is the operating system's error number where the
// system refused the step, or one of the run-time's own codes (100 and up).
class InOutError : public Error {
public:
    // An error whose message the table gives for its code.
    explicit InOutError(int code);
    // An error of the operating system's own whose number the table does not know, although
    // it may share one of the table's codes: "I/O error" and the number.
    static InOutError unknown(int code);
    int code() const noexcept { return code_; }

private:
    InOutError(int code, const std::string& message) : Error(message), code_(code) {}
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
