// The power tables shared by the canonical functions of all four sub-regions.
// A burst of calls at one state (a function and all its derivatives) needs the
// same integer powers of beta, theta, theta - 1, chi and of the sub-region's
// auxiliary; each table is computed once per argument and kept in the thread's context.
#include <cmath>

#include "formulation/formulation.h"

using namespace ifc67;

namespace {

// Sub-region types of the canonical functions.
constexpr short water_type = POWERS_WATER; // zeta_a family, auxiliary Y
constexpr short steam_type = POWERS_STEAM; // zeta_b family, auxiliary X
constexpr short psi3_type = POWERS_PSI3;   // psi_c family, no auxiliary
constexpr short psi_d_type = POWERS_PSI_D; // correction of sub-region 4, auxiliary y

// Highest power kept in each table.
constexpr short beta_top = 8;
constexpr short theta_top = 25;
constexpr short thetam1_top = 8;
constexpr short y_top = 4;
constexpr short x_top = 54;
constexpr short psiy_top = 32;
constexpr short chi_top = chi_power_top;

void refresh_auxiliary(PowerTables& t, double theta, short type)
{
    if (type == water_type) {
        if (!t.y_key.current(theta)) {
            fill_powers<y_top>(t.y, zeta_y(theta));
            t.y_key.set(theta);
        }
    } else if (type == steam_type) {
        if (!t.x_key.current(theta)) {
            fill_powers<x_top>(t.x, zeta_x(theta));
            t.x_key.set(theta);
        }
    } else if (type == psi_d_type) {
        if (!t.psiy_key.current(theta)) {
            fill_powers<psiy_top>(t.psiy, psi_y(theta));
            t.psiy_key.set(theta);
        }
    }
}

} // namespace

extern "C" {

double* h2o_thread_pow_beta(void) { return pow_beta; }
double* h2o_thread_pow_theta(void) { return pow_theta; }
double* h2o_thread_pow_thetam1(void) { return pow_thetam1; }
double* h2o_thread_pow_y(void) { return pow_y; }
double* h2o_thread_pow_x(void) { return pow_x; }
double* h2o_thread_pow_psiy(void) { return pow_psiy; }
double* h2o_thread_pow_chi(void) { return pow_chi; }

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
    PowerTables& t = power_tables();
    settle_powers(t);
    fill_power_tables(t, a, theta, type);
}

} // extern "C"

namespace ifc67 {

// Each table has a key of its own: the powers of theta and theta - 1 serve
// every sub-region, so a change of sub-region at the same temperature refills
// only the auxiliary table of the new sub-region, and that only when the
// auxiliary was last filled at another temperature.
void fill_power_tables(PowerTables& t, double a, double theta, short type)
{
    double beta;
    double chi;
    if (type == water_type || type == steam_type) {
        beta = a;
        chi = t.chi_key.argument;
    } else if (type == psi3_type || type == psi_d_type) {
        chi = a;
        beta = t.beta_key.argument;
    } else {
        return; // no sub-region of that number: leave the tables as they are
    }

    if (!t.beta_key.current(beta)) {
        fill_powers<beta_top>(t.beta, beta);
        t.beta_key.set(beta);
    }
    if (!t.theta_key.current(theta)) {
        fill_powers<theta_top>(t.theta, theta);
        fill_powers<thetam1_top>(t.thetam1, theta - 1.0);
        t.theta_key.set(theta);
    }
    refresh_auxiliary(t, theta, type);
    if (!t.chi_key.current(chi)) {
        fill_powers<chi_top>(t.chi, chi);
        t.chi_key.set(chi);
    }
}

} // namespace ifc67
