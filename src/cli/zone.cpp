#include "cli/zone.hpp"

#include <algorithm>
#include <charconv>

#include "api/failure.hpp"
#include "api/shown.hpp"
#include "cli/instant.hpp"
#include "cli/places.hpp"

namespace lunisol::cli {

namespace {

constexpr std::string_view DEFAULT_ZONE_DIRECTORY = "/usr/share/zoneinfo";

// No clock leads or trails UTC by more than a day and two hours, so every
// instant that a clock shows at a time of its face lies within this much.
constexpr Timestamp WIDEST_OFFSET = 26 * 3600;

void append_two_digits(api::Text& out, std::int64_t value) {
    out.push_back(static_cast<char>('0' + value / 10 % 10));
    out.push_back(static_cast<char>('0' + value % 10));
}

// The clock's face as a UTC time: the date and the seconds of its day.
UtcTime face_of(const ClockReading& reading) { return utc_time(reading.instant + reading.offset_seconds); }

void append_time(api::Text& out, std::int32_t seconds_of_day, bool seconds) {
    append_two_digits(out, seconds_of_day / 3600);
    out.push_back(':');
    append_two_digits(out, seconds_of_day / 60 % 60);
    if (seconds) {
        out.push_back(':');
        append_two_digits(out, seconds_of_day % 60);
    }
}

// Whether the text is a date and a time without "Z" or an offset: read with
// a "Z" after it, it names the same instant as without.
bool is_clock_time(std::string_view text, double longitude_deg, InstantRole role) {
    const Result<Timestamp> bare = lunisol::read_instant(text, longitude_deg, role);
    if (!bare) return false;
    api::Text utc = api::make_text(text);
    utc.push_back('Z');
    const Result<Timestamp> with_z = lunisol::read_instant(utc, longitude_deg, role);
    return with_z && *with_z == *bare;
}

}  // namespace

std::optional<Zone> Zone::open(std::string_view name) {
    api::ZoneReading reading;
    if (api::host_zone(name, reading) < 0) return std::nullopt;
    Zone zone;
    zone.asked_ = api::make_text(name);
    zone.name_ = api::Text(reading.name, reading.name_length);
    return zone;
}

ClockReading Zone::at(Timestamp instant) const {
    api::ZoneReading reading;
    reading.instant = instant;
    if (api::host_zone(asked_, reading) < 0) api::on_fatal_error("the zone's clock cannot be read at the instant");
    return {instant, reading.offset_seconds, reading.daylight != 0,
            api::Text(reading.abbreviation, reading.abbreviation_length)};
}

api::Text zone_directory() {
    char value[256];
    const std::int64_t length = api::host_environment_value("TZDIR", value, sizeof value);
    if (length <= 0) return api::make_text(DEFAULT_ZONE_DIRECTORY);
    if (static_cast<std::size_t>(length) <= sizeof value) return api::Text(value, static_cast<std::size_t>(length));
    api::Text long_value(static_cast<std::size_t>(length), '\0');
    api::host_environment_value("TZDIR", long_value.data(), long_value.size());
    return long_value;
}

Zone zone_or_fatal(std::string_view name) {
    if (name == "local") {
        if (std::optional<Zone> zone = Zone::open({})) return std::move(*zone);
        const std::int64_t length = api::host_environment_length("TZ");
        if (length < 0) api::on_fatal_error("the system's time zone, /etc/localtime, cannot be read");
        api::Text value(static_cast<std::size_t>(length), '\0');
        api::host_environment_value("TZ", value.data(), value.size());
        api::Text reason = api::make_text("TZ ");
        api::append_quoted(reason, value);
        reason.append(" is neither a time zone in ");
        reason.append(zone_directory());
        reason.append(" nor a rule such as EST5EDT");
        api::on_fatal_error(reason);
    }
    if (std::optional<Zone> zone = Zone::open(name)) return std::move(*zone);
    // A place of the table stands for its zone.
    const PlaceSearch search = search_places(name);
    if (search.found.size() == 1) {
        if (std::optional<Zone> zone = Zone::open(search.found[0].zone)) return std::move(*zone);
    }
    api::Text reason;
    if (search.unreadable.empty() || search.unreadable.starts_with("cannot read")) {
        reason = api::make_text("no time zone ");
        api::append_quoted(reason, name);
        reason.append(" in ");
        reason.append(zone_directory());
        append_nearest(reason, search);
    } else {
        reason = search.unreadable;
    }
    api::on_fatal_error(reason);
}

api::Text offset_text(std::int32_t offset_seconds) {
    const std::int64_t magnitude = offset_seconds < 0 ? -std::int64_t{offset_seconds} : offset_seconds;
    api::Text text = api::make_text(offset_seconds < 0 ? "-" : "+");
    append_two_digits(text, magnitude / 3600);
    text.push_back(':');
    append_two_digits(text, magnitude / 60 % 60);
    if (magnitude % 60 != 0) {
        text.push_back(':');
        append_two_digits(text, magnitude % 60);
    }
    return text;
}

api::Text local_iso_text(const ClockReading& reading) {
    const UtcTime face = face_of(reading);
    api::Text text = api::make_text(gregorian_text(face.date));
    text.push_back('T');
    append_time(text, face.seconds_of_day, true);
    text.append(offset_text(reading.offset_seconds));
    return text;
}

api::Text clock_text(const ClockReading& reading, ClockParts parts) {
    const UtcTime face = face_of(reading);
    api::Text text;
    if (parts != ClockParts::Minutes) {
        text.append(gregorian_text(face.date));
        text.push_back(' ');
    }
    append_time(text, face.seconds_of_day, parts == ClockParts::DateAndSeconds);
    text.push_back(' ');
    text.append(reading.abbreviation);
    return text;
}

std::int64_t local_days_between(const ClockReading& reference, const ClockReading& reading) {
    const auto local_day = [](const ClockReading& r) {
        const Timestamp face = r.instant + r.offset_seconds;
        return face / 86400 - (face % 86400 < 0 ? 1 : 0);
    };
    return local_day(reading) - local_day(reference);
}

ClockInstant instant_on_clock(const Zone& zone, Timestamp clock) {
    // The offsets the clock keeps around that face, and any the instants
    // they give lead to; an offset fits when the clock keeps it at the
    // instant it gives.
    std::int32_t offsets[6];
    std::size_t count = 0;
    const auto add = [&](std::int32_t offset) {
        if (count < std::size(offsets) && std::find(offsets, offsets + count, offset) == offsets + count) {
            offsets[count++] = offset;
        }
    };
    const std::int32_t before = zone.at(clock - WIDEST_OFFSET).offset_seconds;
    const std::int32_t after = zone.at(clock + WIDEST_OFFSET).offset_seconds;
    add(before);
    add(after);
    std::optional<Timestamp> earliest;
    for (std::size_t i = 0; i < count; ++i) {
        const Timestamp candidate = clock - offsets[i];
        const std::int32_t kept = zone.at(candidate).offset_seconds;
        if (kept == offsets[i]) {
            earliest = earliest ? std::min(*earliest, candidate) : candidate;
        } else {
            add(kept);
        }
    }
    if (earliest) return {earliest, 0};
    // Skipped: the clock jumped between the instants that the offsets
    // before and after give; the jump is the first instant of the later one.
    Timestamp low = clock - std::max(before, after);
    Timestamp high = clock - std::min(before, after);
    while (high - low > 1) {
        const Timestamp middle = low + (high - low) / 2;
        (zone.at(middle).offset_seconds == before ? low : high) = middle;
    }
    return {std::nullopt, high};
}

Timestamp read_zoned_instant_or_fatal(std::string_view text, double longitude_deg, const InstantReading& reading,
                                      const Zone& zone) {
    const Timestamp read = read_instant_or_fatal(text, longitude_deg, reading);
    if (!is_clock_time(text, longitude_deg, reading.role)) return read;
    const ClockInstant on_clock = instant_on_clock(zone, read);
    if (on_clock.instant) return *on_clock.instant;
    const ClockReading from = zone.at(on_clock.jump - 1);
    const ClockReading to = zone.at(on_clock.jump);
    api::Text reason;
    api::append_quoted(reason, text);
    reason.append(" is not a time on the clocks of ");
    reason.append(zone.name());
    reason.append(", which went from ");
    // The last second before the jump shows one second short of the time
    // the clock jumped from.
    ClockReading jumped_from = from;
    jumped_from.instant += 1;
    reason.append(clock_text(jumped_from, ClockParts::DateAndMinutes));
    reason.append(" to ");
    reason.append(clock_text(to, ClockParts::DateAndMinutes));
    api::on_fatal_error(reason);
}

}  // namespace lunisol::cli
