// The computed-value store (two fixed tables of slots) and the record utilities.
#include <cstring>

#include "units/units.h"

extern "C" {

short check_computed(short store, short slot)
{
    if (store == 0) return h2o_canon_store.filled[slot];
    if (store == 1) return h2o_cander_store.filled[slot];
    return 0;
}

double get_computed(short store, short slot)
{
    if (store == 0) return h2o_canon_store.value[slot];
    if (store == 1) return h2o_cander_store.value[slot];
    return 0.0;
}

short store_computed(short store, short slot, double value)
{
    if (store == 0) {
        h2o_canon_store.filled[slot] = 1;
        h2o_canon_store.value[slot] = value;
    } else if (store == 1) {
        h2o_cander_store.filled[slot] = 1;
        h2o_cander_store.value[slot] = value;
    }
    return store;
}

short delete_computed(short store, short slot)
{
    if (store == 0) {
        h2o_canon_store.filled[slot] = 0;
        h2o_canon_store.value[slot] = 0.0;
    } else if (store == 1) {
        h2o_cander_store.filled[slot] = 0;
        h2o_cander_store.value[slot] = 0.0;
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

void h2o_struct_init(h2ostruct* rec) { ifc67::clear_entries(rec->prop); }
void init_h2ostruct(h2ostruct* rec) { h2o_struct_init(rec); }

void h2o_struct_copy(const h2ostruct* src, h2ostruct* dst) { *dst = *src; }
void copy_h2ostruct(const h2ostruct* src, h2ostruct* dst) { h2o_struct_copy(src, dst); }

void comp_struct_init(computestruct* cs) { ifc67::clear_entries(cs->computed); }
void init_computestruct(computestruct* cs) { comp_struct_init(cs); }

void init_computeprop(computestruct* cs) { ifc67::clear_entries(cs->compute); }

void setcompute(computestruct* cs, short idx) { cs->compute[idx] = 1; }

void askcomputed(char* answer, const computestruct* cs, short idx) { *answer = cs->computed[idx]; }

} // extern "C"
