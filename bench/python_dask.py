"""The bulk calls over a LocalCluster of Dask workers that keep their
partitions, against the same work in one thread.

    PYTHONPATH=build/python /usr/bin/python3 bench/python_dask.py [--chunk N] [count] [workers ...]

`count` instants (default 10,000,000) one minute apart from 2026 on, at
13.4 degrees east, and two pieces of work, each ending in a small answer:

- dates_at: the "day" column of each block, its rows counted per lunisol
  day number (a bincount), the counts added up on the workers;
- dates_frame: the frame of each partition, persisted on the workers (the
  frames stay where they were made), then the rows of each lunisol month
  counted there (a groupby), only the counts coming back.

On the cluster the instants are made on the workers (dask.array.arange),
as a real job reads its own partitions from files, so that nothing of
size travels from the client. The clusters have one thread per worker and
the given numbers of workers (default 1, 2 and 4); partitions hold
`chunk` instants (default 1,250,000: two partitions a worker for 4 workers
over 10,000,000 instants). Each figure is the best of three runs after one that starts the
workers' imports, each run's graph named afresh (the scheduler would hand
back results it still holds under the same keys). Beside the times, the
largest resident set of a worker after its frames are persisted, and of
the one thread after its frame is made.
"""
import argparse
import time

import dask
import dask.array
import dask.dataframe
import numpy
import pandas
from dask.distributed import Client, LocalCluster, wait

import lunisol

START_2026 = 1767225600
DAYS = 30  # lunar day numbers run from 0 to 29


def resident_mib():
    with open("/proc/self/status") as status:
        return next(int(line.split()[1]) for line in status if line.startswith("VmRSS:")) / 1024


def one_thread(count):
    instants = START_2026 + 60 * numpy.arange(count, dtype=numpy.int64)

    def array():
        return numpy.bincount(lunisol.dates_at(instants, longitude=13.4)["day"], minlength=DAYS)

    frame_memory = []

    def frame():
        dates = lunisol.dates_frame(instants, longitude=13.4)
        frame_memory.append(resident_mib())
        return dates.groupby(["year", "month"]).size()

    return array, frame, lambda: max(frame_memory)


def on_cluster(client, count, chunk, runs):
    meta = lunisol.dates_frame(numpy.array([], dtype=numpy.int64), longitude=13.4)

    def instants(run):
        # A distinct name for each run's graph.
        return dask.array.arange(START_2026 + run, START_2026 + run + 60 * count, 60, chunks=chunk, dtype=numpy.int64)

    def array():
        run = next(runs)
        days = instants(run).map_blocks(lambda block: lunisol.dates_at(block, longitude=13.4)["day"], dtype=numpy.int32)
        return dask.array.bincount(days, minlength=DAYS).compute()

    memory = []

    def frame():
        run = next(runs)
        column = dask.dataframe.from_dask_array(instants(run), columns="instant")
        dates = column.map_partitions(lunisol.dates_frame, longitude=13.4, meta=meta, token=f"frames-{run}").persist()
        wait(dates)
        memory.append(max(client.run(resident_mib).values()))
        return dates.groupby(["year", "month"]).size().compute()

    return array, frame, lambda: max(memory)


def best_seconds(call, runs=3):
    call()
    best = float("inf")
    for _ in range(runs):
        start = time.perf_counter()
        answer = call()
        best = min(best, time.perf_counter() - start)
        del answer
    return best


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--chunk", type=int, default=1_250_000)
    parser.add_argument("count", type=int, nargs="?", default=10_000_000)
    parser.add_argument("workers", type=int, nargs="*", default=[1, 2, 4])
    options = parser.parse_args()
    count, worker_counts = options.count, options.workers
    array, frame, memory = one_thread(count)
    rows = [("one thread", best_seconds(array), best_seconds(frame), memory())]
    runs = iter(range(1, 1_000_000))
    for workers in worker_counts:
        with LocalCluster(n_workers=workers, threads_per_worker=1, dashboard_address=None,
                          memory_limit=None) as cluster, Client(cluster) as client:
            array, frame, memory = on_cluster(client, count, options.chunk, runs)
            rows.append((f"{workers} worker{'s' if workers > 1 else ''}", best_seconds(array), best_seconds(frame),
                         memory()))
    print(f"{count:,} instants, partitions of {options.chunk:,}")
    print(f"{'':16} dates_at, counted           dates_frame, counted     largest process")
    for name, array_seconds, frame_seconds, mib in rows:
        print(f"{name:16} {array_seconds:7.3f} s {rows[0][1] / array_seconds:5.2f} x"
              f"       {frame_seconds:7.3f} s {rows[0][2] / frame_seconds:5.2f} x     {mib:7.0f} MiB")


if __name__ == "__main__":
    main()
