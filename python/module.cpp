// lunisol._lunisol: the calendar's checked calls in Python's terms.
//
// Instants come in as the time types Python code holds (instants.cpp) and
// go out as datetimes in UTC; a failure the calendar reports as an Error
// becomes a lunisol.Error (a ValueError) carrying its reason, and a value of
// the wrong type a TypeError. Python exceptions are made here and nowhere
// below.
//
// The calls are plain functions of the module, not pybind11 functions, so
// that pickle finds them by name (as Dask sends them to its workers); each
// reads its arguments itself, strictly, rather than through conversions
// that would take True for 1.0 or None for False.
#include <pybind11/numpy.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "binding.hpp"

namespace lunisol::python {

namespace {

// The arguments of a call, as PyArg_ParseTupleAndKeywords reads them: each
// an object, to be read by the strict readers.
template <typename... Objects>
void parse(PyObject* args, PyObject* kwargs, const char* format, const char* const* keywords, Objects**... objects) {
    // With "O" formats the parser stores borrowed references, good for as long as args and kwargs
    // live, so nothing read here is released. An optional argument the caller left out keeps the
    // value its pointer was set to before the call, which is how a reader tells "not given"
    // (nullptr) from an explicit None. In the formats, "|" starts the optional arguments, "$"
    // those taken by keyword alone, and the name after ":" is the one used in TypeErrors. The cast
    // only fits the C signature.
    if (PyArg_ParseTupleAndKeywords(args, kwargs, format, const_cast<char**>(keywords), objects...) == 0) {
        throw py::error_already_set();
    }
}

// The library's answer, or lunisol.Error (see with_unit_hint).
template <typename T>
T checked_for(Result<T> result, std::initializer_list<Instant> instants) {
    // The instants are those the caller gave, in the order it gave them, and are used on the
    // failure path alone: they let the message say more than the library's reason, which knows
    // nothing of how the caller wrote them. Calls whose failure has no instant behind it use plain
    // checked() instead.
    if (!result) {
        raise_error(with_unit_hint(result.error(), instants));
    }
    // The value is moved out, so a list of events or months is not copied, and it is returned by
    // value: a range-for over the call keeps it alive for the whole loop.
    return std::move(result).value();
}

// The interpreter's lock released for a stretch of pure library work.
class Unlocked {
public:
    // From here to the destructor the thread must not touch a Python object, a reference count or
    // an exception; it may read and write raw memory that something outside the scope keeps alive,
    // such as the instants' seconds and the columns' data.
    Unlocked() : state_(PyEval_SaveThread()) {}
    // Runs on a C++ exception too, for instance when a vector fails to grow, so the lock is held
    // again before the exception reaches code that makes a Python error of it.
    ~Unlocked() { PyEval_RestoreThread(state_); }
    // A copy would restore the same thread state twice.
    Unlocked(const Unlocked&) = delete;
    Unlocked& operator=(const Unlocked&) = delete;

private:
    PyThreadState* state_;
};

// ---------------------------------------------------------------------------
// Many dates as columns.

// One column of the dates: a field of the record, 64 or 32 bits wide, and
// whether it holds instants.
struct Column {
    const char* name;
    // Exactly one of wide and narrow is set in each entry of COLUMNS. The test wide != nullptr is
    // what decides the element's width everywhere: the dtype, the buffer's size, the cast in
    // record() and the typecode of array.array.
    std::int64_t CalendarDate::*wide;
    std::int32_t CalendarDate::*narrow;
    // Matters only for the NumPy dtype when the caller asks for datetime64. The bits are the same
    // either way: datetime64[s] is a 64-bit count of seconds from 1970, so the library writes its
    // integers into such an array unchanged.
    bool instant;
};
// The order is a contract kept in several places: Table::columns() hands the pointers over by
// index, and DAY_START_COLUMN and TEN_THOUSANDTHS_COLUMN are indexes into it. Moving or inserting
// an entry means changing all of these together. It is also the order of the keys in the dict
// returned.
constexpr Column COLUMNS[] = {
    {"instant", &CalendarDate::instant, nullptr, true},
    {"year", &CalendarDate::year, nullptr, false},
    {"year_since_1970", &CalendarDate::year_since_1970, nullptr, false},
    {"month", nullptr, &CalendarDate::month, false},
    {"day", nullptr, &CalendarDate::day, false},
    {"ten_thousandths", nullptr, &CalendarDate::ten_thousandths, false},
    {"seconds_into_day", &CalendarDate::seconds_into_day, nullptr, false},
    {"day_start", &CalendarDate::day_start, nullptr, true},
    {"next_day_start", &CalendarDate::next_day_start, nullptr, true},
    {"month_start", &CalendarDate::month_start, nullptr, true},
    {"days_in_month", nullptr, &CalendarDate::days_in_month, false},
    {"year_start", &CalendarDate::year_start, nullptr, true},
};
constexpr std::size_t COLUMN_COUNT = std::size(COLUMNS);
// Counted from 0: instant 0, year 1, year_since_1970 2, month 3, day 4, ten_thousandths 5,
// seconds_into_day 6, day_start 7. The compiler does not check either index against the names.
constexpr std::size_t DAY_START_COLUMN = 7;
constexpr std::size_t TEN_THOUSANDTHS_COLUMN = 5;

// Instants between two looks at the interpreter's signals: a few
// hundredths of a second of work, so that Ctrl-C stops a long call.
constexpr std::size_t INSTANTS_BETWEEN_SIGNALS = 4096;

// The columns being filled: NumPy arrays where NumPy is installed, else
// bytes to become array.array; and when the caller wants the date texts and
// Gregorian dates too, each row's day among the distinct days met, whose
// texts and dates are made once.
struct Table {
    std::size_t rows = 0;
    // Empty when NumPy cannot be imported; this is the test that chooses between arrays and bytes
    // from then on.
    py::object numpy;
    std::vector<py::object> arrays;
    // One buffer per column, filled only without NumPy. Growing the outer vector moves the inner
    // ones, which keeps their heap buffers in place, so the pointers already stored in data stay
    // good.
    std::vector<std::vector<unsigned char>> bytes;
    // Where each column's first element lies, in arrays or in bytes. The pointers are not owned:
    // moving a Table keeps them valid, but a copy's would still point into the buffers of the
    // Table it was copied from.
    void* data[COLUMN_COUNT] = {};
    bool with_texts = false;
    // An index into days for each row, sized and filled only when with_texts is set.
    std::vector<std::uint32_t> day_of_row;
    // One record per distinct day, in the order the days were first met. Each is taken from the
    // first row of its day, so its time of day and instant are that row's and not the day's.
    std::vector<CalendarDate> days;
    // From a day's first second to its index in days. It finds days again when rows are not in
    // time order.
    std::unordered_map<Timestamp, std::uint32_t> day_by_start;

    // The columns from row `first` on, in COLUMNS' order, which is
    // DateColumns' order.
    DateColumns columns(std::size_t first) const {
        // Guards the list below, which is written out by hand: a column added to COLUMNS alone
        // stops the build here.
        static_assert(COLUMN_COUNT == 12);
        // The offset counts elements, not bytes: for first = 4096 a wide column moves on by 32768
        // bytes and a narrow one by 16384.
        const auto wide = [&](std::size_t c) { return static_cast<std::int64_t*>(data[c]) + first; };
        const auto narrow = [&](std::size_t c) { return static_cast<std::int32_t*>(data[c]) + first; };
        return {wide(0), wide(1), wide(2), narrow(3), narrow(4), narrow(5),
                wide(6), wide(7), wide(8), wide(9), narrow(10), wide(11)};
    }

    // The record of a row written.
    CalendarDate record(std::size_t row, double longitude, MonthKind kind) const {
        // Longitude and kind of month are the same for all rows and so have no column; they are
        // passed in. The other fields are read back from the columns, which must already hold this
        // row.
        CalendarDate date;
        date.longitude_deg = longitude;
        date.kind = kind;
        for (std::size_t c = 0; c < COLUMN_COUNT; ++c) {
            if (COLUMNS[c].wide != nullptr) {
                date.*COLUMNS[c].wide = static_cast<const std::int64_t*>(data[c])[row];
            } else {
                date.*COLUMNS[c].narrow = static_cast<const std::int32_t*>(data[c])[row];
            }
        }
        return date;
    }

    // The days of rows written: a day is its start, which fixes its year,
    // month, day and Gregorian date at one longitude for one kind of month.
    // Rows in time order find their day in the row before.
    void add_days(std::size_t first, std::size_t end, double longitude, MonthKind kind) {
        // Works on raw memory and C++ containers alone, since it is called while the interpreter's
        // lock is released.
        const auto* starts = static_cast<const Timestamp*>(data[DAY_START_COLUMN]);
        for (std::size_t row = first; row < end; ++row) {
            // The row before may belong to the previous stretch. That is fine, because stretches
            // are handled in order and each one is complete before the next begins, so both
            // starts[row - 1] and day_of_row[row - 1] are already written.
            if (row > 0 && starts[row] == starts[row - 1]) {
                day_of_row[row] = day_of_row[row - 1];
                continue;
            }
            // The size is taken before the new record is pushed, so it is the index that record
            // will get: with two days known, a third start is stored as 2 and its record lands in
            // days[2]. For a known start the map is left alone and found gives the earlier index.
            const auto [found, added] = day_by_start.try_emplace(starts[row], static_cast<std::uint32_t>(days.size()));
            if (added) days.push_back(record(row, longitude, kind));
            day_of_row[row] = found->second;
        }
    }
};

Table make_table(std::size_t rows, bool datetime64, bool with_texts) {
    Table table;
    table.rows = rows;
    // A NumPy that is already loaded is taken first; the import below is tried only when there is
    // none.
    table.numpy = loaded_module("numpy");
    if (!table.numpy) {
        PyObject* numpy = PyImport_ImportModule("numpy");
        if (numpy == nullptr) {
            // An ImportError means NumPy is not there and the call goes on with array.array.
            // Another exception, such as a KeyboardInterrupt during the import, is passed on
            // rather than taken for a missing NumPy.
            if (!PyErr_ExceptionMatches(PyExc_ImportError)) throw py::error_already_set();
            // The error has to be cleared, or the interpreter would find an exception set beside a
            // normal result.
            PyErr_Clear();
        }
        // After a failed import the pointer is null and table.numpy stays empty.
        table.numpy = py::reinterpret_steal<py::object>(numpy);
    }
    // array.array has neither datetimes nor objects as elements, so these two forms have no
    // fallback. The message names the option or the function the caller used.
    if ((datetime64 || with_texts) && !table.numpy) {
        PyErr_SetString(PyExc_ImportError, datetime64 ? "datetime64=True needs NumPy" : "dates_frame needs NumPy");
        throw py::error_already_set();
    }
    for (std::size_t c = 0; c < COLUMN_COUNT; ++c) {
        const std::size_t width = COLUMNS[c].wide != nullptr ? 8 : 4;
        if (table.numpy) {
            // Read as nested choices: an instant column with datetime64 asked for, else a column 8
            // bytes wide, else one of 4.
            const char* dtype = COLUMNS[c].instant && datetime64 ? "datetime64[s]" : width == 8 ? "int64" : "int32";
            py::array array(py::dtype(dtype), std::vector<py::ssize_t>{static_cast<py::ssize_t>(rows)});
            // The pointer is taken while the lock is held, so that the library can later write
            // through it without the lock. The array goes into table.arrays, which keeps its
            // memory alive.
            table.data[c] = array.mutable_data();
            table.arrays.push_back(std::move(array));
        } else {
            // With no rows, room for one element is still made, so data[c] is a real pointer to
            // which columns() may add 0. columns_of() copies by rows, so the spare element does
            // not show.
            table.bytes.emplace_back(std::max<std::size_t>(rows, 1) * width);
            table.data[c] = table.bytes.back().data();
        }
    }
    table.with_texts = with_texts;
    // Sized here, so that add_days() can assign by index.
    if (with_texts) table.day_of_row.resize(rows);
    return table;
}

// An object array of `rows` elements, each None.
py::array object_array(const py::object& numpy, std::size_t rows) {
    // NumPy fills an empty array of dtype O with None, so its elements are valid references from
    // the start and can be released one by one as they are replaced.
    return py::array(numpy.attr("empty")(rows, py::arg("dtype") = "O"));
}

// Sets element `row` of an object array to a new reference, releasing the
// one it held.
void set_element(py::array& array, std::size_t row, PyObject* value) {
    // Takes over the reference in value: the caller must own it and must not release it
    // afterwards. The array releases it when it is destroyed, also when an exception cuts the
    // filling short.
    PyObject** elements = static_cast<PyObject**>(array.mutable_data());
    Py_XDECREF(elements[row]);
    elements[row] = value;
}

// The columns "date" and "gregorian" as object arrays. A day's text and
// Gregorian date are made once, and a row shares them with every row of its
// day; the text's time of day ("%c:%b", its last five characters) is
// written for each row, and shared with the row before when that one has
// the same day and time of day, as rows close together in time do.
void add_text_columns(const Table& table, py::dict& columns) {
    constexpr std::size_t TIME_OF_DAY = 5;  // "97:39"
    std::vector<std::string> day_texts;
    py::list day_dates;
    // Both lists are filled in the order of table.days, so the index in day_of_row serves for
    // either.
    day_texts.reserve(table.days.size());
    for (const CalendarDate& day : table.days) {
        // This text ends in the time of day of the row that first met the day. Only the part
        // before it is used below.
        day_texts.push_back(date_text(day));
        day_dates.append(date_of(gregorian_date(day)));
    }
    py::array texts = object_array(table.numpy, table.rows);
    py::array dates = object_array(table.numpy, table.rows);
    const auto* ten_thousandths = static_cast<const std::int32_t*>(table.data[TEN_THOUSANDTHS_COLUMN]);
    for (std::size_t row = 0; row < table.rows; ++row) {
        const std::uint32_t day = table.day_of_row[row];
        // A borrowed reference, since the list keeps its own; the array needs another, hence the
        // increment before it is handed to set_element().
        PyObject* date = PyList_GET_ITEM(day_dates.ptr(), day);
        Py_INCREF(date);
        set_element(dates, row, date);
        PyObject* text = nullptr;
        // The shared string is complete by now and is not written to again; a text is changed only
        // in the branch below, before it goes into the array. Rows on the same day but with other
        // ten-thousandths get a string of their own.
        if (row > 0 && table.day_of_row[row - 1] == day && ten_thousandths[row - 1] == ten_thousandths[row]) {
            text = static_cast<PyObject**>(texts.mutable_data())[row - 1];
            Py_INCREF(text);
        } else {
            const std::string& whole = day_texts[day];
            // A largest character of 127 asks for a plain ASCII string, one byte per character, so
            // its data can be filled as chars. It may be written to because it is new and nothing
            // else holds it yet.
            text = PyUnicode_New(static_cast<Py_ssize_t>(whole.size()), 127);
            if (text == nullptr) throw py::error_already_set();
            auto* out = static_cast<char*>(PyUnicode_DATA(text));
            // Copies all but the last five characters: "0123-11-01 97:39" is 16 long, so the 11
            // characters "0123-11-01 " are copied and tail starts at the 12th.
            std::memcpy(out, whole.data(), whole.size() - TIME_OF_DAY);
            const std::int32_t time = ten_thousandths[row];
            char* tail = out + whole.size() - TIME_OF_DAY;
            // For 9739: 9739 / 1000 = 9, 9739 / 100 % 10 = 7, then ':', 9739 / 10 % 10 = 3 and
            // 9739 % 10 = 9, giving "97:39". The first digit has no % 10, so this relies on the
            // value lying between 0 and 9999.
            tail[0] = static_cast<char>('0' + time / 1000);
            tail[1] = static_cast<char>('0' + time / 100 % 10);
            tail[2] = ':';
            tail[3] = static_cast<char>('0' + time / 10 % 10);
            tail[4] = static_cast<char>('0' + time % 10);
        }
        set_element(texts, row, text);
    }
    columns["date"] = texts;
    columns["gregorian"] = dates;
}

py::dict columns_of(Table& table) {
    py::dict columns;
    for (std::size_t c = 0; c < COLUMN_COUNT; ++c) {
        // NumPy arrays were filled in place and go out as they are, without a copy.
        if (table.numpy) {
            columns[COLUMNS[c].name] = table.arrays[c];
            continue;
        }
        static_assert(sizeof(long long) == 8 && sizeof(int) == 4, "array.array's q and i are 64 and 32 bits");
        const bool wide = COLUMNS[c].wide != nullptr;
        py::object array = py::module_::import("array").attr("array")(wide ? "q" : "i");
        // The bytes are copied, once into a bytes object and once into the array, in the machine's
        // own byte order, which is also the one array.array uses. The length comes from rows, so
        // no rows give an empty array.
        array.attr("frombytes")(py::bytes(reinterpret_cast<const char*>(table.bytes[c].data()),
                                          table.rows * (wide ? 8 : 4)));
        columns[COLUMNS[c].name] = array;
    }
    // Comes last, so "date" and "gregorian" follow the numeric columns in the dict.
    if (table.with_texts) add_text_columns(table, columns);
    return columns;
}

// The dates of the instants straight into the columns, by the library's
// dates_at a stretch of instants at a time; the kind of month read by
// read_kind() after the longitude.
template <typename ReadKind>
py::dict dates_table(PyObject* values, PyObject* longitude_object, ReadKind read_kind, bool datetime64,
                     bool with_texts) {
    // The arguments are read in the order date_at reads its own from the longitude on, so when
    // several are wrong the earliest one decides the error. The instants come after these cheap
    // checks, because reading them can mean walking a long iterable.
    const double longitude = read_degrees(longitude_object, "longitude");
    const MonthKind kind = read_kind();
    // The longitude is checked once, for no instants too.
    checked(first_placed_instant(longitude));
    // Stays in scope until the end of the function: seconds is a view of it, read while the lock
    // is released, and number_at() is asked for the failing element afterwards.
    const Instants instants = read_instants(values);
    const std::span<const Timestamp> seconds = instants.all();
    const std::size_t count = seconds.size();
    Table table = make_table(count, datetime64, with_texts);
    // The index of the first instant that could not be placed, and why. It is only noted inside
    // the unlocked stretch, where no Python exception may be made, and raised after the loop.
    std::optional<std::pair<std::size_t, Error>> failure;
    // For 10000 instants the stretches are 0 to 4096, 4096 to 8192 and 8192 to 10000. A failure
    // ends the loop after its own stretch, and with no instants the body is not entered at all.
    for (std::size_t start = 0; start < count && !failure; start += INSTANTS_BETWEEN_SIGNALS) {
        const std::size_t end = std::min(count, start + INSTANTS_BETWEEN_SIGNALS);
        {
            Unlocked unlocked;
            const DatesWritten written =
                dates_at(seconds.data() + start, end - start, longitude, kind, table.columns(start));
            // written counts the rows done before the failure, so it is also the failing row's
            // offset in the stretch: start 4096 and written 10 give index 4106.
            if (written.error) failure.emplace(start + written.written, *written.error);
            // Covers only the rows really written; those from a failing instant on hold no date.
            if (with_texts) table.add_days(start, start + written.written, longitude, kind);
        }
        // Needs the lock, so it stands outside the block above. A Ctrl-C leaves through this
        // throw, even when the same stretch has just noted a failure.
        if (PyErr_CheckSignals() != 0) throw py::error_already_set();
    }
    if (failure) {
        const auto [index, error] = *failure;
        // The hint is given the instant as seconds together with the number the caller wrote for
        // it, and the prefix names the element, as in "instants[3]: ...".
        raise_error(with_unit_hint(error, {Instant{seconds[index], instants.number_at(index)}}),
                    Where{"instants", static_cast<Py_ssize_t>(index)}.prefix());
    }
    return columns_of(table);
}

// ---------------------------------------------------------------------------
// The calls.

PyObject* call_first_placed_instant(PyObject*, PyObject* args, PyObject* kwargs) {
    // The pattern of the calls below: guarded() runs the body and stands between its C++
    // exceptions and the interpreter, which must not see them. Inside, parse() comes first, then
    // the readers one argument at a time, then the library, and last the Python result. Since the
    // readers run in order, the first bad argument decides the error.
    return guarded([&] {
        static const char* const keywords[] = {"longitude", "tz", nullptr};
        PyObject *longitude = nullptr, *tz = nullptr;
        parse(args, kwargs, "O|$O:first_placed_instant", keywords, &longitude, &tz);
        const double degrees = read_degrees(longitude, "longitude");
        const py::object zone = read_zone(tz);
        return datetime_of(checked(first_placed_instant(degrees)), zone);
    });
}

// The calls that take the kind of month name it kind=; solar=, the flag
// that named it before, is still read in its place, and warned about.

PyObject* call_date_at(PyObject*, PyObject* args, PyObject* kwargs) {
    // The instant read is used twice: its seconds go to the library, and the whole of it to
    // checked_for(), so that a failure can be explained in terms of what the caller passed. The
    // zone is read before the date is computed, so a bad tz fails without that work, and it
    // affects only how the instants are shown.
    return guarded([&] {
        static const char* const keywords[] = {"instant", "longitude", "kind", "tz", "solar", nullptr};
        PyObject *instant = nullptr, *longitude = nullptr, *kind = nullptr, *tz = nullptr, *solar = nullptr;
        parse(args, kwargs, "OO|$OOO:date_at", keywords, &instant, &longitude, &kind, &tz, &solar);
        const Instant read = read_instant(instant);
        const double degrees = read_degrees(longitude, "longitude");
        // Gets both objects, either of which may be nullptr for "not given"; settling the two
        // spellings is left to the reader.
        const MonthKind month_kind = read_month_kind(kind, solar);
        const py::object zone = read_zone(tz);
        return date_object(checked_for(date_at(read.seconds, degrees, month_kind), {read}), zone);
    });
}

// The Date an unpickled record stands for: date_at's arguments, the kind of
// month required, and as pickles made before kind= carry it, True for
// solar months and False for lunar ones.
PyObject* call_restore_date(PyObject*, PyObject* args, PyObject* kwargs) {
    // The date is computed afresh instead of restoring stored fields, so an unpickled Date goes
    // through the same checks as a new one. Names and order of the arguments are part of the
    // pickle format: existing pickles hold arguments for this signature, so changing it would make
    // them unreadable. Here kind may be given by position, unlike in date_at.
    return guarded([&] {
        static const char* const keywords[] = {"instant", "longitude", "kind", "tz", nullptr};
        PyObject *instant = nullptr, *longitude = nullptr, *kind = nullptr, *tz = nullptr;
        parse(args, kwargs, "OOO|O:_restore_date", keywords, &instant, &longitude, &kind, &tz);
        const Instant read = read_instant(instant);
        const double degrees = read_degrees(longitude, "longitude");
        // The bool is looked for first, since the form from older pickles is not a name. Comparing
        // with Py_True is enough, as True and False are single objects. The nullptr says that
        // there is no solar= here, so no deprecation is warned about on loading.
        const MonthKind month_kind = PyBool_Check(kind)
                                         ? (kind == Py_True ? MonthKind::Solar : MonthKind::Lunar)
                                         : read_month_kind(kind, nullptr);
        const py::object zone = read_zone(tz);
        return date_object(checked_for(date_at(read.seconds, degrees, month_kind), {read}), zone);
    });
}

PyObject* call_dates_at(PyObject*, PyObject* args, PyObject* kwargs) {
    return guarded([&] {
        static const char* const keywords[] = {"instants", "longitude", "kind", "datetime64", "solar", nullptr};
        // datetime64 starts as Py_False and not nullptr, so read_flag() always has an object to
        // look at and leaving the argument out means False.
        PyObject *instants = nullptr, *longitude = nullptr, *kind = nullptr, *datetime64 = Py_False, *solar = nullptr;
        parse(args, kwargs, "OO|$OOO:dates_at", keywords, &instants, &longitude, &kind, &datetime64, &solar);
        const bool with_datetime64 = read_flag(datetime64, "datetime64");
        return dates_table(
            instants, longitude, [&] { return read_month_kind(kind, solar); }, with_datetime64, false);
    });
}

// dates_frame's arguments as it was given them: a deprecated solar= is
// warned about for the caller of dates_frame.
PyObject* call_frame_columns(PyObject*, PyObject* args, PyObject* kwargs) {
    return guarded([&] {
        static const char* const keywords[] = {"instants", "longitude", "kind", "tz", "solar", nullptr};
        PyObject *instants = nullptr, *longitude = nullptr, *kind = nullptr, *tz = nullptr, *solar = nullptr;
        // The format names dates_frame, so a wrong argument is reported under the function the
        // user called.
        parse(args, kwargs, "OO|$OOO:dates_frame", keywords, &instants, &longitude, &kind, &tz, &solar);
        // The zone before the dates, so that a wrong one costs no work.
        const py::object zone = read_zone(tz);
        py::dict columns = dates_table(
            instants, longitude, [&] { return read_month_kind(kind, solar, 2); }, false, true);
        // An empty zone object cannot be a dict value, so it is stored as None. The key is always
        // present, and the Python side can read it without a test.
        columns["zone"] = zone ? zone : py::none();
        return columns;
    });
}

PyObject* call_format_date(PyObject*, PyObject* args, PyObject* kwargs) {
    // Takes no kind of month: the format itself chooses it, through %s. The text is a view into
    // the Python string, which args keeps alive until the call returns.
    return guarded([&] {
        static const char* const keywords[] = {"format", "instant", "longitude", nullptr};
        PyObject *format = nullptr, *instant = nullptr, *longitude = nullptr;
        parse(args, kwargs, "OOO:format_date", keywords, &format, &instant, &longitude);
        const std::string_view text = read_text(format, "format");
        const Instant read = read_instant(instant);
        const double degrees = read_degrees(longitude, "longitude");
        return py::str(checked_for(format_date(text, read.seconds, degrees), {read}));
    });
}

PyObject* call_instant_of(PyObject*, PyObject* args, PyObject* kwargs) {
    return guarded([&] {
        static const char* const keywords[] = {"date", "longitude", "kind", "tz", "solar", nullptr};
        PyObject *date = nullptr, *longitude = nullptr, *kind = nullptr, *tz = nullptr, *solar = nullptr;
        parse(args, kwargs, "OO|$OOO:instant_of", keywords, &date, &longitude, &kind, &tz, &solar);
        // Holds a value only for a tuple; this later chooses between the library's two forms of
        // instant_of. For a str it stays empty and text is used.
        std::optional<DateName> name;
        std::string_view text;
        if (PyUnicode_Check(date)) {
            text = read_text(date, "date");
        } else if (PyTuple_Check(date)) {
            // The check accepts subclasses of tuple, so a named tuple will do; a list is refused
            // below with a TypeError.
            name = read_date_name(date);
        } else {
            raise_type_error("a date is a text such as \"0127-03-00\" or a tuple (year, month, day), not " +
                             type_name(date));
        }
        const double degrees = read_degrees(longitude, "longitude");
        const MonthKind month_kind = read_month_kind(kind, solar);
        const py::object zone = read_zone(tz);
        // Uses checked() and not checked_for(), because the caller gave a date and there is no
        // instant to hint about.
        return datetime_of(
            checked(name ? instant_of(*name, degrees, month_kind) : instant_of(text, degrees, month_kind)), zone);
    });
}

py::object event_of(const DayEvent& event, py::handle zone) {
    // The arguments follow the field order given to named_tuple() when the type was made: instant,
    // then kind.
    return py::handle(shared.event_type)(datetime_of(event.instant, zone),
                                         py::str(std::string(event_kind_name(event.kind))));
}

PyObject* call_day_events(PyObject*, PyObject* args, PyObject* kwargs) {
    return guarded([&] {
        static const char* const keywords[] = {"instant",  "longitude", "latitude", "rise_set",
                                               "tz",       "precise",   nullptr};
        PyObject *instant = nullptr, *longitude = nullptr, *latitude = nullptr, *rise_set = nullptr, *tz = nullptr,
                 *precise = nullptr;
        parse(args, kwargs, "OOO|$OOO:day_events", keywords, &instant, &longitude, &latitude, &rise_set, &tz,
              &precise);
        const Instant read = read_instant(instant);
        const double longitude_deg = read_degrees(longitude, "longitude");
        const double latitude_deg = read_degrees(latitude, "latitude");
        // Both spellings, rise_set= and the older precise=, go to one reader, either of them
        // nullptr when it was not given.
        const RiseSet method = read_rise_set(rise_set, precise);
        const py::object zone = read_zone(tz);
        py::list events;
        // The list is complete before the first Event is made, so a failure in the library leaves
        // no half-filled result. The order is the library's, kept as it comes.
        for (const DayEvent& event :
             checked_for(day_events(read.seconds, longitude_deg, latitude_deg, method), {read})) {
            events.append(event_of(event, zone));
        }
        return events;
    });
}

// ---------------------------------------------------------------------------
// The sky.

// The library's names of the bodies, in the order of their enum.
const std::array<std::string_view, 2> BODY_NAMES = {body_name(Body::Sun), body_name(Body::Moon)};

py::object optional_datetime(const std::optional<Timestamp>& instant, py::handle zone) {
    // No passage is a normal answer here, not a failure, and becomes None.
    return instant ? datetime_of(*instant, zone) : py::none();
}

PyObject* call_solar_noon(PyObject*, PyObject* args, PyObject* kwargs) {
    return guarded([&] {
        static const char* const keywords[] = {"instant", "longitude", "tz", nullptr};
        PyObject *instant = nullptr, *longitude = nullptr, *tz = nullptr;
        parse(args, kwargs, "OO|$O:solar_noon", keywords, &instant, &longitude, &tz);
        const Instant read = read_instant(instant);
        const double longitude_deg = read_degrees(longitude, "longitude");
        const py::object zone = read_zone(tz);
        return datetime_of(checked_for(solar_noon(read.seconds, longitude_deg), {read}), zone);
    });
}

PyObject* call_sun_crossings(PyObject*, PyObject* args, PyObject* kwargs) {
    return guarded([&] {
        static const char* const keywords[] = {"instant", "longitude", "latitude", "altitude", "tz", nullptr};
        PyObject *instant = nullptr, *longitude = nullptr, *latitude = nullptr, *altitude = nullptr, *tz = nullptr;
        parse(args, kwargs, "OOO|$OO:sun_crossings", keywords, &instant, &longitude, &latitude, &altitude, &tz);
        const Instant read = read_instant(instant);
        const double longitude_deg = read_degrees(longitude, "longitude");
        const double latitude_deg = read_degrees(latitude, "latitude");
        const SunAltitude which = altitude == nullptr
                                      ? SunAltitude::SunriseSunset
                                      : static_cast<SunAltitude>(read_name(altitude, "altitude", SUN_ALTITUDE_NAMES));
        const py::object zone = read_zone(tz);
        const SunCrossings crossings =
            checked_for(sun_crossings(read.seconds, longitude_deg, latitude_deg, which), {read});
        // Either passage may be missing on its own, so each is converted separately, and the path
        // is there to say why. The order is that of the fields of SunCrossings.
        return py::handle(shared.sun_crossings_type)(optional_datetime(crossings.morning, zone),
                                                     optional_datetime(crossings.evening, zone),
                                                     py::str(std::string(sun_path_name(crossings.path))));
    });
}

PyObject* call_moon_illumination(PyObject*, PyObject* args, PyObject* kwargs) {
    // The one call here with neither longitude nor zone: what it returns is the same for all
    // observers and holds no instants.
    return guarded([&] {
        static const char* const keywords[] = {"instant", nullptr};
        PyObject* instant = nullptr;
        parse(args, kwargs, "O:moon_illumination", keywords, &instant);
        const Instant read = read_instant(instant);
        const MoonIllumination moon = checked_for(moon_illumination(read.seconds), {read});
        // Numbers go in as they are; waxing is made a Python bool explicitly. The order is that of
        // the fields of MoonIllumination.
        return py::handle(shared.moon_illumination_type)(moon.illuminated_fraction, moon.phase_angle_deg,
                                                         moon.age_days, py::bool_(moon.waxing));
    });
}

PyObject* call_sky_position(PyObject*, PyObject* args, PyObject* kwargs) {
    return guarded([&] {
        static const char* const keywords[] = {"instant", "longitude", "latitude", "body", nullptr};
        PyObject *body = nullptr, *instant = nullptr, *longitude = nullptr, *latitude = nullptr;
        // The body came first before; no instant is a str, so a str first is
        // a call written for that order, still answered, with a warning.
        if (PyTuple_GET_SIZE(args) > 0 && PyUnicode_Check(PyTuple_GET_ITEM(args, 0))) {
            if (PyErr_WarnEx(PyExc_DeprecationWarning,
                             "sky_position(body, instant, longitude, latitude) is deprecated: the body comes last, "
                             "sky_position(instant, longitude, latitude, body)",
                             1) < 0) {
                throw py::error_already_set();
            }
            static const char* const former[] = {"body", "instant", "longitude", "latitude", nullptr};
            parse(args, kwargs, "OOOO:sky_position", former, &body, &instant, &longitude, &latitude);
        } else {
            parse(args, kwargs, "OOOO:sky_position", keywords, &instant, &longitude, &latitude, &body);
        }
        // The names not in BODY_NAMES are the reader's to refuse, so index 0 or 1 is left here.
        // The body is read before the instant, so of two bad arguments the body is reported.
        const Body which = read_name(body, "body", BODY_NAMES) == 1 ? Body::Moon : Body::Sun;
        const Instant read = read_instant(instant);
        const double longitude_deg = read_degrees(longitude, "longitude");
        const double latitude_deg = read_degrees(latitude, "latitude");
        const SkyPosition position =
            checked_for(sky_position(read.seconds, longitude_deg, latitude_deg, which), {read});
        return py::handle(shared.sky_position_type)(position.altitude_deg, position.refracted_altitude_deg,
                                                    position.azimuth_deg);
    });
}

// month_starts or year_starts in Python's terms.
constexpr char MONTH_STARTS_FORMAT[] = "OOO|$OOO:month_starts";
constexpr char YEAR_STARTS_FORMAT[] = "OOO|$OOO:year_starts";

// One body serves both calls, as they differ only in the library function and in the name shown in
// parsing errors. The formats are named arrays because a string literal cannot be a template
// argument. Each combination becomes a plain function of its own, which the method table needs.
template <Result<std::vector<MonthStart>> (*Between)(Timestamp, Timestamp, double, MonthKind), const char* Format>
PyObject* call_starts(PyObject*, PyObject* args, PyObject* kwargs) {
    return guarded([&] {
        static const char* const keywords[] = {"start", "end", "longitude", "kind", "tz", "solar", nullptr};
        PyObject *start = nullptr, *end = nullptr, *longitude = nullptr, *kind = nullptr, *tz = nullptr,
                 *solar = nullptr;
        parse(args, kwargs, Format, keywords, &start, &end, &longitude, &kind, &tz, &solar);
        const Instant from = read_instant(start);
        const Instant to = read_instant(end);
        const double degrees = read_degrees(longitude, "longitude");
        const MonthKind month_kind = read_month_kind(kind, solar);
        const py::object zone = read_zone(tz);
        py::list list;
        for (const MonthStart& month :
             checked_for(Between(from.seconds, to.seconds, degrees, month_kind), {from, to})) {
            list.append(py::handle(shared.month_start_type)(datetime_of(month.instant, zone), month.year, month.month,
                                                            month.days_in_month));
        }
        return list;
    });
}

template <PyObject* (*Call)(PyObject*, PyObject*, PyObject*)>
PyCFunction function() {
    // A call with keywords, through the cast CPython's method table asks for.
    return reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(Call));
}

// The form matters in all these texts: CPython takes a first line "name(arguments)" followed by
// "--" and an empty line as the signature, shows it through inspect.signature and leaves it out of
// __doc__. The name must be the function's own, and the line must be kept in step by hand with the
// call's keywords and format.
const char FIRST_PLACED_INSTANT_DOC[] = R"(first_placed_instant(longitude, *, tz=None)
--

The first instant the calendar places at the longitude (degrees east), an
aware datetime in UTC (or in the zone tz, as every call that returns
instants takes one): the solar midnight that begins the day of the first
new moon of 1623, 1623-01-01T00:04:26Z at longitude 0.

    >>> lunisol.first_placed_instant(longitude=0)
    datetime.datetime(1623, 1, 1, 0, 4, 26, tzinfo=datetime.timezone.utc))";

// The signature leaves out solar=, which call_date_at() still reads, so that help and editors
// offer kind= alone.
const char DATE_AT_DOC[] = R"(date_at(instant, longitude, *, kind="lunar", tz=None)
--

The Date where the instant falls for an observer at the longitude (degrees
east): the date, the time of day and the bounds of its day, month and year.
kind is one of MONTH_KINDS: "lunar", months from new moon to new moon, or
"solar", from one equinox or solstice to the next (solar=True or False, the
keyword before kind, still works and warns that it is deprecated). Its
instants are aware datetimes in UTC, or in the zone tz: a name of the
system's zone database ("Europe/Berlin", read by zoneinfo.ZoneInfo) or any
datetime.tzinfo. The zone changes how the instants are given, nothing else.

    >>> lunisol.date_at(1700000000, longitude=13.4)
    <lunisol.Date 0123-11-01 97:39, lunar months at longitude 13.4, instant 2023-11-14T22:13:20+00:00>
    >>> lunisol.date_at(numpy.datetime64("2023-11-14T22:13:20.5"), longitude=13.4).ten_thousandths
    9739)";

// The list of columns repeats the names in COLUMNS, in the same order; a change there has to be
// made here too.
const char DATES_AT_DOC[] = R"(dates_at(instants, longitude, *, kind="lunar", datetime64=False)
--

The dates of many instants at once, as a dict of columns, one per field of
Date that changes from instant to instant: "instant", "year",
"year_since_1970", "month", "day", "ten_thousandths", "seconds_into_day",
"day_start", "next_day_start", "month_start", "days_in_month" and
"year_start".

instants is a sequence or iterable of instants (each as date_at takes
one), a one-dimensional NumPy array of integers or floats of Unix seconds,
of datetime64 of any unit or of such objects, or a pandas Series or Index
(of datetimes with a time zone, or of numbers). NaT, NaN and a masked
element are refused with ValueError, like a naive datetime64 Series with
TypeError: drop them first (series.dropna()).

The columns are NumPy arrays (int64, and int32 for month, day,
ten_thousandths and days_in_month) where NumPy is installed, else
array.array ('q' and 'i'). The instants in them ("instant", "day_start",
"next_day_start", "month_start", "year_start") are int Unix seconds, or
with datetime64=True datetime64[s] arrays. The dates are computed without
the global interpreter lock, so other threads run meanwhile. The first
instant the calendar does not place raises lunisol.Error, its reason
prefixed with its index ("instants[3]: ...").

    >>> columns = lunisol.dates_at([1700000000, 1700086400], longitude=13.4)
    >>> list(columns["day"])
    [1, 2]
    >>> lunisol.dates_at([1700000000], longitude=13.4, datetime64=True)["day_start"]
    array(['2023-11-13T22:50:47'], dtype='datetime64[s]'))";

// Everything in this signature can be given by position or by name; there is no keyword-only part,
// matching the format "OOO".
const char FORMAT_DATE_DOC[] = R"(format_date(format, instant, longitude)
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

    >>> lunisol.format_date("%h%y-%m-%d %c:%b", 1700000000, longitude=13.4)
    '0123-11-01 97:39')";

// The example gives 22:13:12, although the instant 22:13:20 is also written 97:39: a
// ten-thousandth of a day lasts about 8.64 seconds, and the answer is the first second that is
// written so. An instant put through date_at and back can therefore come out some seconds earlier.
const char INSTANT_OF_DOC[] = R"(instant_of(date, longitude, *, kind="lunar", tz=None)
--

The first instant, an aware datetime in UTC (or in the zone tz), at which the calendar writes
the date at the longitude in the kind of month (as date_at takes it): the first second of its day, or with a time of
day the first second written with that time. Where the calendar writes a
date on two days (at the start of one of its six epochs), the earlier.

date is a text as the lunisol program writes it, "0127-03-00" or
"-0001-11-28", optionally with a time of day ("0127-03-00 50:00"), or a
tuple (year, month, day) or (year, month, day, ten_thousandths), the year
from 1900 (ten_thousandths None for no time of day). A text of another
form raises lunisol.Error with code "unreadable_date"; a date the calendar
never writes (day 29 of a 29-day month, a year outside 1623 to 3000) one
with code "no_such_date".

    >>> lunisol.instant_of("0123-11-01 97:39", longitude=13.4)
    datetime.datetime(2023, 11, 14, 22, 13, 12, tzinfo=datetime.timezone.utc))";

const char DAY_EVENTS_DOC[] = R"(day_events(instant, longitude, latitude, *, rise_set="one_step", tz=None)
--

The events of the instant's day for an observer at the longitude (degrees
east) and latitude (degrees north, -90 to 90), in time order, as a list of
Event(instant, kind): the instant itself ("current"), equinoxes and
solstices, the four lunar phases, moonrise, moonset, sunrise and sunset
(the kinds are listed in EVENT_KINDS). A polar day or night has no sunrise
or sunset, a day without moonrise no moonrise. A moonrise found from the
next or the previous day's instant is "moonrise_next_day" or
"moonrise_previous_day". Two events on the same second are one, the later
kind in EVENT_KINDS winning. The instants are in UTC, or in the zone tz.
Name the coordinates: other libraries and lunigrid take the latitude first.

Sunrise and sunset are the Sun's upper limb on the horizon, moonrise and
moonset the Moon's, through a standard refraction at sea level. By default
they are the calendar's own, as lunigrid lists them: measured against a
high-precision ephemeris at latitudes up to 60 degrees from 2000 to 2030,
99 % of the sunrises and sunsets within 2.4 min (11 min from 1700 to 2300:
the one step drifts away from the present), of the moonrises and moonsets
within 7 min, but a few hours off on a few days. rise_set="precise" (one of
RISE_SET_METHODS, after "one_step") lists every
rise and set of the day, each to the second, and does not drift: 99 %
within 2.5 s for the Sun and 2 s for the Moon up to 60 degrees from 1700 to
2300, 5 s and 4 s from 60 to 72, where a day can hold two moonrises and a
Moon up for a few minutes is listed too. The other events do not change.
precise=True or False, the keyword before rise_set, still works and warns
that it is deprecated.

    >>> [e.kind for e in lunisol.day_events(1766358000, longitude=13.40, latitude=52.52)]
    ['sunrise', 'moonrise', 'sunset', 'solstice', 'moonset', 'current']
    >>> [e.instant.time() for e in lunisol.day_events(1766358000, longitude=13.40, latitude=52.52)][:2]
    [datetime.time(7, 15, 11), datetime.time(8, 55, 10)]
    >>> [e.instant.time() for e in lunisol.day_events(1766358000, longitude=13.40, latitude=52.52, rise_set="precise")][:2]
    [datetime.time(7, 15, 5), datetime.time(8, 55, 48)])";

const char SOLAR_NOON_DOC[] = R"(solar_noon(instant, longitude, *, tz=None)
--

The Sun's transit on the instant's day at the longitude (degrees east), an
aware datetime in UTC (or in the zone tz): the Sun at its highest, due south or due north. The
day is the calendar's, from the solar midnight that begins it. Within 2.3 s
of a high-precision ephemeris on 99 % of days, 2.7 s at most.

    >>> lunisol.solar_noon(1766358000, longitude=13.40)
    datetime.datetime(2025, 12, 21, 11, 4, 34, tzinfo=datetime.timezone.utc))";

const char SUN_CROSSINGS_DOC[] = R"(sun_crossings(instant, longitude, latitude, *, altitude="sunrise_sunset", tz=None)
--

When the Sun passes the altitude on the instant's day at the place, as
SunCrossings(morning, evening, path): the morning passage going up and the
evening one going down (aware datetimes in UTC or in the zone tz, None when
the Sun does not pass it), and the path, "crosses", "above_all_day" or "below_all_day".
altitude is one of SUN_ALTITUDES: "sunrise_sunset" (the upper limb on the
horizon, the centre 0.83 degrees below it: sunrise and sunset as
day_events(rise_set="precise") gives them), "civil_twilight" (-6 degrees: civil
dawn and dusk), "nautical_twilight" (-12) or "astronomical_twilight" (-18).
A day the Sun never sinks to the altitude is "above_all_day" (the midnight
sun; a night that never gets that dark), one it never climbs to it
"below_all_day" (the polar night; a day that never gets that bright). On
the days a polar day begins or ends the Sun may pass it once, and the path
is "crosses". Within 2.9 s of a high-precision ephemeris on 99 % of days
at latitudes up to 60 degrees, 5.5 s from 60 to 65; up to a minute where
the Sun barely reaches the altitude.

    >>> dawn, dusk, path = lunisol.sun_crossings(1766358000, longitude=13.40, latitude=52.52,
    ...                                          altitude="civil_twilight")
    >>> dawn.time(), dusk.time(), path
    (datetime.time(6, 33, 21), datetime.time(15, 35, 47), 'crosses')
    >>> lunisol.sun_crossings(1766358000, longitude=15.6, latitude=78.2).path
    'below_all_day')";

const char MOON_ILLUMINATION_DOC[] = R"(moon_illumination(instant)
--

The Moon's face at the instant, seen from the centre of the Earth, as
MoonIllumination(illuminated_fraction, phase_angle_deg, age_days, waxing):
the fraction of the disc lit, 0 (new) to 1 (full), within 0.00012; the phase
angle Sun-Moon-Earth in degrees, 180 (new) to 0 (full), within 0.0135; the
days since the last new moon (the new moon of the calendar's months), 0 to
under 29.9, within 19 s; and whether the Moon is between that new moon and
the next full moon.

    >>> moon = lunisol.moon_illumination(1766358000)
    >>> round(moon.illuminated_fraction, 4), round(moon.phase_angle_deg, 2), round(moon.age_days, 2), moon.waxing
    (0.0345, 158.6, 1.89, True))";

const char SKY_POSITION_DOC[] = R"(sky_position(instant, longitude, latitude, body)
--

Where the body, "sun" or "moon", stands in the sky of the place at the
instant, seen from sea level, as SkyPosition(altitude_deg,
refracted_altitude_deg, azimuth_deg): the altitude of its centre above the
horizon in degrees, -90 to 90, as the geometry puts it; the same as the air
lifts it (for 1010 hPa and 10 degrees C: about 34' at the horizon, nothing
at the zenith), which is where it is seen; and the azimuth in degrees from
north through east, 0 to under 360. The Moon's parallax is included.
Against a high-precision ephemeris, 99 % within 26" for the Sun and 6" for
the Moon; the air's changing refraction moves the horizon by minutes of
arc.

    >>> noon = lunisol.solar_noon(1766358000, longitude=13.40)
    >>> sun = lunisol.sky_position(noon, longitude=13.40, latitude=52.52, body="sun")
    >>> round(sun.altitude_deg, 2), round(sun.refracted_altitude_deg, 2), round(sun.azimuth_deg, 2)
    (14.04, 14.1, 180.0))";

const char MONTH_STARTS_DOC[] = R"(month_starts(start, end, longitude, *, kind="lunar", tz=None)
--

The months of the kind (as date_at takes it) that begin at an instant s
with start <= s < end, in time order, as a list of MonthStart(instant, year, month, days_in_month), the
instants in UTC or in the zone tz. Both ends must be instants the calendar
places, start <= end.

    >>> lunisol.month_starts(1700000000, 1705000000, longitude=13.4)[0]
    MonthStart(instant=datetime.datetime(2023, 12, 12, 22, 59, 58, tzinfo=datetime.timezone.utc), year=123, month=12, days_in_month=29))";

const char YEAR_STARTS_DOC[] = R"(year_starts(start, end, longitude, *, kind="lunar", tz=None)
--

The years that begin at an instant s with start <= s < end: the starts of
their month 0, as a list of MonthStart(instant, year, month, days_in_month),
the instants in UTC or in the zone tz.
Both ends must be instants the calendar places, start <= end.

    >>> [m.year for m in lunisol.year_starts(1600000000, 1700000000, longitude=13.4)]
    [121, 122, 123])";

// Not const, because PyModule_AddFunctions takes a plain pointer, and static, because the
// functions made from it go on pointing into it. The two names with an underscore are for the
// package's Python side and for pickles. The entry of nulls ends the table; without it the
// interpreter would read past the end.
PyMethodDef FUNCTIONS[] = {
    {"first_placed_instant", function<call_first_placed_instant>(), METH_VARARGS | METH_KEYWORDS,
     FIRST_PLACED_INSTANT_DOC},
    {"date_at", function<call_date_at>(), METH_VARARGS | METH_KEYWORDS, DATE_AT_DOC},
    {"dates_at", function<call_dates_at>(), METH_VARARGS | METH_KEYWORDS, DATES_AT_DOC},
    {"format_date", function<call_format_date>(), METH_VARARGS | METH_KEYWORDS, FORMAT_DATE_DOC},
    {"instant_of", function<call_instant_of>(), METH_VARARGS | METH_KEYWORDS, INSTANT_OF_DOC},
    {"day_events", function<call_day_events>(), METH_VARARGS | METH_KEYWORDS, DAY_EVENTS_DOC},
    {"solar_noon", function<call_solar_noon>(), METH_VARARGS | METH_KEYWORDS, SOLAR_NOON_DOC},
    {"sun_crossings", function<call_sun_crossings>(), METH_VARARGS | METH_KEYWORDS, SUN_CROSSINGS_DOC},
    {"moon_illumination", function<call_moon_illumination>(), METH_VARARGS | METH_KEYWORDS, MOON_ILLUMINATION_DOC},
    {"sky_position", function<call_sky_position>(), METH_VARARGS | METH_KEYWORDS, SKY_POSITION_DOC},
    {"month_starts", function<call_starts<month_starts_between, MONTH_STARTS_FORMAT>>(), METH_VARARGS | METH_KEYWORDS,
     MONTH_STARTS_DOC},
    {"year_starts", function<call_starts<year_starts_between, YEAR_STARTS_FORMAT>>(), METH_VARARGS | METH_KEYWORDS,
     YEAR_STARTS_DOC},
    {"_frame_columns", function<call_frame_columns>(), METH_VARARGS | METH_KEYWORDS,
     "_frame_columns(instants, longitude, *, kind=\"lunar\", tz=None)\n--\n\n"
     "dates_at's columns of int seconds, the object columns \"date\" (the texts) and \"gregorian\"\n"
     "(datetime.date), and \"zone\", the tzinfo tz names (None for UTC), for lunisol.dates_frame."},
    {"_restore_date", function<call_restore_date>(), METH_VARARGS | METH_KEYWORDS,
     "_restore_date(instant, longitude, kind, tz=None)\n--\n\nThe Date an unpickled record stands for."},
    {nullptr, nullptr, 0, nullptr},
};

// A record type of the module, kept for the life of the interpreter.
PyObject* named_tuple(py::module_& module, const char* name, std::vector<const char*> fields, const char* doc) {
    // The order of the fields is the order in which the calls above pass their values, by
    // position, so a field moved here has to be moved there too.
    py::list names;
    for (const char* field : fields) names.append(field);
    // The module is given as "lunisol" and not this extension's own name: pickle stores a type as
    // module and name, so a record is looked up again as lunisol.Event, for example, and the
    // package has to offer the type there.
    py::object type = py::module_::import("collections").attr("namedtuple")(name, names, py::arg("module") = "lunisol");
    type.attr("__doc__") = doc;
    module.attr(name) = type;
    // Gives up the reference without releasing it. The pointer kept in shared therefore stays good
    // even if the module's attribute is deleted or replaced.
    return type.release().ptr();
}

}  // namespace

}  // namespace lunisol::python

// Runs once, on import, and its order matters: the datetime support first, then the Error type,
// then the record types, then the functions, and after them what is looked up on the module. An
// exception thrown on the way makes the import fail.
PYBIND11_MODULE(_lunisol, module) {
    using namespace lunisol;
    using namespace lunisol::python;
    // Stands ahead of whatever deals in datetimes, including LAST_PLACED_INSTANT near the end of
    // this function.
    import_datetime();

    module.doc() = R"(The lunisol calendar, an astronomical lunisolar calendar computed from the sky.

For an observer at a longitude (degrees east, -180 to 180):

- a day runs from one local solar midnight to the next; days are numbered
  from 0 within their month;
- a month begins on the day of a new moon (29 or 30 days), or with
  kind="solar" on the day of an equinox or solstice (four months a year);
  months are numbered from 0 within their year;
- a year begins with the first month that begins on or after the day of the
  December solstice, numbered from 1900 (year 127 begins in January 2027),
  negative before 1900;
- the time of day is the fraction of the day gone since its solar midnight,
  in ten-thousandths: 5000, written "50:00", is half the day.

Instants are taken as an int or float of Unix seconds (UT, every day 86400
seconds; a float is truncated toward zero, as time.time() gives it), a
timezone-aware datetime.datetime or pandas.Timestamp (a naive one is a
TypeError; microseconds are dropped toward the past), or a numpy.datetime64
of any unit (dropped toward the past to the second; NaT is a ValueError),
and are returned as aware datetime in UTC, or with tz= (a zone name of the
system's tzdata, read by zoneinfo.ZoneInfo, or any datetime.tzinfo) in that
zone. The calendar places instants
from the turn of 1623 (first_placed_instant: 1622-12-30 in the far west to
1623-01-01 in the east) up to LAST_PLACED_INSTANT, 3000-12-31T23:59:59Z.

Every argument can be given by name; name longitude= and latitude=, since
other libraries take the latitude first.

Every failure the calendar reports raises lunisol.Error, a ValueError, with
the reason as its text and a short name in its code; a value of the wrong
type raises TypeError.

    >>> d = lunisol.date_at(1700000000, longitude=13.4)
    >>> str(d), d.year, d.month, d.day, d.ten_thousandths
    ('0123-11-01 97:39', 123, 11, 1, 9739)
)";

    // Made before the first use of checked() below, since a failure reported by the calendar is
    // raised as this type. Its base is ValueError, so code that catches ValueError catches it as
    // well.
    shared.error_type = PyErr_NewExceptionWithDoc(
        "lunisol.Error",
        "A failure the calendar reports: an instant it does not place, a longitude or latitude that is no\n"
        "place, a date text it cannot read or a date it never writes, a range that ends before it starts.\n\n"
        "str(error) is the reason, written for people; error.code names the failure:\n"
        "\"instant_before_range\", \"instant_after_range\", \"invalid_longitude\", \"invalid_latitude\",\n"
        "\"unreadable_date\", \"no_such_date\" or \"reversed_range\".",
        PyExc_ValueError, nullptr);
    if (shared.error_type == nullptr) throw py::error_already_set();
    // Setting the attribute takes a reference of its own; those held here are not given back, so
    // the plain pointer in shared stays valid for the life of the interpreter.
    Py_INCREF(shared.error_type);
    module.attr("Error") = py::handle(shared.error_type);

    shared.event_type = named_tuple(module, "Event", {"instant", "kind"},
                                    "An event of a day: its instant, an aware datetime in UTC (or in the call's tz), and\n"
                                    "its kind, one of EVENT_KINDS (\"sunrise\", \"full_moon\", ...).");
    shared.month_start_type =
        named_tuple(module, "MonthStart", {"instant", "year", "month", "days_in_month"},
                    "The start of a month: the first instant of its day 0 (an aware datetime in UTC, or in\n"
                    "the call's tz), its year (from 1900) and month (from 0), and its number of days.");
    shared.sun_crossings_type =
        named_tuple(module, "SunCrossings", {"morning", "evening", "path"},
                    "The Sun passing an altitude on a day: the morning passage going up and the evening one\n"
                    "going down (aware datetimes in UTC or in the call's tz, or None), and the path,\n"
                    "\"crosses\", \"above_all_day\" or \"below_all_day\" (one of SUN_PATHS).");
    shared.moon_illumination_type =
        named_tuple(module, "MoonIllumination", {"illuminated_fraction", "phase_angle_deg", "age_days", "waxing"},
                    "The Moon's face at an instant: the fraction of the disc lit (0 to 1), the phase angle in\n"
                    "degrees (180 new, 0 full), the days since the last new moon, and whether it is waxing.");
    shared.sky_position_type =
        named_tuple(module, "SkyPosition", {"altitude_deg", "refracted_altitude_deg", "azimuth_deg"},
                    "Where a body stands in the sky of a place: its altitude in degrees without and with\n"
                    "refraction, and its azimuth in degrees from north through east.");
    add_date_type(module);

    // This type and the two below are looked up once and held as plain pointers whose references
    // are not released, so no destructor touches them after the interpreter has shut down.
    shared.real_type = py::object(py::module_::import("numbers").attr("Real")).release().ptr();
    py::module_ abc = py::module_::import("collections.abc");
    shared.mapping_type = py::object(abc.attr("Mapping")).release().ptr();
    shared.set_type = py::object(abc.attr("Set")).release().ptr();
    // The calendar's first instant depends on the longitude; both ends of the range are asked and
    // the earlier answer is kept, so the code need not assume which end that is.
    shared.earliest_placed = std::min(checked(first_placed_instant(-180.0)), checked(first_placed_instant(180.0)));

    if (PyModule_AddFunctions(module.ptr(), FUNCTIONS) != 0) throw py::error_already_set();
    // Must follow PyModule_AddFunctions, which puts the function on the module.
    shared.restore_date = py::object(module.attr("_restore_date")).release().ptr();

    py::list kinds;
    // Counts on the kinds being numbered from 0 without gaps and on AstronomicalDusk being the
    // last. A kind added after it would be missing from EVENT_KINDS until this bound is changed.
    // The order shows to users: of two events on one second, the later kind in this tuple is the
    // one listed.
    for (int kind = 0; kind <= static_cast<int>(EventKind::AstronomicalDusk); ++kind) {
        kinds.append(py::str(std::string(event_kind_name(static_cast<EventKind>(kind)))));
    }
    module.attr("EVENT_KINDS") = py::tuple(kinds);
    // Makes the public tuples from the arrays of names themselves; SUN_ALTITUDE_NAMES is also what
    // the altitude argument is read against, so what is listed and what is accepted cannot differ.
    const auto names = [](std::span<const std::string_view> texts) {
        py::list list;
        for (const std::string_view text : texts) list.append(py::str(std::string(text)));
        return py::tuple(list);
    };
    module.attr("MONTH_KINDS") = names(MONTH_KIND_NAMES);
    module.attr("RISE_SET_METHODS") = names(RISE_SET_NAMES);
    module.attr("SUN_ALTITUDES") = names(SUN_ALTITUDE_NAMES);
    py::list paths;
    // Written out by hand, so a new SunPath has to be added here as well.
    for (const SunPath path : {SunPath::Crosses, SunPath::AboveAllDay, SunPath::BelowAllDay}) {
        paths.append(py::str(std::string(sun_path_name(path))));
    }
    module.attr("SUN_PATHS") = py::tuple(paths);
    // Called without a zone, so the constant is given in UTC.
    module.attr("LAST_PLACED_INSTANT") = datetime_of(LAST_PLACED_INSTANT);
    module.attr("__version__") = py::str(std::string(version()));
}
