"""Every failure the calendar reports arrives as lunisol.Error, a ValueError, with its reason."""
import re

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
    (lambda: lunisol.instant_of((127, 4, 0), 0, solar=True), "no_such_date",
     r"the calendar never writes 0127-04-00 in solar months at longitude 0"),
    (lambda: lunisol.instant_of((1101, 1, 0), 0), "no_such_date", r"the calendar never writes 1101-01-00 .*"),
    (lambda: lunisol.instant_of((127, 2**31, 0), 0), "no_such_date", r"the calendar never writes month 2147483648"),
    (lambda: lunisol.month_starts(2, 1, 0), "reversed_range", r"the range ends at 1, before its start 2"),
    (lambda: lunisol.year_starts(0, LAST + 2, 0), "instant_after_range", rf"the range's end {LAST + 2} lies after .*"),
    (lambda: lunisol.dates_at([0, 1, FIRST_AT_0 - 1, 2], 0), "instant_before_range",
     rf"instants\[2\]: instant {FIRST_AT_0 - 1} lies before .*"),
    (lambda: lunisol.dates_at([0], 200), "invalid_longitude", r"instants\[0\]: longitude 200 is not .*"),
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
    (lambda: lunisol.date_at(1.5, 0), "not float"),
    (lambda: lunisol.date_at(True, 0), "not bool"),
    (lambda: lunisol.date_at("1700000000", 0), "not str"),
    (lambda: lunisol.date_at(0, "13.4"), "incompatible function arguments"),
    (lambda: lunisol.format_date(b"%d", 0, 0), "incompatible function arguments"),
    (lambda: lunisol.instant_of(127, 0), "not int"),
    (lambda: lunisol.instant_of((127, 3), 0), "not a tuple of 2"),
    (lambda: lunisol.instant_of((127, 3.0, 0), 0), "the month of a date is an int, not float"),
    (lambda: lunisol.dates_at(5, 0), "instants must be a sequence"),
    (lambda: lunisol.dates_at("0", 0), "not a str"),
    (lambda: lunisol.dates_at([0, None], 0), r"instants[1]: an instant is an int"),
]


@pytest.mark.parametrize("call, says", WRONG_TYPES, ids=[w[1] for w in WRONG_TYPES])
def test_wrong_type_is_a_type_error(call, says):
    with pytest.raises(TypeError) as raised:
        call()
    assert says in str(raised.value)
