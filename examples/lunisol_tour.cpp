// A tour of the installed lunisol library: the date of a few instants at
// places around the world, in lunar and solar months, with the events of
// each day; one month laid out as a grid with the Gregorian date of each
// day; and the months, phases and seasons of one year.
//
// Everything it prints is computed inside the library: the header holds no
// floating-point code, so this program prints the same bytes whatever flags
// compile it (-O3 -ffp-contract=fast included) and whether it links the
// shared library or the static one.
#include <cstdint>
#include <iostream>
#include <string>

#include "lunisol/lunisol.hpp"

namespace {

struct Place {
    const char* name;
    double longitude_deg;  // east
    double latitude_deg;   // north
};

// A polar summer and winter in Longyearbyen, the date line at Apia.
constexpr Place PLACES[] = {
    {"Berlin", 13.4, 52.5},        {"Quito", -78.5, -0.2},        {"Tokyo", 139.7, 35.7},
    {"Longyearbyen", 15.6, 78.2},  {"Wellington", 174.8, -41.3},  {"Apia", -171.8, -13.8},
};

constexpr lunisol::Timestamp INSTANTS[] = {
    -10000000000,  // 1653-02-10T06:13:20Z, in the first epoch's count
    0,             // 1970-01-01T00:00:00Z
    1700000000,    // 2023-11-14T22:13:20Z
    1781000000,    // 2026-06-09T10:13:20Z, midnight sun in Longyearbyen
    32000000000,   // 2984-01-15T08:53:20Z, near the end of the calendar
};

void print_day(const Place& place, lunisol::Timestamp instant) {
    std::cout << place.name << ' ' << lunisol::utc_text(instant) << ": ";
    const lunisol::Result<std::string> lunar = lunisol::format_date("%h%y-%m-%d %c:%b", instant, place.longitude_deg);
    if (!lunar) {
        std::cout << "no date: " << lunar.error().reason << '\n';
        return;
    }
    std::cout << *lunar << ", in solar months "
              << lunisol::format_date("%h%y-%s-%d", instant, place.longitude_deg).value_or("?") << '\n';

    const auto events = lunisol::day_events(instant, place.longitude_deg, place.latitude_deg);
    if (!events) {
        std::cout << "  no events: " << events.error().reason << '\n';
        return;
    }
    for (const lunisol::DayEvent& event : *events) {
        std::cout << "  " << lunisol::utc_text(event.instant) << ' ' << lunisol::event_kind_name(event.kind) << '\n';
    }
}

void print_month(const lunisol::CalendarDate& date) {
    const auto grid = lunisol::month_grid(date);
    const auto days = lunisol::month_days(date, date.days_in_month);
    if (!grid || !days) {
        std::cout << "no month grid\n";
        return;
    }
    std::cout << "month " << date.month << " of year " << date.year << ", days 0 to " << grid->last_day
              << " shown:\n";
    for (std::string_view name : grid->weekdays) {
        std::cout << ' ' << name;
    }
    std::cout << '\n';
    for (const lunisol::GridRow& row : grid->rows) {
        for (std::int32_t column = 0; column < row.days; ++column) {
            const std::int32_t day = row.first_day + column;
            std::cout << (day < 10 ? "  " : " ") << day;
        }
        std::cout << '\n';
    }
    for (const lunisol::MonthDay& day : *days) {
        std::cout << "  day " << day.day << ": ";
        if (day.first_instant && day.gregorian_date) {
            std::cout << lunisol::utc_text(*day.first_instant) << ", " << lunisol::gregorian_text(*day.gregorian_date);
        } else {
            std::cout << "not written";
        }
        std::cout << '\n';
    }
}

void print_year(const Place& place, const lunisol::CalendarDate& date) {
    const auto months = lunisol::months_of_year(date);
    if (months) {
        std::cout << "year " << date.year << " at " << place.name << ": " << months->size() << " months\n";
        for (const lunisol::CalendarDate& month : *months) {
            std::cout << "  " << lunisol::format_date("%h%y-%m-%d", month) << " from "
                      << lunisol::utc_text(month.instant) << ", " << month.days_in_month << " days\n";
        }
    }
    const auto to = lunisol::next_year_start(date);
    if (!to) {
        return;
    }
    const auto phases = lunisol::phases_between(date.year_start, *to);
    const auto seasons = lunisol::seasons_between(date.year_start, *to);
    if (phases && seasons) {
        for (const lunisol::PhaseInstant& phase : *phases) {
            std::cout << "  " << lunisol::utc_text(phase.instant) << ' ' << lunisol::event_kind_label(phase.kind)
                      << " of lunation " << phase.lunation << '\n';
        }
        for (const lunisol::SeasonInstant& season : *seasons) {
            std::cout << "  " << lunisol::utc_text(season.instant) << ' '
                      << lunisol::event_kind_label(season.kind) << '\n';
        }
    }
}

}  // namespace

int main() {
    // The library's version, and the one of the header it was compiled with.
    std::cout << "lunisol " << lunisol::version() << ", header " << LUNISOL_VERSION_TEXT << '\n';
    for (const Place& place : PLACES) {
        for (lunisol::Timestamp instant : INSTANTS) {
            print_day(place, instant);
        }
    }

    const Place& berlin = PLACES[0];
    const auto date = lunisol::date_at(1700000000, berlin.longitude_deg);
    const auto solar = lunisol::date_at(1700000000, berlin.longitude_deg, lunisol::MonthKind::Solar);
    if (!date || !solar) {
        std::cerr << "lunisol_tour: no date\n";
        return 1;
    }
    print_month(*date);
    print_month(*solar);
    print_year(berlin, *date);

    // Failures come back as values, with a reason.
    const auto nowhere = lunisol::day_events(1700000000, berlin.longitude_deg, 95.0);
    std::cout << "latitude 95: " << (nowhere ? "events" : nowhere.error().reason) << '\n';
    return 0;
}
