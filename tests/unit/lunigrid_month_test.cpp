// The month lunigrid shows: the last day of the calendar's grid, read from
// the date record, against the month probe it replaced, and the box of a
// record as the calendar writes its date.
#include <gtest/gtest.h>

#include <string>

#include "calendar/lunisol.hpp"
#include "grid.hpp"
#include "reference/month_probe.hpp"

namespace lunisol::lunigrid {
namespace {

CalendarDate record(Timestamp t, double longitude, MonthKind kind) { return calendar::date_at(t, longitude, kind); }

TEST(ShownLastDay, EqualsTheProbeAtSeamsAndAcrossTheRange) {
    const reference::MonthDifferential result = reference::run_month_differential(2000, 20261222, reference::grid_last_day);
    EXPECT_EQ(result.cases, 2000u);
    EXPECT_EQ(result.disagreement_count, 0u);
    for (const reference::MonthDisagreement& d : result.disagreements) {
        ADD_FAILURE() << d.instant << " at " << d.longitude_deg << (d.solar_months ? " solar" : " lunar")
                      << ": probe " << d.probed << ", record " << d.shown;
    }
}

// Where the record's month length and the grid's last day part: a month that
// a later epoch cuts short, and the first month of an epoch at the date line,
// which counts a day 30.
TEST(ShownLastDay, KeepsTheProbesAnswerWhereTheMonthIsNotAnOrdinaryOne) {
    struct Case {
        Timestamp t;
        double longitude;
        std::int32_t days_in_month;
        std::int32_t shown;
        const char* why;
    };
    const Case cases[] = {
        {-1835026, -178.85138579796444, 30, 28, "day 29 of 0069-11 ends a second after it begins: 1970 takes over"},
        {-8551063653, -179.3524282742556, 31, 29, "0-201-00 at the date line: days 00 to 30"},
        {1700000000, 13.4, 30, 29, "an ordinary month of 30 days"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const CalendarDate date = record(c.t, c.longitude, MonthKind::Lunar);
        EXPECT_EQ(date.days_in_month, c.days_in_month);
        EXPECT_EQ(reference::grid_last_day(date), c.shown);
        EXPECT_EQ(reference::probed_last_day(false, c.t, c.longitude), c.shown);
    }
}

// The box of a record shows its date and its time of day as the calendar's
// formats write them for the instant, the sign of a negative year included,
// and lights the cell of its day.
TEST(MonthBox, ShowsTheDateAsTheFormatsWriteIt) {
    const std::string red = "\x1b[91m";
    const std::string reset = "\x1b[0m";
    for (const Timestamp t : {Timestamp{1700000000}, Timestamp{-10000000000}, Timestamp{-2208988800}}) {
        for (const MonthKind kind : {MonthKind::Lunar, MonthKind::Solar}) {
            SCOPED_TRACE(std::to_string(t) + (kind == MonthKind::Solar ? " solar" : " lunar"));
            const CalendarDate date = record(t, 13.4, kind);
            const Result<MonthGrid> grid = month_grid(date);
            ASSERT_TRUE(grid);
            View view;
            view.kind = kind;
            api::Text out;
            append_month_grid(out, view, date, *grid);
            const std::string box(out.data(), out.size());
            const std::string written =
                calendar::format_date(kind == MonthKind::Solar ? "%h%y-%s-%d" : "%h%y-%m-%d", t, 13.4);
            const std::string time = calendar::format_date("%c:%b", t, 13.4);
            EXPECT_NE(box.find(" " + red + written + reset + " | \n"), std::string::npos) << box;
            EXPECT_NE(box.find(" " + red + time + reset + " | \n"), std::string::npos) << box;
            const std::string day = written.substr(written.size() - 2);
            EXPECT_NE(box.find(" " + red + day + reset + " "), std::string::npos) << box;
        }
    }
}

}  // namespace
}  // namespace lunisol::lunigrid
