// The month lunigrid shows: the last day of the calendar's grid, read from
// the date record, against the month probe it replaced, and the date's
// fields.
#include "month.hpp"

#include <gtest/gtest.h>

#include "calendar/lunisol.hpp"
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

TEST(DateFields, AsTheDateFormatWritesThem) {
    for (const Timestamp t : {Timestamp{1700000000}, Timestamp{-10000000000}, Timestamp{-2208988800}}) {
        for (const MonthKind kind : {MonthKind::Lunar, MonthKind::Solar}) {
            const DateFields fields = date_fields(record(t, 13.4, kind));
            std::string joined;
            for (const api::Text& field : fields.fields) {
                joined += (joined.empty() ? "" : ":") + std::string(field.data(), field.size());
            }
            const std::string text =
                calendar::format_date(kind == MonthKind::Solar ? "%h:%y:%s:%d:%c:%b" : "%h:%y:%m:%d:%c:%b", t, 13.4);
            EXPECT_EQ(joined, std::string(text.data(), text.size())) << t;
        }
    }
}

}  // namespace
}  // namespace lunisol::lunigrid
