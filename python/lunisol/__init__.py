# The package around the extension: its calls, records and constants under
# the name lunisol, the extension's docstring as the package's, and the
# dates as a pandas DataFrame.
import datetime as _datetime
import inspect as _inspect

from ._lunisol import (
    EVENT_KINDS,
    LAST_PLACED_INSTANT,
    MONTH_KINDS,
    RISE_SET_METHODS,
    SUN_ALTITUDES,
    SUN_PATHS,
    Date,
    Error,
    Event,
    MonthStart,
    MoonIllumination,
    SkyPosition,
    SunCrossings,
    __doc__,
    __version__,
    _frame_columns,
    date_at,
    dates_at,
    day_events,
    first_placed_instant,
    format_date,
    instant_of,
    month_starts,
    moon_illumination,
    sky_position,
    solar_noon,
    sun_crossings,
    year_starts,
)

__all__ = [
    "Date",
    "Error",
    "Event",
    "EVENT_KINDS",
    "LAST_PLACED_INSTANT",
    "MONTH_KINDS",
    "MonthStart",
    "MoonIllumination",
    "RISE_SET_METHODS",
    "SkyPosition",
    "SUN_ALTITUDES",
    "SUN_PATHS",
    "SunCrossings",
    "date_at",
    "dates_at",
    "dates_frame",
    "day_events",
    "first_placed_instant",
    "format_date",
    "instant_of",
    "month_starts",
    "moon_illumination",
    "sky_position",
    "solar_noon",
    "sun_crossings",
    "year_starts",
]

_INSTANT_COLUMNS = ("instant", "day_start", "next_day_start", "month_start", "year_start")
_EPOCH = _datetime.datetime(1970, 1, 1, tzinfo=_datetime.timezone.utc)


# The whole seconds that datetime64[ns] holds, either way of 1970.
_NANOSECOND_SECONDS = 9_223_372_036


def _utc_column(numpy, pandas, seconds):
    """Int seconds as datetimes in UTC: datetime64 where pandas holds every one
    of them (pandas before 2.0 holds nanoseconds only, 1677 to 2262), else
    aware datetime objects. The array is the caller's to spend: in pandas
    before 2.0 it becomes the column's nanoseconds in place."""
    if int(pandas.__version__.split(".")[0]) < 2:
        if not seconds.size or (seconds.min() >= -_NANOSECOND_SECONDS and seconds.max() <= _NANOSECOND_SECONDS):
            seconds *= 1_000_000_000
            return pandas.arrays.DatetimeArray(seconds.view("datetime64[ns]"), dtype=pandas.DatetimeTZDtype(tz="UTC"))
    else:
        try:
            return pandas.DatetimeIndex(seconds.astype("datetime64[s]")).tz_localize("UTC").array
        except pandas.errors.OutOfBoundsDatetime:
            pass
    return numpy.array([_EPOCH + _datetime.timedelta(seconds=t) for t in seconds.tolist()], dtype=object)


def dates_frame(instants, longitude, **keywords):
    """dates_frame(instants, longitude, *, kind="lunar", tz=None)
--

The dates of many instants as a pandas DataFrame, one row per instant, in
the kind of month (as date_at takes it):
the columns of dates_at, with the instants ("instant", "day_start",
"next_day_start", "month_start", "year_start") as datetimes in UTC, and
besides them "date", the date as the lunisol program writes it
("0123-11-01 97:39"), and "gregorian", the Gregorian date of the day
(datetime.date). instants are read as dates_at reads them; a Series keeps
its index, an Index (such as a DatetimeIndex) becomes the frame's index.

The instant columns are datetime64 in UTC where pandas holds every instant
in them; pandas before 2.0 holds 1677 to 2262 only, and outside those years
the column holds aware datetime objects instead. With tz, a zone name
("Europe/Berlin", read by zoneinfo) or a datetime.tzinfo, they are in that
zone: datetime64 columns of that zone, or datetimes converted to it.

The rows of a day share one "gregorian" date, and rows with the same date
and time of day one "date" text.

    >>> import pandas
    >>> times = pandas.Series(pandas.to_datetime([1700000000, 1700086400], unit="s", utc=True))
    >>> lunisol.dates_frame(times, longitude=13.4)[["date", "gregorian", "day"]]
                   date   gregorian  day
    0  0123-11-01 97:39  2023-11-14    1
    1  0123-11-02 97:38  2023-11-15    2
"""
    import numpy
    import pandas

    # The keywords as the module reads them, strictly and all at once, the
    # deprecated solar= among them.
    columns = _frame_columns(instants, longitude, **keywords)
    zone = columns.pop("zone")
    if isinstance(instants, pandas.Series):
        index = instants.index
    elif isinstance(instants, pandas.Index):
        index = instants
    else:
        index = None
    for name in _INSTANT_COLUMNS:
        column = _utc_column(numpy, pandas, columns[name])
        if zone is not None:
            if column.dtype == object:
                column = numpy.array([moment.astimezone(zone) for moment in column], dtype=object)
            else:
                column = column.tz_convert(zone)
        columns[name] = column
    if index is None:
        index = pandas.RangeIndex(len(columns["instant"]))
    # The texts and dates as Series of objects, which pandas takes as they
    # are rather than looking through them for datetimes.
    for name in ("date", "gregorian"):
        columns[name] = pandas.Series(columns[name], index=index, dtype=object, copy=False)
    order = ["instant", "date", "gregorian"] + [name for name in columns if name not in ("instant", "date", "gregorian")]
    # The columns are this call's own: the frame takes them as they are.
    return pandas.DataFrame({name: columns.pop(name) for name in order}, index=index, copy=False)


# The keywords dates_frame takes are _frame_columns's, which reads them.
dates_frame.__signature__ = _inspect.signature(_frame_columns)
