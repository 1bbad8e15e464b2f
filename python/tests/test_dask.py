"""The Dask path on a local cluster of two worker processes: a frame and an
array in several partitions give the direct call's answers."""

import numpy as np
import pandas as pd
import pytest

import vaplox

dd = pytest.importorskip("dask.dataframe")
da = pytest.importorskip("dask.array")
distributed = pytest.importorskip("distributed")


@pytest.fixture(scope="module")
def client():
    cluster = distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                                       dashboard_address=None, silence_logs=40)
    with distributed.Client(cluster) as client:
        yield client
    cluster.close()


def given_frame(n=1000):
    rng = np.random.default_rng(3)
    return pd.DataFrame({"pressure": 10 ** rng.uniform(3.0, 8.1, n),
                         "temperature": rng.uniform(270.0, 1100.0, n)},
                        index=pd.RangeIndex(5000, 5000 + n))


def test_frame_partitions_equal_the_direct_call(client):
    frame = given_frame()
    ddf = dd.from_pandas(frame, npartitions=4)
    lazy = vaplox.dask.states(ddf, pair=("p", "T"), props=["h", "s", "cp"],
                              columns={"p": "pressure", "T": "temperature"})
    assert list(lazy.columns) == ["h", "s", "cp", "status"]
    result = client.compute(lazy).result()
    direct = vaplox.state(p=frame["pressure"].to_numpy(), T=frame["temperature"].to_numpy(),
                          props=["h", "s", "cp"])
    assert result.index.equals(frame.index)
    for name in ("h", "s", "cp", "status"):
        np.testing.assert_array_equal(result[name].to_numpy(), direct[name], err_msg=name)
    assert (result["status"] == vaplox.OUT_OF_DOMAIN).any()


def test_array_blocks_equal_the_direct_call(client):
    frame = given_frame(600)
    given = np.column_stack([frame["temperature"], frame["pressure"]])
    lazy = vaplox.dask.states(da.from_array(given, chunks=(150, 1)), pair=("T", "p"),
                              props=["v", "lambda_"])
    assert lazy.numblocks == (4,)
    result = client.compute(lazy).result()
    direct = vaplox.state(T=given[:, 0], p=given[:, 1], props=["v", "lambda_"])
    assert result.dtype == direct.dtype
    for name in direct.dtype.names:
        np.testing.assert_array_equal(result[name], direct[name], err_msg=name)


def test_wrong_inputs():
    frame = dd.from_pandas(given_frame(10), npartitions=2)
    with pytest.raises(KeyError, match="pressure"):
        vaplox.dask.states(frame.rename(columns={"pressure": "P"}),
                           columns={"p": "pressure", "T": "temperature"})
    with pytest.raises(TypeError, match="Dask DataFrame or Dask array"):
        vaplox.dask.states(given_frame(10))
    with pytest.raises(ValueError, match=r"\(n, 2\)"):
        vaplox.dask.states(da.zeros((10, 3), chunks=5))
