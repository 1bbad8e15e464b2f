// Canonical Helmholtz functions of IFC-67 near the critical point: psi3 of
// sub-region 3 with its derivatives (uncached workers and two cached families,
// one per sub-region), and the sub-region 4 correction psi_d with its variable y.
#include <cmath>
#include <initializer_list>

#include "ifc67.h"

using namespace ifc67;

extern "C" {

// Sub-region 3 coefficients C_mu,nu of IFC-67 (row mu, column nu; unused entries 0).
const double __cc[8][13] = {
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
const double __dd[6][5] = {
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
constexpr int chi_rows = 4;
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

constexpr double integer_power(double x, int n)
{
    double p = 1.0;
    for (int i = 0; i < n; ++i) p *= x;
    return p;
}

// The order-th derivative in x of sum_{i<n} c[i] x^(first + i) (first >= 0),
// by Horner's rule; terms that the derivative removes are skipped, so x = 0 is safe.
double power_sum(const double* c, int n, int first, double x, int order)
{
    const int start = first >= order ? 0 : order - first;
    double s = 0.0;
    for (int i = n - 1; i >= start; --i) s = s * x + c[i] * falling(first + i, order);
    return s * integer_power(x, first + start - order);
}

// The order-th derivative in chi of sum_{i<n} c[i] chi^-(first + i), by
// Horner's rule in inv = 1/chi.
double inverse_power_sum(const double* c, int n, int first, double inv, int order)
{
    double s = 0.0;
    for (int i = n - 1; i >= 0; --i) s = s * inv + c[i] * falling(-(first + i), order);
    return s * integer_power(inv, first + order);
}

// The arguments of psi3 and psi_d with the powers the tables hold.
struct Arguments {
    double chi, inv_chi, ln_chi;
    double theta, inv_theta, ln_theta;
};

Arguments arguments(double chi, double theta)
{
    return {chi, 1.0 / chi, std::log(chi), theta, 1.0 / theta, std::log(theta)};
}

// chi-derivative of order i of row mu of psi3:
// C_mu0 + C_mu1 chi + sum_{nu=2}^{L-1} C_munu chi^(1-nu) + C_muL ln chi.
double chi_row(int mu, const Arguments& a, int i)
{
    const double* c = __cc[mu];
    const int last = log_column[mu];
    const double series = inverse_power_sum(c + 2, last - 2, 1, a.inv_chi, i);
    switch (i) {
    case 0: return c[0] + c[1] * a.chi + series + c[last] * a.ln_chi;
    case 1: return c[1] + series + c[last] * a.inv_chi;
    default: return series - c[last] * a.inv_chi * a.inv_chi;
    }
}

// theta-derivative of order j of (theta-1) theta^-23 (= theta^-22 - theta^-23).
double c4_theta_part(const Arguments& a, int j)
{
    const double t23 = 1.0 / pow_theta[c4_theta_power];
    if (j == 0) return pow_thetam1[1] * t23;
    const double lower = falling(1 - c4_theta_power, j) * t23 * integer_power(a.inv_theta, j - 1);
    const double upper = falling(-c4_theta_power, j) * t23 * integer_power(a.inv_theta, j);
    return lower - upper;
}

// theta-derivative of order j of theta ln theta.
double c5_theta_part(const Arguments& a, int j)
{
    switch (j) {
    case 0: return a.theta * a.ln_theta;
    case 1: return 1.0 + a.ln_theta;
    default: return a.inv_theta;
    }
}

// Derivative of psi3 of order i in chi and j in theta (i + j <= 2); the power
// tables must hold chi and theta.
double psi3_derivative(const Arguments& a, int i, int j)
{
    double sum = 0.0;
    for (int mu = j; mu < chi_rows; ++mu)
        sum += falling(mu, j) * pow_thetam1[mu - j] * chi_row(mu, a, i);

    const double* c4 = __cc[row_c4];
    const double c41_part =
        c4[1] * falling(-c41_chi_power, i) / pow_chi[c41_chi_power + i];
    sum += c4_theta_part(a, j) * (i == 0 ? c4[0] + c41_part : c41_part);

    const double c6_sum =
        inverse_power_sum(__cc[row_c6], c6_terms, c6_first_theta_power, a.inv_theta, j);
    sum += falling(c6_chi_power, i) * pow_chi[c6_chi_power - i] * c6_sum;

    if (i == 0) {
        sum += __cc[row_c5][0] * c5_theta_part(a, j);
        sum += power_sum(__cc[row_c7], c7_terms, 1, pow_thetam1[1], j);
    }
    return sum;
}

// j-th theta-derivative of y^e.
double y_power_derivative(int e, int j)
{
    return falling(e, j) * integer_power(dy_dtheta, j) * pow_psiy[e - j];
}

// Derivative of psi_d of order i in chi and j in theta (i + j <= 2); the power
// tables must hold chi and y(theta).
double psi_d_derivative(const Arguments& a, int i, int j)
{
    double sum = 0.0;
    for (int mu : {row_d3, row_d4})
        sum += y_power_derivative(y_power_of_row[mu], j) *
               inverse_power_sum(__dd[mu], d_inverse_terms, 0, a.inv_chi, i);
    sum += y_power_derivative(y_power_of_row[row_d5], j) *
           power_sum(__dd[row_d5], d5_terms, 0, a.chi, i);
    return sum;
}

constexpr short psi3_type = 3;
constexpr short psi_d_type = 4;

double psi3_worker(double chi, double theta, int i, int j)
{
    get_computed_powers(chi, theta, psi3_type);
    return psi3_derivative(arguments(chi, theta), i, j);
}

double psi_d_worker(double chi, double theta, int i, int j)
{
    get_computed_powers(chi, theta, psi_d_type);
    return psi_d_derivative(arguments(chi, theta), i, j);
}

} // namespace

extern "C" {

// Uncached workers of psi3.
double psi_c(double chi, double theta) { return psi3_worker(chi, theta, 0, 0); }
double dpsi_c_dchi(double chi, double theta) { return psi3_worker(chi, theta, 1, 0); }
double dpsi_c_dtheta(double chi, double theta) { return psi3_worker(chi, theta, 0, 1); }
double d2psi_c_dchi2(double chi, double theta) { return psi3_worker(chi, theta, 2, 0); }
double d2psi_c_dtheta2(double chi, double theta) { return psi3_worker(chi, theta, 0, 2); }
double d2psi_c_dchitheta(double chi, double theta) { return psi3_worker(chi, theta, 1, 1); }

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
    return memo_canon(SLOT_PSI_D, [&] { return psi_d_worker(chi, theta, 0, 0); });
}
double dpsi_d_dchi(double chi, double theta)
{
    return memo_canon(SLOT_DPSI_D_DCHI, [&] { return psi_d_worker(chi, theta, 1, 0); });
}
double dpsi_d_dtheta(double chi, double theta)
{
    return memo_canon(SLOT_DPSI_D_DTHETA, [&] { return psi_d_worker(chi, theta, 0, 1); });
}
double d2psi_d_dchi2(double chi, double theta)
{
    return memo_canon(SLOT_D2PSI_D_DCHI2, [&] { return psi_d_worker(chi, theta, 2, 0); });
}
double d2psi_d_dtheta2(double chi, double theta)
{
    return memo_canon(SLOT_D2PSI_D_DTHETA2, [&] { return psi_d_worker(chi, theta, 0, 2); });
}
double d2psi_d_dchitheta(double chi, double theta)
{
    return memo_canon(SLOT_D2PSI_D_DCHITHETA, [&] { return psi_d_worker(chi, theta, 1, 1); });
}

double psi_y(double theta) { return (1.0 - theta) / y_span; }

double dpsi_y_dtheta(void) { return dy_dtheta; }

} // extern "C"
