// Instants in and out: the time types Python code holds, read as Unix
// seconds, and aware datetimes in UTC written for the library's instants.
//
// Every reading rounds toward the past to the second, as the calendar's
// instants are whole seconds, except a float of seconds: that one is
// truncated toward zero, as the lunisol program reads a decimal number.
#include "binding.hpp"

#include <datetime.h>
#include <pybind11/numpy.h>

#include <cmath>
#include <limits>
#include <string>

namespace lunisol::python {

namespace {

constexpr std::int64_t SECONDS_PER_DAY = 86400;
// 2^63: the first double past the 64-bit integers, and -2^63 the last one
// among them.
constexpr double TWO_TO_63 = 9223372036854775808.0;
// NumPy's NaT in the 64-bit integers of a datetime64.
constexpr std::int64_t NOT_A_TIME = std::numeric_limits<std::int64_t>::min();

const char* const ACCEPTED_INSTANTS =
    "an instant is an int or float of Unix seconds, an aware datetime.datetime or a numpy.datetime64, not ";

[[noreturn]] void raise_outside_64_bits(const std::string& text, bool negative, const Where& where) {
    raise_error(Error{negative ? ErrorCode::InstantBeforeRange : ErrorCode::InstantAfterRange,
                      "instant " + text + " lies outside the 64-bit Unix seconds"},
                where.prefix());
}

Timestamp seconds_of_int(PyObject* integer, const Where& where) {
    int overflow = 0;
    const long long seconds = PyLong_AsLongLongAndOverflow(integer, &overflow);
    if (overflow != 0) raise_outside_64_bits(py::str(integer), overflow < 0, where);
    if (seconds == -1 && PyErr_Occurred()) throw py::error_already_set();
    return static_cast<Timestamp>(seconds);
}

Timestamp seconds_of_float(double value, const Where& where) {
    if (!std::isfinite(value)) {
        raise_value_error(where.prefix() + "instant " + std::string(py::repr(py::float_(value))) +
                          " is not a finite number of seconds");
    }
    const double whole = std::trunc(value);
    if (whole >= TWO_TO_63 || whole < -TWO_TO_63) {
        raise_outside_64_bits(py::repr(py::float_(value)), whole < 0, where);
    }
    return static_cast<Timestamp>(whole);
}

// A float wider than a double (NumPy's longdouble), truncated as it is.
Timestamp seconds_of_wide_float(const py::object& numpy, PyObject* value, const Where& where) {
    py::object whole = numpy.attr("trunc")(py::handle(value));
    if (!numpy.attr("isfinite")(whole).cast<bool>()) {
        raise_value_error(where.prefix() + "instant " + std::string(py::repr(value)) +
                          " is not a finite number of seconds");
    }
    py::object integer = py::reinterpret_steal<py::object>(PyNumber_Long(whole.ptr()));
    if (!integer) throw py::error_already_set();
    return seconds_of_int(integer.ptr(), where);
}

// The Unix second that holds an aware datetime: its microseconds dropped
// toward the past, whatever its offset from UTC.
Timestamp seconds_of_datetime(PyObject* value, const Where& where) {
    if (py::object pandas = loaded_module("pandas"); pandas && value == pandas.attr("NaT").ptr()) {
        raise_value_error(where.prefix() + "NaT is not an instant");
    }
    py::object offset = py::handle(value).attr("utcoffset")();
    if (offset.is_none()) {
        raise_type_error(where.prefix() + "datetime " + std::string(py::str(value)) +
                         " is naive: give it a time zone, such as tzinfo=datetime.timezone.utc");
    }
    py::object delta = py::reinterpret_steal<py::object>(PyNumber_Subtract(value, shared.epoch));
    if (!delta) throw py::error_already_set();
    if (!PyDelta_Check(delta.ptr())) {
        raise_type_error(where.prefix() + "a " + type_name(value) + " minus a datetime is no timedelta");
    }
    // timedelta keeps seconds in [0, 86400) and microseconds in [0, 10^6),
    // so days and seconds alone are the floor.
    return static_cast<Timestamp>(PyDateTime_DELTA_GET_DAYS(delta.ptr())) * SECONDS_PER_DAY +
           PyDateTime_DELTA_GET_SECONDS(delta.ptr());
}

__extension__ typedef __int128 Wide;

// A unit of datetime64 that is a fixed number of seconds or a fixed part of
// one; years and months are not, and are first made days by NumPy.
struct TimeUnit {
    std::string_view name;
    std::int64_t seconds;     // seconds in one unit
    std::int64_t per_second;  // units in one second
};
constexpr TimeUnit TIME_UNITS[] = {
    {"W", 7 * SECONDS_PER_DAY, 1},
    {"D", SECONDS_PER_DAY, 1},
    {"h", 3600, 1},
    {"m", 60, 1},
    {"s", 1, 1},
    {"ms", 1, 1000},
    {"us", 1, 1000000},
    {"ns", 1, 1000000000},
    {"ps", 1, 1000000000000},
    {"fs", 1, 1000000000000000},
    {"as", 1, 1000000000000000000},
};
// Years or months beyond which no day of them lies within the 64-bit seconds,
// so that NumPy's conversion to days cannot overflow.
constexpr std::int64_t MOST_YEARS_OR_MONTHS = 100000000000;

Wide floor_divide(Wide dividend, std::int64_t divisor) {
    Wide quotient = dividend / divisor;
    if (dividend % divisor != 0 && dividend < 0) --quotient;
    return quotient;
}

// The seconds of a one-dimensional datetime64 array, appended to `out`; the
// errors name element i as where_of(i) says.
template <typename WhereOf>
void read_datetime64(const py::object& numpy, const py::object& array, WhereOf where_of,
                     std::vector<Timestamp>& out) {
    const py::tuple unit_data = numpy.attr("datetime_data")(array.attr("dtype"));
    std::string unit = py::str(unit_data[0]);
    Wide count = unit_data[1].cast<std::int64_t>();
    py::object native_dtype = array.attr("dtype").attr("newbyteorder")("=");
    py::array values(numpy.attr("ascontiguousarray")(array, py::arg("dtype") = native_dtype).attr("view")("int64"));
    const auto size = static_cast<std::size_t>(values.size());
    const auto element_text = [&](std::size_t i) { return std::string(py::str(array[py::int_(i)])); };
    if (unit == "Y" || unit == "M") {
        const auto* raw = static_cast<const std::int64_t*>(values.data());
        for (std::size_t i = 0; i < size; ++i) {
            const Wide wide = raw[i] * count;
            if (raw[i] != NOT_A_TIME && (wide > MOST_YEARS_OR_MONTHS || wide < -MOST_YEARS_OR_MONTHS)) {
                raise_outside_64_bits(element_text(i), wide < 0, where_of(i));
            }
        }
        values = py::array(numpy.attr("ascontiguousarray")(values.attr("view")(native_dtype).attr("astype")("datetime64[D]"))
                               .attr("view")("int64"));
        unit = "D";
        count = 1;
    }
    const TimeUnit* found = nullptr;
    for (const TimeUnit& candidate : TIME_UNITS) {
        if (candidate.name == unit) found = &candidate;
    }
    const auto* raw = static_cast<const std::int64_t*>(values.data());
    for (std::size_t i = 0; i < size; ++i) {
        // A datetime64 without a unit ("generic") holds nothing but NaT.
        if (raw[i] == NOT_A_TIME) raise_value_error(where_of(i).prefix() + "NaT is not an instant");
        if (found == nullptr) raise_type_error(where_of(i).prefix() + "datetime64 of unit " + unit + " is not read");
        const Wide seconds = floor_divide(raw[i] * count * found->seconds, found->per_second);
        if (seconds > std::numeric_limits<Timestamp>::max() || seconds < std::numeric_limits<Timestamp>::min()) {
            raise_outside_64_bits(element_text(i), seconds < 0, where_of(i));
        }
        out.push_back(static_cast<Timestamp>(seconds));
    }
}

}  // namespace

Instant read_instant(PyObject* value, const Where& where) {
    if (PyLong_CheckExact(value)) return {seconds_of_int(value, where), true};
    if (PyBool_Check(value)) raise_type_error(where.prefix() + ACCEPTED_INSTANTS + "bool");
    if (PyLong_Check(value)) return {seconds_of_int(value, where), true};
    if (PyFloat_Check(value)) return {seconds_of_float(PyFloat_AS_DOUBLE(value), where), true};
    if (PyDateTime_Check(value)) return {seconds_of_datetime(value, where), false};
    if (py::object numpy = loaded_module("numpy")) {
        if (is_instance(value, numpy, "bool_")) raise_type_error(where.prefix() + ACCEPTED_INSTANTS + "numpy.bool_");
        if (is_instance(value, numpy, "timedelta64")) {
            raise_type_error(where.prefix() + ACCEPTED_INSTANTS + "numpy.timedelta64, a duration");
        }
        if (is_instance(value, numpy, "datetime64")) {
            std::vector<Timestamp> seconds;
            read_datetime64(numpy, numpy.attr("asarray")(py::handle(value)).attr("reshape")(1),
                            [&](std::size_t) { return where; }, seconds);
            return {seconds.front(), false};
        }
        if (is_instance(value, numpy, "floating")) {
            if (py::handle(value).attr("itemsize").cast<int>() > 8) {
                return {seconds_of_wide_float(numpy, value, where), true};
            }
            const double seconds = PyFloat_AsDouble(value);
            if (seconds == -1.0 && PyErr_Occurred()) throw py::error_already_set();
            return {seconds_of_float(seconds, where), true};
        }
    }
    if (!PyIndex_Check(value)) raise_type_error(where.prefix() + ACCEPTED_INSTANTS + type_name(value));
    py::object integer = py::reinterpret_steal<py::object>(PyNumber_Index(value));
    if (!integer) throw py::error_already_set();
    return {seconds_of_int(integer.ptr(), where), true};
}

namespace {

Where element(std::size_t index) { return Where{"instants", static_cast<Py_ssize_t>(index)}; }

// The elements one by one, from a tuple that holds them: a list that code
// run while reading them (an __index__, a utcoffset) shrinks loses nothing
// that is being read.
Instants read_elements(PyObject* values) {
    py::object iterator = py::reinterpret_steal<py::object>(PyObject_GetIter(values));
    if (!iterator) {
        if (!PyErr_ExceptionMatches(PyExc_TypeError)) throw py::error_already_set();
        PyErr_Clear();
        raise_type_error("instants are a sequence of instants, not " + type_name(values));
    }
    Instants instants;
    instants.elements = py::reinterpret_steal<py::object>(PySequence_Tuple(iterator.ptr()));
    if (!instants.elements) throw py::error_already_set();
    const Py_ssize_t count = PyTuple_GET_SIZE(instants.elements.ptr());
    instants.seconds.reserve(static_cast<std::size_t>(count));
    for (Py_ssize_t i = 0; i < count; ++i) {
        PyObject* item = PyTuple_GET_ITEM(instants.elements.ptr(), i);
        instants.seconds.push_back(read_instant(item, element(static_cast<std::size_t>(i))).seconds);
    }
    return instants;
}

// Contiguous and aligned (an array over a buffer, one unpickled say, need
// not be), copied where it is not.
py::array contiguous(const py::object& numpy, const py::object& array, const char* dtype) {
    return py::array(numpy.attr("require")(array, py::arg("dtype") = dtype, py::arg("requirements") = "CA"));
}

Instants read_array(const py::object& numpy, py::object array) {
    if (is_instance(array.ptr(), numpy.attr("ma"), "MaskedArray")) {
        py::object mask = numpy.attr("ma").attr("getmaskarray")(array);
        if (mask.attr("any")().cast<bool>()) {
            raise_value_error(element(mask.attr("argmax")().cast<std::size_t>()).prefix() +
                              "a masked element is not an instant");
        }
        array = numpy.attr("ma").attr("getdata")(array);
    }
    const auto dimensions = array.attr("ndim").cast<int>();
    if (dimensions != 1) {
        raise_type_error("instants must be one-dimensional, not an array of " + std::to_string(dimensions) +
                         " dimensions");
    }
    const py::object dtype = array.attr("dtype");
    const std::string kind = py::str(dtype.attr("kind"));
    Instants instants;
    instants.numbers = kind == "i" || kind == "u" || kind == "f";
    if (kind == "i") {
        const py::array values = contiguous(numpy, array, "int64");
        instants.borrowed_seconds = {static_cast<const Timestamp*>(values.data()), static_cast<std::size_t>(values.size())};
        instants.borrowed = values;
        return instants;
    } else if (kind == "u") {
        const py::array values = contiguous(numpy, array, "uint64");
        const auto* raw = static_cast<const std::uint64_t*>(values.data());
        instants.seconds.reserve(static_cast<std::size_t>(values.size()));
        for (std::size_t i = 0; i < static_cast<std::size_t>(values.size()); ++i) {
            if (raw[i] > static_cast<std::uint64_t>(std::numeric_limits<Timestamp>::max())) {
                raise_outside_64_bits(std::to_string(raw[i]), false, element(i));
            }
            instants.seconds.push_back(static_cast<Timestamp>(raw[i]));
        }
    } else if (kind == "f" && dtype.attr("itemsize").cast<int>() <= 8) {
        // Half and single precision widen to double exactly.
        const py::array values = contiguous(numpy, array, "float64");
        const auto* raw = static_cast<const double*>(values.data());
        instants.seconds.reserve(static_cast<std::size_t>(values.size()));
        for (std::size_t i = 0; i < static_cast<std::size_t>(values.size()); ++i) {
            instants.seconds.push_back(seconds_of_float(raw[i], element(i)));
        }
    } else if (kind == "M") {
        read_datetime64(numpy, array, element, instants.seconds);
    } else if (kind == "O" || kind == "f") {
        return read_elements(array.ptr());
    } else {
        raise_type_error("instants are ints, floats or datetimes, not an array of " + std::string(py::str(dtype)));
    }
    return instants;
}

// A pandas Series, Index or array as a NumPy array: datetimes with a time
// zone as datetime64 in UTC; naive datetimes refused, as a naive datetime is.
py::object array_of_pandas(const py::object& pandas, PyObject* values) {
    py::handle column(values);
    const py::object dtype = column.attr("dtype");
    if (is_instance(dtype.ptr(), pandas, "DatetimeTZDtype")) {
        return pandas.attr("DatetimeIndex")(column).attr("tz_convert")(py::none()).attr("to_numpy")();
    }
    if (py::hasattr(dtype, "kind") && std::string(py::str(dtype.attr("kind"))) == "M") {
        raise_type_error("instants are naive datetimes (" + std::string(py::str(dtype)) +
                         "): give them a time zone, such as with .tz_localize(\"UTC\")");
    }
    return column.attr("to_numpy")();
}

}  // namespace

Instants read_instants(PyObject* values) {
    if (PyUnicode_Check(values) || PyBytes_Check(values) || PyByteArray_Check(values)) {
        raise_type_error("instants are a sequence of instants, not " + type_name(values));
    }
    if (py::object pandas = loaded_module("pandas")) {
        if (is_instance(values, pandas, "DataFrame")) {
            raise_type_error("instants are one column of a DataFrame, not the whole DataFrame");
        }
        if (is_instance(values, pandas, "Series") || is_instance(values, pandas, "Index") ||
            is_instance(values, pandas.attr("api").attr("extensions"), "ExtensionArray")) {
            py::object array = array_of_pandas(pandas, values);
            return read_array(loaded_module("numpy"), array);
        }
    }
    // A mapping would give its keys and a set its elements in no order.
    for (PyObject* type : {shared.mapping_type, shared.set_type}) {
        const int found = PyObject_IsInstance(values, type);
        if (found < 0) throw py::error_already_set();
        if (found == 1) raise_type_error("instants are a sequence of instants, not " + type_name(values));
    }
    if (py::object numpy = loaded_module("numpy")) {
        if (is_instance(values, numpy, "ndarray")) return read_array(numpy, py::reinterpret_borrow<py::object>(values));
        // array.array, memoryview and NumPy's scalars read by their buffer.
        if (PyObject_CheckBuffer(values)) return read_array(numpy, numpy.attr("asarray")(py::handle(values)));
    }
    return read_elements(values);
}

bool Instants::number_at(std::size_t index) const {
    if (!elements) return numbers;
    PyObject* item = PyTuple_GET_ITEM(elements.ptr(), static_cast<Py_ssize_t>(index));
    return !PyDateTime_Check(item) && !is_instance(item, loaded_module("numpy"), "datetime64");
}

Error with_unit_hint(Error error, std::initializer_list<Instant> instants) {
    if (error.code != ErrorCode::InstantBeforeRange && error.code != ErrorCode::InstantAfterRange) return error;
    // The library hints only at an instant this far from 1970, which lies
    // outside the range; the instants are checked in order, so the first
    // that far is the one the reason is about. Read from a datetime, it has
    // its unit, and the hint goes.
    constexpr Timestamp FAR = 100000000000;
    for (const Instant& instant : instants) {
        if (instant.seconds < FAR && instant.seconds > -FAR) continue;
        if (!instant.number) {
            const std::size_t hint = error.reason.find("; it looks like ");
            if (hint != std::string::npos) error.reason.erase(hint);
        }
        break;
    }
    return error;
}

void import_datetime() {
    PyDateTime_IMPORT;
    if (PyDateTimeAPI == nullptr) throw py::error_already_set();
    PyObject* epoch = PyDateTimeAPI->DateTime_FromDateAndTime(1970, 1, 1, 0, 0, 0, 0, PyDateTime_TimeZone_UTC,
                                                              PyDateTimeAPI->DateTimeType);
    if (epoch == nullptr) throw py::error_already_set();
    shared.epoch = epoch;
}

bool is_datetime(PyObject* value) { return PyDateTime_Check(value); }

py::object date_of(const GregorianDate& date) {
    // The calendar's days lie in the years 1622 to 3001, all of them dates.
    py::object object = py::reinterpret_steal<py::object>(PyDate_FromDate(static_cast<int>(date.year), date.month, date.day));
    if (!object) throw py::error_already_set();
    return object;
}

py::object read_zone(PyObject* value) {
    if (value == nullptr || value == Py_None) return {};
    if (PyTZInfo_Check(value)) return py::reinterpret_borrow<py::object>(value);
    if (!PyUnicode_Check(value)) {
        raise_type_error("tz is the name of a time zone (\"Europe/Berlin\") or a datetime.tzinfo, not " +
                         type_name(value));
    }
    return py::module_::import("zoneinfo").attr("ZoneInfo")(py::handle(value));
}

py::object datetime_of(Timestamp instant, py::handle zone) {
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
    return zone ? sum.attr("astimezone")(zone) : sum;
}

}  // namespace lunisol::python
