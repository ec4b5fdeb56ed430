#!/usr/bin/env python3
"""Writes speed_table.txt: the typing speed text for every count of seconds from 1 to 65535
and a few typed lengths, worked out with exact fractions. The tests hold the program's
arithmetic against it.

Each result is held with a 40-bit significand, rounded half away from zero, after being
computed with a 64-bit significand rounded to nearest with ties to even; the constants 1/60
and 1/5 are rounded to nearest at 64 bits; the text is rounded half up to two decimals.
"""
from fractions import Fraction
from math import floor
import sys

LENGTHS = (130, 34, 1, 5, 1000, 123457)


def binade(x):
    """The e with 2**e <= x < 2**(e+1), for x > 0."""
    e = x.numerator.bit_length() - x.denominator.bit_length()
    if Fraction(2) ** e > x:
        e -= 1
    if Fraction(2) ** (e + 1) <= x:
        e += 1
    return e


def to_nearest_even(x, bits):
    if x == 0:
        return x
    unit = Fraction(2) ** (binade(x) - bits + 1)
    scaled = x / unit
    whole = floor(scaled)
    rest = scaled - whole
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and whole % 2 == 1):
        whole += 1
    return whole * unit


def half_away(x, bits):
    if x == 0:
        return x
    unit = Fraction(2) ** (binade(x) - bits + 1)
    return floor(x / unit + Fraction(1, 2)) * unit


def held(x):
    return half_away(to_nearest_even(x, 64), 40)


ONE_SIXTIETH = to_nearest_even(Fraction(1, 60), 64)
ONE_FIFTH = to_nearest_even(Fraction(1, 5), 64)


def speed_text(ticks, length):
    minutes = held(ticks * ONE_SIXTIETH)
    words = held(length * ONE_FIFTH)
    speed = held(words / minutes)
    cents = floor(speed * 100 + Fraction(1, 2))
    return "%d.%02d" % (cents // 100, cents % 100)


def main():
    out = open(sys.argv[1] if len(sys.argv) > 1 else "speed_table.txt", "w")
    out.write("# ticks " + " ".join("T=%d" % t for t in LENGTHS) + "\n")
    for ticks in range(1, 65536):
        out.write("%d %s\n" % (ticks, " ".join(speed_text(ticks, t) for t in LENGTHS)))


if __name__ == "__main__":
    main()
