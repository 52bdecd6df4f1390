#include "ical.hpp"

#include <charconv>

#include "api/number.hpp"

namespace lunisol::lunical {

namespace {

constexpr std::size_t FIRST_LINE_OCTETS = 75;
// A continuation line begins with one blank, which counts.
constexpr std::size_t CONTINUED_OCTETS = 74;

void append_number(api::Text& out, std::int64_t value) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

// A value from 0 up, with leading zeros to `width` digits.
void append_padded(api::Text& out, std::int64_t value, std::size_t width) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    const auto count = static_cast<std::size_t>(result.ptr - digits);
    if (count < width) out.append(width - count, '0');
    out.append(digits, result.ptr);
}

// The longitude as the shortest decimal that reads back as the same double,
// the same for every text that names it ("13.4", "13.40", "1.34e1"); -0 is 0.
void append_longitude(api::Text& out, double longitude_deg) {
    out.append(api::shortest_decimal(longitude_deg + 0.0).text());
}

// DATE, "20270107".
void append_date_value(api::Text& out, const GregorianDate& date) {
    append_padded(out, date.year, 4);
    append_padded(out, date.month, 2);
    append_padded(out, date.day, 2);
}

// DATE-TIME in UTC, "20270106T231234Z".
void append_utc_value(api::Text& out, Timestamp t) {
    const UtcTime utc = utc_time(t);
    append_date_value(out, utc.date);
    const std::int64_t seconds = utc.seconds_of_day;
    out.push_back('T');
    append_padded(out, seconds / 3600, 2);
    append_padded(out, seconds / 60 % 60, 2);
    append_padded(out, seconds % 60, 2);
    out.push_back('Z');
}

// The date as the lunisol program writes it, "0127-03-00" or "-0001-11-00".
void append_lunisol_date(api::Text& out, std::int64_t year, std::int32_t month, std::int32_t day) {
    out.append(write_date(DateName{year, month, day, {}}));
}

std::string_view kind_word(MonthKind kind) { return kind == MonthKind::Solar ? "solar" : "lunar"; }

// The words that begin the UIDs of the phases and seasons. They are not the
// kinds' names ("first_quarter"): the first exports wrote these, and
// calendar apps match the events they imported by UID.
struct UidWord {
    EventKind kind;
    std::string_view word;
};
constexpr UidWord UID_WORDS[] = {
    {EventKind::NewMoon, "new-moon"},
    {EventKind::FirstQuarter, "first-quarter"},
    {EventKind::FullMoon, "full-moon"},
    {EventKind::LastQuarter, "last-quarter"},
    {EventKind::MarchEquinox, "march-equinox"},
    {EventKind::JuneSolstice, "june-solstice"},
    {EventKind::SeptemberEquinox, "september-equinox"},
    {EventKind::DecemberSolstice, "december-solstice"},
};

bool is_start(What what) { return what == What::YearStart || what == What::MonthStart; }

// Builds one content line at a time and appends it, folded, to the text.
class Lines {
   public:
    explicit Lines(api::Text& out) : out_(out) {}

    api::Text& begin(std::string_view name) {
        line_.assign(name);
        line_.push_back(':');
        return line_;
    }
    void end() { append_content_line(out_, line_); }
    void whole(std::string_view name, std::string_view value) {
        begin(name).append(value);
        end();
    }

   private:
    api::Text& out_;
    api::Text line_;
};

// The UID names the event by what it is, never by when it was exported: the
// same event has the same UID in every export, so that a calendar app
// importing an export again updates its events instead of doubling them.
// A month or year start is named by its kind of month, number, count and
// longitude; a phase by its lunation, a season by its year (neither depends
// on the longitude).
void append_uid(api::Text& line, const Range& range, const Event& event) {
    auto field = [&line](std::string_view name, std::int64_t value) {
        line.append(name);
        append_number(line, value);
    };
    switch (event.what) {
        case What::YearStart:
        case What::MonthStart:
            line.append(kind_word(range.kind));
            line.append(event.what == What::MonthStart ? "-month" : "-year");
            field(".year=", event.year);
            if (event.what == What::MonthStart) field(".month=", event.month);
            field(".count=", event.count_year);
            line.append(".longitude=");
            append_longitude(line, range.longitude_deg);
            break;
        case What::Phase:
            line.append(uid_word(event.kind));
            field(".lunation=", event.lunation);
            break;
        case What::Season:
            line.append(uid_word(event.kind));
            field(".year=", event.year);
            break;
    }
    line.append("@lunisol");
}

// "Month 03 of 127", "Year 127 begins", with "Solar month" and "Solar
// year" in solar months.
void append_start_summary(api::Text& line, const Range& range, const Event& event) {
    const bool solar = range.kind == MonthKind::Solar;
    if (event.what == What::MonthStart) {
        line.append(solar ? "Solar month " : "Month ");
        append_padded(line, event.month, 2);
        line.append(" of ");
        append_number(line, event.year);
    } else {
        line.append(solar ? "Solar year " : "Year ");
        append_number(line, event.year);
        line.append(" begins");
    }
}

// "0127-03-00 begins at 2027-04-06T23:12:34Z, the solar midnight at
// longitude 13.4. The month has 30 days."
void append_start_description(api::Text& line, const Range& range, const Event& event) {
    api::Text text;
    append_lunisol_date(text, event.year, event.month, 0);
    text.append(" begins at ");
    text.append(utc_text(event.instant));
    text.append(", the solar midnight at longitude ");
    append_longitude(text, range.longitude_deg);
    text.push_back('.');
    if (event.what == What::MonthStart) {
        text.append(" The month has ");
        append_number(text, event.days_in_month);
        text.append(event.days_in_month == 1 ? " day." : " days.");
    }
    append_text_value(line, text);
}

// The calendar's name: what it counts and where, "Lunisol calendar (lunar
// months) at 13.4 degrees east", "... (solar months) at 74.01 degrees west",
// "... at longitude 0".
void append_calendar_name(api::Text& out, const Range& range) {
    out.append("Lunisol calendar (");
    out.append(kind_word(range.kind));
    out.append(" months) at ");
    const double longitude_deg = range.longitude_deg + 0.0;
    if (longitude_deg == 0) {
        out.append("longitude 0");
        return;
    }
    append_longitude(out, longitude_deg < 0 ? -longitude_deg : longitude_deg);
    out.append(longitude_deg < 0 ? " degrees west" : " degrees east");
}

}  // namespace

std::string_view uid_word(EventKind kind) {
    for (const UidWord& word : UID_WORDS) {
        if (word.kind == kind) return word.word;
    }
    return "";
}

void append_event(api::Text& out, const Range& range, const Event& event, Timestamp stamp) {
    Lines lines(out);
    lines.whole("BEGIN", "VEVENT");
    append_uid(lines.begin("UID"), range, event);
    lines.end();
    append_utc_value(lines.begin("DTSTAMP"), stamp);
    lines.end();
    if (is_start(event.what)) {
        // An all-day event on the Gregorian date of the month's first day.
        append_date_value(lines.begin("DTSTART;VALUE=DATE"), event.date);
        lines.end();
        append_date_value(lines.begin("DTEND;VALUE=DATE"), add_days(event.date, 1));
        lines.end();
        append_start_summary(lines.begin("SUMMARY"), range, event);
        lines.end();
        append_start_description(lines.begin("DESCRIPTION"), range, event);
        lines.end();
    } else {
        // An instant: a DTSTART alone, which RFC 5545 reads as an event
        // that ends where it begins. Some clients refuse a DURATION of zero.
        append_utc_value(lines.begin("DTSTART"), event.instant);
        lines.end();
        append_text_value(lines.begin("SUMMARY"), event_kind_label(event.kind));
        lines.end();
    }
    // Marks on the calendar, not appointments: they leave the time free.
    lines.whole("TRANSP", "TRANSPARENT");
    lines.whole("END", "VEVENT");
}

void append_content_line(api::Text& out, std::string_view line) {
    std::size_t take = line.size() < FIRST_LINE_OCTETS ? line.size() : FIRST_LINE_OCTETS;
    out.append(line.substr(0, take));
    out.append("\r\n");
    line.remove_prefix(take);
    while (!line.empty()) {
        take = line.size() < CONTINUED_OCTETS ? line.size() : CONTINUED_OCTETS;
        out.push_back(' ');
        out.append(line.substr(0, take));
        out.append("\r\n");
        line.remove_prefix(take);
    }
}

void append_text_value(api::Text& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
            case '\\': out.append("\\\\"); break;
            case ';': out.append("\\;"); break;
            case ',': out.append("\\,"); break;
            case '\n': out.append("\\n"); break;
            default: out.push_back(c);
        }
    }
}

void append_calendar_head(api::Text& out, const Range& range, std::string_view product) {
    Lines lines(out);
    lines.whole("BEGIN", "VCALENDAR");
    lines.whole("VERSION", "2.0");
    lines.whole("PRODID", product);
    lines.whole("CALSCALE", "GREGORIAN");
    api::Text name;
    append_calendar_name(name, range);
    // The calendar's name as RFC 7986 gives it, and as many apps read it.
    for (const std::string_view property : {"NAME", "X-WR-CALNAME"}) {
        append_text_value(lines.begin(property), name);
        lines.end();
    }
    // How often an app that subscribes to the file on a server should fetch
    // it again, in RFC 7986's words and in the older ones many apps read:
    // once a day, as often as a window that moves with the date changes.
    lines.whole("REFRESH-INTERVAL;VALUE=DURATION", "P1D");
    lines.whole("X-PUBLISHED-TTL", "P1D");
}

void append_calendar_end(api::Text& out) { Lines(out).whole("END", "VCALENDAR"); }

}  // namespace lunisol::lunical
