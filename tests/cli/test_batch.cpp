// vaplox-cli batch: the CSV round trip, bad rows kept with their status,
// headers, the decimal comma, and the errors that stop a batch before it starts.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include "cli_runner.h"
#include "expected_state.h"
#include "../common/case_name.h"

namespace {

class Batch : public ::testing::Test {
  protected:
    // library_state calls h2o_func in the test process, so the library is initialised here, once
    // before the suite's first test. Each vaplox-cli run is a process of its own and gains nothing
    // from this call.
    static void SetUpTestSuite() { h2o_init(); }
};

// A name that is not in the header gives header.size(), so callers must check the result against
// the width before they index with it.
std::size_t column(const std::vector<std::string> &header, const std::string &name) {
    return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
}

TEST_F(Batch, ReadsBackWhatATableWroteToTheSameValues) {
    const CliResult table =
        run_cli({"--format", "csv", "table", "p=0.01..1000bar:9:log", "T=0.01..800C:9"});
    ASSERT_EQ(table.status, 0) << table.err;
    // (p,T) read back: every property the same double.
    const CliResult again = run_cli({"--format", "csv", "batch", "--given", "p[bar],T[C]"}, table.out);
    ASSERT_EQ(again.status, 0) << again.err;
    const std::vector<std::string> in = lines_of(table.out), out = lines_of(again.out);
    // 9 pressures times 9 temperatures are 81 rows, and the header makes 82.
    ASSERT_EQ(in.size(), 82u);
    ASSERT_EQ(out.size(), in.size());
    const std::vector<std::string> header = fields_of(out[0]);
    const std::size_t width = fields_of(in[0]).size();
    for (std::size_t k = 1; k < out.size(); ++k) {
        const std::vector<std::string> fields = fields_of(out[k]);
        // The input carried through (p, T, status, message, properties), then
        // a status and message of its own and the properties again.
        ASSERT_EQ(fields.size(), 2 * width - 2) << out[k];
        // The input's own fields are compared as text, because batch must pass them on unchanged
        // and not parse and print them again.
        for (std::size_t f = 0; f < width; ++f) EXPECT_EQ(fields[f], fields_of(in[k])[f]);
        EXPECT_EQ(fields[width], "ok");
        // Starting at 4 skips p, T, status and message. The second copy of column f lies after the
        // width input fields and two new ones, at width + 2 + (f - 4), which is width + f - 2; the
        // first property, f = 4, is therefore found again at width + 2.
        for (std::size_t f = 4; f < width; ++f)
            EXPECT_EQ(number_of(fields[width + f - 2]), number_of(fields[f])) << header[f] << " row " << k;
    }
    // The summary goes to standard error, so standard output holds nothing but CSV and can be fed
    // to another run.
    EXPECT_EQ(again.err, "vaplox-cli: 81 rows, 0 failed\n");

    // (p,h) read back: the temperature of the state whose enthalpy was written
    // (inside the table's edges, which the inverse meets only to rounding).
    const CliResult inner = run_cli({"--format", "csv", "table", "p=0.01..1000bar:9:log", "T=1..790C:9"});
    // The table also has a T column, so --given must say which two columns define the state. Bare
    // symbols are enough to find p[bar] and h[kJ/kg].
    const CliResult inverse = run_cli({"--format", "csv", "batch", "--given", "p,h", "--props", "T"}, inner.out);
    ASSERT_EQ(inverse.status, 0) << inverse.err;
    const std::vector<std::string> rows = lines_of(inverse.out);
    // T[C] occurs twice in this header. The search stops at the first, the temperature the table
    // was made with; the one computed from p and h is the last field of each row.
    const std::size_t found = column(fields_of(rows[0]), "T[C]");
    ASSERT_LT(found, fields_of(rows[0]).size());
    for (std::size_t k = 1; k < rows.size(); ++k) {
        const std::vector<std::string> fields = fields_of(rows[k]);
        EXPECT_NEAR(number_of(fields.back()), number_of(fields[found]), 1e-6) << rows[k];
    }
}

TEST_F(Batch, BadRowsKeepTheirLineWithStatusAndMessage) {
    // Eight lines follow the header, but the blank one is not a row, which leaves 7. Only "good"
    // and the last row succeed, so 5 fail. The last row also ends in a carriage return, which must
    // not become part of its temperature.
    const std::string input = "name,p[bar],T[C]\n"
                              "good,10,200\n"
                              "word,abc,100\n"
                              "\"hot, very\",1,2000\n"
                              "short,5\n"
                              "empty,,100\n"
                              "\n"
                              "long,1,2,3\n"
                              "\"quote \"\"q\"\"\",10,200\r\n";
    const CliResult result = run_cli({"--format", "csv", "batch", "--props", "h"}, input);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "vaplox-cli: 7 rows, 5 failed\n");
    const double h = library_state(GIVEN_PT, 10, 200, UNITS_SI_ENG).at("h[kJ/kg]");
    // The enthalpy is taken as text from the state command so that whole output lines can be
    // compared as strings. The check against h below ties that text to the library's exact value.
    std::string h_text = lines_of(run_cli({"--format", "csv", "state", "p=10bar", "T=200C", "--props", "h"}).out)[1];
    h_text = h_text.substr(h_text.rfind(',') + 1);
    EXPECT_EQ(number_of(h_text), h);
    // Rows with the wrong number of fields are brought to the header's width: the short one gets
    // an empty field, the long one loses its fourth. That keeps status and message in the same
    // columns throughout. Messages that contain a comma are quoted.
    const std::vector<std::string> expected = {
        "name,p[bar],T[C],status,message,h[kJ/kg]",
        "good,10,200,ok,," + h_text,
        "word,abc,100,bad-number,not a number: 'abc',",
        "\"hot, very\",1,2000,out-of-domain,Out of domain of steam table,",
        "short,5,,wrong-fields,\"2 fields, the header has 3\",",
        "empty,,100,missing-value,missing value: p[bar],",
        "long,1,2,wrong-fields,\"4 fields, the header has 3\",",
        "\"quote \"\"q\"\"\",10,200,ok,," + h_text,
    };
    EXPECT_EQ(lines_of(result.out), expected);
}

// An input file written a piece at a time, so that the test holds none of it
// (the program's peak memory counts what it inherited).
class InputFile {
  public:
    InputFile() {
        char name[] = "/tmp/vaplox_cli_long_XXXXXX";
        close(mkstemp(name));
        path_ = name;
        out_.open(path_, std::ios::binary);
    }
    ~InputFile() { unlink(path_.c_str()); }
    InputFile &text(const std::string &s) {
        out_ << s;
        return *this;
    }
    InputFile &repeated(char c, std::size_t count) {
        const std::string piece(std::size_t{1} << 16, c);
        for (; count >= piece.size(); count -= piece.size()) out_ << piece;
        out_ << piece.substr(0, count);
        return *this;
    }
    const std::string &path() {
        out_.close();
        return path_;
    }

  private:
    std::string path_;
    std::ofstream out_;
};

// A line longer than 1 MiB, with or without its line end, is read through but
// not kept: a row of its own that names the line; the rows after it are read
// as ever, in modest memory. A line of just 1 MiB is kept.
TEST_F(Batch, ALineTooLongToKeepIsARowOfItsOwnInModestMemory) {
    const std::size_t limit = std::size_t{1} << 20, huge = std::size_t{96} << 20;
    const std::string wide_name(limit - std::string(",10,200").size(), 'k');
    InputFile input;
    input.text("name,p[bar],T[C]\nfirst,10,200\nwide,").repeated('1', huge).text(",200\n");
    input.text(wide_name + ",10,200\nlast,10,200\nend,").repeated('2', huge);
    const CliResult result = run_cli({"--format", "csv", "batch", "--props", "h", input.path()});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "vaplox-cli: 5 rows, 2 failed\n");
    EXPECT_LT(result.peak_kb, 80000) << "KiB";
    const std::vector<std::string> out = lines_of(result.out);
    ASSERT_EQ(out.size(), 6u);
    const std::string h_text = out[1].substr(out[1].rfind(',') + 1);
    EXPECT_EQ(out[1], "first,10,200,ok,," + h_text);
    EXPECT_TRUE(out[2] == ",,,too-long,line 3 is longer than 1048576 bytes,") << out[2].substr(0, 80);
    EXPECT_TRUE(out[3] == wide_name + ",10,200,ok,," + h_text) << "the line of 1 MiB is not kept whole";
    EXPECT_EQ(out[4], "last,10,200,ok,," + h_text);
    EXPECT_TRUE(out[5] == ",,,too-long,line 6 is longer than 1048576 bytes,") << out[5].substr(0, 80);

    // A quote never closed ends its record when it grows too long; the lines
    // after that are rows again.
    const std::string quoted_line(999, 'y');
    std::string open = "name,p[bar],T[C]\n\"open";
    for (std::size_t record = std::string("\"open").size(); record <= limit;) {
        open += "\n" + quoted_line;
        record += 1 + quoted_line.size();
    }
    open += "\nlast,10,200\n";
    const CliResult quote = run_cli({"--format", "csv", "batch", "--props", "h"}, open);
    EXPECT_EQ(quote.err, "vaplox-cli: 2 rows, 1 failed\n");
    const std::vector<std::string> quote_out = lines_of(quote.out);
    ASSERT_EQ(quote_out.size(), 3u);
    EXPECT_EQ(quote_out[0], out[0]);
    EXPECT_TRUE(quote_out[1] == ",,,too-long,line 2 is longer than 1048576 bytes,") << quote_out[1].substr(0, 80);
    EXPECT_EQ(quote_out[2], "last,10,200,ok,," + h_text);

    // The header too.
    InputFile header_input;
    header_input.repeated('p', huge).text("\n1,2\n");
    const CliResult header = run_cli({"--lang", "de", "batch", header_input.path()});
    EXPECT_EQ(header.status, 2);
    EXPECT_EQ(header.err, "vaplox-cli: Zeile 1 ist laenger als 1048576 Bytes\n");
}

// A quote inside a field, as in 12" for inches, is a character of the field;
// only one that begins a field quotes it, and no row after it is lost.
TEST_F(Batch, AQuoteInsideAFieldIsPartOfItsText) {
    const std::string rows[] = {"1,10,200,12\" pipe", "2,10,300,\"a \"\"b\"\", c\"", "3,10,400,x\"y\"z",
                                "4,10,500,\"ab\"c\"d"};
    std::string input = "id,p[bar],T[C],note\n";
    for (const std::string &row : rows) input += row + "\n";
    const CliResult result = run_cli({"--format", "csv", "batch", "--props", "h"}, input);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "vaplox-cli: 4 rows, 0 failed\n");
    const std::vector<std::string> lines = lines_of(result.out);
    ASSERT_EQ(lines.size(), 5u) << result.out;
    for (int k = 0; k < 4; ++k) {
        const std::string prefix = rows[k] + ",ok,,";
        ASSERT_EQ(lines[k + 1].substr(0, prefix.size()), prefix);
        const double h = library_state(GIVEN_PT, 10, 200 + 100 * k, UNITS_SI_ENG).at("h[kJ/kg]");
        EXPECT_EQ(number_of(lines[k + 1].substr(prefix.size())), h) << rows[k];
    }
    // The notes as read, in the text columns.
    const CliResult text = run_cli({"batch", "--props", "h"}, input);
    ASSERT_EQ(text.status, 0) << text.err;
    for (const char *note : {"12\" pipe", "a \"b\", c", "x\"y\"z", "abc\"d"})
        EXPECT_NE(text.out.find(note), std::string::npos) << note << "\n" << text.out;
}

TEST_F(Batch, DecimalCommaReadsAndWritesSpreadsheetCsv) {
    const std::string input = "p[bar];h[kJ/kg];note\n10;2800,5;a\n1,5;200;b\n";
    // No --given here: p and h are recognised from the header, and the note column is simply
    // carried along.
    const CliResult result = run_cli({"--decimal-comma", "--format", "csv", "batch", "--props", "T,X"}, input);
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = lines_of(result.out);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "p[bar];h[kJ/kg];note;status;message;T[C];X[kg/kg]");
    const double givens[2][2] = {{10, 2800.5}, {1.5, 200}};
    for (int k = 0; k < 2; ++k) {
        std::vector<std::string> fields = fields_of(lines[static_cast<std::size_t>(k) + 1], ';');
        ASSERT_EQ(fields.size(), 7u);
        // number_of parses with std::from_chars, which accepts only a point as decimal sign, so
        // the comma is turned back first. Fields 5 and 6 follow p, h, note, status and message.
        std::replace(fields[5].begin(), fields[5].end(), ',', '.');
        std::replace(fields[6].begin(), fields[6].end(), ',', '.');
        const auto expected = library_state(GIVEN_PH, givens[k][0], givens[k][1], UNITS_SI_ENG);
        EXPECT_EQ(number_of(fields[5]), expected.at("T[C]"));
        EXPECT_EQ(number_of(fields[6]), expected.at("X[kg/kg]"));
    }
    // Without the option the comma separates fields, and "1,5" is no number.
    const CliResult plain = run_cli({"--format", "csv", "batch", "--props", "T"}, "p[bar],h[kJ/kg]\n\"1,5\",200\n");
    // An unreadable number fails its row, giving status 1, and not the whole batch, which would
    // give 2.
    EXPECT_EQ(plain.status, 1);
    EXPECT_NE(plain.out.find("bad-number,\"not a number: '1,5'\""), std::string::npos) << plain.out;
}

TEST_F(Batch, HeaderUnitsAndTheSaturationLine) {
    // The columns come in the order T, p and in other units: 473.15 K is 200 C and 1 MPa is 10
    // bar. The conversion may round, hence the small tolerance.
    const CliResult units = run_cli({"--format", "csv", "batch", "--props", "h"},
                                    "T[K],p[MPa]\n473.15,1\n");
    ASSERT_EQ(units.status, 0) << units.err;
    EXPECT_NEAR(number_of(fields_of(lines_of(units.out)[1]).back()),
                library_state(GIVEN_PT, 10, 200, UNITS_SI_ENG).at("h[kJ/kg]"), 1e-9);
    // Columns without a unit are read in the system chosen by --units. Nothing is converted, so
    // the result must equal the library's exactly.
    const CliResult bare = run_cli({"--units", "brit", "--format", "csv", "batch", "--props", "h"}, "p,T\n150,600\n");
    ASSERT_EQ(bare.status, 0) << bare.err;
    EXPECT_EQ(number_of(fields_of(lines_of(bare.out)[1]).back()),
              library_state(GIVEN_PT, 150, 600, UNITS_BRIT).at("h[Btu/lb]"));
    // On the saturation line one variable fixes the state, so T alone is enough beside the id. 500
    // C lies above water's critical temperature, about 374 C, so the second row fails while the
    // first is still answered.
    const CliResult sat = run_cli({"--format", "csv", "batch", "--sat", "--props", "p"}, "id,T[C]\n1,100\n2,500\n");
    EXPECT_EQ(sat.status, 1);
    const std::vector<std::string> lines = lines_of(sat.out);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(number_of(fields_of(lines[1]).back()), library_state(GIVEN_TSAT, 100, 0, UNITS_SI_ENG).at("p[bar]"));
    EXPECT_EQ(lines[2], "2,500,no-solution,No solution or more than one solution,");
}

// Spreadsheets write a UTF-8 byte order mark before the header of a "CSV UTF-8" file.
TEST_F(Batch, AByteOrderMarkBeforeTheHeaderIsNoPartOfIt) {
    const CliResult result = run_cli({"--format", "csv", "batch", "--props", "h"},
                                     "\xEF\xBB\xBFp[bar],T[C]\r\n10,200\r\n");
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = lines_of(result.out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "p[bar],T[C],status,message,h[kJ/kg]");
    EXPECT_EQ(number_of(fields_of(lines[1]).back()), library_state(GIVEN_PT, 10, 200, UNITS_SI_ENG).at("h[kJ/kg]"));
}

// One batch that must be refused: the arguments after "batch", the text on standard input, and a
// piece of text the error line must contain.
struct HeaderCase {
    std::vector<std::string> args;
    std::string input;
    std::string named;
};

class BatchRefused : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(BatchRefused, BeforeAnyRowWithStatusTwo) {
    const HeaderCase &c = GetParam();
    std::vector<std::string> args = {"batch"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliResult result = run_cli(args, c.input);
    // Status 2 means the batch never started; a batch that ran but had bad rows ends with 1.
    EXPECT_EQ(result.status, 2);
    // Not even the header may have been written when the refusal comes.
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(lines_of(result.err).size(), 1u) << result.err;
    EXPECT_NE(result.err.find(c.named), std::string::npos) << result.err;
}

INSTANTIATE_TEST_SUITE_P(
    Headers, BatchRefused,
    ::testing::Values(HeaderCase{{}, "a,b\n1,2\n", "variables ''"},
                      HeaderCase{{}, "p,T,h\n1,2,3\n", "'p,T,h'"},
                      HeaderCase{{"--given", "p,q"}, "p,T\n1,2\n", "'q'"},
                      HeaderCase{{}, "p[bar],T[Q]\n1,2\n", "'Q' for T"},
                      HeaderCase{{}, "p,v,h\n", "'p,v,h'"},
                      HeaderCase{{"--given", "h,v"}, "p,v,h\n", "'h,v'"},
                      HeaderCase{{}, "", "no header in '-'"},
                      HeaderCase{{"-"}, "\n\r\n\n", "no header in '-'"},
                      HeaderCase{{"/nonexistent/rows.csv"}, "", "cannot read '/nonexistent/rows.csv'"},
                      HeaderCase{{"/"}, "", "cannot read '/': Is a directory"},
                      HeaderCase{{"--props", "h,nope"}, "p,T\n", "'nope'"}),
    [](const ::testing::TestParamInfo<HeaderCase>& info) {
        return std::to_string(info.index) + "_" + case_names::from_text(info.param.named);
    });

// Rows go out a block at a time: the memory a batch needs does not grow
// with its length.
TEST_F(Batch, MemoryStaysFlatForALongInput) {
    const auto peak_kb = [](std::size_t rows) {
        std::string input = "p[bar],T[C]\n";
        for (std::size_t k = 0; k < rows; ++k) input += std::to_string(1 + k % 100) + ",300\n";
        const CliResult result = run_cli({"--format", "csv", "batch", "--props", "h"}, input);
        // EXPECT and not ASSERT, since a failing ASSERT returns without a value and this lambda
        // must return a figure.
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(lines_of(result.out).size(), rows + 1);
        return result.peak_kb;
    };
    // Under AddressSanitizer freed blocks wait in a quarantine that would grow
    // with the input; without it the figures are the program's own.
    const char *sanitizer = std::getenv("ASAN_OPTIONS");
    const bool had_options = sanitizer != nullptr;
    // The value is copied because the setenv below may invalidate the pointer that getenv
    // returned.
    const std::string before = had_options ? sanitizer : "";
    // The option is appended so that those already set stay in force; the child inherits the
    // changed environment.
    setenv("ASAN_OPTIONS", (before + ":quarantine_size_mb=0").c_str(), 1);
    const long shorter = peak_kb(20000), longer = peak_kb(200000);
    // A variable that was unset is removed again, not left behind as an empty one.
    if (had_options) setenv("ASAN_OPTIONS", before.c_str(), 1);
    else unsetenv("ASAN_OPTIONS");
    // The limit of 4096 kB over 180000 extra rows is about 23 bytes a row.
    EXPECT_LT(longer - shorter, 4096) << shorter << " kB for 20000 rows, " << longer << " kB for 200000";
}

} // namespace

namespace {

TEST_F(Batch, TsvAndJsonCarryAnyFieldSafely) {
    // The first name holds doubled quotes and a raw tab. The second is a single byte that is not
    // valid UTF-8, in a row whose 2000 C is also out of domain. The comma ends the \xff escape; a
    // hexadecimal digit there would be read as part of it.
    const std::string input = "name,p[bar],T[C]\n\"say \"\"hi\"\"\tthere\",10,200\n\xff,1,2000\n";
    const double h = library_state(GIVEN_PT, 10, 200, UNITS_SI_ENG).at("h[kJ/kg]");

    const CliResult tsv = run_cli({"--format", "tsv", "batch", "--props", "h"}, input);
    EXPECT_EQ(tsv.status, 1);
    const std::vector<std::string> rows = lines_of(tsv.out);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], "name\tp[bar]\tT[C]\tstatus\tmessage\th[kJ/kg]");
    const std::vector<std::string> first = fields_of(rows[1], '\t');
    ASSERT_EQ(first.size(), 6u);
    EXPECT_EQ(first[0], "say \"hi\" there"); // a tab inside a field would start a column
    EXPECT_EQ(number_of(first[5]), h);

    const CliResult json = run_cli({"--format", "json", "batch", "--props", "h"}, input);
    EXPECT_EQ(json.status, 1);
    const std::vector<std::string> lines = lines_of(json.out);
    // The opening bracket, two rows and the closing bracket.
    ASSERT_EQ(lines.size(), 4u);
    // Input fields come out as JSON strings, "10" and not 10, because batch carries them as text.
    // rfind from position 0 tests for a prefix.
    EXPECT_EQ(lines[1].rfind("{\"name\":\"say \\\"hi\\\"\\tthere\",\"p[bar]\":\"10\",\"T[C]\":\"200\","
                             "\"status\":\"ok\",\"message\":\"\",\"h[kJ/kg]\":",
                             0),
              0u)
        << lines[1];
    // A byte that is no UTF-8 is replaced, never written raw into the JSON text.
    EXPECT_EQ(lines[2].find('\xff'), std::string::npos);
    EXPECT_NE(lines[2].find("\"h[kJ/kg]\":null"), std::string::npos) << lines[2];
}

} // namespace
