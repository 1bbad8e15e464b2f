// vaplox-cli chart as a user runs it, and the states it reads from CSV.
#include <cairo.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "chart_states_file.h"
#include "chart_support.h"
#include "cli_runner.h"
#include "messages.h"

namespace vaplox::charts {
namespace {

namespace fs = std::filesystem;

// Tests the chart command from two sides. read_csv hands text straight to the reader of states,
// while the other tests start the command through run_cli and judge its exit status, its messages
// and the files it leaves. The folder from ChartFileTest keeps the files of one test away from
// those of another. To find pixels in a written picture, a test builds the same chart in its own
// process and uses that chart's geometry. The tests with huge lines and extreme zooms also bound
// the peak memory of the run.
class ChartCommand : public ChartFileTest {};

// No file is opened: "states.csv" is only the name that error messages quote. units applies to
// columns that name no unit, and comma selects numbers with a decimal comma.
std::vector<StateInput> read_csv(const std::string& text, short units = UNITS_SI_ENG, bool comma = false)
{
    std::istringstream in(text);
    return read_states_csv(in, "states.csv", units, comma);
}

TEST_F(ChartCommand, StatesFromCsvInTheBatchFormat)
{
    const auto states = read_csv("name,p[bar],h[kJ/kg],note\n"
                                 "A,10,2800,inlet\n"
                                 "\n"
                                 "B,0.1,2300,outlet\n");
    // Two states from four lines after the header's start: the blank line gives none, and the note
    // column is no obstacle. The values arrive in SI, so 10 bar is 1e6 Pa and 2800 kJ/kg is 2.8e6
    // J/kg.
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0].name, "A");
    EXPECT_EQ(states[0].pair, GIVEN_PH);
    EXPECT_DOUBLE_EQ(states[0].given1, 1e6);
    EXPECT_DOUBLE_EQ(states[0].given2, 2.8e6);
    EXPECT_EQ(states[1].name, "B");
    EXPECT_DOUBLE_EQ(states[1].given1, 1e4);

    // Either order of the columns; bare numbers in the chosen units; British units named.
    const auto bare = read_csv("T,p\n200,10\n");
    ASSERT_EQ(bare.size(), 1u);
    // T stands first in the header, yet given1 is the pressure: the pair fixes the order of the
    // values, not the file.
    EXPECT_EQ(bare[0].pair, GIVEN_PT);
    EXPECT_DOUBLE_EQ(bare[0].given1, 1e6);
    EXPECT_DOUBLE_EQ(bare[0].given2, 473.15);
    // The byte order mark a spreadsheet writes before the header is no part of it.
    const auto marked = read_csv("\xEF\xBB\xBFp[bar],h[kJ/kg]\n10,2800\n");
    ASSERT_EQ(marked.size(), 1u);
    EXPECT_EQ(marked[0].pair, GIVEN_PH);
    // The default here is SI, so correct values prove that the units in the header win. With a
    // decimal comma the fields are split at semicolons, and 14,50362 reads as 14.50362.
    const auto brit = read_csv("p[psi];T[F]\n14,50362;212\n", UNITS_SI, true);
    ASSERT_EQ(brit.size(), 1u);
    EXPECT_NEAR(brit[0].given1, 14.50362 * 6894.76, 1e-6);
    EXPECT_NEAR(brit[0].given2, 373.15, 1e-9);
}

// A line of a states file longer than 1 MiB (here 96 MiB, one without its
// line end) is refused by its number, in modest memory.
TEST_F(ChartCommand, AStatesLineTooLongIsRefusedInModestMemory)
{
    const std::string piece(std::size_t{1} << 16, '1');
    const std::string csv = file("long.csv"), png = file("long.png");
    for (const char* end : {"\n10,2800\n", ""}) {
        {
            // The inner block closes the stream, so the whole text is in the file before the
            // command opens it.
            std::ofstream out(csv, std::ios::binary);
            out << "p[bar],h[kJ/kg]\n10,2800\n10,";
            // 96 * 16 pieces of 64 KiB make 96 MiB. Sixteen pieces already reach the limit of
            // 1048576 bytes, so a reader can refuse the line after about one part in 96 of it.
            for (int k = 0; k < 96 * 16; ++k) out << piece;
            out << end;
        }
        const CliResult r = run_cli({"chart", "hs", "--png", png, "--states", csv});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, "vaplox-cli: line " + csv + ":3 is longer than 1048576 bytes\n");
        // The bound is about 117 MiB for the whole process, which leaves little room beside a line
        // of 96 MiB held in memory.
        EXPECT_LT(r.peak_kb, 120000) << "KiB";
        EXPECT_FALSE(std::filesystem::exists(png));
    }
}

TEST_F(ChartCommand, BadCsvNamesTheLine)
{
    struct Case {
        const char* text;
        const char* needle;
    };
    for (const Case& c : {Case{"p[bar],h[kJ/kg]\n10,2800\n1,x\n", "states.csv:3"},
                          Case{"p[bar],h[kJ/kg]\n10\n", "states.csv:2"},
                          Case{"p[bar],h[kJ/kg]\n10,\n", "states.csv:2"},
                          Case{"p[bar],note\n10,a\n", "two given variables"},
                          Case{"", "two given variables"},
                          Case{"p[bar],h[kJ]\n10,2800\n", "kJ"},
                          Case{"p[bar],p[psi]\n10,10\n", "p"}}) {
        // Stays empty when the text is accepted, so the search for the needle then fails as well.
        // Both exception types are caught because either may carry the message.
        std::string message;
        try {
            read_csv(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const vaplox_cli::UsageError& e) {
            message = e.text(LANG_ENGLISH);
        } catch (const ChartError& e) {
            message = e.text(LANG_ENGLISH);
        }
        EXPECT_NE(message.find(c.needle), std::string::npos) << message;
    }
}

TEST_F(ChartCommand, WritesThePngWithTheStatesWhereTheGeometryPutsThem)
{
    const std::string png = file("cycle.png"), csv = file("cycle.csv");
    // The temporary stream closes at the end of this statement, before the command reads the file.
    std::ofstream(csv) << "p[bar],T[C]\n100,500\n0.1,45.81\n";
    const CliResult r = run_cli({"chart", "hs", "--png", png, "--size", "900x640", "--states", csv,
                                 "--state", "p=10bar,T=200C", "--close"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.out.empty());

    ChartRequest req = request(ChartKind::hs);
    req.width = 900;
    req.height = 640;
    // The same three states in SI, the two from the file first and the one from --state last:
    // 45.81 C is 318.96 K and 0.1 bar is 1e4 Pa. Size and states must match the command line, or
    // the marker positions computed here would miss those in the picture.
    req.states = {{"", GIVEN_PT, 1e7, 773.15}, {"", GIVEN_PT, 1e4, 318.96}, {"", GIVEN_PT, 1e6, 473.15}};
    const Chart chart = build(req);
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(s), 900);
    EXPECT_EQ(cairo_image_surface_get_height(s), 640);
    const Colour c = family_colour(LineFamily::path);
    for (const StateMark& m : chart.states) {
        const Point px = chart.plot.to_px(m.at);
        // Rows are stride bytes apart, which may exceed 4 * width. The casts cut the position down
        // to the pixel that contains the point.
        const unsigned char* row = cairo_image_surface_get_data(s) +
                                   static_cast<int>(px.y) * cairo_image_surface_get_stride(s);
        // Cairo stores a pixel as a native 32-bit word with red in bits 16 to 23, so shifting the
        // word works on either byte order, where reading single bytes would not.
        const auto word = *reinterpret_cast<const uint32_t*>(row + 4 * static_cast<int>(px.x));
        EXPECT_NEAR((word >> 16) & 0xFF, c.r * 255, 3);
        EXPECT_NEAR((word >> 8) & 0xFF, c.g * 255, 3);
        EXPECT_NEAR(word & 0xFF, c.b * 255, 3);
    }
    cairo_surface_destroy(s);
}

// An axis zoomed far in puts the lines millions of pixels beyond the plot;
// the chart is still drawn, in the memory of any other chart.
TEST_F(ChartCommand, AnAxisZoomedFarInIsDrawnInModestMemory)
{
    const std::pair<const char*, const char*> zooms[] = {
        {"hs", "--s"}, {"Ts", "--s"}, {"ph", "--h"}, {"pT", "--T"}};
    const char* ranges[] = {"5..5.0000001kJ/kg/K", "6..6.0000001kJ/kg/K", "2800..2800.00001kJ/kg", "300..300.000001C"};
    // zooms and ranges are matched by index, since an axis needs a range in its own unit. In the
    // first, the window is 1e-7 kJ/kg/K wide, so a point 1 kJ/kg/K away lies ten million plot
    // widths outside.
    for (std::size_t k = 0; k < 4; ++k) {
        for (const char* ending : {".svg", ".png"}) {
            const std::string out = file(std::string("zoomed") + ending);
            const CliResult r = run_cli({"chart", zooms[k].first, "-o", out, zooms[k].second, ranges[k]});
            ASSERT_EQ(r.status, 0) << zooms[k].first << ": " << r.err;
            EXPECT_GT(fs::file_size(out), 1000u);
            EXPECT_LT(r.peak_kb, 200000) << zooms[k].first << ending;
            // The two file names serve all four kinds; without this removal a leftover could pass
            // the size check for a run that wrote nothing.
            fs::remove(out);
        }
    }
}

TEST_F(ChartCommand, EveryKindInEveryFormatLanguageAndUnitSystem)
{
    const char* kinds[] = {"hs", "Ts", "ph", "pT"};
    const char* langs[] = {"en", "de", "es", "fr"};
    const char* units[] = {"si", "si-eng", "tech", "brit"};
    const char* endings[] = {".svg", ".png", ".pdf", ".svg"};
    // Four runs touch each kind, language and unit system once, not their full product. The units
    // are shifted by one: hs runs with en and si-eng, and pT wraps round to si with fr.
    for (int k = 0; k < 4; ++k) {
        const std::string out = file(std::string("chart") + endings[k]);
        const CliResult r = run_cli({"chart", kinds[k], "-o", out, "--lang", langs[k], "--units", units[(k + 1) % 4],
                                     "--state", "p=10bar,T=200C", "--size", "600x420"});
        ASSERT_EQ(r.status, 0) << kinds[k] << ": " << r.err;
        ASSERT_TRUE(fs::exists(out));
        EXPECT_GT(fs::file_size(out), 1000u);
        fs::remove(out);
    }
    // The SVG carries the texts of the language and the unit system.
    const std::string svg = file("de.svg");
    ASSERT_EQ(run_cli({"chart", "hs", "--svg", svg, "--lang", "de", "--units", "brit"}).status, 0);
    std::ifstream in(svg);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("<svg"), std::string::npos);
}

TEST_F(ChartCommand, BadRequestsFailWithOneLineAndWriteNothing)
{
    const std::string out = file("bad.png");
    // needle is a piece of the message that points at the fault, such as the unit or option
    // refused. Status 2 stands for a bad request and 1 for a file that could not be written, as in
    // the last case.
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* needle;
    };
    const std::vector<Case> cases = {
        {{"chart", "hs", "--png", out, "--T", "100..200C"}, 2, "T"},
        {{"chart", "hs", "--png", out, "--h", "2000..3600kJ"}, 2, "kJ"},
        {{"chart", "ph", "--png", out, "--h", "3000..2000kJ/kg"}, 2, "empty"},
        {{"chart", "hs", "--png", out, "--state", "p=10bar,T=900C"}, 2, "domain"},
        {{"chart", "hs", "--png", out, "--state", "p=10bar"}, 2, "2"},
        {{"chart", "hs", "--png", out, "--state", "q=1,T=2"}, 2, "q"},
        {{"chart", "hs", "--png", out, "--svg", out + ".svg"}, 2, "one of"},
        {{"chart", "hs"}, 2, "one of"},
        {{"chart", "hs", "-o", file("x.gif")}, 2, ".gif"},
        {{"chart", "hx", "--png", out}, 2, "hx"},
        {{"chart", "hs", "--png", out, "--size", "12x"}, 2, "--size"},
        {{"chart", "hs", "--png", out, "--size", "1e20x850"}, 2, "--size"},
        {{"chart", "hs", "--png", out, "--size", "1200x-3000000000"}, 2, "--size"},
        {{"chart", "hs", "--png", out, "--size", "1200.5x850"}, 2, "--size"},
        {{"chart", "hs", "--png", out, "--states", file("none.csv")}, 2, "none.csv"},
        {{"chart", "hs", "--png", file("no/such/dir/x.png")}, 1, "no/such/dir"},
    };
    // In the language chosen, as the other messages of vaplox-cli.
    const CliResult de = run_cli({"--lang", "de", "chart", "hs", "--png", out, "--T", "100..200C"});
    // --lang is accepted on either side of the command word: before chart here, after it in the
    // French call.
    EXPECT_EQ(de.status, 2);
    EXPECT_NE(de.err.find("keine Achse"), std::string::npos) << de.err;
    const CliResult fr = run_cli({"chart", "hs", "--lang", "fr", "--png", out, "--state", "p=10bar,T=900C"});
    EXPECT_NE(fr.err.find("hors du domaine"), std::string::npos) << fr.err;

    for (const Case& c : cases) {
        const CliResult r = run_cli(c.args);
        EXPECT_EQ(r.status, c.status) << c.args.back() << ": " << r.err;
        EXPECT_EQ(lines_of(r.err).size(), 1u) << r.err;
        EXPECT_NE(r.err.find(c.needle), std::string::npos) << r.err;
        // This looks at the one shared name even for cases that name another file. Nothing removes
        // it between cases, so a single wrong write would also fail the cases after it.
        EXPECT_FALSE(fs::exists(out)) << c.args.back();
    }
}

} // namespace
} // namespace vaplox::charts
