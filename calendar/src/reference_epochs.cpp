// The reference epochs: the table of the six reference years, the epoch an
// instant is counted in, and the year numbers the epochs count from.
#include "reference_epochs.hpp"

#include <iterator>
#include <limits>
#include <optional>

#include "api/failure.hpp"
#include "calendar/moon_phase.hpp"
#include "calendar/seasons.hpp"
#include "calendar/sun_transit.hpp"
#include "day_arithmetic.hpp"
#include "memo.hpp"
#include "month_boundaries.hpp"
#include "trusted.hpp"

namespace lunisol::calendar {

namespace {

// The reference years, latest first: 1 January, the number of its year, the
// first new moon after it (which fixes the epoch) with its lunation, the new
// moon after that (the first lunar month boundary), and the first March
// equinox and December solstice after the epoch's start (the same at every
// longitude, for the start lies in January). All but the year's number are
// what the lunation and season series give; the calendar's tests compute
// them again.
struct ReferenceYear {
    Timestamp year_start;
    std::int64_t first_year;  // the number, from 1900, of the epoch's own year
    double lunation;
    Timestamp new_moon;
    Timestamp next_new_moon;
    Timestamp first_march_equinox;
    Timestamp first_december_solstice;
};
constexpr ReferenceYear REFERENCE_YEARS[] = {
    {0, 70, -371, 592527, 3136368, 6828986, 30695743},                                       // 1970-01-01
    {-410227200, 57, -532, -410219190, -407644521, -403411390, -379545042},                  // 1957-01-01
    {-1009843200, 38, -767, -1009774903, -1007202297, -1002993405, -979127189},              // 1938-01-01
    {-2208988800, 0, -1237, -2208938883, -2206391843, -2202157250, -2178292694},            // 1900-01-01
    {-8551872000, -201, -3723, -8551836510, -8549265516, -8545101709, -8521243931},            // 1699-01-01
    {-10950249600, -277, -4663, -10950235875, -10947684273, -10943428985, -10919574493},       // 1623-01-01
};
static_assert(std::size(REFERENCE_YEARS) == detail::EPOCH_COUNT);

using detail::OLDEST_EPOCH;

// The years from 1900 to 1970: a year counted from 1970 is its number from
// 1900 less these.
constexpr std::int64_t YEARS_FROM_1900_TO_1970 = 70;

// The epochs' starts of some longitudes, 8 KiB: the calendar asks for the
// same ones for every instant at a longitude.
constinit detail::SharedMemo<256> kept_epoch_starts;

Timestamp epoch_start_of(std::size_t index, double longitude_deg) {
    const std::uint64_t longitude = detail::key_bits(longitude_deg);
    if (const std::optional<std::int64_t> kept = kept_epoch_starts.find(longitude, index)) return *kept;
    const Timestamp start = solar_midnight(REFERENCE_YEARS[index].new_moon, longitude_deg);
    kept_epoch_starts.keep(longitude, index, start);
    return start;
}

// The epoch of a reference year, its start and the later epoch's known.
detail::Epoch make_epoch(std::size_t index, Timestamp start, Timestamp later_start) {
    const ReferenceYear& year = REFERENCE_YEARS[index];
    detail::Epoch epoch{start, year.new_moon, year.lunation};
    epoch.next_new_moon = year.next_new_moon;
    epoch.first_march_equinox = year.first_march_equinox;
    epoch.first_december_solstice = year.first_december_solstice;
    epoch.index = index;
    epoch.first = index == OLDEST_EPOCH ? start : detail::add(start, 1);
    epoch.last = later_start;
    return epoch;
}

}  // namespace

namespace detail {

// The epoch of one reference year: the first new moon after its 1 January,
// and the solar midnight that begins that new moon's day.
Epoch reference_epoch(Timestamp year_start, double longitude_deg) {
    double k = lunation_estimate(year_start);
    Timestamp nm = new_moon(k);
    if (nm <= year_start) {
        k += 1;
        nm = new_moon(k);
    }
    Epoch epoch{solar_midnight(nm, longitude_deg), nm, k};
    epoch.next_new_moon = new_moon(k + 1);
    epoch.first_march_equinox = next_season_event(SeasonEvent::MarchEquinox, epoch.start);
    epoch.first_december_solstice = next_season_event(SeasonEvent::DecemberSolstice, epoch.start);
    return epoch;
}

Epoch epoch_by_index(std::size_t index, double longitude_deg) {
    const Timestamp later_start = index == 0 ? std::numeric_limits<Timestamp>::max()
                                             : epoch_start_of(index - 1, longitude_deg);
    return make_epoch(index, epoch_start_of(index, longitude_deg), later_start);
}

Epoch epoch_of(Timestamp timestamp, double longitude_deg) {
    Timestamp later_start = std::numeric_limits<Timestamp>::max();
    for (std::size_t i = 0; i < OLDEST_EPOCH; ++i) {
        const Timestamp start = epoch_start_of(i, longitude_deg);
        if (start < timestamp) {
            return make_epoch(i, start, later_start);
        }
        later_start = start;
    }
    // The oldest epoch also takes an instant at its very start.
    return make_epoch(OLDEST_EPOCH, epoch_start_of(OLDEST_EPOCH, longitude_deg), later_start);
}

Epoch find_epoch(Timestamp timestamp, double longitude_deg) {
    const Epoch epoch = epoch_of(timestamp, longitude_deg);
    if (timestamp < epoch.start) {
        api::on_fatal_error("too far back in time");
    }
    return epoch;
}

std::int64_t first_year(std::size_t index) { return REFERENCE_YEARS[index].first_year; }

std::int64_t year_number(const Epoch& epoch, const DayCount& count, bool from_1970) {
    const std::int64_t first = REFERENCE_YEARS[epoch.index].first_year;
    return add(from_1970 ? first - YEARS_FROM_1900_TO_1970 : first, count.elapsed_years);
}

}  // namespace detail

Timestamp reference_epoch_start(Timestamp year_start, double longitude_deg) {
    for (const ReferenceYear& year : REFERENCE_YEARS) {
        if (year.year_start == year_start) {
            return epoch_start_of(static_cast<std::size_t>(&year - REFERENCE_YEARS), longitude_deg);
        }
    }
    return detail::reference_epoch(year_start, longitude_deg).start;
}

Timestamp first_placed_instant(double longitude_deg) { return epoch_start_of(OLDEST_EPOCH, longitude_deg); }

Timestamp counting_new_moon(Timestamp timestamp, double longitude_deg) {
    return detail::find_epoch(timestamp, longitude_deg).new_moon;
}

namespace trusted {

Timestamp counting_new_moon(Timestamp timestamp, double longitude_deg) {
    return detail::epoch_of(timestamp, longitude_deg).new_moon;
}

}  // namespace trusted

}  // namespace lunisol::calendar
