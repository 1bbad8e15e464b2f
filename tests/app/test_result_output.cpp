// Results on paper and in the output file, byte for byte, and the lists that
// produce them: their order, their steps, their counts, and Escape stopping one.
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "test_result_support.h"

namespace {

using namespace result_support;

class ResultOutput : public ResultTest {
protected:
    static std::string page(std::size_t k) {
        const auto& pages = hl::pages();
        EXPECT_LT(k, pages.size()) << "page " << k << " was not printed";
        return k < pages.size() ? pages[k] : std::string();
    }
    // Steam at 10 bar and 200 C on the screen, printed once with Ctrl+Right.
    void print_steam_at_10_bar_200_c(std::vector<std::string> options) {
        close_info_box();
        open_pair_form(GIVEN_PT);
        fill_form({"10", "200"});
        hl::key(K_CTRL_RIGHT);
        close_result_and_quit();
        run(std::move(options));
    }
    static std::string file_text(const char* name) {
        const std::vector<unsigned char> bytes = file_bytes(name);
        return {bytes.begin(), bytes.end()};
    }
};

constexpr const char* TWO_VARIABLE_TITLE = "VAPLOX Results of the IFC 1967 Steamtable :";

TEST_F(ResultOutput, CtrlRightPrintsTheWindowInTheUnitsShown) {
    close_info_box();
    open_pair_form(GIVEN_PT);
    fill_form({"10", "200"});
    hl::keys({K_CTRL_RIGHT, SNAP, K_DOWN, K_CTRL_RIGHT, K_UP, K_UP, K_CTRL_RIGHT});
    close_result_and_quit();
    run();

    ASSERT_EQ(hl::pages().size(), 3u);
    const printed_page first = parse_page(page(0));
    ASSERT_TRUE(first.well_formed) << page(0);
    EXPECT_EQ(first.title, TWO_VARIABLE_TITLE);
    EXPECT_EQ(first.units, "SI - Engineering Units");
    const Snapshot& s = shot(0);
    for (int k = 0; k < RESULT_ROWS; ++k)
        EXPECT_EQ(first.lines[static_cast<std::size_t>(k)], s.at(RESULT_TOP + k, RESULT_LEFT, RESULT_COLS))
            << "line " << k << " is a copy of the window's interior";
    EXPECT_EQ(page(0).size(), 2 + 2 + 43 + 8 + 21u * 80 + 2 + 22 + 1);

    const printed_page second = parse_page(page(1));
    ASSERT_TRUE(second.well_formed);
    EXPECT_EQ(second.units, "Technical Units");
    EXPECT_EQ(value_in_lines(second.lines, compute_p1p2, H2O_P), "10.2");
    EXPECT_EQ(parse_page(page(2)).units, "SI - Units");
    EXPECT_EQ(value_in_lines(parse_page(page(2)).lines, compute_p1p2, H2O_P), "1e+06");
}

TEST_F(ResultOutput, PrintedPagesKeepCodePage437WithoutTheAsciiOption) {
    print_steam_at_10_bar_200_c({});
    const printed_page p = parse_page(page(0));
    ASSERT_TRUE(p.well_formed);
    EXPECT_EQ(p.lines[0][0], '\xDA');
    EXPECT_EQ(p.lines[0][39], '\xC2');
    EXPECT_EQ(p.lines[5][0], '\xB3');
    EXPECT_EQ(p.lines[20][77], '\xD9');
    const place delta = place_of(compute_p1p2, H2O_DELTA);
    EXPECT_EQ(
        p.lines[static_cast<std::size_t>(delta.row - RESULT_TOP)][static_cast<std::size_t>(delta.col - 1)],
        '\xEB');
}

// With -p the frame is '+', '-' and '|' and the Greek short names become letters.
TEST_F(ResultOutput, AsciiOptionPrintsPlainFramesAndLetters) {
    print_steam_at_10_bar_200_c({"-p"});
    const std::string bytes = page(0);
    const printed_page p = parse_page(bytes);
    ASSERT_TRUE(p.well_formed);
    for (unsigned char c : bytes)
        EXPECT_LT(c, 0x80) << "byte " << static_cast<int>(c);
    EXPECT_EQ(shown_unit_in_lines(p.lines, H2O_DPDV_S), "bar.kg/m^3") << "the middle dot is a point";
    EXPECT_EQ(p.lines[0], "+" + std::string(76, '-') + "+");
    EXPECT_EQ(p.lines[20], "+" + std::string(76, '-') + "+");
    for (int k = 1; k < 20; ++k) {
        EXPECT_EQ(p.lines[static_cast<std::size_t>(k)][0], '|');
        EXPECT_EQ(p.lines[static_cast<std::size_t>(k)][39], '|');
        EXPECT_EQ(p.lines[static_cast<std::size_t>(k)][77], '|');
    }
    struct Letter {
        int index;
        char shown;
    };
    for (const Letter& l : {Letter{H2O_DELTA, 'L'}, Letter{H2O_MU, 'G'}, Letter{H2O_BETA_S, 'B'},
                            Letter{H2O_SIGMA, 'F'}, Letter{H2O_EPS, 'O'}}) {
        const place at = place_of(compute_p1p2, l.index);
        const std::string& line = p.lines[static_cast<std::size_t>(at.row - RESULT_TOP)];
        EXPECT_EQ(line.substr(static_cast<std::size_t>(at.col - 1), 2), std::string(1, l.shown) + " ")
            << l.index;
    }
}

// The page goes through the system's print spooler: a stub lp first on PATH
// records what it receives.
// With -p the printed title and unit-system name of a French page lose their
// accents too: not one byte above 0x7F goes to the printer.
TEST_F(ResultOutput, AsciiOptionPrintsTheFrenchTitleAndUnitsPlain) {
    write_file("ifc.set", {3, UNITS_SI_ENG, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    print_steam_at_10_bar_200_c({"-p"});
    const printed_page p = parse_page(page(0));
    ASSERT_TRUE(p.well_formed);
    EXPECT_EQ(p.title, "VAPLOX Resultats de IFC - Tableaux d' Eau et de Vapeur :");
    EXPECT_EQ(p.units, "Unites SI des Ingenieurs");
    for (unsigned char c : page(0))
        EXPECT_LT(c, 0x80) << "byte " << static_cast<int>(c);
}

TEST_F(ResultOutput, CtrlRightSendsThePageToTheSpooler) {
    const std::filesystem::path bin = folder_ / "bin";
    std::filesystem::create_directory(bin);
    const std::filesystem::path record = folder_ / "lp_received";
    {
        std::ofstream stub(bin / "lp");
        stub << "#!/bin/sh\ncat >> '" << record.string() << "'\n";
    }
    std::filesystem::permissions(bin / "lp", std::filesystem::perms::owner_all);
    const char* old_path = std::getenv("PATH");
    const std::string saved = old_path ? old_path : "/usr/bin:/bin";
    setenv("PATH", (bin.string() + ":" + saved).c_str(), 1);
    hl::print_through_spooler(true);

    close_info_box();
    open_pair_form(GIVEN_PT);
    fill_form({"10", "200"});
    hl::keys({K_CTRL_RIGHT, SNAP});
    close_result_and_quit();
    run();
    setenv("PATH", saved.c_str(), 1);

    EXPECT_TRUE(hl::pages().empty()) << "nothing is captured when the spooler prints";
    const std::string received = file_text(record.c_str());
    const printed_page p = parse_page(received);
    ASSERT_TRUE(p.well_formed) << received.size() << " bytes";
    EXPECT_EQ(p.title, TWO_VARIABLE_TITLE);
    EXPECT_EQ(value_in_lines(p.lines, compute_p1p2, H2O_H), "2.83e+03");
    EXPECT_FALSE(shot(0).contains("[ Error ]")) << "the spooler took the page";
}

// Without a print spooler the first page of a list fails: one error box says
// so, and the list stops there instead of failing once per state.
TEST_F(ResultOutput, PrinterFailureStopsTheListWithOneMessage) {
    const std::filesystem::path empty = folder_ / "no_spooler";
    std::filesystem::create_directory(empty);
    const char* old_path = std::getenv("PATH");
    const std::string saved = old_path ? old_path : "/usr/bin:/bin";
    setenv("PATH", empty.c_str(), 1);
    hl::print_through_spooler(true);

    close_info_box();
    choose_printer();
    open_pair_form(GIVEN_PT);
    fill_form({"10", "20", "3", "200", "300", "3"});
    hl::keys({SNAP, K_ENTER, SNAP, K_ESC});
    quit_from_bar();
    run();
    setenv("PATH", saved.c_str(), 1);

    EXPECT_TRUE(shot(0).contains("[ Error ]"));
    EXPECT_TRUE(shot(0).contains("no print spooler")) << shot(0).screen();
    EXPECT_FALSE(shot(1).contains("[ Error ]"));
    EXPECT_TRUE(shot(1).contains(" f ( p , T ) "));
    EXPECT_FALSE(shot(1).contains(" Results IFC 1967 "));
    EXPECT_EQ(hl::bells(), 1);
}

// Four states to a file give four blocks exactly as the checked fixture holds them.
TEST_F(ResultOutput, ListOfFourStatesToAFileMatchesTheFixture) {
    close_info_box();
    choose_file("LIST.TXT");
    open_pair_form(GIVEN_PT);
    fill_form({"10", "20", "2", "200", "300", "2"});
    after_the_list(K_ESC);
    quit_from_bar();
    run();

    const std::string written = file_text("LIST.TXT");
    bool well_formed = false;
    const auto blocks = parse_file_blocks(written, well_formed);
    ASSERT_TRUE(well_formed) << written.size() << " bytes";
    ASSERT_EQ(blocks.size(), 4u);
    const char* expected[4][2] = {{"10", "200"}, {"10", "300"}, {"20", "200"}, {"20", "300"}};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(value_in_lines(blocks[k], compute_p1p2, H2O_P), expected[k][0]) << "block " << k;
        EXPECT_EQ(value_in_lines(blocks[k], compute_p1p2, H2O_T), expected[k][1]) << "block " << k;
    }
    const library_state last = library_answer(GIVEN_PT, 2.0e6, 573.15, compute_p1p2, UNITS_SI_ENG);
    EXPECT_EQ(value_in_lines(blocks[3], compute_p1p2, H2O_H), three_digits(last.values.prop[H2O_H]));

    std::ifstream fixture(std::filesystem::path(__FILE__).parent_path() / "fixtures" /
                              "results_pt_list_four.txt",
                          std::ios::binary);
    ASSERT_TRUE(fixture.good()) << "fixture missing";
    const std::string checked{std::istreambuf_iterator<char>(fixture), std::istreambuf_iterator<char>()};
    EXPECT_EQ(written, checked);
}

TEST_F(ResultOutput, AsciiOptionAppliesToTheFileToo) {
    close_info_box();
    choose_file("PLAIN.TXT");
    open_pair_form(GIVEN_PT);
    fill_form({"10", "", "1", "200", "", "1"});
    after_the_list(K_ESC);
    quit_from_bar();
    run({"-p"});
    const std::string written = file_text("PLAIN.TXT");
    bool well_formed = false;
    const auto blocks = parse_file_blocks(written, well_formed);
    ASSERT_TRUE(well_formed);
    ASSERT_EQ(blocks.size(), 1u);
    for (unsigned char c : written)
        EXPECT_LT(c, 0x80) << "byte " << static_cast<int>(c);
    EXPECT_EQ(blocks[0][0], "+" + std::string(76, '-') + "+");
}

// N1 = 3 and N2 = 2 give six pages, the first variable outermost.
TEST_F(ResultOutput, ListRunsTheFirstVariableOutermost) {
    close_info_box();
    choose_printer();
    open_pair_form(GIVEN_PT);
    fill_form({"10", "30", "3", "200", "300", "2"});
    after_the_list(K_ESC);
    quit_from_bar();
    run();
    ASSERT_EQ(hl::pages().size(), 6u);
    EXPECT_EQ(hl::opening_steps().size(), 8u)
        << "four frames each for the information box and the form; the states of a list open nothing";
    const char* expected[6][2] = {{"10", "200"}, {"10", "300"}, {"20", "200"},
                                  {"20", "300"}, {"30", "200"}, {"30", "300"}};
    for (std::size_t k = 0; k < 6; ++k) {
        const printed_page p = parse_page(page(k));
        ASSERT_TRUE(p.well_formed) << "page " << k;
        EXPECT_EQ(p.units, "SI - Engineering Units");
        EXPECT_EQ(value_in_lines(p.lines, compute_p1p2, H2O_P), expected[k][0]) << "page " << k;
        EXPECT_EQ(value_in_lines(p.lines, compute_p1p2, H2O_T), expected[k][1]) << "page " << k;
    }
}

struct ListCase {
    const char* name;
    std::vector<const char*> fields; // p start, end, N, T start, end, N
    std::vector<const char*> temperatures;
};

class ResultOutputLists : public ResultOutput, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ResultOutputLists, StepsThroughTheInterval) {
    const ListCase& c = GetParam();
    close_info_box();
    choose_printer();
    open_pair_form(GIVEN_PT);
    fill_form(c.fields);
    after_the_list(K_ESC);
    quit_from_bar();
    run();
    ASSERT_EQ(hl::pages().size(), c.temperatures.size());
    for (std::size_t k = 0; k < c.temperatures.size(); ++k)
        EXPECT_EQ(value_in_lines(parse_page(page(k)).lines, compute_p1p2, H2O_T), c.temperatures[k])
            << "page " << k;
}

INSTANTIATE_TEST_SUITE_P(
    Counts, ResultOutputLists,
    ::testing::Values(
        ListCase{"FiveValuesFrom0To100", {"10", "", "1", "0", "100", "5"}, {"0", "25", "50", "75", "100"}},
        ListCase{"OneValueIgnoresTheEnd", {"10", "999", "1", "150", "900", "1"}, {"150"}},
        ListCase{"CountZeroListsNothing", {"10", "20", "2", "150", "200", "0"}, {}},
        ListCase{"BlankCountListsNothing", {"10", "20", "", "150", "200", "2"}, {}}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

// Escape typed while a list of a million states runs stops it after the
// current state; the program carries on in the pull-down.
TEST_F(ResultOutput, EscapeStopsALongListAfterTheCurrentState) {
    close_info_box();
    choose_printer();
    open_pair_form(GIVEN_PT);
    fill_form({"10", "20", "1000", "200", "300", "1000"});
    hl::keys({K_ESC, SNAP, K_ESC});
    quit_from_bar();
    run();
    EXPECT_EQ(hl::pages().size(), 1u);
    EXPECT_TRUE(shot(0).contains(" f ( p , T ) "));
    EXPECT_FALSE(shot(0).contains(" Results IFC 1967 "));
}

// A count past 32767 is refused with the bell like a text that is no number:
// the cursor stays in the N field until the count is one the list can use.
TEST_F(ResultOutput, CountPast32767IsRefusedAndTheCursorStaysInItsField) {
    close_info_box();
    choose_printer();
    open_pair_form(GIVEN_PT);
    fill_form({"10", "20", "70000"});
    hl::key(SNAP);
    hl::key(0x1519); // Ctrl+Y empties the field
    fill_form({"2", "150", "200", "1"});
    after_the_list(K_ESC);
    quit_from_bar();
    run();
    EXPECT_TRUE(shot(0).contains("Number of Values/Interval to list")) << shot(0).screen();
    EXPECT_GE(hl::bells(), 1);
    ASSERT_EQ(hl::pages().size(), 2u);
    EXPECT_EQ(value_in_lines(parse_page(page(1)).lines, compute_p1p2, H2O_P), "20");
}

// A refused count stays in its field as typed; a digit typed next replaces
// it as in a field just entered (the field is full), and the editing keys
// change it in place: either way the list runs with the corrected count.
struct RefusedCountCase {
    const char* name;
    std::vector<int> correction; // keys after the refusal, before Enter
};

class ResultOutputRefusedCount : public ResultOutput, public ::testing::WithParamInterface<RefusedCountCase> {};

TEST_P(ResultOutputRefusedCount, TheCorrectedCountRunsTheList) {
    close_info_box();
    choose_printer();
    open_pair_form(GIVEN_PT);
    fill_form({"10", "20", "40002"});
    hl::key(SNAP);
    for (const int key : GetParam().correction)
        hl::key(key);
    hl::key(SNAP);
    hl::key(K_ENTER);
    fill_form({"150", "200", "1"});
    after_the_list(K_ESC);
    quit_from_bar();
    run();
    constexpr int count_row = 5 + 1 + 5, count_col = 20 + 1 + 22; // the list form's first N field
    EXPECT_EQ(shot(0).at(count_row, count_col, 5), "40002") << shot(0).screen();
    EXPECT_EQ(shot(1).at(count_row, count_col, 5), "2    ") << shot(1).screen();
    EXPECT_EQ(hl::bells(), 1) << "the refused count only";
    ASSERT_EQ(hl::pages().size(), 2u);
    EXPECT_EQ(value_in_lines(parse_page(page(0)).lines, compute_p1p2, H2O_P), "10");
    EXPECT_EQ(value_in_lines(parse_page(page(1)).lines, compute_p1p2, H2O_P), "20");
}

INSTANTIATE_TEST_SUITE_P(
    Corrections, ResultOutputRefusedCount,
    ::testing::Values(RefusedCountCase{"typed_over", {K_CHAR('2')}},
                      RefusedCountCase{"edited", {K_HOME, K_DEL, K_DEL, K_DEL, K_DEL}}),
    [](const ::testing::TestParamInfo<RefusedCountCase>& info) { return std::string(info.param.name); });

// Escape typed some states into a long list to a file stops it after the state
// in progress: the file holds whole blocks only, and the program answers keys.
TEST_F(ResultOutput, EscapeTypedWhileAListRunsStopsItWithWholeBlocks) {
    close_info_box();
    choose_file("LONG.TXT");
    open_pair_form(GIVEN_PT);
    fill_form({"10", "20", "30", "200", "300", "30"});
    hl::after_looks(5); // missed by five looks after five states, there at the sixth
    hl::key(K_ESC);
    hl::keys({SNAP, K_ESC});
    quit_from_bar();
    run();
    const std::string written = file_text("LONG.TXT");
    bool well_formed = false;
    const auto blocks = parse_file_blocks(written, well_formed);
    EXPECT_TRUE(well_formed) << written.size() << " bytes";
    EXPECT_EQ(blocks.size(), 6u);
    EXPECT_TRUE(shot(0).contains(" f ( p , T ) "));
    EXPECT_FALSE(shot(0).contains(" Results IFC 1967 "));
}

// Any other key typed during a list is read and dropped: the list runs to its
// end, and the key does not reach the pull-down afterwards.
TEST_F(ResultOutput, OtherKeyTypedWhileAListRunsIsDroppedAndTheListGoesOn) {
    close_info_box();
    choose_printer();
    open_saturation_form(1);
    fill_form({"100", "200", "9"});
    hl::after_looks(2);
    hl::key(K_DOWN);
    after_the_list(SNAP);
    hl::key(K_ESC);
    quit_from_bar();
    run();
    EXPECT_EQ(hl::pages().size(), 9u);
    constexpr int T_ITEM_ROW = 4, ITEM_COL = 21; // f ( T ), the pull-down's second item
    EXPECT_EQ(shot(0).attr(T_ITEM_ROW, ITEM_COL), 0x70) << "f ( T ) stays highlighted";
    EXPECT_NE(shot(0).attr(T_ITEM_ROW + 1, ITEM_COL), 0x70);
}

TEST_F(ResultOutput, SaturationListToThePrinter) {
    close_info_box();
    choose_printer();
    open_saturation_form(1);
    fill_form({"100", "200", "3"});
    after_the_list(K_ESC);
    quit_from_bar();
    run();
    ASSERT_EQ(hl::pages().size(), 3u);
    const char* temperatures[] = {"100", "150", "200"};
    for (std::size_t k = 0; k < 3; ++k) {
        const printed_page p = parse_page(page(k));
        ASSERT_TRUE(p.well_formed);
        EXPECT_EQ(p.title, "VAPLOX Results of IAPS 1986 :");
        EXPECT_EQ(value_in_lines(p.lines, compute_p1, H2O_TSAT), temperatures[k]);
    }
}

// The file-name form left with Escape opens no file: the list keeps nothing,
// and the user is told once, not once per state.
TEST_F(ResultOutput, ListWithoutAnOutputFileWritesNothingAndSaysSoOnce) {
    close_info_box();
    hl::keys({'p', 'o', 'f', K_ESC, K_ESC});
    open_pair_form(GIVEN_PT);
    fill_form({"10", "20", "3", "200", "300", "3"});
    hl::keys({SNAP, K_ENTER, SNAP, K_ESC});
    quit_from_bar();
    run();
    EXPECT_TRUE(shot(0).contains("[ Error ]"));
    EXPECT_FALSE(shot(1).contains("[ Error ]"));
    EXPECT_TRUE(shot(1).contains(" f ( p , T ) "));
    EXPECT_EQ(hl::pages().size(), 0u);
}

} // namespace
