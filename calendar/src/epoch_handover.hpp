// The hand-over from one epoch to the next: the dates instants are written
// with across it, where the next date begins, and where the newer count goes
// on with the date the older one wrote last.
#pragma once

#include <limits>
#include <optional>

#include "calendar/sun_transit.hpp"
#include "placement.hpp"

namespace lunisol::calendar::detail {

// The dates that instants are written with, a piece at a time in time order
// from the local mean date of an instant on, across the hand-over from one
// epoch to the next. Within one epoch two instants share their date exactly
// when they share their day count, so the astronomy of the count is done
// only for an epoch taking over.
class DateWalk {
   public:
    DateWalk(Timestamp from, double longitude_deg, bool solar_months, const Epoch& epoch)
        : longitude_deg_(longitude_deg), solar_months_(solar_months), epoch_(epoch),
          pieces_(local_mean_date(from, longitude_deg), longitude_deg) {}
    // From a placed instant on, its date's midnight known.
    DateWalk(double longitude_deg, bool solar_months, const Placement& at)
        : longitude_deg_(longitude_deg), solar_months_(solar_months), epoch_(at.epoch),
          pieces_(at.mean_date, at.midnight, longitude_deg) {}

    // The next interval of instants with one day start and one epoch.
    struct Part {
        Timestamp from;
        Timestamp to;
        Timestamp day_start;
        const Epoch* epoch;
    };

    Part next() {
        if (pending_.from < pending_.to) {
            const Part part = pending_;
            pending_ = {};
            return part;
        }
        const Piece piece = pieces_.next();
        const Timestamp handover = epoch_.index > 0 ? epoch_.last + 1 : std::numeric_limits<Timestamp>::max();
        if (piece.to <= handover || piece.from >= handover) {
            return {piece.from, piece.to, piece.day_start, piece.from >= handover ? &later_epoch() : &epoch_};
        }
        pending_ = {handover, piece.to, piece.day_start, &later_epoch()};
        return {piece.from, handover, piece.day_start, &epoch_};
    }

    // The date of a part's instants, and whether two parts share it.
    WrittenDate date_of(const Part& part) const {
        return written_date(*part.epoch, count_days(*part.epoch, part.day_start, solar_months_));
    }
    bool same_date(const Part& a, const Part& b) const {
        if (a.epoch == b.epoch) return day_of(*a.epoch, a.day_start) == day_of(*b.epoch, b.day_start);
        return date_of(a) == date_of(b);
    }

   private:
    const Epoch& later_epoch() {
        if (!later_) later_ = epoch_of(epoch_.last + 1, longitude_deg_);
        return *later_;
    }

    double longitude_deg_;
    bool solar_months_;
    Epoch epoch_;
    std::optional<Epoch> later_;
    PieceWalk pieces_;
    Part pending_{0, 0, 0, nullptr};
};

// The first instant after t at which the calendar writes another date, `at`
// the placement of t.
Timestamp next_date_change(Timestamp t, double longitude_deg, bool solar_months, const Placement& at);

// Where one epoch hands over to the next: the older count's last instant and
// the newer count's first, placed, and whether the newer count goes on with
// the date the older one wrote last.
struct Handover {
    Placement last;
    Placement first;
    bool continues;
};

Handover handover_after(Timestamp older_last, double longitude_deg, bool solar_months);

// The first instant of the date that the epoch counts as day `day`, and
// earlier when the older epoch already wrote that date (an epoch's first day
// can continue the older count's last one).
Timestamp first_instant_of_counted_day(const Epoch& epoch, std::int64_t day, double longitude_deg, bool solar_months);

}  // namespace lunisol::calendar::detail
