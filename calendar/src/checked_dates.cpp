// The checked calls on many instants: each instant checked as date_at checks
// it, unless it lies in the run of an instant placed just before, where the
// record is that run's with another time of day.
#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "arguments.hpp"
#include "calendar/lunisol.hpp"
#include "lunisol/lunisol.hpp"
#include "trusted.hpp"

namespace lunisol {

inline namespace v0 {

namespace {

// The runs of the last instants placed at one longitude and kind: a few, so
// that instants that go back and forth between neighbouring days are not
// placed again either.
class RecentRuns {
   public:
    RecentRuns(double longitude_deg, MonthKind kind)
        : longitude_deg_(longitude_deg), kind_(kind), first_(calendar::first_placed_instant(longitude_deg)) {}

    // The run of the instant, or the error date_at gives for it.
    const calendar::detail::DateRun* run_of(Timestamp instant, std::optional<Error>& error) {
        if (latest_ < kept_ && contains(runs_[latest_], instant)) return &runs_[latest_];
        for (std::size_t i = 0; i < kept_; ++i) {
            if (contains(runs_[i], instant)) {
                latest_ = i;
                return &runs_[i];
            }
        }
        if (instant < first_ || instant > LAST_PLACED_INSTANT) {
            error = arguments::check_place_and_instant(instant, longitude_deg_);
            if (error) return nullptr;
        }
        latest_ = kept_ < KEPT ? kept_++ : (latest_ + 1) % KEPT;
        runs_[latest_] = calendar::trusted::date_run(instant, longitude_deg_, kind_);
        return &runs_[latest_];
    }

   private:
    static constexpr std::size_t KEPT = 4;

    static bool contains(const calendar::detail::DateRun& run, Timestamp instant) {
        return run.from <= instant && instant < run.to;
    }

    double longitude_deg_;
    MonthKind kind_;
    Timestamp first_;
    calendar::detail::DateRun runs_[KEPT];
    std::size_t kept_ = 0;
    std::size_t latest_ = 0;
};

template <typename T>
void put(T* column, std::size_t i, T value) {
    if (column != nullptr) column[i] = value;
}

}  // namespace

Result<std::vector<CalendarDate>> dates_at(const Timestamp* instants, std::size_t count, double longitude_deg,
                                           MonthKind kind) {
    if (std::optional<Error> bad = arguments::check_longitude(longitude_deg)) return *bad;
    RecentRuns runs(longitude_deg, kind);
    std::vector<CalendarDate> dates;
    dates.reserve(count);
    std::optional<Error> error;
    for (std::size_t i = 0; i < count; ++i) {
        const calendar::detail::DateRun* run = runs.run_of(instants[i], error);
        if (run == nullptr) {
            error->reason = "instants[" + std::to_string(i) + "]: " + error->reason;
            return *error;
        }
        calendar::detail::set_instant(dates.emplace_back(run->date), instants[i]);
    }
    return dates;
}

DatesWritten dates_at(const Timestamp* instants, std::size_t count, double longitude_deg, MonthKind kind,
                      const DateColumns& columns) {
    if (std::optional<Error> bad = arguments::check_longitude(longitude_deg)) return {0, std::move(bad)};
    RecentRuns runs(longitude_deg, kind);
    DatesWritten written;
    for (std::size_t i = 0; i < count; ++i) {
        const calendar::detail::DateRun* run = runs.run_of(instants[i], written.error);
        if (run == nullptr) return written;
        CalendarDate date = run->date;
        calendar::detail::set_instant(date, instants[i]);
        put(columns.instant, i, date.instant);
        put(columns.year, i, date.year);
        put(columns.year_since_1970, i, date.year_since_1970);
        put(columns.month, i, date.month);
        put(columns.day, i, date.day);
        put(columns.ten_thousandths, i, date.ten_thousandths);
        put(columns.seconds_into_day, i, date.seconds_into_day);
        put(columns.day_start, i, date.day_start);
        put(columns.next_day_start, i, date.next_day_start);
        put(columns.month_start, i, date.month_start);
        put(columns.days_in_month, i, date.days_in_month);
        put(columns.year_start, i, date.year_start);
        written.written = i + 1;
    }
    return written;
}

}  // namespace v0

}  // namespace lunisol
