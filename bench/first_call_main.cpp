// The first calls of a process against later ones: the wall time and the
// page faults of date_at at an instant of 2026, then of one a century
// later (nothing kept for it yet, the code already warm), then of one the
// day after (its series kept). Prints one line:
//   first US FAULTS century US FAULTS next_day US FAULTS
// bench/first_call.sh takes medians over many processes.
//
// Where the first call's time goes: with arguments, pages are mapped in
// before the first call (madvise MADV_POPULATE_READ or _WRITE), so that its
// faults on them are gone from what is measured:
//   code    the program's and liblunisol's own code and constants
//   math    the C library's mathematics (libm.so, in a dynamic build)
//   tables  the writable pages without a file: the kept answers' tables
//           (and whatever else of the kind the process has)
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "lunisol/lunisol.hpp"

namespace {

long minor_faults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

void timed(const char* name, lunisol::Timestamp instant) {
    const long faults = minor_faults();
    const auto start = std::chrono::steady_clock::now();
    const lunisol::Result<lunisol::CalendarDate> date = lunisol::date_at(instant, 13.4);
    const auto end = std::chrono::steady_clock::now();
    const long faulted = minor_faults() - faults;
    std::printf("%s %.1f %ld%s", name, std::chrono::duration<double, std::micro>(end - start).count(), faulted,
                date.ok() ? "" : " failed");
}

// Maps in the pages of the process's mappings of the kinds asked for.
void populate(bool code, bool math, bool tables) {
    char self[4096] = {};
    const ssize_t self_length = readlink("/proc/self/exe", self, sizeof self - 1);
    std::FILE* maps = std::fopen("/proc/self/maps", "r");
    if (maps == nullptr || self_length <= 0) return;
    char line[4096];
    while (std::fgets(line, sizeof line, maps) != nullptr) {
        unsigned long from = 0;
        unsigned long to = 0;
        char permissions[8] = {};
        char path[4096] = {};
        if (std::sscanf(line, "%lx-%lx %7s %*s %*s %*s %4095s", &from, &to, permissions, path) < 3) continue;
        const std::string_view file = path;
        const bool writable = permissions[1] == 'w';
        const bool own = file == self || file.find("liblunisol") != std::string_view::npos;
        const bool wanted = (code && own && !writable) ||
                            (math && file.find("/libm.so") != std::string_view::npos && !writable) ||
                            (tables && file.empty() && writable);
        if (wanted) {
            madvise(reinterpret_cast<void*>(from), to - from, writable ? MADV_POPULATE_WRITE : MADV_POPULATE_READ);
        }
    }
    std::fclose(maps);
}

}  // namespace

int main(int argc, char** argv) {
    bool code = false;
    bool math = false;
    bool tables = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        code = code || argument == "code";
        math = math || argument == "math";
        tables = tables || argument == "tables";
    }
    // The clock's and the counter's own first calls, outside what is measured.
    static_cast<void>(std::chrono::steady_clock::now());
    static_cast<void>(minor_faults());
    if (code || math || tables) populate(code, math, tables);

    constexpr lunisol::Timestamp T2026 = 1782000000;
    timed("first", T2026);
    timed(" century", T2026 + 3155760000);
    timed(" next_day", T2026 + 3155760000 + 86400);
    std::printf("\n");
}
