// Where the calendar's days begin: the day start of an instant, and the
// pieces of time over which it stays the same.
#include "day_starts.hpp"

#include <algorithm>

#include "api/failure.hpp"
#include "calendar/lunisol.hpp"
#include "calendar/sun_transit.hpp"

namespace lunisol::calendar {

namespace detail {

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

PieceWalk::PieceWalk(double n, double longitude_deg) : longitude_deg_(longitude_deg) { enter_date(n); }

PieceWalk::PieceWalk(double n, Timestamp midnight, double longitude_deg) : longitude_deg_(longitude_deg) {
    enter_date(n, midnight);
}

Piece PieceWalk::next() {
    // Every date has instants: two dates without any cannot be.
    for (int empty = 0;; ++empty) {
        if (empty == 6) api::on_fatal_error("local mean dates without instants");
        if (index_ == 3) {
            enter_date(n_ + 1);
        }
        const Piece piece = piece_of_date(index_++);
        if (piece.from < piece.to) {
            return piece;
        }
    }
}

void PieceWalk::enter_date(double n, std::optional<Timestamp> midnight) {
    n_ = n;
    first_ = n == next_n_ ? next_first_ : first_instant_of_mean_date(n, longitude_deg_);
    next_n_ = n + 1;
    next_first_ = first_instant_of_mean_date(next_n_, longitude_deg_);
    midnight_ = midnight ? *midnight : solar_midnight_on_date(n, longitude_deg_);
    index_ = 0;
}

Piece PieceWalk::piece_of_date(int index) const {
    const Timestamp before = subtract(midnight_, DAY);
    const Timestamp after = add(midnight_, DAY);
    switch (index) {
        case 0: return {first_, std::min(midnight_, next_first_), before};
        case 1: return {std::max(first_, midnight_), std::min(after, next_first_), midnight_};
        default: return {std::max(first_, after), next_first_, after};
    }
}

}  // namespace detail

Timestamp day_start(Timestamp timestamp, double longitude_deg) {
    // The midnight of the instant's local mean date can lie after it, or more
    // than a day before it, within a quarter of an hour of mean midnight.
    // With longitudes far outside [-180, 180] the midnights saturate at the
    // ends of the 64-bit range; the arithmetic is checked for them.
    return detail::day_start_from_midnight(timestamp, solar_midnight(timestamp, longitude_deg));
}

}  // namespace lunisol::calendar
