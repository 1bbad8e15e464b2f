// The canonical equations of IFC-67 for sub-region 1 (compressed water) and
// sub-region 2 (steam): the reduced Gibbs energies zeta_1(beta, theta) and
// zeta_2(beta, theta) with all first and second partial derivatives, and the
// auxiliary functions Y, Z (sub-region 1) and X (sub-region 2).
//
// Every cached function answers from its store slot while the store is being
// read, and otherwise computes from the shared power tables, which it first
// brings up to date for its own arguments and sub-region.
#include <cmath>

#include "formulation/formulation.h"

using namespace ifc67;

extern "C" {

// Sub-region 1 coefficients A0 .. A22 of IFC-67.
const double __aa[23] = {
    6.824687741e3,   // A0
    -5.422063673e2,  // A1
    -2.096666205e4,  // A2
    3.941286787e4,   // A3
    -6.733277739e4,  // A4
    9.902381028e4,   // A5
    -1.093911774e5,  // A6
    8.590841667e4,   // A7
    -4.511168742e4,  // A8
    1.418138926e4,   // A9
    -2.017271113e3,  // A10
    7.982692717e0,   // A11
    -2.616571843e-2, // A12
    1.522411790e-3,  // A13
    2.284279054e-2,  // A14
    2.421647003e2,   // A15
    1.269716088e-10, // A16
    2.074838328e-7,  // A17
    2.174020350e-8,  // A18
    1.105710498e-9,  // A19
    1.293441934e1,   // A20
    1.308119072e-5,  // A21
    6.047626338e-14, // A22
};

// Sub-region 1 auxiliary constants a1 .. a12 of IFC-67 (slot 0 unused).
const double __a[13] = {
    0.0,
    8.438375405e-1, // a1
    5.362162162e-4, // a2
    1.720000000,    // a3
    7.342278489e-2, // a4
    4.975858870e-2, // a5
    6.537154300e-1, // a6
    1.150000000e-6, // a7
    1.510800000e-5, // a8
    1.418800000e-1, // a9
    7.002753165,    // a10
    2.995284926e-4, // a11
    2.040000000e-1, // a12
};

// Sub-region 2 coefficients B of IFC-67. Row 0: B0, B01 .. B05; rows 1 to 8:
// B_mu,lambda in column lambda; row 9: B90 .. B96.
const double __bb[10][7] = {
    {1.683599274e1, 2.856067796e1, -5.438923329e1, 4.330662834e-1, -6.547711697e-1,
     8.565182058e-2, 0.0},
    {0.0, 6.670375918e-2, 1.388983801, 0.0, 0.0, 0.0, 0.0},
    {0.0, 8.390104328e-2, 2.614670893e-2, -3.373439453e-2, 0.0, 0.0, 0.0},
    {0.0, 4.520918904e-1, 1.069036614e-1, 0.0, 0.0, 0.0, 0.0},
    {0.0, -5.975336707e-1, -8.847535804e-2, 0.0, 0.0, 0.0, 0.0},
    {0.0, 5.958051609e-1, -5.159303373e-1, 2.075021122e-1, 0.0, 0.0, 0.0},
    {0.0, 1.190610271e-1, -9.867174132e-2, 0.0, 0.0, 0.0, 0.0},
    {0.0, 1.683998803e-1, -5.809438001e-2, 0.0, 0.0, 0.0, 0.0},
    {0.0, 6.552390126e-3, 5.710218649e-4, 0.0, 0.0, 0.0, 0.0},
    {1.936587558e2, -1.388522425e3, 4.126607219e3, -6.508211677e3, 5.745984054e3,
     -2.693088365e3, 5.235718623e2},
};

// Constant b of the sub-region 2 auxiliary X of IFC-67.
const double __b_[1] = {7.633333333e-1};

// Sub-region 2 denominator coefficients b_mu,lambda of IFC-67 (rows 6 to 8).
const double __b[9][3] = {
    {0.0, 0.0, 0.0},
    {0.0, 0.0, 0.0},
    {0.0, 0.0, 0.0},
    {0.0, 0.0, 0.0},
    {0.0, 0.0, 0.0},
    {0.0, 0.0, 0.0},
    {0.0, 4.006073948e-1, 0.0},
    {0.0, 8.636081627e-2, 0.0},
    {0.0, -8.532322921e-1, 3.460208861e-1},
};

// Sub-region 2 exponents of IFC-67: number of terms n(mu), exponents z(mu, lambda)
// of X in the numerators, number of denominator terms l(mu) and their exponents
// x(mu, lambda).
const short n_exp[9] = {0, 2, 3, 2, 2, 3, 2, 2, 2};
const short z_exp[9][4] = {
    {0, 0, 0, 0},
    {0, 13, 3, 0},
    {0, 18, 2, 1},
    {0, 18, 10, 0},
    {0, 25, 14, 0},
    {0, 32, 28, 24},
    {0, 12, 11, 0},
    {0, 24, 18, 0},
    {0, 24, 14, 0},
};
const short l_exp[9] = {0, 0, 0, 0, 0, 0, 1, 1, 2};
const short x_exp[9][3] = {
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 14, 0},
    {0, 19, 0},
    {0, 54, 27},
};

} // extern "C"

namespace {

// Sub-region types of the power tables.
constexpr short water_type = POWERS_WATER;
constexpr short steam_type = POWERS_STEAM;

// Exponents of the A11 term, written in Y and Z so that no second derivative
// of Z is needed: A11 Z^(12/17) ((17/29) Z - (17/12) Y).
constexpr double a11_z_exponent = 12.0 / 17.0;     // of the term itself
constexpr double a11_dz_exponent = -5.0 / 17.0;    // after one derivative
constexpr double a11_d2z_exponent = -22.0 / 17.0;  // after two
constexpr double a11_z_factor = 17.0 / 29.0;
constexpr double a11_y_factor = 17.0 / 12.0;
constexpr double a11_sigma_z_factor = 5.0 / 12.0;

// Rows of the sub-region 2 series: rows 1..5 are plain powers of beta, rows
// 6..8 carry a denominator, row 9 is the term in (beta / beta_L)^10.
constexpr int first_plain_row = 1;
constexpr int last_plain_row = 5;
constexpr int first_fraction_row = 6;
constexpr int last_fraction_row = 8;
constexpr int boundary_row = 9;
constexpr int boundary_terms = 6; // B90 .. B96
constexpr int theta_poly_terms = 5; // B01 .. B05
constexpr double boundary_exponent = 10.0;

// Sub-region 1 polynomial A1 .. A10 in theta.
constexpr int water_poly_terms = 10;

// The three moments sum_k k^m c_k X^e_k (m = 0, 1, 2) of a row of the steam
// series; differentiating X^e in theta brings the factor -b e.
struct Moments {
    double m0 = 0.0;
    double m1 = 0.0;
    double m2 = 0.0;
};

Moments numerator_moments(int mu)
{
    Moments s;
    for (int lambda = 1; lambda <= n_exp[mu]; ++lambda) {
        const int z = z_exp[mu][lambda];
        const double term = __bb[mu][lambda] * pow_x[z];
        s.m0 += term;
        s.m1 += z * term;
        s.m2 += static_cast<double>(z) * z * term;
    }
    return s;
}

Moments denominator_moments(int mu)
{
    Moments s;
    for (int lambda = 1; lambda <= l_exp[mu]; ++lambda) {
        const int x = x_exp[mu][lambda];
        const double term = __b[mu][lambda] * pow_x[x];
        s.m0 += term;
        s.m1 += x * term;
        s.m2 += static_cast<double>(x) * x * term;
    }
    return s;
}

// The boundary row sum_nu B9nu X^nu with its first two moments in nu.
Moments boundary_moments()
{
    const double* b9 = __bb[boundary_row];
    Moments s;
    for (int nu = boundary_terms; nu >= 0; --nu) {
        s.m0 = s.m0 * pow_x[1] + b9[nu];
        s.m1 = s.m1 * pow_x[1] + nu * b9[nu];
        s.m2 = s.m2 * pow_x[1] + static_cast<double>(nu) * nu * b9[nu];
    }
    return s;
}

// The pieces of the (beta / beta_L)^10 term: the factor (beta / beta_L)^10
// and the logarithmic derivatives of beta_L.
struct BoundaryFactor {
    double ratio10;  // (beta / beta_L)^10
    double r1;       // beta_L' / beta_L
    double r2;       // beta_L'' / beta_L
};

BoundaryFactor boundary_factor(double beta, double theta)
{
    const double bl = beta_l(theta);
    return {std::pow(beta / bl, boundary_exponent), dbeta_l_dtheta(theta) / bl,
            d2beta_l_dtheta2() / bl};
}

// beta^(2 - mu) of a fraction row, from the table of positive powers.
double fraction_beta_power(int mu) { return 1.0 / pow_beta[mu - 2]; }

// W = a3 Y^2 - 2 a4 theta + 2 a5 beta, the radicand of the auxiliary Z.
double z_radicand(double beta, double theta, double y)
{
    const double* a = __a;
    return a[3] * y * y - 2.0 * a[4] * theta + 2.0 * a[5] * beta;
}

// The A11 pieces of sub-region 1 shared by the entropy and its derivatives:
// F = ((5/12) Z - (a3 - 1) Y) Y' + a4, so that sigma_A11 = A11 Z^(-5/17) F.
double a11_entropy_bracket(double z, double y, double dy)
{
    const double* a = __a;
    return (a11_sigma_z_factor * z - (a[3] - 1.0) * y) * dy + a[4];
}

double a11_entropy_bracket_dtheta(double z, double dz, double y, double dy, double d2y)
{
    const double* a = __a;
    return (a11_sigma_z_factor * dz - (a[3] - 1.0) * dy) * dy +
           (a11_sigma_z_factor * z - (a[3] - 1.0) * y) * d2y;
}

// Values that the canonical functions of one state share: the function and all
// its derivatives need the same auxiliaries, logarithms and powers of their
// arguments. Each value is kept, per thread, for the arguments it was computed
// at and computed again, by the same expression, when an argument changes.
template <int N>
class ArgumentMemo {
public:
    // Brings the memo to the arguments (x, y); a change drops every value.
    ArgumentMemo& at(double x, double y = 0.0)
    {
        if (!valid_ || !same_bits(x, x_) || !same_bits(y, y_)) {
            x_ = x;
            y_ = y;
            valid_ = true;
            known_ = 0;
        }
        return *this;
    }

    template <class Compute>
    double get(int i, Compute&& compute)
    {
        if (!(known_ & (1u << i))) {
            value_[i] = compute();
            known_ |= 1u << i;
        }
        return value_[i];
    }

private:
    double x_ = 0.0, y_ = 0.0;
    bool valid_ = false;
    unsigned known_ = 0;
    double value_[N] = {};
};

// Sub-region 1, values of theta alone.
enum WaterTheta { W_Y, W_DY, W_D2Y, W_LN_THETA, W_A6_10, W_A6_9, W_A6_8, WATER_THETA_VALUES };
constinit thread_local ArgumentMemo<WATER_THETA_VALUES> water_theta;

// Sub-region 1, values of beta alone: (a10 + beta)^-3, ^-4, ^-5.
enum WaterBeta { W_A10_3, W_A10_4, W_A10_5, WATER_BETA_VALUES };
constinit thread_local ArgumentMemo<WATER_BETA_VALUES> water_beta;

// Sub-region 1, values of (beta, theta): sqrt W, Z and its powers.
enum WaterState { W_ROOT_W, W_Z, W_Z_12, W_Z_M5, W_Z_M22, WATER_STATE_VALUES };
constinit thread_local ArgumentMemo<WATER_STATE_VALUES> water_state;

double water_y(double theta)
{
    return water_theta.at(theta).get(W_Y, [&] { return zeta_y(theta); });
}
double water_dy(double theta)
{
    return water_theta.at(theta).get(W_DY, [&] { return dzeta_y_dtheta(theta); });
}
double water_d2y(double theta)
{
    return water_theta.at(theta).get(W_D2Y, [&] { return d2zeta_y_dtheta2(theta); });
}
double water_ln_theta(double theta)
{
    return water_theta.at(theta).get(W_LN_THETA, [&] { return std::log(theta); });
}
// (a6 - theta)^n for n = 10, 9, 8.
double water_a6_power(double theta, int n)
{
    const int slot = n == 10 ? W_A6_10 : n == 9 ? W_A6_9 : W_A6_8;
    return water_theta.at(theta).get(slot, [&] { return std::pow(__a[6] - theta, n); });
}
// (a10 + beta)^n for n = -3, -4, -5.
double water_a10_power(double beta, int n)
{
    const int slot = n == -3 ? W_A10_3 : n == -4 ? W_A10_4 : W_A10_5;
    return water_beta.at(beta).get(slot, [&] { return std::pow(__a[10] + beta, n); });
}

double water_root_w(double beta, double theta)
{
    const double y = water_y(theta);
    return water_state.at(beta, theta).get(W_ROOT_W, [&] {
        return std::sqrt(z_radicand(beta, theta, y));
    });
}
// Z, dZ/dbeta and dZ/dtheta as zeta_z, dzeta_z_dbeta and dzeta_z_dtheta give them.
double water_z(double beta, double theta)
{
    const double y = water_y(theta);
    const double root = water_root_w(beta, theta);
    return water_state.at(beta, theta).get(W_Z, [&] { return y + root; });
}
double water_dz_dbeta(double beta, double theta) { return __a[5] / water_root_w(beta, theta); }
double water_dz_dtheta(double beta, double theta)
{
    const double* a = __a;
    const double y = water_y(theta);
    const double dy = water_dy(theta);
    return dy + (a[3] * y * dy - a[4]) / water_root_w(beta, theta);
}
// Z^e for the exponents 12/17, -5/17 and -22/17 of the A11 term.
double water_z_power(double beta, double theta, double e)
{
    const int slot = e == a11_z_exponent ? W_Z_12 : e == a11_dz_exponent ? W_Z_M5 : W_Z_M22;
    const double z = water_z(beta, theta);
    return water_state.at(beta, theta).get(slot, [&] { return std::pow(z, e); });
}

// Sub-region 2, the logarithms of its arguments.
constinit thread_local ArgumentMemo<1> steam_ln_beta;
constinit thread_local ArgumentMemo<1> steam_ln_theta;
double steam_log_beta(double beta)
{
    return steam_ln_beta.at(beta).get(0, [&] { return std::log(beta); });
}
double steam_log_theta(double theta)
{
    return steam_ln_theta.at(theta).get(0, [&] { return std::log(theta); });
}

// Sub-region 2: the boundary factor of (beta, theta).
struct BoundaryMemo {
    double beta = 0.0, theta = 0.0;
    bool valid = false;
    BoundaryFactor factor{};
};
constinit thread_local BoundaryMemo boundary_memo;

const BoundaryFactor& shared_boundary_factor(double beta, double theta)
{
    BoundaryMemo& m = boundary_memo;
    if (!m.valid || !same_bits(m.beta, beta) || !same_bits(m.theta, theta)) {
        m.factor = boundary_factor(beta, theta);
        m.beta = beta;
        m.theta = theta;
        m.valid = true;
    }
    return m.factor;
}

} // namespace

extern "C" {

// ---------------------------------------------------------------------------
// Auxiliaries (not cached: cheap, and called with varying arguments)
// ---------------------------------------------------------------------------

double zeta_y(double theta)
{
    const double* a = __a;
    return 1.0 - a[1] * theta * theta - a[2] * std::pow(theta, -6.0);
}

double dzeta_y_dtheta(double theta)
{
    const double* a = __a;
    return -2.0 * a[1] * theta + 6.0 * a[2] * std::pow(theta, -7.0);
}

double d2zeta_y_dtheta2(double theta)
{
    const double* a = __a;
    return -2.0 * a[1] - 42.0 * a[2] * std::pow(theta, -8.0);
}

double zeta_z(double beta, double theta)
{
    const double y = zeta_y(theta);
    return y + std::sqrt(z_radicand(beta, theta, y));
}

double dzeta_z_dbeta(double beta, double theta)
{
    const double* a = __a;
    return a[5] / std::sqrt(z_radicand(beta, theta, zeta_y(theta)));
}

double dzeta_z_dtheta(double beta, double theta)
{
    const double* a = __a;
    const double y = zeta_y(theta);
    const double dy = dzeta_y_dtheta(theta);
    return dy + (a[3] * y * dy - a[4]) / std::sqrt(z_radicand(beta, theta, y));
}

double zeta_x(double theta) { return std::exp(__b_[0] * (1.0 - theta)); }

double dzeta_x_dtheta(double theta) { return -__b_[0] * zeta_x(theta); }

// ---------------------------------------------------------------------------
// Sub-region 1
// ---------------------------------------------------------------------------

double zeta_a(double beta, double theta)
{
    return memo_canon(SLOT_ZETA_A, [&] {
        refresh_powers(beta, theta, water_type);
        const double* A = __aa;
        const double* a = __a;
        const double* tp = pow_theta;
        const double* bp = pow_beta;
        const double y = pow_y[1];
        const double z = water_z(beta, theta);

        double poly = A[water_poly_terms];
        for (int nu = water_poly_terms - 1; nu >= 1; --nu) poly = poly * theta + A[nu];

        return A[0] * theta * (1.0 - water_ln_theta(theta)) + poly +
               A[11] * water_z_power(beta, theta, a11_z_exponent) *
                   (a11_z_factor * z - a11_y_factor * y) +
               beta * (A[12] + A[13] * theta + A[14] * tp[2] + A[15] * water_a6_power(theta, 10) +
                       A[16] / (a[7] + tp[19])) -
               (A[17] * beta + A[18] * bp[2] + A[19] * bp[3]) / (a[8] + tp[11]) -
               A[20] * tp[18] * (a[9] + tp[2]) * (water_a10_power(beta, -3) + a[11] * beta) +
               A[21] * (a[12] - theta) * (beta * beta * beta) + A[22] * bp[4] / tp[20];
    });
}

// The reduced volume of IFC-67 sub-region 1.
double dzeta_a_dbeta(double beta, double theta)
{
    return memo_canon(SLOT_DZETA_A_DBETA, [&] {
        refresh_powers(beta, theta, water_type);
        const double* A = __aa;
        const double* a = __a;
        const double* tp = pow_theta;
        const double* bp = pow_beta;

        return A[11] * a[5] * water_z_power(beta, theta, a11_dz_exponent) + A[12] + A[13] * theta +
               A[14] * tp[2] + A[15] * water_a6_power(theta, 10) + A[16] / (a[7] + tp[19]) -
               (A[17] + 2.0 * A[18] * beta + 3.0 * A[19] * bp[2]) / (a[8] + tp[11]) -
               A[20] * tp[18] * (a[9] + tp[2]) * (-3.0 * water_a10_power(beta, -4) + a[11]) +
               3.0 * A[21] * (a[12] - theta) * bp[2] + 4.0 * A[22] * bp[3] / tp[20];
    });
}

// Minus the reduced entropy of IFC-67 sub-region 1.
double dzeta_a_dtheta(double beta, double theta)
{
    return memo_canon(SLOT_DZETA_A_DTHETA, [&] {
        refresh_powers(beta, theta, water_type);
        const double* A = __aa;
        const double* a = __a;
        const double* tp = pow_theta;
        const double* bp = pow_beta;
        const double y = pow_y[1];
        const double dy = water_dy(theta);
        const double z = water_z(beta, theta);

        double poly = (water_poly_terms - 1) * A[water_poly_terms];
        for (int nu = water_poly_terms - 1; nu >= 2; --nu) poly = poly * theta + (nu - 1) * A[nu];

        const double a7_term = a[7] + tp[19];
        const double a8_term = a[8] + tp[11];
        const double sigma =
            A[0] * water_ln_theta(theta) - poly +
            A[11] * water_z_power(beta, theta, a11_dz_exponent) * a11_entropy_bracket(z, y, dy) +
            beta * (10.0 * A[15] * water_a6_power(theta, 9) - A[13] - 2.0 * A[14] * theta +
                    19.0 * A[16] * tp[18] / (a7_term * a7_term)) -
            11.0 * tp[10] * (A[17] * beta + A[18] * bp[2] + A[19] * bp[3]) / (a8_term * a8_term) +
            A[20] * tp[17] * (18.0 * a[9] + 20.0 * tp[2]) *
                (water_a10_power(beta, -3) + a[11] * beta) +
            A[21] * bp[3] + 20.0 * A[22] * bp[4] / tp[21];
        return -sigma;
    });
}

double d2zeta_a_dbeta2(double beta, double theta)
{
    return memo_canon(SLOT_D2ZETA_A_DBETA2, [&] {
        refresh_powers(beta, theta, water_type);
        const double* A = __aa;
        const double* a = __a;
        const double* tp = pow_theta;
        const double* bp = pow_beta;
        const double dz = water_dz_dbeta(beta, theta);

        return A[11] * a[5] * a11_dz_exponent * water_z_power(beta, theta, a11_d2z_exponent) * dz -
               (2.0 * A[18] + 3.0 * 2.0 * A[19] * beta) / (a[8] + tp[11]) -
               A[20] * tp[18] * (a[9] + tp[2]) * 3.0 * 4.0 * water_a10_power(beta, -5) +
               3.0 * 2.0 * A[21] * (a[12] - theta) * beta + 4.0 * 3.0 * A[22] * bp[2] / tp[20];
    });
}

double d2zeta_a_dtheta2(double beta, double theta)
{
    return memo_canon(SLOT_D2ZETA_A_DTHETA2, [&] {
        refresh_powers(beta, theta, water_type);
        const double* A = __aa;
        const double* a = __a;
        const double* tp = pow_theta;
        const double* bp = pow_beta;
        const double y = pow_y[1];
        const double dy = water_dy(theta);
        const double d2y = water_d2y(theta);
        const double z = water_z(beta, theta);
        const double dz = water_dz_dtheta(beta, theta);

        double poly = (water_poly_terms - 1) * (water_poly_terms - 2) * A[water_poly_terms];
        for (int nu = water_poly_terms - 1; nu >= 3; --nu)
            poly = poly * theta + (nu - 1) * (nu - 2) * A[nu];

        const double a7_term = a[7] + tp[19];
        const double a8_term = a[8] + tp[11];
        const double a11_sigma =
            A[11] * (a11_dz_exponent * water_z_power(beta, theta, a11_d2z_exponent) * dz *
                         a11_entropy_bracket(z, y, dy) +
                     water_z_power(beta, theta, a11_dz_exponent) *
                         a11_entropy_bracket_dtheta(z, dz, y, dy, d2y));
        const double dsigma =
            A[0] / theta - poly + a11_sigma +
            beta * (-10.0 * 9.0 * A[15] * water_a6_power(theta, 8) - 2.0 * A[14] +
                    19.0 * A[16] *
                        (18.0 * tp[17] / (a7_term * a7_term) -
                         2.0 * 19.0 * tp[18] * tp[18] / (a7_term * a7_term * a7_term))) -
            (A[17] * beta + A[18] * bp[2] + A[19] * bp[3]) *
                (11.0 * 10.0 * tp[9] / (a8_term * a8_term) -
                 2.0 * 11.0 * 11.0 * tp[20] / (a8_term * a8_term * a8_term)) +
            A[20] * (18.0 * 17.0 * a[9] * tp[16] + 20.0 * 19.0 * tp[18]) *
                (water_a10_power(beta, -3) + a[11] * beta) -
            20.0 * 21.0 * A[22] * bp[4] / tp[22];
        return -dsigma;
    });
}

double d2zeta_a_dbetatheta(double beta, double theta)
{
    return memo_canon(SLOT_D2ZETA_A_DBETATHETA, [&] {
        refresh_powers(beta, theta, water_type);
        const double* A = __aa;
        const double* a = __a;
        const double* tp = pow_theta;
        const double* bp = pow_beta;
        const double dz = water_dz_dtheta(beta, theta);

        const double a7_term = a[7] + tp[19];
        const double a8_term = a[8] + tp[11];
        return A[11] * a[5] * a11_dz_exponent * water_z_power(beta, theta, a11_d2z_exponent) * dz +
               A[13] +
               2.0 * A[14] * theta - 10.0 * A[15] * water_a6_power(theta, 9) -
               19.0 * A[16] * tp[18] / (a7_term * a7_term) +
               11.0 * tp[10] * (A[17] + 2.0 * A[18] * beta + 3.0 * A[19] * bp[2]) /
                   (a8_term * a8_term) -
               A[20] * (18.0 * a[9] * tp[17] + 20.0 * tp[19]) *
                   (-3.0 * water_a10_power(beta, -4) + a[11]) -
               3.0 * A[21] * bp[2] - 4.0 * 20.0 * A[22] * bp[3] / tp[21];
    });
}

// ---------------------------------------------------------------------------
// Sub-region 2
// ---------------------------------------------------------------------------

double zeta_b(double beta, double theta)
{
    return memo_canon(SLOT_ZETA_B, [&] {
        refresh_powers(beta, theta, steam_type);
        const double* B0 = __bb[0];

        double poly = B0[theta_poly_terms];
        for (int nu = theta_poly_terms - 1; nu >= 1; --nu) poly = poly * theta + B0[nu];

        double plain = 0.0;
        for (int mu = first_plain_row; mu <= last_plain_row; ++mu)
            plain += pow_beta[mu] * numerator_moments(mu).m0;

        double fraction = 0.0;
        for (int mu = first_fraction_row; mu <= last_fraction_row; ++mu)
            fraction += numerator_moments(mu).m0 /
                        (fraction_beta_power(mu) + denominator_moments(mu).m0);

        const BoundaryFactor& bf = shared_boundary_factor(beta, theta);
        return I1 * theta * steam_log_beta(beta) +
               B0[0] * theta * (1.0 - steam_log_theta(theta)) + poly -
               plain - fraction + beta * bf.ratio10 * boundary_moments().m0;
    });
}

// The reduced volume of IFC-67 sub-region 2.
double dzeta_b_dbeta(double beta, double theta)
{
    return memo_canon(SLOT_DZETA_B_DBETA, [&] {
        refresh_powers(beta, theta, steam_type);

        double plain = 0.0;
        for (int mu = first_plain_row; mu <= last_plain_row; ++mu)
            plain += mu * pow_beta[mu - 1] * numerator_moments(mu).m0;

        double fraction = 0.0;
        for (int mu = first_fraction_row; mu <= last_fraction_row; ++mu) {
            const double q = fraction_beta_power(mu) + denominator_moments(mu).m0;
            fraction += (mu - 2) * numerator_moments(mu).m0 / (pow_beta[mu - 1] * q * q);
        }

        const BoundaryFactor& bf = shared_boundary_factor(beta, theta);
        return I1 * theta / beta - plain - fraction +
               (boundary_exponent + 1.0) * bf.ratio10 * boundary_moments().m0;
    });
}

// Minus the reduced entropy of IFC-67 sub-region 2.
double dzeta_b_dtheta(double beta, double theta)
{
    return memo_canon(SLOT_DZETA_B_DTHETA, [&] {
        refresh_powers(beta, theta, steam_type);
        const double* B0 = __bb[0];
        const double b = __b_[0];

        double poly = (theta_poly_terms - 1) * B0[theta_poly_terms];
        for (int nu = theta_poly_terms - 1; nu >= 2; --nu) poly = poly * theta + (nu - 1) * B0[nu];

        double plain = 0.0;
        for (int mu = first_plain_row; mu <= last_plain_row; ++mu)
            plain += pow_beta[mu] * numerator_moments(mu).m1;

        double fraction = 0.0;
        for (int mu = first_fraction_row; mu <= last_fraction_row; ++mu) {
            const Moments n = numerator_moments(mu);
            const Moments d = denominator_moments(mu);
            const double q = fraction_beta_power(mu) + d.m0;
            fraction += (n.m1 - n.m0 * d.m1 / q) / q;
        }

        const BoundaryFactor& bf = shared_boundary_factor(beta, theta);
        const Moments s = boundary_moments();
        const double sigma = -I1 * steam_log_beta(beta) + B0[0] * steam_log_theta(theta) - poly -
                             b * plain -
                             b * fraction +
                             beta * bf.ratio10 * (boundary_exponent * bf.r1 * s.m0 + b * s.m1);
        return -sigma;
    });
}

double d2zeta_b_dbeta2(double beta, double theta)
{
    return memo_canon(SLOT_D2ZETA_B_DBETA2, [&] {
        refresh_powers(beta, theta, steam_type);

        double plain = 0.0;
        for (int mu = first_plain_row + 1; mu <= last_plain_row; ++mu)
            plain += mu * (mu - 1) * pow_beta[mu - 2] * numerator_moments(mu).m0;

        // d/dbeta of -(mu-2) beta^(1-mu) N / Q^2 with dQ/dbeta = (2-mu) beta^(1-mu).
        double fraction = 0.0;
        for (int mu = first_fraction_row; mu <= last_fraction_row; ++mu) {
            const double q = fraction_beta_power(mu) + denominator_moments(mu).m0;
            const double inv_b1 = 1.0 / pow_beta[mu - 1]; // beta^(1-mu)
            fraction += (mu - 2) * numerator_moments(mu).m0 *
                        ((1 - mu) / (pow_beta[mu] * q * q) +
                         2.0 * (mu - 2) * inv_b1 * inv_b1 / (q * q * q));
        }

        const BoundaryFactor& bf = shared_boundary_factor(beta, theta);
        return -I1 * theta / (beta * beta) - plain - fraction +
               (boundary_exponent + 1.0) * boundary_exponent * bf.ratio10 / beta *
                   boundary_moments().m0;
    });
}

double d2zeta_b_dtheta2(double beta, double theta)
{
    return memo_canon(SLOT_D2ZETA_B_DTHETA2, [&] {
        refresh_powers(beta, theta, steam_type);
        const double* B0 = __bb[0];
        const double b = __b_[0];

        double poly = (theta_poly_terms - 1) * (theta_poly_terms - 2) * B0[theta_poly_terms];
        for (int nu = theta_poly_terms - 1; nu >= 3; --nu)
            poly = poly * theta + (nu - 1) * (nu - 2) * B0[nu];

        double plain = 0.0;
        for (int mu = first_plain_row; mu <= last_plain_row; ++mu)
            plain += pow_beta[mu] * numerator_moments(mu).m2;

        double fraction = 0.0;
        for (int mu = first_fraction_row; mu <= last_fraction_row; ++mu) {
            const Moments n = numerator_moments(mu);
            const Moments d = denominator_moments(mu);
            const double q = fraction_beta_power(mu) + d.m0;
            fraction += n.m2 / q - (2.0 * n.m1 * d.m1 + n.m0 * d.m2) / (q * q) +
                        2.0 * n.m0 * d.m1 * d.m1 / (q * q * q);
        }

        const BoundaryFactor& bf = shared_boundary_factor(beta, theta);
        const Moments s = boundary_moments();
        const double e = boundary_exponent;
        const double boundary =
            beta * bf.ratio10 *
            ((e * bf.r2 - e * (e + 1.0) * bf.r1 * bf.r1) * s.m0 - 2.0 * e * b * bf.r1 * s.m1 -
             b * b * s.m2);

        const double dsigma = B0[0] / theta - poly + b * b * plain + b * b * fraction + boundary;
        return -dsigma;
    });
}

double d2zeta_b_dbetatheta(double beta, double theta)
{
    return memo_canon(SLOT_D2ZETA_B_DBETATHETA, [&] {
        refresh_powers(beta, theta, steam_type);
        const double b = __b_[0];

        double plain = 0.0;
        for (int mu = first_plain_row; mu <= last_plain_row; ++mu)
            plain += mu * pow_beta[mu - 1] * numerator_moments(mu).m1;

        double fraction = 0.0;
        for (int mu = first_fraction_row; mu <= last_fraction_row; ++mu) {
            const Moments n = numerator_moments(mu);
            const Moments d = denominator_moments(mu);
            const double q = fraction_beta_power(mu) + d.m0;
            fraction += (mu - 2) / pow_beta[mu - 1] * (n.m1 / (q * q) - 2.0 * n.m0 * d.m1 / (q * q * q));
        }

        const BoundaryFactor& bf = shared_boundary_factor(beta, theta);
        const Moments s = boundary_moments();
        return I1 / beta + b * plain + b * fraction -
               (boundary_exponent + 1.0) * bf.ratio10 *
                   (boundary_exponent * bf.r1 * s.m0 + b * s.m1);
    });
}

} // extern "C"
