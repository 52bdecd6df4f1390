// The public header as a C++17 or a C++20 program includes it, over
// liblunisol.so: Result read as std::expected is, and in C++20 the calls
// for std::chrono's instants and dates. Built once in each standard.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <utility>

#include "lunisol/lunisol.hpp"

namespace lunisol {
namespace {

// A reason text shared with the differently coded Error in the comparison test, so that there the
// code alone tells the two apart.
const Error NOT_A_DATE{ErrorCode::UnreadableDate, "\"x\" is not a date"};

// Each call of these two helpers returns a fresh temporary, so the chains below start from an
// rvalue and no step can spoil the input of the next.
Result<DateName> a_date() { return read_date("0123-11-01"); }
Result<DateName> no_date() { return read_date("x"); }

TEST(Results, ChainAsExpectedDoes) {
    // A running total for the whole test, never reset: after each step it shows whether the
    // callable ran, so moving a step changes the counts expected after it.
    int called = 0;
    const auto instant = [&](const DateName& name) {
        ++called;
        return instant_of(name, 13.4);
    };
    // and_then: f's own Result, of another type, or the Error untouched.
    EXPECT_EQ(a_date().and_then(instant), instant_of("0123-11-01", 13.4));
    EXPECT_EQ(called, 1);
    EXPECT_EQ(no_date().and_then(instant).error().code, ErrorCode::UnreadableDate);
    EXPECT_EQ(no_date().and_then(instant).error(), no_date().error());
    // Still 1: the two failed reads above skipped the callable.
    EXPECT_EQ(called, 1);
    // and f's Error, when f fails.
    EXPECT_EQ(read_date("0123-13-01").and_then(instant).error().code, ErrorCode::NoSuchDate);
    // The count rises because 0123-13-01 passes read_date, which checks no month 13; it is
    // instant_of, inside the callable, that answers NoSuchDate.
    EXPECT_EQ(called, 2);

    // transform: f's value in a Result, or the Error untouched.
    const Result<std::string> text = a_date().transform([](const DateName& name) { return write_date(name); });
    EXPECT_EQ(text, std::string("0123-11-01"));
    // The callable returns an int, so this is a Result of another type than no_date() gives, yet
    // it must carry the same Error. The count staying at 2 shows that the callable did not run.
    EXPECT_EQ(no_date().transform([&](const DateName&) { return ++called; }), no_date().error());
    EXPECT_EQ(called, 2);

    // or_else: the value untouched, or f's Result for the Error.
    const auto recover = [&](const Error& error) {
        ++called;
        // Both arms are spelled out as Result<DateName> because a DateName and an Error have no
        // common type for the conditional.
        return error.code == ErrorCode::UnreadableDate ? Result<DateName>(DateName{127, 0, 0, {}})
                                                       : Result<DateName>(error);
    };
    EXPECT_EQ(a_date().or_else(recover), a_date().value());
    EXPECT_EQ(called, 2);
    EXPECT_EQ(no_date().or_else(recover), (DateName{127, 0, 0, {}}));
    EXPECT_EQ(called, 3);

    // transform_error: the value untouched, or the Error f makes.
    const auto prefixed = [](Error error) {
        // The parameter is taken by value, so the prefix goes onto this copy; the code stays as it
        // was and only the reason changes.
        error.reason = "date: " + error.reason;
        return error;
    };
    EXPECT_EQ(a_date().transform_error(prefixed), a_date());
    EXPECT_EQ(no_date().transform_error(prefixed).error(),
              (Error{ErrorCode::UnreadableDate, "date: " + no_date().error().reason}));
}

TEST(Results, AnRvalueResultMovesWhatItHolds) {
    // An rvalue Result hands f an rvalue, which a function taking only
    // rvalues accepts.
    const auto length = [](std::string&& text) { return text.size(); };
    // The text is the year alone, "0123", hence 4. The std::size_t matches what the callable
    // returns.
    EXPECT_EQ(format_date("%h%y", 1700000000, 13.4).transform(length), std::size_t{4});
    const auto again = [](Error&& error) { return Result<std::string>(std::move(error)); };
    EXPECT_EQ(format_date("%h%y", 1700000000, 540).or_else(again).error().code, ErrorCode::InvalidLongitude);

    Result<DateName> failed = no_date();
    // decltype does not evaluate its operand, so nothing has been moved out of failed yet.
    static_assert(std::is_same_v<decltype(std::move(failed).error()), Error&&>);
    static_assert(std::is_same_v<decltype(failed.error()), Error&>);
    // This is the one real move out of failed; its Error is moved-from afterwards, so only taken
    // is read below.
    const Error taken = std::move(failed).error();
    EXPECT_EQ(taken.code, ErrorCode::UnreadableDate);
}

TEST(Results, CompareAsExpectedDoes) {
    const Result<Timestamp> one = Timestamp{1};
    // A separate object with the same value, so that equality must come from what is held and not
    // from identity.
    const Result<Timestamp> other_one = Timestamp{1};
    const Result<Timestamp> two = Timestamp{2};
    const Result<Timestamp> failed = NOT_A_DATE;
    const Result<Timestamp> failed_otherwise = Error{ErrorCode::NoSuchDate, "\"x\" is not a date"};
    // equal is worked out while the table is built; the loop only compares it with expected and
    // names the case that differs.
    struct Case {
        const char* what;
        bool equal;
        bool expected;
    };
    const Case cases[] = {
        {"equal values", one == other_one, true},
        {"other values", one == two, false},
        {"a value and an Error", one == failed, false},
        {"an Error and a value", failed == one, false},
        {"equal Errors", failed == Result<Timestamp>(NOT_A_DATE), true},
        {"Errors of other codes", failed == failed_otherwise, false},
        {"Results of two types", Result<std::int32_t>(1) == one, true},
        {"with its value", one == Timestamp{1}, true},
        {"with another value", one == Timestamp{2}, false},
        {"a value with a Result", Timestamp{1} == one, true},
        {"an Error with a value", failed == Timestamp{1}, false},
        {"with its Error", failed == NOT_A_DATE, true},
        {"an Error with a Result", NOT_A_DATE == failed, true},
        {"a value with an Error", one == NOT_A_DATE, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.equal, c.expected) << c.what;
    }
    // C++17 derives neither != from == nor a comparison with its operands swapped, so these forms
    // need checks of their own.
    EXPECT_TRUE(one != two);
    EXPECT_TRUE(one != NOT_A_DATE);
    EXPECT_TRUE(Timestamp{2} != one);
    EXPECT_FALSE(failed != NOT_A_DATE);
}

#if __cplusplus >= 202002L
using namespace std::chrono;
using namespace std::chrono_literals;

TEST(Chrono, InstantsAreTheSecondTheyAreIn) {
    struct Case {
        const char* what;
        Timestamp got;
        Timestamp expected;
    };
    // Parts of a second go to the second at or before them: -1500 ms is -1.5 s and gives -2, where
    // truncation would give -1. Counts too large for a Timestamp stop at its nearest limit instead
    // of wrapping.
    const Case cases[] = {
        {"seconds", to_timestamp(sys_seconds(1700000000s)), 1700000000},
        {"milliseconds, toward the past", to_timestamp(sys_time<milliseconds>(-1ms)), -1},
        {"nanoseconds", to_timestamp(sys_time<nanoseconds>(1700000000999999999ns)), 1700000000},
        {"days", to_timestamp(sys_days(2023y / November / 14)), 1699920000},
        {"minutes", to_timestamp(sys_time<minutes>(-1min)), -60},
        {"milliseconds in an int", to_timestamp(sys_time<duration<int, std::milli>>(duration<int, std::milli>(-1500))),
         -2},
        {"picoseconds", to_timestamp(sys_time<duration<long long, std::pico>>(duration<long long, std::pico>(-1))), -1},
        {"days beyond the range", to_timestamp(sys_days(days(std::numeric_limits<days::rep>::max()))),
         std::numeric_limits<Timestamp>::max()},
        {"hours before it", to_timestamp(sys_time<hours>(hours(std::numeric_limits<hours::rep>::min()))),
         std::numeric_limits<Timestamp>::min()},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
    // As a static_assert this also requires both conversions to work in constant expressions.
    static_assert(to_timestamp(to_sys_seconds(-5)) == -5);
}

TEST(Chrono, CallsAnswerAsForTheirSecond) {
    // The clock is read once, since two readings could fall in different seconds and give
    // different dates.
    const auto now = system_clock::now();
    EXPECT_EQ(date_at(now, 13.4), date_at(to_timestamp(now), 13.4));
    // One millisecond short of the next second: a call that rounded to the nearest would work with
    // 1700000001 and differ from the integer calls below.
    const sys_time<milliseconds> t = sys_seconds(1700000000s) + 999ms;
    EXPECT_EQ(date_at(t, 13.4, MonthKind::Solar), date_at(1700000000, 13.4, MonthKind::Solar));
    EXPECT_EQ(format_date("%h%y-%m-%d %c:%b", t, 13.4), std::string("0123-11-01 97:39"));
    EXPECT_EQ(utc_text(t), "2023-11-14T22:13:20Z");
    EXPECT_EQ(solar_noon(t, 13.4), to_sys_seconds(solar_noon(1700000000, 13.4).value()));
    // At 13.4 degrees, four minutes a degree, local mean time is 53 min 36 s ahead of UTC:
    // 22:13:20 becomes 23:06:56, still 14 November.
    EXPECT_EQ(local_mean_date(t, 13.4), 2023y / November / 14);
    EXPECT_EQ(day_events(t, 13.4, 52.5), day_events(1700000000, 13.4, 52.5));
    EXPECT_EQ(month_starts_between(sys_days(2027y / January / 1), sys_days(2028y / January / 1), -74.01),
              month_starts_between(1798761600, 1830297600, -74.01));
    EXPECT_EQ(year_starts_between(sys_days(2000y / January / 1), sys_days(2030y / January / 1), 0).value().size(),
              std::size_t{30});
    // The end of the range keeps the 999 ms of t, so both ends must drop their fraction to match
    // the integer call.
    EXPECT_EQ(phases_between(t, t + days(30)), phases_between(1700000000, 1700000000 + 30 * 86400));
    EXPECT_EQ(seasons_between(t, t + days(365)), seasons_between(1700000000, 1700000000 + 365 * 86400));
    EXPECT_EQ(sun_crossings(t, 13.4, 52.5, SunAltitude::CivilTwilight),
              sun_crossings(1700000000, 13.4, 52.5, SunAltitude::CivilTwilight));
    EXPECT_EQ(moon_illumination(t), moon_illumination(1700000000));
    EXPECT_EQ(sky_position(t, 13.4, 52.5, Body::Moon), sky_position(1700000000, 13.4, 52.5, Body::Moon));
    // Milliseconds given as milliseconds are the instant they name: no hint.
    EXPECT_EQ(date_at(sys_time<milliseconds>(1700000000123ms), 0), date_at(1700000000, 0));
    // Beyond the range, the integer call's error.
    EXPECT_EQ(date_at(sys_days(days(std::numeric_limits<days::rep>::max())), 0).error().code,
              ErrorCode::InstantAfterRange);
}

TEST(Chrono, GregorianDatesConvert) {
    const GregorianDate date{2023, 11, 14};
    EXPECT_EQ(to_year_month_day(date), 2023y / November / 14);
    EXPECT_EQ(to_sys_days(date), sys_days(2023y / November / 14));
    EXPECT_EQ(to_gregorian_date(2023y / November / 14), date);
    // Fifty days from 14 November 2023 lead to 3 January 2024, so the sum crosses a month and a
    // year on both sides.
    EXPECT_EQ(to_gregorian_date(sys_days(2023y / November / 14) + days(50)), add_days(date, 50));
    EXPECT_EQ(gregorian_text(1622y / December / 30), "1622-12-30");
    // What chrono cannot hold is not ok(), not another date.
    const GregorianDate cannot[] = {{100000, 1, 1}, {-100000, 1, 1}, {2023, 13, 1}, {2023, -255, 1}, {2023, 2, 300}};
    // Plain narrowing would turn some of these into real dates: year 100000 wraps to -31072 in
    // sixteen bits, and month -255 to 1 in eight. Month 13 fits, but names no month.
    for (const GregorianDate& d : cannot) {
        EXPECT_FALSE(to_year_month_day(d).ok()) << d.year << "-" << d.month << "-" << d.day;
    }
}
#endif

}  // namespace
}  // namespace lunisol
