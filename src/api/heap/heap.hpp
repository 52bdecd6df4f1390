// Every operator new and delete of a program, on the host's memory: the
// standard library's containers and strings, and the texts and lists that
// the calendar's public calls hand back, come block by block from the host
// like the program's own texts, and a block the host refuses ends the
// program in the allocation report, as a refused text does.
//
// Linked into the programs only (the Python module and the page keep their
// language's heap). A block remembers where it came from, so that one taken
// before the switch below was thrown is still given back to the right place.
#pragma once

namespace lunisol::api {

// Whether operator new takes its blocks from the host (true) or from the C
// library (false, the state before the process entry turns it on). A test
// that runs a program's main operation turns it on for that run only, and a
// test host turns it off while its own code runs.
void take_new_from_host(bool on);
bool new_comes_from_host();

}  // namespace lunisol::api
