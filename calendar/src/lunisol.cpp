#include "calendar/lunisol.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "api/failure.hpp"
#include "calendar/civil.hpp"
#include "calendar/moon_phase.hpp"
#include "calendar/seasons.hpp"
#include "calendar/sun_transit.hpp"

#include "text_reading.hpp"

namespace lunisol::calendar {

namespace {

// The reference years, latest first: 1 January, the first new moon after it
// (which fixes the epoch) with its lunation, the new moon after that (the
// first lunar month boundary), and the first March equinox and December
// solstice after the epoch's start (the same at every longitude, for the
// start lies in January). All are what the lunation and season series give;
// the calendar's tests compute them again.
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
constexpr std::size_t OLDEST_EPOCH = std::size(REFERENCE_YEARS) - 1;
static_assert(std::size(REFERENCE_YEARS) == detail::EPOCH_COUNT);

constexpr Timestamp DAY = SECONDS_PER_DAY;
// A boundary before cursor + TWO_DAYS falls before the end of the day that
// begins at cursor + DAY.
constexpr Timestamp TWO_DAYS = 2 * DAY;
// A day is counted from the first cursor no earlier than its midnight less
// this margin, which absorbs the drift of solar midnights against whole days.
constexpr Timestamp MIDNIGHT_MARGIN = 2000;
// Seconds from 1900-01-01 to 1970-01-01.
constexpr Timestamp FROM_1900_TO_1970 = 2208988800;

Timestamp new_moon(double lunation) { return moon_phase_time(MoonPhase::NewMoon, lunation); }

constexpr std::string_view OUT_OF_RANGE = "day arithmetic out of range";

std::int64_t add(std::int64_t a, std::int64_t b) { return api::checked_add(a, b, OUT_OF_RANGE); }
std::int64_t subtract(std::int64_t a, std::int64_t b) { return api::checked_subtract(a, b, OUT_OF_RANGE); }
std::int64_t multiply(std::int64_t a, std::int64_t b) { return api::checked_multiply(a, b, OUT_OF_RANGE); }

std::int64_t whole_season_year(Timestamp t) { return api::truncate_to_int64(season_year(t)); }

// The season events in time order, numbered 4 * year + event.
std::int64_t season_number(SeasonEvent event, Timestamp t) {
    return 4 * whole_season_year(t) + static_cast<std::int64_t>(event);
}

SeasonEvent season_event_of_number(std::int64_t number) {
    return static_cast<SeasonEvent>(((number % 4) + 4) % 4);
}

struct NumberedEvent {
    std::int64_t number;
    Timestamp instant;
};

// The last season event before t.
NumberedEvent last_season_event_before(Timestamp t) {
    constexpr SeasonEvent latest_first[] = {SeasonEvent::DecemberSolstice, SeasonEvent::SeptemberEquinox,
                                            SeasonEvent::JuneSolstice, SeasonEvent::MarchEquinox};
    for (const SeasonEvent event : latest_first) {
        const Timestamp instant = season_event_time(event, t);
        if (instant < t) {
            return {season_number(event, instant), instant};
        }
    }
    const Timestamp december = season_event_time(SeasonEvent::DecemberSolstice, subtract(t, SECONDS_PER_JULIAN_YEAR));
    return {season_number(SeasonEvent::DecemberSolstice, december), december};
}

struct Lunation {
    double number;  // counted from the new moon of 6 January 2000
    Timestamp new_moon;
};

// The last new moon before t, and the first one at or after it.
struct NewMoonsAround {
    Lunation last;
    Timestamp following;
};

NewMoonsAround new_moons_around(Timestamp t) {
    // The estimate is within a lunation of the answer; a few steps suffice.
    Lunation last{lunation_estimate(t), 0};
    last.new_moon = new_moon(last.number);
    for (int step = 0; last.new_moon >= t; ++step) {
        if (step == 4) api::on_fatal_error("lunation estimate out of range");
        last.number -= 1;
        last.new_moon = new_moon(last.number);
    }
    for (int step = 0;; ++step) {
        if (step == 4) api::on_fatal_error("lunation estimate out of range");
        const Timestamp following = new_moon(last.number + 1);
        if (following >= t) return {last, following};
        last = {last.number + 1, following};
    }
}

// No two new moons of the series from 1623 to 3000 lie closer than 29.27
// days; a new moon less than this after an instant is the first one after it.
constexpr Timestamp SHORTER_THAN_ANY_LUNATION = 2522880;  // 29.2 days

// The first new moon at or after t, tried first at the lunation `guess`.
Lunation first_new_moon_from(Timestamp t, double guess) {
    const Timestamp candidate = new_moon(guess);
    if (candidate >= t && candidate - t < SHORTER_THAN_ANY_LUNATION) {
        return {guess, candidate};
    }
    const NewMoonsAround around = new_moons_around(t);
    return {around.last.number + 1, around.following};
}

// The first cursor day on which a boundary at b is seen: the walk enters the
// day beginning at cursor + DAY and starts a month there when b lies before
// cursor + TWO_DAYS, for cursor = epoch start + DAY * j, j = 0, 1, 2, ...
std::int64_t first_day_seen(Timestamp epoch_start, Timestamp b) {
    const std::int64_t j = detail::floor_divide(subtract(subtract(b, epoch_start), TWO_DAYS), DAY) + 1;
    return j < 0 ? 0 : j;
}

// The cursor days up to the one before start_of_day - MIDNIGHT_MARGIN: the
// day count of the day that begins at start_of_day.
std::int64_t days_counted(Timestamp epoch_start, Timestamp start_of_day) {
    const std::int64_t distance = subtract(subtract(start_of_day, MIDNIGHT_MARGIN), epoch_start);
    return distance <= 0 ? 0 : (distance - 1) / DAY + 1;
}

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// ---------------------------------------------------------------------------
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

// The first instant of the local mean date n at the longitude. The date of
// an instant grows with the instant, so the first one is found next to the
// instant at which n begins.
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
        midnight_ = midnight ? *midnight : solar_midnight_on_date(n, longitude_deg_);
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

// Where an instant stands: its epoch, its local mean date and that date's
// midnight, its day start and its count.
struct Placement {
    detail::Epoch epoch;
    double mean_date;
    Timestamp midnight;
    Timestamp start_of_day;
    detail::DayCount count;
};

Timestamp day_start_from_midnight(Timestamp timestamp, Timestamp m) {
    if (m > timestamp) return subtract(m, DAY);
    if (m > subtract(timestamp, DAY)) return m;
    return add(m, DAY);
}

Placement place(Timestamp timestamp, double longitude_deg, bool solar_months) {
    // The bounds of days are found over local mean dates, which have
    // instants only for the longitudes of the Earth.
    if (!(longitude_deg >= -180 && longitude_deg <= 180)) {
        api::on_fatal_error("longitude outside [-180, 180]");
    }
    if (timestamp >= FIRST_INSTANT_TOO_FAR_AHEAD) {
        api::on_fatal_error("too far ahead in time");
    }
    const detail::Epoch epoch = detail::find_epoch(timestamp, longitude_deg);
    const double n = local_mean_date(timestamp, longitude_deg);
    const Timestamp midnight = solar_midnight_on_date(n, longitude_deg);
    const Timestamp start_of_day = day_start_from_midnight(timestamp, midnight);
    if (start_of_day >= FIRST_INSTANT_TOO_FAR_AHEAD) {
        api::on_fatal_error("too far ahead in time");
    }
    return {epoch, n, midnight, start_of_day, detail::count_days(epoch, start_of_day, solar_months)};
}

// The count of an instant of the epoch whose day start is known, without the
// astronomy of the count: only the day is compared.
std::int64_t day_of(const detail::Epoch& epoch, Timestamp start_of_day) {
    return days_counted(epoch.start, start_of_day);
}

// The year number of a count, from 1900 or from 1970.
std::int64_t year_number(const detail::Epoch& epoch, const detail::DayCount& count, bool from_1970) {
    const Timestamp base = from_1970 ? epoch.start : add(epoch.start, FROM_1900_TO_1970);
    return add(api::round_to_int64(static_cast<double>(base) / 86400.0 / 365.25), count.elapsed_years);
}

// The first instant of the epoch counted as day `day` or later.
Timestamp first_instant_of_day(const detail::Epoch& epoch, std::int64_t day, double longitude_deg) {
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

// Everything of the record that follows from the placement but the bounds.
CalendarDate date_fields(Timestamp timestamp, double longitude_deg, MonthKind kind, const Placement& at) {
    CalendarDate date;
    date.instant = timestamp;
    date.longitude_deg = longitude_deg;
    date.kind = kind;
    date.year = year_number(at.epoch, at.count, false);
    date.year_since_1970 = year_number(at.epoch, at.count, true);
    date.month = at.count.month_index;
    date.day = at.count.day_index;
    date.day_start = at.start_of_day;
    date.seconds_into_day = subtract(timestamp, at.start_of_day);
    date.ten_thousandths = static_cast<std::int32_t>(multiply(date.seconds_into_day, 10000) / DAY);
    return date;
}

// The date an instant of the epoch is written with, from its day start.
struct WrittenDate {
    std::int64_t year;
    std::int32_t month;
    std::int32_t day;
    bool operator==(const WrittenDate&) const = default;
};

WrittenDate written_date(const detail::Epoch& epoch, const detail::DayCount& count) {
    return {year_number(epoch, count, false), count.month_index, count.day_index};
}

// The dates that instants are written with, a piece at a time in time order
// from the local mean date of an instant on, across the hand-over from one
// epoch to the next. Within one epoch two instants share their date exactly
// when they share their day count, so the astronomy of the count is done
// only for an epoch taking over.
class DateWalk {
   public:
    DateWalk(Timestamp from, double longitude_deg, bool solar_months, const detail::Epoch& epoch)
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
        const detail::Epoch* epoch;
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
        return written_date(*part.epoch, detail::count_days(*part.epoch, part.day_start, solar_months_));
    }
    bool same_date(const Part& a, const Part& b) const {
        if (a.epoch == b.epoch) return day_of(*a.epoch, a.day_start) == day_of(*b.epoch, b.day_start);
        return date_of(a) == date_of(b);
    }

   private:
    const detail::Epoch& later_epoch() {
        if (!later_) later_ = detail::find_epoch(epoch_.last + 1, longitude_deg_);
        return *later_;
    }

    double longitude_deg_;
    bool solar_months_;
    detail::Epoch epoch_;
    std::optional<detail::Epoch> later_;
    PieceWalk pieces_;
    Part pending_{0, 0, 0, nullptr};
};

// The first instant after t at which the calendar writes another date.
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

// Where one epoch hands over to the next: the older count's last instant and
// the newer count's first, placed, and whether the newer count goes on with
// the date the older one wrote last.
struct Handover {
    Placement last;
    Placement first;
    bool continues;
};

Handover handover_after(Timestamp older_last, double longitude_deg, bool solar_months) {
    Handover handover{place(older_last, longitude_deg, solar_months),
                      place(add(older_last, 1), longitude_deg, solar_months), false};
    handover.continues = written_date(handover.last.epoch, handover.last.count) ==
                         written_date(handover.first.epoch, handover.first.count);
    return handover;
}

// The first instant of the date that the epoch counts as day `day`, and
// earlier when the older epoch already wrote that date (an epoch's first day
// can continue the older count's last one).
Timestamp first_instant_of_counted_day(const detail::Epoch& epoch, std::int64_t day, double longitude_deg,
                                       bool solar_months) {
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

}  // namespace detail

namespace {

Timestamp epoch_start_of(std::size_t index, double longitude_deg) {
    return solar_midnight(REFERENCE_YEARS[index].new_moon, longitude_deg);
}

// The epoch of a reference year, its start and the later epoch's known.
detail::Epoch make_epoch(std::size_t index, Timestamp start, Timestamp later_start) {
    const ReferenceYear& year = REFERENCE_YEARS[index];
    detail::Epoch epoch{start, year.new_moon, year.lunation};
    epoch.next_new_moon = year.next_new_moon;
    epoch.first_march_equinox = year.first_march_equinox;
    epoch.first_december_solstice = year.first_december_solstice;
    epoch.index = index;
    epoch.first = index == OLDEST_EPOCH ? start : add(start, 1);
    epoch.last = later_start;
    return epoch;
}

}  // namespace

namespace detail {

Epoch epoch_by_index(std::size_t index, double longitude_deg) {
    const Timestamp later_start = index == 0 ? std::numeric_limits<Timestamp>::max()
                                             : epoch_start_of(index - 1, longitude_deg);
    return make_epoch(index, epoch_start_of(index, longitude_deg), later_start);
}

Epoch find_epoch(Timestamp timestamp, double longitude_deg) {
    Timestamp later_start = std::numeric_limits<Timestamp>::max();
    for (std::size_t i = 0; i < OLDEST_EPOCH; ++i) {
        const Timestamp start = epoch_start_of(i, longitude_deg);
        if (start < timestamp) {
            return make_epoch(i, start, later_start);
        }
        later_start = start;
    }
    // The oldest epoch also takes an instant at its very start.
    const Timestamp start = epoch_start_of(OLDEST_EPOCH, longitude_deg);
    if (timestamp < start) {
        api::on_fatal_error("too far back in time");
    }
    return make_epoch(OLDEST_EPOCH, start, later_start);
}

// The count that a walk from the epoch start gives, one day at a time with
// a cursor that advances by exactly DAY:
//
//   while cursor < start_of_day - 2000:
//       enter the next day (day index + 1)
//       if the next boundary < cursor + TWO_DAYS:
//           advance it; day index = 0; month index + 1
//           if the next December solstice < cursor + TWO_DAYS:
//               advance it; month index = 0; elapsed years + 1
//       cursor += DAY
//
// Here it is reached without the walk. The loop runs J times, J the number of
// cursors before start_of_day - 2000. A boundary b is seen on the first
// cursor day j(b) whose test it passes (first_day_seen): boundaries lie
// weeks apart, so each one is already the next boundary on that day, and it
// is consumed on that day. Hence:
//   - the months begun are those whose boundary lies before the last
//     cursor + TWO_DAYS (call it L), and the day index is the number of days
//     entered after the last of them, j(last) to J - 1;
//   - a year begins on the first month-start day on or after the day its
//     December solstice d is seen, so the years begun are the solstices seen
//     no later than the last month start, and the months since the last year
//     start are those whose boundary day j(b) >= j(d) for that solstice;
//   - the boundaries are every new moon after the epoch's own (each new moon
//     as the lunation series gives it, next_new_moon of one being the next
//     lunation), or in solar months every equinox and solstice after the
//     epoch start, in time order.
// A month whose boundary is seen on cursor day j begins with the day entered
// there, the day counted j + 1; the months and the year begun with the epoch
// begin with its day 0.
DayCount count_days(const Epoch& epoch, Timestamp start_of_day, bool solar_months) {
    // The walk's first boundaries, computed first as the walk does.
    const Timestamp first_december = epoch.first_december_solstice;
    // A new moon's next_new_moon is the next lunation's new moon.
    const Timestamp first_boundary = solar_months ? epoch.first_march_equinox : epoch.next_new_moon;

    const std::int64_t days = days_counted(epoch.start, start_of_day);  // J
    const Timestamp last_cursor = add(epoch.start, multiply(days > 0 ? days - 1 : 0, DAY));
    const Timestamp limit = add(last_cursor, TWO_DAYS);  // L
    if (days == 0 || first_boundary >= limit) {
        DayCount count{0, 0, static_cast<std::int32_t>(days)};
        count.day = days;
        count.next_month_first_day = first_day_seen(epoch.start, first_boundary) + 1;
        return count;
    }

    // The last boundary before L, the one after it, and how many boundaries
    // lie from the first one up to it.
    Timestamp last_boundary = 0;
    Timestamp next_boundary = 0;
    std::int64_t boundary_number = 0;  // of the last boundary
    std::int64_t first_number = 0;     // of the first boundary
    if (solar_months) {
        const NumberedEvent last = last_season_event_before(limit);
        last_boundary = last.instant;
        next_boundary = next_season_event(season_event_of_number(last.number + 1), last.instant);
        boundary_number = last.number;
        first_number = season_number(SeasonEvent::MarchEquinox, first_boundary);
    } else {
        const NewMoonsAround around = new_moons_around(limit);
        last_boundary = around.last.new_moon;
        next_boundary = around.following;
        boundary_number = static_cast<std::int64_t>(around.last.number);
        first_number = static_cast<std::int64_t>(epoch.lunation + 1);
    }
    const std::int64_t last_month_day = first_day_seen(epoch.start, last_boundary);

    DayCount count{0, 0, static_cast<std::int32_t>(days - 1 - last_month_day)};
    count.day = days;
    count.month_first_day = last_month_day + 1;
    count.next_month_first_day = first_day_seen(epoch.start, next_boundary) + 1;

    // December solstices seen no later than the last month start.
    const Timestamp month_limit = add(add(epoch.start, multiply(last_month_day, DAY)), TWO_DAYS);
    if (first_december >= month_limit) {
        count.month_index = static_cast<std::int32_t>(boundary_number - first_number + 1);
        return count;
    }
    Timestamp last_december = season_event_time(SeasonEvent::DecemberSolstice, month_limit);
    if (last_december >= month_limit) {
        last_december =
            season_event_time(SeasonEvent::DecemberSolstice, subtract(month_limit, SECONDS_PER_JULIAN_YEAR));
    }
    count.elapsed_years = whole_season_year(last_december) - whole_season_year(first_december) + 1;

    // The first boundary seen on or after the day the solstice is seen.
    const std::int64_t year_day = first_day_seen(epoch.start, last_december);
    const Timestamp year_limit = add(add(epoch.start, multiply(year_day - 1, DAY)), TWO_DAYS);
    std::int64_t year_first_number = 0;
    Timestamp year_boundary = 0;
    if (solar_months) {
        year_first_number = season_number(SeasonEvent::DecemberSolstice, last_december);
        year_boundary = last_december;
    } else {
        // Whole mean lunations back from the last boundary: the year's first
        // new moon, unless a new moon lies within a day or so of the limit.
        constexpr double MEAN_LUNATION = 29.530588861 * 86400;
        const double back = std::floor(static_cast<double>(last_boundary - year_limit) / MEAN_LUNATION);
        const Lunation first = first_new_moon_from(year_limit, static_cast<double>(boundary_number) - back);
        year_first_number = static_cast<std::int64_t>(first.number);
        year_boundary = first.new_moon;
    }
    count.month_index = static_cast<std::int32_t>(boundary_number - year_first_number);
    count.year_first_day = first_day_seen(epoch.start, year_boundary) + 1;
    return count;
}

}  // namespace detail

Timestamp day_start(Timestamp timestamp, double longitude_deg) {
    // The midnight of the instant's local mean date can lie after it, or more
    // than a day before it, within a quarter of an hour of mean midnight.
    // With longitudes far outside [-180, 180] the midnights saturate at the
    // ends of the 64-bit range; the arithmetic is checked for them.
    return day_start_from_midnight(timestamp, solar_midnight(timestamp, longitude_deg));
}

Timestamp reference_epoch_start(Timestamp year_start, double longitude_deg) {
    for (const ReferenceYear& year : REFERENCE_YEARS) {
        if (year.year_start == year_start) return solar_midnight(year.new_moon, longitude_deg);
    }
    return detail::reference_epoch(year_start, longitude_deg).start;
}

void append_two_digits(api::Text& out, std::int64_t value) {
    char digits[24];
    const bool negative = value < 0;
    // The magnitude as unsigned, so that no value is out of range.
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const auto result = std::to_chars(digits, digits + sizeof digits, magnitude);
    if (negative) out.push_back('-');
    if (result.ptr - digits < 2) out.push_back('0');
    out.append(digits, result.ptr);
}

bool counts_years_from_1970(std::string_view format) { return contains(format, "%u"); }

Timestamp counting_new_moon(Timestamp timestamp, double longitude_deg) {
    return detail::find_epoch(timestamp, longitude_deg).new_moon;
}

Timestamp first_placed_instant(double longitude_deg) {
    return solar_midnight(REFERENCE_YEARS[OLDEST_EPOCH].new_moon, longitude_deg);
}

CalendarDate calendar_date(Timestamp timestamp, double longitude_deg, MonthKind kind) {
    const bool solar = kind == MonthKind::Solar;
    const Placement at = place(timestamp, longitude_deg, solar);
    CalendarDate date = date_fields(timestamp, longitude_deg, kind, at);
    date.next_day_start = next_date_change(timestamp, longitude_deg, solar, at);
    date.month_start = first_instant_of_counted_day(at.epoch, at.count.month_first_day, longitude_deg, solar);
    date.year_start = at.count.year_first_day == at.count.month_first_day
                          ? date.month_start
                          : first_instant_of_counted_day(at.epoch, at.count.year_first_day, longitude_deg, solar);
    date.days_in_month = static_cast<std::int32_t>(at.count.next_month_first_day - at.count.month_first_day);
    // A later epoch may take over before the month ends; the month then ends
    // with it, unless the later count goes on with the same date.
    if (at.epoch.index > 0 && add(at.epoch.start, multiply(at.count.next_month_first_day - 2, DAY)) > at.epoch.last) {
        const Timestamp next_first = first_instant_of_day(at.epoch, at.count.next_month_first_day, longitude_deg);
        if (next_first > at.epoch.last) {
            const Handover handover = handover_after(at.epoch.last, longitude_deg, solar);
            const detail::DayCount& last = handover.last.count;
            const detail::DayCount& later = handover.first.count;
            date.days_in_month = handover.continues
                                     ? static_cast<std::int32_t>(last.day_index + later.next_month_first_day - later.day)
                                     : last.day_index + 1;
        }
    }
    return date;
}

api::Text write_calendar_date(std::string_view format, const CalendarDate& date) {
    std::int64_t year = counts_years_from_1970(format) ? date.year_since_1970 : date.year;
    api::Text text;
    text.reserve(format.size() + 24);
    if (year < 0) {
        year = -year;
        // One sign for the whole text, at its very start.
        if (contains(format, "%h") || contains(format, "%y") || contains(format, "%u")) {
            text.push_back('-');
        }
    }

    // One pass replaces what one pass per specifier in turn would: no value
    // holds a "%", and two specifiers never overlap (the second byte of one
    // is a letter, never the "%" of another), so every specifier of the
    // format is replaced and nothing else, whatever the order.
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 == format.size()) {
            text.push_back(format[i]);
            continue;
        }
        switch (format[i + 1]) {
            case 'x': {
                char digits[24];
                const auto result = std::to_chars(digits, digits + sizeof digits, date.instant);
                text.append(digits, result.ptr);
                break;
            }
            case 'h': append_two_digits(text, year / 100); break;
            case 'u':
            case 'y': append_two_digits(text, year % 100); break;
            case 'm':
            case 's': append_two_digits(text, date.month); break;
            case 'd': append_two_digits(text, date.day); break;
            case 'c': append_two_digits(text, date.ten_thousandths / 100); break;
            case 'b': append_two_digits(text, date.ten_thousandths % 100); break;
            default: text.push_back('%'); continue;  // not a specifier: the next byte is read on its own
        }
        ++i;
    }
    return text;
}

api::Text format_calendar_date(std::string_view format, Timestamp timestamp, double longitude_deg) {
    const MonthKind kind = contains(format, "%s") ? MonthKind::Solar : MonthKind::Lunar;
    return write_calendar_date(format, calendar_date(timestamp, longitude_deg, kind));
}

Timestamp next_month_start(const CalendarDate& date) {
    const bool solar = date.kind == MonthKind::Solar;
    const Placement at = place(date.instant, date.longitude_deg, solar);
    const Timestamp next = first_instant_of_day(at.epoch, at.count.next_month_first_day, date.longitude_deg);
    if (at.epoch.index == 0 || next <= at.epoch.last) {
        return next;
    }
    // The later epoch takes over first: its first day begins a month, unless
    // it goes on with the date the older count wrote last.
    const Handover handover = handover_after(at.epoch.last, date.longitude_deg, solar);
    if (!handover.continues) {
        return at.epoch.last + 1;
    }
    const Placement& later = handover.first;
    return first_instant_of_day(later.epoch, later.count.next_month_first_day, date.longitude_deg);
}

Timestamp next_year_start(const CalendarDate& date) {
    Timestamp start = calendar::next_month_start(date);
    // At most thirteen months a year, and one more at an epoch's start.
    for (int month = 0; month < 16 && start < FIRST_INSTANT_TOO_FAR_AHEAD; ++month) {
        const CalendarDate next = calendar_date(start, date.longitude_deg, date.kind);
        // At an epoch's start the newer count begins the year the older one
        // is already in: the next year is the next number.
        if (next.month == 0 && next.day == 0 && next.year != date.year) {
            return start;
        }
        start = calendar::next_month_start(next);
    }
    return start;
}

api::Vector<CalendarDate> month_starts_between(Timestamp from, Timestamp to, double longitude_deg, MonthKind kind) {
    api::Vector<CalendarDate> months;
    const Timestamp first = std::max(from, first_placed_instant(longitude_deg));
    const Timestamp end = std::min(to, FIRST_INSTANT_TOO_FAR_AHEAD);
    if (first >= end) return months;
    const CalendarDate at_first = calendar_date(first, longitude_deg, kind);
    for (Timestamp start = at_first.month_start == first ? first : calendar::next_month_start(at_first); start < end;
         start = calendar::next_month_start(months.back())) {
        months.push_back(calendar_date(start, longitude_deg, kind));
    }
    return months;
}

namespace {

using text_reading::take;
using text_reading::take_digits;

}  // namespace

std::optional<DateName> read_date_name(std::string_view text, std::size_t most_year_digits) {
    const bool negative = take(text, '-');
    std::size_t year_digits = 0;
    while (year_digits < text.size() && text[year_digits] >= '0' && text[year_digits] <= '9') ++year_digits;
    // Zeros pad the year to four digits, no further: one date, one text.
    const bool padded_beyond_four = year_digits > 4 && text.front() == '0';
    std::int64_t year = 0;
    if (year_digits < 4 || year_digits > most_year_digits || year_digits > 18 || padded_beyond_four ||
        !take_digits(text, year_digits, year)) {
        return std::nullopt;
    }
    // The calendar writes year 0 without a sign.
    if (negative && year == 0) return std::nullopt;
    std::int64_t month = 0;
    std::int64_t day = 0;
    if (!take(text, '-') || !take_digits(text, 2, month) || !take(text, '-') || !take_digits(text, 2, day)) {
        return std::nullopt;
    }
    DateName name{negative ? -year : year, static_cast<std::int32_t>(month), static_cast<std::int32_t>(day), {}};
    if (text.empty()) return name;
    std::int64_t hundredths = 0;
    std::int64_t rest = 0;
    if (!take(text, ' ') || !take_digits(text, 2, hundredths) || !take(text, ':') || !take_digits(text, 2, rest) ||
        !text.empty()) {
        return std::nullopt;
    }
    name.ten_thousandths = static_cast<std::int32_t>(hundredths * 100 + rest);
    return name;
}

namespace {

// The middle of season year y (see season_year), where no event of the
// year lies near its ends.
Timestamp middle_of_season_year(std::int64_t year) {
    return add(add(946728000, multiply(year - 2000, SECONDS_PER_JULIAN_YEAR)), SECONDS_PER_JULIAN_YEAR / 2);
}

Timestamp season_event_numbered(std::int64_t number) {
    return season_event_time(season_event_of_number(number), middle_of_season_year(detail::floor_divide(number, 4)));
}

// The day the epoch counts as day `day` of month `month` of its year
// `elapsed` (0 is the epoch's own year), by the boundaries that begin the
// month and the year; absent when the month begins before the epoch.
std::optional<std::int64_t> counted_day(const detail::Epoch& epoch, std::int64_t elapsed, std::int32_t month,
                                        std::int32_t day, bool solar_months) {
    Timestamp boundary = 0;
    if (elapsed == 0) {
        if (month == 0) return day;
        if (solar_months) {
            const Timestamp first = epoch.first_march_equinox;
            boundary = season_event_numbered(season_number(SeasonEvent::MarchEquinox, first) + month - 1);
        } else {
            boundary = new_moon(epoch.lunation + month);
        }
    } else {
        // The year's December solstice, and the first boundary seen on or
        // after the day it is seen.
        const Timestamp first_december = epoch.first_december_solstice;
        const std::int64_t solstice_number =
            add(season_number(SeasonEvent::DecemberSolstice, first_december), multiply(elapsed - 1, 4));
        const Timestamp december = season_event_numbered(solstice_number);
        if (solar_months) {
            boundary = season_event_numbered(solstice_number + month);
        } else {
            const std::int64_t year_day = first_day_seen(epoch.start, december);
            const NewMoonsAround around = new_moons_around(add(add(epoch.start, multiply(year_day - 1, DAY)), TWO_DAYS));
            boundary = new_moon(around.last.number + 1 + month);
        }
    }
    if (boundary <= epoch.start) return std::nullopt;
    return add(first_day_seen(epoch.start, boundary) + 1, day);
}

// The smallest number of seconds after a day start written with the time of
// day in ten-thousandths.
std::int64_t seconds_for_time(std::int64_t ten_thousandths) { return (ten_thousandths * DAY + 9999) / 10000; }

}  // namespace

std::optional<Timestamp> first_instant_of(const DateName& name, double longitude_deg, MonthKind kind) {
    const bool solar = kind == MonthKind::Solar;
    if (name.month < 0 || name.day < 0 || name.month > (solar ? 4 : 13) || name.day > 99) return std::nullopt;
    if (name.ten_thousandths && (*name.ten_thousandths < 0 || *name.ten_thousandths > 9999)) return std::nullopt;
    // The years of 1623 to 3000, with a year to spare at either end.
    if (name.year < -278 || name.year > 1101) return std::nullopt;
    const WrittenDate wanted{name.year, name.month, name.day};
    std::optional<Timestamp> earliest;
    for (std::size_t index = 0; index <= OLDEST_EPOCH; ++index) {
        // An epoch writes the years from its own up to the later epoch's.
        const std::int64_t base = REFERENCE_YEARS[index].first_year;
        if (name.year < base || (index > 0 && name.year > REFERENCE_YEARS[index - 1].first_year)) continue;
        const detail::Epoch epoch = detail::epoch_by_index(index, longitude_deg);
        const std::optional<std::int64_t> day = counted_day(epoch, name.year - base, name.month, name.day, solar);
        if (!day) continue;
        Timestamp first = first_instant_of_day(epoch, *day, longitude_deg);
        if (first < epoch.first || first > epoch.last || first >= FIRST_INSTANT_TOO_FAR_AHEAD) continue;
        const Placement at = place(first, longitude_deg, solar);
        if (written_date(at.epoch, at.count) != wanted) continue;
        first = first_instant_of_counted_day(at.epoch, at.count.day, longitude_deg, solar);
        if (name.ten_thousandths) {
            // The first instant of the date whose time of day is the one asked
            // for, over the parts of the day (and a day start that moves
            // within it) that carry the date.
            const std::int64_t from = seconds_for_time(*name.ten_thousandths);
            const std::int64_t to = seconds_for_time(*name.ten_thousandths + 1);
            const Placement first_at = place(first, longitude_deg, solar);
            DateWalk walk(first, longitude_deg, solar, first_at.epoch);
            std::optional<Timestamp> found;
            for (int parts = 0; parts < 12 && !found; ++parts) {
                const DateWalk::Part part = walk.next();
                if (part.to <= first || part.from >= FIRST_INSTANT_TOO_FAR_AHEAD) continue;
                if (walk.date_of(part) != wanted) continue;
                const Timestamp low = std::max({part.from, first, add(part.day_start, from)});
                const Timestamp high = std::min({part.to, add(part.day_start, to), FIRST_INSTANT_TOO_FAR_AHEAD});
                if (low < high) found = low;
            }
            if (!found) continue;
            first = *found;
        }
        if (!earliest || first < *earliest) earliest = first;
    }
    return earliest;
}

GregorianDate gregorian_date_of(const CalendarDate& date) {
    // Half a day after the day's midnight, not halfway to the next date's
    // first instant: where the day start moves within a day, a date can
    // come back for seconds after the next one began, and its record ends
    // there.
    const Timestamp middle = add(date.day_start, DAY / 2);
    return gregorian_date_of_day_number(local_mean_date(middle, date.longitude_deg));
}

}  // namespace lunisol::calendar
