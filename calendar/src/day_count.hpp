// The day count's cursor: how the count steps from its epoch's start a whole
// day at a time, and on which cursor day it sees a boundary.
#pragma once

#include <cstdint>

#include "calendar/civil.hpp"
#include "day_arithmetic.hpp"

namespace lunisol::calendar::detail {

// A boundary before cursor + TWO_DAYS falls before the end of the day that
// begins at cursor + DAY.
inline constexpr Timestamp TWO_DAYS = 2 * DAY;
// A day is counted from the first cursor no earlier than its midnight less
// this margin, which absorbs the drift of solar midnights against whole days.
inline constexpr Timestamp MIDNIGHT_MARGIN = 2000;

// The first cursor day on which a boundary at b is seen: the walk enters the
// day beginning at cursor + DAY and starts a month there when b lies before
// cursor + TWO_DAYS, for cursor = epoch start + DAY * j, j = 0, 1, 2, ...
inline std::int64_t first_day_seen(Timestamp epoch_start, Timestamp b) {
    const std::int64_t j = floor_divide(subtract(subtract(b, epoch_start), TWO_DAYS), DAY) + 1;
    return j < 0 ? 0 : j;
}

// The cursor days up to the one before start_of_day - MIDNIGHT_MARGIN: the
// day count of the day that begins at start_of_day.
inline std::int64_t days_counted(Timestamp epoch_start, Timestamp start_of_day) {
    const std::int64_t distance = subtract(subtract(start_of_day, MIDNIGHT_MARGIN), epoch_start);
    return distance <= 0 ? 0 : (distance - 1) / DAY + 1;
}

}  // namespace lunisol::calendar::detail
