// Values, units, ranges and property names as vaplox-cli reads them,
// checked against the published sizes of the units.
#include <cmath>
#include <gtest/gtest.h>

#include "h2olib.h"
#include "messages.h"
#include "names.h"
#include "quantity.h"
#include "../common/case_name.h"

using namespace vaplox_cli;

namespace {

// Calls the readers behind the command line directly: values with units, ranges, assignments,
// property names and pairs of givens. Two tables drive the parameterised tests, one of texts that
// must give an SI value and one of texts that must raise a UsageError with a certain message id.
// The later tests follow a reading further, where a quantity or range holds both its SI value and
// the value in the chosen unit system, and where the scope, state or saturation line, decides
// which index a name stands for.
struct UnitCase {
    const char *text;
    // The property the text is a value of. It decides which units are accepted and, together with
    // units, what a bare number means.
    short index;
    short units; // for a bare value
    double si;
};

class UnitReadings : public ::testing::TestWithParam<UnitCase> {};

TEST_P(UnitReadings, GiveTheSiValue) {
    const UnitCase &c = GetParam();
    // The tolerance is relative. A unit in the text wins over the unit system: 5J/kg stays 5 under
    // UNITS_BRIT, while a bare +10 under UNITS_TECH is 10 at, or 980665 Pa.
    EXPECT_NEAR(parse_value(c.text, c.index, c.units), c.si, 1e-9 * std::fabs(c.si)) << c.text;
}

// Sizes: 1 at = 98066.5 Pa, 1 psi = 6894.76 Pa, 392 F = 200 C, 1 kcal =
// 4186.047 J, 1 Btu/lb = 2326.000489 J/kg, 1 ft3/lb = 0.0624276 m3/kg,
// 1 Btu/lb/F = 4186.8009 J/kg/K.
INSTANTIATE_TEST_SUITE_P(
    EveryUnitOfTheGivenVariables, UnitReadings,
    ::testing::Values(UnitCase{"10bar", H2O_P, UNITS_SI, 1e6}, UnitCase{"1MPa", H2O_P, UNITS_SI, 1e6},
                      UnitCase{"100kPa", H2O_P, UNITS_SI, 1e5}, UnitCase{"1000 mbar", H2O_P, UNITS_SI, 1e5},
                      UnitCase{"1e5Pa", H2O_P, UNITS_SI_ENG, 1e5}, UnitCase{"2at", H2O_P, UNITS_SI, 196133.0},
                      UnitCase{"100psi", H2O_P, UNITS_SI, 689476.0}, UnitCase{"10", H2O_P, UNITS_SI_ENG, 1e6},
                      UnitCase{"+10", H2O_P, UNITS_TECH, 980665.0}, UnitCase{"1", H2O_P, UNITS_BRIT, 6894.76},
                      UnitCase{"200C", H2O_T, UNITS_SI, 473.15}, UnitCase{"200\u00B0C", H2O_T, UNITS_SI, 473.15},
                      UnitCase{"473.15K", H2O_T, UNITS_SI_ENG, 473.15}, UnitCase{"392F", H2O_T, UNITS_SI, 473.15},
                      UnitCase{"-10C", H2O_T, UNITS_SI, 263.15}, UnitCase{"200", H2O_T, UNITS_SI_ENG, 473.15},
                      UnitCase{"392", H2O_T, UNITS_BRIT, 473.15}, UnitCase{"2800kJ/kg", H2O_H, UNITS_SI, 2.8e6},
                      UnitCase{"1kcal/kg", H2O_H, UNITS_SI, 4186.047}, UnitCase{"1Btu/lb", H2O_H, UNITS_SI, 2326.000489},
                      UnitCase{"5J/kg", H2O_H, UNITS_BRIT, 5.0}, UnitCase{"0.5m3/kg", H2O_V, UNITS_SI, 0.5},
                      UnitCase{"0.5m^3/kg", H2O_V, UNITS_BRIT, 0.5},
                      UnitCase{"1ft3/lb", H2O_V, UNITS_SI, 0.06242763932318288},
                      UnitCase{"1000kg/m3", H2O_RHO, UNITS_BRIT, 1000.0},
                      UnitCase{"1lb/ft^3", H2O_RHO, UNITS_SI, 16.01854580505728},
                      UnitCase{"6.5kJ/kg/K", H2O_S, UNITS_SI, 6500.0}, UnitCase{"6.5kJ/kg/C", H2O_S, UNITS_SI, 6500.0},
                      UnitCase{"1kcal/kg/C", H2O_S, UNITS_SI, 4186.047},
                      UnitCase{"1Btu/lb/F", H2O_S, UNITS_SI, 4186.800880221218},
                      UnitCase{"0.25", H2O_X, UNITS_BRIT, 0.25}, UnitCase{"1bar", H2O_PSAT, UNITS_SI, 1e5},
                      UnitCase{"2700kJ/kg", H2O_HSATS, UNITS_SI, 2.7e6}),
    [](const ::testing::TestParamInfo<UnitCase>& info) {
        // gtest wants names of letters, digits and underscores, unique within the suite. With the
        // unit system in the name, the same text can be listed under several systems.
        return case_names::from_text(info.param.text) + "_in_units_" + std::to_string(info.param.units);
    });

struct BadCase {
    const char *text;
    short index;
    Msg message;
    // A piece the English message must contain. Quotes inside it pin where the refused word begins
    // and ends, not merely that it occurs.
    const char *named;
};

class BadValues : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadValues, AreRefusedNamingTheWord) {
    const BadCase &c = GetParam();
    // Single values go through parse_range as well, so one table covers both forms.
    try {
        (void)parse_range(c.text, c.index, UNITS_SI_ENG);
        // FAIL records the failure and returns without throwing, so the handler below does not
        // catch it.
        FAIL() << c.text << " was accepted";
    } catch (const UsageError &error) {
        EXPECT_EQ(error.id(), c.message) << c.text;
        EXPECT_NE(error.text(LANG_ENGLISH).find(c.named), std::string::npos) << error.text(LANG_ENGLISH);
    }
}

// Units are case-sensitive and must suit the property, so Bar fails and so does kg/m3 for v. In
// 1,5 the number ends at the comma and ,5 is taken for a unit. 1e999 overflows a double and counts
// as a bad number, as do nan and inf. A logarithmic range cannot start at 0, the two ends may not
// have different units, and a count needs a range before it.
INSTANTIATE_TEST_SUITE_P(
    ValuesAndRanges, BadValues,
    ::testing::Values(BadCase{"10barr", H2O_P, Msg::unknown_unit, "'barr'"},
                      BadCase{"10kJ/kg", H2O_P, Msg::unknown_unit, "'kJ/kg' for p"},
                      BadCase{"10Bar", H2O_P, Msg::unknown_unit, "'Bar'"},
                      BadCase{"0.5kg/m3", H2O_V, Msg::unknown_unit, "'kg/m3' for v"},
                      BadCase{"bar", H2O_P, Msg::bad_number, "'bar'"},
                      BadCase{"", H2O_P, Msg::bad_number, "''"},
                      BadCase{"1,5", H2O_P, Msg::unknown_unit, "',5'"},
                      BadCase{"1e999", H2O_P, Msg::bad_number, "1e999"},
                      BadCase{"nan", H2O_T, Msg::bad_number, "nan"},
                      BadCase{"infC", H2O_T, Msg::bad_number, "infC"},
                      BadCase{"+-5", H2O_T, Msg::bad_number, "+-5"},
                      BadCase{"1..", H2O_P, Msg::bad_range, "'1..'"},
                      BadCase{"1..100:0", H2O_P, Msg::bad_count, "'0'"},
                      BadCase{"1..100:x", H2O_P, Msg::bad_count, "'x'"},
                      BadCase{"1..100:", H2O_P, Msg::bad_range, "1..100:"},
                      BadCase{"0..100:3:log", H2O_P, Msg::bad_range, "0..100:3:log"},
                      BadCase{"1..100:3:cube", H2O_P, Msg::bad_range, "cube"},
                      BadCase{"1bar..100psi:3", H2O_P, Msg::bad_range, "1bar..100psi"},
                      BadCase{"1..100Q:3", H2O_P, Msg::unknown_unit, "'Q'"},
                      BadCase{"5:3", H2O_P, Msg::bad_range, "5:3"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return case_names::from_text(info.param.text); });

TEST(Ranges, StepAsTheCalculatorsLists) {
    // The count includes both ends, so five points from 0 to 100 are four steps of 25.
    const Range linear = parse_range("0..100:5", H2O_T, UNITS_SI);
    EXPECT_EQ(linear.si, (std::vector<double>{0, 25, 50, 75, 100}));
    // A count of one gives the start alone; the end is read but not reached.
    const Range single_count = parse_range("7..100:1", H2O_T, UNITS_SI);
    EXPECT_EQ(single_count.si, (std::vector<double>{7}));
    // A unit after the second end holds for the first as well: 1 to 1000 bar is 1e5 to 1e8 Pa, and
    // four logarithmic points are a factor of 10 apart.
    const Range decades = parse_range("1..1000bar:4:log", H2O_P, UNITS_SI);
    EXPECT_EQ(decades.si, (std::vector<double>{1e5, 1e6, 1e7, 1e8}));
    const Range in_bar = parse_range("1..1000bar:4:log", H2O_P, UNITS_SI_ENG);
    EXPECT_EQ(in_bar.values, (std::vector<double>{1, 10, 100, 1000}));
    // Without a count the range has default_range_count points. Under UNITS_SI the values are
    // kelvins too, so values and si end at the same 473.15.
    const Range celsius = parse_range("100..200C", H2O_T, UNITS_SI);
    ASSERT_EQ(celsius.si.size(), static_cast<std::size_t>(default_range_count));
    EXPECT_DOUBLE_EQ(celsius.si.front(), 373.15);
    EXPECT_DOUBLE_EQ(celsius.si.back(), 473.15);
    EXPECT_DOUBLE_EQ(celsius.values.back(), 473.15);
    EXPECT_EQ(parse_range("100..200C:2", H2O_T, UNITS_SI_ENG).values, (std::vector<double>{100, 200}));
    const Range kelvin = parse_range("373.15..473.15K:2", H2O_T, UNITS_SI_ENG);
    // Not compared exactly, because 473.15 K less 273.15 need not round to 200 precisely.
    EXPECT_NEAR(kelvin.values.back(), 200.0, 1e-12);
    // A unit on both ends is accepted when it is the same one, unlike 1bar..100psi above.
    const Range same_unit = parse_range("1bar..2bar:2", H2O_P, UNITS_SI);
    EXPECT_EQ(same_unit.si, (std::vector<double>{1e5, 2e5}));
    // A range may fall: each logarithmic step divides by 10 here, and the order given is kept.
    const Range falling = parse_range("100..1:3:log", H2O_P, UNITS_SI);
    EXPECT_EQ(falling.si, (std::vector<double>{100, 10, 1}));
}

TEST(Assignments, NameTheVariableOfEachScope) {
    const std::vector<Quantity> state = parse_assignment_list("p=10bar,T=200C", UNITS_SI, Scope::state);
    ASSERT_EQ(state.size(), 2u);
    EXPECT_EQ(state[0].index, H2O_P);
    EXPECT_DOUBLE_EQ(state[0].si, 1e6);
    // Under UNITS_SI the value equals si. Under UNITS_SI_ENG, in the next line, the same text
    // keeps the value 10, in bar.
    EXPECT_DOUBLE_EQ(state[0].value, 1e6);
    EXPECT_DOUBLE_EQ(parse_assignment("p=10bar", UNITS_SI_ENG, Scope::state).value, 10.0);
    EXPECT_EQ(state[1].index, H2O_T);
    EXPECT_DOUBLE_EQ(state[1].si, 473.15);
    EXPECT_EQ(parse_assignment("x=0.5", UNITS_SI, Scope::state).index, H2O_X);
    // The same letter T gives H2O_TSAT here and H2O_T in a state, so the scope must be passed
    // correctly for the index to mean the right thing.
    EXPECT_EQ(parse_assignment("T=100C", UNITS_SI, Scope::saturation).index, H2O_TSAT);
    EXPECT_EQ(parse_assignment("h''=2700", UNITS_SI, Scope::saturation).index, H2O_HSATS);
    EXPECT_EQ(parse_assignment("dp/dT=0.03", UNITS_SI, Scope::saturation).index, H2O_DPDTSAT);
    EXPECT_EQ(parse_assignment("phi=6", UNITS_SI, Scope::saturation).index, H2O_SVAPSAT);
    // u is not among the givens of a state, and h' belongs to the saturation line only. The last
    // two lack a name and a value.
    EXPECT_THROW(parse_assignment("u=100", UNITS_SI, Scope::state), UsageError);
    EXPECT_THROW(parse_assignment("h'=100", UNITS_SI, Scope::state), UsageError);
    EXPECT_THROW(parse_assignment("=100", UNITS_SI, Scope::state), UsageError);
    EXPECT_THROW(parse_assignment("p", UNITS_SI, Scope::state), UsageError);
    EXPECT_EQ(parse_range_assignment("p=1..100bar:10:log", UNITS_SI, Scope::state).si.size(), 10u);
}

// A word without its '=' is no value of its own: the message says what a
// given value looks like rather than calling the whole word no number.
TEST(Assignments, AWordWithoutItsEqualsSignIsNoGivenValue) {
    // 10bar is a good value by itself but names no variable, so it is refused like the rest. The
    // answer must not depend on the scope.
    for (const char *text : {"p10", "=100", "p", "10bar"}) {
        for (const Scope scope : {Scope::state, Scope::saturation}) {
            try {
                (void)parse_assignment(text, UNITS_SI_ENG, scope);
                FAIL() << text << " was accepted";
            } catch (const UsageError &error) {
                EXPECT_EQ(error.id(), Msg::bad_assignment) << text;
                EXPECT_EQ(error.text(LANG_ENGLISH),
                          "not a given value: '" + std::string(text) + "' (for example p=10bar)");
            }
        }
    }
    // The range form must refuse such a word too; only the type of the exception is checked here.
    EXPECT_THROW(parse_range_assignment("p1..100bar", UNITS_SI, Scope::state), UsageError);
}

TEST(PropertyNames, AreTheLibrarysShortTextsOrPlainSpellings) {
    EXPECT_EQ(property_list("h,s,cp,dv/dT|p", Scope::state),
              (std::vector<short>{H2O_H, H2O_S, H2O_CP, H2O_DVDT_P}));
    // Each symbol is followed by its plain spelling, and both must give the same index. The
    // characters matter: mu is the micro sign U+00B5 and the symbol of beta_s is the sharp s
    // U+00DF, not the Greek letters that look like them.
    EXPECT_EQ(property_list("\u03B4,delta,\u00B5,mu,\u00DF,beta_s,\u03C3,sigma,\u03B5,eps", Scope::state),
              (std::vector<short>{H2O_DELTA, H2O_DELTA, H2O_MU, H2O_MU, H2O_BETA_S, H2O_BETA_S, H2O_SIGMA,
                                  H2O_SIGMA, H2O_EPS, H2O_EPS}));
    // In this scope p and T mean the saturation values. The derivative is written dp/dT|sat as a
    // property, though an assignment names it dp/dT.
    EXPECT_EQ(property_list("p,T,h',\u03A6,phi,dp/dT|sat", Scope::saturation),
              (std::vector<short>{H2O_PSAT, H2O_TSAT, H2O_HSATW, H2O_SVAPSAT, H2O_SVAPSAT, H2O_DPDTSAT}));
    // A trailing comma leaves an empty name, names are case-sensitive and must match in full, h'
    // is not a property of a state, and dv/dT lacks the variable held constant.
    for (const char *bad : {"h,", "CPU", "C", "h'", "H", "dv/dT"}) {
        try {
            (void)property_list(bad, Scope::state);
            ADD_FAILURE() << bad << " was accepted";
        } catch (const UsageError &error) {
            EXPECT_EQ(error.id(), Msg::unknown_property);
        }
    }
    EXPECT_THROW(property_list("h", Scope::saturation), UsageError);
    // Every property of the result window by its own symbol.
    for (short index : state_properties()) EXPECT_EQ(property_index(short_name(index), Scope::state), index);
    // Going from index to name and back also shows that no two properties of a scope share a short
    // name: the lookup could return only one of them, and the other would fail.
    for (short index : saturation_properties())
        EXPECT_EQ(property_index(short_name(index), Scope::saturation), index);
}

TEST(Pairs, AreFoundInEitherOrder) {
    // The code found is the library's constant for the pair, whichever variable comes first: p
    // with x gives GIVEN_XP.
    EXPECT_EQ(pair_of(H2O_T, H2O_P).code, GIVEN_PT);
    EXPECT_EQ(pair_of(H2O_S, H2O_H).code, GIVEN_HS);
    EXPECT_EQ(pair_of(H2O_P, H2O_X).code, GIVEN_XP);
    EXPECT_EQ(pair_of(H2O_RHO, H2O_T).code, GIVEN_RHOT);
    // Two variables that can each be given need not form a pair. Such a combination is refused as
    // a usage error before any calculation.
    EXPECT_THROW(pair_of(H2O_H, H2O_V), UsageError);
    EXPECT_THROW(pair_of(H2O_X, H2O_S), UsageError);
    // The saturation line takes a single given, so one index is enough to find its code.
    EXPECT_EQ(saturation_pair(H2O_HVAPSAT).code, GIVEN_HVAPSAT);
    EXPECT_EQ(saturation_pair(H2O_RHOSATW).code, GIVEN_RHOSATW);
}

} // namespace
