// The bridge from typed values to one computed state: given values in the
// user's unit system go to the library in SI, and the library's SI results come
// back into the global record `h2o` in the user's unit system, with the
// library's outcome of the computation. This is the only place where the
// calculator asks the library to compute.
#include <array>
#include <cstddef>

#include "vaplox.h"

namespace {

constexpr short PAIR_COUNT = 11;       // the items of the "Water and Steam" pull-down
constexpr short SATURATION_COUNT = 15; // the items of the saturation pull-down

constexpr std::array<short, 38> REQUESTED_P1P2 = {
    H2O_P,       H2O_T,      H2O_G,      H2O_F,      H2O_H,      H2O_V,      H2O_RHO,    H2O_S,
    H2O_U,       H2O_X,      H2O_DPDV_S, H2O_DPDT_V, H2O_DVDP_T, H2O_DVDP_H, H2O_DVDT_P, H2O_DVDH_P,
    H2O_DSDT_P,  H2O_DSDT_V, H2O_CP,     H2O_CV,     H2O_Z,      H2O_GAMMA,  H2O_BETA,   H2O_ALPHA,
    H2O_A,       H2O_DELTA,  H2O_MU,     H2O_BETA_S, H2O_K,      H2O_SIGMA,  H2O_LA,     H2O_EPS,
    H2O_IONPROD, H2O_VDYN,   H2O_VKIN,   H2O_LAMBDA, H2O_PR,     H2O_REG};

constexpr std::array<short, 16> REQUESTED_P1 = {
    H2O_PSAT,  H2O_TSAT,  H2O_RHOSATW, H2O_RHOSATS, H2O_HSATW,   H2O_HSATS,   H2O_SSATW,   H2O_SSATS,
    H2O_USATW, H2O_USATS, H2O_VSATW,   H2O_VSATS,   H2O_HVAPSAT, H2O_SVAPSAT, H2O_DPDTSAT, H2O_CPU};

// A request set whose request flags name the listed properties; done flags clear.
template <std::size_t N> constexpr computestruct request_set(const std::array<short, N>& indices) {
    computestruct set{};
    for (short index : indices)
        set.compute[index] = 1;
    return set;
}

// The property whose unit each given value carries, by pair: first and second value.
constexpr std::array<std::array<short, PAIR_COUNT>, 2> given_unit_p1p2 = {{
    {H2O_P, H2O_P, H2O_P, H2O_P, H2O_P, H2O_V, H2O_RHO, H2O_S, H2O_H, H2O_X, H2O_X},
    {H2O_T, H2O_H, H2O_V, H2O_RHO, H2O_S, H2O_T, H2O_T, H2O_T, H2O_S, H2O_T, H2O_P},
}};

// The same for the one value of each saturation item.
constexpr std::array<short, SATURATION_COUNT> given_unit_p1 = {
    H2O_PSAT,  H2O_TSAT,  H2O_HSATW,   H2O_HSATS,   H2O_VSATW,   H2O_VSATS,   H2O_SSATW,  H2O_SSATS,
    H2O_USATW, H2O_USATS, H2O_RHOSATW, H2O_RHOSATS, H2O_DPDTSAT, H2O_HVAPSAT, H2O_SVAPSAT};

// Saturation item k is the library's given-pair code 11 + k.
constexpr short first_saturation_code = GIVEN_PSAT;

// Before a computation: the shown record cleared, the request's done flags
// cleared and no outcome yet, so that a refused item shows stars.
void clear_results(computestruct& request) {
    h2o_struct_init(&h2o);
    comp_struct_init(&request);
    computed_outcome = H2O_OUTCOME_NONE;
}

// The state of the given values in SI, with the library's outcome, into `h2o`
// in the user's unit system.
void compute_from_si(double x_si, double y_si, short code, short units, computestruct& request) {
    h2ostruct local;
    short status = 0;
    h2o_struct_init(&local);
    h2o_func(x_si, y_si, code, UNITS_SI, &local, &request, &status);
    computed_outcome = h2o_outcome();
    unit_convert_all(UNITS_SI, units, &local, &h2o, &request, &status);
}

} // namespace

computestruct compute_p1p2 = request_set(REQUESTED_P1P2);
computestruct compute_p1 = request_set(REQUESTED_P1);
short computed_outcome = H2O_OUTCOME_NONE;

void unit_convers_p1p2(short which, double* result, short pair, short from, short to, double value) {
    short status = 0;
    if (which < 0 || which > 1 || pair < 0 || pair >= PAIR_COUNT) {
        *result = 0.0;
        return;
    }
    *result = unit_convert(from, to, given_unit_p1p2[which][pair], value, &status);
}

void unit_convers_p1(double* result, short k, short from, short to, double value) {
    short status = 0;
    if (k < 0 || k >= SATURATION_COUNT) {
        *result = 0.0;
        return;
    }
    *result = unit_convert(from, to, given_unit_p1[k], value, &status);
}

void compute_func_p1p2(short pair, double x, double y, short units) {
    clear_results(compute_p1p2);
    if (pair < 0 || pair >= PAIR_COUNT)
        return; // nothing computed: the window shows stars
    double x_si = 0.0;
    double y_si = 0.0;
    unit_convers_p1p2(0, &x_si, pair, units, UNITS_SI, x);
    unit_convers_p1p2(1, &y_si, pair, units, UNITS_SI, y);
    compute_from_si(x_si, y_si, pair, units, compute_p1p2);
}

void compute_func_p1(short k, double x, short units) {
    clear_results(compute_p1);
    if (k < 0 || k >= SATURATION_COUNT)
        return;
    double x_si = 0.0;
    unit_convers_p1(&x_si, k, units, UNITS_SI, x);
    compute_from_si(x_si, 0.0, static_cast<short>(first_saturation_code + k), units, compute_p1);
}

void DO_FUNC_P1P2(double x, double y) { compute_func_p1p2(GET_MENUE_ITEM(), x, y, unit_system); }

void DO_FUNC_P1(double x) { compute_func_p1(GET_MENUE_ITEM(), x, unit_system); }
