// The trigonometric functions the calendar carries (third_party/musl_math),
// against the C library's: within one unit in the last place everywhere the
// formulas take them and far beyond (the large arguments take another
// reduction), and exactly where both must be exact (signs, zeros, the
// quadrants of atan2, what is no number).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>
#include <random>
#include <string>

#include "../../calendar/src/trig.hpp"

namespace {

namespace trig = lunisol::calendar::trig;

std::uint64_t bits(double x) {
    std::uint64_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

// How many doubles lie between a and b (both finite).
std::uint64_t ulps_apart(double a, double b) {
    if (a == b) return 0;
    if (std::signbit(a) != std::signbit(b)) return ulps_apart(std::fabs(a), 0) + ulps_apart(std::fabs(b), 0);
    const std::uint64_t x = bits(std::fabs(a));
    const std::uint64_t y = bits(std::fabs(b));
    return x > y ? x - y : y - x;
}

// A magnitude drawn evenly by its exponent, 2^20 to 2^996, with a random
// mantissa: beyond about 1.6e6 the functions reduce by many digits of pi/2.
double large_argument(std::mt19937_64& random) {
    const int exponent = 20 + static_cast<int>(random() % 977);
    return std::ldexp(1 + std::ldexp(static_cast<double>(random() >> 12), -52), exponent);
}

struct Function {
    const char* name;
    double (*ours)(double);
    double (*system)(double);
    double low, high;  // the arguments drawn; from 1e6, large_argument's
};

TEST(Trig, AgreeWithTheCLibraryWithinOneUnitInTheLastPlace) {
    const Function functions[] = {
        {"sin", trig::sin, [](double x) { return std::sin(x); }, -20, 20},
        {"cos", trig::cos, [](double x) { return std::cos(x); }, -20, 20},
        {"tan", trig::tan, [](double x) { return std::tan(x); }, -20, 20},
        {"sin of large arguments", trig::sin, [](double x) { return std::sin(x); }, 1e6, 0},
        {"cos of large arguments", trig::cos, [](double x) { return std::cos(x); }, 1e6, 0},
        {"asin", trig::asin, [](double x) { return std::asin(x); }, -1, 1},
        {"acos", trig::acos, [](double x) { return std::acos(x); }, -1, 1},
        {"atan", trig::atan, [](double x) { return std::atan(x); }, -1e3, 1e3},
    };
    std::mt19937_64 random(20270102);
    for (const Function& f : functions) {
        std::uniform_real_distribution<double> draw(f.low, std::max(f.low, f.high));
        std::uint64_t worst = 0;
        double worst_at = 0;
        for (int i = 0; i < 200000; ++i) {
            const double x = f.low >= 1e6 ? large_argument(random) : draw(random);
            const std::uint64_t apart = ulps_apart(f.ours(x), f.system(x));
            if (apart > worst) {
                worst = apart;
                worst_at = x;
            }
        }
        EXPECT_LE(worst, 1u) << f.name << " at " << worst_at;
    }
    std::uniform_real_distribution<double> coordinate(-10, 10);
    for (int i = 0; i < 200000; ++i) {
        const double y = coordinate(random);
        const double x = coordinate(random);
        ASSERT_LE(ulps_apart(trig::atan2(y, x), std::atan2(y, x)), 1u) << "atan2(" << y << ", " << x << ")";
    }
}

TEST(Trig, ExactWhereTheyMustBe) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double pi = std::numbers::pi;
    struct Case {
        std::string call;
        double got, expected;
    };
    const Case cases[] = {
        {"sin(0)", trig::sin(0.0), 0.0},          {"sin(-0)", trig::sin(-0.0), -0.0},
        {"cos(0)", trig::cos(0.0), 1.0},          {"tan(-0)", trig::tan(-0.0), -0.0},
        {"asin(1)", trig::asin(1.0), pi / 2},     {"asin(-0)", trig::asin(-0.0), -0.0},
        {"acos(1)", trig::acos(1.0), 0.0},        {"acos(-1)", trig::acos(-1.0), pi},
        {"atan(inf)", trig::atan(inf), pi / 2},   {"atan(-0)", trig::atan(-0.0), -0.0},
        {"atan2(0, 1)", trig::atan2(0.0, 1.0), 0.0}, {"atan2(-0, 1)", trig::atan2(-0.0, 1.0), -0.0},
        {"atan2(0, -1)", trig::atan2(0.0, -1.0), pi}, {"atan2(-0, -1)", trig::atan2(-0.0, -1.0), -pi},
        {"atan2(1, 0)", trig::atan2(1.0, 0.0), pi / 2}, {"atan2(-1, 0)", trig::atan2(-1.0, 0.0), -pi / 2},
        {"atan2(1, 1)", trig::atan2(1.0, 1.0), pi / 4},
    };
    for (const Case& c : cases) EXPECT_EQ(bits(c.got), bits(c.expected)) << c.call << " = " << c.got;

    for (double (*f)(double) : {trig::sin, trig::cos, trig::tan}) {
        EXPECT_TRUE(std::isnan(f(inf)));
        EXPECT_TRUE(std::isnan(f(-inf)));
        EXPECT_TRUE(std::isnan(f(nan)));
    }
    EXPECT_TRUE(std::isnan(trig::asin(1.5)));
    EXPECT_TRUE(std::isnan(trig::acos(-1.5)));
    EXPECT_TRUE(std::isnan(trig::atan2(nan, 1.0)));

    // sincos is sin and cos, to the bit, from the tiny angles where each has
    // its own shortcut to the large ones.
    std::mt19937_64 angles(11);
    for (int i = 0; i < 100000; ++i) {
        const int exponent = -40 + static_cast<int>(angles() % 80);
        const double x = std::ldexp(1 + std::ldexp(static_cast<double>(angles() >> 12), -52), exponent) *
                         (angles() % 2 ? 1 : -1);
        const trig::SineCosine both = trig::sincos(x);
        ASSERT_EQ(bits(both.sin), bits(trig::sin(x))) << x;
        ASSERT_EQ(bits(both.cos), bits(trig::cos(x))) << x;
    }

    // Odd and even: the reduction keeps the symmetry exactly.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> draw(0, 1e4);
    for (int i = 0; i < 10000; ++i) {
        const double x = draw(random);
        ASSERT_EQ(bits(trig::sin(-x)), bits(-trig::sin(x))) << x;
        ASSERT_EQ(bits(trig::cos(-x)), bits(trig::cos(x))) << x;
    }
}

}  // namespace
