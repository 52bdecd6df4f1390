// Instants, longitudes and latitudes as people write them, read at the door
// (read_instant, read_longitude, read_latitude): every form, the local day a
// date alone stands for, and every refusal with its reason.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "calendar/civil.hpp"
#include "lunisol/lunisol.hpp"

namespace lunisol {
namespace {

constexpr Timestamp MIDNIGHT_2027_01_07 = 1799280000;  // 2027-01-07T00:00:00Z
constexpr Timestamp YEAR_127_AT_13_4 = 1799277154;     // 2027-01-06T23:12:34Z, the solar midnight that opens 7 January
constexpr Timestamp FIRST_AT_13_4 = -10950252550;      // 1622-12-31T23:10:50Z

std::optional<Timestamp> read(const std::string& text, double longitude, InstantRole role = InstantRole::Placed) {
    const Result<Timestamp> instant = read_instant(text, longitude, role);
    return instant ? std::optional<Timestamp>(*instant) : std::nullopt;
}

TEST(ReadInstant, EveryFormOfAnInstant) {
    struct Case {
        const char* text;
        Timestamp expected;
    };
    const Case cases[] = {
        {"1700000000", 1700000000},
        {"@1700000000", 1700000000},
        {"+1700000000", 1700000000},
        {"1.7e9", 1700000000},  // one number syntax: decimal, the fraction cut off
        {"@1.7e9", 1700000000},
        {"1700000000.999", 1700000000},
        {"-86400.9", -86400},  // toward zero
        {"2027-01-07T12:00", 1799323200},  // a time without a zone is UTC
        {"2027-01-07 12:00", 1799323200},
        {"2027-01-07T12:00:30Z", 1799323230},
        {"2027-01-07T13:00+01:00", 1799323200},
        {"2027-01-07t06:30-0530", 1799323200},
        {"2027-01-07T13:00+01", 1799323200},
        {"2027-01-07T12:00:30.999z", 1799323230},  // the second the instant lies in
        {"2024-02-29T00:00Z", 1709164800},
        {"1622-12-31T23:30Z", FIRST_AT_13_4 + 1150},  // years outside 1623 to 3000 read too
        {"3000-12-31T23:59:59Z", LAST_PLACED_INSTANT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(read(c.text, 13.4), c.expected);
        // Only a date alone depends on the longitude and the role.
        EXPECT_EQ(read(c.text, -74.01), c.expected);
        EXPECT_EQ(read(c.text, 13.4, InstantRole::RangeEnd), c.expected);
    }
}

// A date alone is the observer's local mean date, not midnight UTC: its noon
// to place, the first instant of its lunisol day for an end of a range.
TEST(ReadInstant, ADateAloneIsTheLocalDate) {
    struct Case {
        double longitude;
        Timestamp noon;
        const char* why;
    };
    const Case cases[] = {
        {0, MIDNIGHT_2027_01_07 + 43200, "noon UTC at Greenwich"},
        {13.4, MIDNIGHT_2027_01_07 + 43200 - 3216, "53 min 36 s earlier in Berlin"},
        {-74.01, MIDNIGHT_2027_01_07 + 43200 + 17762, "2027-01-07T16:56:02Z in New York, 17762.4 s rounded"},
        {180, MIDNIGHT_2027_01_07, "midnight UTC at the date line"},
        {-180, MIDNIGHT_2027_01_07 + 86400, "the next midnight UTC at the date line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(read("2027-01-07", c.longitude), c.noon);
        const Result<CalendarDate> date = date_at(c.noon, c.longitude);
        ASSERT_TRUE(date.ok());
        EXPECT_EQ(gregorian_date(*date), (GregorianDate{2027, 1, 7}));
        // For an end of a range, the first instant written with that day's
        // date: where the date before it ends.
        const std::optional<Timestamp> start = read("2027-01-07", c.longitude, InstantRole::RangeEnd);
        ASSERT_TRUE(start.has_value());
        EXPECT_EQ(*start, date_at(c.noon - 86400, c.longitude).value().next_day_start);
        EXPECT_EQ(gregorian_date(date_at(*start, c.longitude).value()), (GregorianDate{2027, 1, 7}));
        EXPECT_EQ(gregorian_date(date_at(*start - 1, c.longitude).value()), (GregorianDate{2027, 1, 6}));
    }
    EXPECT_EQ(read("2027-01-07", 13.4, InstantRole::RangeEnd), YEAR_127_AT_13_4);
    // In December the solar midnight comes 26 s later each day: month 11 of
    // 126 begins at 2026-12-08T22:58:17Z, the day start of the noon of
    // 2026-12-09 is 22:58:43Z, and the date is the month's from the first.
    EXPECT_EQ(read("2026-12-09", 13.4, InstantRole::RangeEnd), 1796770697);
    EXPECT_EQ(date_at(1796770697, 13.4).value().month_start, 1796770697);
    EXPECT_EQ(date_at(read("2026-12-09", 13.4).value(), 13.4).value().day_start, 1796770723);
}

// The end of the calendar can be named: the date after the last one it
// reaches ends a range at END_OF_PLACED_RANGE, wherever that date begins.
TEST(ReadInstant, TheEndOfTheRangeByDate) {
    struct Case {
        const char* text;
        double longitude;
        std::optional<Timestamp> expected;
        const char* why;
    };
    const Case cases[] = {
        {"3001-01-01T00:00:00Z", 13.4, END_OF_PLACED_RANGE, "the instant itself"},
        {"@32535216000", 13.4, END_OF_PLACED_RANGE, ""},
        {"3001-01-01", 0, END_OF_PLACED_RANGE, "its day begins minutes after the end"},
        {"3001-01-01", -74.01, END_OF_PLACED_RANGE, "hours after"},
        {"3001-01-02", 180, END_OF_PLACED_RANGE, "3001-01-01 begins at 3000-12-31T12:0xZ there"},
        {"3001-01-02", 0, std::nullopt, "3001-01-01 holds no instant placed"},
        {"3001-01-02", -180, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.longitude) + ": " + c.why);
        EXPECT_EQ(read(c.text, c.longitude, InstantRole::RangeEnd), c.expected);
    }
    // East of Greenwich 3001-01-01 begins before the end, as its day start.
    const std::optional<Timestamp> east = read("3001-01-01", 13.4, InstantRole::RangeEnd);
    ASSERT_TRUE(east.has_value());
    EXPECT_LT(*east, END_OF_PLACED_RANGE);
    EXPECT_EQ(*east, date_at(LAST_PLACED_INSTANT, 13.4).value().day_start);
}

TEST(ReadInstant, RefusalsWithTheirReasons) {
    const auto unreadable = [](const std::string& given) {
        return given + " is not an instant such as 1700000000, @1700000000, 2027-01-07 or 2027-01-07T12:00Z";
    };
    struct Case {
        const char* text;
        double longitude;
        InstantRole role;
        ErrorCode code;
        std::string reason;
    };
    const Case cases[] = {
        {"abc", 13.4, InstantRole::Placed, ErrorCode::UnreadableDate, unreadable("\"abc\"")},
        {"", 13.4, InstantRole::Placed, ErrorCode::UnreadableDate, unreadable("\"\"")},
        {"@", 13.4, InstantRole::Placed, ErrorCode::UnreadableDate, unreadable("\"@\"")},
        {"@2027-01-07", 13.4, InstantRole::Placed, ErrorCode::UnreadableDate, unreadable("\"@2027-01-07\"")},
        {"Now", 13.4, InstantRole::Placed, ErrorCode::UnreadableDate, unreadable("\"Now\"")},
        {" 1700000000", 13.4, InstantRole::Placed, ErrorCode::UnreadableDate, unreadable("\" 1700000000\"")},
        {"2023-02-29", 13.4, InstantRole::Placed, ErrorCode::UnreadableDate, unreadable("\"2023-02-29\"")},
        // The 400-year cycle keeps the leap days: 3200 has a 29 February, 3100 none.
        {"3100-02-29", 13.4, InstantRole::RangeEnd, ErrorCode::UnreadableDate, unreadable("\"3100-02-29\"")},
        {"1700-02-29", 13.4, InstantRole::RangeEnd, ErrorCode::UnreadableDate, unreadable("\"1700-02-29\"")},
        {"3200-02-29", 13.4, InstantRole::Placed, ErrorCode::InstantAfterRange,
         "3200-02-29 lies after the last instant placed (3000-12-31T23:59:59Z)"},
        {"2027-01-07T24:00", 13.4, InstantRole::Placed, ErrorCode::UnreadableDate,
         unreadable("\"2027-01-07T24:00\"")},
        {"2027-01-07Z", 13.4, InstantRole::Placed, ErrorCode::UnreadableDate, unreadable("\"2027-01-07Z\"")},
        {"1700000000", std::numeric_limits<double>::quiet_NaN(), InstantRole::Placed, ErrorCode::InvalidLongitude,
         "longitude nan is not a number of degrees in [-180, 180]"},
        // The text as it was given names the instant out of range.
        {"3001-01-01", 0, InstantRole::Placed, ErrorCode::InstantAfterRange,
         "3001-01-01 lies after the last instant placed (3000-12-31T23:59:59Z)"},
        {"3001-01-01", 180, InstantRole::Placed, ErrorCode::InstantAfterRange,
         "3001-01-01 lies after the last instant placed (3000-12-31T23:59:59Z)"},
        {"1e300", 0, InstantRole::Placed, ErrorCode::InstantAfterRange,
         "1e300 lies after the last instant placed (3000-12-31T23:59:59Z)"},
        {"-inf", 0, InstantRole::Placed, ErrorCode::InstantBeforeRange,
         "-inf lies before the first instant placed at longitude 0 (1623-01-01T00:04:26Z)"},
        {"1622-12-31", 13.4, InstantRole::Placed, ErrorCode::InstantBeforeRange,
         "1622-12-31 lies before the first instant placed at longitude 13.4 (1622-12-31T23:10:50Z)"},
        {"0001-01-01", 13.4, InstantRole::Placed, ErrorCode::InstantBeforeRange,
         "0001-01-01 lies before the first instant placed at longitude 13.4 (1622-12-31T23:10:50Z)"},
        {"1622-12-29", 0, InstantRole::RangeEnd, ErrorCode::InstantBeforeRange,
         "1622-12-29 lies before the first instant placed anywhere (1622-12-30T00:00:00Z)"},
        {"@32535216001", 0, InstantRole::RangeEnd, ErrorCode::InstantAfterRange,
         "@32535216001 lies after the end of the range placed (3001-01-01T00:00:00Z)"},
        {"9999-12-31T23:59:59.99999999999999999999999999999999999999Z", 0, InstantRole::RangeEnd,
         ErrorCode::InstantAfterRange,
         "9999-12-31T23:59:59.99999999999999999999... lies after the end of the range placed "
         "(3001-01-01T00:00:00Z)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Result<Timestamp> instant = read_instant(c.text, c.longitude, c.role);
        ASSERT_FALSE(instant.ok()) << *instant;
        EXPECT_EQ(instant.error().code, c.code);
        EXPECT_EQ(instant.error().reason, c.reason);
    }
    // A date alone is placed where its noon is: at the date line in the
    // west, 1622-12-31 already is.
    EXPECT_TRUE(read("1622-12-31", -180).has_value());
}

TEST(ReadCoordinates, NumbersOfDegreesOnTheEarth) {
    struct Case {
        const char* text;
        std::optional<double> longitude;
        std::optional<double> latitude;
    };
    const Case cases[] = {
        {"13.4", 13.4, 13.4},
        {"+1.34e1", 13.4, 13.4},
        {"-180", -180, std::nullopt},
        {"90", 90, 90},
        {"-0", -0.0, -0.0},
        {"95", 95, std::nullopt},
        {"180.000001", std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt},
        {"-inf", std::nullopt, std::nullopt},
        {"abc", std::nullopt, std::nullopt},
        {" 13.4", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Result<double> longitude = read_longitude(c.text);
        const Result<double> latitude = read_latitude(c.text);
        EXPECT_EQ(longitude.ok() ? std::optional<double>(*longitude) : std::nullopt, c.longitude);
        EXPECT_EQ(latitude.ok() ? std::optional<double>(*latitude) : std::nullopt, c.latitude);
        if (!longitude) {
            EXPECT_EQ(longitude.error().code, ErrorCode::InvalidLongitude);
        }
        if (!latitude) {
            EXPECT_EQ(latitude.error().code, ErrorCode::InvalidLatitude);
        }
    }
    struct Refusal {
        Result<double> read;
        const char* reason;
    };
    const Refusal refusals[] = {
        {read_longitude("200"), "longitude 200 is not a number of degrees in [-180, 180]"},
        {read_longitude("2e2"), "longitude 2e2 is not a number of degrees in [-180, 180]"},
        {read_longitude("nan"), "longitude nan is not a number of degrees in [-180, 180]"},
        {read_longitude("abc"), "longitude \"abc\" is not a number of degrees in [-180, 180]"},
        {read_longitude(""), "longitude \"\" is not a number of degrees in [-180, 180]"},
        {read_latitude("52.5\n"), "latitude \"52.5\\x0a\" is not a number of degrees in [-90, 90]"},
        {read_latitude("-90.5"), "latitude -90.5 is not a number of degrees in [-90, 90]"},
    };
    for (const Refusal& r : refusals) {
        ASSERT_FALSE(r.read.ok());
        EXPECT_EQ(r.read.error().reason, r.reason);
    }
}

// The ISO 8601 reader read_instant stands on, alone: the years 1623 to 3000.
TEST(Iso8601, ReadsUtcAndOffsets) {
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
        EXPECT_EQ(calendar::read_iso8601(c.text), c.expected);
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
        EXPECT_EQ(calendar::read_iso8601(text), c.t);
    }
}

}  // namespace
}  // namespace lunisol
