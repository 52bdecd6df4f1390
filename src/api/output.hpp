// Standard output, one host write per piece, nothing buffered.
#pragma once

#include <string_view>

namespace lunisol::api {

// Writes the bytes to standard output with one host write. A failed or short
// write (a full disk, a closed pipe) ends the program through the fatal-error
// report, so that lost output never passes for success.
void write_output(std::string_view bytes);

}  // namespace lunisol::api
