#include "runtime/Real48.h"

#include "runtime/Wide.h"
#include "runtime/errors.h"

namespace runtime {

namespace {

using detail::U128;

// The format's exponent byte is the binary exponent of 1.f plus 129, from 1 to 255.
constexpr int smallestBinaryExponent = 1 - 129;
constexpr int largestBinaryExponent = 255 - 129;

// Rounds an exact value (x x 2^exponent, plus a sticky part below x when `inexact`) to a
// 64-bit significand, to nearest with ties to even.
Extended roundTo64(U128 x, int exponent, bool inexact) {
    const int length = detail::bitLength(x);
    if (length == 0)
        return {};
    if (length <= 64) {
        const int shift = 64 - length; // exact: normalise so the top bit is set
        return {detail::shiftLeft(x, shift).lo, exponent - shift};
    }
    const int dropped = length - 64;
    std::uint64_t kept = detail::shiftRight(x, dropped).lo;
    const U128 rest = detail::lowBits(x, dropped);
    const U128 half = detail::shiftLeft(U128(1), dropped - 1);
    const bool up = rest > half || (rest == half && (inexact || (kept & 1)));
    int resultExponent = exponent + dropped;
    if (up && ++kept == 0) { // carried out of 64 bits
        kept = std::uint64_t(1) << 63;
        ++resultExponent;
    }
    return {kept, resultExponent};
}

} // namespace

Extended reciprocal(std::uint32_t divisor) {
    // 2^127 / divisor has at least 96 significant bits; the remainder says whether it is exact.
    const auto [quotient, remainder] = detail::divide(U128(std::uint64_t(1) << 63, 0), divisor);
    return roundTo64(quotient, -127, !remainder.isZero());
}

Real48 Real48::hold(Extended value) {
    if (value.significand == 0)
        return {};
    constexpr int dropped = 64 - significandBits;
    std::uint64_t kept = value.significand >> dropped;
    const bool halfOrMore = (value.significand >> (dropped - 1)) & 1;
    int exponent = value.exponent + dropped;
    if (halfOrMore && ++kept == (std::uint64_t(1) << significandBits)) {
        kept >>= 1;
        ++exponent;
    }
    const int binaryExponent = exponent + significandBits - 1;
    if (binaryExponent > largestBinaryExponent)
        throw FloatOverflow();
    if (binaryExponent < smallestBinaryExponent)
        return {};
    return {kept, exponent};
}

Real48 Real48::product(std::uint64_t count, Extended constant) {
    const U128 exact = detail::multiply(count, constant.significand);
    return hold(roundTo64(exact, constant.exponent, false));
}

Real48 Real48::quotient(Real48 dividend, Real48 divisor) {
    if (divisor.isZero() && dividend.isZero())
        throw FloatInvalidOperation();
    if (divisor.isZero())
        throw FloatDivideByZero();
    // Both significands have 40 bits; shifted up by 88, the quotient has 88 or 89 bits, enough
    // to round to 64, and the remainder tells an exact half from a little more.
    constexpr int shift = 88;
    const U128 numerator = detail::shiftLeft(U128(dividend.significand_), shift);
    const auto [q, r] = detail::divide(numerator, divisor.significand_);
    return hold(roundTo64(q, dividend.exponent_ - divisor.exponent_ - shift, !r.isZero()));
}

std::string Real48::fixed(int decimals) const {
    std::uint64_t scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    // units = floor(value x scale + 1/2), exactly.
    U128 scaled = detail::multiply(significand_, scale);
    std::uint64_t units;
    if (exponent_ >= 0) {
        units = detail::shiftLeft(scaled, exponent_).lo;
    } else {
        const int fraction = -exponent_;
        const U128 half = fraction >= 128 ? U128() : detail::shiftLeft(U128(1), fraction - 1);
        units = detail::shiftRight(detail::add(scaled, half), fraction).lo;
    }
    std::string text = std::to_string(units / scale);
    if (decimals > 0) {
        std::string digits = std::to_string(units % scale);
        text += '.';
        text += std::string(std::size_t(decimals) - digits.size(), '0') + digits;
    }
    return text;
}

} // namespace runtime
