/*
 * Pins down the text and code that the runtime errors carry, and that they can be caught through a
 * common base. The messages are compared word for word.
 */
#include "runtime/errors.h"

#include <gtest/gtest.h>

namespace {

TEST(InOutError, CarriesTheMessageOfItsCode) {
    const struct {
        int code;
        const char* message;
    } cases[] = {
        {2, "File not found"},
        {3, "Invalid filename"},
        {4, "Too many open files"},
        {5, "File access denied"},
        {32, "File in use by another program"},
        {100, "Read beyond end of file"},
        {101, "Disk full"},
        {106, "Invalid numeric input"},
        // Any other code is named by its number.
        {0, "I/O error 0"},
        {1, "I/O error 1"},
        {33, "I/O error 33"},
        {102, "I/O error 102"},
        {-1, "I/O error -1"},
        {65535, "I/O error 65535"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // The code is kept as given even when no message belongs to it. Having both -1 and 65535
        // in the table shows that it is not cut to 16 bits, where the two would be the same.
        const runtime::InOutError error(c.code);
        EXPECT_EQ(error.code(), c.code);
        EXPECT_STREQ(error.what(), c.message);
    }
}

TEST(ArithmeticErrors, CarryTheirMessages) {
    EXPECT_STREQ(runtime::FloatDivideByZero().what(), "Floating point division by zero");
    EXPECT_STREQ(runtime::FloatInvalidOperation().what(), "Invalid floating point operation");
    EXPECT_STREQ(runtime::FloatOverflow().what(), "Floating point overflow");
    // The integer error has a shorter text than its floating point counterpart above.
    EXPECT_STREQ(runtime::IntegerDivideByZero().what(), "Division by zero");
}

TEST(Errors, AreCaughtAsOneKind) {
    // The event loop catches every error that ends a handler through one base.
    const auto raise = [] { throw runtime::InOutError(5); };
    EXPECT_THROW(raise(), runtime::Error);
    EXPECT_THROW(throw runtime::FloatDivideByZero(), std::exception);
}

} // namespace
