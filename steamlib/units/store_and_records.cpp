// The computed-value store (two fixed tables of slots) and the record utilities.
#include <cstring>

#include "units/units.h"

namespace {

// The flag and value of a slot, or nulls for a store or slot that does not
// exist: such a slot is never filled and keeps nothing.
struct Slot {
    char* filled;
    double* value;
};

Slot find_slot(short store, short slot)
{
    if (store == 0 && slot >= 0 && slot < H2O_CANON_SLOTS)
        return {&h2o_canon_store.filled[slot], &h2o_canon_store.value[slot]};
    if (store == 1 && slot >= 0 && slot < H2O_CANDER_SLOTS)
        return {&h2o_cander_store.filled[slot], &h2o_cander_store.value[slot]};
    return {nullptr, nullptr};
}

bool valid_index(short idx) { return idx >= 0 && idx < H2O_NPROP; }

} // namespace

extern "C" {

short check_computed(short store, short slot)
{
    const Slot found = find_slot(store, slot);
    return found.filled ? *found.filled : 0;
}

double get_computed(short store, short slot)
{
    const Slot found = find_slot(store, slot);
    return found.value ? *found.value : 0.0;
}

short store_computed(short store, short slot, double value)
{
    const Slot found = find_slot(store, slot);
    if (found.filled) {
        *found.filled = 1;
        *found.value = value;
    }
    return store;
}

short delete_computed(short store, short slot)
{
    const Slot found = find_slot(store, slot);
    if (found.filled) {
        *found.filled = 0;
        *found.value = 0.0;
    }
    return store;
}

short delete_all_computed(short store)
{
    // Flag 0 and value 0.0 are both all-zero bytes, so each store is one block.
    if (store == 0)
        std::memset(&h2o_canon_store, 0, sizeof h2o_canon_store);
    else if (store == 1)
        std::memset(&h2o_cander_store, 0, sizeof h2o_cander_store);
    return store;
}

// A record that is not there is left alone.
void h2o_struct_init(h2ostruct* rec)
{
    if (rec) ifc67::clear_entries(rec->prop);
}
void init_h2ostruct(h2ostruct* rec) { h2o_struct_init(rec); }

void h2o_struct_copy(const h2ostruct* src, h2ostruct* dst)
{
    if (src && dst) *dst = *src;
}
void copy_h2ostruct(const h2ostruct* src, h2ostruct* dst) { h2o_struct_copy(src, dst); }

void comp_struct_init(computestruct* cs)
{
    if (cs) ifc67::clear_entries(cs->computed);
}
void init_computestruct(computestruct* cs) { comp_struct_init(cs); }

void init_computeprop(computestruct* cs)
{
    if (cs) ifc67::clear_entries(cs->compute);
}

// An index outside the record names no property: nothing is requested, and
// nothing was computed for it.
void setcompute(computestruct* cs, short idx)
{
    if (cs && valid_index(idx)) cs->compute[idx] = 1;
}

void askcomputed(char* answer, const computestruct* cs, short idx)
{
    if (answer) *answer = cs && valid_index(idx) ? cs->computed[idx] : 0;
}

} // extern "C"
