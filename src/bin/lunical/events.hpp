// The events lunical exports for a range of instants: the month and year
// starts of the calendar at a longitude, and optionally the Moon's phases and
// the equinoxes and solstices.
#pragma once

#include <cstdint>

#include "api/memory.hpp"
#include "lunisol/lunisol.hpp"

namespace lunisol::lunical {

// The instants an export may span: from 1623-01-01T00:00:00Z, or from the
// first instant the calendar places at the longitude where that is earlier,
// up to the first instant the calendar no longer places,
// 3001-01-01T00:00:00Z.
inline constexpr Timestamp FIRST_EXPORTED_INSTANT = -10950249600;
inline constexpr Timestamp END_OF_EXPORTS = END_OF_PLACED_RANGE;

// What an event is, in the order events on the same second are written: a
// start of the calendar's, or one of the sky's, a phase or a season.
enum class What : std::uint8_t { YearStart, MonthStart, Phase, Season };

struct Event {
    Timestamp instant = 0;  // the first instant of the day, for a month or year start
    What what = What::MonthStart;
    EventKind kind = EventKind::NewMoon;  // which phase or season
    // A month or year start: the year (from 1900) and month the calendar
    // writes from `instant`, the month's length in days, the Gregorian date
    // of its first day, and the reference year (1623 to 1970) of the count
    // that writes it. Two counts write the first days of the same month where
    // one epoch hands over to the next.
    std::int64_t year = 0;
    std::int32_t month = 0;
    std::int32_t days_in_month = 0;
    GregorianDate date;
    std::int64_t count_year = 0;
    // A phase: its lunation, counted from the new moon of 2000-01-06.
    std::int64_t lunation = 0;
};

// What to export: the instants s with from <= s < to, both within the
// instants an export may span; the longitude in degrees east, within
// [-180, 180]; the kind of month; and whether phases and seasons are
// wanted.
struct Range {
    Timestamp from = 0;
    Timestamp to = 0;
    double longitude_deg = 0;
    MonthKind kind = MonthKind::Lunar;
    bool phases = false;
    bool seasons = false;
};

// The events that lie in [from, to), a part of the range, in time order (on
// one second, in the order of What, then of EventKind). Months begin no
// earlier than the first instant the calendar places at the longitude.
// Every part of a range that range_of accepted is one the calendar places,
// so this ends in no error; were it refused, the fatal error with its
// reason.
api::Vector<Event> events_between(const Range& range, Timestamp from, Timestamp to);

// The range is computed and written in parts of PART_SECONDS (ten Julian
// years, some 650 events with phases and seasons), so that the memory it
// takes does not grow with its length. The events of consecutive parts, one
// after the other, are the events of the whole range in time order: each
// part holds those of its own instants alone.
inline constexpr Timestamp PART_SECONDS = 315576000;

// The end of the part that begins at `from`, within the range.
Timestamp part_end(const Range& range, Timestamp from);

}  // namespace lunisol::lunical
