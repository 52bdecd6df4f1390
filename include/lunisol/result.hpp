// Errors and results: what every checked call answers, a value or an Error
// with a code and a reason written for people.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#if !defined(NDEBUG)
#include <cstdio>
#include <cstdlib>
#endif

#include "lunisol/base.hpp"

namespace lunisol {

// The names of one version of the interface: a program built against
// another major version does not link with this one.
inline namespace v0 {

enum class ErrorCode : std::uint8_t {
    InstantBeforeRange,   // before the first instant placed at the longitude
    InstantAfterRange,    // after LAST_PLACED_INSTANT
    InvalidLongitude,     // not finite, or outside [-180, 180]
    InvalidLatitude,      // not finite, or outside [-90, 90]
    UnreadableDate,       // a text that is not a date (or an instant) of the form read
    NoSuchDate,           // a date, or a time of that date, that the calendar never writes
    ReversedRange,        // an end of a range before its start
};

struct Error {
    ErrorCode code = ErrorCode::UnreadableDate;
    // For people, one line of printable ASCII, such as "longitude 540 is
    // not a number of degrees in [-180, 180]"; a text that was given is
    // shown with any other byte as \xNN, cut after 40 bytes, and between
    // double quotes when it could not be read.
    std::string reason;
};

// A stable lower-case name of each code, for data formats and other
// languages: "instant_before_range", "instant_after_range",
// "invalid_longitude", "invalid_latitude", "unreadable_date", "no_such_date",
// "reversed_range".
[[nodiscard]] LUNISOL_API std::string_view error_code_name(ErrorCode code);

// Equal records hold equal fields; doubles compare as doubles (a NaN
// longitude is equal to nothing).
[[nodiscard]] LUNISOL_API bool operator==(const Error& a, const Error& b);
[[nodiscard]] inline bool operator!=(const Error& a, const Error& b) { return !(a == b); }

// What Result::value() throws when the result holds an Error, as
// std::expected::value() throws std::bad_expected_access: the Error it held,
// and its reason as what().
class LUNISOL_API BadResultAccess : public std::exception {
public:
    explicit BadResultAccess(Error error) : error_(std::move(error)) {}
    const Error& error() const noexcept { return error_; }
    const char* what() const noexcept override { return error_.reason.c_str(); }

private:
    Error error_;
};

template <typename T>
class Result;

namespace detail {
template <typename T>
using remove_cvref_t = std::remove_cv_t<std::remove_reference_t<T>>;
template <typename T>
struct is_result : std::false_type {};
template <typename T>
struct is_result<Result<T>> : std::true_type {};
}  // namespace detail

// A value or the Error that took its place, read as a std::expected is:
//   - ok(), has_value() and the bool conversion tell which it holds;
//   - value() gives the value, and throws BadResultAccess when there is none;
//   - *result and result-> give the value unchecked: reading them on an
//     error is a fault of the caller, which ends the program with a message
//     in builds without NDEBUG;
//   - error() gives the Error, likewise only when there is no value;
//   - and_then(f) gives f(value), itself a Result (of any value type), or
//     the Error; transform(f) the Result of f(value), or the Error;
//     or_else(f) the value, or f(error), itself a Result<T>;
//     transform_error(f) the value, or the Error that f(error) makes of the
//     Error (a Result's error is always an Error, so f gives one). Each
//     calls f only on its side, and moves from an rvalue Result;
//   - == compares with another Result (a value with a value, an Error with
//     an Error), with a value (only a Result holding a value equal to it),
//     or with an Error (only a Result holding an equal Error).
// So that a chain reads as one expression:
//   lunisol::read_date(text)
//       .and_then([](const DateName& name) { return lunisol::instant_of(name, 13.4); })
//       .transform([](Timestamp t) { return lunisol::utc_text(t); })
//       .value_or("never");
template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : content_(std::move(value)) {}
    Result(Error error) : content_(std::move(error)) {}

    [[nodiscard]] bool ok() const noexcept { return content_.index() == 0; }
    [[nodiscard]] bool has_value() const noexcept { return ok(); }
    explicit operator bool() const noexcept { return ok(); }

    const T& value() const& {
        if (!ok()) throw_bad_access();
        return *std::get_if<0>(&content_);
    }
    T& value() & {
        if (!ok()) throw_bad_access();
        return *std::get_if<0>(&content_);
    }
    T&& value() && {
        if (!ok()) throw_bad_access();
        return std::move(*std::get_if<0>(&content_));
    }
    const T& operator*() const& noexcept { return *checked_value("operator*"); }
    T& operator*() & noexcept { return *checked_value("operator*"); }
    const T* operator->() const noexcept { return checked_value("operator->"); }
    T* operator->() noexcept { return checked_value("operator->"); }
    [[nodiscard]] T value_or(T fallback) const& { return ok() ? *std::get_if<0>(&content_) : std::move(fallback); }

    [[nodiscard]] const Error& error() const& noexcept {
        expect(!ok(), "error() on a value");
        return *std::get_if<1>(&content_);
    }
    [[nodiscard]] Error& error() & noexcept {
        expect(!ok(), "error() on a value");
        return *std::get_if<1>(&content_);
    }
    [[nodiscard]] Error&& error() && noexcept {
        expect(!ok(), "error() on a value");
        return std::move(*std::get_if<1>(&content_));
    }
    [[nodiscard]] const Error&& error() const&& noexcept {
        expect(!ok(), "error() on a value");
        return std::move(*std::get_if<1>(&content_));
    }

    template <typename F>
    auto and_then(F&& f) & { return and_then_of(*this, std::forward<F>(f)); }
    template <typename F>
    auto and_then(F&& f) const& { return and_then_of(*this, std::forward<F>(f)); }
    template <typename F>
    auto and_then(F&& f) && { return and_then_of(std::move(*this), std::forward<F>(f)); }
    template <typename F>
    auto and_then(F&& f) const&& { return and_then_of(std::move(*this), std::forward<F>(f)); }

    template <typename F>
    auto transform(F&& f) & { return transform_of(*this, std::forward<F>(f)); }
    template <typename F>
    auto transform(F&& f) const& { return transform_of(*this, std::forward<F>(f)); }
    template <typename F>
    auto transform(F&& f) && { return transform_of(std::move(*this), std::forward<F>(f)); }
    template <typename F>
    auto transform(F&& f) const&& { return transform_of(std::move(*this), std::forward<F>(f)); }

    template <typename F>
    Result or_else(F&& f) & { return or_else_of(*this, std::forward<F>(f)); }
    template <typename F>
    Result or_else(F&& f) const& { return or_else_of(*this, std::forward<F>(f)); }
    template <typename F>
    Result or_else(F&& f) && { return or_else_of(std::move(*this), std::forward<F>(f)); }
    template <typename F>
    Result or_else(F&& f) const&& { return or_else_of(std::move(*this), std::forward<F>(f)); }

    template <typename F>
    Result transform_error(F&& f) & { return transform_error_of(*this, std::forward<F>(f)); }
    template <typename F>
    Result transform_error(F&& f) const& { return transform_error_of(*this, std::forward<F>(f)); }
    template <typename F>
    Result transform_error(F&& f) && { return transform_error_of(std::move(*this), std::forward<F>(f)); }
    template <typename F>
    Result transform_error(F&& f) const&& { return transform_error_of(std::move(*this), std::forward<F>(f)); }

private:
    // The value or the Error held, as the Result is: a reference of the
    // same constness, an rvalue for an rvalue. Only for the side held.
    template <typename Self>
    static decltype(auto) held_value(Self&& self) noexcept {
        auto& value = *std::get_if<0>(&self.content_);
        if constexpr (std::is_lvalue_reference_v<Self>) {
            return (value);
        } else {
            return std::move(value);
        }
    }
    template <typename Self>
    static decltype(auto) held_error(Self&& self) noexcept {
        auto& error = *std::get_if<1>(&self.content_);
        if constexpr (std::is_lvalue_reference_v<Self>) {
            return (error);
        } else {
            return std::move(error);
        }
    }

    template <typename Self, typename F>
    static auto and_then_of(Self&& self, F&& f) {
        using Next = detail::remove_cvref_t<std::invoke_result_t<F, decltype(held_value(std::forward<Self>(self)))>>;
        static_assert(detail::is_result<Next>::value, "the function of and_then gives a lunisol::Result");
        if (self.ok()) return std::invoke(std::forward<F>(f), held_value(std::forward<Self>(self)));
        return Next(held_error(std::forward<Self>(self)));
    }

    template <typename Self, typename F>
    static auto transform_of(Self&& self, F&& f) {
        using Value = std::remove_cv_t<std::invoke_result_t<F, decltype(held_value(std::forward<Self>(self)))>>;
        static_assert(!std::is_void_v<Value> && !std::is_same_v<Value, Error> && !std::is_reference_v<Value>,
                      "the function of transform gives a value that a lunisol::Result can hold");
        if (self.ok()) return Result<Value>(std::invoke(std::forward<F>(f), held_value(std::forward<Self>(self))));
        return Result<Value>(held_error(std::forward<Self>(self)));
    }

    template <typename Self, typename F>
    static Result or_else_of(Self&& self, F&& f) {
        using Other = detail::remove_cvref_t<std::invoke_result_t<F, decltype(held_error(std::forward<Self>(self)))>>;
        static_assert(std::is_same_v<Other, Result>, "the function of or_else gives a Result of the same type");
        if (self.ok()) return Result(held_value(std::forward<Self>(self)));
        return std::invoke(std::forward<F>(f), held_error(std::forward<Self>(self)));
    }

    template <typename Self, typename F>
    static Result transform_error_of(Self&& self, F&& f) {
        using Other = std::remove_cv_t<std::invoke_result_t<F, decltype(held_error(std::forward<Self>(self)))>>;
        static_assert(std::is_same_v<Other, Error>, "the function of transform_error gives a lunisol::Error");
        if (self.ok()) return Result(held_value(std::forward<Self>(self)));
        return Result(std::invoke(std::forward<F>(f), held_error(std::forward<Self>(self))));
    }

    template <typename U>
    friend class Result;
    template <typename A, typename B>
    friend bool operator==(const Result<A>& a, const Result<B>& b);

    [[noreturn]] void throw_bad_access() const {
#if defined(__cpp_exceptions) || defined(__EXCEPTIONS)
        throw BadResultAccess(*std::get_if<1>(&content_));
#else
        std::abort();
#endif
    }

    static void expect([[maybe_unused]] bool holds, [[maybe_unused]] const char* what) noexcept {
#if !defined(NDEBUG)
        if (!holds) {
            std::fprintf(stderr, "lunisol::Result: %s\n", what);
            std::abort();
        }
#endif
    }

    const T* checked_value(const char* what) const noexcept {
        expect(ok(), what);
        return std::get_if<0>(&content_);
    }
    T* checked_value(const char* what) noexcept {
        expect(ok(), what);
        return std::get_if<0>(&content_);
    }

    std::variant<T, Error> content_;
};

template <typename A, typename B>
[[nodiscard]] bool operator==(const Result<A>& a, const Result<B>& b) {
    if (a.ok() != b.ok()) return false;
    if (a.ok()) return *std::get_if<0>(&a.content_) == *std::get_if<0>(&b.content_);
    return *std::get_if<1>(&a.content_) == *std::get_if<1>(&b.content_);
}
template <typename A, typename B>
[[nodiscard]] bool operator!=(const Result<A>& a, const Result<B>& b) {
    return !(a == b);
}

template <typename T, typename U,
          typename = std::enable_if_t<!detail::is_result<U>::value && !std::is_same_v<U, Error>>>
[[nodiscard]] bool operator==(const Result<T>& result, const U& value) {
    return result.ok() && result.value() == value;
}
template <typename T, typename U,
          typename = std::enable_if_t<!detail::is_result<U>::value && !std::is_same_v<U, Error>>>
[[nodiscard]] bool operator!=(const Result<T>& result, const U& value) {
    return !(result == value);
}
template <typename T>
[[nodiscard]] bool operator==(const Result<T>& result, const Error& error) {
    return !result.ok() && result == Result<T>(error);
}
template <typename T>
[[nodiscard]] bool operator!=(const Result<T>& result, const Error& error) {
    return !(result == error);
}
#if __cplusplus < 202002L
// C++20 finds these by reversing the operands of the ones above.
template <typename T, typename U,
          typename = std::enable_if_t<!detail::is_result<U>::value && !std::is_same_v<U, Error>>>
[[nodiscard]] bool operator==(const U& value, const Result<T>& result) {
    return result == value;
}
template <typename T, typename U,
          typename = std::enable_if_t<!detail::is_result<U>::value && !std::is_same_v<U, Error>>>
[[nodiscard]] bool operator!=(const U& value, const Result<T>& result) {
    return !(result == value);
}
template <typename T>
[[nodiscard]] bool operator==(const Error& error, const Result<T>& result) {
    return result == error;
}
template <typename T>
[[nodiscard]] bool operator!=(const Error& error, const Result<T>& result) {
    return !(result == error);
}
#endif

}  // namespace v0

}  // namespace lunisol
