/*
 * Turns an input/output error code into its message by searching a small table, with the bare
 * number as the fallback.
 */
#include "runtime/errors.h"

namespace runtime {

namespace {

struct CodeMessage {
    int code;
    const char* message;
};

constexpr CodeMessage inOutMessages[] = {
    {2, "File not found"},
    {3, "Invalid filename"},
    {4, "Too many open files"},
    {5, "File access denied"},
    {32, "File in use by another program"},
    {100, "Read beyond end of file"},
    {101, "Disk full"},
    {106, "Invalid numeric input"},
};

} // namespace

std::string inOutMessage(int code) {
    for (const auto& entry : inOutMessages) {
        if (entry.code == code)
            return entry.message;
    }
    return "I/O error " + std::to_string(code);
}

InOutError::InOutError(int code) : Error(inOutMessage(code)), code_(code) {}

// Passes the table by: unknown(5) reads "I/O error 5", where InOutError(5) reads "File access
// denied".
InOutError InOutError::unknown(int code) {
    return {code, "I/O error " + std::to_string(code)};
}

} // namespace runtime
