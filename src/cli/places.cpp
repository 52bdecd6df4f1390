/*
 * Turns a typed name into a place with coordinates and a zone by scanning the text of two tables.
 * Rows come from for_each_row, typed names are folded before comparison, and coordinates go
 * through read_iso6709, so the quick search and the full table read keep the same rules.
 * search_places tries the main table, then the older one, and ranks near names only when neither
 * gives a match. The PlaceSearch it fills is what the failure functions put into words.
 */
#include "cli/places.hpp"

#include <algorithm>

#include "api/failure.hpp"
#include "api/fs/file.hpp"
#include "api/host.hpp"
#include "api/number.hpp"
#include "api/shown.hpp"
#include "cli/zone.hpp"

namespace lunisol::cli {

namespace {

constexpr std::size_t NEAREST_SHOWN = 3;

// Bytes outside ASCII letters, blank and hyphen pass unchanged; "/" must survive, because names
// are split at it after folding.
char folded(char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
    if (c == ' ' || c == '-') return '_';
    return c;
}

api::Text folded_text(std::string_view text) {
    api::Text out;
    for (const char c : text) out.push_back(folded(c));
    return out;
}

bool digits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Has no check of its own: the caller makes sure of digits first and passes at most three, so the
// value cannot overflow.
std::int32_t number(std::string_view text) {
    std::int32_t value = 0;
    for (const char c : text) value = value * 10 + (c - '0');
    return value;
}

// "+DDMM", "+DDMMSS" with `degree_digits` digits of degrees.
std::optional<double> read_angle(std::string_view text, std::size_t degree_digits, double most) {
    // With two degree digits the sign, degrees and minutes make 5 characters, and seconds make 7;
    // with three degree digits it is 6 or 8. This check also makes text[0] and the substr calls
    // below valid.
    if (text.size() != degree_digits + 3 && text.size() != degree_digits + 5) return std::nullopt;
    if ((text[0] != '+' && text[0] != '-') || !digits(text.substr(1))) return std::nullopt;
    const std::int32_t degrees = number(text.substr(1, degree_digits));
    const std::int32_t minutes = number(text.substr(1 + degree_digits, 2));
    const std::int32_t seconds = text.size() > degree_digits + 3 ? number(text.substr(3 + degree_digits, 2)) : 0;
    if (minutes > 59 || seconds > 59) return std::nullopt;
    // The sign is left off until the return so that minutes and seconds lead away from zero:
    // "-3328" is 33 + 28/60, then negated to about -33.47. It also keeps "-0030" at -0.5, where
    // the degrees alone would lose the sign.
    const double angle = degrees + minutes / 60.0 + seconds / 3600.0;
    // Compared after the minutes are added, so "+9000" passes as a latitude and "+9001" does not.
    if (angle > most) return std::nullopt;
    return text[0] == '-' ? -angle : angle;
}

// The field of a tab-separated line, empty past its last.
std::string_view field(std::string_view line, std::size_t index) {
    for (std::size_t i = 0; i < index; ++i) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) return {};
        line.remove_prefix(tab + 1);
    }
    return line.substr(0, line.find('\t'));
}

// Whether the zone's whole name, or the part after one of its "/", is the
// folded name: "America/Indiana/Indianapolis" is "america/indiana/
// indianapolis", "indiana/indianapolis" and "indianapolis".
bool zone_is_named(std::string_view zone, std::string_view wanted) {
    for (std::size_t start = 0;;) {
        const std::string_view form = zone.substr(start);
        // Only the zone is folded here, so `wanted` must come in folded. The sizes are compared
        // first because std::equal reads as many characters of `wanted` as `form` has.
        if (form.size() == wanted.size() &&
            std::equal(form.begin(), form.end(), wanted.begin(), [](char a, char b) { return folded(a) == b; })) {
            return true;
        }
        const std::size_t slash = zone.find('/', start);
        if (slash == std::string_view::npos) return false;
        start = slash + 1;
    }
}

// The fewest edits from the folded name to the zone's whole name or one of
// its last parts.
std::size_t edits_to_zone(std::string_view zone, std::string_view wanted);

// Each line of a table's text that names a zone, with its coordinates
// field: visit(zone, coordinates).
template <typename Visit>
void for_each_row(std::string_view text, Visit visit) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // A last line without a line end leaves `end` at npos; the whole rest is then dropped,
        // which ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line[0] == '#') continue;
        const std::string_view zone = field(line, 2);
        if (!zone.empty()) visit(zone, field(line, 1));
    }
}

// The places of the table's text that the folded name names.
void append_matches(api::Vector<Place>& found, std::string_view text, std::string_view wanted) {
    for_each_row(text, [&](std::string_view zone, std::string_view coordinates) {
        if (!zone_is_named(zone, wanted)) return;
        if (const std::optional<Coordinates> at = read_iso6709(coordinates)) {
            found.push_back({api::make_text(zone), at->latitude_deg, at->longitude_deg});
        }
    });
}

// Edits (insertions, deletions, changes) from one text to the other.
std::size_t edit_distance(std::string_view a, std::string_view b) {
    // One row of the usual distance table is enough: row[j] is the distance from the part of `a`
    // taken so far to the first j characters of `b`. For "ab" and "b" the row goes from 0 1 to 1 1
    // to 2 1, and the answer is 1.
    api::Vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // The old row[j] is the diagonal for the next column, so it is kept before being
            // overwritten.
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// Takes the best score over the whole name and each shorter tail, so a mistyped city is not
// charged for its region: "berln" is 8 edits from "europe/berlin" but 1 from "berlin". `wanted`
// must be folded already.
std::size_t edits_to_zone(std::string_view zone, std::string_view wanted) {
    const api::Text name = folded_text(zone);
    std::size_t best = static_cast<std::size_t>(-1);
    for (std::string_view rest = name;;) {
        best = std::min(best, edit_distance(wanted, rest));
        const std::size_t slash = rest.find('/');
        if (slash == std::string_view::npos) return best;
        rest.remove_prefix(slash + 1);
    }
}

void append_table(api::Vector<Place>& table, std::string_view text) {
    for (Place& place : read_place_table(text)) {
        // Zones are compared exactly as spelled. The row already in the table wins, and since the
        // table grows during the loop, a zone repeated within the added text is dropped too.
        const bool known = std::any_of(table.begin(), table.end(),
                                       [&](const Place& other) { return other.zone == place.zone; });
        if (!known) table.push_back(std::move(place));
    }
}

}  // namespace

api::Text place_name(const Place& place) {
    const std::string_view zone = place.zone;
    // Without a "/" rfind gives npos, and npos + 1 wraps to 0, so the whole name is taken.
    api::Text name = api::make_text(zone.substr(zone.rfind('/') + 1));
    std::replace(name.begin(), name.end(), '_', ' ');
    return name;
}

std::optional<Coordinates> read_iso6709(std::string_view text) {
    // The longitude's sign is the first one after the latitude's.
    const std::size_t split = text.find_first_of("+-", 1);
    // Also the way out for empty text, as a search from position 1 then finds nothing. For
    // "+5230+01322" the split is 5, giving 52.5 and about 13.37.
    if (split == std::string_view::npos) return std::nullopt;
    const std::optional<double> latitude = read_angle(text.substr(0, split), 2, 90);
    const std::optional<double> longitude = read_angle(text.substr(split), 3, 180);
    if (!latitude || !longitude) return std::nullopt;
    // Both with seconds or both without.
    if ((split == 7) != (text.size() - split == 8)) return std::nullopt;
    return Coordinates{*latitude, *longitude};
}

api::Vector<Place> read_place_table(std::string_view text) {
    api::Vector<Place> table;
    for_each_row(text, [&](std::string_view zone, std::string_view coordinates) {
        if (const std::optional<Coordinates> at = read_iso6709(coordinates)) {
            table.push_back({api::make_text(zone), at->latitude_deg, at->longitude_deg});
        }
    });
    return table;
}

api::Vector<Place> matching_places(const api::Vector<Place>& table, std::string_view name) {
    const api::Text wanted = folded_text(name);
    api::Vector<Place> found;
    for (const Place& place : table) {
        if (zone_is_named(place.zone, wanted)) found.push_back(place);
    }
    return found;
}

api::Vector<api::Text> nearest_places(const api::Vector<Place>& table, std::string_view name, std::size_t count) {
    const api::Text wanted = folded_text(name);
    struct Scored {
        std::size_t distance;
        std::size_t index;
    };
    api::Vector<Scored> scored;
    // Indexes are sorted instead of places, so no Place is copied or moved while ranking.
    for (std::size_t i = 0; i < table.size(); ++i) scored.push_back({edits_to_zone(table[i].zone, wanted), i});
    // The stable sort keeps equal distances in table order.
    std::stable_sort(scored.begin(), scored.end(),
                     [](const Scored& a, const Scored& b) { return a.distance < b.distance; });
    api::Vector<api::Text> nearest;
    for (std::size_t i = 0; i < scored.size() && i < count; ++i) nearest.push_back(table[scored[i].index].zone);
    return nearest;
}

// Ends in one of three ways: `unreadable` is set, `found` holds the matches of the first table
// that has any, or `found` is empty and `nearest` holds suggestions. Callers should test
// `unreadable` first, since `found` is empty then as well.
PlaceSearch search_places(std::string_view name) {
    PlaceSearch search;
    const api::Text directory = zone_directory();
    search.table_path = directory;
    search.table_path.append("/zone1970.tab");
    const std::optional<api::Bytes> main_table = api::read_file(search.table_path);
    if (!main_table) {
        // Asked only after the read has failed, to tell a missing directory from a table that
        // cannot be read. The name buffer that comes with the answer is released before either
        // message is built.
        api::PathInfo info;
        const bool database = api::host_info(directory, &info) >= 0;
        if (info.name_capacity != 0) {
            api::release(reinterpret_cast<void*>(static_cast<std::uintptr_t>(info.name_address)),
                         static_cast<std::size_t>(info.name_capacity), 1);
        }
        if (database) {
            search.unreadable = api::make_text("cannot read ");
            search.unreadable.append(search.table_path);
        } else {
            search.unreadable = api::make_text("no time-zone database at ");
            search.unreadable.append(directory);
        }
        search.unreadable.append(" (TZDIR names the database's directory)");
        return search;
    }
    // Only the rows the name names are read whole; the nearest names, for
    // a name that none names, need every row.
    const api::Text wanted = folded_text(name);
    const std::string_view main_text(main_table->data(), main_table->size());
    append_matches(search.found, main_text, wanted);
    // A match here ends the search before zone.tab is read.
    if (!search.found.empty()) return search;
    // The cities whose zones zone1970.tab merged into another since 1970
    // (Amsterdam, Oslo, Reykjavik) are still in zone.tab. A zone of both
    // tables would have been found in the first.
    api::Text older = directory;
    older.append("/zone.tab");
    const std::optional<api::Bytes> extra = api::read_file(older);
    // A zone.tab that cannot be read counts as an empty table, not as a failure. The view points
    // into `extra`, which must stay alive while the view is used.
    const std::string_view extra_text = extra ? std::string_view(extra->data(), extra->size()) : std::string_view();
    append_matches(search.found, extra_text, wanted);
    if (!search.found.empty()) return search;
    api::Vector<Place> table = read_place_table(main_text);
    // The main table goes in first, so its row is the one kept for a zone that both tables have.
    append_table(table, extra_text);
    search.nearest = nearest_places(table, name, NEAREST_SHOWN);
    return search;
}

// Expects a search that did not give exactly one place. The order of the tests matters: an
// unreadable table also has no matches and would otherwise be reported as an unknown name.
void append_search_failure(api::Text& reason, const PlaceSearch& search) {
    if (!search.unreadable.empty()) {
        reason.append(": ");
        reason.append(search.unreadable);
        return;
    }
    if (search.found.size() > 1) {
        reason.append(" is ambiguous: ");
        for (std::size_t i = 0; i < search.found.size(); ++i) {
            if (i > 0) reason.append(", ");
            reason.append(search.found[i].zone);
        }
        return;
    }
    reason.append(" is not in ");
    reason.append(search.table_path);
    append_nearest(reason, search);
}

// Appends nothing when there are no suggestions, so callers need not check first.
void append_nearest(api::Text& reason, const PlaceSearch& search) {
    for (std::size_t i = 0; i < search.nearest.size(); ++i) {
        reason.append(i == 0 ? "; nearest: " : ", ");
        reason.append(search.nearest[i]);
    }
}

Place place_or_fatal(std::string_view name) {
    PlaceSearch search = search_places(name);
    // Anything but a single match is refused, so an ambiguous name is never settled by table
    // order.
    if (search.unreadable.empty() && search.found.size() == 1) return std::move(search.found[0]);
    api::Text reason = api::make_text("place ");
    api::append_quoted(reason, name);
    append_search_failure(reason, search);
    api::on_fatal_error(reason);
}

bool names_place(std::string_view argument) {
    if (argument.empty()) return false;
    const char first = argument[0];
    // Only ASCII letters count, so an argument that starts with a digit, a sign, a point or a byte
    // outside ASCII is left to be read as a number.
    const bool letter = (first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z');
    return letter && !api::parse_decimal(argument);
}

}  // namespace lunisol::cli
