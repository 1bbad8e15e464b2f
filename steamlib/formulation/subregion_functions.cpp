// Reduced thermodynamic functions of each IFC-67 sub-region built on the
// canonical equations, and the reduced volume of sub-regions 3 and 4 from
// pressure and temperature, bracketed by tabulated saturated volumes.

#include "formulation/formulation.h"

using namespace ifc67;

extern "C" {

// Sub-regions 1 and 2: Gibbs energy zeta(beta, theta).

double gibbs_1(double beta, double theta) { return zeta_a(beta, theta); }
double dgibbs_dbeta_1(double beta, double theta) { return dzeta_a_dbeta(beta, theta); }
double dgibbs_dtheta_1(double beta, double theta) { return dzeta_a_dtheta(beta, theta); }
double d2gibbs_dbeta2_1(double beta, double theta) { return d2zeta_a_dbeta2(beta, theta); }
double d2gibbs_dtheta2_1(double beta, double theta) { return d2zeta_a_dtheta2(beta, theta); }
double d2gibbs_dbetatheta_1(double beta, double theta)
{
    return d2zeta_a_dbetatheta(beta, theta);
}
double helm_1(double beta, double theta)
{
    return gibbs_1(beta, theta) - beta * dgibbs_dbeta_1(beta, theta);
}
double dhelm_dbeta_1(double beta, double theta) { return -beta * d2gibbs_dbeta2_1(beta, theta); }
double dhelm_dtheta_1(double beta, double theta)
{
    return dgibbs_dtheta_1(beta, theta) - beta * d2gibbs_dbetatheta_1(beta, theta);
}
double chi_1(double beta, double theta) { return dgibbs_dbeta_1(beta, theta); }
double sigma_1(double beta, double theta) { return -dgibbs_dtheta_1(beta, theta); }
double epsilon_1(double beta, double theta)
{
    return gibbs_1(beta, theta) + theta * sigma_1(beta, theta);
}
double gamma_1(double beta, double theta)
{
    return epsilon_1(beta, theta) - beta * chi_1(beta, theta);
}

double gibbs_2(double beta, double theta) { return zeta_b(beta, theta); }
double dgibbs_dbeta_2(double beta, double theta) { return dzeta_b_dbeta(beta, theta); }
double dgibbs_dtheta_2(double beta, double theta) { return dzeta_b_dtheta(beta, theta); }
double d2gibbs_dbeta2_2(double beta, double theta) { return d2zeta_b_dbeta2(beta, theta); }
double d2gibbs_dtheta2_2(double beta, double theta) { return d2zeta_b_dtheta2(beta, theta); }
double d2gibbs_dbetatheta_2(double beta, double theta)
{
    return d2zeta_b_dbetatheta(beta, theta);
}
double helm_2(double beta, double theta)
{
    return gibbs_2(beta, theta) - beta * dgibbs_dbeta_2(beta, theta);
}
double dhelm_dbeta_2(double beta, double theta) { return -beta * d2gibbs_dbeta2_2(beta, theta); }
double dhelm_dtheta_2(double beta, double theta)
{
    return dgibbs_dtheta_2(beta, theta) - beta * d2gibbs_dbetatheta_2(beta, theta);
}
double chi_2(double beta, double theta) { return dgibbs_dbeta_2(beta, theta); }
double sigma_2(double beta, double theta) { return -dgibbs_dtheta_2(beta, theta); }
double epsilon_2(double beta, double theta)
{
    return gibbs_2(beta, theta) + theta * sigma_2(beta, theta);
}
double gamma_2(double beta, double theta)
{
    return epsilon_2(beta, theta) - beta * chi_2(beta, theta);
}

// Sub-region 3: Helmholtz energy psi3(chi, theta), in the sub-region 3 slots.

double helm_3(double chi, double theta) { return psi3_c(chi, theta); }
double dhelm_dchi_3(double chi, double theta) { return dpsi3_c_dchi(chi, theta); }
double dhelm_dtheta_3(double chi, double theta) { return dpsi3_c_dtheta(chi, theta); }
double d2helm_dchi2_3(double chi, double theta) { return d2psi3_c_dchi2(chi, theta); }
double d2helm_dtheta2_3(double chi, double theta) { return d2psi3_c_dtheta2(chi, theta); }
double d2helm_dchitheta_3(double chi, double theta) { return d2psi3_c_dchitheta(chi, theta); }
double gibbs_3(double chi, double theta)
{
    return helm_3(chi, theta) - chi * dhelm_dchi_3(chi, theta);
}
double dgibbs_dchi_3(double chi, double theta) { return -chi * d2helm_dchi2_3(chi, theta); }
double dgibbs_dtheta_3(double chi, double theta)
{
    return dhelm_dtheta_3(chi, theta) - chi * d2helm_dchitheta_3(chi, theta);
}
double beta_3(double chi, double theta) { return -dhelm_dchi_3(chi, theta); }
double sigma_3(double chi, double theta) { return -dhelm_dtheta_3(chi, theta); }
double epsilon_3(double chi, double theta)
{
    return helm_3(chi, theta) - chi * dhelm_dchi_3(chi, theta) -
           theta * dhelm_dtheta_3(chi, theta);
}
double gamma_3(double chi, double theta)
{
    return epsilon_3(chi, theta) - chi * beta_3(chi, theta);
}

// Sub-region 4: psi4 = psi3 (in the sub-region 4 slots) + the correction psi_d.

double helm_4(double chi, double theta) { return psi4_c(chi, theta) + psi_d(chi, theta); }
double dhelm_dchi_4(double chi, double theta)
{
    return dpsi4_c_dchi(chi, theta) + dpsi_d_dchi(chi, theta);
}
double dhelm_dtheta_4(double chi, double theta)
{
    return dpsi4_c_dtheta(chi, theta) + dpsi_d_dtheta(chi, theta);
}
double d2helm_dchi2_4(double chi, double theta)
{
    return d2psi4_c_dchi2(chi, theta) + d2psi_d_dchi2(chi, theta);
}
double d2helm_dtheta2_4(double chi, double theta)
{
    return d2psi4_c_dtheta2(chi, theta) + d2psi_d_dtheta2(chi, theta);
}
double d2helm_dchitheta_4(double chi, double theta)
{
    return d2psi4_c_dchitheta(chi, theta) + d2psi_d_dchitheta(chi, theta);
}
double gibbs_4(double chi, double theta)
{
    return helm_4(chi, theta) - chi * dhelm_dchi_4(chi, theta);
}
double dgibbs_dchi_4(double chi, double theta) { return -chi * d2helm_dchi2_4(chi, theta); }
double dgibbs_dtheta_4(double chi, double theta)
{
    return dhelm_dtheta_4(chi, theta) - chi * d2helm_dchitheta_4(chi, theta);
}
double beta_4(double chi, double theta) { return -dhelm_dchi_4(chi, theta); }
double sigma_4(double chi, double theta) { return -dhelm_dtheta_4(chi, theta); }
double epsilon_4(double chi, double theta)
{
    return helm_4(chi, theta) - chi * dhelm_dchi_4(chi, theta) -
           theta * dhelm_dtheta_4(chi, theta);
}
double gamma_4(double chi, double theta)
{
    return epsilon_4(chi, theta) - chi * beta_4(chi, theta);
}

} // extern "C"

namespace {

// Saturated volumes near the critical point (t in C, v in m^3/kg), used only as
// bracket ends of the volume searches.
constexpr int vapour_rows = 28;
constexpr double saturated_vapour[vapour_rows][2] = {
    {349.999, 0.008798}, {351.0, 0.008608}, {352.0, 0.008419}, {353.0, 0.008231},
    {354.0, 0.008044},   {355.0, 0.007858}, {356.0, 0.007673}, {357.0, 0.007489},
    {358.0, 0.007305},   {359.0, 0.007122}, {360.0, 0.006939}, {361.0, 0.006756},
    {362.0, 0.006572},   {363.0, 0.006387}, {364.0, 0.006200}, {365.0, 0.006011},
    {366.0, 0.005818},   {367.0, 0.005620}, {368.0, 0.005415}, {369.0, 0.005200},
    {370.0, 0.004972},   {371.0, 0.004722}, {372.0, 0.004438}, {373.0, 0.004083},
    {374.0, 0.003457},   {374.144, 0.00323343}, {374.149, 0.0031923}, {374.15, 0.00317},
};

constexpr int liquid_rows = 27;
constexpr double saturated_liquid[liquid_rows][2] = {
    {349.999, 0.0017412}, {351.0, 0.0017533}, {352.0, 0.0017662}, {353.0, 0.0017797},
    {354.0, 0.0017938},   {355.0, 0.0018086}, {356.0, 0.0018242}, {357.0, 0.0018407},
    {358.0, 0.0018581},   {359.0, 0.0018765}, {360.0, 0.0018960}, {361.0, 0.0019168},
    {362.0, 0.0019389},   {363.0, 0.0019627}, {364.0, 0.0019883}, {365.0, 0.0020161},
    {366.0, 0.0020465},   {367.0, 0.0020803}, {368.0, 0.0021182}, {369.0, 0.0021619},
    {370.0, 0.0022137},   {371.0, 0.0022779}, {372.0, 0.0023637}, {373.0, 0.0024963},
    {373.995, 0.0028380581941805823}, {374.005, 0.002846906309369063}, {374.15, 0.00317},
};

constexpr double vapour_margin = 1.001;          // widens the L-line end of the bracket
constexpr double liquid_margin = 1.0001;         // widens the tabulated liquid volume
constexpr double liquid_retry_margin = 1e-4;     // second try of a liquid search

double clamp_near_critical(double theta)
{
    if (theta < 1.0) {
        const double t = celsius_of(theta);
        if (t > near_critical_low_c && t <= critical_c) return theta_near_critical;
    }
    return theta;
}

// Runs a search with the store's read flag cleared, so that nothing stored is
// served while the trial volume varies; the caller's flag comes back afterwards.
class StoreReadingOff {
public:
    StoreReadingOff() : saved_(ifc_use_computed) { ifc_use_computed = 0; }
    ~StoreReadingOff() { ifc_use_computed = saved_; }
    StoreReadingOff(const StoreReadingOff&) = delete;
    StoreReadingOff& operator=(const StoreReadingOff&) = delete;

private:
    signed char saved_;
};

// The store protocol of an inverse function, with the result kept only when the
// search converged; sets ifc_return on every path.
template <class Search>
double memo_inverse(short slot, Search&& search)
{
    short status = 0;
    const double value = memo_cander(slot, [&] {
        brentstruct rec{};
        const double root = search(rec);
        status = rec.error;
        return root;
    });
    if (status != 0) delete_computed(1, slot);
    ifc_return = static_cast<signed char>(status);
    return value;
}

void clear_canon_slot(short slot)
{
    h2o_canon_store.filled[slot] = 0;
    h2o_canon_store.value[slot] = 0.0;
}

void clear_chi_derivative_slots(bool with_correction)
{
    clear_canon_slot(SLOT_DPSI3_C_DCHI);
    clear_canon_slot(SLOT_DPSI4_C_DCHI);
    if (with_correction) clear_canon_slot(SLOT_DPSI_D_DCHI);
}

// The volume search of sub-region 3 (Correction = false) or 4: Brent's
// iteration on the reduced pressure of the sub-region, evaluated directly.
// The search is a function of its target, bracket and temperature alone, and a
// solver that found its state evaluates it once more in full, asking for the
// same volume again: the context keeps the last search of each sub-region. The
// power tables are brought up to date for the first trial and left as the last
// trial's evaluation leaves them, holding that trial's volume.
template <bool Correction>
double volume_root(brentstruct* rec)
{
    const double theta = rec->par[0];
    VolumeSearchRecord& last = context().volume_search[Correction ? 1 : 0];
    if (last.answers(rec)) {
        // The search's own traces: the flag of a running search is down again,
        // and the tables hold the last trial volume.
        ifc_fast_iterate = 0;
        if (last.evaluated) prepare_direct_pressure(last.last_chi, theta, Correction);
        rec->x = last.x;
        rec->error = last.error;
        return last.root;
    }
    const brentstruct inputs = *rec;
    bool tables_current = false;
    double last_chi = 0.0;
    const double root = brent_search(
        [&](const brentstruct* r) {
            if (!tables_current) {
                prepare_direct_pressure(r->x, theta, Correction);
                tables_current = true;
            }
            last_chi = r->x;
            return Correction ? direct_pressure_4(r->x, theta) : direct_pressure_3(r->x, theta);
        },
        rec);
    if (tables_current) prepare_direct_pressure(last_chi, theta, Correction);
    last.target = inputs.target;
    last.x1 = inputs.x1;
    last.x2 = inputs.x2;
    last.theta = inputs.par[0];
    last.valid = true;
    last.root = root;
    last.x = rec->x;
    last.error = rec->error;
    last.last_chi = last_chi;
    last.evaluated = tables_current;
    return root;
}

// The searches of chi_3 and chi_4. With the pressure evaluated directly no
// trial writes a chi-derivative slot; the slots are emptied once, when the
// search ends, as the residuals f_chi_3 and f_chi_4 leave them.
double search_chi_3(brentstruct* rec)
{
    const double root = volume_root<false>(rec);
    clear_chi_derivative_slots(false);
    return root;
}

double search_chi_4(brentstruct* rec)
{
    const double root = volume_root<true>(rec);
    clear_chi_derivative_slots(true);
    return root;
}


// The pressures of one sub-region on the isotherm theta, lowest and highest;
// none outside the sub-region's temperatures.
struct PressureRange {
    bool exists;
    double low, high;
};

PressureRange liquid_pressures(double theta)
{
    if (!(at_or_above(theta, theta_min) && at_or_below(theta, theta_350))) return {false, 0.0, 0.0};
    return {true, beta_k_fresh(theta), beta_max};
}

PressureRange steam_pressures(double theta)
{
    if (!(at_or_above(theta, theta_min) && at_or_below(theta, theta_800))) return {false, 0.0, 0.0};
    const double high = theta <= theta_350 ? beta_k_fresh(theta)
                        : theta <= theta_590 ? beta_l(theta)
                                             : beta_max;
    return {true, beta_min, high};
}

// The reduced pressure of the state of a Gibbs sub-region with the reduced
// volume chi at theta: Brent's search on the sub-region's own volume over its
// pressures there, with the store's reading off. The trials leave the volume
// slot of the last one behind; it is emptied, as the volume searches of
// sub-regions 3 and 4 empty theirs.
double search_pressure(brentstruct& rec, double chi, double theta, const PressureRange& range,
                       double (*volume)(double, double), short volume_slot)
{
    if (!range.exists || std::isnan(chi)) {
        rec.error = -1; // no state of the sub-region has this volume here
        return std::nan("");
    }
    const StoreReadingOff reading_off;
    rec.target = chi;
    rec.x1 = range.low;
    rec.x2 = range.high;
    rec.par[0] = theta;
    const double beta = brent_search([&](const brentstruct* r) { return volume(r->x, theta); }, &rec);
    clear_canon_slot(volume_slot);
    return beta;
}

} // namespace

namespace ifc67 {

double smallest_volume_above_350()
{
    // A constant of the formulation, so it is evaluated once; every use leaves
    // it in its store slot as a fresh evaluation of chi_1 would.
    static const double chi = [] {
        const signed char saved = ifc_use_computed;
        ifc_use_computed = 0;
        const double value = chi_1(beta_max, theta_350);
        ifc_use_computed = saved;
        return value;
    }();
    h2o_canon_store.filled[SLOT_DZETA_A_DBETA] = 1;
    h2o_canon_store.value[SLOT_DZETA_A_DBETA] = chi;
    return chi;
}

} // namespace ifc67

namespace {

// The bracket of the volume search of sub-region 3 at the clamped theta:
// from just beyond steam on the L line to the saturated vapour (to water at
// 1000 bar and 350 C above the critical temperature).
void vapour_bracket(brentstruct& rec, double theta)
{
    const double on_l_line = chi_2(beta_l(theta), theta);
    if (theta >= theta_350 && theta < 1.0) {
        rec.x1 = vapour_margin * on_l_line;
        rec.x2 = chi_3_sat(theta);
    } else {
        rec.x1 = theta == 1.0 ? on_l_line : vapour_margin * on_l_line;
        rec.x2 = smallest_volume_above_350();
    }
}

// The volume search of sub-region 4, with its second, wider bracket.
double search_liquid_volume(brentstruct& rec)
{
    const double root = search_chi_4(&rec);
    if (rec.error == 0) return root;
    // The first bracket misses two corners of sub-region 4: just above
    // 350 C near 1000 bar psi4 wants a volume a little below the sub-region 1
    // volume at the bracket end, and at two near-critical table rows the
    // widened liquid volume still falls a hair short of the saturated liquid.
    // A slightly wider bracket finds these states; where it finds nothing,
    // the first search's outcome stands.
    brentstruct wider = rec;
    wider.x1 = rec.x1 * (1.0 + liquid_retry_margin);
    wider.x2 = rec.x2 * (1.0 - liquid_retry_margin);
    const double retried = search_chi_4(&wider);
    if (wider.error != 0) return root;
    rec = wider;
    return retried;
}

// True when chi lies strictly inside the bracket [x1, x2] (either order).
bool strictly_inside(const brentstruct& rec, double chi)
{
    return std::fmin(rec.x1, rec.x2) < chi && chi < std::fmax(rec.x1, rec.x2);
}

constexpr int max_volume_steps = 40;
constexpr double settled_volume_step = 1e-10; // relative; the error after it is of its square
constexpr double flat_isotherm = 1e-2;        // |d beta / d chi| below which the search decides

// True when a step from chi, one end of what is left [low, high], lands beyond
// three quarters of it (geometrically). From the bracket's middle on a
// near-critical isotherm the tangent is nearly flat and the first step lands
// by the far end, from where Newton's steps creep back along the steeply
// bent liquid branch; halving what is left instead starts them closer.
bool thrown_far(double chi, double next, double low, double high)
{
    const double middle = std::sqrt(low * high);
    return chi > middle ? next < std::sqrt(low * middle) : next > std::sqrt(middle * high);
}

// Newton's steps on the pressure of sub-region 3 (Correction = false) or 4
// inside the search's bracket, from its geometric middle. The pressure falls
// as the volume grows, so each iterate's residual rules out one side; a step
// that leaves what is left, a first step thrown to its far end, or a slope
// that is not falling, halves it. The volume once a step settles, or 0 where
// none settles or the isotherm is flat there (the search's root then strays
// with the rounding of the pressure, and the search decides).
template <bool Correction>
double volume_steps(const brentstruct& rec, double& last_chi)
{
    const double target = rec.target;
    const double theta = rec.par[0];
    const double first_low = std::fmin(rec.x1, rec.x2);
    const double first_high = std::fmax(rec.x1, rec.x2);
    double low = first_low;
    double high = first_high;
    double chi = std::sqrt(low * high);
    prepare_direct_pressure(chi, theta, Correction);
    for (int step = 0; step < max_volume_steps; ++step) {
        last_chi = chi;
        const double residual = (Correction ? direct_pressure_4(chi, theta) : direct_pressure_3(chi, theta)) - target;
        const double slope = Correction ? direct_pressure_slope_4(chi, theta) : direct_pressure_slope_3(chi, theta);
        if (residual > 0.0) low = chi;
        else if (residual < 0.0) high = chi;
        const double next = chi - residual / slope;
        // A step below the resolution settles even where it rounds onto the
        // side of the bracket that this iterate has just become.
        const bool settled = slope < 0.0 && std::fabs(next - chi) <= settled_volume_step * chi &&
                             next > first_low && next < first_high;
        if (settled) return std::fabs(slope) >= flat_isotherm ? next : 0.0;
        if (!(slope < 0.0) || !(next > low && next < high) || (step == 0 && thrown_far(chi, next, low, high))) {
            chi = std::sqrt(low * high);
            continue;
        }
        chi = next;
    }
    return 0.0;
}

// The steps above, with the last run of each sub-region kept in the context as
// the searches keep theirs (a solver's full evaluation asks for the same
// volume again); the power tables are left as the steps leave them.
template <bool Correction>
double stepped_volume(const brentstruct& rec)
{
    const double theta = rec.par[0];
    VolumeSearchRecord& last = context().volume_steps[Correction ? 1 : 0];
    if (last.answers(&rec)) {
        prepare_direct_pressure(last.last_chi, theta, Correction);
        return last.root;
    }
    double last_chi = 0.0;
    const double root = volume_steps<Correction>(rec, last_chi);
    prepare_direct_pressure(last_chi, theta, Correction);
    last.target = rec.target;
    last.x1 = rec.x1;
    last.x2 = rec.x2;
    last.theta = theta;
    last.valid = true;
    last.root = root;
    last.last_chi = last_chi;
    return root;
}

// chi_3 (Vapour) or chi_4, each with its own copy of the search.
template <bool Vapour>
double subregion_volume(double beta, double theta, double root)
{
    return memo_inverse(Vapour ? SLOT_CHI_3 : SLOT_CHI_4, [&](brentstruct& rec) {
        const double given_theta = theta;
        theta = clamp_near_critical(theta);
        if (Vapour && theta == 1.0 && beta == 1.0) {
            rec.error = 0;
            return 1.0; // the critical point itself
        }
        const StoreReadingOff reading_off;
        if constexpr (Vapour) {
            vapour_bracket(rec, theta);
        } else {
            rec.x1 = chi_4_sat(theta);
            rec.x2 = smallest_volume_above_350();
        }
        // A root found by the caller at this very temperature inside the
        // first bracket is the one state of the sub-region there, which the
        // search would find to its resolution.
        if (root > 0.0 && theta == given_theta && strictly_inside(rec, root)) {
            rec.error = 0;
            return root;
        }
        rec.target = beta;
        rec.par[0] = theta;
        if (root == ifc67::volume_by_steps && theta == given_theta) {
            const double stepped = stepped_volume<!Vapour>(rec);
            clear_chi_derivative_slots(!Vapour);
            if (stepped > 0.0) {
                rec.error = 0;
                return stepped;
            }
        }
        if constexpr (Vapour) return search_chi_3(&rec);
        else return search_liquid_volume(rec);
    });
}

} // namespace

namespace ifc67 {

double volume_3_or_4(short subregion, double beta, double theta, double root)
{
    return subregion == 3 ? subregion_volume<true>(beta, theta, root) : subregion_volume<false>(beta, theta, root);
}

} // namespace ifc67

extern "C" {

double chi_3_sat(double theta)
{
    short err = 0;
    int hint = 0; // a short table: every hunt starts at its head
    return numdlinpol(saturated_vapour, celsius_of(theta), vapour_rows, &hint, &err) / v_c;
}

double chi_4_sat(double theta)
{
    short err = 0;
    int hint = 0; // a short table: every hunt starts at its head
    return numdlinpol(saturated_liquid, celsius_of(theta), liquid_rows, &hint, &err) *
           liquid_margin / v_c;
}

// Sub-regions 1 and 2: the pressure from volume and temperature.
double beta_1(double chi, double theta)
{
    return memo_inverse(SLOT_BETA_1, [&](brentstruct& rec) {
        return search_pressure(rec, chi, theta, liquid_pressures(theta), chi_1, SLOT_DZETA_A_DBETA);
    });
}

double beta_2(double chi, double theta)
{
    return memo_inverse(SLOT_BETA_2, [&](brentstruct& rec) {
        return search_pressure(rec, chi, theta, steam_pressures(theta), chi_2, SLOT_DZETA_B_DBETA);
    });
}

// The residuals of the volume searches: the reduced pressure at the trial
// volume, evaluated as the searches evaluate it (the same value as beta_3 and
// beta_4 give), with no chi-derivative slot left holding a trial's value.
double f_chi_3(const brentstruct* rec)
{
    prepare_direct_pressure(rec->x, rec->par[0], false);
    const double beta = direct_pressure_3(rec->x, rec->par[0]);
    clear_chi_derivative_slots(false);
    return beta;
}

double f_chi_4(const brentstruct* rec)
{
    prepare_direct_pressure(rec->x, rec->par[0], true);
    const double beta = direct_pressure_4(rec->x, rec->par[0]);
    clear_chi_derivative_slots(true);
    return beta;
}

double chi_3(double beta, double theta) { return subregion_volume<true>(beta, theta, 0.0); }

double chi_4(double beta, double theta) { return subregion_volume<false>(beta, theta, 0.0); }

} // extern "C"
