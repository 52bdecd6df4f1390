// calendar::format_date on arbitrary format bytes, instants and
// longitudes, NaN and infinities included.
//
// Input: a first line "<timestamp> <longitude>" (an integer and a double as
// std::from_chars reads them, "nan" and "-inf" included), then the format,
// every byte after the line feed. Inputs without such a line are skipped.
//
// Checked, whatever the input: the call returns or ends in one of the two
// failure reports, without writing to standard output; it fails exactly when
// the same instant fails with a fixed template of the same flags; and its text
// is the format read left to right, each specifier replaced by the value that
// template shows for it, with the year's "-" in front when the format holds a
// year specifier. For a finite longitude within 180 degrees: instants before
// 1623 and from END_OF_PLACED_RANGE on fail, those between (from a
// month into 1623) succeed, and each field lies in its range.
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "calendar/lunisol.hpp"
#include "fuzz_support.hpp"

namespace api = lunisol::api;
namespace calendar = lunisol::calendar;

namespace {

using calendar::Timestamp;

constexpr Timestamp YEAR_1623 = -10950249600;  // 1623-01-01T00:00:00Z
constexpr Timestamp DAY = 86400;

struct Fields {
    bool negative = false;
    std::string h, y, u, m, s, d, c, b;
};

std::string decimal(std::int64_t value) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, result.ptr);
}

bool all_digits(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

std::int64_t number(std::string_view digits) {
    std::int64_t value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

// The fields of a text of "%h|%y|%m|%d|%c|%b|%u|%s": at least two digits
// each, a "-" before a negative value, and the year's "-" in front of all.
Fields read_fields(std::string_view text) {
    Fields fields;
    if (!text.empty() && text.front() == '-') {
        fields.negative = true;
        text.remove_prefix(1);
    }
    std::string* const order[] = {&fields.h, &fields.y, &fields.m, &fields.d,
                                  &fields.c, &fields.b, &fields.u, &fields.s};
    for (std::string* field : order) {
        const std::size_t end = text.find('|');
        *field = std::string(text.substr(0, end));
        fuzz::require(!field->empty(), "no field is empty", fuzz::shown(text));
        const std::string_view digits = field->front() == '-' ? std::string_view(*field).substr(1) : *field;
        fuzz::require(all_digits(digits) && digits.size() >= 2, "every field is two or more digits", fuzz::shown(text));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    return fields;
}

// The format read left to right: "%" and a specifier letter become the
// value, any other byte stays, a "%" included.
std::string expected_text(std::string_view format, Timestamp timestamp, const Fields& fields) {
    std::string text;
    bool year_specifier = false;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const std::string* value = nullptr;
        if (format[i] == '%' && i + 1 < format.size()) {
            switch (format[i + 1]) {
                case 'x': text += decimal(timestamp); ++i; continue;
                case 'h': value = &fields.h; year_specifier = true; break;
                case 'y': value = &fields.y; year_specifier = true; break;
                case 'u': value = &fields.u; year_specifier = true; break;
                case 'm': value = &fields.m; break;
                case 's': value = &fields.s; break;
                case 'd': value = &fields.d; break;
                case 'c': value = &fields.c; break;
                case 'b': value = &fields.b; break;
                default: break;
            }
        }
        if (value) {
            text += *value;
            ++i;
        } else {
            text.push_back(format[i]);
        }
    }
    return (fields.negative && year_specifier) ? "-" + text : text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<fuzz::PlacedInput> placed = fuzz::placed_input(data, size);
    if (!placed) return 0;
    const Timestamp timestamp = placed->timestamp;
    const double longitude = placed->longitude;
    const std::string format(placed->rest);
    const std::string_view longitude_text = placed->longitude_text;

    const std::string case_text = "timestamp " + decimal(timestamp) + ", longitude " + std::string(longitude_text) +
                                  ", format " + fuzz::shown(format);

    // Copied out of the host's memory, which must be all given back when
    // the call is done.
    std::string text;
    const fuzz::Run run = fuzz::hosted_library_call(
        [&] { text = calendar::format_date(format, timestamp, longitude); });

    // The same instant through a template with every specifier, the flags
    // (%u, %s) as in the format.
    const bool year_origin_1970 = calendar::counts_years_from_1970(format);
    const bool solar_months = format.find("%s") != std::string_view::npos;
    std::string fixed = "%h|%y|%m|%d|%c|%b";
    fixed += year_origin_1970 ? "|%u" : "|00";
    fixed += solar_months ? "|%s" : "|00";
    std::string fixed_text;
    const fuzz::Run fixed_run = fuzz::hosted_library_call(
        [&] { fixed_text = calendar::format_date(fixed, timestamp, longitude); });
    fuzz::require(run.exit_code == fixed_run.exit_code, "failure depends on the instant, longitude and flags only",
                  case_text);

    const bool sane_longitude = std::isfinite(longitude) && std::fabs(longitude) <= 180;
    if (sane_longitude && (timestamp < YEAR_1623 - 2 * DAY || timestamp >= lunisol::END_OF_PLACED_RANGE)) {
        fuzz::require(run.exit_code == api::FATAL_ERROR_EXIT_CODE, "an instant out of range is a fatal error",
                      case_text);
    }
    if (sane_longitude && timestamp >= YEAR_1623 + 32 * DAY && timestamp < lunisol::END_OF_PLACED_RANGE) {
        fuzz::require(!run.exit_code, "an instant in range is formatted", case_text);
    }
    if (run.exit_code) return 0;

    const Fields fields = read_fields(fixed_text);
    if (year_origin_1970) fuzz::require(fields.u == fields.y, "%u shows the year as %y does", case_text);
    if (solar_months) fuzz::require(fields.s == fields.m, "%s shows the month as %m does", case_text);
    const std::string expected = expected_text(format, timestamp, fields);
    fuzz::require(text == expected, "the text is the format with each specifier replaced",
                  case_text + "\n   got " + fuzz::shown(text) + "\nexpected " + fuzz::shown(expected));

    if (sane_longitude) {
        const std::string context = case_text + ": " + fuzz::shown(fixed_text);
        for (const std::string* field : {&fields.m, &fields.d, &fields.c, &fields.b}) {
            fuzz::require(field->front() != '-', "no field is negative", context);
        }
        fuzz::require(fields.c.size() == 2 && fields.b.size() == 2, "%c and %b are two digits", context);
        fuzz::require(fields.y.size() == 2, "%y is two digits", context);
        const std::int64_t month_limit = solar_months ? 3 : 13;
        const std::int64_t day_limit = solar_months ? 94 : 30;
        fuzz::require(number(fields.m) <= month_limit, "the month index is within a year", context);
        fuzz::require(number(fields.d) <= day_limit, "the day index is within a month", context);
    }
    return 0;
}
