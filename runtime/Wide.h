#pragma once

#include <cstdint>

// Unsigned 128-bit integers, as far as the exact arithmetic of Real48 needs them, in standard
// C++ so that no compiler extension is relied on.
namespace runtime::detail {

struct U128 {
    std::uint64_t hi = 0;
    std::uint64_t lo = 0;

    constexpr U128() = default;
    constexpr U128(std::uint64_t low) : lo(low) {} // NOLINT: a widening conversion
    constexpr U128(std::uint64_t high, std::uint64_t low) : hi(high), lo(low) {}

    constexpr bool isZero() const { return hi == 0 && lo == 0; }
    friend constexpr bool operator==(U128 a, U128 b) { return a.hi == b.hi && a.lo == b.lo; }
    friend constexpr bool operator<(U128 a, U128 b) {
        return a.hi < b.hi || (a.hi == b.hi && a.lo < b.lo);
    }
    friend constexpr bool operator>(U128 a, U128 b) { return b < a; }
};

// The number of significant bits: 0 for zero.
constexpr int bitLength(U128 x) {
    int length = 0;
    for (std::uint64_t word = x.hi ? x.hi : x.lo; word != 0; word >>= 1)
        ++length;
    return x.hi ? length + 64 : length;
}

constexpr U128 shiftLeft(U128 x, int bits) {
    if (bits == 0)
        return x;
    if (bits >= 128)
        return {};
    if (bits >= 64)
        return {x.lo << (bits - 64), 0};
    return {(x.hi << bits) | (x.lo >> (64 - bits)), x.lo << bits};
}

constexpr U128 shiftRight(U128 x, int bits) {
    if (bits == 0)
        return x;
    if (bits >= 128)
        return {};
    if (bits >= 64)
        return {0, x.hi >> (bits - 64)};
    return {x.hi >> bits, (x.lo >> bits) | (x.hi << (64 - bits))};
}

constexpr U128 add(U128 a, U128 b) {
    const std::uint64_t lo = a.lo + b.lo;
    return {a.hi + b.hi + (lo < a.lo ? 1 : 0), lo};
}

constexpr U128 subtract(U128 a, U128 b) {
    return {a.hi - b.hi - (a.lo < b.lo ? 1 : 0), a.lo - b.lo};
}

// The low `bits` bits of x.
constexpr U128 lowBits(U128 x, int bits) {
    return bits >= 128 ? x : subtract(x, shiftLeft(shiftRight(x, bits), bits));
}

constexpr U128 multiply(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32;
    const std::uint64_t b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
    const std::uint64_t low = a0 * b0;
    const std::uint64_t middle1 = a1 * b0;
    const std::uint64_t middle2 = a0 * b1;
    const std::uint64_t high = a1 * b1;
    U128 product{high, low};
    product = add(product, shiftLeft(U128(middle1), 32));
    product = add(product, shiftLeft(U128(middle2), 32));
    return product;
}

struct QuotientRemainder {
    U128 quotient;
    U128 remainder;
};

// Long division, one bit at a time: slow, exact, and used a few times per finished test.
constexpr QuotientRemainder divide(U128 dividend, U128 divisor) {
    QuotientRemainder result;
    for (int bit = bitLength(dividend) - 1; bit >= 0; --bit) {
        result.remainder = shiftLeft(result.remainder, 1);
        if (!shiftRight(dividend, bit).isZero() && (shiftRight(dividend, bit).lo & 1))
            result.remainder.lo |= 1;
        result.quotient = shiftLeft(result.quotient, 1);
        if (!(result.remainder < divisor)) {
            result.remainder = subtract(result.remainder, divisor);
            result.quotient.lo |= 1;
        }
    }
    return result;
}

} // namespace runtime::detail
