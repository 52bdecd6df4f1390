#include "calendar_json.hpp"

#include <charconv>
#include <cstdint>
#include <vector>


namespace lunisol::web {

namespace {

// A JSON text written front to back; the writer puts the commas.
class Json {
public:
    Json& begin_object() { return open('{'); }
    Json& end_object() { return close('}'); }
    Json& begin_array() { return open('['); }
    Json& end_array() { return close(']'); }

    Json& key(std::string_view name) {
        separate();
        quoted(name);
        text_ += ':';
        after_key_ = true;
        return *this;
    }

    Json& number(std::int64_t value) {
        separate();
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        text_.append(digits, end);
        return *this;
    }

    Json& string(std::string_view value) {
        separate();
        quoted(value);
        return *this;
    }

    std::string take() { return std::move(text_); }

private:
    Json& open(char bracket) {
        separate();
        text_ += bracket;
        first_ = true;
        return *this;
    }

    Json& close(char bracket) {
        text_ += bracket;
        first_ = false;
        return *this;
    }

    void separate() {
        if (after_key_) {
            after_key_ = false;
        } else if (!first_) {
            text_ += ',';
        }
        first_ = false;
    }

    // The texts are the calendar's ASCII, but a reason may quote what it was
    // given: quotes, backslashes and control bytes are escaped.
    void quoted(std::string_view value) {
        text_ += '"';
        for (const char c : value) {
            if (c == '"' || c == '\\') {
                text_ += '\\';
                text_ += c;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                constexpr char HEX[] = "0123456789abcdef";
                text_ += "\\u00";
                text_ += HEX[(c >> 4) & 0xF];
                text_ += HEX[c & 0xF];
            } else {
                text_ += c;
            }
        }
        text_ += '"';
    }

    std::string text_;
    bool first_ = true;
    bool after_key_ = false;
};

std::string error_json(const Error& error) {
    Json json;
    json.begin_object().key("error").begin_object();
    json.key("code").string(lunisol::error_code_name(error.code)).key("reason").string(error.reason);
    json.end_object().end_object();
    return json.take();
}

constexpr Timestamp HALF_DAY = 43200;

std::string_view date_format(MonthKind kind) { return kind == MonthKind::Solar ? "%h%y-%s-%d" : "%h%y-%m-%d"; }

}  // namespace

std::string month_json(Timestamp instant, double longitude_deg, MonthKind kind) {
    const Result<CalendarDate> found = date_at(instant, longitude_deg, kind);
    if (!found) {
        return error_json(found.error());
    }
    const CalendarDate& date = *found;
    // The date lies in the placed range, so its texts and its month's days
    // are placed too.
    const std::string date_text = format_date(date_format(kind), instant, longitude_deg).value();
    const std::string time_text = format_date("%c:%b", instant, longitude_deg).value();

    Json json;
    json.begin_object();
    json.key("instant").number(instant);
    json.key("kind").string(kind == MonthKind::Solar ? "solar" : "lunar");
    json.key("date").string(date_text).key("time").string(time_text);
    json.key("year").number(date.year).key("month").number(date.month).key("day").number(date.day);
    json.key("ten_thousandths").number(date.ten_thousandths);
    json.key("day_start").number(date.day_start).key("next_day_start").number(date.next_day_start);
    json.key("month_start").number(date.month_start).key("days_in_month").number(date.days_in_month);
    json.key("year_start").number(date.year_start);
    json.key("gregorian").string(gregorian_text(gregorian_date(date)));
    json.key("grid_last_day").number(month_grid(date).value().last_day);
    json.key("days").begin_array();
    Timestamp start = date.month_start;
    for (std::int32_t day = 0; day < date.days_in_month; ++day) {
        // Each day is asked at its middle, not at the end the day before
        // gives: the midnight found from inside a day can lie seconds after
        // that end, and the day before then still holds it. Past the last
        // placed instant, or where a later epoch's count has taken over, the
        // month's remaining days have no record.
        const Result<CalendarDate> that_day = date_at(start + HALF_DAY, longitude_deg, kind);
        if (!that_day || that_day->day != day || that_day->month_start != date.month_start) {
            break;
        }
        json.begin_object();
        json.key("day").number(that_day->day).key("start").number(that_day->day_start);
        json.key("gregorian").string(gregorian_text(gregorian_date(*that_day)));
        json.end_object();
        start = that_day->next_day_start;
    }
    json.end_array();
    json.key("next_month_start").number(start);
    json.end_object();
    return json.take();
}

std::string day_events_json(Timestamp instant, double longitude_deg, double latitude_deg) {
    const Result<std::vector<DayEvent>> events = day_events(instant, longitude_deg, latitude_deg);
    if (!events) {
        return error_json(events.error());
    }
    Json json;
    json.begin_array();
    for (const DayEvent& event : *events) {
        // An event may lie on the bound of the day, still a placed instant,
        // or just past the range's ends, where no time of day is written.
        const Result<std::string> time = format_date("%c:%b", event.instant, longitude_deg);
        json.begin_object();
        json.key("instant").number(event.instant).key("kind").string(event_kind_name(event.kind));
        json.key("time").string(time ? *time : "");
        json.end_object();
    }
    json.end_array();
    return json.take();
}

std::string year_json(Timestamp instant, double longitude_deg, MonthKind kind) {
    const Result<CalendarDate> found = date_at(instant, longitude_deg, kind);
    if (!found) {
        return error_json(found.error());
    }
    // A year has at most 13 lunar months of 30 days.
    constexpr Timestamp LONGEST_YEAR = 13 * 30 * 86400;
    const Timestamp to = found->year_start > LAST_PLACED_INSTANT - LONGEST_YEAR ? LAST_PLACED_INSTANT
                                                                               : found->year_start + LONGEST_YEAR;
    const Result<std::vector<MonthStart>> months = month_starts(found->year_start, to, longitude_deg, kind);
    if (!months) {
        return error_json(months.error());
    }
    Json json;
    json.begin_object();
    json.key("year").number(found->year);
    json.key("text").string(format_date("%h%y", instant, longitude_deg).value());
    json.key("start").number(found->year_start);
    const MonthStart* next_year = nullptr;
    json.key("months").begin_array();
    for (const MonthStart& month : *months) {
        if (month.year != found->year) {
            next_year = &month;
            break;
        }
        const Result<CalendarDate> first_day = date_at(month.instant, longitude_deg, kind);
        json.begin_object();
        json.key("month").number(month.month).key("start").number(month.instant);
        json.key("days_in_month").number(month.days_in_month);
        json.key("gregorian").string(first_day ? gregorian_text(gregorian_date(*first_day)) : "");
        json.end_object();
    }
    json.end_array();
    // Absent when the next year begins after the last placed instant.
    if (next_year != nullptr) {
        json.key("next_start").number(next_year->instant);
    }
    json.end_object();
    return json.take();
}

std::string format_json(std::string_view format, Timestamp instant, double longitude_deg) {
    const Result<std::string> text = format_date(format, instant, longitude_deg);
    if (!text) {
        return error_json(text.error());
    }
    Json json;
    json.begin_object().key("text").string(*text).end_object();
    return json.take();
}

std::string instant_json(std::string_view date_text, double longitude_deg, MonthKind kind) {
    const Result<Timestamp> instant = instant_of(date_text, longitude_deg, kind);
    if (!instant) {
        return error_json(instant.error());
    }
    Json json;
    json.begin_object().key("instant").number(*instant).end_object();
    return json.take();
}

}  // namespace lunisol::web
