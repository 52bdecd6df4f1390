"""The module's dates, texts and events against the lunisol and lunigrid programs' output."""
import json
import re

import pytest

import lunisol

# (instant, longitude, latitude, why)
CASES = [
    (1700000000, 13.4, 52.52, "late evening in Berlin, day 01"),
    (-2208988800, 0.0, 51.48, "1900-01-01 at Greenwich: the last day of year -1"),
    (1766358000, 13.40, 52.52, "the evening of the December solstice of 2025"),
    (1706205240, 0.0, 51.5, "the day of a full moon"),
    (1750000000, 151.2, -33.9, "Sydney, southern winter"),
    (1700000000, 15.6, 78.2, "Svalbard in polar night: no sunrise or sunset"),
    (1719000000, -147.7, 64.8, "Fairbanks at midsummer"),
    (604800, -74.0, 40.7, "a week into 1970, across the 1970 epoch's start"),
    (-6000000000, -120.5, 35.0, "1779, in the 1699 epoch"),
    (-10900000000, 179.9, -41.3, "1624, near the date line"),
    (32535215999, -180.0, 0.0, "the last instant placed, at the date line"),
    (32535215999, 180.0, 0.0, "the last instant placed, on the other side"),
    (2000000000, -0.0, 89.9, "near the pole"),
]

# lunigrid's labels of the events it lists (every kind but the instant itself).
LABELS = {
    "equinox": "Equinox",
    "solstice": "Solstice",
    "new_moon": "New Moon",
    "first_quarter": "First Quarter",
    "full_moon": "Full Moon",
    "last_quarter": "Last Quarter",
    "moonrise": "Moonrise",
    "moonrise_next_day": "Moonrise+1",
    "moonrise_previous_day": "Moonrise-1",
    "moonset": "Moonset",
    "sunrise": "Sunrise",
    "sunset": "Sunset",
}

RED = "\x1b[91m"
RESET = "\x1b[0m"


def parse_box(text):
    """The date, the days of the grid, the highlighted day, the time and the listed events."""
    rows = [line.strip()[1:-1].strip() for line in text.splitlines() if line.strip().startswith("|")]
    date = re.fullmatch(r"Date\s+" + re.escape(RED) + r"(\S+)" + re.escape(RESET), rows[0]).group(1)
    days, today, events, time = [], None, [], None
    for row in rows[2:]:
        timed = re.fullmatch(r"Time\s+" + re.escape(RED) + r"(\d\d:\d\d)" + re.escape(RESET), row)
        if timed:
            time = timed.group(1)
        elif time is None:
            for cell in re.findall(r"(?:\x1b\[91m)?\d\d(?:\x1b\[0m)?", row):
                days.append(int(cell.replace(RED, "").replace(RESET, "")))
                if cell.startswith(RED):
                    today = days[-1]
        else:
            label, at = re.fullmatch(r"(.+?)\s+(\d\d:\d\d)", row).groups()
            events.append((label, at))
    return date, days, today, time, events


def writes(name, date):
    try:
        lunisol.instant_of(name, date.longitude, kind=date.kind)
        return True
    except lunisol.Error as error:
        assert error.code == "no_such_date"
        return False


@pytest.mark.parametrize("instant, longitude, latitude, why", CASES, ids=[c[3] for c in CASES])
def test_date_equals_the_lunisol_program(programs, instant, longitude, latitude, why):
    printed = programs("lunisol", longitude, instant)
    date = lunisol.date_at(instant, longitude)
    assert str(date) + "\n" == printed
    assert lunisol.format_date("%h%y-%m-%d %c:%b", instant, longitude) + "\n" == printed
    sign = "-" if date.year < 0 else ""
    fields = f"{sign}{abs(date.year):04d}-{date.month:02d}-{date.day:02d}"
    time = f"{date.ten_thousandths // 100:02d}:{date.ten_thousandths % 100:02d}"
    assert f"{fields} {time}\n" == printed


@pytest.mark.parametrize("kind", lunisol.MONTH_KINDS)
def test_the_kind_of_month_has_the_name_the_documents_give_it(programs, kind):
    document = json.loads(programs("lunisol", "--json", *(["--solar"] if kind == "solar" else []), 13.4, 1700000000))
    date = lunisol.date_at(1700000000, 13.4, kind=kind)
    assert document["month_kind"] == date.kind == kind and document["text"] == str(date)


@pytest.mark.parametrize("kind", lunisol.MONTH_KINDS)
@pytest.mark.parametrize("instant, longitude, latitude, why", CASES, ids=[c[3] for c in CASES])
def test_month_and_events_equal_the_lunigrid_program(programs, instant, longitude, latitude, why, kind):
    day_events = lunisol.day_events(instant, longitude, latitude)
    listed = [event for event in day_events if event.kind != "current"]
    # lunigrid writes each event's time of day, which the calendar gives only
    # for placed instants: on the last day placed it lists none.
    listable = all(event.instant <= lunisol.LAST_PLACED_INSTANT for event in listed)
    solar = kind == "solar"
    options = (["--ephem"] if listable else []) + (["--solar"] if solar else [])
    shown, days, today, time, events = parse_box(programs("lunigrid", *options, latitude, longitude, instant))
    date = lunisol.date_at(instant, longitude, kind=kind)

    assert shown == lunisol.format_date("%h%y-%s-%d" if solar else "%h%y-%m-%d", instant, longitude)
    assert shown == str(date).split(" ")[0]
    assert today == date.day
    assert time == lunisol.format_date("%c:%b", instant, longitude)
    # The box has a cell for each day of the month whose middle the calendar
    # writes, but at least 29 (88 in solar months), and at most 30 in lunar
    # months.
    written = [day for day in range(date.days_in_month) if writes((date.year, date.month, day, 5000), date)]
    cells = max(written[-1] + 1, 88) if solar else min(max(written[-1] + 1, 29), 30)
    assert days == list(range(cells))

    if listable:
        assert events == [(LABELS[e.kind], lunisol.format_date("%c:%b", e.instant, longitude)) for e in listed]
    else:
        beyond = next(e for e in listed if e.instant > lunisol.LAST_PLACED_INSTANT)
        with pytest.raises(lunisol.Error, match="lies after the last instant placed") as raised:
            lunisol.format_date("%c:%b", beyond.instant, longitude)
        assert raised.value.code == "instant_after_range"
