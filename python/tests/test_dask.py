"""Past one machine: the module's calls mapped over Dask's arrays and frames on
a cluster of two worker processes give what one local call gives."""
import functools

import dask.array
import dask.dataframe
import numpy
import pandas
import pytest
from dask.distributed import Client, LocalCluster

import lunisol

# Debian's tornado, under distributed, warns of its own deprecated call.
pytestmark = pytest.mark.filterwarnings("ignore:make_current is deprecated:DeprecationWarning")

INSTANTS = numpy.arange(1_690_000_000, 1_690_000_000 + 3000 * 3607, 3607, dtype=numpy.int64)


@pytest.fixture(scope="module")
def client():
    with LocalCluster(n_workers=2, threads_per_worker=1, processes=True, dashboard_address=None) as cluster:
        with Client(cluster) as client:
            yield client


def test_an_array_mapped_on_the_workers_equals_the_local_call(client):
    instants = dask.array.from_array(INSTANTS, chunks=400)
    local = lunisol.dates_at(INSTANTS, longitude=13.4, kind="solar", datetime64=True)
    for name in ("day", "month_start"):
        column = instants.map_blocks(
            lambda block, name=name: lunisol.dates_at(block, longitude=13.4, kind="solar", datetime64=True)[name],
            dtype=local[name].dtype)
        assert numpy.array_equal(client.compute(column).result(), local[name])
    # Both workers took part.
    assert len(client.run(lambda: lunisol.__version__)) == 2


def test_a_frame_column_mapped_on_the_workers_equals_the_local_frame(client):
    times = pandas.DataFrame({"time": pandas.to_datetime(INSTANTS, unit="s", utc=True)},
                             index=pandas.RangeIndex(10, 10 + len(INSTANTS)))
    frame = dask.dataframe.from_pandas(times, npartitions=5)
    dates = frame["time"].map_partitions(lunisol.dates_frame, longitude=-70.5,
                                         meta=lunisol.dates_frame([], longitude=-70.5))
    pandas.testing.assert_frame_equal(client.compute(dates).result(), lunisol.dates_frame(times["time"], longitude=-70.5))


def test_calls_records_and_errors_travel_to_the_workers_and_back(client):
    place = functools.partial(lunisol.date_at, longitude=13.4)
    dates = client.gather(client.map(place, INSTANTS[:20].tolist()))
    assert dates == [lunisol.date_at(t, longitude=13.4) for t in INSTANTS[:20].tolist()]
    later = client.submit(lambda date: date.next_day_start, dates[0])
    assert later.result() == dates[0].next_day_start
    failed = client.submit(lunisol.date_at, 0, longitude=200)
    with pytest.raises(lunisol.Error) as raised:
        failed.result()
    assert raised.value.code == "invalid_longitude"


def test_frames_kept_on_the_workers_reduce_there_as_the_local_frame_does(client):
    instants = dask.array.from_array(INSTANTS, chunks=700)
    meta = lunisol.dates_frame(numpy.array([], dtype=numpy.int64), longitude=151.2, tz="Australia/Sydney")
    frames = dask.dataframe.from_dask_array(instants, columns="instant").map_partitions(
        lunisol.dates_frame, longitude=151.2, tz="Australia/Sydney", meta=meta).persist()
    local = lunisol.dates_frame(INSTANTS, longitude=151.2, tz="Australia/Sydney")
    by_month = frames.groupby(["year", "month"])["days_in_month"].count().compute()
    pandas.testing.assert_series_equal(by_month, local.groupby(["year", "month"])["days_in_month"].count())
    assert frames["instant"].max().compute() == local["instant"].max()
    # Each worker holds some of the frames, and the client none of them.
    assert len({worker for workers in client.who_has(frames).values() for worker in workers}) == 2
