// The export as an iCalendar object (RFC 5545): one VCALENDAR of VEVENTs,
// every line ending in CRLF and folded at 75 octets.
#pragma once

#include <cstddef>
#include <string_view>

#include "api/memory.hpp"
#include "events.hpp"

namespace lunisol::lunical {

// The whole text, and where each of its pieces ends: the calendar's head,
// each event, the calendar's end. Every piece is whole lines.
struct CalendarText {
    api::Text text;
    api::Vector<std::size_t> piece_ends;
};

// The calendar of the events of the range. `stamp` (Unix seconds) is every
// event's DTSTAMP, the moment of the export; `product` the PRODID.
CalendarText calendar_text(const Range& range, const api::Vector<Event>& events, Timestamp stamp,
                           std::string_view product);

// Appends one content line: name and value as given, folded so that no line
// holds more than 75 octets before its CRLF (continuation lines begin with
// one blank). The line is ASCII, so a fold never splits a character.
void append_content_line(api::Text& out, std::string_view line);

// Appends a value of type TEXT: backslash, semicolon, comma and line feed
// escaped.
void append_text_value(api::Text& out, std::string_view text);

}  // namespace lunisol::lunical
