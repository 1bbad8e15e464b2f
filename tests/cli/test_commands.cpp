// vaplox-cli sat, derive and table against the library called directly and
// against physics: grid order, saturation line, a derivative by differences.
#include <cmath>
#include <gtest/gtest.h>

#include "cli_runner.h"
#include "expected_state.h"

namespace {

// Runs vaplox-cli through run_cli, splits what it prints into rows with csv_rows, and compares the
// numbers with library_state called on the same givens. h2o_init runs once, before the first test
// of the suite, because the expected values come from the library in this process. Further tests
// pin exact lines of output and errors, and the exit status: 1 where a state or saturation point
// has no result, 2 where the command line is refused. Column names carry their unit, so looking up
// a name checks the unit label too.
class Commands : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { h2o_init(); }
};

// The CSV output as rows of named fields.
std::vector<std::map<std::string, std::string>> csv_rows(const std::string &text, char separator = ',') {
    const std::vector<std::string> lines = lines_of(text);
    std::vector<std::map<std::string, std::string>> rows;
    // Empty output gives no rows rather than reading a header that is not there, so callers assert
    // the row count before they index.
    if (lines.empty()) return rows;
    const std::vector<std::string> names = fields_of(lines[0], separator);
    for (std::size_t k = 1; k < lines.size(); ++k) {
        const std::vector<std::string> fields = fields_of(lines[k], separator);
        std::map<std::string, std::string> row;
        // Stops at the shorter of header and line. A field missing from a short line leaves no
        // key, and at() in the tests then throws and fails the test instead of comparing an empty
        // text.
        for (std::size_t f = 0; f < names.size() && f < fields.size(); ++f) row[names[f]] = fields[f];
        rows.push_back(row);
    }
    return rows;
}

TEST_F(Commands, TableRunsTheFirstVariableOutermost) {
    for (const bool pressure_first : {true, false}) {
        std::vector<std::string> args = {"--format", "csv", "table", "--props", "h,s,Reg"};
        // Three logarithmic steps from 1 to 100 give 1, 10, 100, and three linear ones from 100 to
        // 300 give 100, 200, 300, which are the two arrays below.
        const std::string p = "p=1..100bar:3:log", T = "T=100..300C:3";
        args.push_back(pressure_first ? p : T);
        args.push_back(pressure_first ? T : p);
        const CliResult result = run_cli(args);
        ASSERT_EQ(result.status, 0) << result.err;
        const auto rows = csv_rows(result.out);
        ASSERT_EQ(rows.size(), 9u);
        const double pressures[] = {1, 10, 100}, temperatures[] = {100, 200, 300};
        for (std::size_t k = 0; k < rows.size(); ++k) {
            // The first variable given changes every three rows, the second in each row. Row 5 has
            // outer 1 and inner 2: 10 bar and 300 C with pressure first, 200 C and 100 bar with
            // temperature first.
            const std::size_t outer = k / 3, inner = k % 3;
            const double pv = pressures[pressure_first ? outer : inner];
            const double Tv = temperatures[pressure_first ? inner : outer];
            EXPECT_EQ(number_of(rows[k].at("p[bar]")), pv);
            EXPECT_EQ(number_of(rows[k].at("T[C]")), Tv);
            const auto expected = library_state(GIVEN_PT, pv, Tv, UNITS_SI_ENG);
            EXPECT_DOUBLE_EQ(number_of(rows[k].at("h[kJ/kg]")), expected.at("h[kJ/kg]"));
            EXPECT_DOUBLE_EQ(number_of(rows[k].at("s[kJ/kg/C]")), expected.at("s[kJ/kg/C]"));
            EXPECT_EQ(number_of(rows[k].at("Reg")), expected.at("Reg"));
        }
    }
}

TEST_F(Commands, TableCarriesOnPastAStateOutsideTheDomain) {
    // The steps are 700, 800 and 900 C, and only the last lies outside. Its row is still printed,
    // with an empty property field, and this one row is enough to turn the status of the whole run
    // to 1.
    const CliResult result = run_cli({"--format", "csv", "table", "--props", "h", "p=10bar", "T=700..900C:3"});
    EXPECT_EQ(result.status, 1);
    const auto rows = csv_rows(result.out);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].at("status"), "ok");
    EXPECT_EQ(rows[1].at("status"), "ok");
    EXPECT_EQ(rows[2].at("status"), "out-of-domain");
    EXPECT_EQ(rows[2].at("message"), "Out of domain of steam table");
    EXPECT_EQ(rows[2].at("h[kJ/kg]"), "");
}

TEST_F(Commands, SaturationTableAndCommandAreTheLibrarysLine) {
    // 38 points are 37 steps of just under 10 C, with both ends included.
    const CliResult table = run_cli({"--format", "csv", "table", "--sat", "T=0.01..370C:38"});
    ASSERT_EQ(table.status, 0) << table.err;
    const auto rows = csv_rows(table.out);
    ASSERT_EQ(rows.size(), 38u);
    for (const auto &row : rows) {
        const double T = number_of(row.at("T[C]"));
        // T alone fixes a point of the line, so 0.0 only fills the second place. The loop goes
        // over the library's names: a column missing from the table throws in at(), while an extra
        // column would go unnoticed.
        for (const auto &[name, value] : library_state(GIVEN_TSAT, T, 0.0, UNITS_SI_ENG))
            EXPECT_DOUBLE_EQ(number_of(row.at(name)), value) << name << " at " << T;
    }
    // The normal boiling point: 1.01325 bar at 100 C (IAPS 1986 gives 99.974 C
    // at 1 bar and 100.0 C at one atmosphere within 0.01 K).
    const CliResult boiling = run_cli({"--format", "csv", "sat", "p=1.01325bar", "--props", "T,h',h''"});
    ASSERT_EQ(boiling.status, 0) << boiling.err;
    const auto sat = csv_rows(boiling.out);
    ASSERT_EQ(sat.size(), 1u);
    EXPECT_NEAR(number_of(sat[0].at("T[C]")), 100.0, 0.01);
    // The difference of the two enthalpies is the heat of vaporisation, about 2256.5 kJ/kg at 100
    // C. It ties both columns to a physical value that does not come from the library.
    EXPECT_NEAR(number_of(sat[0].at("h''[kJ/kg]")) - number_of(sat[0].at("h'[kJ/kg]")), 2256.5, 1.0);
    // From h' back to the same line; h'' has a maximum, so it gives two temperatures.
    const CliResult inverse = run_cli({"--format", "csv", "sat", "h'=" + sat[0].at("h'[kJ/kg]"), "--props", "T"});
    ASSERT_EQ(inverse.status, 0) << inverse.err;
    EXPECT_NEAR(number_of(csv_rows(inverse.out)[0].at("T[C]")), number_of(sat[0].at("T[C]")), 1e-6);
    const CliResult twice = run_cli({"sat", "h''=" + sat[0].at("h''[kJ/kg]")});
    EXPECT_EQ(twice.status, 1);
    EXPECT_EQ(twice.err, "vaplox-cli: No solution or more than one solution\n");
}

TEST_F(Commands, SaturationOutsideTheLineHasNoSolution) {
    // 400 C is above the critical temperature of water, about 374 C, where liquid and vapour no
    // longer differ. The message is the same as for two solutions, and standard output stays
    // empty.
    const CliResult result = run_cli({"sat", "T=400C"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "vaplox-cli: No solution or more than one solution\n");
}

// A variable that the saturation line is not given by is refused with the
// variables it is given by, not with those of a state.
TEST_F(Commands, AnUnknownSaturationVariableNamesTheVariablesOfTheLine) {
    const std::string known = "(p T h' h'' v' v'' s' s'' u' u'' rho' rho'' dp/dT r phi)";
    // X fails for its case or name, h and s because they belong to a state and the line has only
    // h', h'', s' and s''. The table command with --sat must give the same answer as sat. In
    // German the sentence changes but the list of variables does not.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"sat", "X=0.5"}, "unknown variable of the saturation line 'X' " + known},
        {{"sat", "h=100"}, "unknown variable of the saturation line 'h' " + known},
        {{"table", "--sat", "s=1..2"}, "unknown variable of the saturation line 's' " + known},
        {{"--lang", "de", "sat", "q=1"}, "unbekannte Variable der Saettigungslinie 'q' " + known},
    };
    for (const auto &[args, line] : cases) {
        const CliResult result = run_cli(args);
        EXPECT_EQ(result.status, 2) << line;
        EXPECT_EQ(result.out, "");
        // The whole of standard error is compared, so a usage hint added after the line would fail
        // every case here.
        EXPECT_EQ(result.err, "vaplox-cli: " + line + "\n");
    }
}

TEST_F(Commands, DeriveIsTheLibrarysAndTheSlopeOfItsStates) {
    const CliResult result = run_cli({"--format", "csv", "derive", "dv/dT|p", "p=10bar", "T=200C"});
    ASSERT_EQ(result.status, 0) << result.err;
    const auto rows = csv_rows(result.out);
    ASSERT_EQ(rows.size(), 1u);
    const double slope = number_of(rows[0].at("dv/dT|p[m^3/kg/C]"));
    EXPECT_DOUBLE_EQ(slope, library_state(GIVEN_PT, 10, 200, UNITS_SI_ENG).at("dv/dT|p[m^3/kg/C]"));
    // Central difference over 199.99 and 200.01 C. Its error falls with the square of dT, but a
    // much smaller dT would lose digits in subtracting two nearly equal volumes.
    const double dT = 0.01;
    const double ahead = library_state(GIVEN_PT, 10, 200 + dT, UNITS_SI_ENG).at("v[m^3/kg]");
    const double behind = library_state(GIVEN_PT, 10, 200 - dT, UNITS_SI_ENG).at("v[m^3/kg]");
    // The tolerance scales with the slope, which is far below 1 in these units, so a fixed one
    // could let a wrong value pass.
    EXPECT_NEAR(slope, (ahead - behind) / (2 * dT), 1e-6 * std::fabs(slope));

    // The givens come in the other order here, T before p, and must be accepted alike. The rfind
    // at position 0 below tests for a prefix.
    const CliResult text = run_cli({"derive", "dh/dp|T", "T=200C", "p=10bar"});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(lines_of(text.out).size(), 1u);
    EXPECT_EQ(text.out.rfind("dh/dp|T ", 0), 0u) << text.out;
    EXPECT_NE(text.out.find("kJ/kg/bar"), std::string::npos) << text.out;

    // A property that is no derivative, a derivative with two conditions, and one of an unknown
    // variable. Each message must quote the word as it was typed.
    for (const char *bad : {"cp", "dv/dT|v|p", "dX/dT|p"}) {
        const CliResult refused = run_cli({"derive", bad, "p=10bar", "T=200C"});
        EXPECT_EQ(refused.status, 2) << bad;
        EXPECT_EQ(refused.out, "");
        EXPECT_NE(refused.err.find(std::string("'") + bad + "'"), std::string::npos) << refused.err;
    }
}

TEST_F(Commands, JsonRowsAreNumbersAndNulls) {
    // Two points are just the ends: 200 C has a result and 900 C has none, so one run shows both a
    // number and a null.
    const CliResult result = run_cli({"--format", "json", "table", "--props", "h", "p=10bar", "T=200..900C:2"});
    EXPECT_EQ(result.status, 1);
    const std::vector<std::string> lines = lines_of(result.out);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "[");
    EXPECT_EQ(lines[3], "]");
    const auto expected = library_state(GIVEN_PT, 10, 200, UNITS_SI_ENG);
    // Rows are separated by a comma after the closing brace.
    std::string number_text = lines[1].substr(lines[1].find("\"h[kJ/kg]\":") + 11);
    // The key searched for above is 11 characters long, and h is the last field, so the rest of
    // the line is the number and the closing characters. Asserting them first keeps the resize
    // from cutting off digits.
    ASSERT_EQ(number_text.substr(number_text.size() - 2), "},");
    number_text.resize(number_text.size() - 2);
    EXPECT_EQ(number_of(number_text), expected.at("h[kJ/kg]")) << lines[1];
    EXPECT_EQ(lines[1].rfind("{\"p[bar]\":10,\"T[C]\":200,\"status\":\"ok\",\"message\":\"\",", 0), 0u) << lines[1];
    // The last row has no comma after its brace, as JSON requires. The missing property is a bare
    // null, not an empty text as in CSV.
    EXPECT_EQ(lines[2], "{\"p[bar]\":10,\"T[C]\":900,\"status\":\"out-of-domain\","
                        "\"message\":\"Out of domain of steam table\",\"h[kJ/kg]\":null}");
}

TEST_F(Commands, DigitsAndDecimalComma) {
    const auto expected = library_state(GIVEN_PT, 10, 200, UNITS_SI_ENG);
    const CliResult three = run_cli({"--digits", "3", "--format", "csv", "state", "p=10bar", "T=200C", "--props", "h,v"});
    ASSERT_EQ(three.status, 0) << three.err;
    // Three significant digits, not three decimals: v becomes 0.206 and h needs an exponent. The
    // empty field after ok is the message.
    EXPECT_EQ(lines_of(three.out)[1], "10,200,ok,,2.83e+03,0.206");

    const CliResult comma = run_cli({"--decimal-comma", "--format", "csv", "state", "p=10bar", "T=200.5C", "--props", "h"});
    ASSERT_EQ(comma.status, 0) << comma.err;
    const std::vector<std::string> lines = lines_of(comma.out);
    // With a decimal comma the separator becomes a semicolon; otherwise 200,5 would read as two
    // fields.
    EXPECT_EQ(lines[0], "p[bar];T[C];status;message;h[kJ/kg]");
    std::vector<std::string> fields = fields_of(lines[1], ';');
    ASSERT_EQ(fields.size(), 5u);
    EXPECT_EQ(fields[1], "200,5");
    // Put the point back so that number_of can read the field and the value can be compared
    // exactly.
    std::replace(fields[4].begin(), fields[4].end(), ',', '.');
    EXPECT_EQ(number_of(fields[4]), library_state(GIVEN_PT, 10, 200.5, UNITS_SI_ENG).at("h[kJ/kg]"));

    const CliResult text = run_cli({"--decimal-comma", "state", "p=10bar", "T=200C", "--props", "v"});
    EXPECT_EQ(text.out.find('.'), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("0,205918"), std::string::npos) << text.out;
}

TEST_F(Commands, FourLanguagesName) {
    // The four arrays run in parallel, and so does the list of messages at the end: index l picks
    // the same language in each.
    const short languages[] = {LANG_ENGLISH, LANG_GERMAN, LANG_SPANISH, LANG_FRENCH};
    const char *codes[] = {"en", "de", "es", "fr"};
    const char *status_words[] = {"status", "Status", "estado", "statut"};
    const char *message_words[] = {"message", "Meldung", "mensaje", "message"};
    for (int l = 0; l < 4; ++l) {
        const CliResult text = run_cli({"--lang", codes[l], "state", "p=10bar", "T=200C"});
        ASSERT_EQ(text.status, 0) << text.err;
        const std::vector<std::string> lines = lines_of(text.out);
        const std::vector<short> &properties = vaplox_cli::state_properties();
        ASSERT_EQ(lines.size(), properties.size());
        for (std::size_t k = 0; k < lines.size(); ++k) {
            const std::string name = vaplox_cli::long_name(languages[l], properties[k]);
            // Where the long name equals the short one there is no translated text to look for.
            if (name == vaplox_cli::short_name(properties[k])) continue; // a derivative
            // The long name must end the line. If the line were shorter than the name, the
            // unsigned difference would wrap and substr would throw, which also fails the test.
            EXPECT_EQ(lines[k].substr(lines[k].size() - name.size()), name) << codes[l];
        }
        // 900 C is outside the domain on purpose, so that the row carries a message to compare. In
        // the header only the words for status and message are translated.
        const CliResult csv = run_cli({"--lang", codes[l], "--format", "csv", "table", "--props", "h", "p=10bar",
                                       "T=900C"});
        const std::vector<std::string> header = fields_of(lines_of(csv.out)[0]);
        EXPECT_EQ(header, (std::vector<std::string>{"p[bar]", "T[C]", status_words[l], message_words[l], "h[kJ/kg]"}));
        EXPECT_EQ(fields_of(lines_of(csv.out)[1])[3],
                  std::vector<std::string>({"Out of domain of steam table",
                                            "Ausserhalb des Gueltigkeitsbereichs der Dampftafel",
                                            "Afuera de la validez de la Tabla",
                                            "Hors de validite du Tableau d'Eau et Vapeur"})[static_cast<std::size_t>(l)]);
    }
}

TEST_F(Commands, UnitSystemsLabelTheColumns) {
    const char *systems[] = {"si", "si-eng", "tech", "brit"};
    // The unit constant indexes systems directly, so the constants must run from 0 in the order of
    // these names.
    for (short units = UNITS_SI; units <= UNITS_BRIT; ++units) {
        const CliResult result =
            run_cli({"--units", systems[units], "--format", "csv", "table", "--props", "h,s,v", "p=1MPa", "T=473.15K"});
        ASSERT_EQ(result.status, 0) << result.err;
        const auto rows = csv_rows(result.out);
        ASSERT_EQ(rows.size(), 1u);
        // The command gets 1 MPa and 473.15 K with their units in every round, so the state stays
        // the same. The library wants its givens in the system's own units, hence the conversion.
        const double p = unit_conv(UNITS_SI, units, H2O_P, 1e6), T = unit_conv(UNITS_SI, units, H2O_T, 473.15);
        for (const auto &[name, value] : library_state(GIVEN_PT, p, T, units)) {
            // The library returns more properties than the three asked for. The bracket in the
            // prefix keeps out other names that merely begin with the same letter.
            if (name.rfind("h[", 0) != 0 && name.rfind("s[", 0) != 0 && name.rfind("v[", 0) != 0) continue;
            ASSERT_TRUE(rows[0].count(name)) << name << " in " << systems[units];
            // Nearly equal rather than equal, since converting p and T on two paths may round
            // differently in the last digits.
            EXPECT_NEAR(number_of(rows[0].at(name)), value, 1e-12 * std::fabs(value)) << name;
        }
    }
}

} // namespace
