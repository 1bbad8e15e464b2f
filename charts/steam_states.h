// States of water and steam as the charts need them, all in SI units
// (Pa, K, J/kg, J/kg/K, m^3/kg): single-phase states from the IFC-67 solvers
// of the library, wet steam on the IAPS 1986 saturation line.
#ifndef VAPLOX_CHARTS_STEAM_STATES_H
#define VAPLOX_CHARTS_STEAM_STATES_H

namespace vaplox::charts {

// Phase classes along a line: the IFC-67 sub-regions 1 to 4, wet steam, or
// outside the domain.
enum class Phase { outside = -1, sub1 = 1, sub2 = 2, sub3 = 3, sub4 = 4, wet = 5 };

struct SteamState {
    double p = 0, T = 0, h = 0, s = 0, v = 0;
    double x = -1; // dryness of wet steam, -1 for single-phase states
    Phase phase = Phase::outside;
    bool ok() const { return phase != Phase::outside; }
};

// Extent of the formulation: 0.01 C to 800 C, from the triple-point pressure
// of the saturation line up to 1000 bar.
struct Domain {
    double T_min, T_max, p_min, p_max;
};
Domain domain();

// Ends of the IAPS 1986 saturation line.
struct SaturationEnds {
    double T_triple, p_triple, T_crit, p_crit;
};
SaturationEnds saturation_ends();

// A state from a given pair of the library (GIVEN_PT, GIVEN_HS, ...), SI values.
SteamState state_from_pair(short pair, double given1, double given2);
SteamState state_pt(double p, double T);

// The sub-region (or outside) at a pressure and temperature, by the IFC-67
// region test; a state exactly on the saturation line counts as wet.
Phase phase_pt(double p, double T);

// Wet steam of dryness x at a saturation temperature or pressure (IAPS 1986);
// not ok() outside the saturation line's range.
SteamState wet_at_temperature(double T, double x);
SteamState wet_at_pressure(double p, double x);

// The IAPS 1986 saturation temperature at a pressure, or a negative value when
// the pressure is not on the saturation line.
double saturation_temperature(double p);

} // namespace vaplox::charts

#endif
