"""Every failure the calendar reports arrives as lunisol.Error, a ValueError, with its reason."""
import datetime as dt
import decimal
import math
import re
import time

import numpy
import pytest

import lunisol

FIRST_AT_0 = int(lunisol.first_placed_instant(0).timestamp())
LAST = int(lunisol.LAST_PLACED_INSTANT.timestamp())

# (call, code, the reason in full)
FAILURES = [
    (lambda: lunisol.date_at(0, 540), "invalid_longitude",
     r"longitude 540 is not a number of degrees in \[-180, 180\]"),
    (lambda: lunisol.format_date("%d", 0, float("nan")), "invalid_longitude",
     r"longitude nan is not a number of degrees in \[-180, 180\]"),
    (lambda: lunisol.first_placed_instant(-180.5), "invalid_longitude",
     r"longitude -180.5 is not .*"),
    (lambda: lunisol.day_events(0, 0, 90.25), "invalid_latitude",
     r"latitude 90.25 is not a number of degrees in \[-90, 90\]"),
    (lambda: lunisol.date_at(FIRST_AT_0 - 1, 0), "instant_before_range",
     rf"instant {FIRST_AT_0 - 1} lies before the first instant placed at longitude 0 \(1623-01-01T00:04:26Z\)"),
    (lambda: lunisol.day_events(LAST + 1, 0, 0), "instant_after_range",
     rf"instant {LAST + 1} lies after the last instant placed \(3000-12-31T23:59:59Z\)"),
    (lambda: lunisol.date_at(2**63, 0), "instant_after_range",
     r"instant 9223372036854775808 lies outside the 64-bit Unix seconds"),
    (lambda: lunisol.date_at(-(2**70), 0), "instant_before_range",
     rf"instant {-(2**70)} lies outside the 64-bit Unix seconds"),
    (lambda: lunisol.instant_of("0127-3-00", 0), "unreadable_date",
     r'"0127-3-00" is not a date such as 0127-03-00 or 0127-03-00 50:00'),
    (lambda: lunisol.instant_of("0127-03-00 50:00 ", 0), "unreadable_date", r'"0127-03-00 50:00 " is not .*'),
    (lambda: lunisol.instant_of("0127-03-29", 13.4), "no_such_date",
     r"the calendar never writes 0127-03-29 at longitude 13.4"),
    (lambda: lunisol.instant_of((127, 4, 0), 0, kind="solar"), "no_such_date",
     r"the calendar never writes 0127-04-00 in solar months at longitude 0"),
    (lambda: lunisol.instant_of((1101, 1, 0), 0), "no_such_date", r"the calendar never writes 1101-01-00 .*"),
    (lambda: lunisol.instant_of((127, 2**31, 0), 0), "no_such_date", r"the calendar never writes month 2147483648"),
    (lambda: lunisol.month_starts(2, 1, 0), "reversed_range", r"the range ends at 1, before its start 2"),
    (lambda: lunisol.year_starts(0, LAST + 2, 0), "instant_after_range", rf"the range's end {LAST + 2} lies after .*"),
    (lambda: lunisol.dates_at([0, 1, FIRST_AT_0 - 1, 2], 0), "instant_before_range",
     rf"instants\[2\]: instant {FIRST_AT_0 - 1} lies before .*"),
    # The longitude is checked before any instant, and for none.
    (lambda: lunisol.dates_at([0], 200), "invalid_longitude", r"longitude 200 is not .*"),
    (lambda: lunisol.dates_at([], longitude=-200), "invalid_longitude", r"longitude -200 is not .*"),
    (lambda: lunisol.date_at(0, 10**400), "invalid_longitude", r"longitude inf is not .*"),
    (lambda: lunisol.date_at(2.0**63, 0), "instant_after_range",
     r"instant 9.223372036854776e\+18 lies outside the 64-bit Unix seconds"),
    (lambda: lunisol.dates_at(numpy.array([2**63], dtype=numpy.uint64), 0), "instant_after_range",
     r"instants\[0\]: instant 9223372036854775808 lies outside the 64-bit Unix seconds"),
    (lambda: lunisol.date_at(numpy.datetime64(10**17, "D"), 0), "instant_after_range",
     r"instant .* lies outside the 64-bit Unix seconds"),
    (lambda: lunisol.date_at(numpy.datetime64(-10**15, "Y"), 0), "instant_before_range",
     r"instant .* lies outside the 64-bit Unix seconds"),
    # A number of seconds centuries past the end, placed in a smaller unit.
    (lambda: lunisol.date_at(1700000000123, 13.4), "instant_after_range",
     r"instant 1700000000123 lies after the last instant placed \(3000-12-31T23:59:59Z\); "
     r"it looks like milliseconds \(2023-11-14T22:13:20Z\): divide it by 1000"),
    (lambda: lunisol.format_date("%d", time.time() * 1e6, 0), "instant_after_range",
     r".*; it looks like microseconds \(.*\): divide it by 10\*\*6"),
    (lambda: lunisol.dates_at(numpy.array([0, -1_000_000_000_000_000_000]), 0), "instant_before_range",
     r"instants\[1\]: instant -1000000000000000000 lies before .*; it looks like nanoseconds "
     r"\(1938-04-24T22:13:20Z\): divide it by 10\*\*9"),
    (lambda: lunisol.month_starts(0, 1800000000000, 0), "instant_after_range",
     r"the range's end .*; it looks like milliseconds \(2027-01-15T08:00:00Z\).*"),
    # Seconds just past the end, and datetimes, are no other unit.
    (lambda: lunisol.date_at(LAST + 1, 0), "instant_after_range", r"instant 32535216000 lies after [^;]*"),
    (lambda: lunisol.date_at(numpy.datetime64(1700000000123, "s"), 0), "instant_after_range",
     r"instant 1700000000123 lies after [^;]*"),
    # A datetime beside a number: the number's hint, and none for the datetime.
    (lambda: lunisol.month_starts(0, dt.datetime(9999, 1, 1, tzinfo=dt.timezone.utc), 0), "instant_after_range",
     r"the range's end 253370764800 lies after [^;]*"),
    (lambda: lunisol.month_starts(dt.datetime(2000, 1, 1, tzinfo=dt.timezone.utc), 1800000000000, 0),
     "instant_after_range", r"the range's end 1800000000000 .*; it looks like milliseconds .*"),
]


@pytest.mark.parametrize("call, code, reason", FAILURES, ids=[f[2][:40] for f in FAILURES])
def test_failure_is_an_error_with_its_reason(call, code, reason):
    with pytest.raises(lunisol.Error) as raised:
        call()
    assert isinstance(raised.value, ValueError)
    assert raised.value.code == code
    assert re.fullmatch(reason, str(raised.value)), str(raised.value)


# (call, what the message says)
WRONG_TYPES = [
    (lambda: lunisol.date_at(True, 0), "not bool"),
    (lambda: lunisol.date_at("1700000000", 0), "not str"),
    (lambda: lunisol.date_at(dt.timedelta(days=1), 0), "not timedelta"),
    (lambda: lunisol.date_at(numpy.timedelta64(1, "s"), 0), "not numpy.timedelta64, a duration"),
    (lambda: lunisol.date_at(1 + 2j, 0), "not complex"),
    (lambda: lunisol.date_at(decimal.Decimal(1), 0), "not Decimal"),
    (lambda: lunisol.date_at(0, True), "longitude is a number of degrees, not bool"),
    (lambda: lunisol.date_at(0, numpy.bool_(False)), "longitude is a number of degrees, not bool"),
    (lambda: lunisol.date_at(0, "13.4"), "longitude is a number of degrees, not str"),
    (lambda: lunisol.date_at(0, None), "longitude is a number of degrees, not NoneType"),
    (lambda: lunisol.day_events(0, 0, latitude=1j), "latitude is a number of degrees, not complex"),
    (lambda: lunisol.date_at(0, 0, kind=None), "kind is a str, not NoneType"),
    (lambda: lunisol.month_starts(0, 1, 0, kind=True), "kind is a str, not bool"),
    (lambda: lunisol.date_at(0, 0, solar=None), "solar is True or False, not NoneType"),
    (lambda: lunisol.date_at(0, 0, solar=1), "solar is True or False, not int"),
    (lambda: lunisol.dates_at([0], 0, datetime64="yes"), "datetime64 is True or False, not str"),
    (lambda: lunisol.date_at(0, longitude=0, sollar=True), "'sollar' is an invalid keyword"),
    (lambda: lunisol.date_at(0), "missing required argument 'longitude'"),
    (lambda: lunisol.format_date(b"%d", 0, 0), "format is a str, not bytes"),
    (lambda: lunisol.instant_of(127, 0), "not int"),
    (lambda: lunisol.instant_of((127, 3), 0), "not a tuple of 2"),
    (lambda: lunisol.instant_of((127, 3.0, 0), 0), "the month of a date is an int, not float"),
    (lambda: lunisol.instant_of((127, True, 0), 0), "the month of a date is an int, not bool"),
    (lambda: lunisol.dates_at(5, 0), "instants are a sequence of instants, not int"),
    (lambda: lunisol.dates_at("0", 0), "not str"),
    (lambda: lunisol.dates_at(b"12345678", 0), "not bytes"),
    (lambda: lunisol.dates_at(bytearray(8), 0), "not bytearray"),
    (lambda: lunisol.dates_at({1: 2}, 0), "not dict"),
    (lambda: lunisol.dates_at({1, 2}, 0), "not set"),
    (lambda: lunisol.dates_at(numpy.array([True]), 0), "not an array of bool"),
    (lambda: lunisol.dates_at(numpy.array([1], dtype="m8[s]"), 0), "not an array of timedelta64[s]"),
    (lambda: lunisol.dates_at(numpy.array(["1"]), 0), "not an array of <U1"),
    (lambda: lunisol.dates_at(numpy.zeros((2, 2), dtype=numpy.int64), 0), "one-dimensional, not an array of 2"),
    (lambda: lunisol.dates_at(numpy.int64(5), 0), "one-dimensional, not an array of 0"),
    (lambda: lunisol.dates_at([0, None], 0), "instants[1]: an instant is an int"),
    (lambda: lunisol.dates_at([0, numpy.bool_(True)], 0), "instants[1]: an instant is an int or float of Unix "
                                                          "seconds, an aware datetime.datetime or a "
                                                          "numpy.datetime64, not numpy.bool_"),
]


@pytest.mark.parametrize("call, says", WRONG_TYPES, ids=[w[1] for w in WRONG_TYPES])
def test_wrong_type_is_a_type_error(call, says):
    with pytest.raises(TypeError) as raised:
        call()
    assert says in str(raised.value)


# (call, what the message says): values of the right type that are no argument.
NOT_VALUES = [
    (lambda: lunisol.date_at(float("nan"), 0), "instant nan is not a finite number of seconds"),
    (lambda: lunisol.date_at(-math.inf, 0), "instant -inf is not a finite number of seconds"),
    (lambda: lunisol.date_at(numpy.float32("inf"), 0), "instant inf is not a finite number of seconds"),
    (lambda: lunisol.date_at(numpy.longdouble("nan"), 0), "instant nan is not a finite number of seconds"),
    (lambda: lunisol.dates_at([0.0, math.nan], 0), "instants[1]: instant nan is not"),
    (lambda: lunisol.dates_at(numpy.array([0.0, 1.0, math.inf]), 0), "instants[2]: instant inf is not"),
    (lambda: lunisol.date_at(numpy.datetime64("NaT"), 0), "NaT is not an instant"),
    (lambda: lunisol.dates_at(numpy.array([0, "NaT"], dtype="M8[ns]"), 0), "instants[1]: NaT is not an instant"),
    (lambda: lunisol.dates_at(numpy.ma.masked_array([0, 1], mask=[False, True]), 0),
     "instants[1]: a masked element is not an instant"),
    (lambda: lunisol.format_date("\ud800", 0, 0),
     "'utf-8' codec can't encode character '\\ud800' in position 0: "
     "the format holds a lone surrogate, which UTF-8 cannot encode"),
    (lambda: lunisol.instant_of("0127-\udfff", 0), "in position 5: the date holds a lone surrogate"),
    (lambda: lunisol.date_at(0, 0, kind="Solar"), "kind is 'lunar' or 'solar', not 'Solar'"),
    (lambda: lunisol.dates_frame([0], 0, kind="solar "), "kind is 'lunar' or 'solar', not 'solar '"),
]


@pytest.mark.parametrize("call, says", NOT_VALUES, ids=[w[1] for w in NOT_VALUES])
def test_a_value_that_is_no_argument_is_a_value_error(call, says):
    with pytest.raises(ValueError) as raised:
        call()
    assert not isinstance(raised.value, lunisol.Error)
    assert says in str(raised.value)
