#include "arguments.hpp"

#include <cmath>

#include "api/number.hpp"
#include "calendar/lunisol.hpp"

namespace lunisol::arguments {

std::string number_text(double value) { return std::string(api::shortest_decimal(value).text()); }

std::string number_text(std::int64_t value) { return std::to_string(value); }

std::string quoted(std::string_view bytes) {
    static constexpr char HEX[] = "0123456789abcdef";
    constexpr std::size_t SHOWN = 40;
    std::string text = "\"";
    for (const char c : bytes.substr(0, SHOWN)) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7f && c != '"' && c != '\\') {
            text.push_back(c);
        } else {
            text += "\\x";
            text.push_back(HEX[u >> 4]);
            text.push_back(HEX[u & 15]);
        }
    }
    text += bytes.size() > SHOWN ? "\"..." : "\"";
    return text;
}

std::string plain(const api::Text& text) { return std::string(text.data(), text.size()); }

Error error(ErrorCode code, std::string reason) { return Error{code, std::move(reason)}; }

namespace {

std::optional<Error> check_coordinate(ErrorCode code, std::string_view name, double degrees, double limit) {
    if (!std::isfinite(degrees) || degrees < -limit || degrees > limit) {
        return error(code, std::string(name) + " " + number_text(degrees) + " is not a finite number of degrees in [" +
                               number_text(-limit) + ", " + number_text(limit) + "]");
    }
    return std::nullopt;
}

Error after_range(Timestamp instant) {
    return error(ErrorCode::InstantAfterRange, "instant " + number_text(instant) + " lies after the last one placed, " +
                                                   number_text(LAST_PLACED_INSTANT) + " (3000-12-31T23:59:59Z)");
}

std::optional<Error> check_range_end(Timestamp to, Timestamp first) {
    if (to < first) {
        return error(ErrorCode::InstantBeforeRange,
                     "the range's end " + number_text(to) + " lies before the first instant placed, " + number_text(first));
    }
    if (to > END_OF_PLACED_RANGE) {
        return error(ErrorCode::InstantAfterRange, "the range's end " + number_text(to) +
                                                       " lies after the end of the range placed, " +
                                                       number_text(END_OF_PLACED_RANGE) + " (3001-01-01T00:00:00Z)");
    }
    return std::nullopt;
}

std::optional<Error> check_order(Timestamp from, Timestamp to) {
    if (to < from) {
        return error(ErrorCode::ReversedRange,
                     "the range ends at " + number_text(to) + ", before its start " + number_text(from));
    }
    return std::nullopt;
}

// An instant against what some longitude places; `what` names it in the
// reason.
std::optional<Error> check_placed_somewhere(std::string_view what, Timestamp instant) {
    const Timestamp first = calendar::PLACED_NOWHERE_BEFORE;
    if (instant < first) {
        return error(ErrorCode::InstantBeforeRange, std::string(what) + " " + number_text(instant) +
                                                        " lies before any instant placed, from " + number_text(first) +
                                                        " (1622-12-30T00:00:00Z)");
    }
    if (instant > LAST_PLACED_INSTANT) return after_range(instant);
    return std::nullopt;
}

}  // namespace

std::optional<Error> check_longitude(double longitude_deg) {
    return check_coordinate(ErrorCode::InvalidLongitude, "longitude", longitude_deg, 180);
}

std::optional<Error> check_latitude(double latitude_deg) {
    return check_coordinate(ErrorCode::InvalidLatitude, "latitude", latitude_deg, 90);
}

std::optional<Error> check_place_and_instant(Timestamp instant, double longitude_deg) {
    if (std::optional<Error> bad = check_longitude(longitude_deg)) return bad;
    // The first instant placed depends on the longitude; only instants near
    // it need it computed.
    const Timestamp first =
        instant >= calendar::PLACED_EVERYWHERE_FROM ? instant : calendar::first_placed_instant(longitude_deg);
    if (instant < first) {
        return error(ErrorCode::InstantBeforeRange, "instant " + number_text(instant) +
                                                        " lies before the first one placed at this longitude, " +
                                                        number_text(first));
    }
    if (instant > LAST_PLACED_INSTANT) return after_range(instant);
    return std::nullopt;
}

std::optional<Error> check_instant_anywhere(Timestamp instant) { return check_placed_somewhere("instant", instant); }

std::optional<Error> check_record(const CalendarDate& date) {
    return check_place_and_instant(date.instant, date.longitude_deg);
}

std::optional<Error> check_range(Timestamp from, Timestamp to, double longitude_deg) {
    if (std::optional<Error> bad = check_place_and_instant(from, longitude_deg)) return bad;
    const Timestamp first = to >= calendar::PLACED_EVERYWHERE_FROM ? to : calendar::first_placed_instant(longitude_deg);
    if (std::optional<Error> bad = check_range_end(to, first)) return bad;
    return check_order(from, to);
}

std::optional<Error> check_range_anywhere(Timestamp from, Timestamp to) {
    if (std::optional<Error> bad = check_placed_somewhere("the range's start", from)) return bad;
    if (std::optional<Error> bad = check_range_end(to, calendar::PLACED_NOWHERE_BEFORE)) return bad;
    return check_order(from, to);
}

}  // namespace lunisol::arguments
