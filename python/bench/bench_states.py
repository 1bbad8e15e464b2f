"""A million (p, T) states with five properties: vaplox.state on NumPy arrays
against the plain C loop over h2o_func (bench/c_loop.c) on the same grid, linked
with the static library and with the shared one, in one run, alternating, best
of the rounds; then the same array split over 1, 2, 4 and 8 threads. Not a
test: the ratios are printed.

usage: bench_states.py PATH_TO_h2o_c_loop PATH_TO_h2o_c_loop_shared [ROUNDS]
"""

import subprocess
import sys
import time

import numpy as np

import vaplox

N = 1000                            # N x N states
P_MIN, P_MAX = 1e3, 1e8             # Pa: 0.01 to 1000 bar
T_MIN, T_MAX = 273.16, 1073.15      # K: 0.01 to 800 C
PROPS = ["h", "s", "v", "cp", "vdyn"]
THREADS = (1, 2, 4, 8)


def grid():
    # The C loop's own formula, so that both compute the same states.
    k = np.arange(N, dtype=np.float64)
    p = P_MIN + (P_MAX - P_MIN) * k / (N - 1)
    T = T_MIN + (T_MAX - T_MIN) * k / (N - 1)
    return np.repeat(p, N), np.tile(T, N)


def c_loop(program):
    out = subprocess.run([program, str(N), repr(P_MIN), repr(P_MAX), repr(T_MIN), repr(T_MAX), "1"],
                         check=True, capture_output=True, text=True).stdout.split()
    return float(out[0]), float(out[1])


def python_loop(p, T, threads=1):
    start = time.perf_counter()
    result = vaplox.state(p=p, T=T, props=PROPS, threads=threads)
    return time.perf_counter() - start, result


def main():
    static_loop, shared_loop = sys.argv[1], sys.argv[2]
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    p, T = grid()
    best_static = best_shared = best_py = float("inf")
    for _ in range(rounds):
        seconds, checksum = c_loop(static_loop)
        best_static = min(best_static, seconds)
        seconds, _ = c_loop(shared_loop)
        best_shared = min(best_shared, seconds)
        seconds, result = python_loop(p, T)
        best_py = min(best_py, seconds)
    ok = result["status"] == vaplox.OK
    total = float(np.sum(result["h"][ok]))
    if abs(total - checksum) > 1e-9 * abs(checksum):
        sys.exit(f"the loops disagree: sum of h {total!r} against {checksum!r}")
    states = N * N
    print(f"{states} (p, T) states, properties {', '.join(PROPS)}, best of {rounds}")
    for label, seconds in [("C loop, static library", best_static),
                           ("C loop, shared library", best_shared),
                           ("vaplox.state (NumPy)", best_py)]:
        print(f"{label:24}: {seconds:.3f} s  ({1e6 * seconds / states:.3f} us/state)")
    print(f"ratio to the static loop : {best_py / best_static:.3f}")
    print(f"ratio to the shared loop : {best_py / best_shared:.3f}")
    for threads in THREADS:
        best = min(python_loop(p, T, threads)[0] for _ in range(rounds))
        print(f"threads={threads}: {best:.3f} s, {states / best / 1e6:.2f} M states/s, "
              f"{best_py / best:.2f}x one thread")


if __name__ == "__main__":
    main()
