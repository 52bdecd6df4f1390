#include "host/posix_zone.hpp"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "api/host.hpp"

namespace lunisol::host {

namespace {

constexpr const char* DEFAULT_ZONE_DIRECTORY = "/usr/share/zoneinfo";
constexpr const char* LOCAL_ZONE_FILE = "/etc/localtime";

std::uint64_t result(std::int64_t value) { return static_cast<std::uint64_t>(value); }

// The C library reads its zone from TZ: the host sets TZ to the zone asked
// for, and puts back the value TZ had at the first call for the host's own.
struct ZoneState {
    bool saved = false;
    bool had_tz = false;
    std::string original_tz;
    bool applied = false;
    std::string applied_name;   // the zone TZ now names; empty for the host's own
    std::string checked_name;   // the last name found in the database
    bool local_named = false;
    std::string local_name;
};

// Made at the first zone call: a program that shows no clock time builds
// none of it, and no program builds it at its start.
ZoneState& zone_state() {
    static ZoneState state;
    return state;
}

void save_original_tz() {
    ZoneState& state = zone_state();
    if (state.saved) return;
    state.saved = true;
    if (const char* tz = std::getenv("TZ")) {
        state.had_tz = true;
        state.original_tz = tz;
    }
}

std::string zone_directory() {
    const char* directory = std::getenv("TZDIR");
    return directory != nullptr && *directory != '\0' ? directory : DEFAULT_ZONE_DIRECTORY;
}

// A name of the database's form: components of letters, digits and "._+-"
// joined by "/", none empty, "." or "..", so that the name stays inside the
// database's directory.
bool is_zone_name(std::string_view name) {
    if (name.empty() || name.size() >= sizeof(api::ZoneReading::name)) return false;
    std::size_t component_start = 0;
    for (std::size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || name[i] == '/') {
            const std::string_view component = name.substr(component_start, i - component_start);
            if (component.empty() || component == "." || component == "..") return false;
            component_start = i + 1;
            continue;
        }
        const char c = name[i];
        const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                             c == '.' || c == '_' || c == '+' || c == '-';
        if (!allowed) return false;
    }
    return true;
}

// Whether the path holds a compiled zone: a file that opens with "TZif". The
// C library would read any other name as UTC without a word.
bool is_zone_file(const std::string& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return false;
    char magic[4] = {};
    ssize_t count;
    do {
        count = ::read(descriptor, magic, sizeof magic);
    } while (count < 0 && errno == EINTR);
    ::close(descriptor);
    return count == 4 && std::memcmp(magic, "TZif", 4) == 0;
}

// A rule of TZ's own form rather than a zone's name: an abbreviation of
// three letters or more, or one between "<" and ">", then the offset's sign
// or digit ("EST5EDT", "CET-1CEST,M3.5.0,M10.5.0/3", "<+03>-3").
bool is_zone_rule(std::string_view value) {
    std::size_t at = 0;
    if (!value.empty() && value[0] == '<') {
        at = value.find('>');
        if (at == std::string_view::npos) return false;
        ++at;
    } else {
        while (at < value.size() && ((value[at] >= 'A' && value[at] <= 'Z') || (value[at] >= 'a' && value[at] <= 'z'))) {
            ++at;
        }
        if (at < 3) return false;
    }
    return at < value.size() && (value[at] == '+' || value[at] == '-' || (value[at] >= '0' && value[at] <= '9'));
}

// Whether the C library reads the host's own zone from something there: TZ
// names a compiled zone (under the database or as a path) or is a rule, or,
// without TZ, /etc/localtime is a compiled zone. The C library would take
// anything else as UTC without a word.
bool local_zone_readable() {
    ZoneState& state = zone_state();
    if (!state.had_tz) return is_zone_file(LOCAL_ZONE_FILE);
    std::string_view value = state.original_tz;
    if (!value.empty() && value[0] == ':') value.remove_prefix(1);
    if (value.empty()) return true;  // UTC
    if (value[0] == '/') return is_zone_file(std::string(value));
    return (is_zone_name(value) && is_zone_file(zone_directory() + "/" + std::string(value))) || is_zone_rule(value);
}

// The name the host's own zone goes by: TZ's value without its ":" and the
// database's directory, or the zone /etc/localtime links to.
const std::string& local_zone_name() {
    ZoneState& state = zone_state();
    if (state.local_named) return state.local_name;
    state.local_named = true;
    std::string name;
    if (state.had_tz) {
        name = state.original_tz;
        if (!name.empty() && name[0] == ':') name.erase(0, 1);
    } else {
        char target[PATH_MAX];
        const ssize_t length = ::readlink(LOCAL_ZONE_FILE, target, sizeof target - 1);
        name = length > 0 ? std::string(target, static_cast<std::size_t>(length)) : std::string("localtime");
    }
    // "/usr/share/zoneinfo/Europe/Berlin" is Europe/Berlin.
    const std::size_t database = name.rfind("zoneinfo/");
    if (!name.empty() && name[0] == '/' && database != std::string::npos) name.erase(0, database + 9);
    // An empty TZ is UTC to the C library.
    state.local_name = name.empty() ? std::string("UTC") : name;
    return state.local_name;
}

void apply_zone(std::string_view name) {
    ZoneState& state = zone_state();
    if (state.applied && state.applied_name == name) return;
    if (!name.empty()) {
        const std::string value = ":" + std::string(name);
        ::setenv("TZ", value.c_str(), 1);
    } else if (state.had_tz) {
        ::setenv("TZ", state.original_tz.c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
    state.applied = true;
    state.applied_name = name;
}

}  // namespace

std::uint64_t zone_call(std::string_view name, std::uint64_t record_address) {
    ZoneState& state = zone_state();
    auto* reading = reinterpret_cast<api::ZoneReading*>(static_cast<std::uintptr_t>(record_address));
    save_original_tz();
    std::string_view shown = name;
    if (name.empty()) {
        if (!local_zone_readable()) return result(-ENOENT);
        shown = local_zone_name();
    } else if (name != state.checked_name) {
        if (!is_zone_name(name)) return result(-EINVAL);
        if (!is_zone_file(zone_directory() + "/" + std::string(name))) return result(-ENOENT);
        state.checked_name = name;
    }
    if (shown.size() > sizeof reading->name) return result(-ENAMETOOLONG);
    apply_zone(name);
    const std::time_t instant = static_cast<std::time_t>(reading->instant);
    struct tm clock {};
    if (::localtime_r(&instant, &clock) == nullptr) return result(-EOVERFLOW);
    reading->offset_seconds = static_cast<std::int32_t>(clock.tm_gmtoff);
    reading->daylight = clock.tm_isdst > 0 ? 1 : 0;
    const char* abbreviation = clock.tm_zone != nullptr ? clock.tm_zone : "";
    const std::size_t abbreviation_length = std::min(std::strlen(abbreviation), sizeof reading->abbreviation);
    std::memcpy(reading->abbreviation, abbreviation, abbreviation_length);
    reading->abbreviation_length = static_cast<std::uint8_t>(abbreviation_length);
    std::memcpy(reading->name, shown.data(), shown.size());
    reading->name_length = static_cast<std::uint8_t>(shown.size());
    return 0;
}

}  // namespace lunisol::host
