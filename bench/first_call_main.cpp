// The first calls of a process against later ones: the wall time and the
// page faults of date_at at an instant of 2026, then of one a century
// later (nothing kept for it yet, the code already warm), then of one the
// day after (its series kept). Prints one line:
//   first US FAULTS century US FAULTS next_day US FAULTS
// bench/first_call.sh takes medians over many processes.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>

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

}  // namespace

int main() {
    constexpr lunisol::Timestamp T2026 = 1782000000;
    timed("first", T2026);
    timed(" century", T2026 + 3155760000);
    timed(" next_day", T2026 + 3155760000 + 86400);
    std::printf("\n");
}
