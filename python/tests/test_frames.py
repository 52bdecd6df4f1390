"""dates_frame: dates_at's columns as a pandas DataFrame, instants as datetimes in UTC."""
import datetime as dt

import numpy
import pandas
import pytest

import lunisol

INSTANT_COLUMNS = ["instant", "day_start", "next_day_start", "month_start", "year_start"]


def seconds(column):
    """The Unix seconds of a column of aware datetimes, datetime64 or objects alike."""
    return [int(moment.timestamp()) for moment in column]


@pytest.mark.parametrize("instants, longitude, kind", [
    (numpy.arange(1_600_000_000, 1_800_000_000, 9_999_991), 13.4, "lunar"),
    (numpy.arange(1_600_000_000, 1_800_000_000, 9_999_991), -122.4, "solar"),
    # Outside the years pandas 1 holds in nanoseconds.
    (numpy.array([-10_900_000_000, 0, 32_535_215_999]), 179.5, "lunar"),
], ids=["lunar", "solar", "1624 to 3000"])
def test_the_frame_holds_the_dates_and_their_texts(instants, longitude, kind):
    frame = lunisol.dates_frame(instants, longitude=longitude, kind=kind)
    columns = lunisol.dates_at(instants, longitude=longitude, kind=kind)
    assert list(frame.columns) == ["instant", "date", "gregorian"] + [c for c in columns if c != "instant"]
    assert list(frame.index) == list(range(len(instants)))
    for name, column in columns.items():
        if name in INSTANT_COLUMNS:
            assert seconds(frame[name]) == column.tolist()
            assert all(moment.utcoffset() == dt.timedelta(0) for moment in frame[name])
        else:
            assert frame[name].tolist() == column.tolist() and frame[name].dtype == column.dtype
    dates = [lunisol.date_at(int(t), longitude=longitude, kind=kind) for t in instants]
    assert frame["date"].tolist() == [str(d) for d in dates]
    assert frame["gregorian"].tolist() == [d.gregorian for d in dates]


def test_instants_pandas_holds_are_datetime64_in_utc():
    frame = lunisol.dates_frame([1_700_000_000], longitude=13.4)
    for name in INSTANT_COLUMNS:
        assert isinstance(frame[name].dtype, pandas.DatetimeTZDtype) and str(frame[name].dtype.tz) == "UTC"
    assert frame["instant"][0] == pandas.Timestamp(1_700_000_000, unit="s", tz="UTC")


def test_the_index_of_a_series_or_an_index_is_kept():
    times = pandas.date_range("2024-01-01", periods=4, freq="6h", tz="Asia/Tokyo")
    series = pandas.Series(times, index=["a", "b", "c", "d"])
    assert list(lunisol.dates_frame(series, longitude=139.7).index) == ["a", "b", "c", "d"]
    by_index = lunisol.dates_frame(times, longitude=139.7)
    assert by_index.index.equals(times)
    assert seconds(by_index["instant"]) == [int(t.timestamp()) for t in times]


def test_no_instants_give_an_empty_frame_of_the_same_columns():
    empty = lunisol.dates_frame([], longitude=0)
    full = lunisol.dates_frame([0], longitude=0)
    assert len(empty) == 0 and list(empty.columns) == list(full.columns)
    assert list(empty.dtypes) == list(full.dtypes)


def test_texts_and_gregorian_dates_hold_for_rows_in_any_order():
    # Runs of instants a second apart (rows that share a time of day), days met
    # again out of order, years before 1900 (a text with a sign) and the seams
    # of the calendar's epochs in 1900 and 1970.
    random = numpy.random.default_rng(34)
    starts = [lunisol.date_at(1_700_000_000, longitude=-71.3).day_start]
    for _ in range(5):
        starts.append(lunisol.date_at(starts[-1], longitude=-71.3).next_day_start)
    instants = numpy.concatenate([
        # Rows of consecutive days at the same time of day.
        [int(start.timestamp()) + 100 for start in starts],
        1_700_000_000 + numpy.arange(40),
        random.integers(-10_900_000_000, 32_535_215_999, 300),
        -2_208_988_800 + 3_600 * numpy.arange(-60, 60),
        3_600 * numpy.arange(-60, 60),
        1_700_000_000 + numpy.arange(40)[::-1],
    ])
    random.shuffle(instants[46:-40])
    for kind in lunisol.MONTH_KINDS:
        frame = lunisol.dates_frame(instants, longitude=-71.3, kind=kind)
        dates = [lunisol.date_at(int(t), longitude=-71.3, kind=kind) for t in instants]
        assert frame["date"].tolist() == [str(d) for d in dates]
        assert frame["gregorian"].tolist() == [d.gregorian for d in dates]


def test_the_rows_of_a_day_share_one_gregorian_date():
    instants = 1_767_225_600 + 600 * numpy.arange(2_000)
    frame = lunisol.dates_frame(instants, longitude=13.4)
    days = frame["day_start"].nunique()
    assert len({id(date) for date in frame["gregorian"]}) == days
    # One text for each time of day written: a minute apart, every row its own.
    assert len({id(text) for text in frame["date"]}) == len(instants)
    dense = lunisol.dates_frame(1_767_225_600 + numpy.arange(864), longitude=13.4)
    assert len({id(text) for text in dense["date"]}) == dense["ten_thousandths"].nunique()
