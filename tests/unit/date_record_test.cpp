// The date record: its fields against the plain day walk, and its bounds
// against the dates the calendar writes around them, second by second.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>

#include "calendar/lunisol.hpp"
#include "calendar/moon_phase.hpp"
#include "calendar/seasons.hpp"
#include "reference/lunisol_walk.hpp"
#include "support/fatal.hpp"

namespace lunisol::calendar {
namespace {

constexpr Timestamp REFERENCE_YEAR_STARTS[] = {0, -410227200, -1009843200, -2208988800, -8551872000, -10950249600};
constexpr std::int64_t FIRST_YEARS[] = {70, 57, 38, 0, -201, -277};

struct Written {
    std::int64_t year;
    std::int32_t month;
    std::int32_t day;
    bool operator==(const Written&) const = default;
};

// The date the formatter writes for an instant, read back from its text.
Written written(Timestamp t, double longitude, MonthKind kind) {
    const std::string text = format_date(kind == MonthKind::Solar ? "%h%y %s %d" : "%h%y %m %d", t, longitude);
    const std::string s(text.data(), text.size());
    const std::size_t first = s.find(' ');
    const std::size_t second = s.find(' ', first + 1);
    return {std::stoll(s.substr(0, first)), std::stoi(s.substr(first + 1, second - first - 1)),
            std::stoi(s.substr(second + 1))};
}

std::string describe(Timestamp t, double longitude, MonthKind kind) {
    return std::to_string(t) + " at " + std::to_string(longitude) + (kind == MonthKind::Solar ? " solar" : " lunar");
}

TEST(ReferenceEpochs, TablesEqualTheSeries) {
    for (std::size_t i = 0; i < detail::EPOCH_COUNT; ++i) {
        for (const double longitude : {-180.0, -90.0, 0.0, 13.4, 90.0, 180.0}) {
            SCOPED_TRACE(std::to_string(REFERENCE_YEAR_STARTS[i]) + " at " + std::to_string(longitude));
            const detail::Epoch table = detail::epoch_by_index(i, longitude);
            const detail::Epoch series = detail::reference_epoch(REFERENCE_YEAR_STARTS[i], longitude);
            EXPECT_EQ(table.start, series.start);
            EXPECT_EQ(table.new_moon, series.new_moon);
            EXPECT_EQ(table.lunation, series.lunation);
            EXPECT_EQ(table.next_new_moon, series.next_new_moon);
            EXPECT_EQ(table.first_march_equinox, series.first_march_equinox);
            EXPECT_EQ(table.first_december_solstice, series.first_december_solstice);
            EXPECT_EQ(calendar::date_at(table.first, longitude, MonthKind::Lunar).year, FIRST_YEARS[i]);
            // The table's year numbers are the epoch starts' years, rounded,
            // counted from 1900 and from 1970.
            const double start = static_cast<double>(table.start);
            EXPECT_EQ(std::llround((start + 2208988800) / 86400.0 / 365.25), FIRST_YEARS[i]);
            EXPECT_EQ(std::llround(start / 86400.0 / 365.25), FIRST_YEARS[i] - 70);
        }
    }
}

// The calls that place an instant end in the fatal error of the first
// argument out of range, the longitude first.
TEST(CalendarDate, FatalErrorsOfTheArguments) {
    const std::string longitude = "longitude outside [-180, 180]";
    const std::string ahead = "too far ahead in time";
    const std::string back = "too far back in time";
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    const Timestamp before = first_placed_instant(0.0) - 1;
    const CalendarDate placed = calendar::date_at(1700000000, 13.4, MonthKind::Lunar);
    const auto moved = [&](Timestamp instant, double longitude_deg) {
        CalendarDate date = placed;
        date.instant = instant;
        date.longitude_deg = longitude_deg;
        return date;
    };
    struct Case {
        const char* call;
        std::function<void()> action;
        std::string message;
    };
    const Case cases[] = {
        {"date_at, east of 180", [] { (void)calendar::date_at(0, 180.5, MonthKind::Lunar); }, longitude},
        {"date_at, NaN and before the range", [&] { (void)calendar::date_at(before, nan, MonthKind::Lunar); },
         longitude},
        {"date_at, -inf and after the range",
         [] { (void)calendar::date_at(END_OF_PLACED_RANGE, -INFINITY, MonthKind::Solar); }, longitude},
        {"date_at, the end", [] { (void)calendar::date_at(END_OF_PLACED_RANGE, 0, MonthKind::Lunar); },
         ahead},
        {"date_at, before the start", [&] { (void)calendar::date_at(before, 0, MonthKind::Solar); }, back},
        {"next_month_start, west of -180", [&] { (void)calendar::next_month_start(moved(0, -180.5)); }, longitude},
        {"next_month_start, the end", [&] { (void)calendar::next_month_start(moved(END_OF_PLACED_RANGE, 0)); }, ahead},
        {"next_year_start, before the start", [&] { (void)calendar::next_year_start(moved(before, 0)); }, back},
        {"next_year_start, NaN", [&] { (void)calendar::next_year_start(moved(0, nan)); }, longitude},
        {"format_date, NaN", [] { (void)format_date("%s", 0, nan); }, longitude},
        {"month_records_between, NaN", [] { (void)month_records_between(0, 86400 * 400, nan, MonthKind::Lunar); },
         longitude},
        {"instant_of, west of -180", [] { (void)calendar::instant_of({127, 0, 0, {}}, -181, MonthKind::Lunar); },
         longitude},
        {"find_epoch, before the start", [&] { (void)detail::find_epoch(before, 0); }, back},
        {"counting_new_moon, before the start", [&] { (void)counting_new_moon(before, 0); }, back},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        EXPECT_EQ(test_support::fatal_message_of(c.action), c.message);
    }
}

// The first placed instant is placed and the second before it is not, at
// longitudes where it lies on each of the three days it can fall on.
TEST(CalendarDate, FirstPlacedInstantIsTheFirstPlaced) {
    for (const double longitude : {-180.0, -100.0, -74.0, 0.0, 13.4, 120.0, 180.0}) {
        SCOPED_TRACE(longitude);
        const Timestamp first = first_placed_instant(longitude);
        for (const MonthKind kind : {MonthKind::Lunar, MonthKind::Solar}) {
            const CalendarDate date = calendar::date_at(first, longitude, kind);
            EXPECT_EQ((Written{date.year, date.month, date.day}), (Written{-277, 0, 0}));
            EXPECT_EQ(test_support::fatal_message_of([&] { (void)calendar::date_at(first - 1, longitude, kind); }),
                      "too far back in time");
        }
    }
}

TEST(FirstPlacedInstant, BeforePlacedEverywhereFromAtEveryLongitude) {
    Timestamp latest = std::numeric_limits<Timestamp>::min();
    for (double longitude = -180; longitude <= 180; longitude += 0.25) {
        latest = std::max(latest, first_placed_instant(longitude));
    }
    EXPECT_LT(latest, PLACED_EVERYWHERE_FROM);
    EXPECT_GT(latest, PLACED_EVERYWHERE_FROM - 2 * 86400);
}

// Instants where the record's bounds are least ordinary: each epoch's start,
// the months around it, the date line, and the ends of the range.
std::vector<Timestamp> hard_instants(double longitude) {
    std::vector<Timestamp> instants;
    for (const Timestamp year_start : REFERENCE_YEAR_STARTS) {
        const Timestamp start = reference_epoch_start(year_start, longitude);
        for (const Timestamp offset : {Timestamp{0}, Timestamp{1}, Timestamp{-1}, Timestamp{-20 * 86400}}) {
            if (start + offset >= first_placed_instant(longitude)) instants.push_back(start + offset);
        }
    }
    instants.push_back(first_placed_instant(longitude));
    instants.push_back(END_OF_PLACED_RANGE - 1);
    instants.push_back(1700000000);
    return instants;
}

void expect_bounds(Timestamp t, double longitude, MonthKind kind) {
    SCOPED_TRACE(describe(t, longitude, kind));
    const CalendarDate date = calendar::date_at(t, longitude, kind);
    const Written own = written(t, longitude, kind);
    ASSERT_EQ((Written{date.year, date.month, date.day}), own);
    EXPECT_EQ(date.day_start, day_start(t, longitude));
    EXPECT_EQ(date.seconds_into_day, t - date.day_start);
    const Timestamp first = first_placed_instant(longitude);
    const Timestamp last = END_OF_PLACED_RANGE - 1;

    // The date holds up to the next day's start and changes there. A date
    // can change only where the day start does, within about a thousand
    // seconds of a solar midnight, so the seconds just before the next day's
    // start are all looked at, the others in steps.
    ASSERT_GT(date.next_day_start, t);
    EXPECT_LT(date.next_day_start - t, 3 * 86400);
    for (Timestamp s = t + 1; s < date.next_day_start && s <= last; s += s + 2500 < date.next_day_start ? 997 : 1) {
        ASSERT_EQ(written(s, longitude, kind), own) << "at " << s;
    }
    if (date.next_day_start <= last) {
        EXPECT_NE(written(date.next_day_start, longitude, kind), own);
    }

    // The month and the year begin where their day 0 begins.
    EXPECT_EQ(written(date.month_start, longitude, kind), (Written{date.year, date.month, 0}));
    if (date.month_start > first) {
        EXPECT_NE(written(date.month_start - 1, longitude, kind), (Written{date.year, date.month, 0}));
    }
    EXPECT_EQ(written(date.year_start, longitude, kind), (Written{date.year, 0, 0}));
    if (date.year_start > first) {
        EXPECT_NE(written(date.year_start - 1, longitude, kind), (Written{date.year, 0, 0}));
    }
    EXPECT_LE(date.month_start, t);
    EXPECT_LE(date.year_start, date.month_start);

    // The next month begins after the month's last day.
    const Timestamp next_month = calendar::next_month_start(date);
    if (next_month <= last) {
        EXPECT_EQ(written(next_month - 1, longitude, kind), (Written{date.year, date.month, date.days_in_month - 1}));
        EXPECT_EQ(written(next_month, longitude, kind).day, 0);
    }

    // The first instant of the date lies at or before it, the second before
    // it carries another date.
    const std::optional<Timestamp> of_date = calendar::instant_of({date.year, date.month, date.day, {}}, longitude, kind);
    ASSERT_TRUE(of_date.has_value());
    EXPECT_LE(*of_date, t);
    EXPECT_EQ(written(*of_date, longitude, kind), own);
    if (*of_date > first) {
        EXPECT_NE(written(*of_date - 1, longitude, kind), own);
    }
}

TEST(CalendarDate, BoundsAtTheEpochsTheDateLineAndTheEnds) {
    for (const double longitude : {-180.0, -179.9, 0.0, 180.0}) {
        for (const Timestamp t : hard_instants(longitude)) {
            for (const MonthKind kind : {MonthKind::Lunar, MonthKind::Solar}) {
                expect_bounds(t, longitude, kind);
                if (testing::Test::HasFatalFailure()) return;
            }
        }
    }
}

TEST(CalendarDate, BoundsAcrossTheRange) {
    std::mt19937_64 random(20261222);
    for (int n = 0; n < 60; ++n) {
        const double longitude = std::uniform_real_distribution<double>(-180, 180)(random);
        const Timestamp first = first_placed_instant(longitude);
        const Timestamp t = first + static_cast<Timestamp>(random() % static_cast<std::uint64_t>(END_OF_PLACED_RANGE - first));
        expect_bounds(t, longitude, n % 2 == 0 ? MonthKind::Lunar : MonthKind::Solar);
        if (testing::Test::HasFatalFailure()) return;
    }
}

// The next year is the next year number, also where a newer epoch's count
// begins the year the older count is already in (1 to 7 January 1970, in
// solar months at Greenwich).
TEST(CalendarDate, NextYearStartsWithTheNextYearNumber) {
    for (const MonthKind kind : {MonthKind::Lunar, MonthKind::Solar}) {
        for (const Timestamp t : {Timestamp{0}, Timestamp{1700000000}, Timestamp{-2208988800}, Timestamp{-1010000000}}) {
            SCOPED_TRACE(describe(t, 0.0, kind));
            const CalendarDate date = calendar::date_at(t, 0.0, kind);
            const Timestamp next = calendar::next_year_start(date);
            const CalendarDate next_date = calendar::date_at(next, 0.0, kind);
            EXPECT_EQ((Written{next_date.year, next_date.month, next_date.day}), (Written{date.year + 1, 0, 0}));
            EXPECT_EQ(written(next - 1, 0.0, kind).year, date.year);
        }
    }
}

// The record's fields are what the plain walk from the epoch counts.
TEST(CalendarDate, FieldsEqualTheWalk) {
    const auto walk = [](const char* format, Timestamp t, double longitude) {
        const std::string text = reference::format_by_walk(format, t, longitude);
        return std::string(text.data(), text.size());
    };
    for (const double longitude : {-179.9, 0.0, 13.4, 180.0}) {
        for (const Timestamp t : hard_instants(longitude)) {
            for (const MonthKind kind : {MonthKind::Lunar, MonthKind::Solar}) {
                SCOPED_TRACE(describe(t, longitude, kind));
                const CalendarDate date = calendar::date_at(t, longitude, kind);
                char fields[64];
                std::snprintf(fields, sizeof fields, "%s%04lld %02d %02d %04d", date.year < 0 ? "-" : "",
                              static_cast<long long>(date.year < 0 ? -date.year : date.year), date.month, date.day,
                              date.ten_thousandths);
                EXPECT_EQ(walk(kind == MonthKind::Solar ? "%h%y %s %d %c%b" : "%h%y %m %d %c%b", t, longitude), fields);
                const std::int64_t since_1970 = date.year_since_1970;
                char year_since_1970[32];
                std::snprintf(year_since_1970, sizeof year_since_1970, "%s%04lld", since_1970 < 0 ? "-" : "",
                              static_cast<long long>(since_1970 < 0 ? -since_1970 : since_1970));
                const std::string walked_1970 = walk(kind == MonthKind::Solar ? "%h%u:%s" : "%h%u:%m", t, longitude);
                EXPECT_EQ(walked_1970.substr(0, walked_1970.find(':')), year_since_1970);
            }
        }
    }
}

}  // namespace
}  // namespace lunisol::calendar
