// The checked calls for other programs: every failure a value with its
// reason, the answers those of the calendar's own calls and of the programs.
#include "lunisol/lunisol.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "calendar/civil.hpp"
#include "calendar/ephemeris.hpp"
#include "calendar/lunisol.hpp"
#include "support/results.hpp"

namespace lunisol {
namespace {

// The hour is counted from the solar midnight at 13.4 degrees east, so 97:39 means 0.9739 of a
// day, about 84145 seconds after it. Many expected values below are tied to this one instant, so
// changing it means working them all out again.
constexpr Timestamp T2023 = 1700000000;      // 2023-11-14T22:13:20Z: 0123-11-01 97:39 at 13.4
// At 13.40 degrees this instant stands at 99:68, so only about 32 ten-thousandths of the day, near
// 276 seconds, are left. A small error in the day's bounds would move it to the next date.
constexpr Timestamp SOLSTICE = 1766358000;   // 2025-12-21T23:00:00Z: 0125-12-01 99:68 at 13.40
// One degree of longitude is worth 240 seconds, and 13.4 of them make 3216. The first instant at
// longitude 0 is -10950249334, and taking 3216 from it gives this value. One second less must
// already be refused at 13.4.
constexpr Timestamp FIRST_AT_13_4 = -10950252550;  // 1622-12-31T23:10:50Z, the solar midnight at 13.4
// The first second of the year 3001, 32535216000. It is refused as an instant but accepted as the
// end of a range, since ranges leave out their end.
constexpr Timestamp TOO_LATE = LAST_PLACED_INSTANT + 1;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();
// The two limits of the 64-bit range show that the checks come before any arithmetic on the
// instant, where adding or subtracting a longitude's offset could overflow.
constexpr Timestamp MIN = std::numeric_limits<Timestamp>::min();
constexpr Timestamp MAX = std::numeric_limits<Timestamp>::max();

using test_support::error_of;
using test_support::value_of;

// Each row makes one call that must fail and compares both the code and the whole reason. The
// wording is thus part of what is promised to callers, and a changed word, number format or range
// in a message has to be changed here too.
TEST(CheckedCalls, EveryFailureIsAnErrorWithItsReason) {
    struct Case {
        const char* call;
        // The calls answer Results of different types. Wrapping each in error_of brings them down
        // to Error, so that one table can hold them, and the call itself is made in the loop,
        // under its trace.
        std::function<Error()> failure;
        ErrorCode code;
        std::string reason;
    };
    // Several rows break two rules at once to fix the order of the checks. Longitude 200 with
    // latitude 95 reports the longitude, and latitude 95 with the lowest instant reports the
    // latitude. The order is therefore longitude, latitude, instant, and reordering the checks
    // changes which error a caller sees.
    const Case cases[] = {
        {"date_at before the range", [] { return error_of(date_at(FIRST_AT_13_4 - 1, 13.4)); },
         ErrorCode::InstantBeforeRange,
         "instant -10950252551 lies before the first instant placed at longitude 13.4 (1622-12-31T23:10:50Z)"},
        {"date_at, the lowest instant", [] { return error_of(date_at(MIN, 0)); }, ErrorCode::InstantBeforeRange,
         "instant -9223372036854775808 lies before the first instant placed at longitude 0 (1623-01-01T00:04:26Z)"},
        {"date_at after the range", [] { return error_of(date_at(TOO_LATE, 0, MonthKind::Solar)); },
         ErrorCode::InstantAfterRange,
         "instant 32535216000 lies after the last instant placed (3000-12-31T23:59:59Z)"},
        {"format_date, the highest instant", [] { return error_of(format_date("%x", MAX, 0)); },
         ErrorCode::InstantAfterRange,
         "instant 9223372036854775807 lies after the last instant placed (3000-12-31T23:59:59Z)"},
        {"format_date east of the range", [] { return error_of(format_date("%x", T2023, 540)); },
         ErrorCode::InvalidLongitude, "longitude 540 is not a number of degrees in [-180, 180]"},
        {"date_at west of the range", [] { return error_of(date_at(T2023, -180.5)); }, ErrorCode::InvalidLongitude,
         "longitude -180.5 is not a number of degrees in [-180, 180]"},
        {"first_placed_instant, NaN", [] { return error_of(first_placed_instant(NaN)); },
         ErrorCode::InvalidLongitude, "longitude nan is not a number of degrees in [-180, 180]"},
        {"instant_of, infinity", [] { return error_of(instant_of("0123-11-01", -INF)); },
         ErrorCode::InvalidLongitude, "longitude -inf is not a number of degrees in [-180, 180]"},
        {"instant_of a record, NaN", [] { return error_of(instant_of(DateName{123, 11, 1, {}}, NaN)); },
         ErrorCode::InvalidLongitude, "longitude nan is not a number of degrees in [-180, 180]"},
        {"day_events, NaN longitude", [] { return error_of(day_events(T2023, NaN, 52.5)); },
         ErrorCode::InvalidLongitude, "longitude nan is not a number of degrees in [-180, 180]"},
        {"month_starts, infinity", [] { return error_of(month_starts_between(T2023, T2023, INF)); },
         ErrorCode::InvalidLongitude, "longitude inf is not a number of degrees in [-180, 180]"},
        {"year_starts, beyond 180", [] { return error_of(year_starts_between(T2023, T2023, 180.0000001)); },
         ErrorCode::InvalidLongitude, "longitude 180.0000001 is not a number of degrees in [-180, 180]"},
        {"day_events north of the pole", [] { return error_of(day_events(T2023, 13.4, 90.5)); },
         ErrorCode::InvalidLatitude, "latitude 90.5 is not a number of degrees in [-90, 90]"},
        {"day_events, NaN latitude", [] { return error_of(day_events(T2023, 13.4, NaN)); },
         ErrorCode::InvalidLatitude, "latitude nan is not a number of degrees in [-90, 90]"},
        {"day_events, the place before the instant", [] { return error_of(day_events(MAX, 13.4, -INF)); },
         ErrorCode::InvalidLatitude, "latitude -inf is not a number of degrees in [-90, 90]"},
        {"day_events after the range", [] { return error_of(day_events(TOO_LATE, 13.4, 52.5)); },
         ErrorCode::InstantAfterRange,
         "instant 32535216000 lies after the last instant placed (3000-12-31T23:59:59Z)"},
        {"instant_of, one-digit month", [] { return error_of(instant_of("0123-1-01", 13.4)); },
         ErrorCode::UnreadableDate, "\"0123-1-01\" is not a date such as 0127-03-00 or 0127-03-00 50:00"},
        {"instant_of, bytes shown escaped and cut",
         [] { return error_of(instant_of(std::string("\x1b[91m\"") + std::string(50, '9'), 13.4)); },
         ErrorCode::UnreadableDate,
         "\"\\x1b[91m\\x229999999999999999999999999999999999\"... is not a date such as 0127-03-00 or "
         "0127-03-00 50:00"},
        {"instant_of, day 30 of a 30-day month", [] { return error_of(instant_of("0123-11-30", 13.4)); },
         ErrorCode::NoSuchDate, "the calendar never writes 0123-11-30 at longitude 13.4"},
        {"instant_of, a fifth solar month",
         [] { return error_of(instant_of("0123-04-00", 13.4, MonthKind::Solar)); }, ErrorCode::NoSuchDate,
         "the calendar never writes 0123-04-00 in solar months at longitude 13.4"},
        {"instant_of, after 3000", [] { return error_of(instant_of("1101-00-00", 0)); }, ErrorCode::NoSuchDate,
         "the calendar never writes 1101-00-00 at longitude 0"},
        {"instant_of, fields it never writes",
         [] { return error_of(instant_of(DateName{MIN, -1, 123, 10000}, 0)); }, ErrorCode::NoSuchDate,
         "the calendar never writes -9223372036854775808--01-123 at 10000 ten-thousandths of the day at "
         "longitude 0"},
        {"month_starts, reversed", [] { return error_of(month_starts_between(T2023, T2023 - 1, 13.4)); },
         ErrorCode::ReversedRange, "the range ends at 1699999999, before its start 1700000000"},
        {"year_starts, the end after the range",
         [] { return error_of(year_starts_between(T2023, TOO_LATE + 1, 13.4)); },
         ErrorCode::InstantAfterRange,
         "the range's end 32535216001 lies after the end of the range placed (3001-01-01T00:00:00Z)"},
        {"month_starts, the end before the range", [] { return error_of(month_starts_between(T2023, MIN, 13.4)); },
         ErrorCode::InstantBeforeRange,
         "the range's end -9223372036854775808 lies before the first instant placed at longitude 13.4 "
         "(1622-12-31T23:10:50Z)"},
        {"phases_between, the start before any placed", [] { return error_of(phases_between(MIN, T2023)); },
         ErrorCode::InstantBeforeRange,
         "the range's start -9223372036854775808 lies before the first instant placed anywhere "
         "(1622-12-30T00:00:00Z)"},
        {"seasons_between, reversed", [] { return error_of(seasons_between(T2023, T2023 - 1)); },
         ErrorCode::ReversedRange, "the range ends at 1699999999, before its start 1700000000"},
        {"read_date, a blank after", [] { return error_of(read_date("0127-03-00 ")); }, ErrorCode::UnreadableDate,
         "\"0127-03-00 \" is not a date such as 0127-03-00 or 0127-03-00 50:00"},
        {"month_grid of a record west of the range", [] {
             // Only the longitude is set, and the other fields keep their defaults. The longitude
             // is what must be reported, whatever else about such a record might be refused.
             CalendarDate far{};
             far.longitude_deg = -200;
             return error_of(month_grid(far));
         },
         ErrorCode::InvalidLongitude, "longitude -200 is not a number of degrees in [-180, 180]"},
        {"next_year_start of a record after the range", [] {
             CalendarDate late{};
             // Here the record's own instant lies out of range while its longitude is left alone,
             // so the refusal comes from the instant stored in the record and not from an
             // argument.
             late.instant = TOO_LATE;
             return error_of(next_year_start(late));
         },
         ErrorCode::InstantAfterRange,
         "instant 32535216000 lies after the last instant placed (3000-12-31T23:59:59Z)"},
        {"local_mean_date, NaN", [] { return error_of(local_mean_date(T2023, NaN)); }, ErrorCode::InvalidLongitude,
         "longitude nan is not a number of degrees in [-180, 180]"},
        {"month_starts, the start after the range",
         [] { return error_of(month_starts_between(TOO_LATE, TOO_LATE + 1, 0)); },
         ErrorCode::InstantAfterRange,
         "the range's start 32535216000 lies after the last instant placed (3000-12-31T23:59:59Z)"},
        {"year_starts, the start before the range",
         [] { return error_of(year_starts_between(FIRST_AT_13_4 - 1, T2023, 13.4, MonthKind::Solar)); },
         ErrorCode::InstantBeforeRange,
         "the range's start -10950252551 lies before the first instant placed at longitude 13.4 "
         "(1622-12-31T23:10:50Z)"},
        {"solar_noon, NaN", [] { return error_of(solar_noon(T2023, NaN)); }, ErrorCode::InvalidLongitude,
         "longitude nan is not a number of degrees in [-180, 180]"},
        {"solar_noon before the range", [] { return error_of(solar_noon(FIRST_AT_13_4 - 1, 13.4)); },
         ErrorCode::InstantBeforeRange,
         "instant -10950252551 lies before the first instant placed at longitude 13.4 (1622-12-31T23:10:50Z)"},
        {"solar_noon after the range", [] { return error_of(solar_noon(TOO_LATE, 0)); },
         ErrorCode::InstantAfterRange,
         "instant 32535216000 lies after the last instant placed (3000-12-31T23:59:59Z)"},
        {"sun_crossings, the longitude before the latitude",
         [] { return error_of(sun_crossings(T2023, 200, 95, SunAltitude::CivilTwilight)); },
         ErrorCode::InvalidLongitude, "longitude 200 is not a number of degrees in [-180, 180]"},
        {"sun_crossings, the latitude before the instant",
         [] { return error_of(sun_crossings(MIN, 0, 95, SunAltitude::CivilTwilight)); },
         ErrorCode::InvalidLatitude, "latitude 95 is not a number of degrees in [-90, 90]"},
        {"sun_crossings before the range",
         [] { return error_of(sun_crossings(FIRST_AT_13_4 - 1, 13.4, 0, SunAltitude::SunriseSunset)); },
         ErrorCode::InstantBeforeRange,
         "instant -10950252551 lies before the first instant placed at longitude 13.4 (1622-12-31T23:10:50Z)"},
        {"moon_illumination, the lowest instant", [] { return error_of(moon_illumination(MIN)); },
         ErrorCode::InstantBeforeRange,
         "instant -9223372036854775808 lies before the first instant placed anywhere (1622-12-30T00:00:00Z)"},
        {"moon_illumination after the range", [] { return error_of(moon_illumination(TOO_LATE)); },
         ErrorCode::InstantAfterRange,
         "instant 32535216000 lies after the last instant placed (3000-12-31T23:59:59Z)"},
        {"sky_position, NaN longitude", [] { return error_of(sky_position(T2023, NaN, 100, Body::Moon)); },
         ErrorCode::InvalidLongitude, "longitude nan is not a number of degrees in [-180, 180]"},
        {"sky_position south of the pole", [] { return error_of(sky_position(MIN, 0, -91, Body::Sun)); },
         ErrorCode::InvalidLatitude, "latitude -91 is not a number of degrees in [-90, 90]"},
        {"sky_position before any placed", [] { return error_of(sky_position(-10950422401, 0, 0, Body::Sun)); },
         ErrorCode::InstantBeforeRange,
         "instant -10950422401 lies before the first instant placed anywhere (1622-12-30T00:00:00Z)"},
        {"day_events, precise, NaN longitude",
         [] { return error_of(day_events(T2023, NaN, 0, RiseSet::Precise)); }, ErrorCode::InvalidLongitude,
         "longitude nan is not a number of degrees in [-180, 180]"},
    };
    for (const Case& c : cases) {
        // The rows share the assertions below, so the trace is what tells which call failed.
        SCOPED_TRACE(c.call);
        const Error error = c.failure();
        EXPECT_EQ(error.code, c.code);
        EXPECT_EQ(error.reason, c.reason);
    }
}

// An instant given as a number of seconds that lies centuries out of range
// but in it when read in a smaller unit says which; one just out of range,
// one at a limit of the 64-bit range, a date, and a number read saturated,
// say nothing of units.
TEST(CheckedCalls, AnInstantInAnotherUnitSaysSo) {
    // A std::string and not a literal, so that the rows can join it to the text before and after
    // it with a plus.
    const std::string after = " lies after the last instant placed (3000-12-31T23:59:59Z)";
    struct Case {
        const char* call;
        std::function<Error()> failure;
        std::string reason;
    };
    // The hint names the coarsest unit that brings the number into range. 1700000000000 read as
    // microseconds would be in range too, as 1700000 seconds, but milliseconds fit first.
    // 1700000000000000 is still too large as milliseconds, so microseconds are named. The division
    // rounds toward the past: -1700000000001 milliseconds become second -1700000001, hence
    // 01:46:39 and not 01:46:40.
    const Case cases[] = {
        {"date_at in milliseconds", [] { return error_of(date_at(1700000000123, 13.4)); },
         "instant 1700000000123" + after + "; it looks like milliseconds (2023-11-14T22:13:20Z): divide it by 1000"},
        {"before the range, milliseconds toward the past", [] { return error_of(date_at(-1700000000001, 13.4)); },
         "instant -1700000000001 lies before the first instant placed at longitude 13.4 (1622-12-31T23:10:50Z); "
         "it looks like milliseconds (1916-02-18T01:46:39Z): divide it by 1000"},
        {"format_date in microseconds", [] { return error_of(format_date("%d", 1700000000000000, 0)); },
         "instant 1700000000000000" + after + "; it looks like microseconds (2023-11-14T22:13:20Z): divide it by 10**6"},
        {"dates_at in nanoseconds",
         [] { return error_of(dates_at(std::vector<Timestamp>{0, -1000000000000000000}, 0)); },
         "instants[1]: instant -1000000000000000000 lies before the first instant placed at longitude 0 "
         "(1623-01-01T00:04:26Z); it looks like nanoseconds (1938-04-24T22:13:20Z): divide it by 10**9"},
        {"month_starts, the end in milliseconds", [] { return error_of(month_starts_between(0, 1800000000000, 0)); },
         "the range's end 1800000000000 lies after the end of the range placed (3001-01-01T00:00:00Z); "
         "it looks like milliseconds (2027-01-15T08:00:00Z): divide it by 1000"},
        {"moon_illumination in milliseconds", [] { return error_of(moon_illumination(1700000000000)); },
         "instant 1700000000000" + after + "; it looks like milliseconds (2023-11-14T22:13:20Z): divide it by 1000"},
        {"read_instant, seconds written", [] { return error_of(read_instant("1.7e12", 13.4)); },
         "1.7e12" + after + "; it looks like milliseconds (2023-11-14T22:13:20Z): divide it by 1000"},
        {"read_instant, a range end after @", [] { return error_of(read_instant("@1800000000000", 0, InstantRole::RangeEnd)); },
         "@1800000000000 lies after the end of the range placed (3001-01-01T00:00:00Z); "
         "it looks like milliseconds (2027-01-15T08:00:00Z): divide it by 1000"},
        {"just after the range", [] { return error_of(date_at(TOO_LATE, 0)); }, "instant 32535216000" + after},
        {"the highest instant", [] { return error_of(date_at(MAX, 0)); }, "instant 9223372036854775807" + after},
        {"the lowest instant", [] { return error_of(moon_illumination(MIN)); },
         "instant -9223372036854775808 lies before the first instant placed anywhere (1622-12-30T00:00:00Z)"},
        {"read_instant, a date", [] { return error_of(read_instant("9999-01-01", 0)); }, "9999-01-01" + after},
        {"read_instant, saturated", [] { return error_of(read_instant("1e300", 0)); }, "1e300" + after},
    };
    // The last five rows must end without a hint even where a smaller unit would fit. The highest
    // 64-bit instant divided by 10**9 is 9223372036, well inside the range, yet as a limit of the
    // type it is more likely a marker or a saturated number than a time.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        EXPECT_EQ(c.failure().reason, c.reason);
    }
}

// The records, texts and events of the checked calls are those of the
// calendar's own calls, at the ends of the range and around the epochs'
// hand-overs too.
TEST(CheckedCalls, AnswerAsTheCalendarDoes) {
    struct Case {
        Timestamp instant;
        double longitude;
    };
    // The neighbours such as 518774 and 518775 are one second apart, so that the last second
    // counted from one epoch and the first counted from the next are both compared. The solstice
    // at 180 and at -180 is the same meridian with local days a whole day apart, and -1 is a
    // negative instant next to zero.
    const Case cases[] = {
        {FIRST_AT_13_4, 13.4},  {-10950249334, 0},   {-8551871729, 0},    {-8551871728, 0},
        {-2208988581, 0},       {-2208988580, 0},    {-1, -74},           {518774, 0},
        {518775, 0},            {T2023, 13.4},       {SOLSTICE, 13.4},    {SOLSTICE, 180},
        {SOLSTICE, -180},       {LAST_PLACED_INSTANT, 0}, {LAST_PLACED_INSTANT, -179.9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.instant) + " at " + std::to_string(c.longitude));
        // Lunar and solar months share the day but not the month's bounds, so each instant is
        // checked under both kinds.
        for (const MonthKind kind : {MonthKind::Lunar, MonthKind::Solar}) {
            const CalendarDate date = value_of(date_at(c.instant, c.longitude, kind));
            const CalendarDate expected = calendar::date_at(c.instant, c.longitude, kind);
            // The fields are compared one by one and not as whole records, so that a failure names
            // the field that differs.
            EXPECT_EQ(date.year, expected.year);
            EXPECT_EQ(date.year_since_1970, expected.year_since_1970);
            EXPECT_EQ(date.month, expected.month);
            EXPECT_EQ(date.day, expected.day);
            EXPECT_EQ(date.ten_thousandths, expected.ten_thousandths);
            EXPECT_EQ(date.seconds_into_day, expected.seconds_into_day);
            EXPECT_EQ(date.day_start, expected.day_start);
            EXPECT_EQ(date.next_day_start, expected.next_day_start);
            EXPECT_EQ(date.month_start, expected.month_start);
            EXPECT_EQ(date.days_in_month, expected.days_in_month);
            EXPECT_EQ(date.year_start, expected.year_start);
        }
        // The expected text is taken from the calendar's writer and not spelled out. The last
        // format has a doubled percent sign and the letter q, and whatever the calendar makes of
        // them the checked call must make as well.
        for (const char* format : {"%h%y-%m-%d %c:%b", "%u:%s:%d %x", "%%y %q"}) {
            const std::string written = calendar::format_date(format, c.instant, c.longitude);
            EXPECT_EQ(value_of(format_date(format, c.instant, c.longitude)), written);
            // The record writes the same, computed once.
            const MonthKind kind = std::string_view(format).find("%s") != std::string_view::npos ? MonthKind::Solar
                                                                                                  : MonthKind::Lunar;
            // The record has to be made with the kind the format asks for. A format with %s writes
            // the solar month, so a lunar record would carry the wrong month and day for it. Of
            // the three formats only the second needs a solar record.
            EXPECT_EQ(format_date(format, value_of(date_at(c.instant, c.longitude, kind))), written);
        }
        std::vector<DayEvent> expected;
        // The calendar gives its events as pairs of an instant and a kind, which are copied into
        // DayEvent so that both lists have the same type and can be compared place by place.
        for (const auto& [at, kind] : calendar::day_events(c.instant, c.longitude, 45)) expected.push_back({at, kind});
        const std::vector<DayEvent> events = value_of(day_events(c.instant, c.longitude, 45));
        // A fatal check, because the loop below indexes both lists with the same number and would
        // read past the shorter one.
        ASSERT_EQ(events.size(), expected.size());
        for (std::size_t i = 0; i < events.size(); ++i) {
            EXPECT_EQ(events[i].instant, expected[i].instant);
            EXPECT_EQ(events[i].kind, expected[i].kind);
        }
    }
    // The constant above is the expected value here, which ties the boundary used in the error
    // rows to what the library itself reports as its first instant.
    EXPECT_EQ(value_of(first_placed_instant(13.4)), FIRST_AT_13_4);
    EXPECT_EQ(value_of(first_placed_instant(-180)), calendar::first_placed_instant(-180));
}

// What `lunisol` and `lunigrid --ephem` print for the same instants.
TEST(CheckedCalls, AnswerAsTheProgramsPrint) {
    EXPECT_EQ(value_of(format_date("%h%y-%m-%d %c:%b", T2023, 13.4)), "0123-11-01 97:39");
    // This is 1900-01-01T00:00:00Z, 220 seconds before the 1900 epoch's start at -2208988580. At
    // 8.64 seconds a ten-thousandth, 220 seconds are about 25.5 of them, which leaves 99:74 of the
    // day before. Years count from 1900, so that day belongs to year -1, written with a sign and
    // four digits.
    EXPECT_EQ(value_of(format_date("%h%y-%m-%d %c:%b", -2208988800, 0)), "-0001-11-28 99:74");

    // lunisol --instant [--solar] <longitude> <date> [<time>].
    struct Written {
        const char* text;
        double longitude;
        MonthKind kind;
        // The first second written with the text. A ten-thousandth of a day lasts 8.64 seconds, so
        // eight or nine seconds share each written time.
        Timestamp first;
    };
    // The first row gives 1699999992, eight seconds before T2023, since both write 97:39. A date
    // without a time names the start of its day. The third has a day 80, which only solar months
    // are long enough to hold.
    const Written written[] = {
        {"0123-11-01 97:39", 13.4, MonthKind::Lunar, 1699999992},
        {"0127-00-00", 13.4, MonthKind::Lunar, 1799277154},
        {"0125-03-80 50:00", -74, MonthKind::Solar, 1765471761},
    };
    for (const Written& w : written) {
        SCOPED_TRACE(w.text);
        EXPECT_EQ(value_of(instant_of(w.text, w.longitude, w.kind)), w.first);
    }

    // The month boxes: days 00 to 29 in November 2023, 00 to 28 in December 2025.
    const CalendarDate november = value_of(date_at(T2023, 13.4));
    // Both year counts come from the Gregorian year 2023: less 1900 it is 123, and less 1970 it is
    // 53.
    EXPECT_EQ(november.year, 123);
    EXPECT_EQ(november.year_since_1970, 53);
    EXPECT_EQ(november.month, 11);
    EXPECT_EQ(november.day, 1);
    // The 97:39 of the text as one number. The record keeps hundredths and ten-thousandths of the
    // day together, and the text splits them at the colon.
    EXPECT_EQ(november.ten_thousandths, 9739);
    EXPECT_EQ(november.days_in_month, 30);
    // Days in a month are a count, while the days themselves start at 00. A count of 29 therefore
    // means that the last day written is 28.
    EXPECT_EQ(value_of(date_at(SOLSTICE, 13.40)).days_in_month, 29);

    // lunigrid --ephem 52.52 13.40 1766358000, each event at its time of day.
    struct Listed {
        EventKind kind;
        const char* time;
    };
    // The list is in order of time and includes the instant asked for, as Current at 99:68.
    // Sunrise at 34:06 and sunset at 65:93 lie evenly about 50:00, as they should when the day is
    // counted from solar midnight.
    const Listed listed[] = {
        {EventKind::Sunrise, "34:06"},  {EventKind::Moonrise, "41:01"}, {EventKind::Sunset, "65:93"},
        {EventKind::Solstice, "66:56"}, {EventKind::Moonset, "69:40"},  {EventKind::Current, "99:68"},
    };
    const std::vector<DayEvent> events = value_of(day_events(SOLSTICE, 13.40, 52.52));
    // The number of events must match before the loop, which reads both lists with one index.
    ASSERT_EQ(events.size(), std::size(listed));
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(event_kind_name(listed[i].kind));
        EXPECT_EQ(events[i].kind, listed[i].kind);
        // Comparing written times allows an event to move by a few seconds within its
        // ten-thousandth, as the program's printed output would.
        EXPECT_EQ(value_of(format_date("%c:%b", events[i].instant, 13.40)), listed[i].time);
    }
}

TEST(CheckedCalls, GregorianDateOfTheDay) {
    // At 13.4 degrees local time is 3216 seconds ahead of UTC, so 22:13:20Z is 23:06:56 there,
    // still the 14th.
    EXPECT_EQ(gregorian_date(value_of(date_at(T2023, 13.4))).day, 14);
    // 2025-12-21T23:00Z is past local midnight far east: already 22 December.
    const GregorianDate east = gregorian_date(value_of(date_at(SOLSTICE, 179)));
    // At 179 degrees the offset is 42960 seconds, or 11 hours 56 minutes. 23:00Z is thus 10:56 of
    // the next morning.
    EXPECT_EQ(east.year, 2025);
    EXPECT_EQ(east.month, 12);
    EXPECT_EQ(east.day, 22);
    // A record not made by date_at: some date, neither a fatal error nor an
    // overflow. Its day start at the last instant is the day of that instant.
    CalendarDate made;
    // At the highest 64-bit value any positive offset added to the day start would overflow, which
    // is undefined for signed integers. The NaN longitude beside it gives no usable offset either.
    made.day_start = MAX;
    made.longitude_deg = NaN;
    const GregorianDate last = gregorian_date(made);
    // The expected day is counted straight from the instant, with no longitude in it. The instant
    // is positive, so the integer division rounds down to the start of its day.
    const GregorianDate expected = calendar::civil_from_days(MAX / 86400);
    EXPECT_EQ(last.year, expected.year);
    EXPECT_EQ(last.month, expected.month);
    EXPECT_EQ(last.day, expected.day);
}

// A date text names the first instant written with it: that instant writes
// the text, the second before it does not.
TEST(InstantOfText, AcceptedTextsNameTheirFirstInstant) {
    struct Case {
        const char* text;
        double longitude;
        MonthKind kind;
    };
    // The rows reach both ends of the range, a negative year, an epoch's start and both month
    // kinds. The last two show that a day need not run from 00:00 to 99:99: one ends at 99:98, and
    // the day after it begins at 00:01.
    const Case cases[] = {
        {"0123-11-01", 13.4, MonthKind::Lunar},
        {"0123-11-01 97:39", 13.4, MonthKind::Lunar},
        {"0123-11-01 00:00", 13.4, MonthKind::Lunar},
        {"-0001-11-28 99:74", 0, MonthKind::Lunar},
        {"-0277-00-00", 13.4, MonthKind::Lunar},        // the first date placed
        {"1100-12-05 99:99", 0, MonthKind::Lunar},      // the last date placed
        {"0070-00-00", 0, MonthKind::Lunar},            // the 1970 epoch's first day
        {"0125-03-80 50:00", -74, MonthKind::Solar},
        {"0124-07-27 99:98", 13.4, MonthKind::Lunar},  // its day ends before 99:99
        {"0124-07-28 00:01", 13.4, MonthKind::Lunar},  // and the next day begins at 00:01
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = c.text;
        // A date alone has 10 characters, or 11 with a minus sign, and a time adds six more. More
        // than 11 characters therefore means that a time was given and has to be written back too.
        const std::string format = text.size() > 11 ? "%h%y-%m-%d %c:%b" : "%h%y-%m-%d";
        // In both formats %m stands at characters 5 and 6, after "%h%y-". The three pieces put %s
        // in its place, which writes the solar month. Changing the start of the format above moves
        // these positions.
        const std::string solar_format = c.kind == MonthKind::Solar ? format.substr(0, 5) + "%s" + format.substr(7)
                                                                    : format;
        const Timestamp first = value_of(instant_of(text, c.longitude, c.kind));
        // The way back must give the same text, character for character, so the sign, the padding
        // and the blank are checked along with the numbers.
        EXPECT_EQ(value_of(format_date(solar_format, first, c.longitude)), text);
        const Result<std::string> before = format_date(solar_format, first - 1, c.longitude);
        // For -0277-00-00 the first instant is the first one placed at 13.4, so the second before
        // it is an error and has no text to compare. An error here counts as a pass.
        if (before.ok()) {
            EXPECT_NE(before.value(), text);
        }
    }
    // A record reads as its text does.
    EXPECT_EQ(value_of(instant_of(DateName{123, 11, 1, 9739}, 13.4)), value_of(instant_of("0123-11-01 97:39", 13.4)));
}

// Two refusals are kept apart. UnreadableDate means that the text does not have the form of a
// date, while NoSuchDate means that the form is right but the calendar does not write that date at
// this longitude.
TEST(InstantOfText, RejectedTexts) {
    // The form is strict so that one date has one spelling: no plus sign, no needless zeros, no
    // blanks around it. Twelve digits of year can still be read and fail as no such date, while
    // thirteen are already unreadable. Times are checked against the actual day, so 00:00 and
    // 99:99 fail on days that do not contain them.
    const std::pair<const char*, ErrorCode> cases[] = {
        {"", ErrorCode::UnreadableDate},
        {"0123-11-1", ErrorCode::UnreadableDate},          // two digits a field
        {"123-11-01", ErrorCode::UnreadableDate},          // four digits the year at least
        {"+0123-11-01", ErrorCode::UnreadableDate},        // no plus sign
        {"-0000-11-01", ErrorCode::UnreadableDate},        // no negative zero
        {"--000070-00-00", ErrorCode::UnreadableDate},     // one sign at most
        {"-+123-11-01", ErrorCode::UnreadableDate},
        {"00123-11-01", ErrorCode::UnreadableDate},        // no leading zero past four digits
        {"0123/11/01", ErrorCode::UnreadableDate},
        {"0123-11-01 ", ErrorCode::UnreadableDate},        // a blank and no time
        {" 0123-11-01", ErrorCode::UnreadableDate},
        {"0123-11-01  97:39", ErrorCode::UnreadableDate},
        {"0123-11-01T97:39", ErrorCode::UnreadableDate},
        {"0123-11-01 97:3", ErrorCode::UnreadableDate},
        {"0123-11-01 97-39", ErrorCode::UnreadableDate},
        {"0123-11-01 97:39 ", ErrorCode::UnreadableDate},
        {"0123-1a-01", ErrorCode::UnreadableDate},
        {"0123-11-01\n", ErrorCode::UnreadableDate},
        {"1234567890123-00-00", ErrorCode::UnreadableDate},  // more digits than any year
        {"0123:11:01:97:39", ErrorCode::UnreadableDate},   // the colon form is lunigrid's
        {"0123-13-00", ErrorCode::NoSuchDate},              // year 123 has 13 months, 00 to 12
        {"0123-11-30", ErrorCode::NoSuchDate},              // month 11 has 30 days, 00 to 29
        {"-0278-11-00", ErrorCode::NoSuchDate},             // before 1623
        {"0124-07-28 00:00", ErrorCode::NoSuchDate},        // the day's first second is 00:01
        {"0124-07-27 99:99", ErrorCode::NoSuchDate},        // the day ends at 99:98
        {"999999999999-00-00", ErrorCode::NoSuchDate},
    };
    for (const auto& [text, code] : cases) {
        SCOPED_TRACE(text);
        // Only the code is compared. The wording of these two errors is checked in the table of
        // failures at the top.
        EXPECT_EQ(error_of(instant_of(text, 13.4)).code, code);
    }
}

// The months that begin in a range are the month starts of the records of
// every instant in it, and the years those of month 0.
TEST(MonthStarts, AreTheMonthStartsOfTheRecords) {
    struct Case {
        Timestamp from;
        Timestamp to;
        double longitude;
        const char* why;
    };
    // The first range is 40000000 seconds long, about 463 days, so it holds a year's start. The
    // ranges across an epoch's start would show a month listed twice or left out where the count
    // changes over.
    const Case cases[] = {
        {T2023 - 40000000, T2023, 13.4, "2022 and 2023"},
        {-86400 * 80, 86400 * 60, 0, "across the 1970 epoch's start"},
        {-2208988580 - 86400 * 70, -2208988580 + 86400 * 70, -120, "across the 1900 epoch's start"},
        {FIRST_AT_13_4, FIRST_AT_13_4 + 86400 * 200, 13.4, "from the first instant"},
        {LAST_PLACED_INSTANT - 86400 * 150, LAST_PLACED_INSTANT, 179.9, "to the end of the range"},
    };
    for (const Case& c : cases) {
        for (const MonthKind kind : {MonthKind::Lunar, MonthKind::Solar}) {
            SCOPED_TRACE(std::string(c.why) + (kind == MonthKind::Solar ? ", solar" : ", lunar"));
            // Every date of the range, by its first instant and one an hour later.
            std::set<Timestamp> starts;
            std::vector<MonthStart> expected_years;
            // The expected starts are gathered by walking the range with date_at alone, so that
            // the listing call is checked against an independent way of finding them. The end of
            // the range is left out, as in the call.
            for (Timestamp t = c.from; t < c.to;) {
                const CalendarDate date = value_of(date_at(t, c.longitude, kind));
                // The month in which the range begins started before it, unless the range begins
                // right on a month's start, and such an earlier start must not be expected in the
                // list.
                if (date.month_start >= c.from) starts.insert(date.month_start);
                // The step is an hour but stops at the next day's start if that comes sooner. The
                // first instant of each day is therefore visited, and with it any month that
                // begins only just before the range ends.
                t = std::min(date.next_day_start, t + 3600);
            }
            const std::vector<MonthStart> months = value_of(month_starts_between(c.from, c.to, c.longitude, kind));
            std::set<Timestamp> listed;
            std::vector<MonthStart> years;
            for (const MonthStart& month : months) {
                // Each listed start is turned back into a record. It must be its own month's start
                // and fall on day 0, and the year, month and length in the list must be those of
                // that record.
                const CalendarDate date = value_of(date_at(month.instant, c.longitude, kind));
                EXPECT_EQ(date.month_start, month.instant);
                EXPECT_EQ(date.day, 0);
                EXPECT_EQ(month.year, date.year);
                EXPECT_EQ(month.month, date.month);
                EXPECT_EQ(month.days_in_month, date.days_in_month);
                // The set used for the comparison below would hide a repeated start, so a failed
                // insert is reported here.
                EXPECT_TRUE(listed.insert(month.instant).second) << "listed twice: " << month.instant;
                // A year begins with its month 0, so the years expected from year_starts_between
                // are picked out of the months already checked.
                if (month.month == 0) years.push_back(month);
            }
            EXPECT_EQ(listed, starts);
            const std::vector<MonthStart> year_list = value_of(year_starts_between(c.from, c.to, c.longitude, kind));
            // The loop below reads both lists with one index, so a different length has to end the
            // test first.
            ASSERT_EQ(year_list.size(), years.size());
            for (std::size_t i = 0; i < years.size(); ++i) {
                EXPECT_EQ(year_list[i].instant, years[i].instant);
                EXPECT_EQ(year_list[i].year, years[i].year);
            }
        }
    }
}

// A range holds its start but not its end. The month's start is thus found in a range of one
// second from it, but not in an empty range, nor in the day that ends on it. Ranges laid end to
// end then list each month once.
TEST(MonthStarts, HalfOpenRanges) {
    const Timestamp start = value_of(date_at(T2023, 13.4)).month_start;
    EXPECT_TRUE(value_of(month_starts_between(start, start, 13.4)).empty());
    const std::vector<MonthStart> from_start = value_of(month_starts_between(start, start + 1, 13.4));
    ASSERT_EQ(from_start.size(), 1u);
    EXPECT_EQ(from_start[0].instant, start);
    EXPECT_TRUE(value_of(month_starts_between(start - 86400, start, 13.4)).empty());
    // The whole range: some 17000 months in 1378 years.
    const Timestamp first = value_of(first_placed_instant(-74));
    // Years -277 to 1100 are 1623 to 3000, which makes 1100 + 277 + 1 = 1378 of them. The first
    // instant placed is itself the start of a year, so it must head the list.
    const std::vector<MonthStart> years = value_of(year_starts_between(first, LAST_PLACED_INSTANT, -74));
    ASSERT_FALSE(years.empty());
    EXPECT_EQ(years.front().instant, first);
    EXPECT_EQ(years.front().year, -277);
    EXPECT_EQ(years.back().year, 1100);
}

// The grid of a month as lunigrid's box lays it out.
TEST(MonthGrid, WeekdaysRowsAndTheLastDayShown) {
    struct Case {
        Timestamp instant;
        MonthKind kind;
        // The number of the last day and not the count of days: a month of 30 days ends on day 29.
        std::int32_t last_day;
        std::vector<GridRow> rows;
        const char* why;
    };
    // Each row is its first day and its number of days. Lunar rows take 7 and 8 days in turn, so 7
    // + 8 + 7 + 8 fill a month of 30, and a month of 29 has its last row cut to 7. Solar rows hold
    // ten, so 90 days fill nine of them.
    const Case cases[] = {
        {T2023, MonthKind::Lunar, 29, {{0, 7}, {7, 8}, {15, 7}, {22, 8}}, "a lunar month of 30 days"},
        {SOLSTICE, MonthKind::Lunar, 28, {{0, 7}, {7, 8}, {15, 7}, {22, 7}}, "a lunar month of 29 days"},
        {T2023, MonthKind::Solar, 89,
         {{0, 10}, {10, 10}, {20, 10}, {30, 10}, {40, 10}, {50, 10}, {60, 10}, {70, 10}, {80, 10}},
         "the solar month of the September equinox, of 90 days"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const MonthGrid grid = value_of(month_grid(value_of(date_at(c.instant, 13.4, c.kind))));
        EXPECT_EQ(grid.kind, c.kind);
        EXPECT_EQ(grid.last_day, c.last_day);
        EXPECT_EQ(grid.rows, c.rows);
        // The lunar grid has eight columns even though half of its rows hold seven days. The width
        // must fit the longest row, and there must be one weekday name for each column, as checked
        // below.
        EXPECT_EQ(grid.columns, c.kind == MonthKind::Solar ? 10 : 8);
        EXPECT_EQ(grid.weekdays, weekday_names(c.kind));
        EXPECT_EQ(grid.weekdays.size(), static_cast<std::size_t>(grid.columns));
    }
    EXPECT_EQ(weekday_names(MonthKind::Solar),
              (std::vector<std::string_view>{"So", "Me", "Ve", "Te", "Ma", "Ju", "Sa", "Ur", "Ne", "Lu"}));
    // Zero and negative counts give no rows and no error, so a caller need not test the count
    // first.
    EXPECT_TRUE(grid_rows(0, MonthKind::Lunar).empty());
    EXPECT_TRUE(grid_rows(-5, MonthKind::Solar).empty());
    // No more rows than the 128 days month_days lays out at most.
    for (const MonthKind kind : {MonthKind::Lunar, MonthKind::Solar}) {
        // The highest count would ask for hundreds of millions of rows if it were taken as it
        // stands. It must give the same rows as 128 does.
        const std::vector<GridRow> most = grid_rows(std::numeric_limits<std::int32_t>::max(), kind);
        EXPECT_EQ(most, grid_rows(128, kind));
        ASSERT_FALSE(most.empty());
        // The last row has to be cut to end exactly at 128. With ten days to a solar row, 128 is
        // no multiple of the row length, so a full last row would run past the limit.
        EXPECT_EQ(most.back().first_day + most.back().days, 128);
    }
}

TEST(MonthDays, FirstInstantsAndGregorianDates) {
    const CalendarDate november = value_of(date_at(T2023, 13.4));
    // The second argument is how many days to lay out, and not how many the month has. Asking for
    // 32 in a month of 30 gives 32 entries, the last two without an instant or a date.
    const std::vector<MonthDay> days = value_of(month_days(november, 32));
    ASSERT_EQ(days.size(), 32u);
    for (std::int32_t day = 0; day < 32; ++day) {
        SCOPED_TRACE(day);
        const MonthDay& entry = days[static_cast<std::size_t>(day)];
        EXPECT_EQ(entry.day, day);
        // Days 30 and 31 are past the month's end.
        ASSERT_EQ(entry.first_instant.has_value(), day < 30);
        ASSERT_EQ(entry.gregorian_date.has_value(), day < 30);
        // Past the month's end both optionals are empty, and reading them below would be
        // undefined.
        if (day >= 30) continue;
        const CalendarDate that_day = value_of(date_at(*entry.first_instant, 13.4));
        EXPECT_EQ(that_day.day, day);
        // The second before a day's first instant belongs to the day before. For day 0 that is the
        // last day of the month before, which is 29 because that month has 30 days too.
        EXPECT_EQ(value_of(date_at(*entry.first_instant - 1, 13.4)).day, day - 1 < 0 ? 29 : day - 1);
        EXPECT_EQ(*entry.gregorian_date, gregorian_date(that_day));
    }
    EXPECT_EQ(*days[0].first_instant, november.month_start);
    // T2023 falls on day 1, which is 14 November, so this ties the list to the Gregorian date
    // checked earlier.
    EXPECT_EQ(*days[1].gregorian_date, (GregorianDate{2023, 11, 14}));
    // The count is capped at 128 and a negative one gives an empty list. Neither is an error.
    EXPECT_EQ(value_of(month_days(november, 1000)).size(), 128u);  // more than any month has
    EXPECT_TRUE(value_of(month_days(november, -1)).empty());
}

TEST(MonthsOfYear, EveryMonthOfTheYearFromItsFirstInstant) {
    for (const MonthKind kind : {MonthKind::Lunar, MonthKind::Solar}) {
        const CalendarDate date = value_of(date_at(T2023, 13.4, kind));
        const std::vector<CalendarDate> months = value_of(months_of_year(date));
        // The test uses year 123 because it is one of thirteen lunar months, the longer case,
        // where a list that stopped at twelve would show. Solar years have four months, 00 to 03.
        ASSERT_EQ(months.size(), kind == MonthKind::Solar ? 4u : 13u);  // year 123 has 13 lunar months
        // The given date lies in month 11, but the list must begin at the start of its year and
        // not at the date itself.
        EXPECT_EQ(months.front().instant, date.year_start);
        for (std::size_t i = 0; i < months.size(); ++i) {
            EXPECT_EQ(months[i].year, 123);
            EXPECT_EQ(months[i].month, static_cast<std::int32_t>(i));
            EXPECT_EQ(months[i].day, 0);
            EXPECT_EQ(months[i].instant, months[i].month_start);
            if (i > 0) {
                // Each month must begin exactly where next_month_start puts the end of the one
                // before, which shows that the list has no gap and no overlap.
                EXPECT_EQ(months[i].instant, value_of(next_month_start(months[i - 1])));
            }
        }
        // The month after the year's last month and the year after this one must begin at the same
        // instant, although two different calls give them.
        EXPECT_EQ(value_of(next_year_start(date)), value_of(next_month_start(months.back())));
        EXPECT_EQ(value_of(next_month_start(date)), calendar::next_month_start(date));
    }
    // The last year ends past the range.
    const CalendarDate last = value_of(date_at(LAST_PLACED_INSTANT, 0));
    // The end of the year 3000 lies beyond the last instant placed, yet it is a valid answer. The
    // last year can thus be listed in full, although date_at would refuse the instant returned
    // here.
    EXPECT_GT(value_of(next_year_start(last)), LAST_PLACED_INSTANT);
    EXPECT_EQ(value_of(months_of_year(last)).back().year, last.year);
}

// A record that date_at did not make: a field out of the range date_at
// gives it is refused, with its name, by every call that takes a record and
// answers a Result, before anything is counted from it (days_in_month =
// INT_MIN once overflowed in month_grid and looped for seconds); the calls
// that answer any record still answer without ending the process.
TEST(CheckedCalls, RecordsNotMadeByDateAt) {
    // A constexpr local can be read inside the lambdas below without being captured.
    constexpr std::int32_t INT_MIN_32 = std::numeric_limits<std::int32_t>::min();
    struct Case {
        std::function<void(CalendarDate&)> spoil;
        // Looked for as a part of the refusal and not as the whole of it, since some bounds depend
        // on the record.
        std::string reason;
    };
    // Most bounds are fixed, but some follow from the record. The year since 1970 has to agree
    // with the year, and as year 123 allows only 53, its range is [53, 53]. The day's upper bound
    // is the month's length less one, 29 or 89 here, so that row gives only the part of the reason
    // common to both kinds.
    const Case cases[] = {
        {[](CalendarDate& d) { d.days_in_month = INT_MIN_32; },
         "the record's days_in_month -2147483648 is not in [1, 128], as date_at gives it"},
        {[](CalendarDate& d) { d.days_in_month = 2000000000; },
         "the record's days_in_month 2000000000 is not in [1, 128], as date_at gives it"},
        {[](CalendarDate& d) { d.year = MAX; },
         "the record's year 9223372036854775807 is not in [-300, 1200], as date_at gives it"},
        {[](CalendarDate& d) { d.year_since_1970 = MIN; },
         "the record's year_since_1970 -9223372036854775808 is not in [53, 53], as date_at gives it"},
        {[](CalendarDate& d) { d.month = -1; }, "the record's month -1 is not in [0, 12], as date_at gives it"},
        {[](CalendarDate& d) { d.day = d.days_in_month; }, "is not in [0, "},
        {[](CalendarDate& d) { d.ten_thousandths = INT_MIN_32; },
         "the record's ten_thousandths -2147483648 is not in [0, 9999], as date_at gives it"},
        {[](CalendarDate& d) { d.seconds_into_day = MAX; },
         "the record's seconds_into_day 9223372036854775807 is not in [0, 86399], as date_at gives it"},
        {[](CalendarDate& d) { d.day_start = MAX; }, "the record's day_start 9223372036854775807 is not in ["},
    };
    for (const MonthKind kind : {MonthKind::Lunar, MonthKind::Solar}) {
        const CalendarDate date = value_of(date_at(T2023, 13.4, kind));
        for (const Case& c : cases) {
            // Each row spoils a fresh copy of a good record, so that the one field it sets is the
            // only thing wrong when the refusal is checked.
            CalendarDate made = date;
            c.spoil(made);
            SCOPED_TRACE(c.reason);
            // All five calls must refuse the same spoiled record in the same way, whichever of its
            // fields each of them would use. That shows the check to be a common one, made before
            // the work begins.
            const Error refusals[] = {error_of(month_grid(made)), error_of(month_days(made, 40)),
                                      error_of(months_of_year(made)), error_of(next_month_start(made)),
                                      error_of(next_year_start(made))};
            for (const Error& refused : refusals) {
                EXPECT_EQ(refused.code, ErrorCode::NoSuchDate);
                EXPECT_NE(refused.reason.find(c.reason), std::string::npos) << refused.reason;
            }
            // These two calls answer with a plain value and have no way to report an error, so for
            // a spoiled record it is enough that they return. The text must not be empty, but its
            // content is left open.
            EXPECT_FALSE(format_date("%h%y-%m-%d %c:%b %x", made).empty());
            (void)gregorian_date(made);
        }
        // Its bounds are not read: a record with them out of any range but
        // its date and time as made is answered from its instant.
        CalendarDate bounds = date;
        bounds.year_start = MIN;
        bounds.month_start = MIN;
        bounds.next_day_start = MAX;
        // The answers must equal those for the untouched record. A caller may therefore rely on
        // the record's instant here, and an implementation that started from the stored
        // month_start or year_start would fail.
        EXPECT_EQ(value_of(months_of_year(bounds)), value_of(months_of_year(date)));
        EXPECT_EQ(value_of(month_grid(bounds)), value_of(month_grid(date)));
    }
}

// Every record date_at makes passes the door, at instants over the whole
// range and longitudes round the Earth.
TEST(CheckedCalls, RecordsMadeByDateAtPass) {
    // The step is 3653 days, about ten years, and 4321 seconds, so that the time of day moves on
    // with each step too. That makes 138 instants, and with five longitudes and two kinds 1380
    // records. The walk starts some 580 days after the first instant placed, so that date_at
    // accepts it at every longitude used.
    for (Timestamp t = -10900000000; t < LAST_PLACED_INSTANT; t += 86400LL * 3653 + 4321) {
        for (const double longitude : {-180.0, -74.0, 0.0, 13.4, 179.9}) {
            for (const MonthKind kind : {MonthKind::Lunar, MonthKind::Solar}) {
                const CalendarDate date = value_of(date_at(t, longitude, kind));
                // The call stands for the check on records that it shares with the others. Bounds
                // drawn too tightly there would refuse a genuine record and show up here.
                EXPECT_TRUE(next_month_start(date).has_value()) << t << " " << longitude;
            }
        }
    }
}

TEST(PhasesAndSeasons, BetweenTwoInstants) {
    // The lunation of the new moon of 2000-01-06 and the new moon after it.
    const std::vector<PhaseInstant> phases = value_of(phases_between(947182423, 949755801));
    // The last field counts lunations from the new moon of January 2000, which is 0, and goes up
    // at a new moon. The range above ends one second after the new moon at 949755800, just enough
    // to include it with number 1.
    const std::vector<PhaseInstant> expected = {
        {947182423, EventKind::NewMoon, 0},     {947856847, EventKind::FirstQuarter, 0},
        {948429625, EventKind::FullMoon, 0},    {949046208, EventKind::LastQuarter, 0},
        {949755800, EventKind::NewMoon, 1},
    };
    EXPECT_EQ(phases, expected);
    EXPECT_TRUE(value_of(phases_between(947182424, 947856847)).empty());  // from after one to the next

    // The four of 2024, each as the calendar's series gives it.
    const Timestamp from = 1704067200;  // 2024-01-01T00:00:00Z
    // 2024 is a leap year, so 366 days reach exactly to its end and the range holds each of the
    // four events once.
    const std::vector<SeasonInstant> seasons = value_of(seasons_between(from, from + 366 * 86400));
    const struct {
        calendar::SeasonEvent event;
        EventKind kind;
    } events[] = {
        {calendar::SeasonEvent::MarchEquinox, EventKind::MarchEquinox},
        {calendar::SeasonEvent::JuneSolstice, EventKind::JuneSolstice},
        {calendar::SeasonEvent::SeptemberEquinox, EventKind::SeptemberEquinox},
        {calendar::SeasonEvent::DecemberSolstice, EventKind::DecemberSolstice},
    };
    ASSERT_EQ(seasons.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(seasons[i].kind, events[i].kind);
        // Each event happens once in the year, so the calendar's search can start from the same
        // instant for all four and must find the ones listed.
        EXPECT_EQ(seasons[i].instant, calendar::next_season_event(events[i].event, from));
    }
    // The empty range at the very end gives empty lists, as every empty one.
    EXPECT_TRUE(value_of(phases_between(END_OF_PLACED_RANGE, END_OF_PLACED_RANGE)).empty());
    // The end of the placed range is no instant that can be placed, yet a range may start there if
    // it also ends there. Without that exception a caller stepping through adjoining ranges would
    // get an error at the very end.
    EXPECT_TRUE(value_of(seasons_between(END_OF_PLACED_RANGE, END_OF_PLACED_RANGE)).empty());
    EXPECT_TRUE(value_of(month_starts_between(END_OF_PLACED_RANGE, END_OF_PLACED_RANGE, -180)).empty());
    EXPECT_TRUE(value_of(year_starts_between(END_OF_PLACED_RANGE, END_OF_PLACED_RANGE, 13.4)).empty());
    // An empty range does not excuse a bad longitude: the place is checked before the range is
    // found to be empty.
    EXPECT_EQ(error_of(month_starts_between(END_OF_PLACED_RANGE, END_OF_PLACED_RANGE, 200)).code,
              ErrorCode::InvalidLongitude);
    // Both lists may run to the end of the placed range.
    EXPECT_FALSE(value_of(phases_between(LAST_PLACED_INSTANT - 40 * 86400, END_OF_PLACED_RANGE)).empty());
    // The phases' range of 40 days is longer than a lunation of about 29.5 days, so it is sure to
    // hold some. The seasons' range runs from the first instant at -180 for well over a year, so
    // it holds some too.
    EXPECT_FALSE(value_of(seasons_between(value_of(first_placed_instant(-180)), -10900000000)).empty());
}

TEST(Texts, UtcDatesAndDaysAfter) {
    EXPECT_EQ(utc_time(1799277154), (UtcTime{{2027, 1, 6}, 23 * 3600 + 12 * 60 + 34}));
    // One second before 1970 belongs to the last day of 1969, at its second 86399. Division that
    // rounds toward zero would put it on 1 January with a negative time.
    EXPECT_EQ(utc_time(-1), (UtcTime{{1969, 12, 31}, 86399}));
    // The lowest instant must be written without overflow, with as many digits of year as it
    // needs. Years are padded to four digits only when shorter, as the next line shows with the
    // year 27.
    EXPECT_EQ(utc_text(MIN), "-292277022657-01-27T08:29:52Z");
    EXPECT_EQ(gregorian_text(GregorianDate{27, 3, 4}), "0027-03-04");
    struct Case {
        GregorianDate date;
        std::int64_t days;
        GregorianDate expected;
    };
    // Dates that do not exist are not refused but brought to one that does. A day too many runs on
    // into the next month, so 32 January is 1 February, while a month above 12 is held at December
    // and does not run on into the next year.
    const Case cases[] = {
        {{2024, 2, 28}, 1, {2024, 2, 29}},
        {{2023, 12, 31}, 1, {2024, 1, 1}},
        {{2024, 3, 1}, -1, {2024, 2, 29}},
        {{2024, 1, 32}, 0, {2024, 2, 1}},   // a day past the month counts on
        {{2024, 13, 1}, 0, {2024, 12, 1}},  // a month past December is December
    };
    for (const Case& c : cases) {
        EXPECT_EQ(add_days(c.date, c.days), c.expected);
    }
    // Far out, a date still, without overflow.
    const GregorianDate far = add_days(GregorianDate{MAX, 12, 31}, MAX);
    // Only a lower bound is given, as the exact date so far out is not promised. A sum that had
    // wrapped round would most likely come out negative or small.
    EXPECT_GT(far.year, 1000000000000);
    // At 179 degrees 23:00Z becomes 10:56 on the 22nd, and at -179 it becomes 11:04 on the 21st.
    // The two places are two degrees apart across the date line and must differ by a day.
    EXPECT_EQ(value_of(local_mean_date(SOLSTICE, 179)), (GregorianDate{2025, 12, 22}));
    EXPECT_EQ(value_of(local_mean_date(SOLSTICE, -179)), (GregorianDate{2025, 12, 21}));
}

TEST(Records, EqualByValue) {
    const CalendarDate date = value_of(date_at(T2023, 13.4));
    CalendarDate other = date;
    EXPECT_EQ(date, other);
    // The record's bounds count in the comparison too, not only the written date: one second more
    // in next_day_start makes the records differ.
    other.next_day_start += 1;
    EXPECT_NE(date, other);
    other = date;
    other.longitude_deg = NaN;
    // NaN compares unequal to itself, so a record holding one is unequal even to itself. Such a
    // record cannot be found again by comparing it, in a list for example.
    EXPECT_NE(other, other);  // a NaN longitude equals nothing
    EXPECT_EQ((DateName{127, 3, 0, 5000}), value_of(read_date("0127-03-00 50:00")));
    // A date without a time is not the same name as that date at some time: the empty optional
    // differs from 5000, the ten-thousandths of 50:00.
    EXPECT_NE((DateName{127, 3, 0, {}}), value_of(read_date("0127-03-00 50:00")));
    EXPECT_EQ(error_of(date_at(T2023, 200)), error_of(date_at(T2023, 200)));
}

TEST(Results, ValueOfAnErrorThrowsItsError) {
    // Longitude 200 lies outside [-180, 180], which makes this a quick way to get a failed Result
    // for the accesses below.
    const Result<CalendarDate> failed = date_at(T2023, 200.0);
    ASSERT_FALSE(failed.ok());
    EXPECT_FALSE(failed.has_value());
    try {
        (void)failed.value();
        // Reached only if value() returns instead of throwing. Without this line the test would
        // pass although nothing had been thrown.
        ADD_FAILURE() << "value() of an error returned";
    } catch (const BadResultAccess& access) {
        // The exception carries the whole error, code and reason, so that a caller who catches it
        // loses nothing against one who tested ok() first. Its what() is the reason alone.
        EXPECT_EQ(access.error(), failed.error());
        EXPECT_STREQ(access.what(), failed.error().reason.c_str());
    }
    // With value_or an error is replaced by the given record and nothing is thrown. The year 0
    // shows that the default record was returned.
    EXPECT_EQ(date_at(T2023, 200.0).value_or(CalendarDate{}).year, 0);
    EXPECT_EQ(version(), LUNISOL_VERSION_TEXT);
}

#if !defined(NDEBUG)
// The check behind operator-> is expected only in builds without NDEBUG, so the test is compiled
// only there. EXPECT_DEATH runs the access in a child process and looks for the message in its
// error output. The suite's name ends in DeathTest, which makes GoogleTest run it before the other
// suites.
TEST(ResultsDeathTest, UncheckedAccessToAnErrorEndsADebugBuild) {
    const Result<CalendarDate> failed = date_at(T2023, 200.0);
    EXPECT_DEATH((void)failed->day, "lunisol::Result: operator->");
}
#endif

}  // namespace
}  // namespace lunisol
