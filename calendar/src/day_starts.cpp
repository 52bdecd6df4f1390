// Where the calendar's days begin: the day start of an instant, and the
// first instant of a local mean date, where the pieces of its day starts
// begin.
#include "day_starts.hpp"

#include "api/failure.hpp"
#include "calendar/lunisol.hpp"
#include "calendar/sun_transit.hpp"
#include "memo.hpp"

namespace lunisol::calendar {

namespace detail {

namespace {

// Some 4000 dates' midnights, each beside the first instant of a month or
// a year that begins near it, 256 KiB: a month's first instant is kept on
// the page of the midnights it was computed from, and a call that places a
// date in a month not seen before writes a page of memory less for it
// (a page the system must make, about as costly as the answer itself).
constinit SharedMemo<8192> kept_by_date;

// Whole Julian day numbers from 2^21 to 2^22 (the years -3000 to 6700) are
// consecutive in the bits above the 31st: consecutive dates take
// consecutive pairs of entries.
std::uint64_t pair_of_date(double n) { return (key_bits(n) >> 31) * 2; }

// A first instant's key beside the dates': theirs are the bits of Julian
// day numbers, positive, whose top bit is clear.
constexpr std::uint64_t FIRST_INSTANT = std::uint64_t{1} << 63;

}  // namespace

Timestamp kept_solar_midnight(double n, double longitude_deg) {
    const std::uint64_t longitude = key_bits(longitude_deg);
    const std::uint64_t date = key_bits(n);
    const std::uint64_t near = pair_of_date(n);
    if (const std::optional<std::int64_t> kept = kept_by_date.find(longitude, date, near)) return *kept;
    const Timestamp midnight = solar_midnight_on_date(n, longitude_deg);
    kept_by_date.keep(longitude, date, near, midnight);
    return midnight;
}

std::optional<Timestamp> kept_first_instant(double n, double longitude_deg, std::uint64_t which) {
    return kept_by_date.find(key_bits(longitude_deg), which | FIRST_INSTANT, pair_of_date(n) + 1);
}

void keep_first_instant(double n, double longitude_deg, std::uint64_t which, Timestamp first) {
    kept_by_date.keep(key_bits(longitude_deg), which | FIRST_INSTANT, pair_of_date(n) + 1, first);
}

// The date of an instant grows with the instant, so the first one is found
// next to the instant at which n begins.
Timestamp first_instant_of_mean_date(double n, double longitude_deg) {
    const double seconds = (n - 0.5 - longitude_deg / 360 - 2440587.5) * 86400;
    Timestamp t = api::round_to_int64(seconds);
    // The estimate is within a second or two of the answer.
    for (int step = 0; local_mean_date(t, longitude_deg) >= n; ++step) {
        if (step == 16) api::on_fatal_error("local mean date out of range");
        t = subtract(t, 1);
    }
    for (int step = 0; local_mean_date(t, longitude_deg) < n; ++step) {
        if (step == 32) api::on_fatal_error("local mean date out of range");
        t = add(t, 1);
    }
    return t;
}

}  // namespace detail

Timestamp day_start(Timestamp timestamp, double longitude_deg) {
    // The midnight of the instant's local mean date can lie after it, or more
    // than a day before it, within a quarter of an hour of mean midnight.
    // With longitudes far outside [-180, 180] the midnights saturate at the
    // ends of the 64-bit range; the arithmetic is checked for them.
    return detail::day_start_from_midnight(
        timestamp, detail::kept_solar_midnight(local_mean_date(timestamp, longitude_deg), longitude_deg));
}

}  // namespace lunisol::calendar
