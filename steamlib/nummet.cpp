// Numerical toolbox: table hunt with linear interpolation, and Brent's root
// finder through which every iterative inversion of the library runs.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "h2olib.h"

namespace {

// Steps are counted after the two endpoint evaluations, so one search calls f at most 52 times.
constexpr int brent_step_limit = 50;
constexpr double brent_tolerance_factor = 1000.0; // tol = 1000 machine epsilons

} // namespace

extern "C" {

// Column 0 must be monotonic, in either direction. *jlo is both the starting guess and the result:
// -1 means x lies before the first row, n - 1 past the last.
void numdtablehunt(const double table[][2], double x, int n, int* jlo, short* err)
{
    const bool ascending = table[n - 1][0] > table[0][0];
    int lo = *jlo;
    int hi;
    if (lo < 0 || lo >= n) {
        lo = -1;
        hi = n;
    } else {
        // Doubling strides from the guess keep nearby lookups cheap. With abscissas 0 to 9, guess
        // 2 and x = 7.5, the hunt brackets rows 5 and 9, and bisection then narrows this to row 7.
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
    // The limits -1 and n are never read, because jm lies strictly between lo and hi.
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
    // Outside the table the end interval is extended linearly, so no row
    // beyond the table is ever read.
    int j = *jlo;
    // Only the local index is clamped; *jlo keeps the unclamped result as the next call's guess.
    if (j < 0) j = 0;
    if (j > n - 2) j = n - 2;
    const double x0 = table[j][0], y0 = table[j][1];
    const double x1 = table[j + 1][0], y1 = table[j + 1][1];
    return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
}

double brents(brent_function f, brentstruct* rec)
{
    // Stays set while f is evaluated; each return below has to clear it.
    ifc_fast_iterate = 1;
    const double eps = num_mach_eps;
    if (eps == 0.0) {
        std::printf("\a\nyou must include h2o_init() in your application");
        std::fflush(stdout);
        std::exit(0);
    }
    const double tol = brent_tolerance_factor * eps;
    auto residual = [&](double at) {
        rec->x = at;
        return rec->target - f(rec);
    };

    double a = rec->x1, b = rec->x2, c = 0.0, d = 0.0, e = 0.0;
    double fa = residual(a);
    double fb = residual(b);
    if (fa * fb > 0.0) {
        rec->error = -1;
        ifc_fast_iterate = 0;
        return b;
    }
    // Forces the first pass to set c, d and e, unless fb is already zero and the search ends at
    // once.
    double fc = fb;
    for (int k = 1;; ++k) {
        if (fb * fc > 0.0) {
            c = a;
            fc = fa;
            d = e = b - a;
        }
        // Keeps b the estimate with the smaller residual, while the root stays between b and c.
        if (std::fabs(fc) < std::fabs(fb)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        // The relative part outweighs the fixed one only once |b| exceeds 250.
        const double tol1 = 2.0 * eps * std::fabs(b) + 0.5 * tol;
        const double xm = 0.5 * (c - b);
        if (std::fabs(xm) <= tol1 || fb == 0.0) {
            // The swap may have made b an older point than the last one evaluated, so x is set
            // again.
            rec->x = b;
            rec->error = 0;
            ifc_fast_iterate = 0;
            return b;
        }
        if (std::fabs(e) >= tol1 && std::fabs(fa) > std::fabs(fb)) {
            const double s = fb / fa;
            double p, q;
            // Two distinct points allow only a secant step: b = 1, c = 3 with residuals -1 and 3
            // give p/q = 0.5, hence 1.5.
            if (a == c) {
                p = 2.0 * xm * s;
                q = 1.0 - s;
            } else {
                q = fa / fc;
                const double r = fb / fc;
                p = s * (2.0 * xm * q * (q - r) - (b - a) * (r - 1.0));
                q = (q - 1.0) * (r - 1.0) * (s - 1.0);
            }
            if (p > 0.0)
                q = -q;
            else
                p = -p;
            const double min1 = 3.0 * xm * q - std::fabs(tol1 * q);
            const double min2 = std::fabs(e * q);
            // Interpolation must land within three quarters of the way to c and take less than
            // half the step before last; otherwise the bracket is bisected.
            if (2.0 * p < (min1 < min2 ? min1 : min2)) {
                e = d;
                d = p / q;
            } else {
                d = xm;
                e = d;
            }
        } else {
            d = xm;
            e = d;
        }
        a = b;
        fa = fb;
        if (std::fabs(d) > tol1)
            b += d;
        else
            b += (xm >= 0.0 ? std::fabs(tol1) : -std::fabs(tol1));
        fb = residual(b);
        if (k >= brent_step_limit) {
            rec->error = -1;
            ifc_fast_iterate = 0;
            return b;
        }
    }
}

} // extern "C"
