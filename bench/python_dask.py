"""Dates a second on one machine: the bulk calls in one thread against the
same calls mapped by Dask over a LocalCluster of worker processes.

    PYTHONPATH=build/python /usr/bin/python3 bench/python_dask.py [count] [workers ...]

For `count` instants (default 400000) spread over 1700 to 2300 at 13.4
degrees east: dates_at's "day" column of a NumPy array against a dask.array
mapped block by block, and dates_frame of a pandas Series against a
dask.dataframe column mapped partition by partition, the whole frame
gathered back. Each figure is the best of three runs, after one run that
starts the workers' imports; the clusters have one thread per worker and
the given numbers of workers (default 2).
"""
import sys
import time

import dask.array
import dask.dataframe
import numpy
import pandas
from dask.distributed import Client, LocalCluster

import lunisol


def best_seconds(call, runs=3):
    best = float("inf")
    for _ in range(runs):
        start = time.perf_counter()
        call()
        best = min(best, time.perf_counter() - start)
    return best


def main():
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 400_000
    worker_counts = [int(n) for n in sys.argv[2:]] or [2]
    instants = numpy.linspace(-8_520_000_000, 10_410_000_000, count).astype(numpy.int64)
    # pandas 1 holds nanoseconds, 1677 to 2262: the frame's instants lie within.
    times = pandas.Series(pandas.to_datetime(numpy.linspace(-8_000_000_000, 9_000_000_000, count).astype(numpy.int64),
                                             unit="s", utc=True))

    def day_column(block):
        return lunisol.dates_at(block, longitude=13.4)["day"]

    rows = [("one thread", best_seconds(lambda: day_column(instants)),
             best_seconds(lambda: lunisol.dates_frame(times, longitude=13.4)))]
    for workers in worker_counts:
        with LocalCluster(n_workers=workers, threads_per_worker=1, dashboard_address=None) as cluster, \
                Client(cluster):
            chunks = max(1000, count // (workers * 8))

            # Built afresh for each run: the scheduler would hand back the
            # results of tasks it still holds under the same keys.
            def array():
                blocks = dask.array.from_array(instants, chunks=chunks, name=False)
                return blocks.map_blocks(day_column, dtype=numpy.int32).compute()

            def frame():
                column = dask.dataframe.from_pandas(times.to_frame("time"), chunksize=chunks, sort=False)["time"]
                return column.map_partitions(lunisol.dates_frame, longitude=13.4,
                                             meta=lunisol.dates_frame([], longitude=13.4), token=object()).compute()

            array(), frame()
            rows.append((f"{workers} workers", best_seconds(array), best_seconds(frame)))
    print(f"{count:,} instants       dates_at (dask.array)       dates_frame (dask.dataframe)")
    for name, array_seconds, frame_seconds in rows:
        print(f"{name:18} {count / array_seconds:10,.0f} dates/s {rows[0][1] / array_seconds:5.2f} x"
              f"   {count / frame_seconds:10,.0f} dates/s {rows[0][2] / frame_seconds:5.2f} x")


if __name__ == "__main__":
    main()
