// The month as a grid: the weekday columns, the week rows and the days the
// grid shows, one source for lunigrid's box, its year view and the page.
#include <algorithm>

#include "arguments.hpp"
#include "calendar/lunisol.hpp"
#include "lunisol/lunisol.hpp"
#include "trusted.hpp"

namespace lunisol {

inline namespace v0 {

using arguments::check_record;

namespace {

constexpr std::string_view LUNAR_WEEKDAYS[] = {"So", "Me", "Ve", "Te", "Ma", "Ju", "Sa", "Lu"};
constexpr std::string_view SOLAR_WEEKDAYS[] = {"So", "Me", "Ve", "Te", "Ma", "Ju", "Sa", "Ur", "Ne", "Lu"};

constexpr std::int32_t LUNAR_LAST_DAY_AT_LEAST = 28;
constexpr std::int32_t SOLAR_LAST_DAY_AT_LEAST = 87;
constexpr std::int32_t MIDDLE_OF_THE_DAY = 5000;  // 50:00
constexpr std::int32_t MOST_SOLAR_MONTH_DAYS = 94;
// More days than any month has.
constexpr std::int32_t MOST_MONTH_DAYS = 128;

bool middle_written(const CalendarDate& date, std::int32_t day) {
    const DateName name{date.year, date.month, day, MIDDLE_OF_THE_DAY};
    return calendar::trusted::instant_of(name, date.longitude_deg, date.kind).has_value();
}

// The last day number the grid shows (see month_grid).
std::int32_t shown_last_day(const CalendarDate& date) {
    // A lunar month shows day 29 or ends with 28; at the date line the first
    // month of an epoch can count a day 30, which the grid has no cell for.
    if (date.kind != MonthKind::Solar) {
        return date.days_in_month >= 30 && middle_written(date, 29) ? 29 : LUNAR_LAST_DAY_AT_LEAST;
    }
    // No solar month has more than 94 days; a record that date_at did not
    // make may say otherwise.
    std::int32_t last = std::min(date.days_in_month, MOST_SOLAR_MONTH_DAYS) - 1;
    while (last > SOLAR_LAST_DAY_AT_LEAST && !middle_written(date, last)) {
        --last;
    }
    return last > SOLAR_LAST_DAY_AT_LEAST ? last : SOLAR_LAST_DAY_AT_LEAST;
}

}  // namespace

std::vector<std::string_view> weekday_names(MonthKind kind) {
    if (kind == MonthKind::Solar) return {std::begin(SOLAR_WEEKDAYS), std::end(SOLAR_WEEKDAYS)};
    return {std::begin(LUNAR_WEEKDAYS), std::end(LUNAR_WEEKDAYS)};
}

std::vector<GridRow> grid_rows(std::int32_t count, MonthKind kind) {
    // As many days as month_days lays out at most.
    const std::int32_t days = std::min(count, MOST_MONTH_DAYS);
    std::vector<GridRow> rows;
    std::int32_t first = 0;
    for (std::size_t row = 0; first < days; ++row) {
        const std::int32_t week = kind == MonthKind::Solar ? 10 : (row % 2 == 0 ? 7 : 8);
        rows.push_back({first, std::min(days - first, week)});
        first += week;
    }
    return rows;
}

Result<MonthGrid> month_grid(const CalendarDate& date) {
    if (std::optional<Error> bad = check_record(date)) return *bad;
    MonthGrid grid;
    grid.kind = date.kind == MonthKind::Solar ? MonthKind::Solar : MonthKind::Lunar;
    grid.weekdays = weekday_names(grid.kind);
    grid.columns = static_cast<std::int32_t>(grid.weekdays.size());
    grid.last_day = shown_last_day(date);
    grid.rows = grid_rows(grid.last_day + 1, grid.kind);
    return grid;
}

Result<std::vector<MonthDay>> month_days(const CalendarDate& date, std::int32_t count) {
    if (std::optional<Error> bad = check_record(date)) return *bad;
    const std::int32_t wanted = std::clamp(count, 0, MOST_MONTH_DAYS);
    std::vector<MonthDay> days(static_cast<std::size_t>(wanted));
    for (std::int32_t day = 0; day < wanted; ++day) days[static_cast<std::size_t>(day)].day = day;
    if (wanted == 0) return days;
    // The record is read for its instant, longitude and kind: its month is
    // the one date_at gives there, whatever the other fields hold.
    const CalendarDate placed = calendar::trusted::date_at(date.instant, date.longitude_deg, date.kind);
    const CalendarDate first_day = placed.instant == placed.month_start
                                       ? placed
                                       : calendar::trusted::date_at(placed.month_start, placed.longitude_deg,
                                                                          placed.kind);
    // Day by day through the dates the calendar writes; where a date comes
    // back for a few seconds after the next one began, its first day counts.
    const Timestamp end = calendar::trusted::next_month_start(first_day);
    Timestamp at = first_day.instant;
    std::int32_t found = 0;
    for (std::int32_t step = 0; step < 3 * wanted + 3 && found < wanted && at < end && at <= LAST_PLACED_INSTANT;
         ++step) {
        const CalendarDate day = calendar::trusted::date_at(at, first_day.longitude_deg, first_day.kind);
        if (day.year == first_day.year && day.month == first_day.month && day.day >= 0 && day.day < wanted) {
            MonthDay& entry = days[static_cast<std::size_t>(day.day)];
            if (!entry.first_instant) {
                entry.first_instant = at;
                entry.gregorian_date = gregorian_date(day);
                ++found;
            }
        }
        at = day.next_day_start;
    }
    return days;
}

}  // namespace v0

}  // namespace lunisol
