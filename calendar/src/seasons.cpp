#include "calendar/seasons.hpp"

#include <cmath>
#include <cstddef>
#include <iterator>
#include <numbers>
#include <optional>

#include "angles.hpp"
#include "memo.hpp"
#include "trig.hpp"

namespace lunisol::calendar {

namespace {

// JDE0 = a + b Y + c Y^2 + d Y^3 + e Y^4 in days, Y = (year - 2000) / 1000.
// Meeus, Table 27.B (the years 1000 to 3000), one row per SeasonEvent.
struct SeasonMeanTerm {
    double a, b, c, d, e;
};

constexpr SeasonMeanTerm SEASON_MEAN_TERMS[] = {
    {2451623.80984, 365242.37404, 0.05169, -0.00411, -0.00057},
    {2451716.56767, 365241.62603, 0.00325, 0.00888, -0.0003},
    {2451810.21715, 365242.01767, -0.11575, 0.00337, 0.00078},
    {2451900.05952, 365242.74049, -0.06223, -0.00823, 0.00032},
};

// A cos(B + C T): A in units of 0.00001 day, B in degrees, C in degrees per
// Julian century. Meeus, Table 27.C.
struct SeasonPeriodicTerm {
    double a, b, c;
};

constexpr SeasonPeriodicTerm SEASON_PERIODIC_TERMS[] = {
    {485, 324.96, 1934.136}, {203, 337.23, 32964.467}, {199, 342.08, 20.186},   {182, 27.85, 445267.112},
    {156, 73.14, 45036.886}, {136, 171.52, 22518.443}, {77, 222.54, 65928.934}, {74, 296.72, 3034.906},
    {70, 243.58, 9037.513},  {58, 119.81, 33718.147},  {52, 297.17, 150.678},   {50, 21.02, 2281.226},
    {45, 247.54, 29929.562}, {44, 325.15, 31555.956},  {29, 60.93, 4443.417},   {18, 155.12, 67555.328},
    {17, 288.79, 4562.452},  {16, 198.04, 62894.029},  {14, 199.76, 31436.921}, {12, 95.39, 14577.848},
    {12, 287.11, 31931.756}, {12, 320.81, 34777.259},  {9, 227.73, 1222.114},   {8, 15.45, 16859.074},
};

using angles::radians;

// The events of the season years 1600 to 3099, kept once computed, by
// 4 year + the kind of event, so that the four of a year lie together (one
// page of memory touched for them, not four): the calendar asks for the same
// ones again and again.
constexpr std::int64_t FIRST_KEPT_YEAR = 1600;
constexpr std::size_t KEPT_YEARS = 1500;
constexpr std::size_t KINDS_OF_EVENT = 4;
using KeptEvents = detail::NumberedMemo<FIRST_KEPT_YEAR * 4, KEPT_YEARS * 4>;
constinit KeptEvents kept_events;

Timestamp event_time(SeasonEvent event, double year) {
    return terrestrial_to_universal(julian_day_to_unix(season_event_jde(event, year)));
}

}  // namespace

double season_year(Timestamp t) { return std::floor((unix_to_julian_day(t) - 2451545) / 365.25 + 2000); }

JulianDay season_event_jde(SeasonEvent event, double year) {
    const double y = (year - 2000) / 1000;
    const double y2 = y * y;
    const double y3 = y * y2;
    const double y4 = y2 * y2;
    const SeasonMeanTerm& mean = SEASON_MEAN_TERMS[static_cast<std::size_t>(event)];
    const double jde0 = mean.a + mean.b * y + mean.c * y2 + mean.d * y3 + mean.e * y4;

    const double centuries = julian_centuries(jde0);
    const double w = 35999.373 * centuries - 2.47;
    const double delta_lambda = 1 + 0.0334 * trig::cos(radians(w)) + 0.0007 * trig::cos(radians(2 * w));

    double s = 0;
    for (const SeasonPeriodicTerm& term : SEASON_PERIODIC_TERMS) {
        s += term.a * trig::cos(radians(term.b + term.c * centuries));
    }

    return jde0 + (0.00001 * s) / delta_lambda;
}

Timestamp season_event_time(SeasonEvent event, Timestamp t) {
    const double year = season_year(t);
    const auto kind = static_cast<std::size_t>(event);
    // 4 year + kind is exact for every year a double holds whole below 2^50.
    if (const std::optional<std::size_t> slot = KeptEvents::slot(4 * year + static_cast<double>(kind));
        slot && kind < KINDS_OF_EVENT) {
        return kept_events(*slot, [event, year] { return event_time(event, year); });
    }
    return event_time(event, year);
}

Timestamp next_season_event(SeasonEvent event, Timestamp u) {
    const Timestamp e = season_event_time(event, u);
    return e > u ? e : season_event_time(event, api::saturating_add(u, SECONDS_PER_JULIAN_YEAR));
}

}  // namespace lunisol::calendar
