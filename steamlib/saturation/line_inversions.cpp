// Inversions of the IAPS 1986 saturation line: the saturation temperature from
// one saturation property by a root search over the whole line, and built on
// it the saturation pressure from such a property and the saturated-water and
// saturated-steam properties from the pressure. The temperature of a pressure
// comes from a fit of that search's root, with the same outcomes.
//
// The search accepts a value only when the residuals at the two ends of the
// line differ in sign. A value that the line does not reach fails, and so does
// one that it reaches twice on either side of an extremum (h'' and u'' have a
// maximum near 509 K, rho' and v' an extremum near 277 K, the density maximum
// of liquid water): both ends then lie on the same side of it.
#include <algorithm>
#include <cmath>

#include "saturation/saturation.h"

namespace {

double saturation_temperature(brent_function residual, double target)
{
    if (std::isnan(target)) { // no root search can bracket it
        ifc_return = -1;
        return H2O_SAT_T_MAX;
    }
    brentstruct rec{};
    rec.target = target;
    rec.x1 = H2O_SAT_T_MIN;
    rec.x2 = H2O_SAT_T_MAX;
    const double T = brents(residual, &rec);
    ifc_return = static_cast<signed char>(rec.error);
    return T;
}

// The ends of the line: a pressure outside them has no saturation temperature,
// and one equal to an end has that end's temperature exactly.
const double triple_point_pressure = psat_t(H2O_SAT_T_MIN);
const double critical_pressure = psat_t(H2O_SAT_T_MAX);

} // namespace

extern "C" {

// Inside the line the fitted temperature is the root of the whole-line search
// to within its resolution; the ends are the search's exact roots.
double tsat_p(double p)
{
    if (p > triple_point_pressure && p < critical_pressure) {
        ifc_return = 0;
        return std::clamp(iaps86::temperature_of_pressure(p), H2O_SAT_T_MIN, H2O_SAT_T_MAX);
    }
    if (p == triple_point_pressure || p == critical_pressure) {
        ifc_return = 0;
        return p == critical_pressure ? H2O_SAT_T_MAX : H2O_SAT_T_MIN;
    }
    ifc_return = -1; // off the line, NaN included
    return H2O_SAT_T_MAX;
}

// One inversion: its residual, the property at the trial temperature, and
// the search over the whole line.
#define SATURATION_INVERSION(name, of_temperature)                                             \
    double f_tsat_##name(const brentstruct* rec) { return of_temperature(rec->x); }            \
    double tsat_##name(double value) { return saturation_temperature(f_tsat_##name, value); }

double f_tsat_p(const brentstruct* rec) { return psat_t(rec->x); }
SATURATION_INVERSION(rhow, rhosatw_t)
SATURATION_INVERSION(rhos, rhosats_t)
SATURATION_INVERSION(hw, hsatw_t)
SATURATION_INVERSION(hs, hsats_t)
SATURATION_INVERSION(uw, usatw_t)
SATURATION_INVERSION(us, usats_t)
SATURATION_INVERSION(sw, ssatw_t)
SATURATION_INVERSION(ss, ssats_t)
SATURATION_INVERSION(vw, vsatw_t)
SATURATION_INVERSION(vs, vsats_t)
SATURATION_INVERSION(dpdt, dpdtsat_t)
SATURATION_INVERSION(hvap, hvapsat_t)
SATURATION_INVERSION(svap, svapsat_t)
#undef SATURATION_INVERSION

// Pressure from a saturation property. Whatever the search found is evaluated;
// ifc_return stays as the search set it, for the caller to check.
#define PRESSURE_FROM(name)                                                                    \
    double psat_##name(double value) { return psat_t(tsat_##name(value)); }

PRESSURE_FROM(rhow)
PRESSURE_FROM(rhos)
PRESSURE_FROM(hw)
PRESSURE_FROM(hs)
PRESSURE_FROM(uw)
PRESSURE_FROM(us)
PRESSURE_FROM(sw)
PRESSURE_FROM(ss)
PRESSURE_FROM(vw)
PRESSURE_FROM(vs)
PRESSURE_FROM(dpdt)
PRESSURE_FROM(hvap)
PRESSURE_FROM(svap)
#undef PRESSURE_FROM

// A saturation property from the pressure, likewise leaving ifc_return as set.
#define FROM_PRESSURE(property)                                                                \
    double property##_p(double p) { return property##_t(tsat_p(p)); }

FROM_PRESSURE(rhosatw)
FROM_PRESSURE(rhosats)
FROM_PRESSURE(hsatw)
FROM_PRESSURE(hsats)
FROM_PRESSURE(ssatw)
FROM_PRESSURE(ssats)
FROM_PRESSURE(usatw)
FROM_PRESSURE(usats)
FROM_PRESSURE(dpdtsat)
FROM_PRESSURE(vsatw)
FROM_PRESSURE(vsats)
#undef FROM_PRESSURE

} // extern "C"
