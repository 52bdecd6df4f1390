// The fatal error as liblunisol has it. A program that links the library
// is not ours to end: the checked calls rule out, by their checks of the
// arguments, every state that reaches the fatal error, and should one be
// reached all the same the call ends in a std::logic_error that names it,
// and the caller goes on. The programs link src/api/failure.cpp instead,
// which writes the fatal report and exits.
#include <stdexcept>
#include <string>

#include "api/failure.hpp"

namespace lunisol::api {

void on_fatal_error(std::string_view message) { throw std::logic_error("lunisol: " + std::string(message)); }

}  // namespace lunisol::api
