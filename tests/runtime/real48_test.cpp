/*
 * Checks the arithmetic that turns seconds and typed characters into the text of a speed. A count
 * is multiplied by a 64-bit reciprocal, the product is held with a 40-bit significand, two such
 * values are divided and the quotient is written with fixed decimals. Every held value is rounded,
 * so the order of these steps can decide the last digit. The tests first take the whole path
 * through speedText, then the single steps and limits, and at the end compare the path with a
 * table.
 */
#include "runtime/Real48.h"

#include "runtime/errors.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

namespace {

using runtime::Extended;
using runtime::Real48;

// Neither reciprocal is exact in binary. They are multiplied by, not divided by, and that choice
// is part of the result.
const Extended oneSixtieth = runtime::reciprocal(60);
const Extended oneFifth = runtime::reciprocal(5);

std::string speedText(std::uint16_t ticks, std::uint64_t typed) {
    const Real48 minutes = Real48::product(ticks, oneSixtieth);
    const Real48 words = Real48::product(typed, oneFifth);
    return Real48::quotient(words, minutes).fixed(2);
}

TEST(SpeedArithmetic, GivesTheWorkedExamples) {
    const struct {
        std::uint16_t ticks;
        const char* text;
    } cases[] = {
        {60, "26.00"}, {75, "20.80"}, {45, "34.67"}, {7, "222.86"}, {64, "24.37"}, {192, "8.13"},
    };
    // In exact arithmetic 64 seconds give 24.375 and 192 give 8.125, both halfway between two
    // texts. The first prints as 24.37 and the second as 8.13, because only the first is held
    // slightly too low.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ticks);
        EXPECT_EQ(speedText(c.ticks, 130), c.text);
    }
    // The same arithmetic on another typed length.
    EXPECT_EQ(speedText(1, 34), "408.00");
    EXPECT_EQ(speedText(60, 34), "6.80");
}

TEST(SpeedArithmetic, HoldsTheRoundedValuesOfTheWorkedExamples) {
    // At 64 seconds the speed is held one unit in the last place below 24.375; at 192 seconds
    // it is held as exactly 8.125.
    const Real48 words = Real48::product(130, oneFifth);
    // 26 takes 5 bits, and the shift by 35 brings its top bit to the highest of the 40. The
    // reciprocal of 5 is slightly too large, but the excess is lost in rounding to 40 bits.
    EXPECT_EQ(words.significand(), std::uint64_t(26) << 35); // exactly 26
    EXPECT_EQ(words.exponent(), -35);
    const Real48 at64 = Real48::quotient(words, Real48::product(64, oneSixtieth));
    const Real48 at192 = Real48::quotient(words, Real48::product(192, oneSixtieth));
    // 24.375 = 195 x 2^-3 and 8.125 = 65 x 2^-3, as 40-bit significands.
    EXPECT_EQ(at64.significand(), (std::uint64_t(195) << 32) - 1);
    EXPECT_EQ(at64.exponent(), -35);
    EXPECT_EQ(at192.significand(), std::uint64_t(65) << 33);
    EXPECT_EQ(at192.exponent(), -36);
}

TEST(SpeedArithmetic, CarriesTheRoundingIntoTheIntegerPart) {
    // 99996 / 1000 = 99.996: rounding to two decimals carries through both nines into the integer
    // part.
    const Real48 nearly100 = Real48::product(99996, runtime::reciprocal(1000));
    EXPECT_EQ(nearly100.fixed(2), "100.00");
    EXPECT_EQ(Real48::product(98, runtime::reciprocal(100)).fixed(2), "0.98");
    EXPECT_EQ(Real48::product(5, runtime::reciprocal(1000)).fixed(2), "0.01"); // half up
    EXPECT_EQ(Real48().fixed(2), "0.00");
    EXPECT_EQ(Real48::product(7, runtime::reciprocal(1)).fixed(0), "7");
}

TEST(SpeedArithmetic, RoundsEachHeldResultHalfAwayFromZero) {
    // A 64-bit significand whose dropped 24 bits are exactly one half rounds up.
    const std::uint64_t top = std::uint64_t(1) << 63;
    const Real48 half = Real48::hold({top | (std::uint64_t(1) << 23), 0});
    EXPECT_EQ(half.significand(), (top >> 24) + 1);
    const Real48 below = Real48::hold({top | ((std::uint64_t(1) << 23) - 1), 0});
    EXPECT_EQ(below.significand(), top >> 24);
    // A carry out of the 40 bits moves the exponent.
    const Real48 carried = Real48::hold({~std::uint64_t(0), 0});
    EXPECT_EQ(carried.significand(), std::uint64_t(1) << 39);
    EXPECT_EQ(carried.exponent(), 25);
}

TEST(SpeedArithmetic, RoundsItsConstantsToNearestAtSixtyFourBits) {
    // The hexadecimal digits repeat without end. The first one cut off is 8 here and C for a
    // fifth, at least half in both cases, so the last digit goes up by one.
    EXPECT_EQ(oneSixtieth.significand, 0x8888888888888889u);
    EXPECT_EQ(oneSixtieth.exponent, -69);
    EXPECT_EQ(oneFifth.significand, 0xCCCCCCCCCCCCCCCDu);
    EXPECT_EQ(oneFifth.exponent, -66);
}

TEST(SpeedArithmetic, RaisesTheFloatingPointErrors) {
    const Real48 words = Real48::product(130, oneFifth);
    const Real48 none = Real48::product(0, oneSixtieth);
    EXPECT_TRUE(none.isZero());
    EXPECT_THROW(Real48::quotient(words, none), runtime::FloatDivideByZero);
    // Zero by zero is a different error from any other number by zero, so the dividend has to be
    // looked at too.
    EXPECT_THROW(Real48::quotient(none, none), runtime::FloatInvalidOperation);
    try {
        Real48::quotient(words, none);
    } catch (const runtime::Error& error) {
        EXPECT_STREQ(error.what(), "Floating point division by zero");
    }
    // The format's limits: 2^126 is the largest power it holds, 2^-128 the smallest.
    EXPECT_NO_THROW(Real48::hold({std::uint64_t(1) << 63, 126 - 63}));
    EXPECT_THROW(Real48::hold({std::uint64_t(1) << 63, 127 - 63}), runtime::FloatOverflow);
    EXPECT_FALSE(Real48::hold({std::uint64_t(1) << 63, -128 - 63}).isZero());
    // Too small a value becomes zero without an error, while too large a one throws.
    EXPECT_TRUE(Real48::hold({std::uint64_t(1) << 63, -129 - 63}).isZero());
}

// Every count of seconds from 1 to 65535 for several typed lengths, against a table worked
// out with exact fractions by tests/runtime/data/make_speed_table.py.
TEST(SpeedArithmetic, AgreesWithExactFractionsForEveryCountOfSeconds) {
    std::ifstream table(SPEED_TABLE);
    ASSERT_TRUE(table) << SPEED_TABLE;
    std::string header;
    std::getline(table, header);
    std::vector<std::uint64_t> lengths;
    // The columns start at the first "T=", and each name loses those two characters to leave the
    // typed length. A header without "T=" makes substr throw.
    std::istringstream columns(header.substr(header.find("T=")));
    for (std::string column; columns >> column;)
        lengths.push_back(std::stoull(column.substr(2)));
    ASSERT_EQ(lengths.size(), 6u);

    int rows = 0, mismatches = 0;
    for (std::string row; std::getline(table, row);) {
        std::istringstream fields(row);
        unsigned ticks = 0;
        fields >> ticks;
        for (const std::uint64_t typed : lengths) {
            std::string expected;
            fields >> expected;
            const std::string got = speedText(std::uint16_t(ticks), typed);
            // The count goes up for every mismatch, but only the first ten are printed, so that a
            // broken step does not flood the output.
            if (got != expected && ++mismatches <= 10)
                ADD_FAILURE() << "ticks " << ticks << ", T " << typed << ": " << got
                              << " instead of " << expected;
        }
        ++rows;
    }
    // A table cut short would otherwise pass with the rows it still has.
    EXPECT_EQ(rows, 65535);
    EXPECT_EQ(mismatches, 0);
}

} // namespace
