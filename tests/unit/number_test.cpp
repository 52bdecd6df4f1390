#include "api/number.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "support/decimal_cases.hpp"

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
// or its digits could part from to_chars, and a million doubles of random
// bits (support/decimal_cases.hpp).
TEST(ShortestDecimal, AgreesWithToChars) {
    const std::vector<double> values = test_support::shortest_decimal_cases(1000000, 23);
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
