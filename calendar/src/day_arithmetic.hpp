// Whole seconds and days of the calendar's count, with every sum and product
// checked: an instant far outside the calendar's range ends in the fatal
// error "day arithmetic out of range" rather than in an overflow.
#pragma once

#include <cstdint>
#include <string_view>

#include "api/number.hpp"
#include "calendar/delta_time.hpp"

namespace lunisol::calendar::detail {

inline constexpr Timestamp DAY = SECONDS_PER_DAY;

inline constexpr std::string_view DAY_ARITHMETIC_OUT_OF_RANGE = "day arithmetic out of range";

inline std::int64_t add(std::int64_t a, std::int64_t b) {
    return api::checked_add(a, b, DAY_ARITHMETIC_OUT_OF_RANGE);
}
inline std::int64_t subtract(std::int64_t a, std::int64_t b) {
    return api::checked_subtract(a, b, DAY_ARITHMETIC_OUT_OF_RANGE);
}
inline std::int64_t multiply(std::int64_t a, std::int64_t b) {
    return api::checked_multiply(a, b, DAY_ARITHMETIC_OUT_OF_RANGE);
}

}  // namespace lunisol::calendar::detail
