/* The plain C loop that the Python package's benchmark measures itself against:
 * h2o_func over an n x n grid of (p, T) in SI with five properties requested,
 * fresh done flags for every state. Prints the best time of the rounds in seconds. */
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include "h2olib.h"

static double seconds(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + 1e-9 * (double)t.tv_nsec;
}

int main(int argc, char **argv)
{
    if (argc != 7) {
        fprintf(stderr, "usage: %s n p_min p_max T_min T_max rounds  (SI: Pa, K)\n", argv[0]);
        return 2;
    }
    const long n = atol(argv[1]);
    const double p0 = atof(argv[2]), p1 = atof(argv[3]), t0 = atof(argv[4]), t1 = atof(argv[5]);
    const int rounds = atoi(argv[6]);
    static const short wanted[] = {H2O_H, H2O_S, H2O_V, H2O_CP, H2O_VDYN};
    computestruct cs = {{0}, {0}};
    h2ostruct rec;
    double best = 1e300, checksum = 0.0;
    size_t k;
    h2o_init();
    for (k = 0; k < sizeof wanted / sizeof wanted[0]; ++k)
        setcompute(&cs, wanted[k]);
    for (int r = 0; r < rounds; ++r) {
        const double start = seconds();
        for (long i = 0; i < n; ++i) {
            const double p = p0 + (p1 - p0) * (double)i / (double)(n - 1);
            for (long j = 0; j < n; ++j) {
                const double T = t0 + (t1 - t0) * (double)j / (double)(n - 1);
                short status;
                comp_struct_init(&cs);
                h2o_func(p, T, GIVEN_PT, UNITS_SI, &rec, &cs, &status);
                if (status == H2O_OK)
                    checksum += rec.prop[H2O_H];
            }
        }
        const double elapsed = seconds() - start;
        if (elapsed < best)
            best = elapsed;
    }
    printf("%.6f %.17g\n", best, checksum);
    return 0;
}
