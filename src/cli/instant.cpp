#include "cli/instant.hpp"

#include "api/failure.hpp"
#include "api/fs/file.hpp"
#include "api/number.hpp"

namespace lunisol::cli {

Timestamp clock_instant() { return api::truncate_to_int64(api::read_clock_epoch()); }

std::optional<Timestamp> read_instant(std::string_view text, PlainSeconds plain) {
    if (text == "now") return clock_instant();
    const bool at = !text.empty() && text.front() == '@';
    const std::string_view seconds = at ? text.substr(1) : text;
    if (plain == PlainSeconds::Decimal) {
        if (const std::optional<double> value = api::parse_decimal(seconds)) return api::truncate_to_int64(*value);
    } else if (const std::optional<std::int64_t> value = api::parse_integer(seconds)) {
        return *value;
    }
    if (at) return std::nullopt;
    const Result<Timestamp> instant = read_iso8601(text);
    return instant ? std::optional<Timestamp>(*instant) : std::nullopt;
}

Timestamp read_instant_or_fatal(std::string_view text, PlainSeconds plain, std::string_view message) {
    const std::optional<Timestamp> instant = read_instant(text, plain);
    if (!instant) api::on_fatal_error(message);
    return *instant;
}

}  // namespace lunisol::cli
