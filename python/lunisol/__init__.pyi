import array
import datetime
from typing import Any, Final, Iterable, Literal, NamedTuple, Optional, SupportsIndex, Tuple, Union

import numpy

# _Instant: int Unix seconds (UT; NumPy integers too), or an aware datetime.
_Instant = Union[SupportsIndex, datetime.datetime]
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
# _Column: a column of dates_at: a NumPy array where NumPy is installed, else array.array.
_Column = Union[numpy.ndarray[Any, Any], array.array[int]]

__version__: Final[str]
EVENT_KINDS: Final[Tuple[_EventKind, ...]]
LAST_PLACED_INSTANT: Final[datetime.datetime]

class Error(ValueError):
    code: _ErrorCode

class Date:
    @property
    def instant(self) -> datetime.datetime: ...
    @property
    def longitude(self) -> float: ...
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
    def __hash__(self) -> int: ...

class Event(NamedTuple):
    instant: datetime.datetime
    kind: _EventKind

class MonthStart(NamedTuple):
    instant: datetime.datetime
    year: int
    month: int
    days_in_month: int

def first_placed_instant(longitude: float) -> datetime.datetime: ...
def date_at(instant: _Instant, longitude: float, *, solar: bool = False) -> Date: ...
def dates_at(
    instants: Union[Iterable[_Instant], numpy.ndarray[Any, Any], array.array[int]],
    longitude: float,
    *,
    solar: bool = False,
) -> dict[str, _Column]: ...
def format_date(format: str, instant: _Instant, longitude: float) -> str: ...
def instant_of(date: _DateName, longitude: float, *, solar: bool = False) -> datetime.datetime: ...
def day_events(instant: _Instant, longitude: float, latitude: float) -> list[Event]: ...
def month_starts(start: _Instant, end: _Instant, longitude: float, *, solar: bool = False) -> list[MonthStart]: ...
def year_starts(start: _Instant, end: _Instant, longitude: float, *, solar: bool = False) -> list[MonthStart]: ...
