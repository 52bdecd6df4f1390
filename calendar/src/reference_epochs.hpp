// The six reference epochs the count starts from, inside the calendar: the
// oldest one's index, the epoch of an instant for callers that have checked
// it, and the year number of a count.
#pragma once

#include <cstddef>
#include <cstdint>

#include "calendar/lunisol.hpp"

namespace lunisol::calendar::detail {

inline constexpr std::size_t OLDEST_EPOCH = EPOCH_COUNT - 1;

// The number, from 1900, of the own year of reference epoch `index` (70 for
// 1970, down to -277 for 1623).
std::int64_t first_year(std::size_t index);

// find_epoch for an instant the calendar places at the longitude: an earlier
// one is given the oldest epoch, without the fatal error.
Epoch epoch_of(Timestamp timestamp, double longitude_deg);

// The year number of a count of an epoch from epoch_by_index or find_epoch,
// from 1900 or from 1970.
std::int64_t year_number(const Epoch& epoch, const DayCount& count, bool from_1970);

}  // namespace lunisol::calendar::detail
