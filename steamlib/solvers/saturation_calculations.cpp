// Saturation calculations: from one given property of the saturation line,
// the saturation temperature and every requested property of the line there.
// They work in SI on the IAPS 1986 equations; nothing is reduced, and neither
// the region entry nor ifc_region is touched.

#include "solvers/solvers.h"

namespace {

using iaps86::Line;
using Inversion = double (*)(double);

struct LineProperty {
    short index;
    double (Line::*at)();
};

// The saturation block of the record, in index order; the temperature is the
// argument, not a result. The properties of one state share one Line.
constexpr LineProperty line_properties[] = {
    {H2O_PSAT, &Line::pressure},
    {H2O_RHOSATW, &Line::liquid_density},
    {H2O_RHOSATS, &Line::vapour_density},
    {H2O_HSATW, &Line::liquid_enthalpy},
    {H2O_HSATS, &Line::vapour_enthalpy},
    {H2O_SSATW, &Line::liquid_entropy},
    {H2O_SSATS, &Line::vapour_entropy},
    {H2O_USATW, &Line::liquid_energy},
    {H2O_USATS, &Line::vapour_energy},
    {H2O_VSATW, &Line::liquid_volume},
    {H2O_VSATS, &Line::vapour_volume},
    {H2O_HVAPSAT, &Line::evaporation_enthalpy},
    {H2O_SVAPSAT, &Line::evaporation_entropy},
    {H2O_DPDTSAT, &Line::slope},
};

// A temperature converted from Celsius or Fahrenheit misses an end of the line
// by a few units in the last place (0.01 C becomes 273.15999999999997 K); such
// a value is taken as the end itself (the library's limit tolerance). Above
// T_c the equations have no value.

// Brings T onto the line if it lies on it or within the tolerance of an end;
// false for any other T, NaN included.
bool onto_line(double& T)
{
    if (!(ifc67::at_or_above(T, H2O_SAT_T_MIN) && ifc67::at_or_below(T, H2O_SAT_T_MAX)))
        return false;
    if (T < H2O_SAT_T_MIN) T = H2O_SAT_T_MIN;
    if (T > H2O_SAT_T_MAX) T = H2O_SAT_T_MAX;
    return true;
}

// Processor time of one calculation, read only when the caller asked for it.
class ProcessorTime {
public:
    explicit ProcessorTime(const computestruct* cs)
        : wanted_(cs->compute[H2O_CPU] != 0), time_(wanted_)
    {
    }
    void write(h2ostruct* rec) const
    {
        if (wanted_) rec->prop[H2O_CPU] = time_.seconds();
    }

private:
    bool wanted_;
    ifc67::ComputingTime time_;
};

// The temperature of the given property, then the line there. On a failed
// search nothing is filled and no flag is set; the record says so in C.
void from_given(short given, Inversion inversion, h2ostruct* rec, computestruct* cs)
{
    const ProcessorTime timer(cs);
    const double T = inversion(rec->prop[given]);
    if (ifc_return == 0) {
        rec->prop[H2O_TSAT] = T;
        ifcs_t(rec, cs);
        cs->computed[H2O_TSAT] = 1;
        cs->computed[given] = 1;
    } else {
        rec->prop[H2O_CONV] = -1.0;
    }
    timer.write(rec);
}

} // namespace

extern "C" {

void ifcs_t(h2ostruct* rec, computestruct* cs)
{
    double T = rec->prop[H2O_TSAT];
    if (!onto_line(T)) {
        rec->prop[H2O_CONV] = -1.0;
        return;
    }
    rec->prop[H2O_TSAT] = T;
    rec->prop[H2O_CONV] = 0.0;
    Line line(T);
    for (const LineProperty& lp : line_properties) {
        if (!cs->compute[lp.index]) continue;
        rec->prop[lp.index] = (line.*lp.at)();
        cs->computed[lp.index] = 1;
    }
    if (cs->compute[H2O_CPU]) cs->computed[H2O_CPU] = 1;
}

void ifcs_tsat(h2ostruct* rec, computestruct* cs)
{
    const ProcessorTime timer(cs);
    ifcs_t(rec, cs);
    timer.write(rec);
    cs->computed[H2O_TSAT] = 1;
}

void ifcs_psat(h2ostruct* rec, computestruct* cs) { from_given(H2O_PSAT, tsat_p, rec, cs); }
void ifcs_rhosatw(h2ostruct* rec, computestruct* cs) { from_given(H2O_RHOSATW, tsat_rhow, rec, cs); }
void ifcs_rhosats(h2ostruct* rec, computestruct* cs) { from_given(H2O_RHOSATS, tsat_rhos, rec, cs); }
void ifcs_hsatw(h2ostruct* rec, computestruct* cs) { from_given(H2O_HSATW, tsat_hw, rec, cs); }
void ifcs_hsats(h2ostruct* rec, computestruct* cs) { from_given(H2O_HSATS, tsat_hs, rec, cs); }
void ifcs_ssatw(h2ostruct* rec, computestruct* cs) { from_given(H2O_SSATW, tsat_sw, rec, cs); }
void ifcs_ssats(h2ostruct* rec, computestruct* cs) { from_given(H2O_SSATS, tsat_ss, rec, cs); }
void ifcs_usatw(h2ostruct* rec, computestruct* cs) { from_given(H2O_USATW, tsat_uw, rec, cs); }
void ifcs_usats(h2ostruct* rec, computestruct* cs) { from_given(H2O_USATS, tsat_us, rec, cs); }
void ifcs_vsatw(h2ostruct* rec, computestruct* cs) { from_given(H2O_VSATW, tsat_vw, rec, cs); }
void ifcs_vsats(h2ostruct* rec, computestruct* cs) { from_given(H2O_VSATS, tsat_vs, rec, cs); }
void ifcs_hvapsat(h2ostruct* rec, computestruct* cs) { from_given(H2O_HVAPSAT, tsat_hvap, rec, cs); }
void ifcs_svapsat(h2ostruct* rec, computestruct* cs) { from_given(H2O_SVAPSAT, tsat_svap, rec, cs); }
void ifcs_dpdtsat(h2ostruct* rec, computestruct* cs) { from_given(H2O_DPDTSAT, tsat_dpdt, rec, cs); }

} // extern "C"
