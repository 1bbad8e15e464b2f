"""States of a Dask DataFrame or Dask array, partition by partition, so that a
batch of any size runs on a Dask cluster (every worker needs vaplox installed)."""

from __future__ import annotations

import functools

import numpy as np

from . import _catalogue as cat
from ._compute import _record_dtype, state


def _columns_of(pair, columns) -> list[str]:
    if columns is None:
        return list(pair)
    if isinstance(columns, dict):
        return [columns.get(name, name) for name in pair]
    if len(columns) != 2:
        raise ValueError("columns names the two columns of the pair")
    return list(columns)


def _frame_partition(frame, pair, columns, props, units, threads):
    import pandas as pd

    given = {name: frame[col].to_numpy(dtype=np.float64) for name, col in zip(pair, columns)}
    result = state(props=props, units=units, threads=threads, **given)
    return pd.DataFrame({name: result[name] for name in result.dtype.names}, index=frame.index)


def _array_block(block, pair, props, units, threads):
    return state(props=props, units=units, threads=threads,
                 **{pair[0]: block[:, 0], pair[1]: block[:, 1]})


def states(data, pair=("p", "T"), props=None, units="si", threads=1, columns=None):
    """The properties of every row of ``data`` as :func:`vaplox.state` computes them.

    ``data`` is a Dask DataFrame whose columns hold the two given values (named
    as in ``pair``, or as ``columns`` maps them: a list of two column names or
    a dict from pair name to column name); the result is a Dask DataFrame with
    the same index, one float64 column per property and an int16 ``status``
    column. Or ``data`` is a Dask array of shape (n, 2), the values of
    ``pair`` in its two columns; the result is a Dask array of n records of
    the structured type :func:`vaplox.state` returns. Nothing is computed until
    the result is.
    """
    pair = tuple(pair)
    cat.pair_code(pair)
    names = [name for name, _ in cat.state_props(props)]
    props = names
    dtype = _record_dtype(names)
    if hasattr(data, "map_partitions"):
        import pandas as pd

        cols = _columns_of(pair, columns)
        missing = [c for c in cols if c not in data.columns]
        if missing:
            raise KeyError(f"the frame has no column {', '.join(map(repr, missing))}")
        meta = pd.DataFrame({name: pd.Series(dtype=dtype.fields[name][0])
                             for name in dtype.names})
        work = functools.partial(_frame_partition, pair=pair, columns=cols, props=props,
                                 units=units, threads=threads)
        return data.map_partitions(work, meta=meta)
    if hasattr(data, "map_blocks"):
        if data.ndim != 2 or data.shape[1] != 2:
            raise ValueError("a Dask array of given values has the shape (n, 2)")
        work = functools.partial(_array_block, pair=pair, props=props, units=units,
                                 threads=threads)
        return data.rechunk({1: 2}).map_blocks(work, drop_axis=1, dtype=dtype,
                                               meta=np.empty((0,), dtype=dtype))
    raise TypeError(f"expected a Dask DataFrame or Dask array, not {type(data).__name__}")
