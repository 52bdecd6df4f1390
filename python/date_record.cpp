// lunisol.Date: a frozen record made only by the module's calls.
//
// A type of its own, not a class that Python code could instantiate empty:
// it has no constructor, cannot be subclassed, holds the library's record
// from the moment it exists, and pickles as the call that makes it again.
#include <new>
#include <string>

#include "binding.hpp"

namespace lunisol::python {

namespace {

// Backs the Python type with a C struct that pairs one CalendarDate with an optional time zone.
// date_object fills both, and the getters, text, hash, comparison and pickle functions below read
// them back through record_of and zone_of, building a new Python value at each call. add_date_type
// has to run first, because date_object and date_record both go through shared.date_type. A
// record's values are not changed after date_object returns, which is what lets equality and hash
// rest on them.
struct DateObject {
    // Has to stay first: the casts between PyObject* and DateObject* rely on the object header
    // lying at offset zero.
    PyObject_HEAD
    CalendarDate date;
    // An owned reference: date_object takes it and date_dealloc gives it back.
    PyObject* zone;  // the tzinfo its instants are given in, or null for UTC
};

constexpr std::string_view LUNAR_TEXT_FORMAT = "%h%y-%m-%d %c:%b";
// Differs from the lunar format only in the month, %s in place of %m.
constexpr std::string_view SOLAR_TEXT_FORMAT = "%h%y-%s-%d %c:%b";

// Casts without a check, so self must already be known to be a DateObject. The reference points
// into the object and is good only while the object lives.
const CalendarDate& record_of(PyObject* self) { return reinterpret_cast<DateObject*>(self)->date; }
// A borrowed handle, false when the zone is null; a caller that keeps it must take its own
// reference.
py::handle zone_of(PyObject* self) { return reinterpret_cast<DateObject*>(self)->zone; }

bool same_date(const CalendarDate& a, const CalendarDate& b) {
    // The rest of the record follows from these three. Longitudes compare as
    // numbers: -0.0 and 0.0 place every instant alike.
    return a.instant == b.instant && a.longitude_deg == b.longitude_deg && a.kind == b.kind;
}

// The member pointer is a template argument, so each field gets a plain function of the getter
// signature and the closure pointer stays unused.
template <std::int64_t CalendarDate::*Field>
PyObject* instant_field(PyObject* self, void*) {
    return guarded([&] { return datetime_of(record_of(self).*Field, zone_of(self)); });
}

template <typename Integer, Integer CalendarDate::*Field>
PyObject* number_field(PyObject* self, void*) {
    // The 32-bit fields widen to long long without loss, and negative years keep their sign. On
    // failure the call returns null with the Python error set, which is just what a getter must
    // return.
    return PyLong_FromLongLong(record_of(self).*Field);
}

PyObject* longitude_field(PyObject* self, void*) { return PyFloat_FromDouble(record_of(self).longitude_deg); }

PyObject* kind_field(PyObject* self, void*) {
    return guarded([&] { return py::str(std::string(month_kind_name(record_of(self).kind))); });
}

// What Date.kind says, as a bool: the field before kind, still read, and
// warned about.
PyObject* solar_field(PyObject* self, void*) {
    // The result is negative when the warning filters turn the warning into an exception, as under
    // -W error. That exception is then already set, and the getter must return null to pass it on.
    // Stack level 1 places the warning at the Python line that read the attribute.
    if (PyErr_WarnEx(PyExc_DeprecationWarning, "Date.solar is deprecated: use Date.kind, \"lunar\" or \"solar\"", 1) <
        0) {
        return nullptr;
    }
    return PyBool_FromLong(record_of(self).kind == MonthKind::Solar);
}

PyObject* gregorian_field(PyObject* self, void*) {
    return guarded([&] { return date_of(gregorian_date(record_of(self))); });
}

// Each entry is name, getter, setter, doc, closure. The null setters make assignment raise
// AttributeError, and the all-null entry ends the table.
PyGetSetDef DATE_FIELDS[] = {
    {"instant", instant_field<&CalendarDate::instant>, nullptr,
     "The instant placed, an aware datetime in UTC, or in the zone date_at was given.", nullptr},
    {"longitude", longitude_field, nullptr, "The observer's longitude, degrees east.", nullptr},
    {"kind", kind_field, nullptr,
     "The kind of month, one of MONTH_KINDS: \"lunar\", from new moon to new moon, or \"solar\",\n"
     "from one equinox or solstice to the next.",
     nullptr},
    {"solar", solar_field, nullptr, "Deprecated: kind == \"solar\", which it warns to use instead.", nullptr},
    {"year", number_field<std::int64_t, &CalendarDate::year>, nullptr,
     "The year from 1900: 127 begins in January 2027; negative before 1900.", nullptr},
    {"year_since_1970", number_field<std::int64_t, &CalendarDate::year_since_1970>, nullptr,
     "The same year counted from 1970.", nullptr},
    {"month", number_field<std::int32_t, &CalendarDate::month>, nullptr,
     "The month within the year, from 0: up to 12 lunar, up to 3 solar.", nullptr},
    {"day", number_field<std::int32_t, &CalendarDate::day>, nullptr, "The day within the month, from 0.", nullptr},
    {"ten_thousandths", number_field<std::int32_t, &CalendarDate::ten_thousandths>, nullptr,
     "The time of day, ten-thousandths of the day since day_start (0 to 9999; \"97:39\" is 9739).", nullptr},
    {"seconds_into_day", number_field<std::int64_t, &CalendarDate::seconds_into_day>, nullptr,
     "Whole seconds since day_start.", nullptr},
    {"day_start", instant_field<&CalendarDate::day_start>, nullptr,
     "The solar midnight the time of day counts from, at most a day before the instant.", nullptr},
    {"next_day_start", instant_field<&CalendarDate::next_day_start>, nullptr,
     "The first instant after the instant at which the calendar writes another date.", nullptr},
    {"month_start", instant_field<&CalendarDate::month_start>, nullptr, "The first instant of day 0 of this month.",
     nullptr},
    {"days_in_month", number_field<std::int32_t, &CalendarDate::days_in_month>, nullptr,
     "The month's number of days: 29 or 30 lunar, about 89 to 94 solar (fewer in a month\n"
     "cut short by the start of one of the calendar's six epochs).",
     nullptr},
    {"year_start", instant_field<&CalendarDate::year_start>, nullptr,
     "The first instant of day 0 of month 0 of this year.", nullptr},
    {"gregorian", gregorian_field, nullptr,
     "The proleptic Gregorian date (datetime.date), in mean local time at the longitude, of the\n"
     "middle of this day: half a day after day_start.",
     nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

PyObject* date_str(PyObject* self) {
    return guarded([&] { return py::str(date_text(record_of(self))); });
}

PyObject* date_repr(PyObject* self) {
    return guarded([&] {
        const CalendarDate& date = record_of(self);
        // The longitude goes through Python's own float repr, the shortest text that reads back as
        // the same double: 0.1 appears as 0.1, where std::to_string would give 0.100000.
        return py::str("<lunisol.Date " + date_text(date) + ", " + std::string(month_kind_name(date.kind)) +
                       " months at longitude " +
                       std::string(py::repr(py::float_(date.longitude_deg))) + ", instant " +
                       std::string(py::str(datetime_of(date.instant, zone_of(self)).attr("isoformat")())) + ">");
    });
}

// Built from the same three values same_date compares, so equal records hash alike; Python hashes
// -0.0 and 0.0 to the same number. The zone is left out because equality ignores it, and adding it
// here alone would break sets and dict keys.
Py_hash_t date_hash(PyObject* self) {
    const CalendarDate& date = record_of(self);
    py::object key = py::reinterpret_steal<py::object>(
        Py_BuildValue("(LdO)", static_cast<long long>(date.instant), date.longitude_deg,
                      date.kind == MonthKind::Solar ? Py_True : Py_False));
    // -1 tells Python that an exception is set, here the one Py_BuildValue left when it returned
    // null.
    return key ? PyObject_Hash(key.ptr()) : -1;
}

// Equal by value; ordered by instant alone, so that sorting puts records
// in time order whatever their longitudes.
PyObject* date_compare(PyObject* a, PyObject* b, int operation) {
    const CalendarDate* left = date_record(a);
    const CalendarDate* right = date_record(b);
    // NotImplemented is no error: Python then tries the other operand's comparison, and for ==
    // falls back to identity, so a record compared with a string is simply unequal.
    if (left == nullptr || right == nullptr) Py_RETURN_NOTIMPLEMENTED;
    bool holds = false;
    switch (operation) {
        case Py_EQ: holds = same_date(*left, *right); break;
        case Py_NE: holds = !same_date(*left, *right); break;
        case Py_LT: holds = left->instant < right->instant; break;
        // Two records of one instant at longitudes 0 and 10 satisfy both <= and >= and yet are not
        // ==, so neither ordering test may stand in for equality.
        case Py_LE: holds = left->instant <= right->instant; break;
        case Py_GT: holds = left->instant > right->instant; break;
        case Py_GE: holds = left->instant >= right->instant; break;
        default: Py_RETURN_NOTIMPLEMENTED;
    }
    return PyBool_FromLong(holds);
}

// Pickled as the call that makes it again: _restore_date(instant,
// longitude, kind), which checks its arguments as date_at does, and the
// zone after them when it has one.
PyObject* date_reduce(PyObject* self, PyObject*) {
    return guarded([&] {
        const CalendarDate& date = record_of(self);
        const py::str kind(std::string(month_kind_name(date.kind)));
        // The instant travels as whole Unix seconds and the longitude as a float, so neither loses
        // anything on the way. A null zone must not go into the tuple, hence the shorter form.
        const py::tuple arguments = zone_of(self)
                                        ? py::make_tuple(date.instant, date.longitude_deg, kind, zone_of(self))
                                        : py::make_tuple(date.instant, date.longitude_deg, kind);
        return py::make_tuple(py::handle(shared.restore_date), arguments);
    });
}

PyMethodDef DATE_METHODS[] = {
    {"__reduce__", date_reduce, METH_NOARGS, "The call that makes the record again, for pickle and copy."},
    {nullptr, nullptr, 0, nullptr},
};

// No empty record: Date() and Date.__new__(Date) are refused alike.
PyObject* date_new(PyTypeObject*, PyObject*, PyObject*) {
    // A heap type without its own tp_new would inherit object's, which would hand out a
    // zero-filled record.
    PyErr_SetString(PyExc_TypeError, "a lunisol.Date is made by lunisol.date_at(), not by Date()");
    return nullptr;
}

void date_dealloc(PyObject* self) {
    // A heap type is held by each of its instances.
    PyTypeObject* type = Py_TYPE(self);
    // The X form accepts the null zone of a UTC record.
    Py_XDECREF(reinterpret_cast<DateObject*>(self)->zone);
    // The type was read from the object before this point, as the object's memory is gone
    // afterwards. The type's reference goes last, since tp_free is itself reached through the
    // type.
    type->tp_free(self);
    Py_DECREF(type);
}

const char DATE_DOC[] = R"(Where an instant falls in the calendar at one longitude.

A frozen record, made by date_at(). str() gives the date as the lunisol
program writes it ("0123-11-01 97:39"). Its instants are aware datetimes
in the zone date_at was given, UTC by default. Records compare equal when
their instant, longitude and kind of month are the same, whatever the zone, and order by their
instant alone (<, sorted(), max()); they can be hashed, copied and pickled.)";

// Hash and comparison belong together: a type that defines comparison alone does not inherit a
// hash and its instances become unhashable. The zero entry ends the list.
PyType_Slot DATE_SLOTS[] = {
    {Py_tp_doc, const_cast<char*>(DATE_DOC)},
    {Py_tp_new, reinterpret_cast<void*>(date_new)},
    {Py_tp_dealloc, reinterpret_cast<void*>(date_dealloc)},
    {Py_tp_str, reinterpret_cast<void*>(date_str)},
    {Py_tp_repr, reinterpret_cast<void*>(date_repr)},
    {Py_tp_hash, reinterpret_cast<void*>(date_hash)},
    {Py_tp_richcompare, reinterpret_cast<void*>(date_compare)},
    {Py_tp_getset, DATE_FIELDS},
    {Py_tp_methods, DATE_METHODS},
    {0, nullptr},
};

// Leaving out Py_TPFLAGS_BASETYPE is what forbids subclasses, and date_record's exact type test
// counts on that. The immutable flag keeps Python code from replacing attributes of the type.
PyType_Spec DATE_SPEC = {
    "lunisol.Date",
    sizeof(DateObject),
    0,
    Py_TPFLAGS_DEFAULT | Py_TPFLAGS_IMMUTABLETYPE,
    DATE_SLOTS,
};

}  // namespace

std::string date_text(const CalendarDate& date) {
    return format_date(date.kind == MonthKind::Solar ? SOLAR_TEXT_FORMAT : LUNAR_TEXT_FORMAT, date);
}

void add_date_type(py::module_& module) {
    PyObject* type = PyType_FromSpec(&DATE_SPEC);
    if (type == nullptr) throw py::error_already_set();
    // Keeps the reference PyType_FromSpec returned, so the type outlives a deletion of the
    // module's Date attribute, which holds a reference of its own.
    shared.date_type = reinterpret_cast<PyTypeObject*>(type);
    module.attr("Date") = py::handle(type);
}

py::object date_object(const CalendarDate& date, py::handle zone) {
    // Returns zero-filled memory and takes the reference to the heap type that date_dealloc later
    // drops.
    PyObject* object = shared.date_type->tp_alloc(shared.date_type, 0);
    if (object == nullptr) throw py::error_already_set();
    // tp_alloc runs no C++ constructor, so the record is copy-constructed in place rather than
    // assigned to.
    new (&reinterpret_cast<DateObject*>(object)->date) CalendarDate(date);
    // On a null handle inc_ref does nothing, so UTC is stored as null.
    reinterpret_cast<DateObject*>(object)->zone = zone.inc_ref().ptr();
    return py::reinterpret_steal<py::object>(object);
}

const CalendarDate* date_record(PyObject* value) {
    // Null, with no Python error set, means the value is not a record; the pointer otherwise
    // borrows from value and must not outlive it.
    return Py_IS_TYPE(value, shared.date_type) ? &record_of(value) : nullptr;
}

}  // namespace lunisol::python
