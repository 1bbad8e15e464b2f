// Internal header of the IFC-67 formulation layer: the reference values, the
// reduced domain limits, the power tables of the canonical functions and the
// volume searches of sub-regions 3 and 4.
#ifndef VAPLOX_FORMULATION_H
#define VAPLOX_FORMULATION_H

#include "numerics/numerics.h"

namespace ifc67 {

inline constexpr double theta_min = reduce_T(273.16);  // 0.01 C, triple point
inline constexpr double theta_350 = reduce_T(623.15);  // 350 C
inline constexpr double theta_590 = reduce_T(863.15);  // 590 C
inline constexpr double theta_800 = reduce_T(1073.15); // 800 C
inline constexpr double beta_min = 1e-9;
inline constexpr double beta_max = reduce_p(100e6);    // 1000 bar
inline constexpr double beta_triple = 2.763311032e-05; // 611.244 Pa, lowest liquid pressure

// Just below the critical temperature, from 374.149982 C to 374.15 C, the
// tabulated saturated volumes no longer bracket the volume of a state; such
// temperatures are taken at the lower edge of that band.
inline constexpr double near_critical_low_c = 374.149982;
inline constexpr double critical_c = 374.15;
inline constexpr double theta_near_critical = 0.999999972192183; // (374.149982 + 273.15) / T_c
constexpr double celsius_of(double theta) { return T_c * theta - celsius_offset; }

// Regions of a state (ifc_region): the sub-regions 1 to 4 and the wet states 5
// and 6, and the canonical form in which each is handed over: its first
// variable is beta (sub-regions 1 and 2), chi (3 and 4) or the dryness (wet).
enum StateForm : short { FORM_PRESSURE = 0, FORM_VOLUME = 5, FORM_DRYNESS = 9 };
constexpr bool region_is_valid(short region) { return region >= 1 && region <= 6; }
constexpr bool is_gibbs_subregion(short region) { return region == 1 || region == 2; }
constexpr bool is_helmholtz_subregion(short region) { return region == 3 || region == 4; }
constexpr bool is_wet(short region) { return region == 5 || region == 6; }
constexpr bool form_is_known(short form)
{
    return form == FORM_PRESSURE || form == FORM_VOLUME || form == FORM_DRYNESS;
}
// Each region is described by exactly one form.
constexpr bool form_fits_region(short form, short region)
{
    switch (form) {
    case FORM_PRESSURE: return is_gibbs_subregion(region);
    case FORM_VOLUME: return is_helmholtz_subregion(region);
    case FORM_DRYNESS: return is_wet(region);
    default: return false;
    }
}

// The triple-point pressure is published to seven digits, 611.244 Pa, a little
// below beta_triple (611.2444 Pa): the published value still counts as on the line.
inline constexpr double triple_pressure_tolerance = 1e-6;
constexpr bool at_or_above_triple_pressure(double beta)
{
    return beta >= beta_triple * (1.0 - triple_pressure_tolerance);
}

// Property indices of the two given values of the pair codes 0 to 10.
struct GivenPairIndices {
    short first;
    short second;
};
inline constexpr GivenPairIndices given_pair_indices[] = {
    {H2O_P, H2O_T}, {H2O_P, H2O_H}, {H2O_P, H2O_V}, {H2O_P, H2O_RHO}, {H2O_P, H2O_S},
    {H2O_V, H2O_T}, {H2O_RHO, H2O_T}, {H2O_S, H2O_T}, {H2O_H, H2O_S}, {H2O_X, H2O_T},
    {H2O_X, H2O_P},
};

// The argument of the last fill of a power table (get_computed_powers). -2.0 is
// no state's value, and a table that was never filled is filled on its first
// use whatever the argument.
struct PowerKey {
    double argument = -2.0;
    bool filled = false;

    bool current(double a) const { return filled && a == argument; }
    void set(double a)
    {
        argument = a;
        filled = true;
    }
};
// The power tables of the canonical functions with the key of each, one set
// per thread: a table serves every function at its argument and is filled
// again when the argument changes, so no value depends on what ran before.
struct PowerTables {
    double beta[9] = {};
    double theta[26] = {};
    double thetam1[9] = {}; // theta - 1
    double y[5] = {};       // Y(theta) of sub-region 1
    double x[55] = {};      // X(theta) of sub-region 2
    double psiy[33] = {};   // y(theta) of sub-region 4
    double chi[13] = {};
    PowerKey beta_key, chi_key, theta_key; // theta_key keys theta and thetam1
    PowerKey y_key, x_key, psiy_key;
    // Sub-region 1 reads no table: its fill waits here until a reader comes.
    struct {
        double beta = 0.0, theta = 0.0;
        bool set = false;
    } water_pending;
};
extern constinit thread_local PowerTables power_tables;

} // namespace ifc67

// Inside the library the public names of the tables reach the thread's own,
// settled, without the exported accessors; the canonical functions read
// power_tables itself after refresh_powers.
#undef pow_beta
#undef pow_theta
#undef pow_thetam1
#undef pow_y
#undef pow_x
#undef pow_psiy
#undef pow_chi
#define pow_beta (::ifc67::settled_power_tables().beta)
#define pow_theta (::ifc67::settled_power_tables().theta)
#define pow_thetam1 (::ifc67::settled_power_tables().thetam1)
#define pow_y (::ifc67::settled_power_tables().y)
#define pow_x (::ifc67::settled_power_tables().x)
#define pow_psiy (::ifc67::settled_power_tables().psiy)
#define pow_chi (::ifc67::settled_power_tables().chi)

namespace ifc67 {

// A value of two arguments kept for the arguments it was computed at (compared
// bit for bit) and computed again when either changes. Its owner keeps one per
// thread, so that the value served is always the value of the arguments asked.
template <class Value>
struct ArgumentPairMemo {
    double first = 0.0, second = 0.0;
    bool valid = false;
    Value value{};

    template <class Compute>
    const Value& at(double a, double b, Compute&& compute)
    {
        if (!valid || !same_bits(first, a) || !same_bits(second, b)) {
            value = compute();
            first = a;
            second = b;
            valid = true;
        }
        return value;
    }
};

// The sub-region types of get_computed_powers.
enum PowerType : short { POWERS_WATER = 1, POWERS_STEAM = 2, POWERS_PSI3 = 3, POWERS_PSI_D = 4 };

// True when get_computed_powers(a, theta, type) would leave every table as it is.
inline bool powers_current(double a, double theta, short type)
{
    if (!power_tables.theta_key.current(theta)) return false;
    switch (type) {
    case POWERS_WATER:
        return power_tables.beta_key.current(a) && power_tables.y_key.current(theta) && power_tables.chi_key.filled;
    case POWERS_STEAM:
        return power_tables.beta_key.current(a) && power_tables.x_key.current(theta) && power_tables.chi_key.filled;
    case POWERS_PSI3: return power_tables.chi_key.current(a) && power_tables.beta_key.filled;
    case POWERS_PSI_D:
        return power_tables.chi_key.current(a) && power_tables.psiy_key.current(theta) && power_tables.beta_key.filled;
    default: return false;
    }
}

// Fills table[0 .. Top] with x^0 .. x^Top by repeated multiplication, as
// compute_power does, with the length known when compiling. A long table is
// filled in eight interleaved chains, x^i = x^(i-8) x^8 beyond the first
// eight powers, so that its products do not wait for each other; every entry
// depends on its index alone, whatever the length of the table.
template <int Top>
inline void fill_powers(double* table, double x)
{
    constexpr int chains = 8;
    constexpr int head = Top < chains ? Top : chains;
    double power = 1.0;
    table[0] = power;
#pragma GCC unroll 64
    for (int i = 1; i <= head; ++i) {
        power *= x;
        table[i] = power;
    }
    if constexpr (Top > chains) {
        const double step = table[chains];
#pragma GCC unroll 64
        for (int i = chains + 1; i <= Top; ++i) table[i] = table[i - chains] * step;
    }
}

inline constexpr int chi_power_top = 12; // pow_chi holds chi^0 .. chi^12

// The fill of get_computed_powers(a, theta, type), with nothing pending.
void fill_power_tables(double a, double theta, short type);

// The tables as if the fill that sub-region 1 left pending had been made when
// it was asked for; every reader of the tables settles it first.
inline void settle_powers()
{
    auto& pending = power_tables.water_pending;
    if (!pending.set) return;
    pending.set = false;
    fill_power_tables(pending.beta, pending.theta, POWERS_WATER);
}

inline PowerTables& settled_power_tables()
{
    settle_powers();
    return power_tables;
}

// get_computed_powers(beta, theta, 1) for a caller that reads no table. A later
// pending fill replaces an earlier one: a sub-region 1 fill sets every table it
// touches from its own arguments alone.
inline void defer_water_powers(double beta, double theta)
{
    power_tables.water_pending = {beta, theta, true};
}

// get_computed_powers, with its two usual cases decided here: every table
// current, or (inside a volume search) only the volume new.
inline void refresh_powers(double a, double theta, short type)
{
    settle_powers();
    if (powers_current(a, theta, type)) return;
    const bool helmholtz = type == POWERS_PSI3 || type == POWERS_PSI_D;
    if (helmholtz && power_tables.theta_key.current(theta) && power_tables.beta_key.filled &&
        (type == POWERS_PSI3 || power_tables.psiy_key.current(theta))) {
        fill_powers<chi_power_top>(pow_chi, a);
        power_tables.chi_key.set(a);
        return;
    }
    fill_power_tables(a, theta, type);
}

// -d psi / d chi of sub-region 3, and of sub-region 4 with its correction: the
// reduced pressure at (chi, theta), evaluated directly, without the
// computed-value store, for the volume searches and their residuals. The power
// tables must hold theta: prepare_direct_pressure brings them up to date for
// (chi, theta), as an evaluation of the sub-region's functions leaves them.
void prepare_direct_pressure(double chi, double theta, bool correction);
double direct_pressure_3(double chi, double theta);
double direct_pressure_4(double chi, double theta);

// beta_k(theta) as the K function gives it, without the computed-value store.
double beta_k_fresh(double theta);

// chi_1(beta_max, theta_350): the volume of water at 1000 bar and 350 C, the
// smallest volume of the domain above 350 C.
double smallest_volume_above_350();

} // namespace ifc67

#endif
