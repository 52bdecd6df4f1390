"""dates_at over NumPy arrays against the targets of its speed: dates a
second in one thread, and the peak memory of one call.

    PYTHONPATH=build/python /usr/bin/python3 bench/python_dates_at.py

Rates are the best of five calls over the same array at 13.4 degrees east:
a million sorted instants one minute apart from 2026 on, the same one second
apart, and 200,000 instants at random over 1623 to 3000. The peak is the
growth of the process's peak resident set (VmHWM) during one call over the
million sorted instants, in a process of its own, beside the sizes of the
input array and of the columns the call returns.
"""
import subprocess
import sys
import time

import numpy

import lunisol

START_2026 = 1767225600
COUNT = 1_000_000


def best_rate(instants, runs=5):
    best = float("inf")
    for _ in range(runs):
        start = time.perf_counter()
        lunisol.dates_at(instants, 13.4)
        best = min(best, time.perf_counter() - start)
    return len(instants) / best


def high_water_kib():
    # The process's own peak resident set (getrusage's carries over from the
    # process that started it).
    with open("/proc/self/status") as status:
        return next(int(line.split()[1]) for line in status if line.startswith("VmHWM:"))


def peak():
    instants = START_2026 + 60 * numpy.arange(COUNT, dtype=numpy.int64)
    before = high_water_kib()
    columns = lunisol.dates_at(instants, 13.4)
    after = high_water_kib()
    output = sum(column.nbytes for column in columns.values())
    print(f"{(after - before) / 1024:.1f} {instants.nbytes / 2**20:.1f} {output / 2**20:.1f}")


def main():
    if sys.argv[1:] == ["--peak"]:
        peak()
        return
    random = numpy.random.default_rng(2026).integers(-10_950_000_000, 32_535_215_999, 200_000, dtype=numpy.int64)
    rates = [
        ("sorted, one minute apart", best_rate(START_2026 + 60 * numpy.arange(COUNT, dtype=numpy.int64))),
        ("sorted, one second apart", best_rate(START_2026 + numpy.arange(COUNT, dtype=numpy.int64))),
        ("random over 1623 to 3000", best_rate(random, runs=3)),
    ]
    for name, rate in rates:
        print(f"{name:26} {rate:13,.0f} dates/s")
    grown, given, returned = subprocess.run(
        [sys.executable, __file__, "--peak"], capture_output=True, text=True, check=True).stdout.split()
    print(f"peak growth of one call over {COUNT:,} instants: {grown} MiB "
          f"(input {given} MiB, columns {returned} MiB, limit {1.1 * (float(given) + float(returned)):.1f} MiB)")


if __name__ == "__main__":
    main()
