// Machine constants, record utilities and the computed-value store.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "h2olib.h"

namespace {

// The library's stores and its ifc_use_computed switch are global, so values left by one test
// would reach the next. SetUp therefore initialises the library, empties stores 0 and 1 and turns
// reading off before each test.
class Foundation : public ::testing::Test {
protected:
    void SetUp() override
    {
        h2o_init();
        delete_all_computed(0);
        delete_all_computed(1);
        ifc_use_computed = 0;
    }
};

TEST_F(Foundation, MachineConstants)
{
    EXPECT_EQ(num_mach_eps, std::ldexp(1.0, -52));
    EXPECT_EQ(num_basis, 2);
    EXPECT_EQ(num_epsquad, num_mach_eps * num_mach_eps);
    EXPECT_EQ(num_epsroot, std::sqrt(num_mach_eps));
    // 2^-1021 is twice the smallest normal double, 2^-1022.
    EXPECT_EQ(num_posmin, std::ldexp(1.0, -1021));
    EXPECT_EQ(num_negmax, -num_posmin);
    EXPECT_TRUE(num_posmax == std::numeric_limits<double>::max() || std::isinf(num_posmax));
    EXPECT_DOUBLE_EQ(num_pi, M_PI);
    EXPECT_DOUBLE_EQ(num_exp_1, M_E);
    EXPECT_EQ(nummach(), num_mach_eps);
    EXPECT_EQ(matherr(nullptr), 1);
}

TEST_F(Foundation, RecordUtilities)
{
    h2ostruct a, b;
    // The half offset keeps each entry nonzero and distinct, so a skipped or misplaced entry shows
    // up in the comparison.
    for (int k = 0; k < H2O_NPROP; ++k) a.prop[k] = k + 0.5;
    h2o_struct_copy(&a, &b);
    for (int k = 0; k < H2O_NPROP; ++k) EXPECT_EQ(b.prop[k], k + 0.5);
    init_h2ostruct(&b);
    for (double v : b.prop) EXPECT_EQ(v, 0.0);
    // b is all zeros by now; copying a again gives the second init function something to clear.
    copy_h2ostruct(&a, &b);
    h2o_struct_init(&b);
    for (double v : b.prop) EXPECT_EQ(v, 0.0);

    computestruct cs;
    for (int k = 0; k < H2O_NPROP; ++k) cs.compute[k] = cs.computed[k] = 1;
    // Clears only the computed flags; the requests in compute survive, whereas init_computeprop
    // below clears those.
    comp_struct_init(&cs);
    for (int k = 0; k < H2O_NPROP; ++k) {
        EXPECT_EQ(cs.compute[k], 1);
        // 7 is neither flag value, so a 0 afterwards must have been written by askcomputed.
        char answer = 7;
        askcomputed(&answer, &cs, static_cast<short>(k));
        EXPECT_EQ(answer, 0);
    }
    init_computeprop(&cs);
    for (int k = 0; k < H2O_NPROP; ++k) EXPECT_EQ(cs.compute[k], 0);
    cs.computed[3] = 1;
    init_computestruct(&cs);
    EXPECT_EQ(cs.computed[3], 0);
    setcompute(&cs, 88);
    EXPECT_EQ(cs.compute[88], 1);
    // 214 is 2 * 107: one byte per flag in compute and computed, without padding.
    EXPECT_EQ(sizeof(computestruct), 214u);
    EXPECT_EQ(sizeof(h2ostruct), 107 * sizeof(double));
}

TEST_F(Foundation, StoreFunctions)
{
    EXPECT_EQ(check_computed(2, 0), 0);
    EXPECT_EQ(get_computed(2, 0), 0.0);
    // The return value is the store number passed in, even for a store that does not exist, so it
    // does not signal success.
    EXPECT_EQ(store_computed(2, 0, 3.0), 2);
    EXPECT_EQ(check_computed(0, 0), 0);

    EXPECT_EQ(store_computed(0, 5, 1.5), 0);
    EXPECT_EQ(check_computed(0, 5), 1);
    EXPECT_EQ(get_computed(0, 5), 1.5);
    EXPECT_EQ(delete_computed(0, 5), 0);
    EXPECT_EQ(check_computed(0, 5), 0);
    // An empty slot reads as 0.0, just as a stored zero would; only check_computed tells them
    // apart.
    EXPECT_EQ(get_computed(0, 5), 0.0);

    for (short k = 0; k < 34; ++k) store_computed(0, k, k);
    store_computed(1, 3, 9.0);
    EXPECT_EQ(delete_all_computed(0), 0);
    for (short k = 0; k < 34; ++k) EXPECT_EQ(check_computed(0, k), 0);
    EXPECT_EQ(check_computed(1, 3), 1);
    EXPECT_EQ(get_computed(1, 3), 9.0);
}

// A slot past either end of its store, or an index past either end of the
// record, names nothing: it is never filled, reads as empty, and writing to it
// leaves every real slot and entry as it was.
TEST_F(Foundation, SlotsAndIndicesOutsideTheirTablesHoldNothing)
{
    struct Slot {
        short store, slot;
    };
    // StoreFunctions uses slot 33 in store 0, but in store 1 it lies outside, so the bound depends
    // on the store.
    const Slot outside[] = {{0, -1}, {0, H2O_CANON_SLOTS}, {0, 32767}, {0, -32768},
                            {1, -1}, {1, H2O_CANDER_SLOTS}, {1, 33}, {1, 32767}};
    for (short k = 0; k < H2O_CANON_SLOTS; ++k) store_computed(0, k, 10.0 + k);
    for (short k = 0; k < H2O_CANDER_SLOTS; ++k) store_computed(1, k, 20.0 + k);
    for (const Slot& s : outside) {
        SCOPED_TRACE(testing::Message() << "store " << s.store << " slot " << s.slot);
        EXPECT_EQ(store_computed(s.store, s.slot, -1.0), s.store);
        EXPECT_EQ(check_computed(s.store, s.slot), 0);
        EXPECT_EQ(get_computed(s.store, s.slot), 0.0);
        EXPECT_EQ(delete_computed(s.store, s.slot), s.store);
    }
    for (short k = 0; k < H2O_CANON_SLOTS; ++k) EXPECT_EQ(get_computed(0, k), 10.0 + k);
    for (short k = 0; k < H2O_CANDER_SLOTS; ++k) EXPECT_EQ(get_computed(1, k), 20.0 + k);

    // The guard bytes directly follow the 214 flag bytes: an unchecked index 214 into the first
    // flag array would hit after[0].
    struct Guarded {
        computestruct cs;
        char after[8];
    } guarded{};
    for (short idx : {-1, H2O_NPROP, 214, 32767, -32768}) {
        SCOPED_TRACE(idx);
        setcompute(&guarded.cs, idx);
        char answer = 7;
        askcomputed(&answer, &guarded.cs, idx);
        EXPECT_EQ(answer, 0);
    }
    for (int k = 0; k < H2O_NPROP; ++k) {
        EXPECT_EQ(guarded.cs.compute[k], 0) << k;
        EXPECT_EQ(guarded.cs.computed[k], 0) << k;
    }
    for (char c : guarded.after) EXPECT_EQ(c, 0);
}

TEST_F(Foundation, StoreServesOnlyWhileReadingIsEnabled)
{
    // beta_k fills slot 18 of store 0 even with reading off; the switch governs only whether a
    // filled slot is used.
    const double first = beta_k(0.8);
    ifc_use_computed = 1;
    EXPECT_EQ(beta_k(0.9), first); // slot answers for any argument
    ifc_use_computed = 0;
    const double second = beta_k(0.9);
    EXPECT_NE(second, first);
    EXPECT_EQ(get_computed(0, 18), second); // replaced
    ifc_use_computed = 1;
    // The value computed for 0.9 is returned for 0.7, so reading may be enabled only while the
    // argument stays the same.
    EXPECT_EQ(beta_k(0.7), second);
    // There is no TearDown here, so the switch is reset by hand for tests outside this fixture.
    ifc_use_computed = 0;
}

} // namespace
