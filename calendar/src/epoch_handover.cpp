// Across the hand-over between epochs: the next date's first instant, the
// placements on either side of a hand-over, and the first instant of a
// counted day that the older count may already have written.
#include "epoch_handover.hpp"

#include "api/failure.hpp"

namespace lunisol::calendar::detail {

Timestamp next_date_change(Timestamp t, double longitude_deg, bool solar_months, const Placement& at) {
    DateWalk walk(longitude_deg, solar_months, at);
    std::optional<DateWalk::Part> own;
    for (int parts = 0; parts < 16; ++parts) {
        const DateWalk::Part part = walk.next();
        if (part.to <= t) continue;
        if (!own) {
            own = part;  // the part that holds t
            continue;
        }
        if (!walk.same_date(part, *own)) return part.from;
    }
    api::on_fatal_error("next day not found");
}

Handover handover_after(Timestamp older_last, double longitude_deg, bool solar_months) {
    Handover handover{place(older_last, longitude_deg, solar_months),
                      place(add(older_last, 1), longitude_deg, solar_months), false};
    handover.continues = written_date(handover.last.epoch, handover.last.count) ==
                         written_date(handover.first.epoch, handover.first.count);
    return handover;
}

Timestamp first_instant_of_counted_day(const Epoch& epoch, std::int64_t day, double longitude_deg, bool solar_months) {
    const Timestamp first = first_instant_of_day(epoch, day, longitude_deg);
    if (first != epoch.first || epoch.index == OLDEST_EPOCH) {
        return first;
    }
    const Handover handover = handover_after(epoch.first - 1, longitude_deg, solar_months);
    if (!handover.continues) {
        return first;
    }
    return first_instant_of_counted_day(handover.last.epoch, handover.last.count.day, longitude_deg, solar_months);
}

}  // namespace lunisol::calendar::detail
