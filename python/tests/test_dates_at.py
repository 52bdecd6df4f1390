"""Many dates at once equal the dates one at a time, whatever holds the instants."""
import array
import datetime as dt
import os
import subprocess
import sys
import threading

import numpy
import pandas
import pytest

import lunisol

INT64_COLUMNS = ["instant", "year", "year_since_1970", "seconds_into_day", "day_start", "next_day_start",
                 "month_start", "year_start"]
INT32_COLUMNS = ["month", "day", "ten_thousandths", "days_in_month"]
# Instants over the whole range, some a second apart across day boundaries.
INSTANTS = numpy.concatenate([
    numpy.linspace(-10_900_000_000, 32_535_215_999, 400).astype(numpy.int64),
    numpy.arange(1699915840, 1699915855, dtype=numpy.int64),
])


def one_at_a_time(instants, longitude, kind):
    dates = [lunisol.date_at(int(t), longitude, kind=kind) for t in instants]
    seconds = lambda moment: int(moment.timestamp())  # noqa: E731
    return {
        "instant": [seconds(d.instant) for d in dates],
        "year": [d.year for d in dates],
        "year_since_1970": [d.year_since_1970 for d in dates],
        "month": [d.month for d in dates],
        "day": [d.day for d in dates],
        "ten_thousandths": [d.ten_thousandths for d in dates],
        "seconds_into_day": [d.seconds_into_day for d in dates],
        "day_start": [seconds(d.day_start) for d in dates],
        "next_day_start": [seconds(d.next_day_start) for d in dates],
        "month_start": [seconds(d.month_start) for d in dates],
        "days_in_month": [d.days_in_month for d in dates],
        "year_start": [seconds(d.year_start) for d in dates],
    }


def as_lists(columns):
    return {name: [int(value) for value in column] for name, column in columns.items()}


@pytest.mark.parametrize("longitude, kind", [(13.4, "lunar"), (-179.5, "solar"), (0.0, "lunar")])
def test_columns_equal_the_dates_one_at_a_time(longitude, kind):
    columns = lunisol.dates_at(INSTANTS, longitude, kind=kind)
    assert list(columns) == ["instant", "year", "year_since_1970", "month", "day", "ten_thousandths",
                             "seconds_into_day", "day_start", "next_day_start", "month_start", "days_in_month",
                             "year_start"]
    for name in INT64_COLUMNS:
        assert columns[name].dtype == numpy.int64 and columns[name].shape == INSTANTS.shape
    for name in INT32_COLUMNS:
        assert columns[name].dtype == numpy.int32
    assert as_lists(columns) == one_at_a_time(INSTANTS, longitude, kind)


def unaligned(values):
    """The values in an array one byte off their alignment, as an array over a buffer can be."""
    return numpy.frombuffer(bytes(1) + values.tobytes(), dtype=values.dtype, offset=1)


# The same instants in every container the call reads.
CONTAINERS = [
    ("list of int", lambda t: [int(x) for x in t]),
    ("tuple of numpy.int64", lambda t: tuple(t)),
    ("generator", lambda t: (int(x) for x in t)),
    ("array.array q", lambda t: array.array("q", t.tolist())),
    ("memoryview", lambda t: memoryview(t)),
    ("numpy int32", lambda t: t.astype(numpy.int32)),
    ("numpy big-endian int64", lambda t: t.astype(">i8")),
    ("numpy little-endian int64", lambda t: t.astype("<i8")),
    ("numpy uint64", lambda t: t.astype(numpy.uint64)),
    ("numpy int64 unaligned", unaligned),
    ("numpy uint64 unaligned", lambda t: unaligned(t.astype(numpy.uint64))),
    ("numpy float64 unaligned", lambda t: unaligned(t + 0.25)),
    ("aware datetimes", lambda t: [dt.datetime.fromtimestamp(int(x), dt.timezone(dt.timedelta(hours=-3)))
                                   for x in t]),
    ("list of float", lambda t: [x + 0.75 for x in t.tolist()]),
    ("numpy float64", lambda t: t + 0.25),
    ("array.array d", lambda t: array.array("d", (t + 0.5).tolist())),
    ("numpy datetime64[s]", lambda t: t.astype("datetime64[s]")),
    ("numpy datetime64[ms]", lambda t: t.astype("datetime64[s]").astype("datetime64[ms]") + numpy.timedelta64(999, "ms")),
    ("numpy big-endian datetime64[ns]", lambda t: t.astype("datetime64[s]").astype(">M8[ns]")),
    ("numpy datetime64 objects", lambda t: numpy.array(list(t.astype("datetime64[s]").astype("datetime64[us]")),
                                                                dtype=object)),
    ("pandas Series of int", lambda t: pandas.Series(t)),
    ("pandas Series in UTC", lambda t: pandas.Series(pandas.to_datetime(t, unit="s", utc=True))),
    ("pandas Series in Berlin", lambda t: pandas.Series(pandas.to_datetime(t, unit="s", utc=True)).dt.tz_convert(
        "Europe/Berlin")),
    ("pandas DatetimeIndex", lambda t: pandas.DatetimeIndex(pandas.to_datetime(t, unit="s", utc=True))),
    ("pandas Timestamps", lambda t: list(pandas.to_datetime(t, unit="s", utc=True))),
    ("pandas Index of int", lambda t: pandas.Index(t)),
]


@pytest.mark.parametrize("name, container", CONTAINERS, ids=[c[0] for c in CONTAINERS])
def test_every_container_of_instants_gives_the_same_columns(name, container):
    instants = numpy.arange(1690000000, 1790000000, 1_000_003, dtype=numpy.int64)
    expected = as_lists(lunisol.dates_at(instants, 13.4))
    assert as_lists(lunisol.dates_at(container(instants), 13.4)) == expected


def test_float32_instants_are_what_their_value_is():
    # Single precision holds 1.69e9 only to 128 seconds: each value is read as
    # it is, the same in an array as alone.
    instants = numpy.array([1690000000.0, -1.5e9, 1.5], dtype=numpy.float32)
    assert as_lists(lunisol.dates_at(instants, 13.4))["instant"] == [int(float(x)) for x in instants]
    assert [int(lunisol.date_at(x, 13.4).instant.timestamp()) for x in instants] == [int(float(x)) for x in instants]


@pytest.mark.parametrize("naive", [pandas.Series(pandas.to_datetime([1700000000], unit="s")),
                                   pandas.DatetimeIndex(pandas.to_datetime([1700000000], unit="s"))],
                         ids=["Series", "DatetimeIndex"])
def test_naive_pandas_datetimes_are_refused(naive):
    with pytest.raises(TypeError, match=r"naive datetimes \(datetime64\[ns\]\): give them a time zone, such as "
                                        r"with \.tz_localize\(\"UTC\"\)"):
        lunisol.dates_at(naive, 13.4)


def test_a_data_frame_is_refused_for_its_columns():
    with pytest.raises(TypeError, match="one column of a DataFrame"):
        lunisol.dates_at(pandas.DataFrame({"t": [1700000000]}), 13.4)


def test_instants_can_come_back_as_datetime64():
    columns = lunisol.dates_at(INSTANTS, 13.4, datetime64=True)
    seconds = lunisol.dates_at(INSTANTS, 13.4)
    for name in ["instant", "day_start", "next_day_start", "month_start", "year_start"]:
        assert columns[name].dtype == numpy.dtype("datetime64[s]")
        assert columns[name].view(numpy.int64).tolist() == seconds[name].tolist()
    for name in INT32_COLUMNS + ["year", "year_since_1970", "seconds_into_day"]:
        assert columns[name].dtype == seconds[name].dtype and columns[name].tolist() == seconds[name].tolist()
    assert lunisol.dates_at([], 0, datetime64=True)["instant"].dtype == numpy.dtype("datetime64[s]")


def test_a_strided_array_is_read_by_its_strides():
    instants = numpy.arange(1700000000, 1700000000 + 90 * 86400, 3600, dtype=numpy.int64)
    assert as_lists(lunisol.dates_at(instants[::7], 13.4)) == as_lists(lunisol.dates_at(instants[::7].copy(), 13.4))
    assert as_lists(lunisol.dates_at(instants[::-1], 13.4))["instant"] == [int(t) for t in instants[::-1]]


def test_no_instants_give_empty_columns():
    columns = lunisol.dates_at([], 13.4)
    assert len(columns) == 12 and all(len(column) == 0 for column in columns.values())


def test_a_two_dimensional_array_is_refused():
    with pytest.raises(TypeError, match="one-dimensional"):
        lunisol.dates_at(numpy.zeros((2, 2), dtype=numpy.int64), 0)


def test_without_numpy_the_columns_are_array_array():
    script = (
        "import sys; sys.modules['numpy'] = None\n"
        "import lunisol\n"
        "columns = lunisol.dates_at([1700000000, 1700086400], 13.4)\n"
        "print(type(columns['day']).__name__, columns['day'].typecode, columns['instant'].typecode,"
        " list(columns['day']), list(columns['instant']))\n"
    )
    done = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True, env=os.environ)
    assert done.returncode == 0, done.stderr
    assert done.stdout == "array i q [1, 2] [1700000000, 1700086400]\n"


def test_threads_at_once_get_what_one_thread_gets():
    expected = as_lists(lunisol.dates_at(INSTANTS, 13.4))
    results = [None] * 6

    def work(slot):
        results[slot] = as_lists(lunisol.dates_at(INSTANTS, 13.4))

    threads = [threading.Thread(target=work, args=(slot,)) for slot in range(len(results))]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert results == [expected] * len(results)
