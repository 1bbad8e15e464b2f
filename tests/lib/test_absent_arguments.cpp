// Calls that leave out a pointer argument: a status word the caller does not
// read may be left out and the call answers as with one; a record, result or
// descriptor that is left out is refused, and nothing is written.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "h2olib.h"

namespace {

// Runs library calls from two tables of labelled closures, each test looping over its own table.
// In the first, a closure takes the status pointer and returns one number, so the same call can be
// made with a status word and with null and the two results compared. In the second, the closure
// itself leaves out a pointer and returns the status, while the loop prepares a shared record pair
// and checks afterwards that it is untouched. The library keeps its last outcome between calls, so
// the order of calls and of outcome reads matters in both loops.
class AbsentArguments : public ::testing::Test {
protected:
    void SetUp() override { h2o_init(); }
};

// A value and the status that came with it.
struct Answer {
    double value;
    short status;
};

// The closure hands its argument straight on as the status pointer, so null and a real word go
// through the same call. It must build its own records, because it is run twice and both runs have
// to start alike.
struct StatusCase {
    const char* what;
    std::function<double(short*)> call;
};

TEST_F(AbsentArguments, AStatusWordLeftOutChangesNoAnswer)
{
    // The requests are set last, after both initialisers, so that neither can undo them.
    const auto request_all = [](computestruct& cs) {
        init_computeprop(&cs);
        comp_struct_init(&cs);
        for (short k = 0; k < H2O_NPROP; ++k) setcompute(&cs, k);
    };
    // The inner closure captures by copy because it outlives this call: it is stored in the table
    // after the parameters a, b, type and unitsys are gone.
    const auto func = [&](double a, double b, short type, short unitsys) {
        return [=](short* status) {
            h2ostruct rec;
            computestruct cs;
            h2o_struct_init(&rec);
            request_all(cs);
            h2o_func(a, b, type, unitsys, &rec, &cs, status);
            // Folds two results into one number for the comparison: an enthalpy of 419 with
            // outcome 2 would give 2419, so a change in either one alone shows.
            return rec.prop[H2O_H] + 1000.0 * h2o_outcome();
        };
    };
    // Reduces a text to its length, with -1 for a null pointer so that it differs from an empty
    // text, which gives 0.
    const auto text = [](const char* t) { return t ? static_cast<double>(std::strlen(t)) : -1.0; };
    // No row states an expected value, since a row is measured against its own run with a status
    // word. A new row only needs a call that gives the same number when repeated.
    const StatusCase cases[] = {
        {"prprty h at 10 bar, 200 C",
         [](short* s) { return prprty(H2O_H, 10.0, 200.0, GIVEN_PT, UNITS_SI_ENG, 0, s); }},
        {"prprty of index 14", [](short* s) { return prprty(14, 1e6, 473.15, GIVEN_PT, 0, 0, s); }},
        {"prprty with unit system 4",
         [](short* s) { return prprty(H2O_H, 1e6, 473.15, GIVEN_PT, 4, 0, s); }},
        {"prprty beyond the table",
         [](short* s) { return prprty(H2O_H, 1e6, 2000.0, GIVEN_PT, 0, 0, s); }},
        {"derive dp/dT|v of steam",
         [](short* s) { return derive(H2O_P, H2O_T, H2O_V, 1e6, 473.15, GIVEN_PT, 0, 0, s); }},
        {"derive dp/dT|p",
         [](short* s) { return derive(H2O_P, H2O_T, H2O_P, 1e6, 473.15, GIVEN_PT, 0, 0, s); }},
        {"derive dX/dT|p of steam",
         [](short* s) { return derive(H2O_X, H2O_T, H2O_P, 1e6, 473.15, GIVEN_PT, 0, 0, s); }},
        {"derive of a pair code 30",
         [](short* s) { return derive(H2O_P, H2O_T, H2O_V, 1e6, 473.15, 30, 0, 0, s); }},
        {"h2o_func at 1 bar, 300 K", func(1e5, 300.0, GIVEN_PT, UNITS_SI)},
        {"h2o_func wet at 100 C", func(0.5, 100.0, GIVEN_XT, UNITS_TECH)},
        {"h2o_func on the line at 1 bar", func(1.0, 0.0, GIVEN_PSAT, UNITS_SI_ENG)},
        {"h2o_func beyond the table", func(1e5, 5000.0, GIVEN_PT, UNITS_SI)},
        {"h2o_func of a pair code 26", func(1e5, 300.0, 26, UNITS_SI)},
        {"h2o_func with unit system -1", func(1e5, 300.0, GIVEN_PT, -1)},
        {"unit_convert 1 bar to psi", [](short* s) { return unit_convert(1, 3, H2O_P, 1.0, s); }},
        {"unit_convert of index 107", [](short* s) { return unit_convert(1, 3, 107, 1.0, s); }},
        {"unit_convert_all",
         [&](short* s) {
             h2ostruct src, dst;
             computestruct cs;
             h2o_struct_init(&src);
             h2o_struct_init(&dst);
             src.prop[H2O_T] = 100.0;
             request_all(cs);
             // No calculation has filled src, so its temperature and the matching computed flag
             // are both put in by hand.
             cs.computed[H2O_T] = 1;
             unit_convert_all(1, 3, &src, &dst, &cs, s);
             return dst.prop[H2O_T];
         }},
        {"unit_convert_all to system 9",
         [&](short* s) {
             h2ostruct rec;
             computestruct cs;
             h2o_struct_init(&rec);
             request_all(cs);
             // The same record serves as source and destination here.
             unit_convert_all(1, 9, &rec, &rec, &cs, s);
             return rec.prop[0];
         }},
        {"derive_txt dp/dT|v", [&](short* s) { return text(derive_txt(H2O_P, H2O_T, H2O_V, s)); }},
        {"derive_txt of index 107", [&](short* s) { return text(derive_txt(107, H2O_T, H2O_V, s)); }},
        {"derive_unit_txt", [&](short* s) { return text(derive_unit_txt(H2O_P, H2O_T, 3, s)); }},
        {"derive_unit_txt in system 4",
         [&](short* s) { return text(derive_unit_txt(H2O_P, H2O_T, 4, s)); }},
        {"derive_txt_fort",
         [](short* s) {
             char buffer[32];
             h2o_string_descriptor d = {0, buffer};
             return static_cast<double>(derive_txt_fort(&d, H2O_H, H2O_S, H2O_P, s));
         }},
        {"derive_unit_txt_fort",
         [](short* s) {
             char buffer[32];
             h2o_string_descriptor d = {0, buffer};
             return static_cast<double>(derive_unit_txt_fort(&d, H2O_H, H2O_S, 1, s));
         }},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.what);
        short status = -99;
        const double with_word = c.call(&status);
        // Read before the second call, which may set the outcome anew.
        const short outcome = h2o_outcome();
        const double without = c.call(nullptr);
        // The comparison is exact because both runs should do the same arithmetic. A row whose
        // answer is NaN would fail here even if both runs gave it.
        EXPECT_EQ(without, with_word);
        EXPECT_EQ(h2o_outcome(), outcome);
    }
}

struct RefusalCase {
    const char* what;
    std::function<short()> call; // returns the status
};

TEST_F(AbsentArguments, ARecordResultOrDescriptorLeftOutIsRefused)
{
    // Preset for the status, so a call that writes no status returns -99 and fails the comparison
    // with H2O_ERR_INDEX.
    constexpr short unset = -99;
    h2ostruct rec;
    computestruct cs;
    // The closures below share rec and cs by reference, and neither is initialised where it is
    // declared, so this must run before a row uses them.
    const auto fresh = [&] {
        h2o_struct_init(&rec);
        init_computeprop(&cs);
        comp_struct_init(&cs);
        for (short k = 0; k < H2O_NPROP; ++k) setcompute(&cs, k);
    };
    const RefusalCase cases[] = {
        {"h2o_func without a record",
         [&] {
             short s = unset;
             h2o_func(1e5, 300.0, GIVEN_PT, UNITS_SI, nullptr, &cs, &s);
             return s;
         }},
        {"h2o_func without a request record",
         [&] {
             short s = unset;
             h2o_func(1e5, 300.0, GIVEN_PT, UNITS_SI, &rec, nullptr, &s);
             return s;
         }},
        {"h2o_func on the line without a record",
         [&] {
             short s = unset;
             h2o_func(373.15, 0.0, GIVEN_TSAT, UNITS_SI, nullptr, &cs, &s);
             return s;
         }},
        {"prprty_fort without a result",
         [&] {
             short s = unset;
             prprty_fort(nullptr, H2O_H, 1e5, 300.0, GIVEN_PT, UNITS_SI, 0, &s);
             return s;
         }},
        {"derive_fort without a result",
         [&] {
             short s = unset;
             derive_fort(nullptr, H2O_P, H2O_T, H2O_V, 1e5, 300.0, GIVEN_PT, UNITS_SI, 0, &s);
             return s;
         }},
        {"derive_txt_fort without a descriptor",
         [&] {
             short s = unset;
             EXPECT_EQ(derive_txt_fort(nullptr, H2O_P, H2O_T, H2O_V, &s), 0);
             return s;
         }},
        {"derive_unit_txt_fort without a descriptor",
         [&] {
             short s = unset;
             EXPECT_EQ(derive_unit_txt_fort(nullptr, H2O_P, H2O_T, UNITS_BRIT, &s), 0);
             return s;
         }},
        {"derive_txt_fort without a buffer",
         [&] {
             short s = unset;
             // The descriptor exists but its buffer does not. Its length starts at the preset, so
             // finding -99 afterwards shows that the refused call did not store a length of 0
             // either.
             h2o_string_descriptor d = {unset, nullptr};
             EXPECT_EQ(derive_txt_fort(&d, H2O_P, H2O_T, H2O_V, &s), 0);
             EXPECT_EQ(d.length, unset);
             return s;
         }},
        {"derive_unit_txt_fort without a buffer",
         [&] {
             short s = unset;
             h2o_string_descriptor d = {unset, nullptr};
             EXPECT_EQ(derive_unit_txt_fort(&d, H2O_P, H2O_T, UNITS_SI, &s), 0);
             EXPECT_EQ(d.length, unset);
             return s;
         }},
        {"unit_convert_all without a source",
         [&] {
             short s = unset;
             unit_convert_all(0, 1, nullptr, &rec, &cs, &s);
             return s;
         }},
        {"unit_convert_all without a destination",
         [&] {
             short s = unset;
             unit_convert_all(0, 1, &rec, nullptr, &cs, &s);
             return s;
         }},
        {"unit_convert_all without a request record",
         [&] {
             short s = unset;
             unit_convert_all(0, 1, &rec, &rec, nullptr, &s);
             return s;
         }},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        h2o_func(1e5, 300.0, GIVEN_PT, UNITS_SI, &rec, &cs, nullptr); // an outcome to replace
        // Clears what the preparing calculation left in rec and cs; otherwise its computed flags
        // could be mistaken for writes by the refused call.
        fresh();
        // A marker that would be lost if the refused call stored an enthalpy or initialised the
        // record again.
        rec.prop[H2O_H] = 42.0;
        EXPECT_EQ(c.call(), H2O_ERR_INDEX);
        EXPECT_EQ(rec.prop[H2O_H], 42.0);
        for (short k = 0; k < H2O_NPROP; ++k) EXPECT_EQ(cs.computed[k], 0) << k;
        const std::string what = c.what;
        // The row's label decides whether the outcome is checked, so its wording matters.
        // "derive_txt_fort without a buffer" contains "txt" and is skipped, as building a text is
        // no calculation; "derive_fort without a result" contains neither word and is checked.
        if (what.find("txt") == std::string::npos && what.find("unit_convert") == std::string::npos) {
            EXPECT_EQ(h2o_outcome(), H2O_OUTCOME_NONE); // a calculation that was refused
        }
    }

    // The record utilities leave a record that is not there alone.
    h2o_struct_init(nullptr);
    // These calls return nothing to compare; getting past them without a crash is the test.
    init_h2ostruct(nullptr);
    comp_struct_init(nullptr);
    init_computestruct(nullptr);
    init_computeprop(nullptr);
    setcompute(nullptr, H2O_H);
    // The copy is tried with the source missing, then the destination, then both.
    h2o_struct_copy(nullptr, &rec);
    h2o_struct_copy(&rec, nullptr);
    copy_h2ostruct(nullptr, nullptr);
    // Starts nonzero so that the 0 expected below must have been written by the call and is not
    // just the initial value.
    char answer = 7;
    askcomputed(&answer, nullptr, H2O_H);
    EXPECT_EQ(answer, 0);
    askcomputed(nullptr, &cs, H2O_H);
}

} // namespace
