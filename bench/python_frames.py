"""dates_frame against dates_at over the same instants: the time of each in
one thread, and the peak memory of one dates_frame call beside the size of
the frame it returns; for one build of the module or several side by side.

    /usr/bin/python3 bench/python_frames.py [--count N] PACKAGE_DIR ...

Each PACKAGE_DIR holds a lunisol package (build/python, say), measured in
processes of its own, one after another in the same run. The instants are
`count` (default 10,000,000) int64 Unix seconds in two spreads: one minute
apart from 2026 on (19 years, every row its own time of day), and spread
evenly over 1700 to 2260 (about 50 rows a day), at 13.4 degrees east.

"warm" is the best of three calls after one that warms up, each answer
freed after its clock stops, so that the memory it takes is memory the
process has touched before. "first" is the one call of a fresh process
that holds only the instants, paying for first touching the memory of
its answer; there the peak is the growth of the process's peak resident
set (VmHWM) during the call. The frame's size counts its columns' buffers
and each distinct object in them once (a str or date shared by many rows
is one object), as the process holds them.
"""
import argparse
import os
import subprocess
import sys
import time

START_2026 = 1767225600
SPREADS = {
    "one minute apart from 2026": lambda numpy, count: START_2026 + 60 * numpy.arange(count, dtype=numpy.int64),
    "even over 1700 to 2260":
        lambda numpy, count: numpy.linspace(-8_520_000_000, 9_150_000_000, count).astype(numpy.int64),
}


def high_water_kib():
    with open("/proc/self/status") as status:
        return next(int(line.split()[1]) for line in status if line.startswith("VmHWM:"))


def frame_bytes(frame):
    """The memory the frame's columns hold: buffers, and each distinct object once."""
    total = frame.index.memory_usage()
    seen = set()
    for name in frame.columns:
        column = frame[name]
        total += column.array.nbytes if column.dtype != object else 8 * len(column)
        if column.dtype == object:
            for value in column.array:
                if id(value) not in seen:
                    seen.add(id(value))
                    total += sys.getsizeof(value)
    return total


def best_seconds(call, runs=3):
    """The best time of the call, its answer freed after the clock stops."""
    call()
    best = float("inf")
    for _ in range(runs):
        start = time.perf_counter()
        answer = call()
        best = min(best, time.perf_counter() - start)
        del answer
    return best


def child(spread, count, what):
    import numpy
    import pandas  # noqa: F401  imported before any clock or high-water mark is read

    import lunisol

    instants = SPREADS[spread](numpy, count)
    if what == "warm":
        print(best_seconds(lambda: lunisol.dates_at(instants, longitude=13.4)),
              best_seconds(lambda: lunisol.dates_frame(instants, longitude=13.4)))
        return
    call = lunisol.dates_frame if what == "first dates_frame" else lunisol.dates_at
    before = high_water_kib()
    start = time.perf_counter()
    answer = call(instants, longitude=13.4)
    seconds = time.perf_counter() - start
    grown = (high_water_kib() - before) * 1024
    print(seconds, grown, frame_bytes(answer) if what == "first dates_frame" else 0)


def measure(package, spread, count, what):
    env = dict(os.environ, PYTHONPATH=package)
    done = subprocess.run([sys.executable, __file__, "--child", spread, str(count), what], env=env,
                          capture_output=True, text=True, check=True)
    return [float(value) for value in done.stdout.split()]


def main():
    if sys.argv[1:2] == ["--child"]:
        child(sys.argv[2], int(sys.argv[3]), sys.argv[4])
        return
    parser = argparse.ArgumentParser()
    parser.add_argument("--count", type=int, default=10_000_000)
    parser.add_argument("packages", nargs="+")
    options = parser.parse_args()
    print(f"{options.count:,} instants at 13.4 degrees east; seconds, and dates_frame against dates_at")
    for spread in SPREADS:
        print(f"\n{spread}")
        print(f"{'package':28} {'warm at':>8} {'frame':>7} {'ratio':>6} {'first at':>9} {'frame':>7} {'ratio':>6}"
              f" {'peak':>7} {'frame size':>10} {'peak/size':>9}")
        for package in options.packages:
            warm_at, warm_frame = measure(package, spread, options.count, "warm")
            first_at, _, _ = measure(package, spread, options.count, "first dates_at")
            first_frame, grown, size = measure(package, spread, options.count, "first dates_frame")
            print(f"{package:28} {warm_at:8.3f} {warm_frame:7.3f} {warm_frame / warm_at:6.1f} {first_at:9.3f}"
                  f" {first_frame:7.3f} {first_frame / first_at:6.1f} {grown / 2**20:6.0f}M {size / 2**20:9.0f}M"
                  f" {grown / size:9.2f}")

if __name__ == "__main__":
    main()
