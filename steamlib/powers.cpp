// The power tables shared by the canonical functions of all four sub-regions.
// A burst of calls at one state (a function and all its derivatives) needs the
// same integer powers of beta, theta, theta - 1, chi and of the sub-region's
// auxiliary; they are computed once per state and sub-region and kept here.
#include <cmath>

#include "h2olib.h"

extern "C" {

double pow_beta[9];
double pow_theta[26];
double pow_thetam1[9];
double pow_y[5];
double pow_x[55];
double pow_psiy[33];
double pow_chi[13];

} // extern "C"

namespace {

// Sub-region types of the canonical functions.
constexpr short water_type = 1;   // zeta_a family, auxiliary Y
constexpr short steam_type = 2;   // zeta_b family, auxiliary X
constexpr short psi3_type = 3;    // psi_c family, no auxiliary
constexpr short psi_d_type = 4;   // correction of sub-region 4, auxiliary y

// Highest power kept in each table.
constexpr short beta_top = 8;
constexpr short theta_top = 25;
constexpr short thetam1_top = 8;
constexpr short y_top = 4;
constexpr short x_top = 54;
constexpr short psiy_top = 32;
constexpr short chi_top = 12;

// The arguments and sub-region type of the last fill of each group of tables.
// -2.0 is no state's value, so the first call fills everything.
constexpr double no_argument = -2.0;
constexpr short no_type = -2;

struct RefreshKey {
    double argument = no_argument;
    short type = no_type;

    bool current(double a, short t) const { return a == argument && t == type; }
};

RefreshKey beta_key;
RefreshKey theta_key;
RefreshKey chi_key;

void fill_theta_tables(double theta, short type)
{
    compute_power(pow_theta, theta, 0, theta_top);
    compute_power(pow_thetam1, theta - 1.0, 0, thetam1_top);
    if (type == water_type)
        compute_power(pow_y, zeta_y(theta), 0, y_top);
    else if (type == steam_type)
        compute_power(pow_x, zeta_x(theta), 0, x_top);
    else if (type == psi_d_type)
        compute_power(pow_psiy, psi_y(theta), 0, psiy_top);
}

} // namespace

extern "C" {

void compute_power(double* table, double x, short first, short last)
{
    if (table == nullptr || last < first) return;
    switch (first) {
    case 0: table[0] = 1.0; break;
    case 1: table[0] = x; break;
    case 2: table[0] = x * x; break;
    case 3: table[0] = x * x * x; break;
    case -1: table[0] = 1.0 / x; break;
    case -2: table[0] = 1.0 / (x * x); break;
    case -3: table[0] = 1.0 / (x * x * x); break;
    default: table[0] = std::pow(x, first); break;
    }
    // Repeated multiplication: one product per power instead of a pow call.
    const int count = last - first;
    for (int i = 1; i <= count; ++i) table[i] = table[i - 1] * x;
}

void get_computed_powers(double a, double theta, short type)
{
    double beta;
    double chi;
    if (type == water_type || type == steam_type) {
        if (beta_key.current(a, type) && theta_key.current(theta, type)) return;
        beta = a;
        chi = chi_key.argument;
    } else if (type == psi3_type || type == psi_d_type) {
        if (chi_key.current(a, type) && theta_key.current(theta, type)) return;
        chi = a;
        beta = beta_key.argument;
    } else {
        return; // no sub-region of that number: leave the tables as they are
    }

    if (!beta_key.current(beta, type)) {
        compute_power(pow_beta, beta, 0, beta_top);
        beta_key = {beta, type};
    }
    // The type is part of the key so that the auxiliary table of the caller's
    // own sub-region is current even when the arguments did not change.
    if (!theta_key.current(theta, type)) {
        fill_theta_tables(theta, type);
        theta_key = {theta, type};
    }
    if (!chi_key.current(chi, type)) {
        compute_power(pow_chi, chi, 0, chi_top);
        chi_key = {chi, type};
    }
}

} // extern "C"
