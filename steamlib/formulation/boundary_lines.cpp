// The two boundary curves of IFC-67 in reduced variables: the saturation line
// (K function) with its slope and inverse, and the sub-region 2/3 boundary
// (L function) with its inverse and derivatives.
#include <array>
#include <cmath>

#include "formulation/formulation.h"

using namespace ifc67;

extern "C" {

// K-function coefficients k1..k9 of IFC-67 (slot 0 unused).
const double __k[10] = {
    0.0,
    -7.691234564,
    -2.608023696e1,
    -1.681706546e2,
    6.423285504e1,
    -1.189646225e2,
    4.167117320,
    2.097506760e1,
    1.0e9,
    6.0,
};

} // extern "C"

namespace {

// L-function coefficients of IFC-67, carried to 17 digits so that the line meets
// the saturation point at 350 C and 1000 bar at 590 C.
constexpr double L0 = 15.743733271560751;
constexpr double L1 = -34.170619784891244;
constexpr double L2 = 19.313807072021667;
constexpr double two_L2 = 38.627614144043335;
constexpr double L_vertex = 0.8846163694570459;    // -L1 / (2 L2)
constexpr double L_vertex_sq = 0.7825461211113647; // its square

} // namespace

namespace {

// The parts of the K function, beta_K = exp(n / (theta d1) - u / d2) with
// u = 1 - theta: the polynomial n and the two denominators.
struct KParts {
    double u, n, d1, d2;
};

KParts k_parts(double theta)
{
    const double* k = __k;
    const double u = 1.0 - theta;
    return {u, u * (k[1] + u * (k[2] + u * (k[3] + u * (k[4] + u * k[5])))),
            1.0 + k[6] * u + k[7] * u * u, k[8] * u * u + k[9]};
}

double exponent_of(const KParts& kp, double theta) { return kp.n / theta / kp.d1 - kp.u / kp.d2; }

} // namespace

namespace ifc67 {

double beta_k_fresh(double theta) { return std::exp(exponent_of(k_parts(theta), theta)); }

} // namespace ifc67

namespace {

// The exponent E of the K function, beta_K = exp(E), with its slope dE/dtheta.
struct KExponent {
    double e, de;
};

KExponent k_exponent(double theta)
{
    const double* k = __k;
    const KParts kp = k_parts(theta);
    const double u = kp.u, n = kp.n, d1 = kp.d1, d2 = kp.d2;
    const double u2 = u * u;
    const double dn =
        -(k[1] + 2.0 * k[2] * u + 3.0 * k[3] * u2 + 4.0 * k[4] * u2 * u + 5.0 * k[5] * u2 * u2);
    const double dd1 = -k[6] - 2.0 * k[7] * u;
    const double de = dn / (theta * d1) - n / (theta * theta * d1) - n * dd1 / (theta * d1 * d1) +
                      1.0 / d2 - 2.0 * k[8] * u2 / (d2 * d2);
    return {exponent_of(kp, theta), de};
}

// The triple-point end of the line: between it and the critical point every
// pressure has one saturation temperature.
const double beta_k_triple = beta_k_fresh(theta_min);

// The K function at the nodes of an even grid of theta from theta_min to 1,
// made once from the function itself. beta_K rises with theta, so between two
// nodes it lies between their values; a pressure clear of both by the margin
// lies on one side of the line whatever the rounding of the function.
constexpr int k_bracket_steps = 1024;
constexpr double k_bracket_step = (1.0 - theta_min) / k_bracket_steps;
constexpr double k_bracket_inv_step = k_bracket_steps / (1.0 - theta_min);
// Relative: far above the rounding of the K function and of the node index.
constexpr double k_bracket_margin = 1e-9;

struct KBrackets {
    std::array<double, k_bracket_steps + 1> below, above; // node values widened by the margin
};

KBrackets make_k_brackets()
{
    KBrackets b{};
    for (int i = 0; i <= k_bracket_steps; ++i) {
        const double beta = beta_k_fresh(theta_min + i * k_bracket_step);
        b.below[i] = beta * (1.0 - k_bracket_margin);
        b.above[i] = beta * (1.0 + k_bracket_margin);
    }
    return b;
}

const KBrackets k_brackets = make_k_brackets();

} // namespace

namespace ifc67 {

int side_of_k_line(double beta, double theta)
{
    const double steps = (theta - theta_min) * k_bracket_inv_step;
    if (!(steps >= 0.0 && steps < k_bracket_steps)) return 0; // NaN or off the grid
    const int i = static_cast<int>(steps);
    if (beta < k_brackets.below[i]) return -1;
    if (beta > k_brackets.above[i + 1]) return 1;
    return 0;
}

} // namespace ifc67

extern "C" {

double beta_k(double theta)
{
    return memo_canon(SLOT_BETA_K, [&] { return beta_k_fresh(theta); });
}

double dbeta_k_dtheta(double theta)
{
    return memo_canon(SLOT_DBETA_K_DTHETA, [&] { return beta_k(theta) * k_exponent(theta).de; });
}

double f_theta_k(const brentstruct* rec)
{
    delete_computed(0, SLOT_BETA_K);
    return beta_k(rec->x);
}

// Inside the line the fitted root is the root of the whole-line search to
// within its resolution; the K function's slot is left as the search leaves
// it, at the temperature found. The ends and anything outside take the search.
double theta_k(double beta)
{
    return memo_canon(SLOT_THETA_K, [&] {
        if (beta > beta_k_triple && beta < 1.0) {
            const double theta = std::fmin(std::fmax(theta_k_fitted(beta), theta_min), 1.0);
            delete_computed(0, SLOT_BETA_K);
            beta_k(theta);
            return theta;
        }
        brentstruct rec{};
        rec.target = beta;
        rec.x1 = theta_min;
        rec.x2 = 1.0;
        return brents(f_theta_k, &rec);
    });
}

double beta_l(double theta) { return theta * (theta * L2 + L1) + L0; }

double theta_l(double beta) { return std::sqrt(L_vertex_sq - (L0 - beta) / L2) + L_vertex; }

double dbeta_l_dtheta(double theta) { return two_L2 * theta + L1; }

double d2beta_l_dtheta2(void) { return two_L2; }

} // extern "C"
