#pragma once

#include <cstdint>
#include <string>

// The arithmetic of the typing speed. Each result is held as a six-byte real holds it: a sign,
// an 8-bit exponent and a 40-bit significand whose top bit is implied. The product or quotient
// that feeds a result is first computed with a 64-bit significand, rounded to nearest with ties
// to even, then rounded to the 40 bits held, half away from zero. Exact and portable: no
// floating-point type is used.
namespace runtime {

// A positive value with a 64-bit significand: significand x 2^exponent, exactly.
struct Extended {
    std::uint64_t significand = 0; // 0, or with its top bit set
    int exponent = 0;
};

// 1/divisor rounded to nearest at 64-bit significand precision.
Extended reciprocal(std::uint32_t divisor);

class Real48 {
public:
    static constexpr int significandBits = 40;

    Real48() = default;

    // count x constant, computed at 64 bits and held.
    static Real48 product(std::uint64_t count, Extended constant);
    // dividend / divisor, computed at 64 bits and held. Dividing by zero raises
    // FloatDivideByZero; zero by zero raises FloatInvalidOperation.
    static Real48 quotient(Real48 dividend, Real48 divisor);
    // Rounds a 64-bit result to the 40 bits held, half away from zero. A result too large for
    // the format raises FloatOverflow; one too small becomes zero.
    static Real48 hold(Extended value);

    bool isZero() const { return significand_ == 0; }
    std::uint64_t significand() const { return significand_; } // 0, or top bit 39 set
    int exponent() const { return exponent_; }                 // value = significand x 2^exponent

    // Fixed-point text with `decimals` decimals, rounded half up on the held value: no sign,
    // no padding, no grouping, a full stop as the point.
    std::string fixed(int decimals) const;

private:
    Real48(std::uint64_t significand, int exponent)
        : significand_(significand), exponent_(exponent) {}

    std::uint64_t significand_ = 0;
    int exponent_ = 0;
};

} // namespace runtime
