// vaplox-cli state: every pair, unit system and unit spelling against the
// library called directly, the text list, and the errors of a command line.
#include <cmath>
#include <gtest/gtest.h>

#include "cli_runner.h"
#include "expected_state.h"
#include "../common/case_name.h"

namespace {

// Runs the command-line program through run_cli and checks its exit status, standard output and
// standard error. StateCommand solves one pair twice, through the program as CSV and through
// library_state, and compares the numbers by column name. StateText does the same for the text
// list, taking its order from state_properties. The two error suites feed in command lines that
// must fail: CommandLineErrors looks for a telling word in the message, CommandLineParseErrors
// compares the whole of it. Tests that call the library directly need h2o_init first.
struct StateCase {
    // Words after "--format csv", which the test puts in front, so global options such as --units
    // come before the command word here.
    std::vector<std::string> args;
    short code;
    // The order follows the pair code, not the command line: "rho=10kg/m^3", "p=20bar" is
    // GIVEN_PRHO with 20, then 10.
    double given1, given2; // in units
    // Must agree with --units in args, because columns are matched by names that carry their unit.
    short units;
    // Zero asks for the library's own double. The 10.34214bar case needs 1e-6 because 150 psi is
    // nearer 10.342136 bar, so the typed pressure is already about 4e-7 off.
    double tolerance;      // relative; typed units convert on another path
};

class StateCommand : public ::testing::TestWithParam<StateCase> {
  protected:
    // GoogleTest runs this once before the first case of the suite, so library_state finds the
    // library initialised.
    static void SetUpTestSuite() { h2o_init(); }
};

TEST_P(StateCommand, CsvValuesAreTheLibrarysOwn) {
    const StateCase &c = GetParam();
    std::vector<std::string> args = {"--format", "csv"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliResult result = run_cli(args);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    const std::vector<std::string> lines = lines_of(result.out);
    // One header line and one row; the two are then read in step, field k of one naming field k of
    // the other.
    ASSERT_EQ(lines.size(), 2u);
    const std::vector<std::string> names = fields_of(lines[0]);
    const std::vector<std::string> values = fields_of(lines[1]);
    ASSERT_EQ(names.size(), values.size());
    const std::map<std::string, double> expected = library_state(c.code, c.given1, c.given2, c.units);
    // Pins the size of the reference. With the count at the end it shows that no expected property
    // was left out, as long as no column name repeats.
    ASSERT_EQ(expected.size(), 38u);
    std::size_t compared = 0;
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (names[k] == "status") {
            EXPECT_EQ(values[k], "ok");
            continue;
        }
        const auto found = expected.find(names[k]);
        // A given can appear again among the properties under the same name, so passing over the
        // first two columns keeps it from being counted twice. Columns the library map does not
        // hold are passed over too.
        if (found == expected.end() || k < 2) continue; // the given columns come first
        const double value = number_of(values[k]);
        // With tolerance 0 the bound is 1e-300, so for ordinary values the printed text must read
        // back as the very same double.
        EXPECT_NEAR(value, found->second, c.tolerance * std::fabs(found->second) + 1e-300) << names[k];
        ++compared;
    }
    // Without this count, a header whose names matched nothing would pass with no value compared.
    EXPECT_EQ(compared, 38u);
}

// GoogleTest needs distinct case names. from_words turns "state", "p=10bar", "T=200C" into
// state_p_10bar_T_200C, so two cases that differ only in punctuation would clash.
INSTANTIATE_TEST_SUITE_P(
    PairsAndUnits, StateCommand,
    ::testing::Values(
        StateCase{{"state", "p=10bar", "T=200C"}, GIVEN_PT, 10, 200, UNITS_SI_ENG, 0},
        StateCase{{"--units", "si", "state", "T=473.15", "p=1e6"}, GIVEN_PT, 1e6, 473.15, UNITS_SI, 0},
        StateCase{{"state", "p=1MPa", "T=473.15K"}, GIVEN_PT, 10, 200, UNITS_SI_ENG, 1e-13},
        StateCase{{"state", "p=100", "h=3000"}, GIVEN_PH, 100, 3000, UNITS_SI_ENG, 0},
        StateCase{{"state", "p=50bar", "v=0.05m3/kg"}, GIVEN_PV, 50, 0.05, UNITS_SI_ENG, 0},
        StateCase{{"state", "rho=10kg/m^3", "p=20bar"}, GIVEN_PRHO, 20, 10, UNITS_SI_ENG, 0},
        StateCase{{"state", "p=1MPa", "s=6.5kJ/kg/K"}, GIVEN_PS, 10, 6.5, UNITS_SI_ENG, 1e-13},
        StateCase{{"state", "v=0.5", "T=300"}, GIVEN_VT, 0.5, 300, UNITS_SI_ENG, 0},
        StateCase{{"state", "rho=900", "T=150C"}, GIVEN_RHOT, 900, 150, UNITS_SI_ENG, 0},
        StateCase{{"state", "s=7", "T=250"}, GIVEN_ST, 7, 250, UNITS_SI_ENG, 0},
        StateCase{{"state", "h=3000kJ/kg", "s=7kJ/kg/C"}, GIVEN_HS, 3000, 7, UNITS_SI_ENG, 0},
        StateCase{{"state", "x=0.5", "T=100C"}, GIVEN_XT, 0.5, 100, UNITS_SI_ENG, 0},
        StateCase{{"state", "X=0.3", "p=10bar"}, GIVEN_XP, 0.3, 10, UNITS_SI_ENG, 0},
        StateCase{{"--units", "tech", "state", "p=10", "T=200"}, GIVEN_PT, 10, 200, UNITS_TECH, 0},
        StateCase{{"--units", "tech", "state", "p=10at", "T=200C"}, GIVEN_PT, 10, 200, UNITS_TECH, 0},
        StateCase{{"--units", "brit", "state", "p=150psi", "h=1200Btu/lb"}, GIVEN_PH, 150, 1200, UNITS_BRIT, 0},
        StateCase{{"--units", "brit", "state", "p=150", "T=600F"}, GIVEN_PT, 150, 600, UNITS_BRIT, 0},
        StateCase{{"--units", "brit", "state", "p=10.34214bar", "T=600F"}, GIVEN_PT, 150.0000, 600, UNITS_BRIT,
                  1e-6}),
    [](const ::testing::TestParamInfo<StateCase>& info) { return case_names::from_words(info.param.args); });

// Line k belongs to property k. Symbol and value are read as the first two words, while unit and
// name are searched for in the line. The bound 5e-6 is the worst relative error of rounding to six
// digits: half a step of 0.00001 at a value near 1.
TEST(StateText, ListsSymbolValueUnitAndName) {
    h2o_init();
    const CliResult result = run_cli({"state", "p=10bar", "T=200C"});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = lines_of(result.out);
    const std::vector<short> &properties = vaplox_cli::state_properties();
    ASSERT_EQ(lines.size(), properties.size());
    const std::map<std::string, double> expected = library_state(GIVEN_PT, 10, 200, UNITS_SI_ENG);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const short index = properties[k];
        std::istringstream line(lines[k]);
        std::string symbol, value;
        line >> symbol >> value;
        EXPECT_EQ(symbol, vaplox_cli::short_name(index));
        const std::string unit = vaplox_cli::unit_name(UNITS_SI_ENG, index);
        const std::string name = vaplox_cli::long_name(LANG_ENGLISH, index);
        // For an empty unit the search would be for a lone blank, which proves nothing.
        if (!unit.empty()) {
            EXPECT_NE(lines[k].find(" " + unit), std::string::npos) << lines[k];
        }
        // A name equal to the symbol would be found in the symbol column anyway.
        if (name != symbol) {
            EXPECT_NE(lines[k].find(name), std::string::npos) << lines[k];
        }
        // Builds the map's key, such as h[kJ/kg], or the bare symbol where there is no unit. A
        // missing key makes at() throw, which fails the test.
        const double want = expected.at(symbol + (unit.empty() ? "" : "[" + unit + "]"));
        // Six significant digits.
        EXPECT_NEAR(number_of(value), want, 5e-6 * std::fabs(want)) << lines[k];
    }
}

struct ErrorCase {
    std::vector<std::string> args;
    // 2 when the command line itself is wrong, 1 when it reads well but the state cannot be
    // computed, as at 2000C.
    int status;
    // The quotes are part of the search: 'q' with them cannot be met by a stray q elsewhere in the
    // message.
    std::string named; // the word the message must name
};

class CommandLineErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(CommandLineErrors, OneLineNamingTheWordAndNothingOnOutput) {
    const ErrorCase &c = GetParam();
    const CliResult result = run_cli(c.args);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.out, "");
    ASSERT_EQ(lines_of(result.err).size(), 1u) << result.err;
    // rfind from position 0 can match only at the very start, so this tests the prefix.
    EXPECT_EQ(result.err.rfind("vaplox-cli: ", 0), 0u) << result.err;
    EXPECT_NE(result.err.find(c.named), std::string::npos) << result.err;
}

// Units are checked against their quantity: psi is taken for p although the default system uses
// bar, but kJ/kg is refused for T.
INSTANTIATE_TEST_SUITE_P(
    StateErrors, CommandLineErrors,
    ::testing::Values(ErrorCase{{"state", "p=10bar", "T=200Q"}, 2, "'Q'"},
                      ErrorCase{{"state", "p=10bar", "q=3"}, 2, "'q'"},
                      ErrorCase{{"state", "h=100", "v=1"}, 2, "'h,v'"},
                      ErrorCase{{"state", "p=10bar"}, 2, "p=10bar T=200C"},
                      ErrorCase{{"state", "p=1", "T=2", "h=3"}, 2, "'h=3'"},
                      ErrorCase{{"state", "p=1", "p=2"}, 2, "'p'"},
                      ErrorCase{{"state", "p=abc", "T=1"}, 2, "'abc'"},
                      ErrorCase{{"state", "p=10bar", "T=200C", "--props", "h,zz"}, 2, "'zz'"},
                      ErrorCase{{"state", "p=10psi", "T=200kJ/kg"}, 2, "'kJ/kg'"},
                      ErrorCase{{"--frobnicate", "state", "p=1", "T=100"}, 2, "--frobnicate"},
                      ErrorCase{{"--units", "metric", "state", "p=1", "T=100"}, 2, "metric"},
                      ErrorCase{{"--format", "json", "--decimal-comma", "state", "p=1", "T=100"}, 2,
                                "--decimal-comma"},
                      ErrorCase{{"state", "p=10bar", "T=2000C"}, 1, "Out of domain of steam table"},
                      ErrorCase{{"--lang", "de", "state", "p=10bar", "T=2000C"}, 1,
                                "Ausserhalb des Gueltigkeitsbereichs der Dampftafel"},
                      ErrorCase{{"--lang", "fr", "state", "p=10bar", "T=200Q"}, 2, "unite inconnue 'Q'"}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return case_names::from_words(info.param.args); });

// A command line that cannot be read at all (an unknown option, an option
// without its value, a value an option does not take, no command) is told in
// the language it names, wherever --lang stands in it, with status 2.
struct ParseErrorCase {
    std::vector<std::string> args;
    // Leaves out the "vaplox-cli: " prefix and the line end, which the test adds.
    std::string line; // the whole of standard error
};

class CommandLineParseErrors : public ::testing::TestWithParam<ParseErrorCase> {};

// Compares for equality, so a change in wording, in a printed range or in the order of listed
// choices fails here.
TEST_P(CommandLineParseErrors, OneLineInTheLanguageOfTheCommandLine) {
    const ParseErrorCase &c = GetParam();
    const CliResult result = run_cli(c.args);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "vaplox-cli: " + c.line + "\n");
}

// Cases without --lang, or with the unknown language xx, expect English. The values 18 for
// --digits and 0 for --jobs lie just outside their ranges. "--lang de --jobs" lacks a command as
// well, yet only the missing value is reported.
INSTANTIATE_TEST_SUITE_P(
    ParseErrors, CommandLineParseErrors,
    ::testing::Values(
        ParseErrorCase{{"--frobnicate", "state", "p=1", "T=100"}, "unknown option '--frobnicate'"},
        ParseErrorCase{{"--lang", "de", "state", "p=1", "T=100", "--frobnicate"}, "unbekannte Option '--frobnicate'"},
        ParseErrorCase{{"--frobnicate", "--lang", "es", "state", "p=1", "T=100"}, "opcion desconocida '--frobnicate'"},
        ParseErrorCase{{"--lang=fr", "--frobnicate", "state", "p=1", "T=100"}, "option inconnue '--frobnicate'"},
        ParseErrorCase{{"state", "p=1", "T=100", "--props"}, "a value is missing after --props"},
        ParseErrorCase{{"--lang", "de", "--jobs"}, "nach --jobs fehlt ein Wert"},
        ParseErrorCase{{"--lang", "es", "state", "p=1", "T=100", "--props"}, "falta un valor tras --props"},
        ParseErrorCase{{"--lang", "fr", "--digits"}, "il manque une valeur apres --digits"},
        ParseErrorCase{{"--digits", "abc", "state", "p=1", "T=100"}, "not a value for --digits (1..17): 'abc'"},
        ParseErrorCase{{"--digits", "18", "--lang", "de", "state", "p=1", "T=100"},
                       "kein Wert fuer --digits (1..17): '18'"},
        ParseErrorCase{{"--lang", "es", "--jobs", "0", "state", "p=1", "T=100"},
                       "no es un valor para --jobs (1..1024): '0'"},
        ParseErrorCase{{"--lang", "fr", "--units", "metric", "state", "p=1", "T=100"},
                       "pas une valeur pour --units (brit|si|si-eng|tech): 'metric'"},
        ParseErrorCase{{"--lang", "xx", "state", "p=1", "T=100"}, "not a value for --lang (de|en|es|fr): 'xx'"},
        ParseErrorCase{{"--lang", "de"}, "ein Befehl fehlt: state, sat, derive, table, batch, chart"},
        ParseErrorCase{{"state"}, "missing after state: values (vaplox-cli state --help)"},
        ParseErrorCase{{"--lang", "de", "sat"}, "nach sat fehlt: value (vaplox-cli sat --help)"},
        ParseErrorCase{{"derive", "--lang", "es"}, "falta tras derive: derivative (vaplox-cli derive --help)"},
        ParseErrorCase{{"--lang", "fr", "table", "--sat"}, "il manque apres table: ranges (vaplox-cli table --help)"},
        ParseErrorCase{{"chart"}, "missing after chart: kind (vaplox-cli chart --help)"},
        ParseErrorCase{{"--props", "h", "state", "p=1", "T=100"},
                       "'--props' is an option of state, sat, table, batch: put it after the command"},
        ParseErrorCase{{"--props=h,s", "state", "p=1", "T=100"},
                       "'--props' is an option of state, sat, table, batch: put it after the command"},
        ParseErrorCase{{"--lang", "de", "--given", "p,T", "batch"},
                       "'--given' ist eine Option von batch: nach dem Befehl angeben"},
        ParseErrorCase{{"--frob", "--glob", "state", "p=1", "T=100"}, "unknown option '--frob --glob'"}),
    [](const ::testing::TestParamInfo<ParseErrorCase>& info) { return case_names::from_words(info.param.args); });

} // namespace
