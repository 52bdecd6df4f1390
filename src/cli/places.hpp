// Places by name: the principal cities of the time-zone database's zones,
// with their coordinates, from its tables zone1970.tab and zone.tab (the
// latter for the cities whose zones the former merged), read at run time
// from the database's directory (zone.hpp). A place gives the observer's
// latitude and longitude and the zone its clocks keep.
//
// A name matches a zone's whole name or its last parts, in any letter case
// and with blanks, underscores and hyphens alike: "new york", "New_York",
// "America/New_York"; "indianapolis", "Indiana/Indianapolis".
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "api/memory.hpp"

namespace lunisol::cli {

struct Place {
    api::Text zone;            // "America/New_York"
    double latitude_deg = 0;   // north, as the table gives it
    double longitude_deg = 0;  // east
};

// The place's name for a person: the zone's last part with blanks,
// "New York".
api::Text place_name(const Place& place);

// A latitude and a longitude as the tables write them (ISO 6709):
// "+5230+01322", "-332800-0703800", sign and degrees, minutes and
// optionally seconds; absent for any other text.
struct Coordinates {
    double latitude_deg = 0;
    double longitude_deg = 0;
};
std::optional<Coordinates> read_iso6709(std::string_view text);

// The places of a table's text, in its order: a line per zone of tab-
// separated fields (country codes, coordinates, zone, comments), "#" lines
// passed over. A line whose coordinates cannot be read is passed over too.
api::Vector<Place> read_place_table(std::string_view text);

// What a search of the tables found for a name: every place it matches
// (one when the name is known; none, or more than one when it is ambiguous),
// the names nearest to it when none, and why the tables could not be read.
struct PlaceSearch {
    api::Vector<Place> found;
    api::Vector<api::Text> nearest;  // zone names, the nearest first
    api::Text unreadable;            // empty when the tables were read
    api::Text table_path;            // the table searched
};

// The places the name matches in the given table.
api::Vector<Place> matching_places(const api::Vector<Place>& table, std::string_view name);

// Up to `count` zone names of the table nearest to the name (by edits of
// its last part or whole name, alike as matching takes them), the nearest
// first, ties in table order.
api::Vector<api::Text> nearest_places(const api::Vector<Place>& table, std::string_view name, std::size_t count);

// Searches the system's tables for the name.
PlaceSearch search_places(std::string_view name);

// "; nearest: Europe/Berlin, ..." for an unknown name, " matches A, B" for
// an ambiguous one, ": cannot read ..." when the tables cannot be read,
// appended to a reason that names the text.
void append_search_failure(api::Text& reason, const PlaceSearch& search);

// "; nearest: A, B, C" when the search found names near the name.
void append_nearest(api::Text& reason, const PlaceSearch& search);

// The place the name names, or the fatal error whose reason says why not.
Place place_or_fatal(std::string_view name);

// Whether an argument where a number of degrees is expected names a place
// instead: it begins with a letter and is not one of the number words (inf,
// nan), so that no text that is read as degrees today is read as a place.
bool names_place(std::string_view argument);

}  // namespace lunisol::cli
