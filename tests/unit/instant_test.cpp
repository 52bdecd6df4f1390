#include "cli/instant.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "lunisol/lunisol.hpp"

namespace lunisol::cli {
namespace {

TEST(ReadInstant, Iso8601InUtcAndWithOffsets) {
    struct Case {
        const char* text;
        std::optional<Timestamp> expected;
    };
    const Case cases[] = {
        {"2027-01-07", 1799280000},
        {"2027-01-07T12:00", 1799323200},
        {"2027-01-07T12:00:30Z", 1799323230},
        {"2027-01-07T13:00+01:00", 1799323200},
        {"2027-01-07t13:00+0100", 1799323200},
        {"2027-01-07 06:30-05:30", 1799323200},
        {"2027-01-07T13:00+01", 1799323200},
        {"2027-01-07T12:00:30.999z", 1799323230},  // the second the instant lies in
        {"1623-01-01", -10950249600},
        {"3000-12-31T23:59:59Z", 32535215999},
        {"2024-02-29", 1709164800},
        {"1900-01-01T00:00:00Z", -2208988800},
        // Not instants:
        {"2023-02-29", std::nullopt},           // no such day
        {"1622-12-31", std::nullopt},           // years 1623 to 3000 only
        {"3001-01-01", std::nullopt},
        {"2027-1-07", std::nullopt},            // two digits for the month
        {"2027-01-07T24:00", std::nullopt},
        {"2027-01-07T12", std::nullopt},        // hours and minutes at least
        {"2027-01-07T12:00:60", std::nullopt},  // no leap seconds
        {"2027-01-07T12:00+1", std::nullopt},
        {"2027-01-07T12:00+24:00", std::nullopt},
        {"2027-01-07T12:00:30.", std::nullopt},
        {"2027-01-07T12:00 Z", std::nullopt},
        {"2027-01-07Z", std::nullopt},          // a zone needs a time
        {" 2027-01-07", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Result<Timestamp> read = read_iso8601(c.text);
        EXPECT_EQ(read.ok() ? std::optional<Timestamp>(*read) : std::nullopt, c.expected);
        if (!read) {
            EXPECT_EQ(read.error().code, ErrorCode::UnreadableDate);
        }
        EXPECT_EQ(read_instant(c.text, PlainSeconds::Integer), c.expected);
    }
}

TEST(ReadInstant, PlainSecondsKeepEachProgramsSyntax) {
    struct Case {
        const char* text;
        std::optional<Timestamp> decimal;
        std::optional<Timestamp> integer;
    };
    const Case cases[] = {
        {"1700000000", 1700000000, 1700000000},
        {"@1700000000", 1700000000, 1700000000},
        {"-86400", -86400, -86400},
        {"@-86400", -86400, -86400},
        {"+5", 5, 5},
        {"1.7e9", 1700000000, std::nullopt},  // lunisol's decimal numbers only
        {"-1.9", -1, std::nullopt},           // truncated toward zero
        {"nan", 0, std::nullopt},
        {"inf", INT64_MAX, std::nullopt},
        {"2027", 2027, 2027},                 // seconds, not a year
        {"@2027-01-07", std::nullopt, std::nullopt},
        {"@", std::nullopt, std::nullopt},
        {"Now", std::nullopt, std::nullopt},
        {"9223372036854775808", INT64_MAX, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(read_instant(c.text, PlainSeconds::Decimal), c.decimal);
        EXPECT_EQ(read_instant(c.text, PlainSeconds::Integer), c.integer);
    }
}

TEST(Iso8601, WritesUtcInstantsAndDates) {
    struct Case {
        Timestamp t;
        const char* expected;
    };
    const Case cases[] = {
        {1799277154, "2027-01-06T23:12:34Z"},
        {0, "1970-01-01T00:00:00Z"},
        {-1, "1969-12-31T23:59:59Z"},
        {-10950249600, "1623-01-01T00:00:00Z"},
        {32535215999, "3000-12-31T23:59:59Z"},
    };
    for (const Case& c : cases) {
        const std::string text = utc_text(c.t);
        EXPECT_EQ(text, c.expected);
        EXPECT_EQ(read_iso8601(text).value(), c.t);
    }
}

}  // namespace
}  // namespace lunisol::cli
