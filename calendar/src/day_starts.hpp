// Day starts over time.
//
// The solar midnight of an instant is the one of its local mean date, so the
// day start of an instant t (see day_start) depends only on t's local
// mean date n, its midnight m, and on whether t lies before m, within a day
// after m, or later:
//
//     t < m               day start m - DAY
//     m <= t < m + DAY    day start m
//     m + DAY <= t        day start m + DAY
//
// Over the instants of one local mean date the day start therefore takes at
// most three values, each on an interval: the pieces below. Between the
// breaks of the pieces, and the instants at which one epoch hands over to the
// next, the calendar writes one date.
#pragma once

#include <algorithm>
#include <limits>
#include <optional>

#include "api/failure.hpp"
#include "calendar/sun_transit.hpp"
#include "day_arithmetic.hpp"

namespace lunisol::calendar::detail {

// The day start of the instant, m the midnight of its local mean date.
inline Timestamp day_start_from_midnight(Timestamp timestamp, Timestamp m) {
    if (m > timestamp) return subtract(m, DAY);
    if (m > subtract(timestamp, DAY)) return m;
    return add(m, DAY);
}

// The first instant of the local mean date n at the longitude.
Timestamp first_instant_of_mean_date(double n, double longitude_deg);

// solar_midnight_on_date(n, longitude_deg), kept for the dates asked for
// lately (see memo.hpp): the calendar asks for the midnights of the same
// few dates several times for one instant, and for the instants after it.
Timestamp kept_solar_midnight(double n, double longitude_deg);

// The first instant of a counted day, kept beside the midnight of date n, a
// Julian day number near which the day begins; `which` names the day (see
// first_instant_of_counted_day).
std::optional<Timestamp> kept_first_instant(double n, double longitude_deg, std::uint64_t which);
void keep_first_instant(double n, double longitude_deg, std::uint64_t which, Timestamp first);

// An interval [from, to) of instants with one day start.
struct Piece {
    Timestamp from;
    Timestamp to;
    Timestamp day_start;
};

// The pieces of consecutive local mean dates in time order, from the date of
// an instant on.
class PieceWalk {
   public:
    PieceWalk(double n, double longitude_deg) : longitude_deg_(longitude_deg) { enter_date(n); }
    // The same when the midnight of date n is known.
    PieceWalk(double n, Timestamp midnight, double longitude_deg) : longitude_deg_(longitude_deg) {
        enter_date(n, midnight);
    }

    // The next date's midnight is computed only once its pieces are asked for.
    Piece next() {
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

   private:
    void enter_date(double n, std::optional<Timestamp> midnight = std::nullopt) {
        n_ = n;
        first_ = n == next_n_ ? next_first_ : first_instant_of_mean_date(n, longitude_deg_);
        next_n_ = n + 1;
        next_first_ = first_instant_of_mean_date(next_n_, longitude_deg_);
        midnight_ = midnight ? *midnight : kept_solar_midnight(n, longitude_deg_);
        index_ = 0;
    }

    Piece piece_of_date(int index) const {
        const Timestamp before = subtract(midnight_, DAY);
        const Timestamp after = add(midnight_, DAY);
        switch (index) {
            case 0: return {first_, std::min(midnight_, next_first_), before};
            case 1: return {std::max(first_, midnight_), std::min(after, next_first_), midnight_};
            default: return {std::max(first_, after), next_first_, after};
        }
    }

    double longitude_deg_;
    double n_ = 0;
    Timestamp first_ = 0;
    double next_n_ = std::numeric_limits<double>::quiet_NaN();
    Timestamp next_first_ = 0;
    Timestamp midnight_ = 0;
    int index_ = 0;
};

}  // namespace lunisol::calendar::detail
