// Internal header of the saturation layer: the IAPS 1986 saturation line and its
// inversions work in SI on their own constants and need only the numerics below.
#ifndef VAPLOX_SATURATION_H
#define VAPLOX_SATURATION_H

#include <optional>

#include "numerics/numerics.h"

namespace iaps86 {

// The critical pressure of the release's equations, Pa.
inline constexpr double critical_pressure = 22064000.0;

// The line at one temperature T in K: every quantity is computed when it is
// first asked for and kept for the other properties of the same state. An
// object belongs to one evaluation; nothing is kept between calls.
class Line {
public:
    explicit Line(double T);

    double pressure();       // p_s, Pa
    double slope();          // dp_s/dT, Pa/K
    double liquid_density(); // rho', kg/m^3
    double vapour_density(); // rho'', kg/m^3
    double alpha();          // J/kg
    double phi();            // J/(kg K)

    double liquid_enthalpy() { return alpha() + T_ / liquid_density() * slope(); }
    double vapour_enthalpy() { return alpha() + T_ / vapour_density() * slope(); }
    double liquid_entropy() { return phi() + slope() / liquid_density(); }
    double vapour_entropy() { return phi() + slope() / vapour_density(); }
    double liquid_energy() { return liquid_enthalpy() - pressure() / liquid_density(); }
    double vapour_energy() { return vapour_enthalpy() - pressure() / vapour_density(); }
    double liquid_volume() { return 1.0 / liquid_density(); }
    double vapour_volume() { return 1.0 / vapour_density(); }
    double evaporation_enthalpy() { return vapour_enthalpy() - liquid_enthalpy(); }
    double evaporation_entropy() { return vapour_entropy() - liquid_entropy(); }

private:
    double reduced_pressure(); // P(tau) = ln(p_s/p_c) T/T_c
    double root_tau();         // tau^(1/2), shared by P and P'

    template <class Compute>
    static double once(std::optional<double>& slot, Compute&& compute)
    {
        if (!slot) slot = compute();
        return *slot;
    }

    double T_, tau_;
    std::optional<double> root_tau_, reduced_, pressure_, slope_, liquid_, vapour_, alpha_, phi_;
};

// The saturation temperature T of a pressure p between the triple-point and
// the critical value, by Newton steps from a fitted start; false when the
// steps do not settle.
bool temperature_of_pressure(double p, double& T);

// The saturation temperature in K of p in Pa, strictly between the
// triple-point and the critical pressure, from a fit of the line's root.
double temperature_of_pressure(double p);

} // namespace iaps86

#endif
