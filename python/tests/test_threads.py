"""Arrays split over threads, and calls from several Python threads at once:
the answers are the one-thread answers, bit for bit."""

import threading
import time
from concurrent.futures import ThreadPoolExecutor

import numpy as np

import vaplox


def mixed_states(n=4000, seed=17):
    # Water, steam, near-critical states and states outside the table, in random order.
    rng = np.random.default_rng(seed)
    p = 10 ** rng.uniform(2.0, 8.2, n)
    T = rng.uniform(260.0, 1150.0, n)
    return p, T


def test_threads_give_the_one_thread_answers():
    p, T = mixed_states()
    one = vaplox.state(p=p, T=T)
    assert (one["status"] != vaplox.OK).any() and (one["status"] == vaplox.OK).any()
    for threads in (2, 3, 8, 5000, 2**40):
        assert vaplox.state(p=p, T=T, threads=threads).tobytes() == one.tobytes(), threads
    h = one["h"][one["status"] == vaplox.OK]
    ph = vaplox.state(p=p[one["status"] == vaplox.OK], h=h, props=["T", "s"])
    assert vaplox.state(p=p[one["status"] == vaplox.OK], h=h, props=["T", "s"],
                        threads=4).tobytes() == ph.tobytes()
    sat = vaplox.saturation(T=T)
    assert vaplox.saturation(T=T, threads=4).tobytes() == sat.tobytes()
    dv = vaplox.derivative("v", "T", "p", p=p, T=T)
    assert vaplox.derivative("v", "T", "p", p=p, T=T, threads=4).tobytes() == dv.tobytes()
    assert vaplox.derivative("v", "T", "p", p=p, T=T, threads=2**63).tobytes() == dv.tobytes()
    assert vaplox.state(p=1e5, T=400.0, props=["h"], threads=2**40).h == vaplox.state(p=1e5, T=400.0).h


def test_python_threads_at_once_get_the_serial_answers():
    batches = [mixed_states(1000, seed) for seed in range(8)]
    serial = [vaplox.state(p=p, T=T, props=["h", "s", "cp", "vdyn"]).tobytes() for p, T in batches]
    with ThreadPoolExecutor(max_workers=8) as pool:
        parallel = list(pool.map(
            lambda b: vaplox.state(p=b[0], T=b[1], props=["h", "s", "cp", "vdyn"], threads=2).tobytes(),
            batches))
    assert parallel == serial


def test_the_interpreter_runs_while_a_batch_is_computed():
    # A batch of a few tenths of a second; a Python thread that wakes up shortly
    # after it started must run before the batch ends, which it can only do
    # when the batch does not hold the interpreter lock.
    p = np.full(300_000, 1e6)
    T = np.linspace(300.0, 1000.0, p.size)
    batch_done = threading.Event()
    seen_before_done = []

    def watcher():
        time.sleep(0.02)
        seen_before_done.append(not batch_done.is_set())

    thread = threading.Thread(target=watcher)
    thread.start()
    vaplox.state(p=p, T=T)
    batch_done.set()
    thread.join()
    assert seen_before_done == [True]
