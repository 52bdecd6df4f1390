/*
 * Finds the last day of a month by asking which day numbers survive a round trip through text, and
 * compares it with the last day read from a date record. run_month_differential draws a longitude
 * and an instant, then for each kind of month gets one answer from probed_last_day and the other
 * from the function passed as shown. The draws come from the same helpers as the day count
 * comparison.
 */
#include "reference/month_probe.hpp"

#include <random>
#include <string_view>

#include "api/failure.hpp"
#include "api/memory.hpp"
#include "calendar/lunisol.hpp"
#include "support/reverse.hpp"
#include "reference/differential.hpp"

namespace api = lunisol::api;

namespace reference {

namespace {

constexpr std::string_view LUNAR_FORMAT = "%h:%y:%m:%d:%c:%b";
constexpr std::string_view SOLAR_FORMAT = "%h:%y:%s:%d:%c:%b";

// A day named at mid-day exists when the instant found for its text formats
// back to the same text.
bool day_exists(std::string_view probe_format, std::string_view date_format, calendar::Timestamp instant,
                double longitude_deg) {
    // The day and time in probe_format are plain digits that pass through unchanged, so only the
    // year and month come from the instant. date_format must have the same layout, or the final
    // comparison could not match.
    const std::string probe = calendar::format_date(probe_format, instant, longitude_deg);
    const calendar::Timestamp found = calendar::parse_calendar_date(std::string(date_format), probe, longitude_deg);
    const std::string check = calendar::format_date(date_format, found, longitude_deg);
    return check == probe;
}

}  // namespace

std::int32_t probed_last_day(bool solar_months, calendar::Timestamp instant, double longitude_deg) {
    if (!solar_months) {
        return day_exists("%h:%y:%m:29:50:00", LUNAR_FORMAT, instant, longitude_deg) ? 29 : 28;
    }
    for (std::int32_t day = 88; day <= 99; ++day) {
        // For day 88 this builds "%h:%y:%s:88:50:00"; the %s keeps the probe on solar months, as
        // in SOLAR_FORMAT.
        std::string probe_format = std::string("%h:%y:%s:");
        probe_format.push_back(static_cast<char>('0' + day / 10));
        probe_format.push_back(static_cast<char>('0' + day % 10));
        probe_format.append(":50:00");
        if (!day_exists(std::string_view(probe_format), SOLAR_FORMAT, instant, longitude_deg)) {
            return day - 1;
        }
    }
    api::on_fatal_error("solar month longer than 100 days");
}

MonthDifferential run_month_differential(std::uint64_t cases, std::uint64_t seed, LastDayOfRecord shown) {
    // 1 January of the reference years whose epochs hand over to a later one.
    constexpr calendar::Timestamp HANDED_OVER[] = {-410227200, -1009843200, -2208988800, -8551872000, 0};
    constexpr calendar::Timestamp DAY = 86400;
    MonthDifferential result;
    std::mt19937_64 random(seed);
    // Each pass adds one case per kind of month, so an odd number is exceeded by one: 5 wanted
    // gives 6.
    while (result.cases < cases) {
        const double longitude = draw_longitude(random);
        calendar::Timestamp t = draw_instant(random, longitude);
        if (random() % 2 == 0) {
            const calendar::Timestamp start =
                calendar::reference_epoch_start(HANDED_OVER[random() % std::size(HANDED_OVER)], longitude);
            // The remainder is below 17280000 s and is cast to the signed type before 100 days are
            // taken off, so t falls on either side of the epoch's start, from 100 days before it
            // to just under 100 days after.
            t = start + static_cast<calendar::Timestamp>(random() % (200 * DAY)) - 100 * DAY;
        }
        for (const bool solar : {false, true}) {
            const lunisol::CalendarDate date =
                calendar::date_at(t, longitude, solar ? lunisol::MonthKind::Solar : lunisol::MonthKind::Lunar);
            const std::int32_t probed = probed_last_day(solar, t, longitude);
            const std::int32_t from_record = shown(date);
            ++result.cases;
            if (probed != from_record) {
                ++result.disagreement_count;
                if (result.disagreements.size() < 20) {
                    result.disagreements.push_back({t, longitude, solar, probed, from_record});
                }
            }
        }
    }
    return result;
}

// Has the signature of LastDayOfRecord, so it can be passed to run_month_differential as shown.
std::int32_t grid_last_day(const lunisol::CalendarDate& date) { return lunisol::month_grid(date).value().last_day; }

}  // namespace reference
