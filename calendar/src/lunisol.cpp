#include "calendar/lunisol.hpp"

#include <charconv>
#include <cmath>

#include "api/failure.hpp"
#include "calendar/moon_phase.hpp"
#include "calendar/seasons.hpp"
#include "calendar/sun_transit.hpp"

namespace lunisol::calendar {

namespace {

// 1 January of each reference year, latest first.
constexpr Timestamp REFERENCE_YEAR_STARTS[] = {
    0,             // 1970-01-01
    -410227200,    // 1957-01-01
    -1009843200,   // 1938-01-01
    -2208988800,   // 1900-01-01
    -8551872000,   // 1699-01-01
    -10950249600,  // 1623-01-01
};

constexpr Timestamp DAY = 86400;
// A boundary before cursor + TWO_DAYS falls before the end of the day that
// begins at cursor + DAY.
constexpr Timestamp TWO_DAYS = 172800;
constexpr Timestamp JULIAN_YEAR = 31557600;
// Seconds from 1900-01-01 to 1970-01-01.
constexpr Timestamp FROM_1900_TO_1970 = 2208988800;

// Lunations counted from the new moon of 6 January 2000, as a whole number.
double lunation_estimate(Timestamp t) { return std::floor((decimal_year(t) - 2000) * 12.3685); }

Timestamp new_moon(double lunation) { return moon_phase_time(MoonPhase::NewMoon, lunation); }

std::int64_t floor_divide(std::int64_t numerator, std::int64_t denominator) {
    std::int64_t quotient = numerator / denominator;
    if ((numerator % denominator != 0) && ((numerator < 0) != (denominator < 0))) {
        --quotient;
    }
    return quotient;
}

constexpr std::string_view OUT_OF_RANGE = "day arithmetic out of range";

std::int64_t add(std::int64_t a, std::int64_t b) { return api::checked_add(a, b, OUT_OF_RANGE); }
std::int64_t subtract(std::int64_t a, std::int64_t b) { return api::checked_subtract(a, b, OUT_OF_RANGE); }
std::int64_t multiply(std::int64_t a, std::int64_t b) { return api::checked_multiply(a, b, OUT_OF_RANGE); }

// The year as the season series count it: Julian years from J2000.0.
std::int64_t season_year(Timestamp t) {
    return api::truncate_to_int64(std::floor((unix_to_julian_day(t) - 2451545) / 365.25 + 2000));
}

// The season events in time order, numbered 4 * year + event.
std::int64_t season_number(SeasonEvent event, Timestamp t) {
    return 4 * season_year(t) + static_cast<std::int64_t>(event);
}

struct NumberedEvent {
    std::int64_t number;
    Timestamp instant;
};

// The last season event before t.
NumberedEvent last_season_event_before(Timestamp t) {
    constexpr SeasonEvent latest_first[] = {SeasonEvent::DecemberSolstice, SeasonEvent::SeptemberEquinox,
                                            SeasonEvent::JuneSolstice, SeasonEvent::MarchEquinox};
    for (const SeasonEvent event : latest_first) {
        const Timestamp instant = season_event_time(event, t);
        if (instant < t) {
            return {season_number(event, instant), instant};
        }
    }
    const Timestamp december = season_event_time(SeasonEvent::DecemberSolstice, subtract(t, JULIAN_YEAR));
    return {season_number(SeasonEvent::DecemberSolstice, december), december};
}

struct Lunation {
    double number;  // counted from the new moon of 6 January 2000
    Timestamp new_moon;
};

// The last new moon before t.
Lunation last_new_moon_before(Timestamp t) {
    // The estimate is within a lunation of the answer; a few steps suffice.
    Lunation last{lunation_estimate(t), 0};
    last.new_moon = new_moon(last.number);
    for (int step = 0; last.new_moon >= t; ++step) {
        if (step == 4) api::on_fatal_error("lunation estimate out of range");
        last.number -= 1;
        last.new_moon = new_moon(last.number);
    }
    for (int step = 0;; ++step) {
        if (step == 4) api::on_fatal_error("lunation estimate out of range");
        const Timestamp following = new_moon(last.number + 1);
        if (following >= t) break;
        last = {last.number + 1, following};
    }
    return last;
}

// The first cursor day on which a boundary at b is seen: the walk enters the
// day beginning at cursor + DAY and starts a month there when b lies before
// cursor + TWO_DAYS, for cursor = epoch start + DAY * j, j = 0, 1, 2, ...
std::int64_t first_day_seen(Timestamp epoch_start, Timestamp b) {
    const std::int64_t j = floor_divide(subtract(subtract(b, epoch_start), TWO_DAYS), DAY) + 1;
    return j < 0 ? 0 : j;
}

void write_two_digits(api::Text& out, std::int64_t value) {
    char digits[24];
    const bool negative = value < 0;
    // The magnitude as unsigned, so that no value is out of range.
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const auto result = std::to_chars(digits, digits + sizeof digits, magnitude);
    if (negative) out.push_back('-');
    if (result.ptr - digits < 2) out.push_back('0');
    out.append(digits, result.ptr);
}

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

}  // namespace

namespace detail {

Timestamp next_season_event(SeasonEvent event, Timestamp u) {
    const Timestamp e = season_event_time(event, u);
    return e > u ? e : season_event_time(event, add(u, JULIAN_YEAR));
}

DateFlags date_flags(std::string_view format) { return {contains(format, "%u"), contains(format, "%s")}; }

// The epoch of one reference year: the first new moon after its 1 January,
// and the solar midnight that begins that new moon's day.
Epoch reference_epoch(Timestamp year_start, double longitude_deg) {
    double k = lunation_estimate(year_start);
    Timestamp nm = new_moon(k);
    if (nm <= year_start) {
        k += 1;
        nm = new_moon(k);
    }
    return {solar_midnight(nm, longitude_deg), nm, k};
}

Epoch find_epoch(Timestamp timestamp, double longitude_deg) {
    constexpr std::size_t oldest = std::size(REFERENCE_YEAR_STARTS) - 1;
    for (std::size_t i = 0; i < oldest; ++i) {
        const Epoch epoch = reference_epoch(REFERENCE_YEAR_STARTS[i], longitude_deg);
        if (epoch.start < timestamp) {
            return epoch;
        }
    }
    // The oldest epoch also takes an instant at its very start.
    const Epoch epoch = reference_epoch(REFERENCE_YEAR_STARTS[oldest], longitude_deg);
    if (timestamp < epoch.start) {
        api::on_fatal_error("too far back in time");
    }
    return epoch;
}

Timestamp day_start(Timestamp timestamp, double longitude_deg) {
    // The midnight of the instant's local mean date can lie after it, or more
    // than a day before it, within a quarter of an hour of mean midnight.
    // With longitudes far outside [-180, 180] the midnights saturate at the
    // ends of the 64-bit range; the arithmetic is checked for them.
    const Timestamp m = solar_midnight(timestamp, longitude_deg);
    if (m > timestamp) return subtract(m, DAY);
    if (m > subtract(timestamp, DAY)) return m;
    return add(m, DAY);
}

// The count that a walk from the epoch start gives, one day at a time with
// a cursor that advances by exactly DAY:
//
//   while cursor < start_of_day - 2000:
//       enter the next day (day index + 1)
//       if the next boundary < cursor + TWO_DAYS:
//           advance it; day index = 0; month index + 1
//           if the next December solstice < cursor + TWO_DAYS:
//               advance it; month index = 0; elapsed years + 1
//       cursor += DAY
//
// Here it is reached without the walk. The loop runs J times, J the number of
// cursors before start_of_day - 2000. A boundary b is seen on the first
// cursor day j(b) whose test it passes (first_day_seen): boundaries lie
// weeks apart, so each one is already the next boundary on that day, and it
// is consumed on that day. Hence:
//   - the months begun are those whose boundary lies before the last
//     cursor + TWO_DAYS (call it L), and the day index is the number of days
//     entered after the last of them, j(last) to J - 1;
//   - a year begins on the first month-start day on or after the day its
//     December solstice d is seen, so the years begun are the solstices seen
//     no later than the last month start, and the months since the last year
//     start are those whose boundary day j(b) >= j(d) for that solstice;
//   - the boundaries are every new moon after the epoch's own (each new moon
//     as the lunation series gives it, next_new_moon of one being the next
//     lunation), or in solar months every equinox and solstice after the
//     epoch start, in time order.
DayCount count_days(const Epoch& epoch, Timestamp start_of_day, bool solar_months) {
    // The walk's first boundaries, computed first as the walk does.
    const Timestamp first_december = next_season_event(SeasonEvent::DecemberSolstice, epoch.start);
    // A new moon's next_new_moon is the next lunation's new moon.
    const Timestamp first_boundary = solar_months ? next_season_event(SeasonEvent::MarchEquinox, epoch.start)
                                                  : new_moon(epoch.lunation + 1);

    const std::int64_t distance = subtract(subtract(start_of_day, 2000), epoch.start);
    if (distance <= 0) {
        return {0, 0, 0};
    }
    const std::int64_t days = (distance - 1) / DAY + 1;  // J, at least 1
    const Timestamp last_cursor = add(epoch.start, multiply(days - 1, DAY));
    const Timestamp limit = add(last_cursor, TWO_DAYS);  // L
    if (first_boundary >= limit) {
        return {0, 0, static_cast<std::int32_t>(days)};
    }

    // The last boundary before L, and how many boundaries lie from the first
    // one up to it.
    Timestamp last_boundary = 0;
    std::int64_t boundary_number = 0;  // of the last boundary
    std::int64_t first_number = 0;     // of the first boundary
    if (solar_months) {
        const NumberedEvent last = last_season_event_before(limit);
        last_boundary = last.instant;
        boundary_number = last.number;
        first_number = season_number(SeasonEvent::MarchEquinox, first_boundary);
    } else {
        const Lunation last = last_new_moon_before(limit);
        last_boundary = last.new_moon;
        boundary_number = static_cast<std::int64_t>(last.number);
        first_number = static_cast<std::int64_t>(epoch.lunation + 1);
    }
    const std::int64_t last_month_day = first_day_seen(epoch.start, last_boundary);
    const std::int64_t day_index = days - 1 - last_month_day;

    // December solstices seen no later than the last month start.
    const Timestamp month_limit = add(add(epoch.start, multiply(last_month_day, DAY)), TWO_DAYS);
    if (first_december >= month_limit) {
        return {0, static_cast<std::int32_t>(boundary_number - first_number + 1), static_cast<std::int32_t>(day_index)};
    }
    Timestamp last_december = season_event_time(SeasonEvent::DecemberSolstice, month_limit);
    if (last_december >= month_limit) {
        last_december = season_event_time(SeasonEvent::DecemberSolstice, subtract(month_limit, JULIAN_YEAR));
    }
    const std::int64_t years = season_year(last_december) - season_year(first_december) + 1;

    // The first boundary seen on or after the day the solstice is seen.
    const std::int64_t year_day = first_day_seen(epoch.start, last_december);
    const Timestamp year_limit = add(add(epoch.start, multiply(year_day - 1, DAY)), TWO_DAYS);
    std::int64_t year_first_number = 0;
    if (solar_months) {
        year_first_number = season_number(SeasonEvent::DecemberSolstice, last_december);
    } else {
        year_first_number = static_cast<std::int64_t>(last_new_moon_before(year_limit).number + 1);
    }
    return {years, static_cast<std::int32_t>(boundary_number - year_first_number),
            static_cast<std::int32_t>(day_index)};
}

api::Text write_date(std::string_view format, Timestamp timestamp, const Epoch& epoch, Timestamp start_of_day,
                     const DayCount& count, const DateFlags& flags) {
    const Timestamp base = flags.year_origin_1970 ? epoch.start : add(epoch.start, FROM_1900_TO_1970);
    std::int64_t year = add(api::round_to_int64(static_cast<double>(base) / 86400.0 / 365.25), count.elapsed_years);
    api::Text text;
    text.reserve(format.size() + 24);
    if (year < 0) {
        year = -year;
        // One sign for the whole text, at its very start.
        if (contains(format, "%h") || contains(format, "%y") || contains(format, "%u")) {
            text.push_back('-');
        }
    }
    // Time of day in ten-thousandths, in whole numbers.
    const std::int64_t s = multiply(subtract(timestamp, start_of_day), 10000);

    // One pass replaces what one pass per specifier in turn would: no value
    // holds a "%", and two specifiers never overlap (the second byte of one
    // is a letter, never the "%" of another), so every specifier of the
    // format is replaced and nothing else, whatever the order.
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 == format.size()) {
            text.push_back(format[i]);
            continue;
        }
        switch (format[i + 1]) {
            case 'x': {
                char digits[24];
                const auto result = std::to_chars(digits, digits + sizeof digits, timestamp);
                text.append(digits, result.ptr);
                break;
            }
            case 'h': write_two_digits(text, year / 100); break;
            case 'u':
            case 'y': write_two_digits(text, year % 100); break;
            case 'm':
            case 's': write_two_digits(text, count.month_index); break;
            case 'd': write_two_digits(text, count.day_index); break;
            case 'c': write_two_digits(text, s / 8640000); break;
            case 'b': write_two_digits(text, (s / 86400) % 100); break;
            default: text.push_back('%'); continue;  // not a specifier: the next byte is read on its own
        }
        ++i;
    }
    return text;
}

}  // namespace detail

Timestamp first_placed_instant(double longitude_deg) {
    return detail::reference_epoch(REFERENCE_YEAR_STARTS[std::size(REFERENCE_YEAR_STARTS) - 1], longitude_deg).start;
}

api::Text format_calendar_date(std::string_view format, Timestamp timestamp, double longitude_deg) {
    if (timestamp >= FIRST_INSTANT_TOO_FAR_AHEAD) {
        api::on_fatal_error("too far ahead in time");
    }
    const detail::DateFlags flags = detail::date_flags(format);
    const detail::Epoch epoch = detail::find_epoch(timestamp, longitude_deg);
    const Timestamp start_of_day = detail::day_start(timestamp, longitude_deg);
    if (start_of_day >= FIRST_INSTANT_TOO_FAR_AHEAD) {
        api::on_fatal_error("too far ahead in time");
    }
    const detail::DayCount count = detail::count_days(epoch, start_of_day, flags.solar_months);
    return detail::write_date(format, timestamp, epoch, start_of_day, count, flags);
}

}  // namespace lunisol::calendar
