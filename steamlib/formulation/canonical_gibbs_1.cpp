// The canonical equation of IFC-67 for sub-region 1 (compressed water): the
// reduced Gibbs energy zeta_1(beta, theta) with all first and second partial
// derivatives, and its auxiliary functions Y and Z.
//
// The function and its temperature derivative are evaluated together in one
// pass over the terms, which share the powers of beta and theta, the logarithm
// and the one fractional power of Z (both from fitted pieces, formulation.h);
// the pressure derivative, and after it the second derivatives, follow from the
// same terms when one of them is first asked for. Each cached function answers
// from its store slot while the store is being read; otherwise it takes its
// value from the pass at its arguments, which the thread keeps for the
// arguments it was made at, so that the other functions of the same state do
// not repeat it.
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

} // extern "C"

namespace {

// Exponents of the A11 term, written in Y and Z so that no second derivative
// of Z is needed: A11 Z^(12/17) ((17/29) Z - (17/12) Y). Its three powers of Z
// follow from Z^(-5/17) by one product and one quotient.
constexpr double a11_dz_exponent = -5.0 / 17.0; // after one derivative
constexpr double a11_z_factor = 17.0 / 29.0;
constexpr double a11_y_factor = 17.0 / 12.0;
constexpr double a11_sigma_z_factor = 5.0 / 12.0;

// The polynomial A1 .. A10 in theta.
constexpr int water_poly_terms = 10;

// Exponent of theta in Y.
constexpr int y_theta_exponent = -6;

// W = a3 Y^2 - 2 a4 theta + 2 a5 beta, the radicand of the auxiliary Z.
double z_radicand(double beta, double theta, double y)
{
    const double* a = __a;
    return a[3] * y * y - 2.0 * a[4] * theta + 2.0 * a[5] * beta;
}

// Y and Y' with theta^-6 and theta^-7 from one quotient (WaterY); Y'' takes
// theta^-8 from theta^-7.
WaterY y_values(double theta)
{
    const double* a = __a;
    const double t2 = theta * theta;
    const double inv6 = 1.0 / (t2 * t2 * t2);
    const double inv7 = inv6 / theta;
    return {1.0 - a[1] * t2 - a[2] * inv6, -2.0 * a[1] * theta - y_theta_exponent * a[2] * inv7,
            inv7};
}

double y_second_derivative(double theta, double inv7)
{
    const double* a = __a;
    const double inv8 = inv7 / theta;
    return -2.0 * a[1] - y_theta_exponent * (y_theta_exponent - 1) * a[2] * inv8;
}

// theta^0 .. theta^22, one product after another. Each stage of the pass makes
// them again rather than keeping them with the terms: the products cost less
// than storing and reloading them, and they come out the same.
using ThetaPowers = double[23];

void theta_powers(double theta, ThetaPowers& tp)
{
    tp[0] = 1.0;
#pragma GCC unroll 22
    for (int k = 1; k <= 22; ++k) tp[k] = tp[k - 1] * theta;
}

void fill_water_terms(WaterTerms& w, const ThetaPowers& tp, double beta, double theta)
{
    const double* A = __aa;
    const double* a = __a;
    w.beta = beta;
    w.theta = theta;

    // The longest chain first, so that the other terms are made while its
    // quotient, root and power are under way.
    w.yv = y_values(theta);
    const double y = w.yv.y, dy = w.yv.dy;
    w.root_w = std::sqrt(z_radicand(beta, theta, y));
    w.z = y + w.root_w;
    w.z_m5 = z_power_5_17(w.z);

    w.b2 = beta * beta;
    w.b3 = w.b2 * beta;
    w.b4 = w.b3 * beta;
    w.ln_theta = ln_theta(theta);

    const double d = a[6] - theta;
    const double d2 = d * d, d4 = d2 * d2;
    w.d8 = d4 * d4;
    w.d9 = w.d8 * d;
    w.d10 = w.d9 * d;
    w.q = 1.0 / (a[10] + beta);
    const double q3 = w.q * w.q * w.q;
    w.q4 = q3 * w.q;

    w.a7_term = a[7] + tp[19];
    w.a8_term = a[8] + tp[11];
    w.b_poly = A[17] * beta + A[18] * w.b2 + A[19] * w.b3;
    w.a20_beta = q3 + a[11] * beta;
    w.f_bracket = (a11_sigma_z_factor * w.z - (a[3] - 1.0) * y) * dy + a[4];
}

// zeta and its temperature derivative from the shared terms.
void function_and_entropy(const WaterTerms& w, const ThetaPowers& tp, WaterValues& v)
{
    const double* A = __aa;
    const double* a = __a;
    const double beta = w.beta, theta = w.theta;
    const double b3 = w.b3, b4 = w.b4, y = w.yv.y;
    const double z = w.z, z_m5 = w.z_m5, z_12 = z * z_m5; // Z^(12/17)
    const double a7_term = w.a7_term, a8_term = w.a8_term;

    // The theta polynomial and its first derivative, by Horner.
    double poly = A[water_poly_terms];
    double dpoly = (water_poly_terms - 1) * A[water_poly_terms];
    for (int nu = water_poly_terms - 1; nu >= 1; --nu) {
        poly = poly * theta + A[nu];
        if (nu >= 2) dpoly = dpoly * theta + (nu - 1) * A[nu];
    }

    v.zeta = A[0] * theta * (1.0 - w.ln_theta) + poly +
             A[11] * z_12 * (a11_z_factor * z - a11_y_factor * y) +
             beta * (A[12] + A[13] * theta + A[14] * tp[2] + A[15] * w.d10 + A[16] / a7_term) -
             w.b_poly / a8_term - A[20] * tp[18] * (a[9] + tp[2]) * w.a20_beta +
             A[21] * (a[12] - theta) * b3 + A[22] * b4 / tp[20];

    const double sigma =
        A[0] * w.ln_theta - dpoly + A[11] * z_m5 * w.f_bracket +
        beta * (10.0 * A[15] * w.d9 - A[13] - 2.0 * A[14] * theta +
                19.0 * A[16] * tp[18] / (a7_term * a7_term)) -
        11.0 * tp[10] * w.b_poly / (a8_term * a8_term) +
        A[20] * tp[17] * (18.0 * a[9] + 20.0 * tp[2]) * w.a20_beta + A[21] * b3 +
        20.0 * A[22] * b4 / tp[21];
    v.dtheta = -sigma;
}

// The pressure derivative, the reduced volume, from the shared terms, with the
// pressure derivatives of two of them, which the second derivatives take too.
void pressure_derivative(WaterTerms& w, WaterValues& v)
{
    const double* A = __aa;
    const double* a = __a;
    const double beta = w.beta, theta = w.theta;
    ThetaPowers tp;
    theta_powers(theta, tp);
    w.db_poly = A[17] + 2.0 * A[18] * beta + 3.0 * A[19] * w.b2;
    w.da20_beta = -3.0 * w.q4 + a[11];
    v.dbeta = A[11] * a[5] * w.z_m5 + A[12] + A[13] * theta + A[14] * tp[2] + A[15] * w.d10 +
              A[16] / w.a7_term - w.db_poly / w.a8_term -
              A[20] * tp[18] * (a[9] + tp[2]) * w.da20_beta +
              3.0 * A[21] * (a[12] - theta) * w.b2 + 4.0 * A[22] * w.b3 / tp[20];
}

// The second derivatives from the shared terms, with what only they need.
void second_derivatives(const WaterTerms& w, WaterValues& v)
{
    const double* A = __aa;
    const double* a = __a;
    const double beta = w.beta, theta = w.theta;
    ThetaPowers tp;
    theta_powers(theta, tp);
    const double b2 = w.b2, b4 = w.b4;
    const double y = w.yv.y, dy = w.yv.dy, d2y = y_second_derivative(theta, w.yv.inv7);
    const double z = w.z, z_m5 = w.z_m5;
    const double a7_term = w.a7_term, a8_term = w.a8_term;

    const double dz_dbeta = a[5] / w.root_w;
    const double dz_dtheta = dy + (a[3] * y * dy - a[4]) / w.root_w;
    const double z_m22 = z_m5 / z; // Z^(-22/17)
    const double q5 = w.q4 * w.q;

    // dF/dtheta of the A11 entropy bracket.
    const double df_bracket = (a11_sigma_z_factor * dz_dtheta - (a[3] - 1.0) * dy) * dy +
                              (a11_sigma_z_factor * z - (a[3] - 1.0) * y) * d2y;

    double d2poly = (water_poly_terms - 1) * (water_poly_terms - 2) * A[water_poly_terms];
    for (int nu = water_poly_terms - 1; nu >= 3; --nu)
        d2poly = d2poly * theta + (nu - 1) * (nu - 2) * A[nu];

    v.dbeta2 = A[11] * a[5] * a11_dz_exponent * z_m22 * dz_dbeta -
               (2.0 * A[18] + 3.0 * 2.0 * A[19] * beta) / a8_term -
               A[20] * tp[18] * (a[9] + tp[2]) * 3.0 * 4.0 * q5 +
               3.0 * 2.0 * A[21] * (a[12] - theta) * beta + 4.0 * 3.0 * A[22] * b2 / tp[20];

    const double a11_dsigma =
        A[11] * (a11_dz_exponent * z_m22 * dz_dtheta * w.f_bracket + z_m5 * df_bracket);
    const double dsigma =
        A[0] / theta - d2poly + a11_dsigma +
        beta * (-10.0 * 9.0 * A[15] * w.d8 - 2.0 * A[14] +
                19.0 * A[16] *
                    (18.0 * tp[17] / (a7_term * a7_term) -
                     2.0 * 19.0 * tp[18] * tp[18] / (a7_term * a7_term * a7_term))) -
        w.b_poly * (11.0 * 10.0 * tp[9] / (a8_term * a8_term) -
                    2.0 * 11.0 * 11.0 * tp[20] / (a8_term * a8_term * a8_term)) +
        A[20] * (18.0 * 17.0 * a[9] * tp[16] + 20.0 * 19.0 * tp[18]) * w.a20_beta -
        20.0 * 21.0 * A[22] * b4 / tp[22];
    v.dtheta2 = -dsigma;

    v.dbetatheta = A[11] * a[5] * a11_dz_exponent * z_m22 * dz_dtheta + A[13] +
                   2.0 * A[14] * theta - 10.0 * A[15] * w.d9 -
                   19.0 * A[16] * tp[18] / (a7_term * a7_term) +
                   11.0 * tp[10] * w.db_poly / (a8_term * a8_term) -
                   A[20] * (18.0 * a[9] * tp[17] + 20.0 * tp[19]) * w.da20_beta -
                   3.0 * A[21] * b2 - 4.0 * 20.0 * A[22] * w.b3 / tp[21];
}

// What a value of the pass needs beyond the function and its temperature
// derivative, which every value of the pass comes with.
enum class Stage { first, volume, second };

// The last pass of this thread (WaterMemo) brought to its arguments: the
// function and its temperature derivative are made together (g, h and s), the
// pressure derivative when it is asked for (v, u), the second derivatives,
// which take terms of the pressure derivative, when one of them is. The
// family's functions at the same state share it, and any other state makes a
// new one.
const WaterValues& water_at(WaterMemo& m, double beta, double theta, Stage stage)
{
    if (!m.valid || !same_bits(m.terms.beta, beta) || !same_bits(m.terms.theta, theta)) {
        ThetaPowers tp;
        theta_powers(theta, tp);
        fill_water_terms(m.terms, tp, beta, theta);
        function_and_entropy(m.terms, tp, m.values);
        m.valid = true;
        m.volume = false;
        m.second = false;
    }
    if (stage != Stage::first && !m.volume) {
        pressure_derivative(m.terms, m.values);
        m.volume = true;
    }
    if (stage == Stage::second && !m.second) {
        second_derivatives(m.terms, m.values);
        m.second = true;
    }
    return m.values;
}

// The store protocol around one value of the pass; the power tables are
// brought to the state as every canonical function does, when they are next
// read. The thread's context is looked up once for both.
template <Stage S, class Pick>
double water_function(short slot, double beta, double theta, Pick&& pick)
{
    EvaluationContext& c = context();
    return memo_canon(c, slot, [&] {
        defer_water_powers(c.power_tables, beta, theta);
        return pick(water_at(c.water_memo, beta, theta, S));
    });
}

} // namespace

extern "C" {

// ---------------------------------------------------------------------------
// Auxiliaries (not cached: cheap, and called with varying arguments)
// ---------------------------------------------------------------------------

double zeta_y(double theta) { return y_values(theta).y; }

double dzeta_y_dtheta(double theta) { return y_values(theta).dy; }

double d2zeta_y_dtheta2(double theta) { return y_second_derivative(theta, y_values(theta).inv7); }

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
    const WaterY yv = y_values(theta);
    return yv.dy + (a[3] * yv.y * yv.dy - a[4]) / std::sqrt(z_radicand(beta, theta, yv.y));
}

// ---------------------------------------------------------------------------
// Sub-region 1
// ---------------------------------------------------------------------------

double zeta_a(double beta, double theta)
{
    return water_function<Stage::first>(SLOT_ZETA_A, beta, theta, [](const WaterValues& w) { return w.zeta; });
}

// The reduced volume of IFC-67 sub-region 1.
double dzeta_a_dbeta(double beta, double theta)
{
    return water_function<Stage::volume>(SLOT_DZETA_A_DBETA, beta, theta,
                          [](const WaterValues& w) { return w.dbeta; });
}

// Minus the reduced entropy of IFC-67 sub-region 1.
double dzeta_a_dtheta(double beta, double theta)
{
    return water_function<Stage::first>(SLOT_DZETA_A_DTHETA, beta, theta,
                          [](const WaterValues& w) { return w.dtheta; });
}

double d2zeta_a_dbeta2(double beta, double theta)
{
    return water_function<Stage::second>(SLOT_D2ZETA_A_DBETA2, beta, theta,
                          [](const WaterValues& w) { return w.dbeta2; });
}

double d2zeta_a_dtheta2(double beta, double theta)
{
    return water_function<Stage::second>(SLOT_D2ZETA_A_DTHETA2, beta, theta,
                          [](const WaterValues& w) { return w.dtheta2; });
}

double d2zeta_a_dbetatheta(double beta, double theta)
{
    return water_function<Stage::second>(SLOT_D2ZETA_A_DBETATHETA, beta, theta,
                          [](const WaterValues& w) { return w.dbetatheta; });
}

} // extern "C"
