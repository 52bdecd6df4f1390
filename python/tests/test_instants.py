"""Instants in: the time types Python code holds; instants out: datetimes in UTC."""
import datetime as dt
import zoneinfo

import numpy
import pandas
import pytest

import lunisol

UTC = dt.timezone.utc
BERLIN = zoneinfo.ZoneInfo("Europe/Berlin")
NEW_YORK = zoneinfo.ZoneInfo("America/New_York")

# (the same instant written another way, its Unix seconds)
SAME_INSTANTS = [
    (dt.datetime(2023, 11, 14, 22, 13, 20, tzinfo=UTC), 1700000000),
    (dt.datetime(2023, 11, 15, 3, 43, 20, tzinfo=dt.timezone(dt.timedelta(hours=5, minutes=30))), 1700000000),
    (dt.datetime(2023, 11, 14, 14, 13, 20, tzinfo=dt.timezone(dt.timedelta(hours=-8))), 1700000000),
    (dt.datetime(2023, 11, 14, 23, 13, 20, tzinfo=BERLIN), 1700000000),
    (dt.datetime(2023, 11, 14, 22, 13, 20, 999999, tzinfo=UTC), 1700000000),
    # New York's 01:30 of 2023-11-05 happens twice: fold picks the hour.
    (dt.datetime(2023, 11, 5, 1, 30, tzinfo=NEW_YORK, fold=0), 1699162200),
    (dt.datetime(2023, 11, 5, 1, 30, tzinfo=NEW_YORK, fold=1), 1699165800),
    # Microseconds drop toward the past, before 1970 too.
    (dt.datetime(1969, 12, 31, 23, 59, 59, 1, tzinfo=UTC), -1),
    (dt.datetime(1623, 6, 1, 12, 0, 0, tzinfo=dt.timezone(dt.timedelta(hours=1))), -10937163600),
    (dt.datetime(3000, 12, 31, 23, 59, 59, tzinfo=UTC), 32535215999),
    (numpy.int64(1700000000), 1700000000),
    (numpy.int32(-2208988), -2208988),
    (numpy.uint16(65535), 65535),
    # A float of seconds, as time.time() gives it, is truncated toward zero
    # as the lunisol program reads a decimal: unlike a datetime, -1.5 is -1.
    (1700000000.999, 1700000000),
    (-1.5, -1),
    (-0.0, 0),
    (numpy.float64(-10937163600.75), -10937163600),
    (numpy.float32(1.7e9), 1700000000),
    (numpy.float16(-2048.5), -2048),
    (numpy.longdouble("1700000000.99999999"), 1700000000),
    # datetime64 of any unit, dropped toward the past to the second.
    (numpy.datetime64(1700000000, "s"), 1700000000),
    (numpy.datetime64("2023-11-14T22:13:20.999"), 1700000000),
    (numpy.datetime64(-1500, "ms"), -2),
    (numpy.datetime64(1700000000999999, "us"), 1700000000),
    (numpy.datetime64(-1, "ns"), -1),
    (numpy.datetime64(-1, "as"), -1),
    (numpy.datetime64(28333333, "m"), 1699999980),
    (numpy.datetime64(170000000, "10s"), 1700000000),
    (numpy.datetime64("2023-11-14", "D"), 1699920000),
    (numpy.datetime64("2023-11-13", "W"), 1699488000),
    (numpy.datetime64("2023-11", "M"), 1698796800),
    (numpy.datetime64("1623", "Y"), -10950249600),
    (numpy.datetime64(3, "6M"), 47174400),
    # pandas' Timestamp is an aware datetime, to the nanosecond.
    (pandas.Timestamp("2023-11-14 23:13:20.999999999", tz="Europe/Berlin"), 1700000000),
    (pandas.Timestamp(-1, unit="ns", tz="UTC"), -1),
]


@pytest.mark.parametrize("instant, seconds", SAME_INSTANTS, ids=[str(i) for i, _ in SAME_INSTANTS])
def test_an_instant_in_any_form_is_its_second(instant, seconds):
    date = lunisol.date_at(instant, 13.4)
    assert date == lunisol.date_at(seconds, 13.4)
    assert date.instant == dt.datetime.fromtimestamp(seconds, UTC)
    assert lunisol.format_date("%x", instant, 13.4) == str(seconds)
    assert lunisol.dates_at([instant], 13.4)["instant"][0] == seconds


def test_instants_come_back_aware_in_utc():
    # Berlin's local mean time of 1700 is 53 minutes 28 seconds ahead of UT.
    date = lunisol.date_at(dt.datetime(1700, 3, 1, 8, 0, tzinfo=BERLIN), -71.06)
    assert date.instant == dt.datetime(1700, 3, 1, 7, 6, 32, tzinfo=UTC)
    event = lunisol.day_events(1700000000, 13.4, 52.52)[0]
    start = lunisol.month_starts(1700000000, 1710000000, 13.4)[0]
    for instant in (date.instant, date.day_start, date.next_day_start, date.month_start, date.year_start,
                    event.instant, start.instant, lunisol.instant_of("0123-11-01", 13.4),
                    lunisol.first_placed_instant(13.4), lunisol.LAST_PLACED_INSTANT):
        assert instant.tzinfo is UTC and instant.microsecond == 0
    assert date.day_start <= date.instant < date.next_day_start


@pytest.mark.parametrize("naive", [dt.datetime(2023, 11, 14), dt.datetime(2023, 11, 14, tzinfo=None)])
def test_a_naive_datetime_is_a_type_error(naive):
    for call in (lambda: lunisol.date_at(naive, 0), lambda: lunisol.format_date("%d", naive, 0),
                 lambda: lunisol.day_events(naive, 0, 0), lambda: lunisol.month_starts(0, naive, 0),
                 lambda: lunisol.dates_at([0, naive], 0)):
        with pytest.raises(TypeError, match="is naive: give it a time zone"):
            call()


def test_a_tzinfo_without_an_offset_is_naive():
    class NoOffset(dt.tzinfo):
        def utcoffset(self, moment):
            return None

    with pytest.raises(TypeError, match="naive"):
        lunisol.date_at(dt.datetime(2023, 1, 1, tzinfo=NoOffset()), 0)


def test_a_naive_pandas_timestamp_is_a_type_error_and_nat_a_value_error():
    with pytest.raises(TypeError, match="is naive"):
        lunisol.date_at(pandas.Timestamp("2023-11-14"), 0)
    with pytest.raises(ValueError, match="^NaT is not an instant$"):
        lunisol.date_at(pandas.NaT, 0)
    with pytest.raises(ValueError, match=r"^instants\[1\]: NaT is not an instant$"):
        lunisol.dates_at([pandas.Timestamp(0, tz="UTC"), pandas.NaT], 0)


def test_a_date_without_time_is_a_type_error():
    with pytest.raises(TypeError, match="not date"):
        lunisol.date_at(dt.date(2023, 11, 14), 0)
