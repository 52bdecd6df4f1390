// What the pieces of lunisol._lunisol share: the objects kept for the life
// of the interpreter, the readers of Python values into the library's
// arguments, the writers of its answers, and the Date type.
//
// Every reader refuses a value of the wrong kind with a TypeError and a
// value of the right kind that names no argument (NaN, NaT) with a
// ValueError; a failure the library reports becomes lunisol.Error, a
// ValueError. They throw py::error_already_set with the Python error set,
// or a pybind11 builtin exception, for the module's calls to turn into a
// raised exception at their edge.
#pragma once

#include <Python.h>
#include <pybind11/pybind11.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <new>
#include <string>
#include <span>
#include <string_view>
#include <vector>

#include "lunisol/lunisol.hpp"

namespace lunisol::python {

namespace py = pybind11;

// Objects the module keeps for the life of the interpreter; never released,
// since the interpreter may already be gone when static destructors run.
struct Shared {
    PyObject* epoch = nullptr;             // 1970-01-01T00:00:00+00:00
    PyObject* error_type = nullptr;        // lunisol.Error
    PyObject* event_type = nullptr;        // lunisol.Event
    PyObject* month_start_type = nullptr;  // lunisol.MonthStart
    PyObject* sun_crossings_type = nullptr;      // lunisol.SunCrossings
    PyObject* moon_illumination_type = nullptr;  // lunisol.MoonIllumination
    PyObject* sky_position_type = nullptr;       // lunisol.SkyPosition
    PyTypeObject* date_type = nullptr;     // lunisol.Date
    PyObject* restore_date = nullptr;      // lunisol._lunisol._restore_date, which unpickles a Date
    PyObject* real_type = nullptr;         // numbers.Real
    PyObject* mapping_type = nullptr;      // collections.abc.Mapping
    PyObject* set_type = nullptr;          // collections.abc.Set
    Timestamp earliest_placed = 0;         // the first instant placed at any longitude
};
extern Shared shared;

// Where a value came from, for the start of a message: "instants[3]: " for
// an element of a sequence, "" for an argument of its own.
struct Where {
    const char* sequence = nullptr;
    Py_ssize_t index = 0;

    std::string prefix() const;
};

// Raises lunisol.Error(reason) with its code, the reason prefixed by where
// the failing value came from.
[[noreturn]] void raise_error(const Error& error, std::string_view prefix = {});
[[noreturn]] void raise_type_error(const std::string& message);
[[noreturn]] void raise_value_error(const std::string& message);

template <typename T>
T checked(Result<T> result, std::string_view prefix = {}) {
    if (!result) raise_error(result.error(), prefix);
    return std::move(result).value();
}

// The body of a call made from Python, its answer handed back as a new
// reference; an exception thrown out of it is raised in Python instead.
template <typename Body>
PyObject* guarded(Body&& body) noexcept {
    try {
        return body().release().ptr();
    } catch (py::error_already_set& error) {
        error.restore();
    } catch (const py::builtin_exception& error) {
        error.set_error();
    } catch (const std::bad_alloc&) {
        PyErr_NoMemory();
    } catch (const std::exception& error) {
        PyErr_SetString(PyExc_SystemError, error.what());
    }
    return nullptr;
}

// The type's name as Python code writes it ("int", "NaTType").
std::string type_name(PyObject* value);

// A module that Python code has already imported, or none: the readers ask
// about NumPy and pandas types only when the caller could hold one, and
// never import them themselves.
py::object loaded_module(const char* name);
bool is_instance(PyObject* value, const py::object& module, const char* type);

// Arguments.

// A longitude or latitude: a real number (int, float, a NumPy number,
// fractions.Fraction; not bool). An int too large for a double is an
// infinity, which the library refuses as no place.
double read_degrees(PyObject* value, const char* name);
// True or False (or a NumPy bool), nothing else.
bool read_flag(PyObject* value, const char* name);
// A str as UTF-8, valid while the str lives; a str that UTF-8 cannot encode
// (a lone surrogate) is a UnicodeEncodeError that says which argument.
std::string_view read_text(PyObject* value, const char* name);
// A date as a tuple (year, month, day) or (year, month, day, ten_thousandths).
DateName read_date_name(PyObject* value);

// The place of a str among the names; a TypeError for anything but a str,
// a ValueError that lists the names for another str.
std::size_t read_name(PyObject* value, const char* argument, std::span<const std::string_view> names);

// The library's names of the kinds of month, of the ways of finding rises
// and sets and of the Sun's altitudes, in the order of their enums.
inline const std::array<std::string_view, 2> MONTH_KIND_NAMES = {month_kind_name(MonthKind::Lunar),
                                                                 month_kind_name(MonthKind::Solar)};
inline const std::array<std::string_view, 2> RISE_SET_NAMES = {rise_set_name(RiseSet::OneStep),
                                                               rise_set_name(RiseSet::Precise)};
inline const std::array<std::string_view, 4> SUN_ALTITUDE_NAMES = {
    sun_altitude_name(SunAltitude::SunriseSunset), sun_altitude_name(SunAltitude::CivilTwilight),
    sun_altitude_name(SunAltitude::NauticalTwilight), sun_altitude_name(SunAltitude::AstronomicalTwilight)};

// A choice given by its name, or by the flag that named it before
// (solar=, precise=): that one warns that it is deprecated, and giving both
// is a TypeError. Neither given (a null handle each) is the first choice.
// The warning is for the code `stack_level` frames up: 1, the caller of the
// module's call; 2 when a function of the package stands between them.
MonthKind read_month_kind(PyObject* kind, PyObject* solar, int stack_level = 1);
RiseSet read_rise_set(PyObject* rise_set, PyObject* precise);

// Instants.

// An instant read from a Python value, and whether it was given as a number
// of seconds (so that one too large may have been meant in milliseconds).
struct Instant {
    Timestamp seconds = 0;
    bool number = false;
};

// One instant: an int of Unix seconds (or anything with __index__), a float
// of Unix seconds (truncated toward zero), an aware datetime.datetime (or
// pandas.Timestamp; microseconds dropped toward the past), or a
// numpy.datetime64 of any unit (dropped toward the past to the second).
Instant read_instant(PyObject* value, const Where& where = {});

// The instants of a sequence, a NumPy array of integers, floats, datetime64
// or objects, a pandas Series or Index, or any other iterable of instants.
struct Instants {
    // The seconds read, unless they are those of a contiguous int64 array,
    // which are read where they are (`borrowed` keeps the array alive).
    std::vector<Timestamp> seconds;
    py::object borrowed;
    std::span<const Timestamp> borrowed_seconds;
    // Read one by one: the elements, held for the life of the read so that
    // no code run while reading can free them, and for error messages.
    py::object elements;
    // Whether all were numbers of seconds, when not read one by one.
    bool numbers = false;

    bool number_at(std::size_t index) const;
    std::span<const Timestamp> all() const { return borrowed ? borrowed_seconds : std::span<const Timestamp>(seconds); }
};
Instants read_instants(PyObject* values);

// The error as the library gives it, whose reason holds a hint when the
// instant lies outside the placed range but would lie inside it read as
// milliseconds, microseconds or nanoseconds; without that hint when the
// instant was not a number (a datetime has its unit).
Error with_unit_hint(Error error, std::initializer_list<Instant> instants);

// The datetime C API, here alone, for the readers and writers below: loads
// it and makes the epoch.
void import_datetime();
bool is_datetime(PyObject* value);
// The zone of the instants a call returns, from its tz argument: none (a
// null handle) for None, which keeps them in UTC; a tzinfo as it is; a str
// as the name of a zone of the system's database, by zoneinfo.ZoneInfo
// (whose errors, for a name it does not know, are raised as they are).
py::object read_zone(PyObject* value);
// An aware datetime in UTC, or in the zone when one is given; and a
// datetime.date.
py::object datetime_of(Timestamp instant, py::handle zone = {});
py::object date_of(const GregorianDate& date);

// The Date type.

// Creates lunisol.Date and adds it to the module.
void add_date_type(py::module_& module);
// The record, its instants in the zone (in UTC for a null handle).
py::object date_object(const CalendarDate& date, py::handle zone = {});
// The date as the lunisol program writes it, "0123-11-01 97:39".
std::string date_text(const CalendarDate& date);
// The record of a Date, or none for another object.
const CalendarDate* date_record(PyObject* value);

}  // namespace lunisol::python
