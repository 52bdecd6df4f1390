# The package around the extension: its calls, records and constants under
# the name lunisol, and the extension's docstring as the package's.
from ._lunisol import (
    EVENT_KINDS,
    LAST_PLACED_INSTANT,
    Date,
    Error,
    Event,
    MonthStart,
    __doc__,
    __version__,
    date_at,
    dates_at,
    day_events,
    first_placed_instant,
    format_date,
    instant_of,
    month_starts,
    year_starts,
)

__all__ = [
    "Date",
    "Error",
    "Event",
    "EVENT_KINDS",
    "LAST_PLACED_INSTANT",
    "MonthStart",
    "date_at",
    "dates_at",
    "day_events",
    "first_placed_instant",
    "format_date",
    "instant_of",
    "month_starts",
    "year_starts",
]
