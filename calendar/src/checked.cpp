// The checked calls on dates and events: the arguments checked once, then
// the calendar's trusted calls (trusted.hpp), which do not check them again.
#include <algorithm>
#include <cmath>
#include <limits>

#include "api/number.hpp"
#include "arguments.hpp"
#include "calendar/civil.hpp"
#include "calendar/ephemeris.hpp"
#include "calendar/lunisol.hpp"
#include "calendar/moon_phase.hpp"
#include "calendar/seasons.hpp"
#include "calendar/sun_transit.hpp"
#include "event_kinds.hpp"
#include "lunisol/lunisol.hpp"
#include "trusted.hpp"

namespace lunisol {

inline namespace v0 {

using arguments::check_latitude;
using arguments::check_longitude;
using arguments::check_place_and_instant;
using arguments::check_range;
using arguments::check_range_anywhere;
using arguments::check_record;
using arguments::error;
using arguments::number_text;

namespace {

// More months than any year of either kind has, an epoch's seam included.
constexpr int MOST_MONTHS_A_YEAR = 20;

// The date for a reason, as write_date writes it; a time of day the
// calendar never writes in words.
std::string date_for_reason(const DateName& name) {
    if (!name.ten_thousandths || (*name.ten_thousandths >= 0 && *name.ten_thousandths <= 9999)) {
        return write_date(name);
    }
    return write_date(DateName{name.year, name.month, name.day, {}}) + " at " +
           std::to_string(*name.ten_thousandths) + " ten-thousandths of the day";
}

MonthStart month_start_of(const CalendarDate& date) {
    MonthStart start;
    start.instant = date.instant;
    start.year = date.year;
    start.month = date.month;
    start.days_in_month = date.days_in_month;
    start.gregorian_date = gregorian_date(date);
    // The first new moon after 1 January of the count's reference year fixes
    // its epoch, so that new moon's year names the count.
    start.epoch_year = static_cast<std::int32_t>(
        calendar::gregorian_date_utc(calendar::trusted::counting_new_moon(date.instant, date.longitude_deg)).year);
    return start;
}

// The months that begin in [from, to), or only the years.
std::vector<MonthStart> starts_between(Timestamp from, Timestamp to, double longitude_deg, MonthKind kind,
                                       bool years_only) {
    std::vector<MonthStart> starts;
    for (const CalendarDate& date : calendar::trusted::month_records_between(from, to, longitude_deg, kind)) {
        if (!years_only || date.month == 0) {
            starts.push_back(month_start_of(date));
        }
    }
    return starts;
}

}  // namespace

Result<Timestamp> first_placed_instant(double longitude_deg) {
    if (std::optional<Error> bad = check_longitude(longitude_deg)) return *bad;
    return calendar::first_placed_instant(longitude_deg);
}

Result<CalendarDate> date_at(Timestamp instant, double longitude_deg, MonthKind kind) {
    if (std::optional<Error> bad = check_place_and_instant(instant, longitude_deg)) return *bad;
    return calendar::trusted::date_at(instant, longitude_deg, kind);
}

Result<Timestamp> next_month_start(const CalendarDate& date) {
    if (std::optional<Error> bad = check_record(date)) return *bad;
    return calendar::trusted::next_month_start(date);
}

Result<Timestamp> next_year_start(const CalendarDate& date) {
    if (std::optional<Error> bad = check_record(date)) return *bad;
    return calendar::trusted::next_year_start(date);
}

Result<std::vector<CalendarDate>> months_of_year(const CalendarDate& date) {
    if (std::optional<Error> bad = check_record(date)) return *bad;
    // The record is read for its instant, longitude and kind: its year is
    // the one date_at gives there, whatever the other fields hold.
    const CalendarDate placed = calendar::trusted::date_at(date.instant, date.longitude_deg, date.kind);
    std::vector<CalendarDate> months;
    Timestamp start = placed.year_start;
    for (int month = 0; month < MOST_MONTHS_A_YEAR && start <= LAST_PLACED_INSTANT; ++month) {
        // Each month placed once, for its record and the next one's start.
        const calendar::trusted::MonthRecord first =
            calendar::trusted::month_record(start, placed.longitude_deg, placed.kind);
        if (first.date.year != placed.year) break;
        months.push_back(first.date);
        start = first.next_month_start;
    }
    return months;
}

GregorianDate gregorian_date(const CalendarDate& date) {
    // Only the day start and the longitude are read. A record that date_at
    // did not make can hold any: the day start is kept half a day short of
    // the last instant, where the middle of its day still is one, and the
    // longitude on the Earth, so that such a record gives some date rather
    // than a fatal error or an overflow.
    const Timestamp day_start =
        std::min(date.day_start, std::numeric_limits<Timestamp>::max() - calendar::SECONDS_PER_DAY / 2);
    const double longitude_deg = std::fabs(date.longitude_deg) <= 180 ? date.longitude_deg : 0;
    // Half a day after the day's midnight, not halfway to the next date's
    // first instant: where the day start moves within a day, a date can
    // come back for seconds after the next one began, and its record ends
    // there.
    const Timestamp middle = day_start + calendar::SECONDS_PER_DAY / 2;
    return calendar::gregorian_date_of_day_number(calendar::local_mean_date(middle, longitude_deg));
}

Result<GregorianDate> local_mean_date(Timestamp instant, double longitude_deg) {
    if (std::optional<Error> bad = check_longitude(longitude_deg)) return *bad;
    return calendar::gregorian_date_of_day_number(calendar::local_mean_date(instant, longitude_deg));
}

Result<Timestamp> instant_of(const DateName& date, double longitude_deg, MonthKind kind) {
    if (std::optional<Error> bad = check_longitude(longitude_deg)) return *bad;
    const std::optional<Timestamp> first = calendar::trusted::instant_of(date, longitude_deg, kind);
    if (!first) {
        return error(ErrorCode::NoSuchDate, "the calendar never writes " + date_for_reason(date) +
                                                (kind == MonthKind::Solar ? " in solar months" : "") +
                                                " at longitude " + number_text(longitude_deg));
    }
    return *first;
}

Result<Timestamp> instant_of(std::string_view date_text, double longitude_deg, MonthKind kind) {
    if (std::optional<Error> bad = check_longitude(longitude_deg)) return *bad;
    return read_date(date_text).and_then(
        [&](const DateName& name) { return instant_of(name, longitude_deg, kind); });
}

Result<std::vector<DayEvent>> day_events(Timestamp instant, double longitude_deg, double latitude_deg,
                                         RiseSet rise_set) {
    if (std::optional<Error> bad = check_longitude(longitude_deg)) return *bad;
    if (std::optional<Error> bad = check_latitude(latitude_deg)) return *bad;
    if (std::optional<Error> bad = check_place_and_instant(instant, longitude_deg)) return *bad;
    std::vector<DayEvent> events;
    for (const auto& [at, kind] : calendar::day_events(instant, longitude_deg, latitude_deg, rise_set)) {
        events.push_back({at, kind});
    }
    return events;
}

Result<std::vector<MonthStart>> month_starts_between(Timestamp from, Timestamp to, double longitude_deg,
                                                     MonthKind kind) {
    if (std::optional<Error> bad = check_range(from, to, longitude_deg)) return *bad;
    if (from == to) return std::vector<MonthStart>{};
    return starts_between(from, to, longitude_deg, kind, false);
}

Result<std::vector<MonthStart>> year_starts_between(Timestamp from, Timestamp to, double longitude_deg,
                                                    MonthKind kind) {
    if (std::optional<Error> bad = check_range(from, to, longitude_deg)) return *bad;
    if (from == to) return std::vector<MonthStart>{};
    return starts_between(from, to, longitude_deg, kind, true);
}

Result<std::vector<PhaseInstant>> phases_between(Timestamp from, Timestamp to) {
    if (std::optional<Error> bad = check_range_anywhere(from, to)) return *bad;
    if (from == to) return std::vector<PhaseInstant>{};
    std::vector<PhaseInstant> phases;
    // The estimate runs less than half a lunation ahead of the lunation in
    // progress over these centuries; two lunations earlier is before the
    // range whatever the drift. Each lunation's phases follow one another.
    for (double k = calendar::lunation_estimate(from) - 2;; k += 1) {
        if (calendar::moon_phase_time(calendar::MoonPhase::NewMoon, k) >= to) break;
        for (const calendar::PhaseKind& quarter : calendar::PHASE_KINDS) {
            const Timestamp instant = calendar::moon_phase_time(quarter.phase, k + quarter.fraction);
            if (from <= instant && instant < to) {
                phases.push_back({instant, quarter.kind, api::truncate_to_int64(k)});
            }
        }
    }
    return phases;
}

Result<std::vector<SeasonInstant>> seasons_between(Timestamp from, Timestamp to) {
    if (std::optional<Error> bad = check_range_anywhere(from, to)) return *bad;
    if (from == to) return std::vector<SeasonInstant>{};
    std::vector<SeasonInstant> seasons;
    for (const calendar::SeasonKind& season : calendar::SEASON_KINDS) {
        // The first event later than the second before the range: one at
        // its very start counts.
        for (Timestamp instant = calendar::next_season_event(season.event, from - 1); instant < to;
             instant = calendar::next_season_event(season.event, instant)) {
            seasons.push_back({instant, season.kind});
        }
    }
    std::stable_sort(seasons.begin(), seasons.end(),
                     [](const SeasonInstant& a, const SeasonInstant& b) { return a.instant < b.instant; });
    return seasons;
}

}  // namespace v0

}  // namespace lunisol
