// The canonical equation of IFC-67 for sub-region 2 (steam): the reduced
// Gibbs energy zeta_2(beta, theta) with all first and second partial
// derivatives, and its auxiliary function X.
//
// Every cached function answers from its store slot while the store is being
// read, and otherwise computes from the shared power tables, which it first
// brings up to date for its own arguments and sub-region.
#include <cmath>

#include "formulation/formulation.h"

using namespace ifc67;

extern "C" {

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

// Sub-region type of the power tables.
constexpr short steam_type = POWERS_STEAM;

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

// The three moments sum_k k^m c_k X^e_k (m = 0, 1, 2) of a row of the steam
// series; differentiating X^e in theta brings the factor -b e.
struct Moments {
    double m0 = 0.0;
    double m1 = 0.0;
    double m2 = 0.0;
};

Moments numerator_moments(const PowerTables& t, int mu)
{
    Moments s;
    for (int lambda = 1; lambda <= n_exp[mu]; ++lambda) {
        const int z = z_exp[mu][lambda];
        const double term = __bb[mu][lambda] * t.x[z];
        s.m0 += term;
        s.m1 += z * term;
        s.m2 += static_cast<double>(z) * z * term;
    }
    return s;
}

Moments denominator_moments(const PowerTables& t, int mu)
{
    Moments s;
    for (int lambda = 1; lambda <= l_exp[mu]; ++lambda) {
        const int x = x_exp[mu][lambda];
        const double term = __b[mu][lambda] * t.x[x];
        s.m0 += term;
        s.m1 += x * term;
        s.m2 += static_cast<double>(x) * x * term;
    }
    return s;
}

// The boundary row sum_nu B9nu X^nu with its first two moments in nu.
Moments boundary_moments(const PowerTables& t)
{
    const double* b9 = __bb[boundary_row];
    Moments s;
    for (int nu = boundary_terms; nu >= 0; --nu) {
        s.m0 = s.m0 * t.x[1] + b9[nu];
        s.m1 = s.m1 * t.x[1] + nu * b9[nu];
        s.m2 = s.m2 * t.x[1] + static_cast<double>(nu) * nu * b9[nu];
    }
    return s;
}

// The pieces of the (beta / beta_L)^10 term (BoundaryFactor); (beta / beta_L)^10
// by multiplication: r^10 = (r^4)^2 r^2.
BoundaryFactor boundary_factor(double beta, double theta)
{
    static_assert(boundary_exponent == 10.0);
    const double bl = beta_l(theta);
    const double r = beta / bl, r2 = r * r, r4 = r2 * r2;
    return {r4 * r4 * r2, dbeta_l_dtheta(theta) / bl, d2beta_l_dtheta2() / bl};
}

// beta^(2 - mu) of a fraction row, from the table of positive powers.
double fraction_beta_power(const PowerTables& t, int mu) { return 1.0 / t.beta[mu - 2]; }

// Sub-region 2, the logarithms of its arguments, kept in the thread's context
// for the argument they were taken of.
double steam_log_beta(EvaluationContext& c, double beta)
{
    return c.steam_ln_beta.at(beta).get(0, [&] { return std::log(beta); });
}
double steam_log_theta(EvaluationContext& c, double theta)
{
    return c.steam_ln_theta.at(theta).get(0, [&] { return std::log(theta); });
}

// Sub-region 2: the boundary factor of (beta, theta), kept like the logarithms.
const BoundaryFactor& shared_boundary_factor(EvaluationContext& c, double beta, double theta)
{
    return c.boundary_memo.at(beta, theta, [&] { return boundary_factor(beta, theta); });
}

} // namespace

extern "C" {

// ---------------------------------------------------------------------------
// Auxiliaries (not cached: cheap, and called with varying arguments)
// ---------------------------------------------------------------------------

double zeta_x(double theta) { return std::exp(__b_[0] * (1.0 - theta)); }

double dzeta_x_dtheta(double theta) { return -__b_[0] * zeta_x(theta); }

// ---------------------------------------------------------------------------
// Sub-region 2
// ---------------------------------------------------------------------------

double zeta_b(double beta, double theta)
{
    EvaluationContext& c = context();
    return memo_canon(c, SLOT_ZETA_B, [&] {
        const PowerTables& t = refresh_powers(c.power_tables, beta, theta, steam_type);
        const double* B0 = __bb[0];

        double poly = B0[theta_poly_terms];
        for (int nu = theta_poly_terms - 1; nu >= 1; --nu) poly = poly * theta + B0[nu];

        double plain = 0.0;
        for (int mu = first_plain_row; mu <= last_plain_row; ++mu)
            plain += t.beta[mu] * numerator_moments(t, mu).m0;

        double fraction = 0.0;
        for (int mu = first_fraction_row; mu <= last_fraction_row; ++mu)
            fraction += numerator_moments(t, mu).m0 /
                        (fraction_beta_power(t, mu) + denominator_moments(t, mu).m0);

        const BoundaryFactor& bf = shared_boundary_factor(c, beta, theta);
        return I1 * theta * steam_log_beta(c, beta) +
               B0[0] * theta * (1.0 - steam_log_theta(c, theta)) + poly -
               plain - fraction + beta * bf.ratio10 * boundary_moments(t).m0;
    });
}

// The reduced volume of IFC-67 sub-region 2.
double dzeta_b_dbeta(double beta, double theta)
{
    EvaluationContext& c = context();
    return memo_canon(c, SLOT_DZETA_B_DBETA, [&] {
        const PowerTables& t = refresh_powers(c.power_tables, beta, theta, steam_type);

        double plain = 0.0;
        for (int mu = first_plain_row; mu <= last_plain_row; ++mu)
            plain += mu * t.beta[mu - 1] * numerator_moments(t, mu).m0;

        double fraction = 0.0;
        for (int mu = first_fraction_row; mu <= last_fraction_row; ++mu) {
            const double q = fraction_beta_power(t, mu) + denominator_moments(t, mu).m0;
            fraction += (mu - 2) * numerator_moments(t, mu).m0 / (t.beta[mu - 1] * q * q);
        }

        const BoundaryFactor& bf = shared_boundary_factor(c, beta, theta);
        return I1 * theta / beta - plain - fraction +
               (boundary_exponent + 1.0) * bf.ratio10 * boundary_moments(t).m0;
    });
}

// Minus the reduced entropy of IFC-67 sub-region 2.
double dzeta_b_dtheta(double beta, double theta)
{
    EvaluationContext& c = context();
    return memo_canon(c, SLOT_DZETA_B_DTHETA, [&] {
        const PowerTables& t = refresh_powers(c.power_tables, beta, theta, steam_type);
        const double* B0 = __bb[0];
        const double b = __b_[0];

        double poly = (theta_poly_terms - 1) * B0[theta_poly_terms];
        for (int nu = theta_poly_terms - 1; nu >= 2; --nu) poly = poly * theta + (nu - 1) * B0[nu];

        double plain = 0.0;
        for (int mu = first_plain_row; mu <= last_plain_row; ++mu)
            plain += t.beta[mu] * numerator_moments(t, mu).m1;

        double fraction = 0.0;
        for (int mu = first_fraction_row; mu <= last_fraction_row; ++mu) {
            const Moments n = numerator_moments(t, mu);
            const Moments d = denominator_moments(t, mu);
            const double q = fraction_beta_power(t, mu) + d.m0;
            fraction += (n.m1 - n.m0 * d.m1 / q) / q;
        }

        const BoundaryFactor& bf = shared_boundary_factor(c, beta, theta);
        const Moments s = boundary_moments(t);
        const double sigma = -I1 * steam_log_beta(c, beta) + B0[0] * steam_log_theta(c, theta) - poly -
                             b * plain -
                             b * fraction +
                             beta * bf.ratio10 * (boundary_exponent * bf.r1 * s.m0 + b * s.m1);
        return -sigma;
    });
}

double d2zeta_b_dbeta2(double beta, double theta)
{
    EvaluationContext& c = context();
    return memo_canon(c, SLOT_D2ZETA_B_DBETA2, [&] {
        const PowerTables& t = refresh_powers(c.power_tables, beta, theta, steam_type);

        double plain = 0.0;
        for (int mu = first_plain_row + 1; mu <= last_plain_row; ++mu)
            plain += mu * (mu - 1) * t.beta[mu - 2] * numerator_moments(t, mu).m0;

        // d/dbeta of -(mu-2) beta^(1-mu) N / Q^2 with dQ/dbeta = (2-mu) beta^(1-mu).
        double fraction = 0.0;
        for (int mu = first_fraction_row; mu <= last_fraction_row; ++mu) {
            const double q = fraction_beta_power(t, mu) + denominator_moments(t, mu).m0;
            const double inv_b1 = 1.0 / t.beta[mu - 1]; // beta^(1-mu)
            fraction += (mu - 2) * numerator_moments(t, mu).m0 *
                        ((1 - mu) / (t.beta[mu] * q * q) +
                         2.0 * (mu - 2) * inv_b1 * inv_b1 / (q * q * q));
        }

        const BoundaryFactor& bf = shared_boundary_factor(c, beta, theta);
        return -I1 * theta / (beta * beta) - plain - fraction +
               (boundary_exponent + 1.0) * boundary_exponent * bf.ratio10 / beta *
                   boundary_moments(t).m0;
    });
}

double d2zeta_b_dtheta2(double beta, double theta)
{
    EvaluationContext& c = context();
    return memo_canon(c, SLOT_D2ZETA_B_DTHETA2, [&] {
        const PowerTables& t = refresh_powers(c.power_tables, beta, theta, steam_type);
        const double* B0 = __bb[0];
        const double b = __b_[0];

        double poly = (theta_poly_terms - 1) * (theta_poly_terms - 2) * B0[theta_poly_terms];
        for (int nu = theta_poly_terms - 1; nu >= 3; --nu)
            poly = poly * theta + (nu - 1) * (nu - 2) * B0[nu];

        double plain = 0.0;
        for (int mu = first_plain_row; mu <= last_plain_row; ++mu)
            plain += t.beta[mu] * numerator_moments(t, mu).m2;

        double fraction = 0.0;
        for (int mu = first_fraction_row; mu <= last_fraction_row; ++mu) {
            const Moments n = numerator_moments(t, mu);
            const Moments d = denominator_moments(t, mu);
            const double q = fraction_beta_power(t, mu) + d.m0;
            fraction += n.m2 / q - (2.0 * n.m1 * d.m1 + n.m0 * d.m2) / (q * q) +
                        2.0 * n.m0 * d.m1 * d.m1 / (q * q * q);
        }

        const BoundaryFactor& bf = shared_boundary_factor(c, beta, theta);
        const Moments s = boundary_moments(t);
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
    EvaluationContext& c = context();
    return memo_canon(c, SLOT_D2ZETA_B_DBETATHETA, [&] {
        const PowerTables& t = refresh_powers(c.power_tables, beta, theta, steam_type);
        const double b = __b_[0];

        double plain = 0.0;
        for (int mu = first_plain_row; mu <= last_plain_row; ++mu)
            plain += mu * t.beta[mu - 1] * numerator_moments(t, mu).m1;

        double fraction = 0.0;
        for (int mu = first_fraction_row; mu <= last_fraction_row; ++mu) {
            const Moments n = numerator_moments(t, mu);
            const Moments d = denominator_moments(t, mu);
            const double q = fraction_beta_power(t, mu) + d.m0;
            fraction += (mu - 2) / t.beta[mu - 1] * (n.m1 / (q * q) - 2.0 * n.m0 * d.m1 / (q * q * q));
        }

        const BoundaryFactor& bf = shared_boundary_factor(c, beta, theta);
        const Moments s = boundary_moments(t);
        return I1 / beta + b * plain + b * fraction -
               (boundary_exponent + 1.0) * bf.ratio10 *
                   (boundary_exponent * bf.r1 * s.m0 + b * s.m1);
    });
}

} // extern "C"
