#include "support/reverse.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "calendar/lunisol.hpp"
#include "support/fatal.hpp"

namespace lunisol::calendar {
namespace {

constexpr std::string_view LUNAR = "%h:%y:%m:%d:%c:%b";
constexpr std::string_view SOLAR = "%h:%y:%s:%d:%c:%b";

// The fatal errors of a date that cannot be read.
constexpr const char* WRONG_FORMAT = "wrong date format";
constexpr const char* NOT_AN_INTEGER = "could not parse integer text";
constexpr const char* OUT_OF_RANGE = "integer text out of range";

std::string format(std::string_view text, Timestamp t, double longitude) {
    const std::string date = format_date(text, t, longitude);
    return std::string(date.data(), date.size());
}

Timestamp parse(std::string_view text, std::string_view date, double longitude) {
    return parse_calendar_date(std::string(text), std::string(date), longitude);
}

// The text of an instant parses back to an instant with the same text.
TEST(ParseCalendarDate, RoundTripsFormattedDates) {
    struct Case {
        Timestamp t;
        double longitude;
        const char* why;
    };
    const Case cases[] = {
        {1700000000, 13.4, "2023, a 30-day month"},
        {1766358000, -74.0, "the thirteenth month of year 125"},
        {-86400, 13.4, "1969, year 69 of the 1900 count"},
        {0, 0.0, "1970-01-01"},
        {-2208988800, 0.0, "1900-01-01, still year -1 below the pivot"},
        {-2208988580, 0.0, "at the 1900 pivot"},
        {-2208988580 - 86400 * 3, 170.0, "days before the pivot, far east"},
        {-2208988580 + 86400 * 40, -170.0, "year 0, above the pivot, far west"},
        {-2240000000, 13.4, "1899, year -1"},
        {-10000000000, 13.4, "1653, year -247"},
        {-10900000000, 0.0, "1624, the oldest epoch's second year"},
        {-10949000000, 13.4, "early 1623: the window reaches before the calendar's start"},
        {-10946000000, -179.9, "early 1623, at the date line"},
        {500000, -179.9, "year 0 of the 1970 count begins a day before it does at Greenwich"},
        {-2208988198, -120.0, "the last day of year -1 ends after Greenwich's year 0 begins"},
        {-2208988800 - 86400 * 5, 179.9, "late December 1899 at the date line"},
        {32400000000, 13.4, "2996"},
        {32534000000, 0.0, "late in 3000: the window reaches past the calendar's end"},
        {32535215999, 0.0, "the calendar's last instant"},
        {32535215999, 140.0, "the last instant, alone in its ten-thousandth of a day"},
    };
    for (const Case& c : cases) {
        for (const std::string_view date_format : {LUNAR, SOLAR}) {
            SCOPED_TRACE(std::string(c.why) + " " + std::string(date_format));
            const std::string text = format(date_format, c.t, c.longitude);
            const Timestamp found = parse(date_format, text, c.longitude);
            // The same text, not always the same ten-thousandth of a day:
            // around an epoch's start the calendar writes some texts twice.
            EXPECT_EQ(format(date_format, found, c.longitude), text);
        }
    }
}

// Without "%y" the window is placed by years counted from 1970.
// The pivots lie at the start of year 0, where the epoch of 1900 (or of
// 1970) begins: at Greenwich at 1900-01-01T00:03:40Z (and 6 s after the 1970
// epoch's start); west of the date line year 0 begins a day earlier.
TEST(ParseCalendarDate, YearZeroBeginsWithItsEpoch) {
    EXPECT_EQ(detail::reference_epoch(-2208988800, 0.0).start, -2208988580);
    EXPECT_EQ(detail::reference_epoch(0, 0.0).start, 518780 - 6);
    EXPECT_LT(detail::reference_epoch(0, -179.9).start, 500000);
}

// The search counts years as the formatter does: from 1970 whenever the
// format holds "%u", from 1900 otherwise, whatever else the format holds.
TEST(ParseCalendarDate, YearOriginOfTheFormatter) {
    struct Case {
        std::string_view format;
        Timestamp t;
    };
    const Case cases[] = {
        {"%u:%m:%d:%c:%b", 1700000000},     // year 53 of the 1970 count
        {"%h:%u:%m:%d:%c:%b", 1700000000},
        {"%u:%m:%d:%c:%b", -20000000},      // 1969: year -1, searched below the 1970 pivot
        {"%u:%m:%d:%c:%b", 2000000},        // 1970, year 0, from the pivot up
        {"%u:%s:%d:%c:%b", 1000000000},
        {"%h:%y:%m:%d:%c:%u", 1700000000},  // %y and %u: every year field counts from 1970
        {"%h:%y:%m:%d:%c:%u", -20000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + std::to_string(c.t));
        const std::string text = format(c.format, c.t, 13.4);
        EXPECT_EQ(format(c.format, parse(c.format, text, 13.4), 13.4), text);
    }
}

// A 1970-based date read with the 1900 window is looked for 70 years too
// early and not found.
TEST(ParseCalendarDate, TwoDigitYearSelectsThe1900Window) {
    const std::string text = format("%u:%m:%d:%c:%b", 1700000000, 13.4);  // "53:..."
    const Timestamp found = parse("%y:%m:%d:%c:%b", text, 13.4);
    EXPECT_LT(found, -400000000);  // before 1958, the top of a window around 1953
    EXPECT_NE(format("%u:%m:%d:%c:%b", found, 13.4), text);
}

TEST(ParseCalendarDate, DayAfterTheMonthsEndDoesNotFormatBack) {
    // -86400 lies in 0069-11, a month of 29 days (00 to 28) at 13.4 east.
    ASSERT_EQ(format("%h:%y:%m:%d", -86400, 13.4).substr(0, 8), "00:69:11");
    const Timestamp last = parse(LUNAR, "00:69:11:28:50:00", 13.4);
    EXPECT_EQ(format(LUNAR, last, 13.4), "00:69:11:28:50:00");
    const Timestamp missing = parse(LUNAR, "00:69:11:29:50:00", 13.4);
    EXPECT_NE(format(LUNAR, missing, 13.4), "00:69:11:29:50:00");
    // 0123-11 has 30 days: its day 29 exists.
    EXPECT_EQ(format(LUNAR, parse(LUNAR, "01:23:11:29:50:00", 13.4), 13.4), "01:23:11:29:50:00");
}

// A date that no instant formats to, in the calendar's last months: the
// search runs up to the calendar's last instant and stops there.
TEST(ParseCalendarDate, MissingDateAtTheCalendarsEndIsNotAnError) {
    const std::string last = format(SOLAR, 32535215999, 0.0);  // "11:00:03:..."
    const std::string missing = last.substr(0, 9) + "99:50:00";
    const Timestamp found = parse(SOLAR, missing, 0.0);
    EXPECT_GE(found, 32535215999 - 9);
    EXPECT_NE(format(SOLAR, found, 0.0), missing);
}

TEST(ParseCalendarDate, MalformedTextsAreFatal) {
    struct Case {
        std::string_view format;
        std::string_view date;
        const char* message;
        const char* why;
    };
    const Case cases[] = {
        {LUNAR, "01:23:11:29", WRONG_FORMAT, "four fields"},
        {LUNAR, "01:23:11:29:50:00:00", WRONG_FORMAT, "seven fields"},
        {LUNAR, "", WRONG_FORMAT, "one empty field"},
        {LUNAR, "01:23:1a:29:50:00", NOT_AN_INTEGER, "a letter"},
        {LUNAR, "01:23: 1:29:50:00", NOT_AN_INTEGER, "a blank"},
        {LUNAR, "01:-23:11:29:50:00", NOT_AN_INTEGER, "a sign inside the text"},
        {LUNAR, ":11:29:50:00", NOT_AN_INTEGER, "an empty year field"},
        {LUNAR, "-:11:29:50:00", NOT_AN_INTEGER, "a year that is a sign alone"},
        {LUNAR, "99999999999:99:11:29:50:00", NOT_AN_INTEGER, "a key beyond 64 bits"},
        // The digits of the lowest 64-bit value: read, and its magnitude taken,
        // but its window lies long before the calendar.
        {LUNAR, "-92233720368:54:77:58:08", "too far back in time", "the lowest key"},
        // Short fields below a year whose times 10^8 leaves 64 bits.
        {LUNAR, "-92233720369:1:1:1:1", OUT_OF_RANGE, "a key whose year times 10^8 overflows"},
        {"%h%y-%m-%d %c:%b", "01:23:11:29:50:00", WRONG_FORMAT, "formatted candidates are not colon-separated"},
        {LUNAR, "-99:99:11:29:50:00", "too far back in time", "a window before the calendar's oldest epoch"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(test_support::fatal_message_of([&] { parse(c.format, c.date, 13.4); }), c.message);
    }
}

// Keys grow with time, across negative years and the change to year 0.
TEST(DateKey, GrowsWithTimeAcrossNegativeYears) {
    const char* in_time_order[] = {
        "-02:51:12:28:99:99", "-02:50:00:00:00:00", "-02:50:00:00:00:01", "-02:50:11:05:00:00",
        "-00:01:12:29:99:99", "00:00:00:00:00:00",  "00:00:00:00:00:01",  "01:25:03:12:34:56",
    };
    for (std::size_t i = 1; i < std::size(in_time_order); ++i) {
        SCOPED_TRACE(in_time_order[i]);
        EXPECT_LT(detail::date_key(in_time_order[i - 1]), detail::date_key(in_time_order[i]));
    }
    EXPECT_EQ(detail::date_key("-02:50:01:02:03:04"), -250 * 100000000LL + 1020304);
    EXPECT_EQ(detail::date_year("-02:50:01:02:03:04"), -250);
    EXPECT_EQ(detail::date_year("124:01:02:03:04"), 124);
}

TEST(Midpoint, RoundsTowardZeroWithoutOverflow) {
    constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t min = std::numeric_limits<std::int64_t>::min();
    struct Case {
        std::int64_t low, high, mid;
    };
    const Case cases[] = {
        {-3, 0, -1}, {1, -2, 0}, {3, -1, 1}, {max, max, max}, {max - 1, max, max - 1},
        {min, min, min}, {min, min + 1, min + 1}, {min, max, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.low) + " " + std::to_string(c.high));
        EXPECT_EQ(detail::midpoint_toward_zero(c.low, c.high), c.mid);
    }
}

}  // namespace
}  // namespace lunisol::calendar
