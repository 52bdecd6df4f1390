"""The keywords and the field that kind= and rise_set= replaced: solar=, precise= and Date.solar still
answer as before, with a DeprecationWarning for the code that uses them; given beside their new names
they are refused."""
import warnings

import pytest

import lunisol

T = 1766358000
# (call, its arguments, the old keyword, the new one, with the values that mean the same)
CALLS = [
    (lunisol.date_at, (T, 13.4), "solar", "kind", (True, "solar")),
    (lunisol.dates_at, ([T, T + 86400], 13.4), "solar", "kind", (True, "solar")),
    (lunisol.dates_frame, ([T, T + 86400], 13.4), "solar", "kind", (True, "solar")),
    (lunisol.instant_of, ("0125-03-00", 13.4), "solar", "kind", (True, "solar")),
    (lunisol.month_starts, (T, T + 400 * 86400, 13.4), "solar", "kind", (False, "lunar")),
    (lunisol.year_starts, (0, T, 13.4), "solar", "kind", (True, "solar")),
    (lunisol.day_events, (T, 13.4, 52.52), "precise", "rise_set", (True, "precise")),
    (lunisol.day_events, (T, 13.4, 52.52), "precise", "rise_set", (False, "one_step")),
]
IDS = [f"{call.__name__} {old}={values[0]}" for call, _, old, _, values in CALLS]


def comparable(answer):
    """An answer as a value that == compares: columns as lists, a frame as its records."""
    if isinstance(answer, dict):
        return {name: list(column) for name, column in answer.items()}
    if hasattr(answer, "to_dict"):
        return answer.to_dict("records")
    return answer


@pytest.mark.parametrize("call, arguments, old, new, values", CALLS, ids=IDS)
def test_the_old_keyword_answers_as_the_new_one_and_warns(call, arguments, old, new, values):
    flag, name = values
    with pytest.warns(DeprecationWarning, match=f"{old}= is deprecated: use {new}=") as caught:
        answer = call(*arguments, **{old: flag})
    # The warning points at the line that used the keyword, through dates_frame too.
    assert [w.filename for w in caught] == [__file__]
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        assert comparable(answer) == comparable(call(*arguments, **{new: name}))
        with pytest.raises(TypeError, match=f"{new} and {old} name the same choice"):
            call(*arguments, **{old: flag, new: name})


def test_date_solar_is_kind_and_warns():
    for kind, solar in (("lunar", False), ("solar", True)):
        date = lunisol.date_at(T, 13.4, kind=kind)
        with pytest.warns(DeprecationWarning, match="Date.solar is deprecated: use Date.kind"):
            assert date.solar is solar


def test_a_warning_made_an_error_is_raised_as_one():
    with warnings.catch_warnings():
        warnings.simplefilter("error", DeprecationWarning)
        with pytest.raises(DeprecationWarning):
            lunisol.date_at(T, 13.4, solar=True)
        with pytest.raises(DeprecationWarning):
            lunisol.date_at(T, 13.4).solar  # noqa: B018


def test_the_body_first_answers_as_the_body_last_and_warns():
    with pytest.warns(DeprecationWarning, match="the body comes last") as caught:
        old = lunisol.sky_position("moon", T, longitude=13.4, latitude=52.52)
    assert [w.filename for w in caught] == [__file__]
    assert old == lunisol.sky_position(T, 13.4, 52.52, "moon")
    with pytest.warns(DeprecationWarning):
        assert lunisol.sky_position("sun", T, 13.4, 52.52) == lunisol.sky_position(T, 13.4, 52.52, body="sun")
