// Canonical Helmholtz functions of IFC-67 near the critical point: psi3 of
// sub-region 3 with its derivatives (uncached workers and two cached families,
// one per sub-region), and the sub-region 4 correction psi_d with its variable y.
#include <array>
#include <cmath>

#include "formulation/formulation.h"

using namespace ifc67;

extern "C" {

// Sub-region 3 coefficients C_mu,nu of IFC-67 (row mu, column nu; unused entries 0).
// constexpr, so that the derivative factors of each term can be folded in at compile time.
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

// Layout of psi3: rows 0 to 3 are polynomials in chi, 1/chi and ln chi, each
// multiplied by (theta-1)^row; the column of each row's ln chi coefficient:
constexpr int chi_rows = psi3_chi_rows;
constexpr int log_column[chi_rows] = {12, 7, 8, 10};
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

// Layout of psi_d: y^3 and y^4 times polynomials in 1/chi (rows 3 and 4), and
// y^32 times a quadratic in chi (row 5).
constexpr int row_d3 = 3, row_d4 = 4, row_d5 = 5;
constexpr int d_inverse_terms = 5;
constexpr int d5_terms = 3;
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

template <int N>
constexpr double integer_power(double x)
{
    double p = 1.0;
    for (int i = 0; i < N; ++i) p *= x;
    return p;
}

template <int N>
using Coefficients = std::array<double, N>;

// A run of N coefficients of a table: row Row from column Column on.
template <auto& Table, int Row, int Column, int N>
struct CoefficientRun {
    static constexpr const double* c = Table[Row] + Column;
    static constexpr int n = N;
};

// The coefficients c[i] f_i of the Order-th derivative of sum_{i<N} c[i] x^(First + i),
// f_i the falling factor of the term's exponent; Sign = -1 for the exponents -(First + i).
template <class Run, int First, int Order, int Sign>
constexpr Coefficients<Run::n> derivative_coefficients()
{
    Coefficients<Run::n> k{};
    for (int i = 0; i < Run::n; ++i) k[i] = Run::c[i] * falling(Sign * (First + i), Order);
    return k;
}

// The first step of Horner's rule from a sum of 0: 0 x + k, which is k itself
// for every finite x; the product is formed only for an x that makes it NaN.
inline double horner_start(double k, double x) { return std::isfinite(x) ? k : 0.0 * x + k; }

// The Order-th derivative in x of sum_{i<N} c[i] x^(First + i) (First >= 0), by
// Horner's rule; terms that the derivative removes are skipped, so x = 0 is safe.
template <class Run, int First, int Order>
double power_sum(double x)
{
    constexpr int N = Run::n;
    constexpr int start = First >= Order ? 0 : Order - First;
    static constexpr Coefficients<N> k = derivative_coefficients<Run, First, Order, 1>();
    double s = horner_start(k[N - 1], x);
    for (int i = N - 2; i >= start; --i) s = s * x + k[i];
    return s * integer_power<First + start - Order>(x);
}

// The Order-th derivative in chi of sum_{i<N} c[i] chi^-(First + i), by Horner's
// rule in inv = 1/chi.
template <class Run, int First, int Order>
double inverse_power_sum(double inv)
{
    constexpr int N = Run::n;
    static constexpr Coefficients<N> k = derivative_coefficients<Run, First, Order, -1>();
    double s = horner_start(k[N - 1], inv);
    for (int i = N - 2; i >= 0; --i) s = s * inv + k[i];
    return s * integer_power<First + Order>(inv);
}

// The arguments of psi3 and psi_d; the logarithms are taken only by the terms
// that keep them.
struct Arguments {
    double chi, inv_chi;
    double theta;
};

Arguments arguments(double chi, double theta) { return {chi, 1.0 / chi, theta}; }

// chi-derivative of order I of row Mu of psi3:
// C_mu0 + C_mu1 chi + sum_{nu=2}^{L-1} C_munu chi^(1-nu) + C_muL ln chi.
template <int Mu, int I>
double chi_row(const Arguments& a)
{
    const double* c = __cc[Mu];
    constexpr int last = log_column[Mu];
    const double series = inverse_power_sum<CoefficientRun<__cc, Mu, 2, last - 2>, 1, I>(a.inv_chi);
    if constexpr (I == 0)
        return c[0] + c[1] * a.chi + series + c[last] * std::log(a.chi);
    else if constexpr (I == 1)
        return c[1] + series + c[last] * a.inv_chi;
    else
        return series - c[last] * a.inv_chi * a.inv_chi;
}

// The terms of psi3 that depend on theta alone are kept in the thread's context
// (ThetaCache), since a chi search runs at one temperature; ln theta at the
// cache's temperature is taken once.
double cached_log_theta()
{
    ThetaCache& cache = context().theta_cache;
    if (!cache.has_log) {
        cache.ln_theta = std::log(cache.theta);
        cache.has_log = true;
    }
    return cache.ln_theta;
}

// theta-derivative of order J of (theta-1) theta^-23 (= theta^-22 - theta^-23).
template <int J>
double c4_theta_part(double inv_theta)
{
    const double t23 = 1.0 / power_tables().theta[c4_theta_power];
    if constexpr (J == 0) {
        return power_tables().thetam1[1] * t23;
    } else {
        const double lower = falling(1 - c4_theta_power, J) * t23 * integer_power<J - 1>(inv_theta);
        const double upper = falling(-c4_theta_power, J) * t23 * integer_power<J>(inv_theta);
        return lower - upper;
    }
}

// theta-derivative of order J of theta ln theta.
template <int J>
double c5_theta_part(double theta, double inv_theta)
{
    if constexpr (J == 0)
        return theta * cached_log_theta();
    else if constexpr (J == 1)
        return 1.0 + cached_log_theta();
    else
        return inv_theta;
}

template <int J>
[[gnu::noinline]] const ThetaTerms& fill_theta_terms(double theta)
{
    ThetaCache& cache = context().theta_cache;
    if (!cache.valid || !same_bits(cache.theta, theta)) {
        cache.theta = theta;
        cache.valid = true;
        for (bool& f : cache.filled) f = false;
        cache.has_log = false;
    }
    ThetaTerms& t = cache.terms[J];
    const double inv_theta = 1.0 / theta;
    t.c4 = c4_theta_part<J>(inv_theta);
    t.c6 = inverse_power_sum<CoefficientRun<__cc, row_c6, 0, c6_terms>, c6_first_theta_power, J>(
        inv_theta);
    t.c5 = __cc[row_c5][0] * c5_theta_part<J>(theta, inv_theta);
    t.c7 = power_sum<CoefficientRun<__cc, row_c7, 0, c7_terms>, 1, J>(power_tables().thetam1[1]);
    cache.filled[J] = true;
    return t;
}

// The theta terms of order J at theta; the power tables must hold theta.
template <int J>
inline const ThetaTerms& theta_terms(double theta)
{
    const ThetaCache& cache = context().theta_cache;
    if (cache.valid && same_bits(cache.theta, theta) && cache.filled[J]) return cache.terms[J];
    return fill_theta_terms<J>(theta);
}

// The chi rows of order I that the theta derivative of order J takes (rows J to 3).
template <int I, int J>
void fill_chi_rows(const Arguments& a, double* rows)
{
    if constexpr (J <= 0) rows[0] = chi_row<0, I>(a);
    if constexpr (J <= 1) rows[1] = chi_row<1, I>(a);
    rows[2] = chi_row<2, I>(a);
    rows[3] = chi_row<3, I>(a);
    static_assert(chi_rows == 4);
}

template <int Mu, int I, int J>
void add_chi_row(double& sum, const double* rows)
{
    if constexpr (Mu > J) sum += falling(Mu, J) * power_tables().thetam1[Mu - J] * rows[Mu];
}

// The sum of psi3 starts with the term of row J, whose factor (theta-1)^0 is
// exactly 1 (pow_thetam1[0]). It is taken as it is rather than added to 0.0:
// the two differ only for a term of -0.0, and a row, a sum of parts, is -0.0
// only when all its parts are, while each row has a part that never is (a
// nonzero coefficient, or the coefficient +0.0 of C_mu0 in rows 1 to 3).
template <int J>
double first_chi_row_term(const double* rows)
{
    return falling(J, J) * rows[J];
}

// Derivative of psi3 of order I in chi and J in theta (I + J <= 2) from its chi
// rows; the power tables must hold theta, and chi_powers the powers of chi
// (pow_chi, or a table filled the same way).
template <int I, int J>
double psi3_derivative(const Arguments& a, const double* chi_powers, const double* rows)
{
    static_assert(I + J <= 2);
    double sum = first_chi_row_term<J>(rows);
    add_chi_row<0, I, J>(sum, rows);
    add_chi_row<1, I, J>(sum, rows);
    add_chi_row<2, I, J>(sum, rows);
    add_chi_row<3, I, J>(sum, rows);

    const ThetaTerms& t = theta_terms<J>(a.theta);
    const double* c4 = __cc[row_c4];
    constexpr double c41_factor = __cc[row_c4][1] * falling(-c41_chi_power, I);
    const double c41_part = c41_factor / chi_powers[c41_chi_power + I];
    sum += t.c4 * (I == 0 ? c4[0] + c41_part : c41_part);

    sum += falling(c6_chi_power, I) * chi_powers[c6_chi_power - I] * t.c6;

    if constexpr (I == 0) {
        sum += t.c5;
        sum += t.c7;
    }
    return sum;
}

// J-th theta-derivative of y^E.
template <int E, int J>
double y_power_derivative()
{
    constexpr double factor = falling(E, J) * integer_power<J>(dy_dtheta);
    return factor * power_tables().psiy[E - J];
}

// The three chi polynomials of psi_d of order I in chi.
template <int I>
void fill_d_parts(const Arguments& a, double* parts)
{
    parts[0] = inverse_power_sum<CoefficientRun<__dd, row_d3, 0, d_inverse_terms>, 0, I>(a.inv_chi);
    parts[1] = inverse_power_sum<CoefficientRun<__dd, row_d4, 0, d_inverse_terms>, 0, I>(a.inv_chi);
    parts[2] = power_sum<CoefficientRun<__dd, row_d5, 0, d5_terms>, 0, I>(a.chi);
}

// Derivative of psi_d of order I in chi and J in theta (I + J <= 2) from its chi
// polynomials; the power tables must hold y(theta).
template <int I, int J>
double psi_d_derivative(const double* parts)
{
    double sum = 0.0;
    sum += y_power_derivative<y_power_of_row[row_d3], J>() * parts[0];
    sum += y_power_derivative<y_power_of_row[row_d4], J>() * parts[1];
    sum += y_power_derivative<y_power_of_row[row_d5], J>() * parts[2];
    return sum;
}

// The parts of psi3 and psi_d that depend on chi alone are kept in the thread's
// context (ChiCache) for the chi of the last evaluation: the derivatives of one
// state share them.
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

// The rows of order I for theta order J at the cache's chi.
template <int I, int J>
const double* cached_chi_rows(const Arguments& a)
{
    ChiCache& chi_cache = context().chi_cache;
    double* rows = chi_cache.rows[I];
    constexpr unsigned upper = 1u << (3 * I);
    constexpr unsigned first = 1u << (3 * I + 1);
    if (!(chi_cache.known & upper)) {
        rows[1] = chi_row<1, I>(a);
        rows[2] = chi_row<2, I>(a);
        rows[3] = chi_row<3, I>(a);
        chi_cache.known |= upper;
    }
    if constexpr (J == 0) {
        if (!(chi_cache.known & first)) {
            rows[0] = chi_row<0, I>(a);
            chi_cache.known |= first;
        }
    }
    return rows;
}

template <int I>
const double* cached_d_parts(const Arguments& a)
{
    ChiCache& chi_cache = context().chi_cache;
    double* parts = chi_cache.d_parts[I];
    constexpr unsigned bit = 1u << (3 * I + 2);
    if (!(chi_cache.known & bit)) {
        fill_d_parts<I>(a, parts);
        chi_cache.known |= bit;
    }
    return parts;
}

constexpr short psi3_type = POWERS_PSI3;
constexpr short psi_d_type = POWERS_PSI_D;

template <int I, int J>
double psi3_worker(double chi, double theta)
{
    refresh_powers(chi, theta, psi3_type);
    const Arguments a = cached_arguments(chi, theta);
    return psi3_derivative<I, J>(a, power_tables().chi, cached_chi_rows<I, J>(a));
}

template <int I, int J>
double psi_d_worker(double chi, double theta)
{
    refresh_powers(chi, theta, psi_d_type);
    return psi_d_derivative<I, J>(cached_d_parts<I>(cached_arguments(chi, theta)));
}

} // namespace

namespace {

// -d psi / d chi of sub-region 3, with the correction of sub-region 4 when
// asked, from the few powers of chi that it needs, multiplied out as the
// tables are; everything else comes from the tables of theta.
template <bool Correction>
double pressure_from_powers(double chi, double theta)
{
    constexpr int needed_powers = c41_chi_power + 1; // chi^6 for the C41 term of d/dchi
    double chi_powers[needed_powers + 1];
    fill_powers<needed_powers>(chi_powers, chi);
    const Arguments a = arguments(chi, theta);
    double rows[chi_rows];
    fill_chi_rows<1, 0>(a, rows);
    const double d_psi3 = psi3_derivative<1, 0>(a, chi_powers, rows);
    if (!Correction) return -d_psi3;
    double parts[3];
    fill_d_parts<1>(a, parts);
    return -(d_psi3 + psi_d_derivative<1, 0>(parts));
}

} // namespace

namespace ifc67 {

void prepare_direct_pressure(double chi, double theta, bool correction)
{
    refresh_powers(chi, theta, psi3_type);
    if (correction) refresh_powers(chi, theta, psi_d_type);
}

double direct_pressure_3(double chi, double theta) { return pressure_from_powers<false>(chi, theta); }

double direct_pressure_4(double chi, double theta) { return pressure_from_powers<true>(chi, theta); }

} // namespace ifc67

extern "C" {

// Uncached workers of psi3.
double psi_c(double chi, double theta) { return psi3_worker<0, 0>(chi, theta); }
double dpsi_c_dchi(double chi, double theta) { return psi3_worker<1, 0>(chi, theta); }
double dpsi_c_dtheta(double chi, double theta) { return psi3_worker<0, 1>(chi, theta); }
double d2psi_c_dchi2(double chi, double theta) { return psi3_worker<2, 0>(chi, theta); }
double d2psi_c_dtheta2(double chi, double theta) { return psi3_worker<0, 2>(chi, theta); }
double d2psi_c_dchitheta(double chi, double theta) { return psi3_worker<1, 1>(chi, theta); }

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
    return memo_canon(SLOT_PSI_D, [&] { return psi_d_worker<0, 0>(chi, theta); });
}
double dpsi_d_dchi(double chi, double theta)
{
    return memo_canon(SLOT_DPSI_D_DCHI, [&] { return psi_d_worker<1, 0>(chi, theta); });
}
double dpsi_d_dtheta(double chi, double theta)
{
    return memo_canon(SLOT_DPSI_D_DTHETA, [&] { return psi_d_worker<0, 1>(chi, theta); });
}
double d2psi_d_dchi2(double chi, double theta)
{
    return memo_canon(SLOT_D2PSI_D_DCHI2, [&] { return psi_d_worker<2, 0>(chi, theta); });
}
double d2psi_d_dtheta2(double chi, double theta)
{
    return memo_canon(SLOT_D2PSI_D_DTHETA2, [&] { return psi_d_worker<0, 2>(chi, theta); });
}
double d2psi_d_dchitheta(double chi, double theta)
{
    return memo_canon(SLOT_D2PSI_D_DCHITHETA, [&] { return psi_d_worker<1, 1>(chi, theta); });
}

double psi_y(double theta) { return (1.0 - theta) / y_span; }

double dpsi_y_dtheta(void) { return dy_dtheta; }

} // extern "C"
