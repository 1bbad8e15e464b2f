// Numerical toolbox: table hunt with linear interpolation, and Brent's root
// finder through which every iterative inversion of the library runs.

#include "numerics/numerics.h"

extern "C" {

// A table of fewer than two rows has no interval to find.
constexpr short table_too_short = -1;

void numdtablehunt(const double table[][2], double x, int n, int* jlo, short* err)
{
    if (n < 2) {
        *err = table_too_short;
        return;
    }
    const bool ascending = table[n - 1][0] > table[0][0];
    int lo = *jlo;
    int hi;
    if (lo < 0 || lo >= n) {
        lo = -1;
        hi = n;
    } else {
        int inc = 1;
        if ((x >= table[lo][0]) == ascending) {
            for (;;) {
                hi = lo + inc;
                if (hi > n - 1) {
                    hi = n;
                    break;
                }
                if ((x >= table[hi][0]) == ascending) {
                    lo = hi;
                    inc += inc;
                } else {
                    break;
                }
            }
        } else {
            hi = lo;
            for (;;) {
                lo = hi - inc;
                if (lo < 0) {
                    lo = -1;
                    break;
                }
                if ((x < table[lo][0]) == ascending) {
                    hi = lo;
                    inc += inc;
                } else {
                    break;
                }
            }
        }
    }
    while (hi - lo != 1) {
        const int jm = (hi + lo) / 2;
        if (ascending ? (table[jm][0] < x) : (table[jm][0] >= x))
            lo = jm;
        else
            hi = jm;
    }
    *jlo = lo;
    *err = 0;
}

double numdlinpol(const double table[][2], double x, int n, int* jlo, short* err)
{
    numdtablehunt(table, x, n, jlo, err);
    if (*err != 0) return 0.0;
    // Outside the table the end interval is extended linearly, so no row
    // beyond the table is ever read.
    int j = *jlo;
    if (j < 0) j = 0;
    if (j > n - 2) j = n - 2;
    const double x0 = table[j][0], y0 = table[j][1];
    const double x1 = table[j + 1][0], y1 = table[j + 1][1];
    return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
}

double brents(brent_function f, brentstruct* rec)
{
    return ifc67::brent_search([f](const brentstruct* r) { return f(r); }, rec);
}

} // extern "C"
