// The dates of many instants at once: the records of date_at, field for
// field, whatever the order of the instants, across the epochs' hand-overs
// and at both ends of the range; and where a refused instant stops them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "calendar/lunisol.hpp"
#include "lunisol/lunisol.hpp"

namespace lunisol {
namespace {

// 1 January of the reference years after the oldest: each epoch's start at a
// longitude is where the older count hands over.
constexpr Timestamp LATER_REFERENCE_YEARS[] = {-8551872000, -2208988800, -1009843200, -410227200, 0};

// Near the date line the day starts and the epochs' first months are
// unusual; Greenwich and 13.4 are ordinary.
constexpr double LONGITUDES[] = {-180.0, -179.9, 0.0, 13.4, 179.99};

void append_steps(std::vector<Timestamp>& instants, Timestamp from, Timestamp to, Timestamp step) {
    for (Timestamp t = std::max(from, first_placed_instant(0.0).value() - 2 * 86400);
         t < std::min(to, END_OF_PLACED_RANGE); t += step) {
        instants.push_back(t);
    }
}

// Sorted runs through the places where records change most: every minute of
// the days around each hand-over, every second of the minutes around it, the
// first and the last days of the range; then the same instants shuffled, and
// instants spread over the whole range.
std::vector<Timestamp> instants_at(double longitude) {
    std::vector<Timestamp> instants;
    const Timestamp first = first_placed_instant(longitude).value();
    append_steps(instants, first, first + 3 * 86400, 60);
    append_steps(instants, first, first + 600, 1);
    for (const Timestamp year_start : LATER_REFERENCE_YEARS) {
        const Timestamp handover = calendar::reference_epoch_start(year_start, longitude);
        append_steps(instants, handover - 2 * 86400, handover + 2 * 86400, 60);
        append_steps(instants, handover - 300, handover + 300, 1);
    }
    append_steps(instants, LAST_PLACED_INSTANT - 3 * 86400, END_OF_PLACED_RANGE, 60);
    append_steps(instants, LAST_PLACED_INSTANT - 600, END_OF_PLACED_RANGE, 1);
    // The minutes around some ordinary day starts, where one day's instants
    // can have two day starts.
    for (Timestamp day = 1782000000; day < 1782000000 + 40 * 86400; day += 86400) {
        const Timestamp start = date_at(day, longitude).value().day_start;
        append_steps(instants, start - 120, start + 120, 1);
    }
    const std::size_t sorted = instants.size();
    std::mt19937_64 random(static_cast<std::uint64_t>(static_cast<std::int64_t>(longitude * 1000) + 200000));
    std::vector<Timestamp> shuffled(instants.begin(), instants.end());
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    instants.insert(instants.end(), shuffled.begin(), shuffled.begin() + static_cast<std::ptrdiff_t>(sorted / 4));
    std::uniform_int_distribution<Timestamp> anywhere(first, LAST_PLACED_INSTANT);
    for (int i = 0; i < 2000; ++i) instants.push_back(anywhere(random));
    instants.push_back(LAST_PLACED_INSTANT);
    instants.push_back(first);
    return instants;
}

TEST(DatesAt, RecordsAndColumnsAreThoseOfDateAtForEveryInstant) {
    std::size_t compared = 0;
    for (const double longitude : LONGITUDES) {
        const std::vector<Timestamp> instants = instants_at(longitude);
        for (const MonthKind kind : {MonthKind::Lunar, MonthKind::Solar}) {
            SCOPED_TRACE(std::to_string(longitude) + (kind == MonthKind::Solar ? " solar" : " lunar"));
            const Result<std::vector<CalendarDate>> records = dates_at(instants, longitude, kind);
            ASSERT_TRUE(records.ok()) << records.error().reason;
            ASSERT_EQ(records->size(), instants.size());

            const std::size_t n = instants.size();
            std::vector<Timestamp> instant(n), day_start(n), next_day_start(n), month_start(n), year_start(n);
            std::vector<std::int64_t> year(n), year_since_1970(n), seconds_into_day(n);
            std::vector<std::int32_t> month(n), day(n), ten_thousandths(n), days_in_month(n);
            const DateColumns columns{instant.data(),         year.data(),           year_since_1970.data(),
                                      month.data(),           day.data(),            ten_thousandths.data(),
                                      seconds_into_day.data(), day_start.data(),     next_day_start.data(),
                                      month_start.data(),     days_in_month.data(), year_start.data()};
            const DatesWritten written = dates_at(instants.data(), instants.size(), longitude, kind, columns);
            ASSERT_FALSE(written.error) << written.error->reason;
            ASSERT_EQ(written.written, n);

            std::size_t wrong = 0;
            for (std::size_t i = 0; i < n && wrong < 5; ++i) {
                const CalendarDate expected = date_at(instants[i], longitude, kind).value();
                const CalendarDate& record = (*records)[i];
                const CalendarDate from_columns{instant[i],       longitude,          kind,           year[i],
                                                year_since_1970[i], month[i],         day[i],         ten_thousandths[i],
                                                seconds_into_day[i], day_start[i],    next_day_start[i], month_start[i],
                                                days_in_month[i], year_start[i]};
                if (record != expected || from_columns != expected) {
                    ++wrong;
                    ADD_FAILURE() << "instant " << instants[i] << " (index " << i << "): day " << record.day << "/"
                                  << from_columns.day << " against " << expected.day << ", day start "
                                  << record.day_start << " against " << expected.day_start << ", next "
                                  << record.next_day_start << " against " << expected.next_day_start;
                }
            }
            compared += n;
        }
    }
    EXPECT_GT(compared, 200000u);
}

TEST(DatesAt, NoInstantsGiveNoDates) {
    const Result<std::vector<CalendarDate>> records = dates_at({}, 13.4);
    ASSERT_TRUE(records.ok());
    EXPECT_TRUE(records->empty());
    const DatesWritten written = dates_at(nullptr, 0, 13.4, MonthKind::Lunar, DateColumns{});
    EXPECT_EQ(written.written, 0u);
    EXPECT_FALSE(written.error);
}

// A refused instant stops both forms at its index, with date_at's error for
// it; columns left null are not written, the others are up to the refusal.
TEST(DatesAt, ARefusedInstantStopsTheDates) {
    const Timestamp first = first_placed_instant(13.4).value();
    struct Case {
        const char* what;
        std::vector<Timestamp> instants;
        double longitude;
        std::size_t written;
        ErrorCode code;
        std::string reason;
    };
    const Case cases[] = {
        {"a second before the range, after dates of one day",
         {1700000000, 1700000060, first - 1, 1700000120}, 13.4, 2, ErrorCode::InstantBeforeRange,
         date_at(first - 1, 13.4).error().reason},
        {"past the range first", {LAST_PLACED_INSTANT + 1, 1700000000}, 13.4, 0, ErrorCode::InstantAfterRange,
         date_at(LAST_PLACED_INSTANT + 1, 13.4).error().reason},
        {"the smallest instant last", {first, LAST_PLACED_INSTANT, std::numeric_limits<Timestamp>::min()}, 13.4, 2,
         ErrorCode::InstantBeforeRange, date_at(std::numeric_limits<Timestamp>::min(), 13.4).error().reason},
        {"a longitude off the Earth", {1700000000}, 180.5, 0, ErrorCode::InvalidLongitude,
         date_at(1700000000, 180.5).error().reason},
        {"a NaN longitude, no instants", {}, std::numeric_limits<double>::quiet_NaN(), 0, ErrorCode::InvalidLongitude,
         date_at(0, std::numeric_limits<double>::quiet_NaN()).error().reason},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Result<std::vector<CalendarDate>> records = dates_at(c.instants, c.longitude);
        ASSERT_FALSE(records.ok());
        EXPECT_EQ(records.error().code, c.code);
        const std::string prefix =
            c.code == ErrorCode::InvalidLongitude ? "" : "instants[" + std::to_string(c.written) + "]: ";
        EXPECT_EQ(records.error().reason, prefix + c.reason);

        std::vector<std::int32_t> day(c.instants.size(), -1);
        DateColumns columns;
        columns.day = day.data();
        const DatesWritten written = dates_at(c.instants.data(), c.instants.size(), c.longitude, MonthKind::Lunar, columns);
        EXPECT_EQ(written.written, c.written);
        ASSERT_TRUE(written.error);
        EXPECT_EQ(written.error->code, c.code);
        EXPECT_EQ(written.error->reason, c.reason);
        for (std::size_t i = 0; i < day.size(); ++i) {
            EXPECT_EQ(day[i], i < c.written ? date_at(c.instants[i], c.longitude).value().day : -1) << "index " << i;
        }
    }
}

}  // namespace
}  // namespace lunisol
