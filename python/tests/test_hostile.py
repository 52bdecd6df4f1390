"""Hostile arguments: every call answers or raises TypeError or ValueError, and
never crashes, whatever it is given; an array is read as its elements are."""
import datetime as dt
import math

import numpy
import pandas
import pytest
from hypothesis import HealthCheck, given, settings
from hypothesis import strategies as st
from hypothesis.extra import numpy as hnp

import lunisol

# Repeatable in CI: the same examples every run, no time limit per example
# (the sanitizer builds are slow), no database written into the tree.
PROPERTY = settings(max_examples=150, deadline=None, derandomize=True, database=None,
                    suppress_health_check=[HealthCheck.too_slow, HealthCheck.data_too_large])

FIRST, LAST = -10_900_000_000, 32_535_215_999
placed_seconds = st.integers(FIRST, LAST)

any_dtype = st.one_of(hnp.scalar_dtypes(), hnp.byte_string_dtypes(), hnp.unicode_string_dtypes(),
                      hnp.integer_dtypes(endianness="?"), hnp.floating_dtypes(endianness="?"),
                      hnp.datetime64_dtypes(endianness="?"), hnp.timedelta64_dtypes())
numpy_scalars = any_dtype.flatmap(hnp.from_dtype)
numpy_arrays = hnp.arrays(any_dtype, hnp.array_shapes(min_dims=0, max_dims=2, min_side=0, max_side=4))
timestamps = st.builds(pandas.Timestamp, st.integers(-2**62, 2**62),
                       tz=st.sampled_from([None, "UTC", "Europe/Berlin", "America/New_York"]))
# The seconds pandas holds in nanoseconds.
pandas_seconds = st.integers(-9_000_000_000, 9_000_000_000)
scalars = st.one_of(
    st.none(), st.booleans(), st.integers(), placed_seconds, st.floats(), st.floats(FIRST, LAST),
    st.complex_numbers(), st.text(), st.binary(), st.decimals(), st.fractions(),
    st.datetimes(timezones=st.none() | st.timezones()), st.dates(), st.times(), st.timedeltas(),
    numpy_scalars, timestamps, st.just(pandas.NaT), st.just(math.nan),
)
containers = st.one_of(
    st.lists(scalars, max_size=4), st.tuples(scalars, scalars), st.sets(st.integers(), max_size=3),
    st.dictionaries(st.integers(), st.integers(), max_size=2), st.lists(placed_seconds, max_size=4),
    numpy_arrays, st.lists(timestamps, max_size=3).map(lambda t: pandas.Series(t, dtype=object)),
    st.lists(pandas_seconds, max_size=3).map(lambda t: pandas.Series(pandas.to_datetime(t, unit="s", utc=True))),
    st.lists(pandas_seconds, max_size=3).map(lambda t: pandas.DatetimeIndex(pandas.to_datetime(t, unit="s"))),
)
anything = st.one_of(scalars, containers)


def mostly(valid):
    """Three times in four a valid argument, else anything at all: so that the
    other arguments of a call are tried both ways."""
    return st.integers(0, 3).flatmap(lambda k: anything if k == 0 else valid)


instants = mostly(st.one_of(
    placed_seconds, st.floats(FIRST, LAST), placed_seconds.map(lambda t: numpy.datetime64(t, "s")),
    st.datetimes(dt.datetime(1623, 6, 1), dt.datetime(3000, 12, 1), timezones=st.timezones()),
    pandas_seconds.map(lambda t: pandas.Timestamp(t, unit="s", tz="Asia/Kolkata"))))
many_instants = mostly(st.one_of(
    st.lists(instants, max_size=4), st.lists(placed_seconds, max_size=4).map(numpy.array),
    st.lists(pandas_seconds, max_size=4).map(lambda t: pandas.Series(pandas.to_datetime(t, unit="s", utc=True)))))
degrees = mostly(st.one_of(st.floats(-180, 180), st.integers(-180, 180)))
latitudes = mostly(st.floats(-90, 90))
flags = mostly(st.booleans())
month_kinds = mostly(st.sampled_from(lunisol.MONTH_KINDS))
rise_set_methods = mostly(st.sampled_from(lunisol.RISE_SET_METHODS))
texts = mostly(st.one_of(st.text(), st.sampled_from(["%h%y-%m-%d %c:%b", "%x %u %s", "0127-03-00",
                                                     "0127-03-00 50:00"])))
date_names = mostly(st.one_of(texts, st.tuples(st.integers(-300, 1200), st.integers(-1, 14), st.integers(-1, 31)),
                              st.tuples(scalars, scalars, scalars, st.one_of(st.none(), scalars))))


def answers_or_refuses(call, *arguments, **keywords):
    """The call's answer, or None when it raised TypeError or ValueError (any other exception fails)."""
    try:
        return call(*arguments, **keywords)
    except (TypeError, ValueError):
        return None


@PROPERTY
@given(instants, degrees, month_kinds)
def test_date_at(instant, longitude, kind):
    date = answers_or_refuses(lunisol.date_at, instant, longitude=longitude, kind=kind)
    if date is not None:
        assert date.day_start <= date.instant < date.next_day_start


@PROPERTY
@given(many_instants, degrees, month_kinds, flags)
def test_dates_at(instants, longitude, kind, datetime64):
    answers_or_refuses(lunisol.dates_at, instants, longitude=longitude, kind=kind, datetime64=datetime64)


@PROPERTY
@given(many_instants, degrees, month_kinds)
def test_dates_frame(instants, longitude, kind):
    answers_or_refuses(lunisol.dates_frame, instants, longitude=longitude, kind=kind)


@PROPERTY
@given(texts, instants, degrees)
def test_format_date(format, instant, longitude):
    answers_or_refuses(lunisol.format_date, format, instant, longitude=longitude)


@PROPERTY
@given(date_names, degrees, month_kinds)
def test_instant_of(date, longitude, kind):
    answers_or_refuses(lunisol.instant_of, date, longitude=longitude, kind=kind)


@PROPERTY
@given(instants, degrees, latitudes, rise_set_methods)
def test_day_events(instant, longitude, latitude, rise_set):
    answers_or_refuses(lunisol.day_events, instant, longitude=longitude, latitude=latitude, rise_set=rise_set)


sun_altitudes = mostly(st.sampled_from(lunisol.SUN_ALTITUDES))
bodies = mostly(st.sampled_from(["sun", "moon"]))


@PROPERTY
@given(instants, degrees)
def test_solar_noon(instant, longitude):
    noon = answers_or_refuses(lunisol.solar_noon, instant, longitude=longitude)
    if noon is not None:
        date = lunisol.date_at(instant, longitude)
        assert date.day_start < noon < date.next_day_start


@PROPERTY
@given(instants, degrees, latitudes, sun_altitudes)
def test_sun_crossings(instant, longitude, latitude, altitude):
    crossings = answers_or_refuses(lunisol.sun_crossings, instant, longitude=longitude, latitude=latitude,
                                   altitude=altitude)
    if crossings is not None:
        morning, evening, path = crossings
        assert path in lunisol.SUN_PATHS
        assert (path == "crosses") == (morning is not None or evening is not None)
        assert morning is None or evening is None or morning < evening


@PROPERTY
@given(instants)
def test_moon_illumination(instant):
    face = answers_or_refuses(lunisol.moon_illumination, instant)
    if face is not None:
        assert 0 <= face.illuminated_fraction <= 1 and 0 <= face.phase_angle_deg <= 180
        assert 0 <= face.age_days < 29.9 and isinstance(face.waxing, bool)


@PROPERTY
@given(bodies, instants, degrees, latitudes)
def test_sky_position(body, instant, longitude, latitude):
    position = answers_or_refuses(lunisol.sky_position, instant, longitude=longitude, latitude=latitude, body=body)
    if position is not None:
        assert -90 <= position.altitude_deg <= 90 and -90 <= position.refracted_altitude_deg <= 90
        assert 0 <= position.azimuth_deg < 360


@PROPERTY
@given(instants, instants, degrees, month_kinds, st.sampled_from([lunisol.month_starts, lunisol.year_starts]))
def test_month_and_year_starts(start, end, longitude, kind, call):
    answers_or_refuses(call, start, end, longitude=longitude, kind=kind)


@PROPERTY
@given(degrees)
def test_first_placed_instant(longitude):
    answers_or_refuses(lunisol.first_placed_instant, longitude=longitude)


# Arrays of instants in every dtype that holds them, with values the calendar
# places, fractions of a second included.
def instants_as(dtype, seconds, fractions):
    if dtype.kind == "M":
        return (numpy.array(seconds).astype("M8[s]") + numpy.array(fractions).astype("m8[ms]")).astype(dtype)
    if dtype.kind == "f":
        return (numpy.array(seconds, dtype=numpy.float64) + numpy.array(fractions) / 1000).astype(dtype)
    if dtype.kind == "O":
        return numpy.array([dt.datetime.fromtimestamp(t, dt.timezone.utc) for t in seconds], dtype=object)
    return numpy.array(seconds).astype(dtype)


instant_dtypes = st.sampled_from(["<i8", ">i8", "u8", "i4", "<f8", ">f8", "f4", "f2", "g", "O",
                                  "M8[s]", "M8[ms]", ">M8[us]", "M8[ns]", "M8[m]", "M8[h]", "M8[D]"]).map(numpy.dtype)


@PROPERTY
@given(instant_dtypes, st.lists(st.tuples(st.integers(0, 32_000_000_000), st.integers(0, 999)), min_size=1,
                                max_size=6))
def test_an_array_is_read_as_its_elements_are(dtype, values):
    seconds, fractions = zip(*values)
    array = instants_as(dtype, list(seconds), list(fractions))
    try:
        columns = lunisol.dates_at(array, longitude=13.4)
    except (TypeError, ValueError) as raised:
        with pytest.raises(type(raised)):
            [lunisol.date_at(x, longitude=13.4) for x in array]
        return
    assert columns["instant"].tolist() == [int(lunisol.date_at(x, longitude=13.4).instant.timestamp()) for x in array]


# The reproductions of faults found before: each once, as it was reported.

def test_a_list_that_shrinks_while_it_is_read():
    class Shrinks:
        def __index__(self):
            instants.clear()
            return 0

    class ShrinkingZone(dt.tzinfo):
        def utcoffset(self, moment):
            instants.clear()
            return dt.timedelta(0)

    class ShrinkingDatetime(dt.datetime):
        def __sub__(self, other):
            instants.clear()
            return super().__sub__(other)

    for first in (Shrinks(), dt.datetime(2023, 1, 1, tzinfo=ShrinkingZone()),
                  ShrinkingDatetime(2023, 1, 1, tzinfo=dt.timezone.utc)):
        instants = [first, 0, 1]
        columns = lunisol.dates_at(instants, 0)
        assert instants == [] and len(columns["instant"]) == 3 and columns["instant"][1:].tolist() == [0, 1]


def test_a_lone_surrogate_is_a_unicode_encode_error():
    for call in (lambda: lunisol.format_date("\ud800", 0, 0), lambda: lunisol.instant_of("\ud800", 0)):
        with pytest.raises(UnicodeEncodeError, match="lone surrogate"):
            call()


def test_no_record_is_made_empty_or_rewritten():
    with pytest.raises(TypeError, match="made by lunisol.date_at"):
        lunisol.Date.__new__(lunisol.Date)
    date = lunisol.date_at(1700000000, 13.4)
    with pytest.raises(AttributeError):
        date.__setstate__((0, 1.0, True))
    assert date == lunisol.date_at(1700000000, 13.4)


@pytest.mark.parametrize("call", [
    lambda: lunisol.dates_at(b"12345678", 0),
    lambda: lunisol.dates_at({1: 2}, 0),
    lambda: lunisol.dates_at(numpy.array([True, False]), 0),
    lambda: lunisol.date_at(0, True),
    lambda: lunisol.date_at(0, 0, solar=None),
], ids=["bytes", "dict", "bool array", "bool longitude", "None solar"])
def test_wrong_types_once_accepted_are_type_errors(call):
    with pytest.raises(TypeError):
        call()
