// Where the observer stands and which clock the command line asks for: the
// coordinates as numbers, or a place named by --place or where the first
// coordinate stands; the zone --tz names, else the place's.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "cli/command_line.hpp"
#include "cli/instant.hpp"
#include "cli/places.hpp"
#include "cli/zone.hpp"
#include "documents/calendar_values.hpp"

namespace lunisol::cli {

struct Observer {
    std::optional<Place> place;
    std::optional<Zone> zone;
    // The positional argument after the place or its coordinates.
    std::size_t next_argument = 0;
};

// The observer of the line, whose place stands in `coordinates` positional
// arguments (the program's name first) when it is given as numbers: the
// place of `place_option`, which takes none; else a place named at
// positional[1] (names_place), which takes that one; else none, and the
// numbers are the program's to read. The zone is `zone_option`'s
// (zone_or_fatal), else the place's. A place or zone that cannot be had is
// the fatal error.
Observer observer_of(const Vector<std::string_view>& positional, std::optional<std::string_view> place_option,
                     std::optional<std::string_view> zone_option, std::size_t coordinates);

// The instant the text names for the observer at the longitude: a date and
// a time without an offset on the zone's clock, when there is a zone.
Timestamp read_observer_instant(const Observer& observer, std::string_view text, double longitude_deg,
                                const InstantReading& reading);

// The instants of a JSON document on the zone's clock: each gains "local"
// (ISO 8601 with the offset), "zone" and "abbreviation".
class ZoneClock final : public documents::InstantClock {
public:
    explicit ZoneClock(const Zone& zone) : zone_(zone) {}
    void append_fields(documents::JsonWriter& json, Timestamp instant) const override;

private:
    const Zone& zone_;
};

}  // namespace lunisol::cli
