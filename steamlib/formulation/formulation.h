// Internal header of the IFC-67 formulation layer: the reference values, the
// reduced domain limits, the power tables of the canonical functions and the
// volume searches of sub-regions 3 and 4.
#ifndef VAPLOX_FORMULATION_H
#define VAPLOX_FORMULATION_H

#include "numerics/numerics.h"

namespace ifc67 {

inline constexpr double theta_min = reduce_T(T_triple); // 0.01 C, triple point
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

// The power tables of the thread (PowerTables in the units layer): one set per
// thread, in its evaluation context.
inline PowerTables& power_tables() { return context().power_tables; }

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

// The sub-region types of get_computed_powers.
enum PowerType : short { POWERS_WATER = 1, POWERS_STEAM = 2, POWERS_PSI3 = 3, POWERS_PSI_D = 4 };

// True when get_computed_powers(a, theta, type) would leave every table t as it is.
inline bool powers_current(const PowerTables& t, double a, double theta, short type)
{
    if (!t.theta_key.current(theta)) return false;
    switch (type) {
    case POWERS_WATER: return t.beta_key.current(a) && t.y_key.current(theta) && t.chi_key.filled;
    case POWERS_STEAM: return t.beta_key.current(a) && t.x_key.current(theta) && t.chi_key.filled;
    case POWERS_PSI3: return t.chi_key.current(a) && t.beta_key.filled;
    case POWERS_PSI_D: return t.chi_key.current(a) && t.psiy_key.current(theta) && t.beta_key.filled;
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

// The fill of get_computed_powers(a, theta, type) into t, with nothing pending.
void fill_power_tables(PowerTables& t, double a, double theta, short type);

// The tables as if the fill that sub-region 1 left pending had been made when
// it was asked for; every reader of the tables settles it first.
inline void settle_powers(PowerTables& t)
{
    auto& pending = t.water_pending;
    if (!pending.set) return;
    pending.set = false;
    fill_power_tables(t, pending.beta, pending.theta, POWERS_WATER);
}

inline PowerTables& settled_power_tables()
{
    PowerTables& t = power_tables();
    settle_powers(t);
    return t;
}

// get_computed_powers(beta, theta, 1) on the thread's tables t for a caller that
// reads no table. A later pending fill replaces an earlier one: a sub-region 1
// fill sets every table it touches from its own arguments alone.
inline void defer_water_powers(PowerTables& t, double beta, double theta)
{
    t.water_pending = {beta, theta, true};
}

// get_computed_powers on the thread's tables t, with its two usual cases decided
// here: every table current, or (inside a volume search) only the volume new.
inline PowerTables& refresh_powers(PowerTables& t, double a, double theta, short type)
{
    settle_powers(t);
    if (powers_current(t, a, theta, type)) return t;
    const bool helmholtz = type == POWERS_PSI3 || type == POWERS_PSI_D;
    if (helmholtz && t.theta_key.current(theta) && t.beta_key.filled &&
        (type == POWERS_PSI3 || t.psiy_key.current(theta))) {
        fill_powers<chi_power_top>(t.chi, a);
        t.chi_key.set(a);
        return t;
    }
    fill_power_tables(t, a, theta, type);
    return t;
}

inline PowerTables& refresh_powers(double a, double theta, short type)
{
    return refresh_powers(power_tables(), a, theta, type);
}

// -d psi / d chi of sub-region 3, and of sub-region 4 with its correction: the
// reduced pressure at (chi, theta), evaluated directly, without the
// computed-value store, for the volume searches and their residuals. The power
// tables must hold theta: prepare_direct_pressure brings them up to date for
// (chi, theta), as an evaluation of the sub-region's functions leaves them.
void prepare_direct_pressure(double chi, double theta, bool correction);
double direct_pressure_3(double chi, double theta);
double direct_pressure_4(double chi, double theta);

// d beta / d chi of the direct pressures above (-d2 psi / d chi2), for
// Newton's steps on the volume; the same precondition on the power tables.
double direct_pressure_slope_3(double chi, double theta);
double direct_pressure_slope_4(double chi, double theta);

// The Helmholtz function of sub-region 3 or 4 at (chi, theta) with its first
// and (second_order) second partial derivatives, in one pass over the series
// that shares their powers and chi rows, without the computed-value store;
// psi itself only when asked. What is not asked is 0. The values are those of
// the functions one by one.
struct HelmholtzDerivatives {
    double psi, psi_chi, psi_theta, psi_chichi, psi_chitheta, psi_thetatheta;
};
HelmholtzDerivatives helmholtz_derivatives(short subregion, double chi, double theta, bool with_psi,
                                           bool second_order);

// beta_k(theta) as the K function gives it, without the computed-value store.
double beta_k_fresh(double theta);

// Where beta lies against the K function at theta, told from bounds of the
// line without evaluating it: -1 where beta < beta_k_fresh(theta) for certain,
// 1 where beta > beta_k_fresh(theta) for certain, 0 near the line or for theta
// outside theta_min to 1, where only the function itself tells.
int side_of_k_line(double beta, double theta);

// theta_K(beta) for beta strictly between beta_K(theta_min) and 1, from a fit
// of the K function's root, without the computed-value store.
double theta_k_fitted(double beta);

// The two transcendental functions of the sub-region 1 equation, Z^(-5/17) of
// its A11 term and ln(theta), from pieces fitted to them over what the
// sub-region reaches (formulation/water_pieces.cpp), within one unit in the
// last place of the function, as std::pow and std::log are; any other argument
// takes the library function. Inline, so that the pass over the equation takes
// them without a call.
namespace water_pieces {
inline constexpr int z_piece_bits = 5; // 32 pieces to each binary octave of Z
inline constexpr double z_first_piece = 0.3359375;
inline constexpr double z_pieces_end = 2.0;
inline constexpr int theta_piece_bits = 6; // 64 pieces to each binary octave of theta
inline constexpr double theta_first_piece = 0.421875;
inline constexpr double theta_pieces_end = 0.96875;
inline constexpr double z_exponent = -5.0 / 17.0;
extern const std::array<fitted::ShortPiece, 85> z_pieces;
extern const std::array<fitted::ShortPiece, 80> ln_theta_pieces;
} // namespace water_pieces

inline double z_power_5_17(double z)
{
    using namespace water_pieces;
    if (!(z >= z_first_piece && z < z_pieces_end)) return std::pow(z, z_exponent);
    const fitted::OctavePiece at = fitted::octave_piece<z_piece_bits>(z, z_first_piece);
    return fitted::value(z_pieces[at.index], at.t);
}

inline double ln_theta(double theta)
{
    using namespace water_pieces;
    if (!(theta >= theta_first_piece && theta < theta_pieces_end)) return std::log(theta);
    const fitted::OctavePiece at = fitted::octave_piece<theta_piece_bits>(theta, theta_first_piece);
    return fitted::value(ln_theta_pieces[at.index], at.t);
}

// chi_1(beta_max, theta_350): the volume of water at 1000 bar and 350 C, the
// smallest volume of the domain above 350 C.
double smallest_volume_above_350();

// chi_3 (subregion 3) or chi_4 (4) at (beta, theta). A root > 0 is the volume
// of the state found by the caller's own steps at theta: when it lies inside
// the search's bracket and theta needs no clamping to the near-critical
// temperature, it is taken as the search's result, without the search; 0
// asks for the search; volume_by_steps asks for Newton's steps on the
// sub-region's pressure inside the search's bracket, with the search where
// they do not settle or the isotherm is flat.
constexpr double volume_by_steps = -1.0;
double volume_3_or_4(short subregion, double beta, double theta, double root);

} // namespace ifc67

#endif
