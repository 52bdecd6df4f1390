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

namespace {

Timestamp first_instant_found(const Epoch& epoch, std::int64_t day, double longitude_deg, bool solar_months) {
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

}  // namespace

// Kept, since every instant of a month asks for the same two (the month's
// and the year's), beside the midnights of the dates the day begins near
// (the Julian day number of its count's cursor, within a date of the local
// mean date whose midnights first_instant_of_day asks for). The epoch is
// the longitude's epoch of its index (epoch_of, epoch_by_index), so the
// index names it in the key.
Timestamp first_instant_of_counted_day(const Epoch& epoch, std::int64_t day, double longitude_deg, bool solar_months) {
    const std::uint64_t which = static_cast<std::uint64_t>(day) << 4 | epoch.index << 1 | (solar_months ? 1 : 0);
    const auto near = static_cast<double>(add(epoch.start, multiply(day, DAY)) / DAY + 2440588);
    if (const std::optional<Timestamp> kept = kept_first_instant(near, longitude_deg, which)) return *kept;
    const Timestamp first = first_instant_found(epoch, day, longitude_deg, solar_months);
    keep_first_instant(near, longitude_deg, which, first);
    return first;
}

}  // namespace lunisol::calendar::detail
