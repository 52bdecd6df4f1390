// What lunigrid shows: the month that holds an instant, as a plain record
// that the grid and the events listing read without calling the calendar.
#pragma once

#include <array>
#include <cstdint>

#include "api/memory.hpp"
#include "lunisol/base.hpp"

namespace lunisol::cli {
class Zone;
}

namespace lunisol::lunigrid {

// The instant's date under the mode's format "%h:%y:%m:%d:%c:%b" (or
// "%h:%y:%s:%d:%c:%b"), split at the colons: the year's hundreds (led by "-"
// for a negative year, where the formatter puts the sign), the year within the
// hundred, the month, the day, and the hundredths and the next two decimals of
// the day gone since solar midnight.
struct DateFields {
    std::array<api::Text, 6> fields;

    const api::Text& hundreds() const { return fields[0]; }
    const api::Text& year() const { return fields[1]; }
    const api::Text& month() const { return fields[2]; }
    const api::Text& day() const { return fields[3]; }
    const api::Text& hundredths() const { return fields[4]; }
    const api::Text& ten_thousandths() const { return fields[5]; }
};

struct MonthView {
    MonthKind mode = MonthKind::Lunar;
    std::int32_t columns = 8;  // 8 lunar, 10 solar
    std::int32_t width = 24;   // W = 3 * columns: the characters of a row's cells
    std::int32_t last_day = 0; // days are numbered 0 to last_day
    DateFields date;
    std::int64_t instant = 0;  // Unix seconds, UT
    double longitude_deg = 0;  // east positive
    double latitude_deg = 0;   // north positive
    bool ephemeris = false;    // list the day's events under the grid
    bool precise = false;      // their rises and sets iterated to the second
    bool sky = false;          // the sky of the day and of the instant under them
    bool highlight = true;     // the date, today and the time in bright red
    // The zone whose clock the times are also shown on, beside the box, and
    // the instant on it for the time line ("2027-01-07 13:00 CET"); none,
    // and empty, without one.
    const cli::Zone* zone = nullptr;
    api::Text time_clock;
};

}  // namespace lunisol::lunigrid
