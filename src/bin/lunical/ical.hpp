// The export as an iCalendar object (RFC 5545): one VCALENDAR of VEVENTs,
// every line ending in CRLF and folded at 75 octets.
#pragma once

#include <cstddef>
#include <string_view>

#include "api/memory.hpp"
#include "events.hpp"

namespace lunisol::lunical {

// The calendar is written in three kinds of piece, each of whole lines: its
// head (the VCALENDAR's properties), one VEVENT for each event, and its end.

// Appends the head: the calendar's version, PRODID (`product`), name, and
// how often an app that subscribes to it should fetch it again.
void append_calendar_head(api::Text& out, const Range& range, std::string_view product);

// Appends the VEVENT of the event. `stamp` (Unix seconds) is its DTSTAMP,
// the moment of the export.
void append_event(api::Text& out, const Range& range, const Event& event, Timestamp stamp);

// The word that begins the UID of a phase or a season, "new-moon" to
// "december-solstice"; "" for any other kind.
std::string_view uid_word(EventKind kind);

// Appends END:VCALENDAR.
void append_calendar_end(api::Text& out);

// Appends one content line: name and value as given, folded so that no line
// holds more than 75 octets before its CRLF (continuation lines begin with
// one blank). The line is ASCII, so a fold never splits a character.
void append_content_line(api::Text& out, std::string_view line);

// Appends a value of type TEXT: backslash, semicolon, comma and line feed
// escaped.
void append_text_value(api::Text& out, std::string_view text);

}  // namespace lunisol::lunical
