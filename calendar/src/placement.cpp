// Placing an instant: the guards of the calendar's calls, and the epoch, day
// start and count of an instant they let through.
#include "placement.hpp"

#include <algorithm>

#include "api/failure.hpp"
#include "calendar/sun_transit.hpp"

namespace lunisol::calendar::detail {

void require_longitude(double longitude_deg) {
    if (!(longitude_deg >= -180 && longitude_deg <= 180)) {
        api::on_fatal_error("longitude outside [-180, 180]");
    }
}

void require_placed(Timestamp timestamp, double longitude_deg) {
    require_longitude(longitude_deg);
    if (timestamp >= END_OF_PLACED_RANGE) {
        api::on_fatal_error("too far ahead in time");
    }
    // The first instant placed depends on the longitude; only instants near
    // it need it computed.
    if (timestamp < PLACED_EVERYWHERE_FROM && timestamp < first_placed_instant(longitude_deg)) {
        api::on_fatal_error("too far back in time");
    }
}

Placement place(Timestamp timestamp, double longitude_deg, bool solar_months) {
    const Epoch epoch = epoch_of(timestamp, longitude_deg);
    const double n = local_mean_date(timestamp, longitude_deg);
    const Timestamp midnight = kept_solar_midnight(n, longitude_deg);
    // Never after the instant (see day_start), so never past the placed range.
    const Timestamp start_of_day = day_start_from_midnight(timestamp, midnight);
    return {epoch, n, midnight, start_of_day, count_days(epoch, start_of_day, solar_months)};
}

Timestamp first_instant_of_day(const Epoch& epoch, std::int64_t day, double longitude_deg) {
    const Timestamp approximate = add(epoch.start, multiply(day, DAY));
    // The day's midnight lies less than a day before its count's cursor, and
    // its first instant no earlier: on the local date of the cursor or the
    // one before.
    PieceWalk walk(local_mean_date(approximate, longitude_deg) - 1, longitude_deg);
    for (int pieces = 0; pieces < 16; ++pieces) {
        const Piece piece = walk.next();
        if (piece.to <= epoch.first) continue;
        if (day_of(epoch, piece.day_start) >= day) {
            return std::max(piece.from, epoch.first);
        }
    }
    api::on_fatal_error("day not found near its midnight");
}

WrittenDate written_date(const Epoch& epoch, const DayCount& count) {
    return {year_number(epoch, count, false), count.month_index, count.day_index};
}

}  // namespace lunisol::calendar::detail
