"""The sky of a day and of an instant: solar noon, the Sun's passages through the
altitudes of sunrise and the twilights, the Moon's face, where the Sun and the
Moon stand; against lunigrid's document and against one another."""
import copy
import datetime as dt
import json
import pickle

import pytest

import lunisol

HOUR = dt.timedelta(hours=1)

# (instant, longitude, latitude, why)
PLACES = [
    (1766358000, 13.40, 52.52, "the evening of the December solstice of 2025 in Berlin"),
    (1700000000, 15.6, 78.2, "Svalbard in polar night, too dark at noon for civil twilight"),
    (1718900000, 18.9, 69.6, "Tromso under the midnight sun"),
    (1713700800, 10.0, 60.0, "the first night at 60 north without an astronomical dusk"),
    (-2208988800, 0.0, -33.9, "1900-01-01, southern summer"),
    (32535215919, 179.0, 0.0, "the last day placed: its evening lies past the range"),
]
IDS = [place[3] for place in PLACES]


def unix(instant):
    return None if instant is None else int(instant.timestamp())


@pytest.mark.parametrize("instant, longitude, latitude, why", PLACES, ids=IDS)
def test_the_sky_is_lunigrids_document(programs, instant, longitude, latitude, why):
    document = json.loads(programs("lunigrid", "--json", "--sky", "--ephem", "--precise", latitude, longitude,
                                   instant))
    sky = document["sky"]
    assert sky["solar_noon"]["instant"]["unix"] == unix(lunisol.solar_noon(instant, longitude=longitude))
    for altitude, written in zip(lunisol.SUN_ALTITUDES, sky["sun_altitudes"], strict=True):
        crossings = lunisol.sun_crossings(instant, longitude=longitude, latitude=latitude, altitude=altitude)
        assert written["kind"] == altitude and written["path"] == crossings.path
        for passage, side in ((crossings.morning, "morning"), (crossings.evening, "evening")):
            assert (written[side]["instant"] or {}).get("unix") == unix(passage)
            # A time of day where the calendar places the passage.
            placed = passage is not None and passage <= lunisol.LAST_PLACED_INSTANT
            assert (written[side]["time"] is not None) == placed
    # The numbers read back from the document are the module's doubles, bit for bit.
    for body in ("sun", "moon"):
        position = lunisol.sky_position(instant, longitude=longitude, latitude=latitude, body=body)
        assert {name: sky[body][name] for name in lunisol.SkyPosition._fields} == position._asdict()
    face = lunisol.moon_illumination(instant)
    assert {name: sky["moon"][name] for name in lunisol.MoonIllumination._fields} == face._asdict()
    # The precise events, but for the instant itself and what lies past the range.
    events = [(e.kind, unix(e.instant)) for e in lunisol.day_events(instant, longitude=longitude, latitude=latitude,
                                                                   rise_set="precise")
              if e.kind != "current" and e.instant <= lunisol.LAST_PLACED_INSTANT]
    assert [(e["kind"], e["instant"]["unix"]) for e in document["events"]] == events


@pytest.mark.parametrize("instant, longitude, latitude, why", PLACES, ids=IDS)
def test_the_suns_day_runs_in_order(instant, longitude, latitude, why):
    noon = lunisol.solar_noon(instant, longitude=longitude)
    date = lunisol.date_at(instant, longitude)
    assert date.day_start < noon < date.next_day_start
    crossings = [lunisol.sun_crossings(instant, longitude=longitude, latitude=latitude, altitude=a)
                 for a in lunisol.SUN_ALTITUDES]
    # From the darkest dawn to the darkest dusk, with noon between; every
    # passage within half a day of it.
    mornings = [c.morning for c in reversed(crossings) if c.morning is not None]
    evenings = [c.evening for c in crossings if c.evening is not None]
    day = mornings + [noon] + evenings
    assert day == sorted(day) and len(set(day)) == len(day)
    assert all(abs(t - noon) <= 12 * HOUR for t in day)
    for c in crossings:
        assert (c.path == "crosses") == (c.morning is not None or c.evening is not None)
    # A path never runs the other way at a lower altitude: above all day at
    # one altitude is above all day below it too.
    paths = [c.path for c in crossings]
    if "above_all_day" in paths:
        assert paths[paths.index("above_all_day"):] == ["above_all_day"] * (4 - paths.index("above_all_day"))
    if "below_all_day" in paths:
        last = len(paths) - 1 - paths[::-1].index("below_all_day")
        assert paths[:last + 1] == ["below_all_day"] * (last + 1)
    # Sunrise and sunset are the precise day's.
    events = lunisol.day_events(instant, longitude=longitude, latitude=latitude, rise_set="precise")
    assert crossings[0].morning == next((e.instant for e in events if e.kind == "sunrise"), None)
    assert crossings[0].evening == next((e.instant for e in events if e.kind == "sunset"), None)


def test_polar_days_and_nights():
    assert lunisol.sun_crossings(1700000000, longitude=15.6, latitude=78.2) == (None, None, "below_all_day")
    civil = lunisol.sun_crossings(1700000000, longitude=15.6, latitude=78.2, altitude="civil_twilight")
    assert civil.path == "below_all_day"
    assert lunisol.sun_crossings(1700000000, longitude=15.6, latitude=78.2,
                                 altitude="nautical_twilight").path == "crosses"
    for altitude in lunisol.SUN_ALTITUDES:
        assert lunisol.sun_crossings(1718900000, longitude=18.9, latitude=69.6,
                                     altitude=altitude).path == "above_all_day"
    assert lunisol.SUN_PATHS == ("crosses", "above_all_day", "below_all_day")


def test_the_moons_face_at_its_phases():
    phases = [e for day in range(30) for e in lunisol.day_events(1704067200 + day * 86400, longitude=0, latitude=0)
              if e.kind in ("new_moon", "first_quarter", "full_moon", "last_quarter")]
    assert [e.kind for e in phases] == ["last_quarter", "new_moon", "first_quarter", "full_moon"]
    faces = {e.kind: lunisol.moon_illumination(e.instant) for e in phases}
    new = faces["new_moon"]
    assert (new.age_days, new.waxing) == (0.0, True) and new.illuminated_fraction < 0.01 and new.phase_angle_deg > 170
    full = faces["full_moon"]
    assert not full.waxing and full.illuminated_fraction > 0.99 and full.phase_angle_deg < 10
    for quarter, waxing in (("first_quarter", True), ("last_quarter", False)):
        face = faces[quarter]
        assert face.waxing is waxing
        assert abs(face.illuminated_fraction - 0.5) < 0.01 and abs(face.phase_angle_deg - 90) < 1
    # A second before the new moon the Moon is a lunation old, and waning.
    before = lunisol.moon_illumination(phases[1].instant - dt.timedelta(seconds=1))
    assert not before.waxing and 29.2 < before.age_days < 29.9


def test_the_sun_at_noon_stands_due_south():
    noon = lunisol.solar_noon(1766358000, longitude=13.40)
    sun = lunisol.sky_position(noon, longitude=13.40, latitude=52.52, body="sun")
    # At the December solstice: 90 - 52.52 - 23.44 degrees high.
    assert abs(sun.azimuth_deg - 180) < 0.01 and abs(sun.altitude_deg - 14.04) < 0.01
    assert 0 < sun.refracted_altitude_deg - sun.altitude_deg < 0.1
    # A minute later it has moved west.
    later = lunisol.sky_position(noon + dt.timedelta(minutes=1), 13.40, 52.52, "sun")
    assert later.azimuth_deg > sun.azimuth_deg
    moon = lunisol.sky_position(body="moon", instant=noon, longitude=13.40, latitude=52.52)
    assert moon != sun and -90 <= moon.altitude_deg <= 90 and 0 <= moon.azimuth_deg < 360


RECORDS = [
    lunisol.sun_crossings(1766358000, longitude=13.40, latitude=52.52),
    lunisol.sun_crossings(1700000000, longitude=15.6, latitude=78.2),
    lunisol.moon_illumination(1766358000),
    lunisol.sky_position(1766358000, longitude=13.40, latitude=52.52, body="moon"),
]


@pytest.mark.parametrize("record", RECORDS, ids=[type(r).__name__ + str(i) for i, r in enumerate(RECORDS)])
def test_the_records_are_frozen_values(record):
    assert type(record).__module__ == "lunisol" and repr(record).startswith(type(record).__name__ + "(")
    assert pickle.loads(pickle.dumps(record)) == record and copy.deepcopy(record) == record
    assert type(record)(*record) == record and hash(type(record)(*record)) == hash(record)
    with pytest.raises(AttributeError):
        setattr(record, record._fields[0], None)


@pytest.mark.parametrize("call, error, message", [
    (lambda: lunisol.sun_crossings(0, 0, 0, altitude="civil"), ValueError,
     "altitude is 'sunrise_sunset', 'civil_twilight', 'nautical_twilight' or 'astronomical_twilight', not 'civil'"),
    (lambda: lunisol.sun_crossings(0, 0, 0, altitude=6), TypeError, "altitude is a str, not int"),
    (lambda: lunisol.sun_crossings(0, 0, 0, "civil_twilight"), TypeError, "at most 3 positional arguments"),
    (lambda: lunisol.sky_position(0, 0, 0, "Moon"), ValueError, "body is 'sun' or 'moon', not 'Moon'"),
    (lambda: lunisol.sky_position(0, 0, 0, None), TypeError, "body is a str, not NoneType"),
    (lambda: lunisol.day_events(0, 0, 0, rise_set="exact"), ValueError,
     "rise_set is 'one_step' or 'precise', not 'exact'"),
    (lambda: lunisol.day_events(0, 0, 0, rise_set=True), TypeError, "rise_set is a str, not bool"),
    (lambda: lunisol.day_events(0, 0, 0, precise=1), TypeError, "precise is True or False, not int"),
    (lambda: lunisol.solar_noon(0, longitude=0, latitude=0), TypeError,
     "'latitude' is an invalid keyword argument for solar_noon()"),
], ids=["altitude name", "altitude type", "altitude by place", "body name", "body type", "rise_set name",
       "rise_set type", "precise", "no latitude"])
def test_arguments_of_the_wrong_kind(call, error, message):
    with pytest.raises(error) as raised:
        call()
    assert type(raised.value) is error and message in str(raised.value)


@pytest.mark.parametrize("call, code, reason", [
    (lambda: lunisol.sun_crossings(0, 200, 91), "invalid_longitude", "longitude 200 is not"),
    (lambda: lunisol.sun_crossings(0, 0, 91), "invalid_latitude", "latitude 91 is not"),
    (lambda: lunisol.sky_position(0, 0, -90.5, "sun"), "invalid_latitude", "latitude -90.5 is not"),
    (lambda: lunisol.solar_noon(-10950422400, 0), "instant_before_range", "lies before the first instant placed"),
    (lambda: lunisol.moon_illumination(-10950422401), "instant_before_range", "instant -10950422401 lies before"),
    (lambda: lunisol.moon_illumination(1700000000000), "instant_after_range", "it looks like milliseconds"),
    (lambda: lunisol.sky_position(32535216000, 0, 0, "moon"), "instant_after_range", "lies after the last instant"),
])
def test_what_the_calendar_refuses(call, code, reason):
    with pytest.raises(lunisol.Error) as raised:
        call()
    assert raised.value.code == code and reason in str(raised.value)
