// Test helpers: a reduced state as the solvers hand it to the property
// evaluation and the derivative engine, and one evaluation at it.
#ifndef VAPLOX_TEST_STATE_SUPPORT_H
#define VAPLOX_TEST_STATE_SUPPORT_H

#include <gtest/gtest.h>

#include "h2olib.h"

struct Canonical {
    short region;
    double c1;
    double theta;
    short form; // 0: c1 is beta, 5: c1 is chi, 9: c1 is the dryness
};

inline void clear_stores()
{
    delete_all_computed(0);
    delete_all_computed(1);
    ifc_use_computed = 0;
}

// first is beta in single-phase regions and the dryness in wet ones.
inline Canonical canonical(short region, double first, double theta)
{
    clear_stores();
    switch (region) {
    case 1:
    case 2: return {region, first, theta, 0};
    case 3: return {3, chi_3(first, theta), theta, 5};
    case 4: return {4, chi_4(first, theta), theta, 5};
    default: return {region, first, theta, 9};
    }
}

// One state evaluated as the solver does it (stores emptied, the region set,
// values then shared through the store), or with every value recomputed.
class AtState {
public:
    AtState(const Canonical& c, bool use_store = true) : c_(c)
    {
        clear_stores();
        ifc_region = static_cast<signed char>(c.region);
        ifc_use_computed = use_store ? 1 : 0;
    }
    ~AtState() { ifc_use_computed = 0; }
    AtState(const AtState&) = delete;
    AtState& operator=(const AtState&) = delete;

    // The derivative dx/dy|z, reduced.
    double d(short x, short y, short z, short* status = nullptr) const
    {
        short st = -1;
        const double r = _ableit(x, y, z, c_.c1, c_.theta, c_.form, &st);
        if (status) *status = st;
        return r;
    }
    // A property by index, reduced; without a status pointer it must succeed.
    double reduced(short index, short* status = nullptr) const
    {
        short st = -1;
        const double r = _property(index, c_.c1, c_.theta, c_.form, &st);
        if (status)
            *status = st;
        else
            EXPECT_EQ(st, 0) << "index " << index;
        return r;
    }
    double prop(short index) const { return reduced(index); }
    double si(short index) const { return unit_conv_red(1, 0, index, reduced(index)); }

private:
    Canonical c_;
};

#endif
