// The state solvers as the library gives them: SI in, SI out. Each reduces
// the given values, runs its pair's worker and converts the results to SI.
#include <initializer_list>

#include "solvers/solvers.h"

using namespace ifc67;

namespace {

using Worker = void (*)(h2ostruct*, computestruct*);

struct GivenValue {
    short index;
    double factor; // SI to reduced
};

constexpr double inv_pvT_c = T_c_over_pv_c;

// The working record of a solver starts empty. A worker that reads only its
// given values and X, and writes every value it marks computed and R and C,
// needs it emptied only where the conversion to SI will read what the worker
// does not write: the values marked before it runs (0, as in an empty record).
enum class WorkingRecord { emptied, for_writing_worker };

void prepare_working_record(h2ostruct& red, WorkingRecord kind, const computestruct* cs)
{
    if (kind == WorkingRecord::emptied) {
        clear_entries(red.prop);
        return;
    }
    for (short k : {IDX_X, IDX_REG, IDX_CONV}) red.prop[k] = 0.0;
    for_each_flag(cs->computed, 0, H2O_NPROP - 1, [&](int k) { red.prop[k] = 0.0; });
}

// Reduces the given values, runs the worker (timed when the computing time is
// requested), converts the results to SI and marks the given values done.
void run_solver(h2ostruct* rec, computestruct* cs, Worker worker, GivenValue g1, GivenValue g2,
                WorkingRecord kind = WorkingRecord::emptied)
{
    const bool from_density = g1.index == IDX_RHO || g2.index == IDX_RHO;
    h2ostruct red;
    prepare_working_record(red, kind, cs);
    for (const GivenValue& g : {g1, g2}) {
        if (g.index == IDX_RHO)
            red.prop[IDX_V] = volume_of_density(rec->prop[IDX_RHO]) * inv_v_c; // solved as a volume
        else
            red.prop[g.index] = rec->prop[g.index] * g.factor;
    }

    const bool timed = cs->compute[IDX_CPU] != 0;
    const ComputingTime time(timed);
    worker(&red, cs);
    if (timed) red.prop[IDX_CPU] = time.seconds();

    if (from_density && cs->compute[IDX_V]) {
        // v and rho are exact reciprocals.
        red.prop[IDX_V] = volume_of_density(rec->prop[IDX_RHO]) * inv_v_c;
        cs->computed[IDX_V] = 1;
    }
    h2o_red_to_si(rec, &red, cs);
    cs->computed[g1.index] = cs->computed[g2.index] = 1;
}

} // namespace

extern "C" {

void ifc_pt(h2ostruct* rec, computestruct* cs)
{
    if (!cs->compute[IDX_CPU] && !any_flag(cs->computed)) {
        evaluate_state_in_si(rec, cs);
        return;
    }
    // ifc_pt_r reads p, T and X and writes every value it marks, R and C.
    run_solver(rec, cs, ifc_pt_r, {IDX_P, inv_p_c}, {IDX_T, inv_T_c}, WorkingRecord::for_writing_worker);
}

void ifc_ph(h2ostruct* rec, computestruct* cs)
{
    run_solver(rec, cs, ifc_ph_r, {IDX_P, inv_p_c}, {IDX_H, inv_pv_c});
}

void ifc_pv(h2ostruct* rec, computestruct* cs)
{
    run_solver(rec, cs, ifc_pv_r, {IDX_P, inv_p_c}, {IDX_V, inv_v_c});
}

void ifc_prho(h2ostruct* rec, computestruct* cs)
{
    run_solver(rec, cs, ifc_pv_r, {IDX_P, inv_p_c}, {IDX_RHO, 1.0});
}

void ifc_ps(h2ostruct* rec, computestruct* cs)
{
    run_solver(rec, cs, ifc_ps_r, {IDX_P, inv_p_c}, {IDX_S, inv_pvT_c});
}

void ifc_vt(h2ostruct* rec, computestruct* cs)
{
    run_solver(rec, cs, ifc_vt_r, {IDX_V, inv_v_c}, {IDX_T, inv_T_c});
}

void ifc_rhot(h2ostruct* rec, computestruct* cs)
{
    run_solver(rec, cs, ifc_vt_r, {IDX_RHO, 1.0}, {IDX_T, inv_T_c});
}

void ifc_st(h2ostruct* rec, computestruct* cs)
{
    run_solver(rec, cs, ifc_st_r, {IDX_S, inv_pvT_c}, {IDX_T, inv_T_c});
}

void ifc_hs(h2ostruct* rec, computestruct* cs)
{
    run_solver(rec, cs, ifc_hs_r, {IDX_S, inv_pvT_c}, {IDX_H, inv_pv_c});
}

// The dryness passes through unreduced. Of the state's temperature and pressure
// only the given one is marked when no state was found, so that no unset value
// is handed on.
void ifc_xt(h2ostruct* rec, computestruct* cs)
{
    run_solver(rec, cs, ifc_xt_r, {IDX_T, inv_T_c}, {IDX_X, 1.0});
    const bool valid = region_is_valid(ifc_region);
    cs->computed[IDX_P] = valid ? 1 : 0;
}

void ifc_xp(h2ostruct* rec, computestruct* cs)
{
    const double given_p = rec->prop[IDX_P];
    run_solver(rec, cs, ifc_xp_r, {IDX_P, inv_p_c}, {IDX_X, 1.0});
    const bool valid = region_is_valid(ifc_region);
    rec->prop[IDX_P] = given_p; // the given pressure is returned as it was passed
    cs->computed[IDX_T] = valid ? 1 : 0;
}

} // extern "C"
