// Canonical Helmholtz functions of IFC-67 near the critical point: psi3 of
// sub-region 3 with its derivatives (uncached workers and two cached families,
// one per sub-region), and the sub-region 4 correction psi_d with its variable y.
#include <cmath>

#include "formulation/formulation.h"

using namespace ifc67;

extern "C" {

// Sub-region 3 coefficients C_mu,nu of IFC-67 (row mu, column nu; unused entries 0).
// constexpr, so that the derivative factors of each term fold in when compiling.
constexpr double __cc[8][13] = {
    {-6.839900000, -1.722604200e-2, -7.771750390, 4.204607520, -2.768070380, 2.104197070,
     -1.146495880, 2.231380850e-1, 1.162503630e-1, -8.209005440e-2, 1.941292390e-2,
     -1.694705760e-3, -4.311577033},
    {0.0, 7.086360850e-1, 1.236794550e1, -1.203890040e1, 5.404374220, -9.938650430e-1,
     6.275231820e-2, -7.747430160, 0.0, 0.0, 0.0, 0.0, 0.0},
    {0.0, -4.298850920, 4.314305380e1, -1.416193130e1, 4.041724590, 1.555463260,
     -1.665689350, 3.248811580e-1, 2.936553250e1, 0.0, 0.0, 0.0, 0.0},
    {0.0, 7.948418420e-6, 8.088597470e1, -8.361533800e1, 3.586365170e1, 7.518959540,
     -1.261606400e1, 1.097174620, 2.121454920, -5.465295660e-1, 8.328754130, 0.0, 0.0},
    {2.759717760e-6, -5.090739850e-4, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
    {2.106363320e2, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
    {5.528935335e-2, -2.336365955e-1, 3.697071420e-1, -2.596415470e-1, 6.828087013e-2, 0.0,
     0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
    {-2.571600553e2, -1.518783715e2, 2.220723208e1, -1.802039570e2, 2.357096220e3,
     -1.462335698e4, 4.542916630e4, -7.053556432e4, 4.381571428e4, 0.0, 0.0, 0.0, 0.0},
};

// Sub-region 4 coefficients D_mu,nu of IFC-67 (rows 3 to 5; unused entries 0).
constexpr double __dd[6][5] = {
    {0.0, 0.0, 0.0, 0.0, 0.0},
    {0.0, 0.0, 0.0, 0.0, 0.0},
    {0.0, 0.0, 0.0, 0.0, 0.0},
    {-1.717616747, 3.526389875, -2.690899373, 9.070982605e-1, -1.138791156e-1},
    {1.301023613, -2.642777743, 1.996765362, -6.661557013e-1, 8.270860589e-2},
    {3.426663535e-4, -1.236521258e-3, 1.155018309e-3, 0.0, 0.0},
};

} // extern "C"

namespace {

// psi3 and psi_d are sums of terms that each are a function of chi times a
// function of theta, so that every partial derivative of order i in chi and j
// in theta is the sum of the i-th chi derivatives times the j-th theta
// derivatives of the factors. The factors are the series below, each read from
// its row of __cc or __dd in the published order and evaluated by one of three
// evaluators: a power series, an inverse power series, and the chi row of
// psi3 built on the latter. Their loops are short and unrolled: with the
// order and the row known where a function calls them, each derivative
// factor folds into its coefficient when compiling.

// Layout of psi3: rows 0 to 3 are polynomials in chi, 1/chi and ln chi, each
// multiplied by (theta-1)^row; the column of each row's ln chi coefficient:
constexpr int chi_rows = psi3_chi_rows;
constexpr int log_column[chi_rows] = {12, 7, 8, 10};
constexpr int first_inverse_column = 2; // C_mu2 chi^-1 opens the powers of 1/chi
constexpr int first_inverse_power = 1;
constexpr int row_c4 = 4;           // (theta-1)(C40 + C41 chi^-5) theta^-23
constexpr int c41_chi_power = 5;    // chi^-5 of the C41 term
constexpr int c4_theta_power = 23;  // theta^-23 of the C4 term
constexpr int row_c5 = 5;           // C50 theta ln theta
constexpr int row_c6 = 6;           // chi^6 sum C6nu theta^-(nu+2)
constexpr int c6_terms = 5;
constexpr int c6_chi_power = 6;
constexpr int c6_first_theta_power = 2;
constexpr int row_c7 = 7;           // sum C7nu (theta-1)^(nu+1)
constexpr int c7_terms = 9;
constexpr int c7_first_power = 1;

// Layout of psi_d: y^3 and y^4 times polynomials in 1/chi (rows 3 and 4), and
// y^32 times a quadratic in chi (row 5).
constexpr int row_d3 = 3, row_d4 = 4, row_d5 = 5;
constexpr int d_inverse_terms = 5;
constexpr int d5_terms = 3;
constexpr int d_first_power = 0; // chi^0 opens each of the three rows
constexpr int d_rows = 3;
constexpr int first_d_row = row_d3;
constexpr int y_power_of_row[6] = {0, 0, 0, 3, 4, 32};

// y = (1 - theta)/(1 - theta_350): 1 at 350 C, 0 at the critical temperature.
constexpr double y_span = 1.0 - theta_350;
constexpr double dy_dtheta = -1.0 / y_span;

// k (k - 1) ... (k - n + 1): the factor of the n-th derivative of x^k.
constexpr double falling(int k, int n)
{
    double f = 1.0;
    for (int i = 0; i < n; ++i) f *= static_cast<double>(k - i);
    return f;
}

// x^n by repeated multiplication.
inline double integer_power(double x, int n)
{
    double p = 1.0;
#pragma GCC unroll 32
    for (int i = 0; i < n; ++i) p *= x;
    return p;
}

// The first step of Horner's rule from a sum of 0: 0 x + k, which is k itself
// for every finite x; the product is formed only for an x that makes it NaN.
inline double horner_start(double k, double x) { return std::isfinite(x) ? k : 0.0 * x + k; }

// The order-th derivative in x of sum_{i<n} c[i] x^(first + i) (first >= 0), by
// Horner's rule; terms that the derivative removes are skipped, so x = 0 is safe.
inline double power_series(const double* c, int n, int first, int order, double x)
{
    const int start = first >= order ? 0 : order - first;
    double s = horner_start(c[n - 1] * falling(first + n - 1, order), x);
#pragma GCC unroll 16
    for (int i = n - 2; i >= start; --i) s = s * x + c[i] * falling(first + i, order);
    return s * integer_power(x, first + start - order);
}

// The order-th derivative in x of sum_{i<n} c[i] x^-(first + i), by Horner's
// rule in inv = 1/x.
inline double inverse_power_series(const double* c, int n, int first, int order, double inv)
{
    double s = horner_start(c[n - 1] * falling(-(first + n - 1), order), inv);
#pragma GCC unroll 16
    for (int i = n - 2; i >= 0; --i) s = s * inv + c[i] * falling(-(first + i), order);
    return s * integer_power(inv, first + order);
}

// The arguments of psi3 and psi_d; the logarithms are taken only by the terms
// that keep them.
struct Arguments {
    double chi, inv_chi;
    double theta;
};

Arguments arguments(double chi, double theta) { return {chi, 1.0 / chi, theta}; }

// chi-derivative of the given order of row mu of psi3:
// C_mu0 + C_mu1 chi + sum_{nu=2}^{L-1} C_munu chi^(1-nu) + C_muL ln chi.
// ln_chi is ln chi for order 0, where every row takes it; other orders do
// not read it.
inline double chi_row(int mu, int order, const Arguments& a, double ln_chi)
{
    const double* c = __cc[mu];
    const int last = log_column[mu];
    const double series = inverse_power_series(c + first_inverse_column, last - first_inverse_column,
                                               first_inverse_power, order, a.inv_chi);
    switch (order) {
    case 0: return c[0] + c[1] * a.chi + series + c[last] * ln_chi;
    case 1: return c[1] + series + c[last] * a.inv_chi;
    default: return series - c[last] * a.inv_chi * a.inv_chi;
    }
}

// The theta factor of row mu of psi3, (theta-1)^mu, differentiated order times.
inline double row_theta_factor(int mu, int order)
{
    return falling(mu, order) * power_tables().thetam1[mu - order];
}

// The theta factors of the C4 to C7 terms of psi3 are kept in the thread's
// context (ThetaCache) for each order of the theta derivative, since a chi
// search runs at one temperature.

// ln theta at the cache's temperature, taken once.
double cached_log_theta()
{
    ThetaCache& cache = context().theta_cache;
    if (!cache.has_log) {
        cache.ln_theta = std::log(cache.theta);
        cache.has_log = true;
    }
    return cache.ln_theta;
}

// theta-derivative of the given order of (theta-1) theta^-23 (= theta^-22 - theta^-23).
inline double c4_theta_part(int order, double inv_theta)
{
    const double t23 = 1.0 / power_tables().theta[c4_theta_power];
    if (order == 0) return power_tables().thetam1[1] * t23;
    const double lower =
        falling(1 - c4_theta_power, order) * t23 * integer_power(inv_theta, order - 1);
    const double upper = falling(-c4_theta_power, order) * t23 * integer_power(inv_theta, order);
    return lower - upper;
}

// theta-derivative of the given order of theta ln theta; ln_theta is read by
// orders 0 and 1 only.
inline double c5_theta_part(int order, double theta, double inv_theta, double ln_theta)
{
    switch (order) {
    case 0: return theta * ln_theta;
    case 1: return 1.0 + ln_theta;
    default: return inv_theta;
    }
}

// The theta factors of one order at theta, with ln theta as c5_theta_part reads it.
inline void compute_theta_terms(ThetaTerms& t, int order, double theta, double ln_theta)
{
    const double inv_theta = 1.0 / theta;
    t.c4 = c4_theta_part(order, inv_theta);
    t.c6 = inverse_power_series(__cc[row_c6], c6_terms, c6_first_theta_power, order, inv_theta);
    t.c5 = __cc[row_c5][0] * c5_theta_part(order, theta, inv_theta, ln_theta);
    t.c7 = power_series(__cc[row_c7], c7_terms, c7_first_power, order, power_tables().thetam1[1]);
}

// Fills the cache's factors of one order, out of the line of the functions that
// find them filled; each order is computed by a copy of its own, its derivative
// factors folded in.
[[gnu::noinline]] const ThetaTerms& fill_theta_terms(int order, double theta)
{
    ThetaCache& cache = context().theta_cache;
    if (!cache.valid || !same_bits(cache.theta, theta)) {
        cache.theta = theta;
        cache.valid = true;
        for (bool& f : cache.filled) f = false;
        cache.has_log = false;
    }
    ThetaTerms& t = cache.terms[order];
    switch (order) {
    case 0: compute_theta_terms(t, 0, theta, cached_log_theta()); break;
    case 1: compute_theta_terms(t, 1, theta, cached_log_theta()); break;
    default: compute_theta_terms(t, 2, theta, 0.0); break;
    }
    cache.filled[order] = true;
    return t;
}

// The theta factors of the given order at theta; the power tables must hold theta.
inline const ThetaTerms& theta_terms(int order, double theta)
{
    const ThetaCache& cache = context().theta_cache;
    if (cache.valid && same_bits(cache.theta, theta) && cache.filled[order])
        return cache.terms[order];
    return fill_theta_terms(order, theta);
}

// The sum of psi3 starts with the term of row j, whose factor (theta-1)^0 is
// exactly 1 (pow_thetam1[0]). It is taken as it is rather than added to 0.0:
// the two differ only for a term of -0.0, and a row, a sum of parts, is -0.0
// only when all its parts are, while each row has a part that never is (a
// nonzero coefficient, or the coefficient +0.0 of C_mu0 in rows 1 to 3).
//
// Derivative of psi3 of order i in chi and j in theta (i + j <= 2) from its chi
// rows (rows j to 3 of order i); the power tables must hold theta, and
// chi_powers the powers of chi (pow_chi, or a table filled the same way), t
// the theta factors of order j.
inline double psi3_derivative_with(int i, int j, const double* chi_powers, const double* rows, const ThetaTerms& t)
{
    double sum = row_theta_factor(j, j) * rows[j];
#pragma GCC unroll 4
    for (int mu = j + 1; mu < chi_rows; ++mu) sum += row_theta_factor(mu, j) * rows[mu];

    const double* c4 = __cc[row_c4];
    const double c41_part = c4[1] * falling(-c41_chi_power, i) / chi_powers[c41_chi_power + i];
    sum += t.c4 * (i == 0 ? c4[0] + c41_part : c41_part);

    sum += falling(c6_chi_power, i) * chi_powers[c6_chi_power - i] * t.c6;

    if (i == 0) {
        sum += t.c5;
        sum += t.c7;
    }
    return sum;
}

// The same with the theta factors kept in the context.
inline double psi3_derivative(int i, int j, const Arguments& a, const double* chi_powers, const double* rows)
{
    return psi3_derivative_with(i, j, chi_powers, rows, theta_terms(j, a.theta));
}

// The chi rows of order i from row first on; the theta derivative of order j
// takes rows j to 3.
inline void fill_chi_rows(int i, int first, const Arguments& a, double ln_chi, double* rows)
{
#pragma GCC unroll 4
    for (int mu = first; mu < chi_rows; ++mu) rows[mu] = chi_row(mu, i, a, ln_chi);
}

// The theta factor of row mu of psi_d, y^e(mu), differentiated j times.
inline double y_factor(int mu, int j)
{
    const int e = y_power_of_row[mu];
    return falling(e, j) * integer_power(dy_dtheta, j) * power_tables().psiy[e - j];
}

// The chi factors of the three rows of psi_d, differentiated i times.
inline void fill_d_parts(int i, const Arguments& a, double* parts)
{
    parts[0] = inverse_power_series(__dd[row_d3], d_inverse_terms, d_first_power, i, a.inv_chi);
    parts[1] = inverse_power_series(__dd[row_d4], d_inverse_terms, d_first_power, i, a.inv_chi);
    parts[2] = power_series(__dd[row_d5], d5_terms, d_first_power, i, a.chi);
}

// Derivative of psi_d of order j in theta from its chi factors of the wanted
// order in chi; the power tables must hold y(theta).
inline double psi_d_derivative(int j, const double* parts)
{
    double sum = 0.0;
#pragma GCC unroll 3
    for (int k = 0; k < d_rows; ++k) sum += y_factor(first_d_row + k, j) * parts[k];
    return sum;
}

// The chi factors of psi3 and psi_d are kept in the thread's context (ChiCache)
// for the chi of the last evaluation: the derivatives of one state share them
// (psi and its theta derivative need the same chi rows, and so do dpsi/dchi and
// the mixed one). The rows of one order are kept in two groups, row 0 (with
// ln chi at order 0) and rows 1 to 3, since the theta derivatives need only the
// second; group_bit marks a group known.
enum ChiGroup : unsigned { UPPER_ROWS, ROW_0, D_PARTS, GROUPS };
constexpr int first_upper_row = 1;
constexpr unsigned group_bit(int order, ChiGroup g) { return 1u << (GROUPS * order + g); }

Arguments cached_arguments(double chi, double theta)
{
    ChiCache& cache = context().chi_cache;
    if (!cache.valid || !same_bits(cache.chi, chi)) {
        cache.chi = chi;
        cache.valid = true;
        cache.inv_chi = 1.0 / chi;
        cache.known = 0;
    }
    return {chi, cache.inv_chi, theta};
}

// The rows of order i for theta order j at the cache's chi.
inline const double* cached_chi_rows(int i, int j, const Arguments& a)
{
    ChiCache& chi_cache = context().chi_cache;
    double* rows = chi_cache.rows[i];
    const bool upper = !(chi_cache.known & group_bit(i, UPPER_ROWS));
    // Every row of order 0 takes ln chi: they are made together, with one
    // logarithm, row 0 with the others even where only they are asked for.
    const bool row_0 = (j == 0 || (i == 0 && upper)) && !(chi_cache.known & group_bit(i, ROW_0));
    const double ln_chi = i == 0 && (upper || row_0) ? std::log(a.chi) : 0.0;
    if (upper) {
        fill_chi_rows(i, first_upper_row, a, ln_chi, rows);
        chi_cache.known |= group_bit(i, UPPER_ROWS);
    }
    if (row_0) {
        rows[0] = chi_row(0, i, a, ln_chi);
        chi_cache.known |= group_bit(i, ROW_0);
    }
    return rows;
}

inline const double* cached_d_parts(int i, const Arguments& a)
{
    ChiCache& chi_cache = context().chi_cache;
    double* parts = chi_cache.d_parts[i];
    if (!(chi_cache.known & group_bit(i, D_PARTS))) {
        fill_d_parts(i, a, parts);
        chi_cache.known |= group_bit(i, D_PARTS);
    }
    return parts;
}

constexpr short psi3_type = POWERS_PSI3;
constexpr short psi_d_type = POWERS_PSI_D;

inline double psi3_worker(int i, int j, double chi, double theta)
{
    refresh_powers(chi, theta, psi3_type);
    const Arguments a = cached_arguments(chi, theta);
    return psi3_derivative(i, j, a, power_tables().chi, cached_chi_rows(i, j, a));
}

inline double psi_d_worker(int i, int j, double chi, double theta)
{
    refresh_powers(chi, theta, psi_d_type);
    return psi_d_derivative(j, cached_d_parts(i, cached_arguments(chi, theta)));
}

// d psi3 / d chi (Order 1) or d2 psi3 / d chi2 (Order 2) from the few powers of
// chi that it needs, multiplied out as the tables are, and the same derivative
// of psi_d; everything else comes from the tables of theta, for the direct
// pressures of sub-regions 3 and 4 and their slopes.
template <int Order>
inline double direct_psi3_chi_derivative(const Arguments& a)
{
    constexpr int needed_powers = c41_chi_power + Order; // chi^-(5+Order) of the C41 term
    double chi_powers[needed_powers + 1];
    fill_powers<needed_powers>(chi_powers, a.chi);
    double rows[chi_rows];
    fill_chi_rows(Order, 0, a, 0.0, rows); // orders 1 and 2: no logarithm
    return psi3_derivative(Order, 0, a, chi_powers, rows);
}

template <int Order>
inline double direct_psi_d_chi_derivative(const Arguments& a)
{
    double parts[d_rows];
    fill_d_parts(Order, a, parts);
    return psi_d_derivative(0, parts);
}

} // namespace

namespace ifc67 {

HelmholtzDerivatives helmholtz_derivatives(short subregion, double chi, double theta, bool with_psi,
                                           bool second_order)
{
    refresh_powers(chi, theta, psi3_type);
    const bool correction = subregion == 4;
    if (correction) refresh_powers(chi, theta, psi_d_type);
    const Arguments a = arguments(chi, theta);
    const double* chi_powers = power_tables().chi;
    double rows[3][chi_rows];
    fill_chi_rows(0, 0, a, std::log(chi), rows[0]);
    fill_chi_rows(1, 0, a, 0.0, rows[1]);
    if (second_order) fill_chi_rows(2, 0, a, 0.0, rows[2]);
    // The theta factors of the three orders, made here rather than kept: each
    // step of a search in (chi, theta) comes at a new temperature.
    const double ln_theta = std::log(theta);
    ThetaTerms t[3];
    compute_theta_terms(t[0], 0, theta, ln_theta);
    compute_theta_terms(t[1], 1, theta, ln_theta);
    if (second_order) compute_theta_terms(t[2], 2, theta, ln_theta);
    HelmholtzDerivatives d{};
    d.psi_chi = psi3_derivative_with(1, 0, chi_powers, rows[1], t[0]);
    d.psi_theta = psi3_derivative_with(0, 1, chi_powers, rows[0], t[1]);
    if (with_psi) d.psi = psi3_derivative_with(0, 0, chi_powers, rows[0], t[0]);
    if (second_order) {
        d.psi_chichi = psi3_derivative_with(2, 0, chi_powers, rows[2], t[0]);
        d.psi_chitheta = psi3_derivative_with(1, 1, chi_powers, rows[1], t[1]);
        d.psi_thetatheta = psi3_derivative_with(0, 2, chi_powers, rows[0], t[2]);
    }
    if (correction) {
        double parts[3][d_rows];
        fill_d_parts(0, a, parts[0]);
        fill_d_parts(1, a, parts[1]);
        d.psi_chi += psi_d_derivative(0, parts[1]);
        d.psi_theta += psi_d_derivative(1, parts[0]);
        if (with_psi) d.psi += psi_d_derivative(0, parts[0]);
        if (second_order) {
            fill_d_parts(2, a, parts[2]);
            d.psi_chichi += psi_d_derivative(0, parts[2]);
            d.psi_chitheta += psi_d_derivative(1, parts[1]);
            d.psi_thetatheta += psi_d_derivative(2, parts[0]);
        }
    }
    return d;
}

void prepare_direct_pressure(double chi, double theta, bool correction)
{
    refresh_powers(chi, theta, psi3_type);
    if (correction) refresh_powers(chi, theta, psi_d_type);
}

double direct_pressure_3(double chi, double theta) { return -direct_psi3_chi_derivative<1>(arguments(chi, theta)); }

double direct_pressure_4(double chi, double theta)
{
    const Arguments a = arguments(chi, theta);
    return -(direct_psi3_chi_derivative<1>(a) + direct_psi_d_chi_derivative<1>(a));
}

double direct_pressure_slope_3(double chi, double theta) { return -direct_psi3_chi_derivative<2>(arguments(chi, theta)); }

double direct_pressure_slope_4(double chi, double theta)
{
    const Arguments a = arguments(chi, theta);
    return -(direct_psi3_chi_derivative<2>(a) + direct_psi_d_chi_derivative<2>(a));
}

} // namespace ifc67

extern "C" {

// Uncached workers of psi3.
double psi_c(double chi, double theta) { return psi3_worker(0, 0, chi, theta); }
double dpsi_c_dchi(double chi, double theta) { return psi3_worker(1, 0, chi, theta); }
double dpsi_c_dtheta(double chi, double theta) { return psi3_worker(0, 1, chi, theta); }
double d2psi_c_dchi2(double chi, double theta) { return psi3_worker(2, 0, chi, theta); }
double d2psi_c_dtheta2(double chi, double theta) { return psi3_worker(0, 2, chi, theta); }
double d2psi_c_dchitheta(double chi, double theta) { return psi3_worker(1, 1, chi, theta); }

// psi3 as sub-region 3 uses it (the vapour side of a near-critical wet state).
double psi3_c(double chi, double theta)
{
    return memo_canon(SLOT_PSI3_C, [&] { return psi_c(chi, theta); });
}
double dpsi3_c_dchi(double chi, double theta)
{
    return memo_canon(SLOT_DPSI3_C_DCHI, [&] { return dpsi_c_dchi(chi, theta); });
}
double dpsi3_c_dtheta(double chi, double theta)
{
    return memo_canon(SLOT_DPSI3_C_DTHETA, [&] { return dpsi_c_dtheta(chi, theta); });
}
double d2psi3_c_dchi2(double chi, double theta)
{
    return memo_canon(SLOT_D2PSI3_C_DCHI2, [&] { return d2psi_c_dchi2(chi, theta); });
}
double d2psi3_c_dtheta2(double chi, double theta)
{
    return memo_canon(SLOT_D2PSI3_C_DTHETA2, [&] { return d2psi_c_dtheta2(chi, theta); });
}
double d2psi3_c_dchitheta(double chi, double theta)
{
    return memo_canon(SLOT_D2PSI3_C_DCHITHETA, [&] { return d2psi_c_dchitheta(chi, theta); });
}

// psi3 as sub-region 4 uses it (the liquid side), kept in slots of its own.
double psi4_c(double chi, double theta)
{
    return memo_canon(SLOT_PSI4_C, [&] { return psi_c(chi, theta); });
}
double dpsi4_c_dchi(double chi, double theta)
{
    return memo_canon(SLOT_DPSI4_C_DCHI, [&] { return dpsi_c_dchi(chi, theta); });
}
double dpsi4_c_dtheta(double chi, double theta)
{
    return memo_canon(SLOT_DPSI4_C_DTHETA, [&] { return dpsi_c_dtheta(chi, theta); });
}
double d2psi4_c_dchi2(double chi, double theta)
{
    return memo_canon(SLOT_D2PSI4_C_DCHI2, [&] { return d2psi_c_dchi2(chi, theta); });
}
double d2psi4_c_dtheta2(double chi, double theta)
{
    return memo_canon(SLOT_D2PSI4_C_DTHETA2, [&] { return d2psi_c_dtheta2(chi, theta); });
}
double d2psi4_c_dchitheta(double chi, double theta)
{
    return memo_canon(SLOT_D2PSI4_C_DCHITHETA, [&] { return d2psi_c_dchitheta(chi, theta); });
}

// The sub-region 4 correction.
double psi_d(double chi, double theta)
{
    return memo_canon(SLOT_PSI_D, [&] { return psi_d_worker(0, 0, chi, theta); });
}
double dpsi_d_dchi(double chi, double theta)
{
    return memo_canon(SLOT_DPSI_D_DCHI, [&] { return psi_d_worker(1, 0, chi, theta); });
}
double dpsi_d_dtheta(double chi, double theta)
{
    return memo_canon(SLOT_DPSI_D_DTHETA, [&] { return psi_d_worker(0, 1, chi, theta); });
}
double d2psi_d_dchi2(double chi, double theta)
{
    return memo_canon(SLOT_D2PSI_D_DCHI2, [&] { return psi_d_worker(2, 0, chi, theta); });
}
double d2psi_d_dtheta2(double chi, double theta)
{
    return memo_canon(SLOT_D2PSI_D_DTHETA2, [&] { return psi_d_worker(0, 2, chi, theta); });
}
double d2psi_d_dchitheta(double chi, double theta)
{
    return memo_canon(SLOT_D2PSI_D_DCHITHETA, [&] { return psi_d_worker(1, 1, chi, theta); });
}

double psi_y(double theta) { return (1.0 - theta) / y_span; }

double dpsi_y_dtheta(void) { return dy_dtheta; }

} // extern "C"
