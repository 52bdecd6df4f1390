// The arguments of the calls other than instants: degrees, flags, texts and
// dates given as tuples, each read strictly, and the errors raised for them.
#include <cmath>
#include <limits>
#include <string>

#include "binding.hpp"

namespace lunisol::python {

// The one definition of the object the header declares extern. Its pointers start null, and the
// code below uses error_type and real_type without checking them, so both have to be set before
// any reader runs.
Shared shared;

std::string Where::prefix() const {
    if (sequence == nullptr) return {};
    return std::string(sequence) + "[" + std::to_string(index) + "]: ";
}

void raise_error(const Error& error, std::string_view prefix) {
    const std::string reason = std::string(prefix) + error.reason;
    // The exception is built as an instance first, because the code attribute has to be set on the
    // very object that PyErr_SetObject then makes pending.
    py::object exception = py::handle(shared.error_type)(py::str(reason));
    exception.attr("code") = py::str(std::string(error_code_name(error.code)));
    PyErr_SetObject(shared.error_type, exception.ptr());
    throw py::error_already_set();
}

void raise_type_error(const std::string& message) {
    PyErr_SetString(PyExc_TypeError, message.c_str());
    // error_already_set takes over the Python error pending at its construction, so the error has
    // to be set before the throw, here and in the other raisers.
    throw py::error_already_set();
}

void raise_value_error(const std::string& message) {
    PyErr_SetString(PyExc_ValueError, message.c_str());
    throw py::error_already_set();
}

std::string type_name(PyObject* value) {
    return py::str(py::handle(reinterpret_cast<PyObject*>(Py_TYPE(value))).attr("__qualname__"));
}

py::object loaded_module(const char* name) {
    // PyImport_GetModule looks only in sys.modules and imports nothing. A module that is not there
    // gives null with no error set, which is returned as an empty object; null with an error set
    // is a real failure.
    py::object module = py::reinterpret_steal<py::object>(PyImport_GetModule(py::str(name).ptr()));
    if (!module && PyErr_Occurred()) throw py::error_already_set();
    // sys.modules holds None for a module that must not be imported.
    if (module.is_none()) return {};
    return module;
}

bool is_instance(PyObject* value, const py::object& module, const char* type) {
    // Without the module loaded the answer is no, and the type is not looked up.
    if (!module) return false;
    const int found = PyObject_IsInstance(value, module.attr(type).ptr());
    if (found < 0) throw py::error_already_set();
    return found == 1;
}

namespace {

// NumPy's bool is not a subclass of Python's, so PyBool_Check alone does not see it.
bool is_numpy_bool(PyObject* value) { return is_instance(value, loaded_module("numpy"), "bool_"); }

// An int as a double, an infinity of its sign beyond the doubles.
double double_of_int(PyObject* integer) {
    const double value = PyLong_AsDouble(integer);
    // -1.0 is both a valid result and the sign of failure; only a pending error tells them apart.
    if (value == -1.0 && PyErr_Occurred()) {
        if (!PyErr_ExceptionMatches(PyExc_OverflowError)) throw py::error_already_set();
        // The overflow has to be cleared before the comparison runs more Python code. The sign
        // then picks the infinity: 10**400 gives plus infinity, -10**400 minus infinity.
        PyErr_Clear();
        const int sign = PyObject_RichCompareBool(integer, py::int_(0).ptr(), Py_LT);
        if (sign < 0) throw py::error_already_set();
        return sign == 1 ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    return value;
}

}  // namespace

double read_degrees(PyObject* value, const char* name) {
    // Subclasses of float, numpy.float64 among them, end here too; NaN and the infinities are
    // handed on unchanged.
    if (PyFloat_Check(value)) return PyFloat_AS_DOUBLE(value);
    // This test has to come before the one for int: bool is a subclass of int, and True would
    // otherwise be read as 1 degree.
    if (PyBool_Check(value) || is_numpy_bool(value)) {
        raise_type_error(std::string(name) + " is a number of degrees, not bool");
    }
    if (PyLong_Check(value)) return double_of_int(value);
    const int real = PyObject_IsInstance(value, shared.real_type);
    if (real < 0) throw py::error_already_set();
    if (real == 0) raise_type_error(std::string(name) + " is a number of degrees, not " + type_name(value));
    // Integers that are not Python ints, such as NumPy's, are turned into one first, so that a
    // value too large becomes an infinity here as well.
    if (PyIndex_Check(value)) {
        py::object integer = py::reinterpret_steal<py::object>(PyNumber_Index(value));
        if (!integer) throw py::error_already_set();
        return double_of_int(integer.ptr());
    }
    // Other real numbers, such as a Fraction, convert by their __float__. An error raised there,
    // overflow included, is passed on and not turned into an infinity.
    const double degrees = PyFloat_AsDouble(value);
    if (degrees == -1.0 && PyErr_Occurred()) throw py::error_already_set();
    return degrees;
}

bool read_flag(PyObject* value, const char* name) {
    // The comparison is by identity, so 1 and 0 are refused although they equal True and False.
    if (value == Py_True) return true;
    if (value == Py_False) return false;
    if (!is_numpy_bool(value)) raise_type_error(std::string(name) + " is True or False, not " + type_name(value));
    const int truth = PyObject_IsTrue(value);
    if (truth < 0) throw py::error_already_set();
    return truth == 1;
}

std::string_view read_text(PyObject* value, const char* name) {
    if (!PyUnicode_Check(value)) raise_type_error(std::string(name) + " is a str, not " + type_name(value));
    Py_ssize_t size = 0;
    const char* text = PyUnicode_AsUTF8AndSize(value, &size);
    // The length is passed along, so a text holding a NUL character is not cut short at it.
    if (text != nullptr) return {text, static_cast<std::size_t>(size)};
    // Constructing this takes the pending error and clears the indicator, leaving the calls below
    // free to set errors of their own. An error of another kind is thrown on as it was.
    py::error_already_set raised;
    if (!raised.matches(PyExc_UnicodeEncodeError)) throw raised;
    // The codec's message names the character and its place, not the
    // argument: say which text holds it.
    const py::object original = raised.value();
    Py_ssize_t start = 0, end = 1;
    if (PyUnicodeEncodeError_GetStart(original.ptr(), &start) < 0 ||
        PyUnicodeEncodeError_GetEnd(original.ptr(), &end) < 0) {
        throw py::error_already_set();
    }
    const std::string reason = std::string("the ") + name + " holds a lone surrogate, which UTF-8 cannot encode";
    // The five arguments of UnicodeEncodeError: encoding, the str itself, start, end and reason.
    // The positions are those of the codec's own error.
    PyObject* error = PyObject_CallFunction(PyExc_UnicodeEncodeError, "sOnns", "utf-8", value, start, end,
                                            reason.c_str());
    if (error == nullptr) throw py::error_already_set();
    PyErr_SetObject(PyExc_UnicodeEncodeError, error);
    // PyErr_SetObject holds its own reference, so the one from the call is dropped here.
    Py_DECREF(error);
    throw py::error_already_set();
}

std::size_t read_name(PyObject* value, const char* argument, std::span<const std::string_view> names) {
    const std::string_view text = read_text(value, argument);
    std::string listed;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (text == names[i]) return i;
        // Two names are listed as 'one_step' or 'precise'; with four, commas stand between the
        // first three and "or" before the last. The list is complete only when no name matched,
        // which is when the message needs it.
        const char* before = i == 0 ? "" : i + 1 == names.size() ? " or " : ", ";
        listed += before + std::string("'") + std::string(names[i]) + "'";
    }
    raise_value_error(std::string(argument) + " is " + listed + ", not " + std::string(py::repr(value)));
}

namespace {

// The place among the names of the choice given by name, or by the
// deprecated flag (true for the second name); the first without either.
std::size_t read_choice(PyObject* name, const char* argument, std::span<const std::string_view> names, PyObject* flag,
                        const char* flag_argument, int stack_level) {
    // Null means the argument was not given. An explicit None is not null and is refused by
    // read_name or read_flag with a TypeError.
    if (flag == nullptr) return name == nullptr ? 0 : read_name(name, argument, names);
    if (name != nullptr) {
        raise_type_error(std::string(argument) + " and " + flag_argument + " name the same choice: give " + argument +
                         " alone (" + flag_argument + " is deprecated)");
    }
    // The flag is read before the warning, so a value of the wrong type gives its TypeError alone.
    const bool set = read_flag(flag, flag_argument);
    const std::string warning = std::string(flag_argument) + "= is deprecated: use " + argument + "='" +
                                std::string(names[1]) + "' or " + argument + "='" + std::string(names[0]) + "'";
    // When the warning filters turn warnings into errors, this call fails with the exception set,
    // and the choice is not returned.
    if (PyErr_WarnEx(PyExc_DeprecationWarning, warning.c_str(), stack_level) < 0) throw py::error_already_set();
    return set ? 1 : 0;
}

}  // namespace

MonthKind read_month_kind(PyObject* kind, PyObject* solar, int stack_level) {
    // Index 1 means Solar only because MONTH_KIND_NAMES lists Lunar first; the array and this test
    // have to change together, as do RISE_SET_NAMES and read_rise_set.
    return read_choice(kind, "kind", MONTH_KIND_NAMES, solar, "solar", stack_level) == 1 ? MonthKind::Solar
                                                                                          : MonthKind::Lunar;
}

RiseSet read_rise_set(PyObject* rise_set, PyObject* precise) {
    return read_choice(rise_set, "rise_set", RISE_SET_NAMES, precise, "precise", 1) == 1 ? RiseSet::Precise
                                                                                       : RiseSet::OneStep;
}

namespace {

// A field of a date given as a tuple: an int, refused as no such date
// beyond what the calendar's record can hold.
template <typename Integer>
Integer read_date_field(PyObject* value, const char* field) {
    // bool has an __index__ and needs its own test; a float has none, so 3.0 is refused like any
    // other non-integer.
    if (PyBool_Check(value) || !PyIndex_Check(value) || is_numpy_bool(value)) {
        raise_type_error(std::string("the ") + field + " of a date is an int, not " + type_name(value));
    }
    py::object integer = py::reinterpret_steal<py::object>(PyNumber_Index(value));
    if (!integer) throw py::error_already_set();
    int overflow = 0;
    const long long number = PyLong_AsLongLongAndOverflow(integer.ptr(), &overflow);
    if (number == -1 && PyErr_Occurred()) throw py::error_already_set();
    // Beyond long long the call returns -1 with overflow set and no Python error. The limits catch
    // the rest before the cast could change the number: a month of 2147483648 is one past the
    // 32-bit maximum and is refused, while 13 passes, since only the width is checked here.
    if (overflow != 0 || number < std::numeric_limits<Integer>::min() ||
        number > std::numeric_limits<Integer>::max()) {
        raise_error(Error{ErrorCode::NoSuchDate, std::string("the calendar never writes ") + field + " " +
                                                     std::string(py::str(integer))});
    }
    return static_cast<Integer>(number);
}

}  // namespace

// The caller has to pass a tuple: the size and item macros used here do not check the type.
DateName read_date_name(PyObject* value) {
    // The tuple holds its fields while code run by their __index__ works.
    const Py_ssize_t size = PyTuple_GET_SIZE(value);
    if (size != 3 && size != 4) {
        raise_type_error("a date is a text such as \"0127-03-00\" or a tuple (year, month, day) or "
                         "(year, month, day, ten_thousandths), not a tuple of " +
                         std::to_string(size));
    }
    DateName name;
    name.year = read_date_field<std::int64_t>(PyTuple_GET_ITEM(value, 0), "year");
    name.month = read_date_field<std::int32_t>(PyTuple_GET_ITEM(value, 1), "month");
    name.day = read_date_field<std::int32_t>(PyTuple_GET_ITEM(value, 2), "day");
    // None in fourth place counts as no time of day, the same as a tuple of three.
    if (size == 4 && PyTuple_GET_ITEM(value, 3) != Py_None) {
        name.ten_thousandths = read_date_field<std::int32_t>(PyTuple_GET_ITEM(value, 3), "time of day");
    }
    return name;
}

}  // namespace lunisol::python
