"""A million (p, T) states with five properties: vaplox.state on NumPy arrays
against the plain C loop over h2o_func (bench/c_loop.c) on the same grid, in one
run, alternating, best of the rounds. Not a test: the ratio is printed.

usage: bench_states.py PATH_TO_h2o_c_loop [ROUNDS]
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


def python_loop(p, T):
    start = time.perf_counter()
    result = vaplox.state(p=p, T=T, props=PROPS)
    return time.perf_counter() - start, result


def main():
    program = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    p, T = grid()
    best_c = best_py = float("inf")
    for _ in range(rounds):
        seconds, checksum = c_loop(program)
        best_c = min(best_c, seconds)
        seconds, result = python_loop(p, T)
        best_py = min(best_py, seconds)
    ok = result["status"] == vaplox.OK
    total = float(np.sum(result["h"][ok]))
    if abs(total - checksum) > 1e-9 * abs(checksum):
        sys.exit(f"the two loops disagree: sum of h {total!r} against {checksum!r}")
    states = N * N
    print(f"{states} (p, T) states, properties {', '.join(PROPS)}, best of {rounds}")
    print(f"C loop over h2o_func : {best_c:.3f} s  ({1e6 * best_c / states:.3f} us/state)")
    print(f"vaplox.state (NumPy) : {best_py:.3f} s  ({1e6 * best_py / states:.3f} us/state)")
    print(f"ratio                : {best_py / best_c:.3f}")


if __name__ == "__main__":
    main()
