// The angle reduction against the fmod formula it replaces, bit for bit:
// densely around every whole number of turns the series reach, at random
// magnitudes, and at the arguments of the Moon's phases of every lunation
// the calendar asks for.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include "../../calendar/src/angles.hpp"

namespace {

using lunisol::calendar::angles::reduce;

double formula(double x, double period) { return std::fmod(std::fmod(x, period) + period, period); }

std::uint64_t bits(double x) {
    std::uint64_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

// Counts the arguments whose reduction differs from the formula's in any bit
// (the sign of a zero included), and keeps the first.
struct Mismatches {
    double period;
    std::int64_t count = 0;
    double first = 0;

    void check(double x) {
        if (bits(reduce(x, period)) != bits(formula(x, period))) {
            if (count++ == 0) first = x;
        }
    }
};

// Every multiple of the period out to the largest argument the series form
// (the sidereal angle of 3100, about 2.4e8 degrees; the Moon's phases about
// 7e6) and a little beyond, each with the doubles up to eight steps either
// side: where the rounded quotient can land on the next whole number.
TEST(AngleReduction, SameBitsNearEveryWholeTurn) {
    const struct {
        double period;
        std::int64_t turns;
    } cases[] = {{360, 800000}, {180, 20000}, {1, 1000000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.period);
        Mismatches mismatches{c.period};
        for (std::int64_t n = -c.turns; n <= c.turns; ++n) {
            const double whole = static_cast<double>(n) * c.period;
            double below = whole;
            double above = whole;
            mismatches.check(whole);
            for (int step = 0; step < 8; ++step) {
                below = std::nextafter(below, -INFINITY);
                above = std::nextafter(above, INFINITY);
                mismatches.check(below);
                mismatches.check(above);
            }
        }
        EXPECT_EQ(mismatches.count, 0) << "first at " << mismatches.first;
    }
}

// Random magnitudes from a thousandth to 2^60 (past the exact range, where
// the calls take over), both signs, and the values that are not numbers.
TEST(AngleReduction, SameBitsAtRandomMagnitudes) {
    std::mt19937_64 random(20270102);
    std::uniform_real_distribution<double> exponent(-10, 60);
    for (const double period : {360.0, 180.0, 1.0}) {
        SCOPED_TRACE(period);
        Mismatches mismatches{period};
        for (int i = 0; i < 2000000; ++i) {
            const double x = std::exp2(exponent(random));
            mismatches.check(x);
            mismatches.check(-x);
        }
        for (const double x : {0.0, -0.0, period, -period, 2 * period, -2 * period,
                               std::numeric_limits<double>::denorm_min(), -std::numeric_limits<double>::denorm_min(),
                               4503599627370496.0, -4503599627370496.0, 4503599627370495.5, -4503599627370495.5}) {
            mismatches.check(x);
        }
        EXPECT_EQ(mismatches.count, 0) << "first at " << mismatches.first;
        EXPECT_TRUE(std::isnan(reduce(NAN, period)));
        EXPECT_TRUE(std::isnan(reduce(INFINITY, period)));
    }
}

// The four angles of the phase series (Meeus, chapter 49) at every quarter
// lunation from 1600 to 3110, as the series forms them.
TEST(AngleReduction, SameBitsAtThePhaseSeriesArguments) {
    Mismatches mismatches{360};
    for (std::int64_t quarter = -4900 * 4; quarter <= 13800 * 4; ++quarter) {
        const double k = static_cast<double>(quarter) / 4;
        const double t = k / 1236.85;
        const double t2 = t * t;
        const double t3 = t * t2;
        const double t4 = t2 * t2;
        mismatches.check(2.5534 + 29.1053567 * k - 0.0000014 * t2 - 0.00000011 * t3);
        mismatches.check(201.5643 + 385.81693528 * k + 0.0107582 * t2 + 0.00001238 * t3 - 0.000000058 * t4);
        mismatches.check(160.7108 + 390.67050284 * k - 0.0016118 * t2 - 0.00000227 * t3 + 0.000000011 * t4);
        mismatches.check(124.7746 - 1.56375588 * k + 0.0020672 * t2 + 0.00000215 * t3);
    }
    EXPECT_EQ(mismatches.count, 0) << "first at " << mismatches.first;
}

}  // namespace
