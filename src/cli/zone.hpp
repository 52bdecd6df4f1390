// Time zones at the programs' edge: a zone of the system's time-zone
// database, read through the host's zone call; how its clock shows an
// instant; and a clock time given without an offset read back to the
// instant it names. The calendar itself knows no zones: it counts Unix
// seconds and solar days.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "api/host.hpp"
#include "api/memory.hpp"
#include "cli/instant.hpp"
#include "lunisol/lunisol.hpp"

namespace lunisol::cli {

using Timestamp = std::int64_t;

// The zone's clock at one instant: its lead on UTC and its abbreviation.
struct ClockReading {
    Timestamp instant = 0;
    std::int32_t offset_seconds = 0;
    bool daylight = false;
    api::Text abbreviation;  // "CET", "+03"
};

class Zone {
public:
    // The zone of the database's name ("Europe/Berlin"), or with an empty
    // name the host's own (TZ, else /etc/localtime); absent when the host
    // knows no such zone.
    static std::optional<Zone> open(std::string_view name);

    // The name the zone goes by: as given, or the one the host gives its own.
    std::string_view name() const { return name_; }

    // How the clock reads at the instant; the fatal error for one the host
    // cannot tell (beyond the C library's years).
    ClockReading at(Timestamp instant) const;

private:
    api::Text asked_;  // the name handed to the host, empty for its own zone
    api::Text name_;
};

// The zone --tz names: "local" (the host's own), a name of the database, or
// a place of the table of places (places.hpp), which gives its zone. Any
// other name is the fatal error, whose reason lists the nearest names of
// the table, or says that there is no database.
Zone zone_or_fatal(std::string_view name);

// The directory of the time-zone database: TZDIR when it is set and not
// empty, else /usr/share/zoneinfo.
api::Text zone_directory();

// "+01:00", "-03:30", "+00:53:28" (seconds only when there are any).
api::Text offset_text(std::int32_t offset_seconds);

// The instant on the zone's clock: "2027-01-07T13:00:00+01:00".
api::Text local_iso_text(const ClockReading& reading);

// The instant on the zone's clock for a person: "2027-01-07 13:00:00 CET",
// without the seconds "2027-01-07 13:00 CET", without the date "13:00 CET".
enum class ClockParts : std::uint8_t { DateAndSeconds, DateAndMinutes, Minutes };
api::Text clock_text(const ClockReading& reading, ClockParts parts);

// The days from the local date of `reference` to that of `reading` on the
// same clock: 0 on the same date, 1 on the next.
std::int64_t local_days_between(const ClockReading& reference, const ClockReading& reading);

// The instant at which the zone's clock shows `clock`, a local date and
// time read as if it were UTC (Unix seconds of the clock's face). When the
// clock shows it twice (clocks set back), the earlier; absent when it never
// shows it (clocks set forward), with the instant the clock jumped.
struct ClockInstant {
    std::optional<Timestamp> instant;
    Timestamp jump = 0;  // when absent: the first instant after the jump
};
ClockInstant instant_on_clock(const Zone& zone, Timestamp clock);

// The instant the text names, as read_instant_argument reads it; but a date
// and a time without "Z" or an offset are a time on the zone's clock. A time
// the clock skips is the fatal error, whose reason says how the clock
// jumped.
Timestamp read_zoned_instant_or_fatal(std::string_view text, double longitude_deg, const InstantReading& reading,
                                      const Zone& zone);

}  // namespace lunisol::cli
