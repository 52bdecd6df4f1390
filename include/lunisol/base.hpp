// What every part of the calendar's interface shares: the export macro,
// the version, the instant, the range the calendar places and the kind of
// month. Included by every other header under lunisol/.
#pragma once

#include <cstdint>
#include <string_view>

#include "lunisol/version.hpp"

// The calls the library exports; everything else in it stays hidden.
#if defined(_WIN32)
#define LUNISOL_API
#else
#define LUNISOL_API __attribute__((visibility("default")))
#endif

namespace lunisol {

// The names of one version of the interface: a program built against
// another major version does not link with this one.
inline namespace v0 {

// The library's version, "MAJOR.MINOR.PATCH", as LUNISOL_VERSION_TEXT was
// when the library itself was built.
[[nodiscard]] LUNISOL_API std::string_view version();

// Unix seconds, UT.
using Timestamp = std::int64_t;

// 3000-12-31T23:59:59Z, the last instant the calendar places.
inline constexpr Timestamp LAST_PLACED_INSTANT = 32535215999;
// 3001-01-01T00:00:00Z: the first instant not placed, where a range of
// instants [from, to) may end: past the years for which the season and
// lunation series are published, and where the lunation estimates lose their
// margin.
inline constexpr Timestamp END_OF_PLACED_RANGE = LAST_PLACED_INSTANT + 1;

// How months are counted: from new moon to new moon, or from one equinox or
// solstice to the next.
enum class MonthKind : std::uint8_t { Lunar, Solar };

// A stable lower-case name of each kind, for data formats: "lunar",
// "solar"; "unknown" for a value outside the enum.
[[nodiscard]] LUNISOL_API std::string_view month_kind_name(MonthKind kind);

}  // namespace v0

}  // namespace lunisol
