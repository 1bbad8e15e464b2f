/*
 * Wraps the steam library so that callers get one kind of state record, whose phase doubles as the
 * success flag. A general solver call handles a given pair of values, while wet steam is mixed
 * from the two saturated values at one temperature; a pressure is first turned into that
 * temperature. A failed request returns a state of phase outside, so callers must test ok() before
 * using its numbers.
 */
#include "steam_states.h"

#include <initializer_list>

#include "h2olib.h"

namespace vaplox::charts {

namespace {

constexpr double kTripleT = 273.16;       // K, 0.01 C
constexpr double kHighestT = 1073.15;     // K, 800 C
constexpr double kHighestP = 1.0e8;       // Pa, 1000 bar

Phase phase_of_region(double region)
{
    // Codes 1 to 4 match the enum values, so the cast is direct; 5 and 6 both become wet.
    const int r = static_cast<int>(region);
    if (r >= 1 && r <= 4) return static_cast<Phase>(r);
    if (r == 5 || r == 6) return Phase::wet;
    return Phase::outside;
}

} // namespace

Domain domain()
{
    return {kTripleT, kHighestT, psat_t(H2O_SAT_T_MIN), kHighestP};
}

SaturationEnds saturation_ends()
{
    return {H2O_SAT_T_MIN, psat_t(H2O_SAT_T_MIN), H2O_SAT_T_MAX, psat_t(H2O_SAT_T_MAX)};
}

SteamState state_from_pair(short pair, double given1, double given2)
{
    h2ostruct rec;
    computestruct cs;
    init_h2ostruct(&rec);
    comp_struct_init(&cs);
    for (short idx : {H2O_P, H2O_T, H2O_H, H2O_S, H2O_V, H2O_X, H2O_REG, H2O_CONV})
        setcompute(&cs, idx);
    short status = 0;
    h2o_func(given1, given2, pair, UNITS_SI, &rec, &cs, &status);
    SteamState st;
    // The state is filled only if the status is good, the convergence entry is zero and the region
    // was really computed; otherwise the default goes back.
    if (status != H2O_OK || rec.prop[H2O_CONV] != 0.0 || !cs.computed[H2O_REG]) return st;
    st.phase = phase_of_region(rec.prop[H2O_REG]);
    if (!st.ok()) return st;
    st.p = rec.prop[H2O_P];
    st.T = rec.prop[H2O_T];
    st.h = rec.prop[H2O_H];
    st.s = rec.prop[H2O_S];
    st.v = rec.prop[H2O_V];
    st.x = st.phase == Phase::wet ? rec.prop[H2O_X] : -1.0;
    return st;
}

SteamState state_pt(double p, double T)
{
    return state_from_pair(GIVEN_PT, p, T);
}

Phase phase_pt(double p, double T)
{
    return phase_of_region(reg_pt(p, T));
}

SteamState wet_at_temperature(double T, double x)
{
    SteamState st;
    // Written as a negated range test so that NaN is refused too.
    if (!(T >= H2O_SAT_T_MIN && T <= H2O_SAT_T_MAX && x >= 0.0 && x <= 1.0)) return st;
    st.T = T;
    st.p = psat_t(T);
    st.x = x;
    // Linear in x: 0 gives the first saturated value, 1 the second, and 0.25 lies a quarter of the
    // way between.
    st.h = hsatw_t(T) + x * (hsats_t(T) - hsatw_t(T));
    st.s = ssatw_t(T) + x * (ssats_t(T) - ssatw_t(T));
    st.v = vsatw_t(T) + x * (vsats_t(T) - vsatw_t(T));
    st.phase = Phase::wet;
    return st;
}

double saturation_temperature(double p)
{
    const SaturationEnds ends = saturation_ends();
    if (!(p >= ends.p_triple && p <= ends.p_crit)) return -1.0;
    // The upper end is answered directly, without asking the solver at the very limit of the line.
    if (p == ends.p_crit) return ends.T_crit;
    const double T = tsat_p(p);
    // The library reports failure of the call above through this variable, so it is checked before
    // T is used.
    return ifc_return == 0 ? T : -1.0;
}

SteamState wet_at_pressure(double p, double x)
{
    const double T = saturation_temperature(p);
    if (T < 0) return {};
    SteamState st = wet_at_temperature(T, x);
    if (st.ok()) st.p = p; // the given pressure, not its round trip through T
    return st;
}

} // namespace vaplox::charts
