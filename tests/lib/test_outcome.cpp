// The outcome of a calculation: found, no solution or outside the steam table,
// over real calculations of every kind, the same whichever function solved the
// state; refused calls; and the messages of the outcomes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "h2olib.h"
#include "formulation/formulation.h"
#include "solver_support.h"

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr short status_unset = -99;

struct Calculation {
    const char* what;
    short type;
    double given1, given2; // SI
    short outcome;
};

// Two given values: steam, compressed water, wet steam below and above 350 C
// (regions 6 and 5) and a wet state found by a search; values beyond 800 C,
// above 1000 bar, a dryness above 1, no number and an infinite density;
// searches that end without a state: an enthalpy beyond that of steam at
// 800 C on an isobar, a volume below that of water at 1000 bar on a low
// isotherm.
const Calculation two_value[] = {
    {"steam 10 bar 200 C", GIVEN_PT, 10e5, 473.15, H2O_OUTCOME_FOUND},
    {"water 1000 bar 20 C", GIVEN_PT, 1000e5, 293.15, H2O_OUTCOME_FOUND},
    {"wet X 0.5 at 100 C", GIVEN_XT, 0.5, 373.15, H2O_OUTCOME_FOUND},
    {"wet X 0.5 at 200 bar", GIVEN_XP, 0.5, 200e5, H2O_OUTCOME_FOUND},
    {"wet h 1.5 MJ/kg at 10 bar", GIVEN_PH, 10e5, 1.5e6, H2O_OUTCOME_FOUND},
    {"10 bar 2000 C", GIVEN_PT, 10e5, 2273.15, H2O_OUTCOME_OUT_OF_DOMAIN},
    {"1000.1 bar 300 C", GIVEN_PT, 1000.1e5, 573.15, H2O_OUTCOME_OUT_OF_DOMAIN},
    {"X 1.1 at 100 C", GIVEN_XT, 1.1, 373.15, H2O_OUTCOME_OUT_OF_DOMAIN},
    {"p not a number", GIVEN_PT, nan, 473.15, H2O_OUTCOME_OUT_OF_DOMAIN},
    {"infinite density at 10 bar", GIVEN_PRHO, 10e5, inf, H2O_OUTCOME_OUT_OF_DOMAIN},
    {"infinite density at 20 C", GIVEN_RHOT, inf, 293.15, H2O_OUTCOME_OUT_OF_DOMAIN},
    {"h 5 MJ/kg at 1 bar", GIVEN_PH, 1e5, 5e6, H2O_OUTCOME_NO_SOLUTION},
    {"h 1e9 J/kg at 10 bar", GIVEN_PH, 10e5, 1e9, H2O_OUTCOME_NO_SOLUTION},
    {"v 0.0009 m3/kg at 20 C", GIVEN_VT, 0.0009, 293.15, H2O_OUTCOME_NO_SOLUTION},
};

// One given value of the saturation line: on the line; a temperature off it
// or no number; a saturated-steam enthalpy that two temperatures have, and a
// pressure above the critical one of the IAPS 1986 equations.
const Calculation saturation[] = {
    {"T 100 C", GIVEN_TSAT, 373.15, 0.0, H2O_OUTCOME_FOUND},
    {"p 1 bar", GIVEN_PSAT, 1e5, 0.0, H2O_OUTCOME_FOUND},
    {"T 400 C", GIVEN_TSAT, 673.15, 0.0, H2O_OUTCOME_OUT_OF_DOMAIN},
    {"T 0 C", GIVEN_TSAT, 273.15, 0.0, H2O_OUTCOME_OUT_OF_DOMAIN},
    {"p not a number", GIVEN_PSAT, nan, 0.0, H2O_OUTCOME_OUT_OF_DOMAIN},
    {"h'' 2.6 MJ/kg", GIVEN_HSATS, 2.6e6, 0.0, H2O_OUTCOME_NO_SOLUTION},
    {"p 221.2 bar", GIVEN_PSAT, 221.2e5, 0.0, H2O_OUTCOME_NO_SOLUTION},
};

bool is_wet(double region) { return region == 5.0 || region == 6.0; }

TEST(Outcome, OfEveryTwoValueCalculationWhicheverFunctionSolvedIt)
{
    h2o_init();
    for (const Calculation& c : two_value) {
        SCOPED_TRACE(c.what);
        const SolvedState st = solve_state(c.type, c.given1, c.given2);
        EXPECT_EQ(h2o_outcome(), c.outcome);
        EXPECT_EQ(st.status, c.outcome == H2O_OUTCOME_FOUND ? H2O_OK : H2O_ERR_REGION);
        switch (c.outcome) {
        case H2O_OUTCOME_FOUND:
            EXPECT_EQ(st.conv, 0.0);
            EXPECT_TRUE(st.has(H2O_REG));
            EXPECT_TRUE(st.reg >= 1.0 && st.reg <= 6.0) << st.reg;
            // The found state has its given values; a wet one lies between the phases.
            if (c.type == GIVEN_PT) {
                EXPECT_EQ(st.T, c.given2);
            }
            if (c.type == GIVEN_PH) {
                EXPECT_NEAR(st.h, c.given2, 1e-6 * c.given2);
            }
            if (c.type == GIVEN_XT || c.type == GIVEN_XP || c.type == GIVEN_PH) {
                EXPECT_TRUE(is_wet(st.reg)) << st.reg;
                EXPECT_GT(st.X, 0.0);
                EXPECT_LT(st.X, 1.0);
            }
            break;
        case H2O_OUTCOME_OUT_OF_DOMAIN:
            EXPECT_EQ(st.conv, -1.0);
            EXPECT_EQ(ifc_region, -1);
            EXPECT_FALSE(st.has(H2O_U));
            break;
        default:
            // A search without a state: the region of its last trial stands.
            EXPECT_EQ(st.conv, -1.0);
            EXPECT_TRUE(st.has(H2O_REG));
            EXPECT_GE(st.reg, 1.0);
            EXPECT_FALSE(st.has(H2O_U));
            break;
        }

        short status = status_unset;
        prprty(H2O_U, c.given1, c.given2, c.type, UNITS_SI, 0, &status);
        EXPECT_EQ(h2o_outcome(), c.outcome) << "prprty";
        EXPECT_EQ(status == H2O_OK, c.outcome == H2O_OUTCOME_FOUND) << "prprty";
        status = status_unset;
        derive(H2O_V, H2O_T, H2O_P, c.given1, c.given2, c.type, UNITS_SI, 0, &status);
        EXPECT_EQ(h2o_outcome(), c.outcome) << "derive";
        EXPECT_EQ(status == H2O_OK, c.outcome == H2O_OUTCOME_FOUND) << "derive";
        // Reusing the state solved last is no new calculation.
        prprty(H2O_U, 0.0, 0.0, c.type, UNITS_SI, 1, &status);
        EXPECT_EQ(h2o_outcome(), c.outcome) << "prprty of the saved state";
    }
}

// A calculation in SI fills the caller's record as in any other unit system:
// the same values marked computed, each the other system's value in SI, and
// every value not marked left as the caller had it, also where a search found
// no state and where the caller left values marked from an earlier call.
TEST(Outcome, RecordInSIHoldsWhatAnotherUnitSystemGives)
{
    h2o_init();
    constexpr double caller_value = 12345.0;
    for (const Calculation& c : two_value) {
        SCOPED_TRACE(c.what);
        const auto& pair = ifc67::given_pair_indices[c.type];
        struct Filled {
            h2ostruct rec;
            computestruct cs;
        };
        auto fill = [&](short unitsys) {
            Filled f{};
            for (double& v : f.rec.prop) v = caller_value;
            for (short k : {H2O_H, H2O_S, H2O_V, H2O_X, H2O_CP, H2O_REG}) f.cs.compute[k] = 1;
            for (short k : {H2O_U, H2O_G, H2O_CONV}) f.cs.computed[k] = 1; // marked by an earlier call
            short status = status_unset;
            h2o_func(unit_conv(UNITS_SI, unitsys, pair.first, c.given1),
                     unit_conv(UNITS_SI, unitsys, pair.second, c.given2), c.type, unitsys, &f.rec,
                     &f.cs, &status);
            return f;
        };
        const Filled si = fill(UNITS_SI);
        const Filled eng = fill(UNITS_SI_ENG);
        // A value marked by an earlier call and not asked for again holds 0.
        EXPECT_EQ(si.rec.prop[H2O_U], 0.0);
        EXPECT_EQ(si.rec.prop[H2O_G], 0.0);
        for (short k = 0; k < H2O_NPROP; ++k) {
            ASSERT_EQ(si.cs.computed[k], eng.cs.computed[k]) << k;
            if (k == H2O_CPU) continue;
            if (!si.cs.computed[k]) {
                EXPECT_EQ(si.rec.prop[k], caller_value) << k;
                EXPECT_EQ(eng.rec.prop[k], caller_value) << k;
                continue;
            }
            const double in_si = unit_conv(UNITS_SI_ENG, UNITS_SI, k, eng.rec.prop[k]);
            if (!std::isfinite(in_si)) { // a given value that is no finite number comes back as given
                EXPECT_TRUE(std::isnan(in_si) ? std::isnan(si.rec.prop[k]) : si.rec.prop[k] == in_si) << k;
                continue;
            }
            EXPECT_NEAR(si.rec.prop[k], in_si, 1e-12 * std::fabs(in_si) + 1e-9) << k;
        }
    }
}

// A mark left by an earlier call on the given pressure, which every (p,T)
// calculation marks anyway, changes nothing in the record, its marks or the
// outcome: in and beside the sub-regions, on the saturation line, outside the
// table, with few values asked or all of them, in SI and in British units, and
// from ifc_pt itself, which leaves what it does not mark as it was.
TEST(Outcome, PressureAndTemperatureMarkedBeforeGiveTheSameRecord)
{
    h2o_init();
    constexpr double caller_value = 12345.0;
    const double p_on_line = psat_t(423.15);
    const struct {
        double p, T;
    } states[] = {{50e5, 373.15},   {10e5, 573.15},       {250e5, 653.15},  {p_on_line, 423.15},
                  {100e5, 1073.15}, {1000e5, 273.16},     {500.0, 300.0},   {10e5, 2273.15},
                  {nan, 473.15},    {1000.1e5, 573.15}};
    std::vector<short> all;
    for (short k = H2O_P; k <= H2O_PR; ++k) all.push_back(k);
    all.push_back(H2O_REG);
    all.push_back(H2O_CONV);
    const std::vector<short> requests[] = {{H2O_H}, {H2O_H, H2O_S, H2O_V, H2O_X, H2O_CP, H2O_REG}, all};
    struct Filled {
        h2ostruct rec;
        computestruct cs;
        short status, outcome;
    };
    constexpr short solver_itself = -1;
    for (short unitsys : {short{UNITS_SI}, short{UNITS_BRIT}, solver_itself})
        for (const auto& s : states)
            for (const auto& wanted : requests) {
                auto fill = [&](bool marked_before) {
                    Filled f{};
                    for (double& v : f.rec.prop) v = caller_value;
                    for (short k : wanted) f.cs.compute[k] = 1;
                    if (marked_before) f.cs.computed[H2O_P] = 1;
                    f.status = status_unset;
                    if (unitsys == solver_itself) {
                        f.rec.prop[H2O_P] = s.p;
                        f.rec.prop[H2O_T] = s.T;
                        ifc_pt(&f.rec, &f.cs);
                        f.outcome = ifc_region;
                        return f;
                    }
                    h2o_func(unit_conv(UNITS_SI, unitsys, H2O_P, s.p), unit_conv(UNITS_SI, unitsys, H2O_T, s.T),
                             GIVEN_PT, unitsys, &f.rec, &f.cs, &f.status);
                    f.outcome = h2o_outcome();
                    return f;
                };
                const Filled fresh = fill(false), marked = fill(true);
                SCOPED_TRACE(::testing::Message() << s.p << " Pa " << s.T << " K, units " << unitsys << ", "
                                                  << wanted.size() << " asked");
                EXPECT_EQ(fresh.status, marked.status);
                EXPECT_EQ(fresh.outcome, marked.outcome);
                for (short k = 0; k < H2O_NPROP; ++k) {
                    ASSERT_EQ(fresh.cs.computed[k], marked.cs.computed[k]) << k;
                    const double a = fresh.rec.prop[k], b = marked.rec.prop[k];
                    EXPECT_TRUE(std::memcmp(&a, &b, sizeof a) == 0) << k << ": " << a << " " << b;
                }
            }
}

TEST(Outcome, OfEverySaturationCalculation)
{
    h2o_init();
    for (const Calculation& c : saturation) {
        SCOPED_TRACE(c.what);
        h2ostruct rec{};
        computestruct cs{};
        for (short i : {H2O_PSAT, H2O_TSAT, H2O_HSATS}) cs.compute[i] = 1;
        short status = status_unset;
        h2o_func(c.given1, 0.0, c.type, UNITS_SI, &rec, &cs, &status);
        EXPECT_EQ(h2o_outcome(), c.outcome);
        EXPECT_EQ(status, c.outcome == H2O_OUTCOME_FOUND ? H2O_OK : H2O_ERR_REGION);
        EXPECT_EQ(cs.computed[H2O_HSATS] != 0, c.outcome == H2O_OUTCOME_FOUND);
    }
    // On the temperature scale of IAPS 1986 water boils at 100 C under one atmosphere.
    h2ostruct rec{};
    computestruct cs{};
    cs.compute[H2O_PSAT] = 1;
    short status = status_unset;
    h2o_func(373.15, 0.0, GIVEN_TSAT, UNITS_SI, &rec, &cs, &status);
    EXPECT_NEAR(rec.prop[H2O_PSAT], 101325.0, 1.0);
}

TEST(Outcome, NoneBeforeTheFirstCalculationAndAfterARefusedCall)
{
    h2o_init();
    short first = status_unset;
    std::thread fresh([&first] { first = h2o_outcome(); });
    fresh.join();
    EXPECT_EQ(first, H2O_OUTCOME_NONE);

    h2ostruct rec{};
    computestruct cs{};
    short status = status_unset;
    const auto after_found = [&](auto refused_call) {
        solve_pt(10e5, 473.15);
        EXPECT_EQ(h2o_outcome(), H2O_OUTCOME_FOUND);
        refused_call();
        return h2o_outcome();
    };
    EXPECT_EQ(after_found([&] { h2o_func(1e5, 300.0, 26, UNITS_SI, &rec, &cs, &status); }),
              H2O_OUTCOME_NONE);
    EXPECT_EQ(after_found([&] { h2o_func(1e5, 300.0, GIVEN_PT, 4, &rec, &cs, &status); }),
              H2O_OUTCOME_NONE);
    EXPECT_EQ(after_found([&] { prprty(107, 1e5, 300.0, GIVEN_PT, UNITS_SI, 0, &status); }),
              H2O_OUTCOME_NONE);
    EXPECT_EQ(after_found([&] { prprty(H2O_H, 1e5, 0.0, GIVEN_TSAT, UNITS_SI, 0, &status); }),
              H2O_OUTCOME_NONE);
    EXPECT_EQ(after_found([&] { derive(H2O_V, H2O_CP, H2O_P, 1e5, 300.0, GIVEN_PT, UNITS_SI, 0, &status); }),
              H2O_OUTCOME_NONE);
    EXPECT_EQ(after_found([&] { derive(H2O_V, H2O_T, H2O_P, 1e5, 300.0, GIVEN_PT, -1, 0, &status); }),
              H2O_OUTCOME_NONE);
    // Texts and conversions are no calculations.
    EXPECT_EQ(after_found([&] {
                  prop_short_txt(H2O_H, &status);
                  unit_convert(UNITS_SI, UNITS_BRIT, H2O_H, 1e6, &status);
              }),
              H2O_OUTCOME_FOUND);
}

// The 26 entry points called directly refuse what h2o_func refuses: a unit
// system outside 0 to 3, or no record or request record. They compute nothing,
// mark nothing computed, leave the record as it was and have no outcome. (A
// unit system of 7 had converted every given value to 0, so that an
// evaporation heat of 0 found the critical point of the line and marked its
// values computed without writing any of them.)
TEST(Outcome, EntryPointsCalledDirectlyRefuseWhatH2oFuncRefuses)
{
    h2o_init();
    using TwoValue = void (*)(short, double, double, h2ostruct*, computestruct*);
    using OneValue = void (*)(short, double, h2ostruct*, computestruct*);
    struct Entry {
        const char* name;
        TwoValue two;
        OneValue one;
        double given1, given2; // SI, a state or a line point that exists
    };
    const Entry entries[] = {
        {"pt", _h2o_pt, nullptr, 10e5, 473.15},      {"ph", _h2o_ph, nullptr, 10e5, 2.8e6},
        {"pv", _h2o_pv, nullptr, 10e5, 0.2},         {"prho", _h2o_prho, nullptr, 10e5, 5.0},
        {"ps", _h2o_ps, nullptr, 10e5, 6600.0},      {"vt", _h2o_vt, nullptr, 0.2, 473.15},
        {"rhot", _h2o_rhot, nullptr, 5.0, 473.15},   {"st", _h2o_st, nullptr, 6600.0, 473.15},
        {"hs", _h2o_hs, nullptr, 2.8e6, 6600.0},     {"xt", _h2o_xt, nullptr, 0.5, 373.15},
        {"xp", _h2o_xp, nullptr, 0.5, 1e5},          {"psat", nullptr, _h2o_psat, 1e5, 0},
        {"tsat", nullptr, _h2o_tsat, 373.15, 0},     {"hsatw", nullptr, _h2o_hsatw, 4e5, 0},
        {"hsats", nullptr, _h2o_hsats, 2.3e6, 0},    {"vsatw", nullptr, _h2o_vsatw, 0.00105, 0},
        {"vsats", nullptr, _h2o_vsats, 1.0, 0},      {"ssatw", nullptr, _h2o_ssatw, 1300.0, 0},
        {"ssats", nullptr, _h2o_ssats, 7000.0, 0},   {"usatw", nullptr, _h2o_usatw, 4e5, 0},
        {"usats", nullptr, _h2o_usats, 2.2e6, 0},    {"rhosatw", nullptr, _h2o_rhosatw, 900.0, 0},
        {"rhosats", nullptr, _h2o_rhosats, 5.0, 0},  {"dpdtsat", nullptr, _h2o_dpdtsat, 3000.0, 0},
        {"hvapsat", nullptr, _h2o_hvapsat, 0.0, 0},  {"svapsat", nullptr, _h2o_svapsat, 0.0, 0},
    };
    constexpr double untouched = -7.0;
    for (const Entry& e : entries) {
        for (short unitsys : {short(-1), short(4), short(7), short(UNITS_SI)}) {
            for (int absent = 0; absent < 3; ++absent) {
                if (unitsys == UNITS_SI && absent == 0) continue; // a call that computes
                SCOPED_TRACE(std::string(e.name) + " in unit system " + std::to_string(unitsys) +
                             (absent == 1 ? " without a record" : absent == 2 ? " without requests" : ""));
                h2ostruct rec;
                computestruct cs;
                for (double& v : rec.prop) v = untouched;
                for (short k = 0; k < H2O_NPROP; ++k) cs.compute[k] = 1, cs.computed[k] = 0;
                h2ostruct* r = absent == 1 ? nullptr : &rec;
                computestruct* c = absent == 2 ? nullptr : &cs;
                solve_pt(10e5, 473.15); // an outcome to replace
                if (e.two)
                    e.two(unitsys, e.given1, e.given2, r, c);
                else
                    e.one(unitsys, e.given1, r, c);
                EXPECT_EQ(h2o_outcome(), H2O_OUTCOME_NONE);
                for (short k = 0; k < H2O_NPROP; ++k) {
                    EXPECT_EQ(cs.computed[k], 0) << k;
                    EXPECT_EQ(rec.prop[k], untouched) << k;
                }
            }
        }
        // The same call in SI finds its state.
        h2ostruct rec{};
        computestruct cs{};
        for (short k = 0; k < H2O_NPROP; ++k) cs.compute[k] = 1;
        if (e.two)
            e.two(UNITS_SI, e.given1, e.given2, &rec, &cs);
        else
            e.one(UNITS_SI, e.given1, &rec, &cs);
        EXPECT_EQ(h2o_outcome(), H2O_OUTCOME_FOUND) << e.name;
    }
}

// ---- Messages ----------------------------------------------------------------

const char* const no_solution_text[] = {
    "No solution or more than one solution", "Keine Loesung oder mehr als eine Loesung",
    "Ningun solucion o mas que una solucion", "Sans solution ou plus de une solution"};
const char* const out_of_domain_text[] = {
    "Out of domain of steam table", "Ausserhalb des Gueltigkeitsbereichs der Dampftafel",
    "Afuera de la validez de la Tabla", "Hors de validite du Tableau d'Eau et Vapeur"};

TEST(OutcomeText, MessagesInFourLanguagesAndNoneForAStateFound)
{
    for (short language = LANG_ENGLISH; language <= LANG_FRENCH; ++language) {
        SCOPED_TRACE(language);
        short status = status_unset;
        const char* text = h2o_outcome_txt(language, H2O_OUTCOME_NO_SOLUTION, &status);
        EXPECT_EQ(status, H2O_OK);
        EXPECT_STREQ(text, no_solution_text[language]);
        EXPECT_STREQ(h2o_outcome_txt(language, H2O_OUTCOME_OUT_OF_DOMAIN, &status), out_of_domain_text[language]);
        EXPECT_STREQ(h2o_outcome_txt(language, H2O_OUTCOME_FOUND, &status), "");
        EXPECT_STREQ(h2o_outcome_txt(language, H2O_OUTCOME_NONE, &status), "");
        EXPECT_EQ(status, H2O_OK);
        EXPECT_EQ(h2o_outcome_txt(language, H2O_OUTCOME_NO_SOLUTION, &status), text) << "one constant text";
    }
}

TEST(OutcomeText, OutcomeIsTestedBeforeLanguage)
{
    short status = status_unset;
    EXPECT_EQ(h2o_outcome_txt(4, 4, &status), nullptr);
    EXPECT_EQ(status, H2O_ERR_INDEX);
    EXPECT_EQ(h2o_outcome_txt(LANG_ENGLISH, -1, &status), nullptr);
    EXPECT_EQ(status, H2O_ERR_INDEX);
    EXPECT_EQ(h2o_outcome_txt(4, H2O_OUTCOME_NO_SOLUTION, &status), nullptr);
    EXPECT_EQ(status, H2O_ERR_LANGUAGE);
    EXPECT_EQ(h2o_outcome_txt(-1, H2O_OUTCOME_FOUND, &status), nullptr);
    EXPECT_EQ(status, H2O_ERR_LANGUAGE);
}

TEST(OutcomeText, FortranCopyWithoutTerminatorAndFailuresLeaveTheBufferAlone)
{
    char buffer[64];
    std::memset(buffer, '#', sizeof buffer);
    h2o_string_descriptor descriptor{-1, buffer};
    short status = status_unset;
    EXPECT_EQ(h2o_outcome_txt_fort(&descriptor, LANG_GERMAN, H2O_OUTCOME_OUT_OF_DOMAIN, &status), 50);
    EXPECT_EQ(status, H2O_OK);
    EXPECT_EQ(descriptor.length, 50);
    EXPECT_EQ(std::string(buffer, 50), out_of_domain_text[LANG_GERMAN]);
    EXPECT_EQ(buffer[50], '#');

    EXPECT_EQ(h2o_outcome_txt_fort(&descriptor, LANG_FRENCH, 7, &status), 0);
    EXPECT_EQ(status, H2O_ERR_INDEX);
    EXPECT_EQ(descriptor.length, 50);
    EXPECT_EQ(std::string(buffer, 50), out_of_domain_text[LANG_GERMAN]);
    EXPECT_EQ(h2o_outcome_txt_fort(&descriptor, LANG_ENGLISH, H2O_OUTCOME_FOUND, &status), 0);
    EXPECT_EQ(status, H2O_OK);
    EXPECT_EQ(descriptor.length, 0);
}

} // namespace
