#include "api/number.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace api = lunisol::api;

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();

TEST(ParseDecimal, AcceptedTexts) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"0", 0.0},
        {"+12.5", 12.5},
        {"1e3", 1000.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"-86400.5", -86400.5},
        {"1.7e9", 1.7e9},
        {"1E+2", 100.0},
        {"2.5e-1", 0.25},
        {"1700000000.75", 1700000000.75},
        {"inf", inf},
        {"INFINITY", inf},
        {"-Inf", -inf},
        {"1e400", inf},      // beyond the double range: the infinity of its sign
        {"-1e400", -inf},
        {"1e-400", 0.0},     // below the smallest subnormal: the zero of its sign
        {"0.000000000000000000001e-310", 0.0},  // below the smallest subnormal
        {"4.9406564584124654e-324", 4.9406564584124654e-324},
        {"0.1", 0.1},        // correctly rounded
        {"9007199254740993", 9007199254740992.0},  // halfway, ties to even
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<double> parsed = api::parse_decimal(c.text);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, c.value);
        EXPECT_EQ(std::signbit(*parsed), std::signbit(c.value));
    }
    const std::optional<double> tiny = api::parse_decimal("-1e-400");
    ASSERT_TRUE(tiny.has_value());
    EXPECT_EQ(*tiny, 0.0);
    EXPECT_TRUE(std::signbit(*tiny));  // the zero of its sign
    for (const char* text : {"nan", "NaN", "-nan", "+NAN"}) {
        SCOPED_TRACE(text);
        const std::optional<double> parsed = api::parse_decimal(text);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_TRUE(std::isnan(*parsed));
    }
}

TEST(ParseDecimal, RejectedTexts) {
    const char* rejected[] = {
        "",        // empty
        " ",       // blank
        "1 ",      // trailing blank
        " 1",      // leading blank
        "1\n",     // trailing line feed
        "1e",      // exponent without digits
        "1e+",     // exponent sign without digits
        "e5",      // no mantissa
        ".",       // a point with no digits on either side
        "+",       // lone sign
        "-",       // lone sign
        "+-1",     // two signs
        "0x10",    // hexadecimal
        "nan(1)",  // payload
        "1,5",     // comma
        "infin",   // not a whole word
        "infinityy",
        "1.2.3",
        "--1",
    };
    for (const char* text : rejected) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(api::parse_decimal(text).has_value());
    }
}

TEST(ParseInteger, AcceptedAndRejected) {
    struct Case {
        const char* text;
        std::int64_t value;
    };
    const Case accepted[] = {
        {"0", 0},
        {"+1700000000", 1700000000},
        {"-86400", -86400},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"007", 7},
    };
    for (const Case& c : accepted) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(api::parse_integer(c.text), c.value);
    }
    const char* rejected[] = {
        "", "+", "-", "1.5", "abc", " 1", "1 ", "+-1", "1e3",
        "9223372036854775808",   // one past the maximum
        "-9223372036854775809",  // one past the minimum
        "99999999999999999999",
    };
    for (const char* text : rejected) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(api::parse_integer(text).has_value());
    }
}

TEST(SaturatingConversions, TruncateAndRound) {
    struct Case {
        double value;
        std::int64_t truncated;
        std::int64_t rounded;
    };
    constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t min = std::numeric_limits<std::int64_t>::min();
    const Case cases[] = {
        {-1.9, -1, -2},
        {1.5, 1, 2},
        {-10.5, -10, -11},
        {10.5, 10, 11},
        {std::numeric_limits<double>::quiet_NaN(), 0, 0},
        {9223372036854774784.0, 9223372036854774784, 9223372036854774784},
        {9223372036854775808.0, max, max},
        {-9223372036854775808.0, min, min},
        {inf, max, max},
        {-inf, min, min},
        {-1e300, min, min},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(api::truncate_to_int64(c.value), c.truncated);
        EXPECT_EQ(api::round_to_int64(c.value), c.rounded);
    }
}

// The texts the programs and the page write for doubles.
TEST(ShortestDecimal, WritesWhatToCharsWrites) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {13.4, "13.4"},
        {-180, "-180"},
        {540, "540"},                // plain: "5.4e+02" is longer
        {1200, "1200"},
        {0.001, "0.001"},            // plain on a tie with "1e-03"
        {0.0001, "1e-04"},
        {1e21, "1e+21"},
        {123456789012345680000.0, "123456789012345683968"},  // plain, all its digits
        {5e-324, "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {0.1 + 0.2, "0.30000000000000004"},
        {-0.0, "-0"},
        {inf, "inf"},
        {-inf, "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
        {-std::numeric_limits<double>::quiet_NaN(), "-nan"},
        {std::ldexp(1.0, -1017), "7.120236347223045e-307"},  // a power of two: the decimal above reads back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(api::shortest_decimal(c.value).text(), c.text);
    }
}

// The writer, which every build uses, against the C++ library's to_chars
// of this native build, over every class of double where fmt's own layout
// or its digits could part from to_chars: every power of two and its
// neighbours (where the spacing of doubles changes), decimals of a few
// digits from 1e-25 to 1e25 and their neighbours (where the plain and the
// scientific form change places), whole numbers beyond 2^53 (written with
// all their digits), subnormals, coordinates, and a million doubles of
// random bits.
TEST(ShortestDecimal, AgreesWithToChars) {
    std::vector<double> values;
    for (int exponent = -1074; exponent <= 1023; ++exponent) {
        const double power = std::ldexp(1.0, exponent);
        for (const double v : {power, std::nextafter(power, 0.0), std::nextafter(power, inf)}) {
            values.push_back(v);
            values.push_back(-v);
        }
    }
    for (int exponent = -25; exponent <= 25; ++exponent) {
        for (int digits = 1; digits < 1000; digits += 7) {
            const double v = digits * std::pow(10.0, exponent);
            values.insert(values.end(), {v, std::nextafter(v, 0.0), std::nextafter(v, inf)});
        }
    }
    std::mt19937_64 random(23);
    const auto of_bits = [](std::uint64_t bits) {
        double v = 0;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    };
    std::uniform_real_distribution<double> whole_exponent(53.0, 74.0);  // past 1e22 to_chars goes scientific
    std::uniform_real_distribution<double> degrees(-400.0, 400.0);
    for (int i = 0; i < 20000; ++i) {
        values.push_back(std::floor(std::exp2(whole_exponent(random))));
        values.push_back(of_bits(random() >> 12));  // a subnormal
        const double v = degrees(random);
        values.insert(values.end(), {v, std::round(v * 10) / 10, std::round(v * 1e4) / 1e4});
    }
    for (int i = 0; i < 1000000; ++i) {
        values.push_back(of_bits(random()));
    }
    std::size_t differing = 0;
    for (const double v : values) {
        char digits[64];
        const auto written = std::to_chars(digits, digits + sizeof digits, v);
        const std::string expected(digits, written.ptr);
        const std::string found(api::shortest_decimal(v).text());
        if (found != expected && ++differing <= 10) {
            ADD_FAILURE() << std::hexfloat << v << ": " << found << ", to_chars writes " << expected;
        }
    }
    EXPECT_EQ(differing, 0u) << "of " << values.size();
}

}  // namespace
