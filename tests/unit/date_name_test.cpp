// The date syntax of lunisol --instant and read_date: a date as lunisol
// writes it, with an optional time of day; and write_date, which writes it.
#include <gtest/gtest.h>

#include <optional>

#include "lunisol/lunisol.hpp"

namespace lunisol {
namespace {

struct Expected {
    std::int64_t year;
    std::int32_t month;
    std::int32_t day;
    std::optional<std::int32_t> ten_thousandths;
};

TEST(ReadDateName, DatesAsLunisolWritesThem) {
    struct Case {
        const char* text;
        std::optional<Expected> expected;
    };
    const Case cases[] = {
        {"0127-03-00", Expected{127, 3, 0, {}}},
        {"0127-03-00 50:00", Expected{127, 3, 0, 5000}},
        {"-0001-11-28 99:74", Expected{-1, 11, 28, 9974}},
        {"0000-00-00", Expected{0, 0, 0, {}}},
        {"-0277-00-00", Expected{-277, 0, 0, {}}},
        {"1100-12-14 00:03", Expected{1100, 12, 14, 3}},
        {"12345-01-02", Expected{12345, 1, 2, {}}},  // a year of five digits, as the hundreds grow
        {"0127-99-99", Expected{127, 99, 99, {}}},   // the calendar, not the syntax, refuses these
        // Not dates:
        {"127-03-00", std::nullopt},          // four digits at least
        {"123456789012-03-00", Expected{123456789012, 3, 0, {}}},  // read, though never written
        {"1234567890123-03-00", std::nullopt},  // more digits than any year a program could mean
        {"00127-03-00", std::nullopt},        // zeros pad to four digits only
        {"-00277-00-01", std::nullopt},
        {"-0000-03-00", std::nullopt},        // year 0 is written without a sign
        {"+0127-03-00", std::nullopt},
        {"0127-3-00", std::nullopt},
        {"0127-03-0", std::nullopt},
        {"0127/03/00", std::nullopt},
        {"0127-03-00 ", std::nullopt},
        {"0127-03-00  50:00", std::nullopt},
        {"0127-03-00T50:00", std::nullopt},
        {"0127-03-00 5000", std::nullopt},
        {"0127-03-00 50:0", std::nullopt},
        {"0127-03-00 50:00:00", std::nullopt},
        {" 0127-03-00", std::nullopt},
        {"--0127-03-00", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Result<DateName> name = read_date(c.text);
        ASSERT_EQ(name.ok(), c.expected.has_value());
        if (!name) {
            EXPECT_EQ(name.error().code, ErrorCode::UnreadableDate);
            continue;
        }
        // What it reads, write_date writes back as it was.
        EXPECT_EQ(write_date(*name), c.text);
        EXPECT_EQ(name->year, c.expected->year);
        EXPECT_EQ(name->month, c.expected->month);
        EXPECT_EQ(name->day, c.expected->day);
        EXPECT_EQ(name->ten_thousandths, c.expected->ten_thousandths);
    }
}

}  // namespace
}  // namespace lunisol
