import array
import datetime
from typing import Any, Final, final, Iterable, Literal, NamedTuple, Optional, SupportsIndex, Tuple, Union

import numpy
import pandas  # type: ignore[import]

# _Instant: Unix seconds (UT) as an int (NumPy integers too) or a float (truncated
# toward zero), an aware datetime (pandas.Timestamp too), or a numpy.datetime64.
_Instant = Union[SupportsIndex, float, numpy.floating[Any], datetime.datetime, numpy.datetime64]
# _Instants: what dates_at reads: a sequence or iterable of instants, a NumPy array,
# array.array, or a pandas Series or Index.
_Instants = Union[Iterable[_Instant], numpy.ndarray[Any, Any], array.array[int], array.array[float], pandas.Series, pandas.Index]
# _Degrees: a real number; not bool.
_Degrees = Union[float, numpy.floating[Any], numpy.integer[Any]]
_Flag = Union[bool, numpy.bool_]
# _Zone: the zone of the instants returned: a name of the system's zone database
# (read by zoneinfo.ZoneInfo) or a tzinfo; None for UTC.
_Zone = Union[str, datetime.tzinfo, None]
# _DateName: a date as the calendar writes it: "0127-03-00", "0127-03-00 50:00", or
# (year, month, day) and (year, month, day, ten_thousandths).
_DateName = Union[str, Tuple[int, int, int], Tuple[int, int, int, Optional[int]]]
_EventKind = Literal[
    "current",
    "equinox",
    "solstice",
    "new_moon",
    "first_quarter",
    "full_moon",
    "last_quarter",
    "moonrise",
    "moonrise_next_day",
    "moonrise_previous_day",
    "moonset",
    "sunrise",
    "sunset",
    "march_equinox",
    "june_solstice",
    "september_equinox",
    "december_solstice",
    "solar_noon",
    "civil_dawn",
    "civil_dusk",
    "nautical_dawn",
    "nautical_dusk",
    "astronomical_dawn",
    "astronomical_dusk",
]
_ErrorCode = Literal[
    "instant_before_range",
    "instant_after_range",
    "invalid_longitude",
    "invalid_latitude",
    "unreadable_date",
    "no_such_date",
    "reversed_range",
]
_MonthKind = Literal["lunar", "solar"]
_RiseSet = Literal["one_step", "precise"]
_SunAltitude = Literal["sunrise_sunset", "civil_twilight", "nautical_twilight", "astronomical_twilight"]
_SunPath = Literal["crosses", "above_all_day", "below_all_day"]
_Body = Literal["sun", "moon"]
# _Column: a column of dates_at: a NumPy array where NumPy is installed, else array.array.
_Column = Union[numpy.ndarray[Any, Any], array.array[int]]

__version__: Final[str]
EVENT_KINDS: Final[Tuple[_EventKind, ...]]
LAST_PLACED_INSTANT: Final[datetime.datetime]
MONTH_KINDS: Final[Tuple[_MonthKind, ...]]
RISE_SET_METHODS: Final[Tuple[_RiseSet, ...]]
SUN_ALTITUDES: Final[Tuple[_SunAltitude, ...]]
SUN_PATHS: Final[Tuple[_SunPath, ...]]

class Error(ValueError):
    code: _ErrorCode

@final
class Date:
    @property
    def instant(self) -> datetime.datetime: ...
    @property
    def longitude(self) -> float: ...
    @property
    def kind(self) -> _MonthKind: ...
    # Deprecated: kind == "solar".
    @property
    def solar(self) -> bool: ...
    @property
    def year(self) -> int: ...
    @property
    def year_since_1970(self) -> int: ...
    @property
    def month(self) -> int: ...
    @property
    def day(self) -> int: ...
    @property
    def ten_thousandths(self) -> int: ...
    @property
    def seconds_into_day(self) -> int: ...
    @property
    def day_start(self) -> datetime.datetime: ...
    @property
    def next_day_start(self) -> datetime.datetime: ...
    @property
    def month_start(self) -> datetime.datetime: ...
    @property
    def days_in_month(self) -> int: ...
    @property
    def year_start(self) -> datetime.datetime: ...
    @property
    def gregorian(self) -> datetime.date: ...
    def __eq__(self, other: object) -> bool: ...
    def __ne__(self, other: object) -> bool: ...
    def __lt__(self, other: Date) -> bool: ...
    def __le__(self, other: Date) -> bool: ...
    def __gt__(self, other: Date) -> bool: ...
    def __ge__(self, other: Date) -> bool: ...
    def __hash__(self) -> int: ...
    def __reduce__(self) -> Tuple[Any, Tuple[int, float, _MonthKind]]: ...

class Event(NamedTuple):
    instant: datetime.datetime
    kind: _EventKind

class MonthStart(NamedTuple):
    instant: datetime.datetime
    year: int
    month: int
    days_in_month: int

class SunCrossings(NamedTuple):
    morning: Optional[datetime.datetime]
    evening: Optional[datetime.datetime]
    path: _SunPath

class MoonIllumination(NamedTuple):
    illuminated_fraction: float
    phase_angle_deg: float
    age_days: float
    waxing: bool

class SkyPosition(NamedTuple):
    altitude_deg: float
    refracted_altitude_deg: float
    azimuth_deg: float

def first_placed_instant(longitude: _Degrees, *, tz: _Zone = None) -> datetime.datetime: ...
# The calls below also take the keywords kind= and rise_set= replaced,
# solar= and precise= (True or False), and warn that they are deprecated;
# the stubs leave them out, so that a type checker points at them.
def date_at(instant: _Instant, longitude: _Degrees, *, kind: _MonthKind = "lunar", tz: _Zone = None) -> Date: ...
def dates_at(
    instants: _Instants, longitude: _Degrees, *, kind: _MonthKind = "lunar", datetime64: _Flag = False
) -> dict[str, _Column]: ...
def dates_frame(
    instants: _Instants, longitude: _Degrees, *, kind: _MonthKind = "lunar", tz: _Zone = None
) -> pandas.DataFrame: ...
def format_date(format: str, instant: _Instant, longitude: _Degrees) -> str: ...
def instant_of(
    date: _DateName, longitude: _Degrees, *, kind: _MonthKind = "lunar", tz: _Zone = None
) -> datetime.datetime: ...
def day_events(
    instant: _Instant, longitude: _Degrees, latitude: _Degrees, *, rise_set: _RiseSet = "one_step", tz: _Zone = None
) -> list[Event]: ...
def solar_noon(instant: _Instant, longitude: _Degrees, *, tz: _Zone = None) -> datetime.datetime: ...
def sun_crossings(
    instant: _Instant,
    longitude: _Degrees,
    latitude: _Degrees,
    *,
    altitude: _SunAltitude = "sunrise_sunset",
    tz: _Zone = None,
) -> SunCrossings: ...
def moon_illumination(instant: _Instant) -> MoonIllumination: ...
def sky_position(instant: _Instant, longitude: _Degrees, latitude: _Degrees, body: _Body) -> SkyPosition: ...
def month_starts(
    start: _Instant, end: _Instant, longitude: _Degrees, *, kind: _MonthKind = "lunar", tz: _Zone = None
) -> list[MonthStart]: ...
def year_starts(
    start: _Instant, end: _Instant, longitude: _Degrees, *, kind: _MonthKind = "lunar", tz: _Zone = None
) -> list[MonthStart]: ...
