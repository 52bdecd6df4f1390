/*
 * Settles where the observer stands and which clock reads the time, then applies that choice to
 * input and output. observer_of leaves the place and zone in an Observer; read_observer_instant
 * picks the reader by whether a zone is set, and ZoneClock writes instants back on a zone's clock.
 */
#include "cli/observer.hpp"

#include "api/failure.hpp"
#include "cli/instant.hpp"

namespace lunisol::cli {

Observer observer_of(const Vector<std::string_view>& positional, std::optional<std::string_view> place_option,
                     std::optional<std::string_view> zone_option, std::size_t coordinates) {
    Observer observer;
    // With two coordinates the next argument is 3, since index 0 is the program's name; either
    // branch below replaces this once a place is named.
    observer.next_argument = 1 + coordinates;
    if (place_option) {
        observer.place = place_or_fatal(*place_option);
        observer.next_argument = 1;
    } else if (positional.size() > 1 && names_place(positional[1])) {
        observer.place = place_or_fatal(positional[1]);
        observer.next_argument = 2;
    }
    if (zone_option) {
        observer.zone = zone_or_fatal(*zone_option);
    } else if (observer.place) {
        observer.zone = Zone::open(observer.place->zone);
        if (!observer.zone) {
            api::Text reason = api::make_text("the zone of the place, ");
            reason.append(observer.place->zone);
            reason.append(", is not in ");
            reason.append(zone_directory());
            api::on_fatal_error(reason);
        }
    }
    return observer;
}

Timestamp read_observer_instant(const Observer& observer, std::string_view text, double longitude_deg,
                                const InstantReading& reading) {
    if (observer.zone) return read_zoned_instant_or_fatal(text, longitude_deg, reading, *observer.zone);
    return read_instant_or_fatal(text, longitude_deg, reading);
}

// The zone is held by reference, so it must outlive this clock.
void ZoneClock::append_fields(documents::JsonWriter& json, Timestamp instant) const {
    const ClockReading reading = zone_.at(instant);
    json.field("local", local_iso_text(reading));
    json.field("zone", zone_.name());
    json.field("abbreviation", reading.abbreviation);
}

}  // namespace lunisol::cli
