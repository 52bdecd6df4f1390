"""Prints a digest of the module's answers over a fixed set of instants and
places, and where the module was imported from: two builds of the module
that print the same digest answer alike to the bit."""
import hashlib
import json

import numpy

import lunisol


def answers():
    instants = numpy.linspace(-10_900_000_000, 32_535_215_999, 3001).astype(numpy.int64)
    result = {}
    for longitude in (-179.9, -70.25, 0.0, 13.4, 151.2, 180.0):
        for kind in lunisol.MONTH_KINDS:
            columns = lunisol.dates_at(instants, longitude=longitude, kind=kind)
            result[f"{longitude} {kind}"] = {name: column.tolist() for name, column in columns.items()}
    result["texts"] = [lunisol.format_date("%x %h%y-%m-%d %c:%b %u-%s", t, longitude=13.4) for t in instants[::10]]
    result["events"] = [[(e.instant.isoformat(), e.kind) for e in lunisol.day_events(t, longitude=-70.25, latitude=52.5)]
                        for t in instants[::60]]
    result["months"] = [m.instant.isoformat() for m in lunisol.month_starts(0, 400_000_000, longitude=151.2)]
    return result


if __name__ == "__main__":
    print(hashlib.sha256(json.dumps(answers(), sort_keys=True).encode()).hexdigest())
    print(lunisol.__file__)
