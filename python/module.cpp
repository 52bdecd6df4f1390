// lunisol._lunisol: the calendar's checked calls in Python's terms.
//
// Instants come in as int Unix seconds or as aware datetimes and go out as
// datetimes in UTC; a failure the calendar reports as an Error becomes a
// lunisol.Error (a ValueError) carrying its reason, and a value of the wrong
// type a TypeError. Python exceptions are made here and nowhere below.
#include <Python.h>
#include <datetime.h>
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lunisol/lunisol.hpp"

namespace py = pybind11;

namespace lunisol::python {

namespace {

constexpr std::int64_t SECONDS_PER_DAY = 86400;
constexpr std::string_view LUNAR_TEXT_FORMAT = "%h%y-%m-%d %c:%b";
constexpr std::string_view SOLAR_TEXT_FORMAT = "%h%y-%s-%d %c:%b";

// Objects the module keeps for the life of the interpreter; never released,
// since the interpreter may already be gone when static destructors run.
struct Shared {
    PyObject* epoch = nullptr;        // 1970-01-01T00:00:00+00:00
    PyObject* error_type = nullptr;   // lunisol.Error
    PyObject* event_type = nullptr;   // lunisol.Event
    PyObject* month_start_type = nullptr;  // lunisol.MonthStart
};
Shared shared;

MonthKind month_kind(bool solar) { return solar ? MonthKind::Solar : MonthKind::Lunar; }

// Raises lunisol.Error(reason) with its code, the reason prefixed by where
// the failing value came from ("instants[3]: ") when there is a prefix.
[[noreturn]] void raise_error(const Error& error, std::string_view prefix = {}) {
    const std::string reason = std::string(prefix) + error.reason;
    py::object exception = py::handle(shared.error_type)(py::str(reason));
    exception.attr("code") = py::str(std::string(lunisol::error_code_name(error.code)));
    PyErr_SetObject(shared.error_type, exception.ptr());
    throw py::error_already_set();
}

template <typename T>
T checked(Result<T> result, std::string_view prefix = {}) {
    if (!result) raise_error(result.error(), prefix);
    return std::move(result).value();
}

std::string type_name(py::handle value) { return py::str(py::type::handle_of(value).attr("__qualname__")); }

py::object datetime_of(Timestamp instant) {
    // Floor division, so that the seconds of the day are never negative.
    std::int64_t days = instant / SECONDS_PER_DAY;
    std::int64_t seconds = instant % SECONDS_PER_DAY;
    if (seconds < 0) {
        seconds += SECONDS_PER_DAY;
        --days;
    }
    // Every placed instant lies within a few hundred thousand days of 1970.
    py::object delta = py::reinterpret_steal<py::object>(
        PyDelta_FromDSU(static_cast<int>(days), static_cast<int>(seconds), 0));
    if (!delta) throw py::error_already_set();
    py::object sum = py::reinterpret_steal<py::object>(PyNumber_Add(shared.epoch, delta.ptr()));
    if (!sum) throw py::error_already_set();
    return sum;
}

// The Unix second that holds an aware datetime: its microseconds dropped
// toward the past, whatever its offset from UTC.
Timestamp seconds_of_datetime(py::handle value, std::string_view prefix) {
    py::object offset = value.attr("utcoffset")();
    if (offset.is_none()) {
        throw py::type_error(std::string(prefix) + "datetime " + std::string(py::str(value)) +
                             " is naive: give it a time zone, such as tzinfo=datetime.timezone.utc");
    }
    py::object delta = py::reinterpret_steal<py::object>(PyNumber_Subtract(value.ptr(), shared.epoch));
    if (!delta) throw py::error_already_set();
    if (!PyDelta_Check(delta.ptr())) {
        throw py::type_error(std::string(prefix) + "a " + type_name(value) + " minus a datetime is no timedelta");
    }
    // timedelta keeps seconds in [0, 86400) and microseconds in [0, 10^6),
    // so days and seconds alone are the floor.
    return static_cast<Timestamp>(PyDateTime_DELTA_GET_DAYS(delta.ptr())) * SECONDS_PER_DAY +
           PyDateTime_DELTA_GET_SECONDS(delta.ptr());
}

// An instant as Python code gives one: an int of Unix seconds (or anything
// that is an integer through __index__, as NumPy's integers are), or an
// aware datetime.datetime. bool, float and naive datetimes are refused.
Timestamp read_instant(py::handle value, std::string_view prefix = {}) {
    PyObject* object = value.ptr();
    if (PyDateTime_Check(object)) return seconds_of_datetime(value, prefix);
    if (PyBool_Check(object) || PyDate_Check(object) || !PyIndex_Check(object)) {
        throw py::type_error(std::string(prefix) + "an instant is an int of Unix seconds or an aware " +
                             "datetime.datetime, not " + type_name(value));
    }
    py::object integer = py::reinterpret_steal<py::object>(PyNumber_Index(object));
    if (!integer) throw py::error_already_set();
    int overflow = 0;
    const long long seconds = PyLong_AsLongLongAndOverflow(integer.ptr(), &overflow);
    if (overflow != 0) {
        raise_error(Error{overflow < 0 ? ErrorCode::InstantBeforeRange : ErrorCode::InstantAfterRange,
                          "instant " + std::string(py::str(integer)) + " lies outside the 64-bit Unix seconds"},
                    prefix);
    }
    if (seconds == -1 && PyErr_Occurred()) throw py::error_already_set();
    return static_cast<Timestamp>(seconds);
}

// A field of a date given as a tuple: an int, refused as no such date
// beyond what the calendar's record can hold.
template <typename Integer>
Integer read_date_field(py::handle value, const char* field) {
    if (PyBool_Check(value.ptr()) || !PyIndex_Check(value.ptr())) {
        throw py::type_error(std::string("the ") + field + " of a date is an int, not " + type_name(value));
    }
    py::object integer = py::reinterpret_steal<py::object>(PyNumber_Index(value.ptr()));
    if (!integer) throw py::error_already_set();
    int overflow = 0;
    const long long number = PyLong_AsLongLongAndOverflow(integer.ptr(), &overflow);
    if (number == -1 && PyErr_Occurred()) throw py::error_already_set();
    if (overflow != 0 || number < std::numeric_limits<Integer>::min() ||
        number > std::numeric_limits<Integer>::max()) {
        raise_error(Error{ErrorCode::NoSuchDate, std::string("the calendar never writes ") + field + " " +
                                                     std::string(py::str(integer))});
    }
    return static_cast<Integer>(number);
}

DateName read_date_name(py::handle value) {
    py::tuple fields = py::reinterpret_borrow<py::tuple>(value);
    if (fields.size() != 3 && fields.size() != 4) {
        throw py::type_error("a date is a text such as \"0127-03-00\" or a tuple (year, month, day) or "
                             "(year, month, day, ten_thousandths), not a tuple of " +
                             std::to_string(fields.size()));
    }
    DateName name;
    name.year = read_date_field<std::int64_t>(fields[0], "year");
    name.month = read_date_field<std::int32_t>(fields[1], "month");
    name.day = read_date_field<std::int32_t>(fields[2], "day");
    if (fields.size() == 4 && !fields[3].is_none()) {
        name.ten_thousandths = read_date_field<std::int32_t>(fields[3], "time of day");
    }
    return name;
}

// The instants of a sequence: straight from the buffer of a one-dimensional
// array of 64-bit integers (NumPy's int64, array.array('q')), else one by one.
std::vector<Timestamp> read_instants(py::handle values) {
    Py_buffer view;
    if (PyObject_CheckBuffer(values.ptr()) &&
        PyObject_GetBuffer(values.ptr(), &view, PyBUF_FORMAT | PyBUF_STRIDES) == 0) {
        const std::string_view format = view.format != nullptr ? view.format : "B";
        // Native 64-bit integers, however the exporter spells them.
        const bool int64 = view.itemsize == 8 && format.size() <= 2 && (format.back() == 'q' || format.back() == 'l') &&
                           (format.size() == 1 || format[0] == '@' || format[0] == '=' || format[0] == '<');
        if (int64 && view.ndim != 1) {
            PyBuffer_Release(&view);
            throw py::type_error("instants must be one-dimensional");
        }
        if (int64) {
            std::vector<Timestamp> instants(static_cast<std::size_t>(view.shape[0]));
            const char* at = static_cast<const char*>(view.buf);
            for (std::size_t i = 0; i < instants.size(); ++i, at += view.strides[0]) {
                std::memcpy(&instants[i], at, sizeof(Timestamp));
            }
            PyBuffer_Release(&view);
            return instants;
        }
        PyBuffer_Release(&view);
    }
    PyErr_Clear();
    if (PyUnicode_Check(values.ptr())) {
        throw py::type_error("instants must be a sequence of instants, not a str");
    }
    py::object sequence = py::reinterpret_steal<py::object>(
        PySequence_Fast(values.ptr(), "instants must be a sequence of ints or aware datetimes"));
    if (!sequence) throw py::error_already_set();
    const Py_ssize_t count = PySequence_Fast_GET_SIZE(sequence.ptr());
    std::vector<Timestamp> instants(static_cast<std::size_t>(count));
    for (Py_ssize_t i = 0; i < count; ++i) {
        const std::string prefix = "instants[" + std::to_string(i) + "]: ";
        instants[static_cast<std::size_t>(i)] = read_instant(PySequence_Fast_GET_ITEM(sequence.ptr(), i), prefix);
    }
    return instants;
}

// One field of many dates as a column: a NumPy array where NumPy is
// installed, else an array.array.
template <typename T>
py::object column(const std::vector<CalendarDate>& dates, T CalendarDate::*field, bool numpy) {
    std::vector<T> values(dates.size());
    for (std::size_t i = 0; i < dates.size(); ++i) values[i] = dates[i].*field;
    if (numpy) {
        py::array_t<T> array(static_cast<py::ssize_t>(values.size()));
        if (!values.empty()) std::memcpy(array.mutable_data(), values.data(), values.size() * sizeof(T));
        return array;
    }
    static_assert(sizeof(long long) == 8 && sizeof(int) == 4, "array.array's q and i are 64 and 32 bits");
    py::object array = py::module_::import("array").attr("array")(sizeof(T) == 8 ? "q" : "i");
    array.attr("frombytes")(py::bytes(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T)));
    return array;
}

bool numpy_installed() {
    PyObject* numpy = PyImport_ImportModule("numpy");
    if (numpy != nullptr) {
        Py_DECREF(numpy);
        return true;
    }
    if (!PyErr_ExceptionMatches(PyExc_ImportError)) throw py::error_already_set();
    PyErr_Clear();
    return false;
}

py::dict dates_at(py::handle values, double longitude_deg, bool solar) {
    const std::vector<Timestamp> instants = read_instants(values);
    std::vector<CalendarDate> dates(instants.size());
    std::optional<std::pair<std::size_t, Error>> failure;
    {
        py::gil_scoped_release unlocked;
        for (std::size_t i = 0; i < instants.size(); ++i) {
            Result<CalendarDate> date = date_at(instants[i], longitude_deg, month_kind(solar));
            if (!date) {
                failure.emplace(i, date.error());
                break;
            }
            dates[i] = *date;
        }
    }
    if (failure) raise_error(failure->second, "instants[" + std::to_string(failure->first) + "]: ");
    const bool numpy = numpy_installed();
    py::dict result;
    result["instant"] = column(dates, &CalendarDate::instant, numpy);
    result["year"] = column(dates, &CalendarDate::year, numpy);
    result["year_since_1970"] = column(dates, &CalendarDate::year_since_1970, numpy);
    result["month"] = column(dates, &CalendarDate::month, numpy);
    result["day"] = column(dates, &CalendarDate::day, numpy);
    result["ten_thousandths"] = column(dates, &CalendarDate::ten_thousandths, numpy);
    result["seconds_into_day"] = column(dates, &CalendarDate::seconds_into_day, numpy);
    result["day_start"] = column(dates, &CalendarDate::day_start, numpy);
    result["next_day_start"] = column(dates, &CalendarDate::next_day_start, numpy);
    result["month_start"] = column(dates, &CalendarDate::month_start, numpy);
    result["days_in_month"] = column(dates, &CalendarDate::days_in_month, numpy);
    result["year_start"] = column(dates, &CalendarDate::year_start, numpy);
    return result;
}

std::string date_text(const CalendarDate& date) {
    const std::string_view format = date.kind == MonthKind::Solar ? SOLAR_TEXT_FORMAT : LUNAR_TEXT_FORMAT;
    return checked(format_date(format, date.instant, date.longitude_deg));
}

std::string date_repr(const CalendarDate& date) {
    return "<lunisol.Date " + date_text(date) + ", " + (date.kind == MonthKind::Solar ? "solar" : "lunar") +
           " months at longitude " + std::string(py::repr(py::float_(date.longitude_deg))) + ", instant " +
           std::string(py::str(datetime_of(date.instant).attr("isoformat")())) + ">";
}

bool same_date(const CalendarDate& a, const CalendarDate& b) {
    // The rest of the record follows from these three. Longitudes compare as
    // numbers: -0.0 and 0.0 place every instant alike.
    return a.instant == b.instant && a.longitude_deg == b.longitude_deg && a.kind == b.kind;
}

py::object event_of(const DayEvent& event) {
    return py::handle(shared.event_type)(datetime_of(event.instant), py::str(std::string(event_kind_name(event.kind))));
}

py::list month_start_list(const std::vector<MonthStart>& starts) {
    py::list list;
    for (const MonthStart& start : starts) {
        list.append(py::handle(shared.month_start_type)(datetime_of(start.instant), start.year, start.month,
                                                        start.days_in_month));
    }
    return list;
}

// month_starts or year_starts in Python's terms.
auto starts_between(Result<std::vector<MonthStart>> (*call)(Timestamp, Timestamp, double, MonthKind)) {
    return [call](py::object start, py::object end, double longitude, bool solar) {
        return month_start_list(checked(call(read_instant(start), read_instant(end), longitude, month_kind(solar))));
    };
}

py::object named_tuple(py::module_& module, const char* name, std::vector<const char*> fields, const char* doc) {
    py::list names;
    for (const char* field : fields) names.append(field);
    py::object type = py::module_::import("collections").attr("namedtuple")(name, names, py::arg("module") = "lunisol");
    type.attr("__doc__") = doc;
    module.attr(name) = type;
    return type;
}

}  // namespace

}  // namespace lunisol::python


PYBIND11_MODULE(_lunisol, module) {
    using namespace lunisol;
    using namespace lunisol::python;
    PyDateTime_IMPORT;
    if (PyDateTimeAPI == nullptr) throw py::error_already_set();

    // Each docstring starts with the call's signature in the form
    // inspect.signature reads; the stubs give the types.
    py::options options;
    options.disable_function_signatures();

    module.doc() = R"(The lunisol calendar, an astronomical lunisolar calendar computed from the sky.

For an observer at a longitude (degrees east, -180 to 180):

- a day runs from one local solar midnight to the next; days are numbered
  from 0 within their month;
- a month begins on the day of a new moon (29 or 30 days), or with
  solar=True on the day of an equinox or solstice (four months a year);
  months are numbered from 0 within their year;
- a year begins with the first month that begins on or after the day of the
  December solstice, numbered from 1900 (year 127 begins in January 2027),
  negative before 1900;
- the time of day is the fraction of the day gone since its solar midnight,
  in ten-thousandths: 5000, written "50:00", is half the day.

Instants are taken as int Unix seconds (UT, every day 86400 seconds) or as
timezone-aware datetime.datetime (a naive one is a TypeError; microseconds
are dropped toward the past), and are returned as aware datetime in UTC.
The calendar places instants from the turn of 1623 (first_placed_instant:
1622-12-30 in the far west to 1623-01-01 in the east) up to
LAST_PLACED_INSTANT, 3000-12-31T23:59:59Z.

Every failure the calendar reports raises lunisol.Error, a ValueError, with
the reason as its text and a short name in its code; a value of the wrong
type raises TypeError.

    >>> import lunisol
    >>> d = lunisol.date_at(1700000000, 13.4)
    >>> str(d), d.year, d.month, d.day, d.ten_thousandths
    ('0123-11-01 97:39', 123, 11, 1, 9739)
)";

    py::object epoch = py::reinterpret_steal<py::object>(PyDateTimeAPI->DateTime_FromDateAndTime(
        1970, 1, 1, 0, 0, 0, 0, PyDateTime_TimeZone_UTC, PyDateTimeAPI->DateTimeType));
    if (!epoch) throw py::error_already_set();
    shared.epoch = epoch.release().ptr();

    shared.error_type = PyErr_NewExceptionWithDoc(
        "lunisol.Error",
        "A failure the calendar reports: an instant it does not place, a longitude or latitude that is no\n"
        "place, a date text it cannot read or a date it never writes, a range that ends before it starts.\n\n"
        "str(error) is the reason, written for people; error.code names the failure:\n"
        "\"instant_before_range\", \"instant_after_range\", \"invalid_longitude\", \"invalid_latitude\",\n"
        "\"unreadable_date\", \"no_such_date\" or \"reversed_range\".",
        PyExc_ValueError, nullptr);
    if (shared.error_type == nullptr) throw py::error_already_set();
    Py_INCREF(shared.error_type);
    module.attr("Error") = py::handle(shared.error_type);

    shared.event_type = named_tuple(module, "Event", {"instant", "kind"},
                                    "An event of a day: its instant, an aware datetime in UTC, and its kind, one of\n"
                                    "EVENT_KINDS (\"sunrise\", \"full_moon\", ...).")
                            .release()
                            .ptr();
    shared.month_start_type =
        named_tuple(module, "MonthStart", {"instant", "year", "month", "days_in_month"},
                    "The start of a month: the first instant of its day 0 (an aware datetime in UTC), its\n"
                    "year (from 1900) and month (from 0), and its number of days.")
            .release()
            .ptr();

    py::list kinds;
    for (int kind = 0; kind <= static_cast<int>(EventKind::Sunset); ++kind) {
        kinds.append(py::str(std::string(event_kind_name(static_cast<EventKind>(kind)))));
    }
    module.attr("EVENT_KINDS") = py::tuple(kinds);
    module.attr("LAST_PLACED_INSTANT") = datetime_of(LAST_PLACED_INSTANT);
    module.attr("__version__") = LUNISOL_VERSION;

    py::class_<CalendarDate> date_class(module, "Date", R"(Where an instant falls in the calendar at one longitude.

A frozen record, made by date_at(). str() gives the date as the lunisol
program writes it ("0123-11-01 97:39"). Records compare equal when their
instant, longitude and kind of month are the same; they can be hashed and
pickled.)");
    date_class.attr("__module__") = "lunisol";
    date_class
        .def_property_readonly("instant", [](const CalendarDate& d) { return datetime_of(d.instant); },
                               "The instant placed, an aware datetime in UTC.")
        .def_property_readonly("longitude", [](const CalendarDate& d) { return d.longitude_deg; },
                               "The observer's longitude, degrees east.")
        .def_property_readonly("solar", [](const CalendarDate& d) { return d.kind == MonthKind::Solar; },
                               "Whether months run from one equinox or solstice to the next.")
        .def_readonly("year", &CalendarDate::year, "The year from 1900: 127 begins in January 2027; negative before 1900.")
        .def_readonly("year_since_1970", &CalendarDate::year_since_1970, "The same year counted from 1970.")
        .def_readonly("month", &CalendarDate::month, "The month within the year, from 0: up to 12 lunar, up to 3 solar.")
        .def_readonly("day", &CalendarDate::day, "The day within the month, from 0.")
        .def_readonly("ten_thousandths", &CalendarDate::ten_thousandths,
                      "The time of day, ten-thousandths of the day since day_start (0 to 9999; \"97:39\" is 9739).")
        .def_readonly("seconds_into_day", &CalendarDate::seconds_into_day, "Whole seconds since day_start.")
        .def_property_readonly("day_start", [](const CalendarDate& d) { return datetime_of(d.day_start); },
                               "The solar midnight the time of day counts from, at most a day before the instant.")
        .def_property_readonly("next_day_start", [](const CalendarDate& d) { return datetime_of(d.next_day_start); },
                               "The first instant after the instant at which the calendar writes another date.")
        .def_property_readonly("month_start", [](const CalendarDate& d) { return datetime_of(d.month_start); },
                               "The first instant of day 0 of this month.")
        .def_readonly("days_in_month", &CalendarDate::days_in_month,
                      "The month's number of days: 29 or 30 lunar, about 89 to 94 solar (fewer in a month\n"
                      "cut short by the start of one of the calendar's six epochs).")
        .def_property_readonly("year_start", [](const CalendarDate& d) { return datetime_of(d.year_start); },
                               "The first instant of day 0 of month 0 of this year.")
        .def_property_readonly(
            "gregorian",
            [](const CalendarDate& d) {
                const GregorianDate g = gregorian_date(d);
                return py::reinterpret_steal<py::object>(PyDate_FromDate(static_cast<int>(g.year), g.month, g.day));
            },
            "The proleptic Gregorian date (datetime.date), in mean local time at the longitude, of the\n"
            "middle of this day: half a day after day_start.")
        .def("__str__", [](const CalendarDate& d) { return date_text(d); })
        .def("__repr__", [](const CalendarDate& d) { return date_repr(d); })
        .def("__eq__",
             [](const CalendarDate& a, py::handle b) -> py::object {
                 if (!py::isinstance<CalendarDate>(b)) return py::reinterpret_borrow<py::object>(Py_NotImplemented);
                 return py::bool_(same_date(a, b.cast<const CalendarDate&>()));
             })
        .def("__hash__",
             [](const CalendarDate& d) {
                 return py::hash(py::make_tuple(d.instant, d.longitude_deg, d.kind == MonthKind::Solar));
             })
        .def(py::pickle(
            [](const CalendarDate& d) { return py::make_tuple(d.instant, d.longitude_deg, d.kind == MonthKind::Solar); },
            [](const py::tuple& state) {
                return checked(date_at(state[0].cast<Timestamp>(), state[1].cast<double>(),
                                       month_kind(state[2].cast<bool>())));
            }));

    module.def(
        "first_placed_instant",
        [](double longitude) { return datetime_of(checked(lunisol::first_placed_instant(longitude))); },
        py::arg("longitude"),
        R"(first_placed_instant(longitude)
--

The first instant the calendar places at the longitude (degrees east), an
aware datetime in UTC: the solar midnight that begins the day of the first
new moon of 1623, 1623-01-01T00:04:26Z at longitude 0.)");

    module.def(
        "date_at",
        [](py::object instant, double longitude, bool solar) {
            return checked(lunisol::date_at(read_instant(instant), longitude, month_kind(solar)));
        },
        py::arg("instant"), py::arg("longitude"), py::kw_only(), py::arg("solar") = false,
        R"(date_at(instant, longitude, *, solar=False)
--

The Date where the instant falls for an observer at the longitude (degrees
east): the date, the time of day and the bounds of its day, month and year.
With solar=True, months run from one equinox or solstice to the next.

    >>> lunisol.date_at(1700000000, 13.4)
    <lunisol.Date 0123-11-01 97:39, lunar months at longitude 13.4, instant 2023-11-14T22:13:20+00:00>)");

    module.def(
        "dates_at", [](py::object instants, double longitude, bool solar) { return dates_at(instants, longitude, solar); },
        py::arg("instants"), py::arg("longitude"), py::kw_only(), py::arg("solar") = false,
        R"(dates_at(instants, longitude, *, solar=False)
--

The dates of many instants at once, as a dict of columns, one per field of
Date that changes from instant to instant: "instant", "year",
"year_since_1970", "month", "day", "ten_thousandths", "seconds_into_day",
"day_start", "next_day_start", "month_start", "days_in_month" and
"year_start". The instants in the columns are int Unix seconds.

instants is a sequence of instants (ints or aware datetimes) or a
one-dimensional array of 64-bit integers, such as a NumPy int64 array. The
columns are NumPy arrays (int64, and int32 for month, day, ten_thousandths
and days_in_month) where NumPy is installed, else array.array ('q' and
'i'). The dates are computed without the global interpreter lock, so other
threads run meanwhile. The first instant the calendar does not place raises
lunisol.Error, its reason prefixed with its index ("instants[3]: ...").

    >>> columns = lunisol.dates_at([1700000000, 1700086400], 13.4)
    >>> list(columns["day"])
    [1, 2])");

    module.def(
        "format_date",
        [](const py::str& format, py::object instant, double longitude) {
            return checked(lunisol::format_date(format.cast<std::string>(), read_instant(instant), longitude));
        },
        py::arg("format"), py::arg("instant"), py::arg("longitude"),
        R"(format_date(format, instant, longitude)
--

The format with its specifiers replaced for the instant at the longitude:

    %x  the instant in Unix seconds
    %h  the year's hundreds        %y  the year modulo 100
    %m  the month                  %d  the day
    %c  hundredths of the day      %b  the next two decimals
    %u  in place of %y: years from 1970 (every year field then counts from 1970)
    %s  in place of %m: solar months (the whole format then counts solar months)

All but %x are at least two digits. A negative year is written as its
magnitude, with one "-" at the very start when the format holds %h, %y or
%u. Any other text stays as it is; there is no escape for "%".

    >>> lunisol.format_date("%h%y-%m-%d %c:%b", 1700000000, 13.4)
    '0123-11-01 97:39')");

    module.def(
        "instant_of",
        [](py::object date, double longitude, bool solar) {
            Result<Timestamp> instant = Error{};
            if (PyUnicode_Check(date.ptr())) {
                instant = lunisol::instant_of(date.cast<std::string>(), longitude, month_kind(solar));
            } else if (PyTuple_Check(date.ptr())) {
                instant = lunisol::instant_of(read_date_name(date), longitude, month_kind(solar));
            } else {
                throw py::type_error("a date is a text such as \"0127-03-00\" or a tuple (year, month, day), not " +
                                     type_name(date));
            }
            return datetime_of(checked(instant));
        },
        py::arg("date"), py::arg("longitude"), py::kw_only(), py::arg("solar") = false,
        R"(instant_of(date, longitude, *, solar=False)
--

The first instant, an aware datetime in UTC, at which the calendar writes
the date at the longitude: the first second of its day, or with a time of
day the first second written with that time. Where the calendar writes a
date on two days (at the start of one of its six epochs), the earlier.

date is a text as the lunisol program writes it, "0127-03-00" or
"-0001-11-28", optionally with a time of day ("0127-03-00 50:00"), or a
tuple (year, month, day) or (year, month, day, ten_thousandths), the year
from 1900 (ten_thousandths None for no time of day). A text of another form raises lunisol.Error with code
"unreadable_date"; a date the calendar never writes (day 29 of a 29-day
month, a year outside 1623 to 3000) one with code "no_such_date".

    >>> lunisol.instant_of("0123-11-01 97:39", 13.4)
    datetime.datetime(2023, 11, 14, 22, 13, 12, tzinfo=datetime.timezone.utc))");

    module.def(
        "day_events",
        [](py::object instant, double longitude, double latitude) {
            py::list events;
            for (const DayEvent& event : checked(lunisol::day_events(read_instant(instant), longitude, latitude))) {
                events.append(event_of(event));
            }
            return events;
        },
        py::arg("instant"), py::arg("longitude"), py::arg("latitude"),
        R"(day_events(instant, longitude, latitude)
--

The events of the instant's day for an observer at the longitude (degrees
east) and latitude (degrees north, -90 to 90), in time order, as a list of
Event(instant, kind): the instant itself ("current"), equinoxes and
solstices, the four lunar phases, moonrise, moonset, sunrise and sunset
(the kinds are listed in EVENT_KINDS). A polar day or night has no sunrise
or sunset, a day without moonrise no moonrise. A moonrise found from the
next or the previous day's instant is "moonrise_next_day" or
"moonrise_previous_day". Two events on the same second are one, the later
kind in EVENT_KINDS winning.)");

    module.def(
        "month_starts", starts_between(lunisol::month_starts), py::arg("start"), py::arg("end"),
        py::arg("longitude"), py::kw_only(), py::arg("solar") = false,
        R"(month_starts(start, end, longitude, *, solar=False)
--

The months that begin at an instant s with start <= s < end, in time
order, as a list of MonthStart(instant, year, month, days_in_month). Both
ends must be instants the calendar places, start <= end.)");

    module.def(
        "year_starts", starts_between(lunisol::year_starts), py::arg("start"), py::arg("end"),
        py::arg("longitude"), py::kw_only(), py::arg("solar") = false,
        R"(year_starts(start, end, longitude, *, solar=False)
--

The years that begin at an instant s with start <= s < end: the starts of
their month 0, as a list of MonthStart(instant, year, month, days_in_month).
Both ends must be instants the calendar places, start <= end.)");
}
