"""The records: what their fields mean, and how they behave as Python values."""
import datetime as dt
import copy
import doctest
import pickle
import random

import numpy
import pytest

import lunisol

ONE = dt.timedelta(seconds=1)
# (instant, longitude, kind of month)
PLACES = [(1700000000, 13.4, "lunar"), (1766358000, -122.4, "solar"), (-2208988800, 0.0, "lunar"),
          (-8515213200, 179.75, "lunar"), (32535215999, -180.0, "solar")]


@pytest.mark.parametrize("instant, longitude, kind", PLACES)
def test_bounds_are_where_the_calendar_changes(instant, longitude, kind):
    date = lunisol.date_at(instant, longitude, kind=kind)
    key = lambda d: (d.year, d.month, d.day)  # noqa: E731
    assert date.day_start <= date.instant < date.next_day_start
    assert date.seconds_into_day == (date.instant - date.day_start) // ONE
    if date.next_day_start <= lunisol.LAST_PLACED_INSTANT:
        assert key(lunisol.date_at(date.next_day_start, longitude, kind=kind)) != key(date)
        assert key(lunisol.date_at(date.next_day_start - ONE, longitude, kind=kind)) == key(date)
    month = lunisol.date_at(date.month_start, longitude, kind=kind)
    assert (month.year, month.month, month.day) == (date.year, date.month, 0)
    year = lunisol.date_at(date.year_start, longitude, kind=kind)
    assert (year.year, year.month, year.day) == (date.year, 0, 0)
    assert date.year_since_1970 == date.year - 70
    assert lunisol.format_date("%x", instant, longitude) == str(instant)
    # The sign of a year goes to the start of the whole text.
    counted_from_1970 = lunisol.format_date("%h%u-%s" if kind == "solar" else "%h%u-%m", instant, longitude)
    sign = "-" if date.year_since_1970 < 0 else ""
    assert counted_from_1970 == f"{sign}{abs(date.year_since_1970):04d}-{date.month:02d}"
    assert date.kind == kind and date.longitude == longitude
    # The Gregorian date of the middle of the day, in mean local time.
    middle = date.day_start + dt.timedelta(hours=12)
    assert date.gregorian == (middle + dt.timedelta(hours=longitude / 15)).date()


def test_month_and_year_starts_agree_with_the_dates():
    start, end = 1600000000, 1700000000
    months = lunisol.month_starts(start, end, 13.4)
    # Every month start that a date of one of the days names.
    named = set(lunisol.dates_at(range(start, end, 21600), 13.4)["month_start"].tolist())
    assert [int(m.instant.timestamp()) for m in months] == sorted(t for t in named if t >= start)
    for first, following in zip(months, months[1:]):
        date = lunisol.date_at(first.instant, 13.4)
        assert (date.year, date.month, date.day, date.days_in_month) == (first.year, first.month, 0,
                                                                         first.days_in_month)
        assert date.month_start == first.instant
        assert lunisol.date_at(following.instant - ONE, 13.4).month_start == first.instant
    assert lunisol.year_starts(start, end, 13.4) == [m for m in months if m.month == 0]
    solar_years = lunisol.year_starts(start, end, 13.4, kind="solar")
    assert [m.year for m in solar_years] == [121, 122, 123] and {m.month for m in solar_years} == {0}
    assert lunisol.month_starts(start, start, 13.4) == []
    instant, year, month, days = months[0]
    assert months[0] == lunisol.MonthStart(instant, year, month, days)


@pytest.mark.parametrize("instant, longitude, kind", PLACES[:4])
def test_a_written_date_leads_back_to_its_first_second(instant, longitude, kind):
    date = lunisol.date_at(instant, longitude, kind=kind)
    text = str(date)
    first = lunisol.instant_of(text, longitude, kind=kind)
    assert str(lunisol.date_at(first, longitude, kind=kind)) == text
    assert str(lunisol.date_at(first - ONE, longitude, kind=kind)) != text
    assert first <= date.instant
    name = (date.year, date.month, date.day, date.ten_thousandths)
    assert lunisol.instant_of(name, longitude, kind=kind) == first
    day_first = lunisol.instant_of(name[:3], longitude, kind=kind)
    assert lunisol.instant_of(name[:3] + (None,), longitude, kind=kind) == day_first
    assert lunisol.instant_of(text.split(" ")[0], longitude, kind=kind) == day_first <= first


def test_day_events_are_in_time_order_around_the_instant():
    events = lunisol.day_events(1766358000, 13.40, 52.52)
    assert [e.kind for e in events] == ["sunrise", "moonrise", "sunset", "solstice", "moonset", "current"]
    assert [e.instant for e in events] == sorted(e.instant for e in events)
    assert events[-1] == lunisol.Event(dt.datetime.fromtimestamp(1766358000, dt.timezone.utc), "current")
    assert set(lunisol.EVENT_KINDS) >= {e.kind for e in events}
    assert "sunrise" not in {e.kind for e in lunisol.day_events(1700000000, 15.6, 78.2)}


def test_a_date_is_a_frozen_value():
    date = lunisol.date_at(1700000000, 13.4)
    with pytest.raises(AttributeError):
        date.year = 124
    with pytest.raises(AttributeError):
        date.__setstate__((5, 1.0, True))
    # No record exists without its fields: none is made empty, or as another type.
    for make in (lambda: lunisol.Date(), lambda: lunisol.Date(1700000000, 13.4),
                 lambda: lunisol.Date.__new__(lunisol.Date), lambda: object.__new__(lunisol.Date),
                 lambda: type("Later", (lunisol.Date,), {})):
        with pytest.raises(TypeError):
            make()
    same = lunisol.date_at(dt.datetime(2023, 11, 14, 22, 13, 20, tzinfo=dt.timezone.utc), 13.4)
    assert date == same and hash(date) == hash(same) and len({date, same}) == 1
    assert date != lunisol.date_at(1700000001, 13.4)
    assert date != lunisol.date_at(1700000000, 13.4, kind="solar")
    assert date != lunisol.date_at(1700000000, 13.5)
    assert date != str(date)
    assert pickle.loads(pickle.dumps(date)) == date
    assert copy.copy(date) == date and copy.deepcopy(date) == date
    assert repr(date) == ("<lunisol.Date 0123-11-01 97:39, lunar months at longitude 13.4, "
                          "instant 2023-11-14T22:13:20+00:00>")
    assert repr(lunisol.date_at(-2208988800, 0.0)).startswith("<lunisol.Date -0001-11-28 99:74, lunar months at")


def test_dates_order_by_their_instant_alone():
    instants = list(range(1700000000, 1700000000 + 40 * 86400, 86400 // 3))
    places = zip(instants, [13.4, -70.0, 179.0] * len(instants), lunisol.MONTH_KINDS * len(instants))
    dates = [lunisol.date_at(t, longitude, kind=kind) for t, longitude, kind in places]
    shuffled = random.Random(5).sample(dates, len(dates))
    assert sorted(shuffled) == dates and max(shuffled) == dates[-1] and min(shuffled) == dates[0]
    early, late = dates[0], dates[1]
    assert early < late and early <= late and late > early and late >= early and not late < early
    # The same instant elsewhere is neither earlier nor later, nor equal.
    elsewhere = lunisol.date_at(1700000000, 0.0)
    assert not (early < elsewhere or early > elsewhere) and early <= elsewhere <= early and early != elsewhere
    with pytest.raises(TypeError):
        early < early.instant  # noqa: B015


# Every object the module hands out, and its calls, pickled as Dask sends them to its workers.
PICKLED = [
    lunisol.date_at(1700000000, 13.4, kind="solar"),
    lunisol.Event(dt.datetime(2023, 1, 1, tzinfo=dt.timezone.utc), "sunrise"),
    lunisol.month_starts(1700000000, 1705000000, 13.4)[0],
    lunisol.date_at,
    lunisol.dates_at,
    lunisol.dates_frame,
    lunisol.Date,
]


@pytest.mark.parametrize("value", PICKLED, ids=[type(v).__name__ for v in PICKLED])
def test_objects_and_calls_pickle(value):
    assert pickle.loads(pickle.dumps(value)) == value


# Dates pickled before kind=, whose state holds solar as a bool: a solar
# month, and a lunar one in a zone.
EARLIER_PICKLES = [
    (b"\x80\x04\x959\x00\x00\x00\x00\x00\x00\x00\x8c\x10lunisol._lunisol\x94\x8c\r_restore_date\x94\x93\x94J"
     b"\x00\xf1SeG@*\xcc\xcc\xcc\xcc\xcc\xcd\x88\x87\x94R\x94.",
     lambda: lunisol.date_at(1700000000, 13.4, kind="solar")),
    (b"\x80\x04\x95\x95\x00\x00\x00\x00\x00\x00\x00\x8c\x10lunisol._lunisol\x94\x8c\r_restore_date\x94\x93\x94("
     b"J\xf0{HiG\xc0^\x99\x99\x99\x99\x99\x9a\x89\x8c\x08builtins\x94\x8c\x07getattr\x94\x93\x94\x8c\x08zoneinfo"
     b"\x94\x8c\x08ZoneInfo\x94\x93\x94\x8c\t_unpickle\x94\x86\x94R\x94\x8c\x13America/Los_Angeles\x94K\x01\x86"
     b"\x94R\x94t\x94R\x94.",
     lambda: lunisol.date_at(1766358000, -122.4, tz="America/Los_Angeles")),
]


@pytest.mark.parametrize("pickled, made", EARLIER_PICKLES, ids=["solar", "lunar in a zone"])
def test_a_date_pickled_before_kind_loads(pickled, made):
    date = pickle.loads(pickled)
    assert date == made() and repr(date) == repr(made())
    assert pickle.loads(pickle.dumps(date)) == date and date.__reduce__()[1][2] == date.kind


def test_an_error_pickles_with_its_code():
    with pytest.raises(lunisol.Error) as raised:
        lunisol.date_at(0, 200)
    copy = pickle.loads(pickle.dumps(raised.value))
    assert (type(copy), str(copy), copy.code) == (lunisol.Error, str(raised.value), "invalid_longitude")


@pytest.mark.parametrize("state, error", [((1700000000, 13.4), TypeError), ((1700000000, 13.4, None), TypeError),
                                          ((1700000000, 13.4, "Solar"), ValueError), ((1700000000, 13.4, 1), TypeError),
                                          (("x", 13.4, "solar"), TypeError), ((-2**40, 13.4, "lunar"), lunisol.Error),
                                          ((1700000000, 540.0, False), lunisol.Error)])
def test_a_forged_pickle_is_refused_as_its_call_would_be(state, error):
    reduced = lunisol.date_at(1700000000, 13.4).__reduce__()
    with pytest.raises(error):
        reduced[0](*state)


PUBLIC = [getattr(lunisol, name) for name in lunisol.__all__ if callable(getattr(lunisol, name))]


@pytest.mark.parametrize("call", PUBLIC, ids=[c.__name__ for c in PUBLIC])
def test_every_call_and_record_has_its_documentation(call):
    assert call.__doc__ and len(call.__doc__) > 80


def test_the_examples_in_the_documentation_hold():
    parser, runner = doctest.DocTestParser(), doctest.DocTestRunner(optionflags=doctest.ELLIPSIS)
    sources = [("lunisol", lunisol.__doc__)] + [(c.__name__, c.__doc__) for c in PUBLIC]
    examples = 0
    for name, doc in sources:
        test = parser.get_doctest(doc, {"lunisol": lunisol, "numpy": numpy}, name, None, 0)
        examples += len(test.examples)
        runner.run(test)
    assert examples >= 10
    assert runner.summarize(verbose=False).failed == 0
