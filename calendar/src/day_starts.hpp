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

#include <limits>
#include <optional>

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
    PieceWalk(double n, double longitude_deg);
    // The same when the midnight of date n is known.
    PieceWalk(double n, Timestamp midnight, double longitude_deg);

    // The next date's midnight is computed only once its pieces are asked for.
    Piece next();

   private:
    void enter_date(double n, std::optional<Timestamp> midnight = std::nullopt);
    Piece piece_of_date(int index) const;

    double longitude_deg_;
    double n_ = 0;
    Timestamp first_ = 0;
    double next_n_ = std::numeric_limits<double>::quiet_NaN();
    Timestamp next_first_ = 0;
    Timestamp midnight_ = 0;
    int index_ = 0;
};

}  // namespace lunisol::calendar::detail
