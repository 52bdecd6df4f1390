"""Dates a second that the Python module places, in one thread.

    PYTHONPATH=build/python /usr/bin/python3 bench/python_dates.py [count]

Times dates_at over a NumPy int64 array, over a list of ints and over a list
of aware datetimes, and date_at called once per instant from Python, each
the best of five runs over the same instants: `count` (default 200000)
instants spread over 1700 to 2300, at 13.4 degrees east.
"""
import datetime
import sys
import time

import numpy

import lunisol


def best_rate(call, count, runs=5):
    best = float("inf")
    for _ in range(runs):
        start = time.perf_counter()
        call()
        best = min(best, time.perf_counter() - start)
    return count / best


def main():
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 200_000
    instants = numpy.linspace(-8_520_000_000, 10_410_000_000, count).astype(numpy.int64)
    as_ints = instants.tolist()
    as_datetimes = [datetime.datetime.fromtimestamp(t, datetime.timezone.utc) for t in as_ints[: count // 10]]
    one_by_one = as_ints[: count // 10]
    rates = [
        ("dates_at, NumPy int64 array", best_rate(lambda: lunisol.dates_at(instants, 13.4), count)),
        ("dates_at, list of int", best_rate(lambda: lunisol.dates_at(as_ints, 13.4), count)),
        ("dates_at, list of datetime", best_rate(lambda: lunisol.dates_at(as_datetimes, 13.4), len(as_datetimes))),
        ("date_at, one call each", best_rate(lambda: [lunisol.date_at(t, 13.4) for t in one_by_one], len(one_by_one))),
    ]
    for name, rate in rates:
        print(f"{name:30} {rate:10,.0f} dates/s  {1e6 / rate:5.2f} µs each")


if __name__ == "__main__":
    main()
