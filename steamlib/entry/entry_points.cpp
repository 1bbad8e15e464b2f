// The library's computation entry: h2o_func and the 26 entry points, one per
// given-pair code. Each converts its given values to SI, runs the solver of its
// pair and converts the results into the caller's unit system; and the outcome
// of the calculation, which the thread keeps until its next one.
#include <cmath>

#include "entry/entry.h"

using ifc67::empty_record;
using ifc67::given_pair_indices;

namespace {

using Solver = void (*)(h2ostruct*, computestruct*);

// Solvers of the given-pair codes 0 to 10.
const Solver two_value_solvers[] = {ifc_pt, ifc_ph, ifc_pv, ifc_prho, ifc_ps, ifc_vt,
                                    ifc_rhot, ifc_st, ifc_hs, ifc_xt, ifc_xp};

struct SaturationEntry {
    short given; // property index of the given saturation property
    Solver solver;
};

// Indexed by given-pair code 11 to 25.
const SaturationEntry saturation_entries[] = {
    {H2O_PSAT, ifcs_psat},       {H2O_TSAT, ifcs_tsat},       {H2O_HSATW, ifcs_hsatw},
    {H2O_HSATS, ifcs_hsats},     {H2O_VSATW, ifcs_vsatw},     {H2O_VSATS, ifcs_vsats},
    {H2O_SSATW, ifcs_ssatw},     {H2O_SSATS, ifcs_ssats},     {H2O_USATW, ifcs_usatw},
    {H2O_USATS, ifcs_usats},     {H2O_RHOSATW, ifcs_rhosatw}, {H2O_RHOSATS, ifcs_rhosats},
    {H2O_DPDTSAT, ifcs_dpdtsat}, {H2O_HVAPSAT, ifcs_hvapsat}, {H2O_SVAPSAT, ifcs_svapsat},
};

// A saturation calculation fills the line (C = 0) or not: a temperature off the
// line, or a given value that is no number, lies outside it; an inversion that
// found no temperature, or two, has no solution.
short saturation_outcome(short given, double given_value, double convergence)
{
    if (convergence == 0.0) return H2O_OUTCOME_FOUND;
    if (given == H2O_TSAT || !std::isfinite(given_value)) return H2O_OUTCOME_OUT_OF_DOMAIN;
    return H2O_OUTCOME_NO_SOLUTION;
}

// In SI the solver works on the caller's record itself, which then holds what
// the conversion of a working record would leave in it: the solvers read only
// the given values of the record and, where they find the state, write every
// value they mark computed. Where they find none, every marked value but the
// given ones and R and C is 0, as in an emptied record; R and C are the
// caller's own unless marked.
void run_two_value_si(short type, double given1, double given2, h2ostruct* rec, computestruct* cs)
{
    const auto& pair = given_pair_indices[type];
    const double caller_region = rec->prop[H2O_REG], caller_convergence = rec->prop[H2O_CONV];
    rec->prop[pair.first] = given1;
    rec->prop[pair.second] = given2;
    rec->prop[H2O_CONV] = 0.0; // a solver that found the state leaves it so
    two_value_solvers[type](rec, cs);
    const double convergence = rec->prop[H2O_CONV];
    ifc67::record_outcome(ifc67::two_value_outcome(convergence));
    if (convergence == -1.0) {
        ifc67::for_each_flag(cs->computed, 0, H2O_NPROP - 1, [&](int k) {
            if (k != pair.first && k != pair.second && k != H2O_REG && k != H2O_CONV) rec->prop[k] = 0.0;
        });
    }
    if (!cs->computed[H2O_REG]) rec->prop[H2O_REG] = caller_region;
    if (!cs->computed[H2O_CONV]) rec->prop[H2O_CONV] = caller_convergence;
    if (type == GIVEN_XP && cs->computed[H2O_P]) rec->prop[H2O_P] = given2;
}

void run_two_value(short type, short unitsys, double given1, double given2, h2ostruct* rec,
                   computestruct* cs)
{
    if (unitsys == UNITS_SI) {
        run_two_value_si(type, given1, given2, rec, cs);
        return;
    }
    const auto& pair = given_pair_indices[type];
    h2ostruct local = empty_record();
    local.prop[pair.first] = unit_conv(unitsys, UNITS_SI, pair.first, given1);
    local.prop[pair.second] = unit_conv(unitsys, UNITS_SI, pair.second, given2);
    two_value_solvers[type](&local, cs);
    ifc67::record_outcome(ifc67::two_value_outcome(local.prop[H2O_CONV]));
    short ignored = 0;
    unit_convert_all(UNITS_SI, unitsys, &local, rec, cs, &ignored);
    // (X, p) returns the pressure as it was passed, in any unit system: the
    // round trip through SI may change its last digit.
    if (type == GIVEN_XP && cs->computed[H2O_P]) rec->prop[H2O_P] = given2;
}

void run_saturation(const SaturationEntry& e, short unitsys, double given1, h2ostruct* rec,
                    computestruct* cs)
{
    h2ostruct local = empty_record();
    const double given_si = unit_conv(unitsys, UNITS_SI, e.given, given1);
    local.prop[e.given] = given_si;
    local.prop[H2O_CONV] = -1.0; // set to 0 by the calculation when it fills the line
    e.solver(&local, cs);
    ifc67::record_outcome(saturation_outcome(e.given, given_si, local.prop[H2O_CONV]));
    short ignored = 0;
    unit_convert_all(UNITS_SI, unitsys, &local, rec, cs, &ignored);
}

// An entry point called directly refuses what h2o_func refuses with a status:
// a unit system outside 0 to 3, or no record or request record. Nothing is
// computed, and the call has no outcome.
bool refused(short unitsys, const h2ostruct* rec, const computestruct* cs)
{
    if (unitsys >= UNITS_SI && unitsys <= UNITS_BRIT && rec != nullptr && cs != nullptr) return false;
    ifc67::record_outcome(H2O_OUTCOME_NONE);
    return true;
}

} // namespace

namespace ifc67 {

// Outside the domain the solvers leave region -1; a search that found no state
// marks C = -1 and leaves the region of its last trial.
short two_value_outcome(double convergence)
{
    if (!region_is_valid(ifc_region)) return H2O_OUTCOME_OUT_OF_DOMAIN;
    if (convergence == -1.0) return H2O_OUTCOME_NO_SOLUTION;
    return H2O_OUTCOME_FOUND;
}

void record_outcome(short outcome) { context().last_outcome = static_cast<signed char>(outcome); }

double refuse(short* status, short code)
{
    record_outcome(H2O_OUTCOME_NONE);
    *status = code;
    return 0.0;
}

} // namespace ifc67

extern "C" {

#define TWO_VALUE_ENTRY(name, code)                                                             \
    void _h2o_##name(short unitsys, double given1, double given2, h2ostruct* rec,              \
                     computestruct* cs)                                                        \
    {                                                                                          \
        if (!refused(unitsys, rec, cs)) run_two_value(code, unitsys, given1, given2, rec, cs);  \
    }

TWO_VALUE_ENTRY(pt, GIVEN_PT)
TWO_VALUE_ENTRY(ph, GIVEN_PH)
TWO_VALUE_ENTRY(pv, GIVEN_PV)
TWO_VALUE_ENTRY(prho, GIVEN_PRHO)
TWO_VALUE_ENTRY(ps, GIVEN_PS)
TWO_VALUE_ENTRY(vt, GIVEN_VT)
TWO_VALUE_ENTRY(rhot, GIVEN_RHOT)
TWO_VALUE_ENTRY(st, GIVEN_ST)
TWO_VALUE_ENTRY(hs, GIVEN_HS)
TWO_VALUE_ENTRY(xt, GIVEN_XT)
TWO_VALUE_ENTRY(xp, GIVEN_XP)
#undef TWO_VALUE_ENTRY

#define SATURATION_ENTRY(name, code)                                                            \
    void _h2o_##name(short unitsys, double given1, h2ostruct* rec, computestruct* cs)           \
    {                                                                                          \
        if (!refused(unitsys, rec, cs))                                                        \
            run_saturation(saturation_entries[(code) - GIVEN_PSAT], unitsys, given1, rec, cs);  \
    }

SATURATION_ENTRY(psat, GIVEN_PSAT)
SATURATION_ENTRY(tsat, GIVEN_TSAT)
SATURATION_ENTRY(hsatw, GIVEN_HSATW)
SATURATION_ENTRY(hsats, GIVEN_HSATS)
SATURATION_ENTRY(vsatw, GIVEN_VSATW)
SATURATION_ENTRY(vsats, GIVEN_VSATS)
SATURATION_ENTRY(ssatw, GIVEN_SSATW)
SATURATION_ENTRY(ssats, GIVEN_SSATS)
SATURATION_ENTRY(usatw, GIVEN_USATW)
SATURATION_ENTRY(usats, GIVEN_USATS)
SATURATION_ENTRY(rhosatw, GIVEN_RHOSATW)
SATURATION_ENTRY(rhosats, GIVEN_RHOSATS)
SATURATION_ENTRY(dpdtsat, GIVEN_DPDTSAT)
SATURATION_ENTRY(hvapsat, GIVEN_HVAPSAT)
SATURATION_ENTRY(svapsat, GIVEN_SVAPSAT)
#undef SATURATION_ENTRY

void h2o_func(double given1, double given2, short type, short unitsys, h2ostruct* rec,
              computestruct* cs, short* status)
{
    short own_status;
    status = ifc67::status_word(status, own_status);
    ifc_use_computed = 0;
    if (type < GIVEN_PT || type > GIVEN_SVAPSAT) {
        ifc67::refuse(status, H2O_ERR_TYPE);
        return;
    }
    if (unitsys < UNITS_SI || unitsys > UNITS_BRIT) {
        ifc67::refuse(status, H2O_ERR_UNITS);
        return;
    }
    if (rec == nullptr || cs == nullptr) { // nothing to compute, nowhere to put it
        ifc67::refuse(status, H2O_ERR_INDEX);
        return;
    }
    if (type <= GIVEN_XP)
        run_two_value(type, unitsys, given1, given2, rec, cs);
    else
        run_saturation(saturation_entries[type - GIVEN_PSAT], unitsys, given1, rec, cs);
    ifc_use_computed = 0;
    *status = h2o_outcome() == H2O_OUTCOME_FOUND ? H2O_OK : H2O_ERR_REGION;
}

short h2o_outcome(void) { return ifc67::context().last_outcome; }

} // extern "C"
