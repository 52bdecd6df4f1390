// liblunisol.so in a program whose operator new fails: from the n-th
// allocation of a call on, for n = 1, 2, ... until the call needs no more,
// every allocation is refused. The call must then throw std::bad_alloc, or
// answer as it does with memory; the program must not end; and once memory
// is back the same call answers as before, so that nothing the library
// keeps between calls was left half made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "lunisol/lunisol.hpp"

namespace {

// Allocations still granted before the refusals begin; negative, never.
long granted = -1;
bool refused = false;

}  // namespace

void* operator new(std::size_t size) {
    if (granted == 0) {
        refused = true;
        throw std::bad_alloc();
    }
    if (granted > 0) --granted;
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace lunisol {
namespace {

// Runs the call with `allowed` allocations granted and every later one
// refused; the test's own allocations, outside, are never refused.
template <typename Call>
auto with_allocations(long allowed, Call&& call) {
    struct Restore {
        ~Restore() { granted = -1; }
    } restore;
    refused = false;
    granted = allowed;
    return call();
}

template <typename T>
bool same(const Result<T>& a, const Result<T>& b) {
    if (a.ok() != b.ok()) return false;
    return a.ok() ? a.value() == b.value() : a.error() == b.error();
}
template <typename T>
bool same(const T& a, const T& b) {
    return a == b;
}

// Gives the number of refusals that ended the call in std::bad_alloc.
template <typename Call>
int sweep(const char* name, Call&& call) {
    SCOPED_TRACE(name);
    const auto expected = call();
    int thrown = 0;
    for (long allowed = 0;; ++allowed) {
        SCOPED_TRACE("allocations granted: " + std::to_string(allowed));
        bool finished = false;
        try {
            const auto answer = with_allocations(allowed, call);
            EXPECT_TRUE(same(answer, expected)) << "an answer under refusals differs";
            finished = !refused;
        } catch (const std::bad_alloc&) {
            EXPECT_TRUE(refused);
            ++thrown;
        }
        EXPECT_TRUE(same(call(), expected)) << "the call answers otherwise after the refusals";
        if (finished || testing::Test::HasFailure() || allowed > 100000) break;
    }
    return thrown;
}

TEST(FailingNew, EveryCallThrowsBadAllocAndTheCallerGoesOn) {
    const Timestamp t = 1700000000;
    const CalendarDate date = date_at(t, 13.4).value();
    std::vector<Timestamp> instants;
    for (Timestamp i = 0; i < 200; ++i) instants.push_back(t + i * 40000);

    // Each of these needs memory for its answer or its reason.
    EXPECT_GT(sweep("day_events", [&] { return day_events(t, 13.4, 52.5, RiseSet::Precise); }), 0);
    EXPECT_GT(sweep("month_starts", [&] { return month_starts_between(t, t + 400 * 86400, -74.01); }), 0);
    EXPECT_GT(sweep("months_of_year", [&] { return months_of_year(date); }), 0);
    EXPECT_GT(sweep("month_grid", [&] { return month_grid(date); }), 0);
    EXPECT_GT(sweep("month_days", [&] { return month_days(date, 30); }), 0);
    EXPECT_GT(sweep("phases_between", [&] { return phases_between(t, t + 90 * 86400); }), 0);
    EXPECT_GT(sweep("dates_at", [&] { return dates_at(instants, 100.25, MonthKind::Solar); }), 0);
    EXPECT_GT(sweep("format_date", [&] { return format_date("%h%y-%m-%d %c:%b and some more text", t, 13.4); }), 0);
    EXPECT_GT(sweep("instant_of's reason", [&] { return instant_of("0123-13-01 97:39", 13.4); }), 0);
    EXPECT_GT(sweep("read_instant's reason", [&] { return read_instant("3001-01-01", 13.4); }), 0);
    EXPECT_GT(sweep("date_at's reason", [&] { return date_at(-20000000000, 13.4); }), 0);
    EXPECT_GT(sweep("utc_text", [&] { return utc_text(-99999999999999); }), 0);
}

}  // namespace
}  // namespace lunisol
