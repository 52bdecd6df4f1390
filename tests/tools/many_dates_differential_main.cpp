// lunisol_many_dates_differential [threads]: dates_at against one date_at an
// instant, field by field, over some 28 million instants in both kinds of
// month: every hour from 1623 to 3000 at 13.4 degrees east, every minute of
// 2026 at 13.4 and -179.9, and every second of the ten days around the
// hand-over of 1970 at 13.4 and of 1699 at -179.9. Prints the instants that
// differ and how many were compared.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "calendar/lunisol.hpp"
#include "lunisol/lunisol.hpp"

namespace {

using lunisol::CalendarDate;
using lunisol::MonthKind;
using lunisol::Timestamp;

// One run of evenly spaced instants at one longitude: from, from + step and so on, stopping before
// to, which is itself not compared.
struct Sweep {
    const char* what;
    double longitude;
    Timestamp from;
    Timestamp to;
    Timestamp step;
};

// The most instants one job holds, which bounds each worker's memory. main advances by CHUNK steps
// between jobs and compare_chunk stops after CHUNK instants, so both must use this value or the
// jobs would overlap or leave gaps.
constexpr std::size_t CHUNK = 1 << 18;

// Owns the arrays that dates_at fills, one vector a field. Each is sized to n up front because
// dates_at gets only raw pointers and cannot grow them.
struct Columns {
    explicit Columns(std::size_t n)
        : instant(n), year(n), year_since_1970(n), seconds_into_day(n), day_start(n), next_day_start(n),
          month_start(n), year_start(n), month(n), day(n), ten_thousandths(n), days_in_month(n) {}
    std::vector<Timestamp> instant;
    std::vector<std::int64_t> year, year_since_1970, seconds_into_day;
    std::vector<Timestamp> day_start, next_day_start, month_start, year_start;
    std::vector<std::int32_t> month, day, ten_thousandths, days_in_month;

    // The order here is that of DateColumns, not of the vectors above. Several neighbours share a
    // type, so a swapped pair would still compile and show up only as differences. The pointers
    // hold only while this object lives and its vectors keep their size.
    lunisol::DateColumns all() {
        return {instant.data(),        year.data(),           year_since_1970.data(), month.data(),
                day.data(),            ten_thousandths.data(), seconds_into_day.data(), day_start.data(),
                next_day_start.data(), month_start.data(),    days_in_month.data(),  year_start.data()};
    }
    // Gathers row i back into one CalendarDate to compare whole. Longitude and kind have no
    // column, so they come from the caller and cannot themselves show a difference.
    CalendarDate record(std::size_t i, double longitude, MonthKind kind) const {
        return {instant[i],          longitude,    kind,           year[i],           year_since_1970[i],
                month[i],            day[i],       ten_thousandths[i], seconds_into_day[i], day_start[i],
                next_day_start[i],   month_start[i], days_in_month[i], year_start[i]};
    }
};

std::mutex print_lock;

// One chunk of a sweep: the columns of dates_at, then date_at for each.
std::size_t compare_chunk(const Sweep& sweep, MonthKind kind, Timestamp from) {
    std::vector<Timestamp> instants;
    for (Timestamp t = from; t < sweep.to && instants.size() < CHUNK; t += sweep.step) instants.push_back(t);
    Columns columns(instants.size());
    const lunisol::DatesWritten written = lunisol::dates_at(instants.data(), instants.size(), sweep.longitude, kind, columns.all());
    std::size_t differing = 0;
    // A chunk that stops early counts as differing in full, even if some rows were written, so the
    // run cannot end with exit code 0.
    if (written.error || written.written != instants.size()) {
        const std::lock_guard<std::mutex> hold(print_lock);
        std::printf("%s: dates_at stopped at %zu: %s\n", sweep.what, written.written,
                    written.error ? written.error->reason.c_str() : "");
        return instants.size();
    }
    for (std::size_t i = 0; i < instants.size(); ++i) {
        const CalendarDate expected = lunisol::date_at(instants[i], sweep.longitude, kind).value();
        if (columns.record(i, sweep.longitude, kind) != expected) {
            ++differing;
            const std::lock_guard<std::mutex> hold(print_lock);
            std::printf("differs: %s %s instant %lld\n", sweep.what, kind == MonthKind::Solar ? "solar" : "lunar",
                        static_cast<long long>(instants[i]));
        }
    }
    return differing;
}

}  // namespace

int main(int argc, char** argv) {
    const unsigned threads = argc > 1 ? static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10)) : 8;
    // The hand-over instant depends on the longitude, so each is computed at the longitude of the
    // sweep that surrounds it.
    const Timestamp handover_1970 = lunisol::calendar::reference_epoch_start(0, 13.4);
    const Timestamp handover_1699 = lunisol::calendar::reference_epoch_start(-8551872000, -179.9);
    const Sweep sweeps[] = {
        {"every hour, 13.4", 13.4, lunisol::first_placed_instant(13.4).value(), lunisol::END_OF_PLACED_RANGE, 3600},
        {"every minute of 2026, 13.4", 13.4, 1767225600, 1798761600, 60},
        {"every minute of 2026, -179.9", -179.9, 1767225600, 1798761600, 60},
        {"every second around 1970, 13.4", 13.4, handover_1970 - 5 * 86400, handover_1970 + 5 * 86400, 1},
        {"every second around 1699, -179.9", -179.9, handover_1699 - 5 * 86400, handover_1699 + 5 * 86400, 1},
    };
    // Points into sweeps, which must outlive the workers.
    struct Job {
        const Sweep* sweep;
        MonthKind kind;
        Timestamp from;
    };
    std::vector<Job> jobs;
    std::size_t total = 0;
    for (const Sweep& sweep : sweeps) {
        for (const MonthKind kind : {MonthKind::Lunar, MonthKind::Solar}) {
            for (Timestamp from = sweep.from; from < sweep.to; from += static_cast<Timestamp>(CHUNK) * sweep.step) {
                jobs.push_back({&sweep, kind, from});
                // Steps left, rounded up and capped at CHUNK, to match what compare_chunk builds.
                // The minutes of 2026 are 31536000 / 60 = 525600 instants: two jobs of 262144 and
                // a last one of 1312.
                total += static_cast<std::size_t>(std::min<Timestamp>((sweep.to - from + sweep.step - 1) / sweep.step,
                                                                      static_cast<Timestamp>(CHUNK)));
            }
        }
    }
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> differing{0};
    std::vector<std::thread> workers;
    // An argument of 0, or one that is not a number, still gets one worker.
    for (unsigned w = 0; w < std::max(threads, 1u); ++w) {
        workers.emplace_back([&] {
            // The atomic increment hands each index to a single worker; a worker ends when its
            // index passes the last job.
            for (std::size_t j = next++; j < jobs.size(); j = next++) {
                differing += compare_chunk(*jobs[j].sweep, jobs[j].kind, jobs[j].from);
            }
        });
    }
    // The workers use jobs, next and differing by reference, so all must finish before the total
    // is read and main returns.
    for (std::thread& worker : workers) worker.join();
    std::printf("%zu instants, %zu differing\n", total, differing.load());
    return differing == 0 ? 0 : 1;
}
