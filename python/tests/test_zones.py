"""tz=: the instants a call returns, as aware datetimes in a zone of the system's tzdata or any tzinfo."""
import datetime as dt
import pickle
import zoneinfo

import numpy
import pandas
import pytest

import lunisol

BERLIN = zoneinfo.ZoneInfo("Europe/Berlin")
SYDNEY = zoneinfo.ZoneInfo("Australia/Sydney")
INSTANT_FIELDS = ("instant", "day_start", "next_day_start", "month_start", "year_start")


def utc(text):
    return int(dt.datetime.fromisoformat(text).replace(tzinfo=dt.timezone.utc).timestamp())


def moments(answer):
    """Every datetime in an answer: a datetime, a Date's instants, a named tuple's or a list's."""
    if isinstance(answer, dt.datetime):
        return [answer]
    if isinstance(answer, lunisol.Date):
        return [getattr(answer, name) for name in INSTANT_FIELDS]
    if isinstance(answer, (list, tuple)):
        return [moment for part in answer for moment in moments(part)]
    return []


# Each call that returns instants, on days around the changes of 2024: Berlin
# springs forward at 01:00 UTC on 31 March, Sydney falls back at 16:00 UTC on
# 6 April (3:00 AEDT becomes 2:00 AEST).
CALLS = {
    "first_placed_instant": lambda **tz: lunisol.first_placed_instant(13.4, **tz),
    "date_at": lambda **tz: lunisol.date_at(utc("2024-03-31T00:30:00"), 13.4, **tz),
    "instant_of": lambda **tz: lunisol.instant_of("0124-02-21", 13.4, **tz),
    "day_events": lambda **tz: lunisol.day_events(utc("2024-04-06T12:00:00"), longitude=151.2, latitude=-33.9,
                                                  rise_set="precise", **tz),
    "solar_noon": lambda **tz: lunisol.solar_noon(utc("2024-04-06T12:00:00"), 151.2, **tz),
    "sun_crossings": lambda **tz: lunisol.sun_crossings(utc("2024-03-31T12:00:00"), 13.4, 52.5, **tz),
    "month_starts": lambda **tz: lunisol.month_starts(utc("2024-01-01T00:00:00"), utc("2025-01-01T00:00:00"), 13.4,
                                                      **tz),
    "year_starts": lambda **tz: lunisol.year_starts(0, utc("2030-01-01T00:00:00"), 151.2, kind="solar", **tz),
}


@pytest.mark.parametrize("zone", [BERLIN, SYDNEY, dt.timezone(dt.timedelta(hours=-3, minutes=-30))],
                         ids=["Berlin", "Sydney", "fixed -03:30"])
@pytest.mark.parametrize("name", CALLS)
def test_every_call_gives_the_same_instants_in_the_zone(name, zone):
    in_utc = moments(CALLS[name]())
    in_zone = moments(CALLS[name](tz=zone))
    assert in_utc and in_zone == in_utc
    assert all(moment.tzinfo is dt.timezone.utc for moment in in_utc)
    assert all(moment.tzinfo is zone for moment in in_zone)
    assert [moment.utcoffset() for moment in in_zone] == [zone.utcoffset(moment) for moment in in_zone]


@pytest.mark.parametrize("zone, instant, wall", [
    ("Europe/Berlin", "2024-03-31T00:59:59", "2024-03-31T01:59:59+01:00"),
    ("Europe/Berlin", "2024-03-31T01:00:00", "2024-03-31T03:00:00+02:00"),
    ("Europe/Berlin", "2024-10-27T00:59:59", "2024-10-27T02:59:59+02:00"),
    ("Europe/Berlin", "2024-10-27T01:00:00", "2024-10-27T02:00:00+01:00"),
    ("Australia/Sydney", "2024-04-06T15:59:59", "2024-04-07T02:59:59+11:00"),
    ("Australia/Sydney", "2024-04-06T16:00:00", "2024-04-07T02:00:00+10:00"),
    ("Australia/Sydney", "2024-10-05T15:59:59", "2024-10-06T01:59:59+10:00"),
    ("Australia/Sydney", "2024-10-05T16:00:00", "2024-10-06T03:00:00+11:00"),
    # Sao Paulo kept summer time until 2019, and no more.
    ("America/Sao_Paulo", "2018-12-01T12:00:00", "2018-12-01T10:00:00-02:00"),
    ("America/Sao_Paulo", "2023-12-01T12:00:00", "2023-12-01T09:00:00-03:00"),
])
def test_the_clock_of_the_zone_across_its_changes(zone, instant, wall):
    date = lunisol.date_at(utc(instant), longitude=13.4, tz=zone)
    assert date.instant.isoformat() == wall
    # The repr gives the instant in the zone too; the date itself does not change.
    in_utc = lunisol.date_at(utc(instant), longitude=13.4)
    assert repr(date) == repr(in_utc).replace(f"instant {instant}+00:00", f"instant {wall}")
    assert date == in_utc and str(date) == str(in_utc)


def test_none_is_utc_and_a_record_in_a_zone_pickles_with_it():
    plain = lunisol.date_at(1_700_000_000, 13.4)
    assert repr(lunisol.date_at(1_700_000_000, 13.4, tz=None)) == repr(plain)
    assert plain.__reduce__()[1] == (1_700_000_000, 13.4, "lunar")
    zoned = lunisol.date_at(1_700_000_000, 13.4, kind="solar", tz="Australia/Sydney")
    again = pickle.loads(pickle.dumps(zoned))
    assert again == zoned and repr(again) == repr(zoned) and again.instant.tzinfo is SYDNEY


@pytest.mark.parametrize("tz, error, message", [
    (3, TypeError, 'tz is the name of a time zone ("Europe/Berlin") or a datetime.tzinfo, not int'),
    (b"Europe/Berlin", TypeError, "not bytes"),
    ("Mars/Olympus_Mons", zoneinfo.ZoneInfoNotFoundError, "Mars/Olympus_Mons"),
])
def test_a_zone_that_is_none(tz, error, message):
    for call in (lambda: lunisol.date_at(0, 0, tz=tz), lambda: lunisol.dates_frame([0], 0, tz=tz),
                 lambda: lunisol.day_events(0, 0, 0, tz=tz)):
        with pytest.raises(error, match=message.replace("(", r"\(").replace(")", r"\)")):
            call()


@pytest.mark.parametrize("instants", [
    numpy.array([utc("2024-03-31T00:59:59"), utc("2024-03-31T01:00:00"), utc("2024-04-06T16:00:00")]),
    # Outside the years pandas 1 holds in nanoseconds: columns of datetimes.
    numpy.array([-10_900_000_000, utc("2024-03-31T01:00:00"), 32_535_215_999]),
], ids=["datetime64", "objects"])
def test_the_frame_columns_in_a_zone(instants):
    in_utc = lunisol.dates_frame(instants, longitude=13.4)
    in_zone = lunisol.dates_frame(instants, longitude=13.4, tz="Europe/Berlin")
    for name in in_utc.columns:
        if name in INSTANT_FIELDS:
            assert in_zone[name].tolist() == in_utc[name].tolist()
            assert [t.utcoffset() for t in in_zone[name]] == [BERLIN.utcoffset(t) for t in in_zone[name]]
            if in_utc[name].dtype != object:
                assert isinstance(in_zone[name].dtype, pandas.DatetimeTZDtype) and in_zone[name].dtype.tz is BERLIN
        else:
            pandas.testing.assert_series_equal(in_zone[name], in_utc[name])
    assert [t.isoformat() for t in in_zone["instant"][1:2]] == ["2024-03-31T03:00:00+02:00"]
