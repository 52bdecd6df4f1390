// The stand-in host's time zones: the C library's own reading of the
// system's time-zone database, behind the zone call.
#pragma once

#include <cstdint>
#include <string_view>

namespace lunisol::host {

// Fills the api::ZoneReading at `record_address` for the zone `name` (empty:
// the host's own zone, TZ or else /etc/localtime). Negative (-errno) for a
// name that is no zone of the database under TZDIR (else
// /usr/share/zoneinfo), or an instant the C library cannot take apart.
std::uint64_t zone_call(std::string_view name, std::uint64_t record_address);

}  // namespace lunisol::host
