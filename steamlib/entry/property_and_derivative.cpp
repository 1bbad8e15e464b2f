// Single values for other programs: one property or one partial derivative of a
// state given by any two-value pair, in any unit system, optionally at the state
// solved by the previous call; and the texts that name a derivative and its unit.
#include <cstring>
#include <initializer_list>

#include "entry/entry.h"

using ifc67::given_pair_indices;
using ifc67::refuse;
using ifc67::volume_of_density;

namespace {

using Worker = void (*)(h2ostruct*, computestruct*);

struct Placement {
    short first;  // record index of the first reduced given value
    short second; // record index of the second
    bool first_inverted;  // a density given for a volume
    bool second_inverted;
    Worker solver;
};

// How the state step places the reduced given values for each pair code.
const Placement placements[] = {
    {H2O_P, H2O_T, false, false, ifc_pt_r}, {H2O_P, H2O_H, false, false, ifc_ph_r},
    {H2O_P, H2O_V, false, false, ifc_pv_r}, {H2O_P, H2O_V, false, true, ifc_pv_r},
    {H2O_P, H2O_S, false, false, ifc_ps_r}, {H2O_V, H2O_T, false, false, ifc_vt_r},
    {H2O_V, H2O_T, true, false, ifc_vt_r},  {H2O_S, H2O_T, false, false, ifc_st_r},
    {H2O_H, H2O_S, false, false, ifc_hs_r}, {H2O_X, H2O_T, false, false, ifc_xt_r},
    {H2O_X, H2O_P, false, false, ifc_xp_r},
};

// The state solved last, reduced, in the context's saved_state: the variables
// that make its canonical state (p, v or X with T) and the region.
enum { SAVED_P, SAVED_T, SAVED_V, SAVED_X, SAVED_REG };

constexpr int text_buffer_size = ifc67::derive_text_size;

bool valid_variable(short v) { return v >= H2O_P && v <= H2O_X; }

// Given values from unitsys to reduced units, as the properties of the pair.
bool reduce_given(short type, short unitsys, double* given1, double* given2, short* status)
{
    if (type < GIVEN_PT || type > GIVEN_XP) {
        refuse(status, H2O_ERR_TYPE);
        return false;
    }
    const auto& pair = given_pair_indices[type];
    *given1 = ifc67::si_to_reduced(pair.first, unit_conv(unitsys, UNITS_SI, pair.first, *given1));
    *given2 = ifc67::si_to_reduced(pair.second, unit_conv(unitsys, UNITS_SI, pair.second, *given2));
    return true;
}

bool append(char* buffer, const char* piece)
{
    if (!piece) return false;
    std::strncat(buffer, piece, text_buffer_size - 1 - std::strlen(buffer));
    return true;
}

} // namespace

extern "C" {

// The state step: solves the state of the reduced given values (or, while
// ifc_use_computed is 1, takes the state solved last) and hands back its
// canonical variables in their place.
void _get_saved(double* given1, double* given2, short* type, short* status)
{
    double* saved_state = ifc67::context().saved_state;
    if (ifc_use_computed == 0) {
        if (*type < GIVEN_PT || *type > GIVEN_XP) {
            refuse(status, H2O_ERR_TYPE);
            *given1 = *given2 = 0.0;
            *type = -1;
            return;
        }
        const Placement& place = placements[*type];
        h2ostruct local;
        computestruct cs;
        ifc67::clear_entries(cs.compute);
        if (*type == GIVEN_PT) {
            // ifc_pt_r reads p, T and X of the record and none of its done
            // flags, and writes every value it marks, R and C; v and X read
            // below are 0 where they are not asked for, as in an empty record.
            for (short i : {H2O_V, H2O_X, H2O_REG, H2O_CONV}) local.prop[i] = 0.0;
        } else {
            ifc67::clear_entries(local.prop);
            ifc67::clear_entries(cs.computed);
        }
        for (short i : {H2O_P, H2O_T, H2O_REG, H2O_CONV}) cs.compute[i] = 1;
        local.prop[place.first] = place.first_inverted ? volume_of_density(*given1) : *given1;
        local.prop[place.second] = place.second_inverted ? volume_of_density(*given2) : *given2;
        if (*type == GIVEN_PT) {
            // A (p, T) state is saved by its volume only in sub-regions 3 and 4
            // and by its dryness only on the line, which the evaluation asks for
            // once its region test has told the region.
            ifc67::evaluate_state_to_save(&local, &cs);
        } else {
            cs.compute[H2O_V] = cs.compute[H2O_X] = 1;
            place.solver(&local, &cs);
        }
        ifc67::record_outcome(ifc67::two_value_outcome(local.prop[H2O_CONV]));
        if (local.prop[H2O_CONV] == -1.0) {
            saved_state[SAVED_REG] = 0.0; // no state to reuse after this one
            *status = H2O_ERR_REGION;
            *given1 = *given2 = 0.0;
            *type = -1;
            return;
        }
        saved_state[SAVED_P] = local.prop[H2O_P];
        saved_state[SAVED_T] = local.prop[H2O_T];
        saved_state[SAVED_V] = local.prop[H2O_V];
        saved_state[SAVED_X] = local.prop[H2O_X];
        saved_state[SAVED_REG] = local.prop[H2O_REG];
    } else {
        // Reuse: the saved state in its own region, from stores emptied of
        // what any calculation since may have left in them; they fill again
        // at this state.
        ifc_region = static_cast<signed char>(saved_state[SAVED_REG]);
        ifc67::clear_computed_stores();
    }
    const int region = ifc_region;
    if (region < 1 || region > 6) {
        *status = H2O_ERR_REGION;
        *given1 = *given2 = 0.0;
        *type = -1;
        return;
    }
    if (region <= 2) {
        *given1 = saved_state[SAVED_P];
        *type = 0;
    } else if (region <= 4) {
        *given1 = saved_state[SAVED_V];
        *type = 5;
    } else {
        *given1 = saved_state[SAVED_X];
        *type = 9;
    }
    *given2 = saved_state[SAVED_T];
    *status = H2O_OK;
}

double _prprty(short idx, double first, double second, short type, short* status)
{
    // The (p, T) solver leaves in the store the canonical values of the state it
    // evaluated, and nothing else: the property is taken from them, as the reuse
    // mode does, instead of evaluating the state a second time.
    const bool store_holds_state = ifc_use_computed == 0 && type == GIVEN_PT;
    short step_status = H2O_OK;
    _get_saved(&first, &second, &type, &step_status);
    if (step_status != H2O_OK) {
        *status = step_status;
        return 0.0;
    }
    if (!store_holds_state) return _property(idx, first, second, type, status);
    ifc_use_computed = 1;
    const double value = _property(idx, first, second, type, status);
    ifc_use_computed = 0;
    return value;
}

double prprty(short idx, double given1, double given2, short type, short unitsys, short use_saved,
              short* status)
{
    short own_status;
    status = ifc67::status_word(status, own_status);
    if (idx < H2O_P || idx > H2O_CONV) return refuse(status, H2O_ERR_INDEX);
    if (type < GIVEN_PT || type > GIVEN_SVAPSAT) return refuse(status, H2O_ERR_TYPE);
    if (unitsys < UNITS_SI || unitsys > UNITS_BRIT) return refuse(status, H2O_ERR_UNITS);
    if (use_saved != 0) {
        ifc_use_computed = 1;
    } else {
        ifc_use_computed = 0;
        if (!reduce_given(type, unitsys, &given1, &given2, status)) return 0.0;
    }
    short value_status = H2O_OK;
    const double reduced = _prprty(idx, given1, given2, type, &value_status);
    if (value_status != H2O_OK) {
        *status = value_status;
        return 0.0;
    }
    *status = H2O_OK;
    return unit_conv(UNITS_SI, unitsys, idx, ifc67::reduced_to_si(idx, reduced));
}

short prprty_fort(double* result, short idx, double given1, double given2, short type,
                  short unitsys, short use_saved, short* status)
{
    short own_status;
    if (result == nullptr) {
        refuse(ifc67::status_word(status, own_status), H2O_ERR_INDEX); // nowhere to put it
        return 0;
    }
    *result = prprty(idx, given1, given2, type, unitsys, use_saved, status);
    return 0;
}

double _derive(short x, short y, short z, double given1, double given2, short type, short* status)
{
    short step_status = H2O_OK;
    _get_saved(&given1, &given2, &type, &step_status);
    if (step_status != H2O_OK) {
        *status = step_status;
        return 0.0;
    }
    const bool wet = ifc67::is_wet(ifc_region);
    for (short v : {x, y, z}) {
        if (!valid_variable(v) || (v == H2O_X && !wet)) {
            *status = H2O_ERR_DERIVVAR;
            return 0.0;
        }
    }
    return _ableit(x, y, z, given1, given2, type, status);
}

double derive(short x, short y, short z, double given1, double given2, short type, short unitsys,
              short use_saved, short* status)
{
    short own_status;
    status = ifc67::status_word(status, own_status);
    if (!valid_variable(x) || !valid_variable(y) || !valid_variable(z))
        return refuse(status, H2O_ERR_INDEX);
    if (type < GIVEN_PT || type > GIVEN_SVAPSAT) return refuse(status, H2O_ERR_TYPE);
    if (unitsys < UNITS_SI || unitsys > UNITS_BRIT) return refuse(status, H2O_ERR_UNITS);
    if (use_saved == 1) {
        ifc_use_computed = 1;
    } else {
        ifc_use_computed = 0;
        if (!reduce_given(type, unitsys, &given1, &given2, status)) return 0.0;
    }
    short derive_status = H2O_OK;
    const double reduced = _derive(x, y, z, given1, given2, type, &derive_status);
    if (derive_status != H2O_OK) {
        *status = derive_status;
        return 0.0;
    }
    // Unit of a variable in unitsys; a temperature counts as a difference here.
    auto unit_factor = [unitsys](short v) {
        const double reference = unit_conv_red(1, 0, v, 1.0);
        return unit_conv(UNITS_SI, unitsys, v == H2O_T ? -H2O_T : v, reference);
    };
    *status = H2O_OK;
    return reduced * unit_factor(x) / unit_factor(y);
}

short derive_fort(double* result, short x, short y, short z, double given1, double given2,
                  short type, short unitsys, short use_saved, short* status)
{
    short own_status;
    if (result == nullptr) {
        refuse(ifc67::status_word(status, own_status), H2O_ERR_INDEX); // nowhere to put it
        return 0;
    }
    *result = derive(x, y, z, given1, given2, type, unitsys, use_saved, status);
    return 0;
}

const char* derive_txt(short x, short y, short z, short* status)
{
    char* const buffer = ifc67::context().derive_name; // this thread's text
    std::memset(buffer, 0, text_buffer_size);
    short lookup = H2O_OK;
    short own_status;
    status = ifc67::status_word(status, own_status);
    const bool ok = append(buffer, "d") &&
                    append(buffer, prop_short_txt(x, &lookup)) &&
                    append(buffer, "/d") &&
                    append(buffer, prop_short_txt(y, &lookup)) &&
                    append(buffer, "|") &&
                    append(buffer, prop_short_txt(z, &lookup));
    *status = lookup;
    return ok ? buffer : nullptr;
}

const char* derive_unit_txt(short x, short y, short unitsys, short* status)
{
    char* const buffer = ifc67::context().derive_unit; // this thread's text
    std::memset(buffer, 0, text_buffer_size);
    short lookup = H2O_OK;
    short own_status;
    status = ifc67::status_word(status, own_status);
    const bool ok = append(buffer, "(") &&
                    append(buffer, unit_txt(unitsys, x, &lookup)) &&
                    append(buffer, ")/(") &&
                    append(buffer, unit_txt(unitsys, y, &lookup)) &&
                    append(buffer, ")");
    *status = lookup;
    return ok ? buffer : nullptr;
}

short derive_txt_fort(h2o_string_descriptor* descriptor, short x, short y, short z, short* status)
{
    return ifc67::copy_to_descriptor(descriptor, derive_txt(x, y, z, status), status);
}

short derive_unit_txt_fort(h2o_string_descriptor* descriptor, short x, short y, short unitsys,
                           short* status)
{
    return ifc67::copy_to_descriptor(descriptor, derive_unit_txt(x, y, unitsys, status), status);
}

} // extern "C"
