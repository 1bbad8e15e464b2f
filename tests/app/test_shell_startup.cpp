// Start-up, options, the information box, the status line and shutdown of the
// calculator, run headless.
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "shell_harness.h"

namespace {

using namespace shell_harness;

// Screen rows of the information box's lines and of the status line's texts.
constexpr int INFO_FIRST_ROW = 7;
// Rows count from 0, so this is the last but one of the 25 screen rows.
constexpr int STATUS_ROW = 23;
// The texts start with their padding: the hint is " <F1> Help", so its '<' stands in column 3.
constexpr int STATUS_HINT_COL = 2, STATUS_UNITS_COL = 22, STATUS_DEVICE_COL = 62;

class ShellStartup : public ShellTest {};

// run() returns only when the program has ended, so the keys, including those that quit, are
// queued before it. The first snapshot shows the box and the second the bare menu bar. The
// defaults seen are language 0, units 1 and device 0.
TEST_F(ShellStartup, WithoutSettingsFileStartsInEnglishEngineeringUnitsOnTheScreen) {
    hl::keys({SNAP, K_SPACE, SNAP});
    quit_from_bar();
    run();
    const Snapshot& info = shot(0);
    EXPECT_TRUE(info.contains("Properties of Water and Steam"));
    EXPECT_TRUE(info.contains("0 - 800 [C]  and  0 - 1000 [Bar]"));
    EXPECT_TRUE(info.contains("Version 1.10, January 1994"));
    EXPECT_NE(info.rows[INFO_FIRST_ROW].find("Properties of Water and Steam"), std::string::npos);

    const Snapshot& bar = shot(1);
    EXPECT_EQ(bar.at(STATUS_ROW, STATUS_HINT_COL, 10), " <F1> Help");
    EXPECT_EQ(bar.at(STATUS_ROW, STATUS_UNITS_COL, 22), "SI - Engineering Units");
    EXPECT_EQ(bar.at(STATUS_ROW, STATUS_DEVICE_COL, 6), "Screen");
    // In the PC text attribute the high digit is the background and the low one the foreground:
    // 0x1E is yellow on blue.
    EXPECT_EQ(bar.attr(STATUS_ROW, STATUS_HINT_COL), 0x1E);
    EXPECT_FALSE(bar.contains("Properties of Water and Steam")) << "any key closes the box";
    EXPECT_EQ(bar.language, 0);
    EXPECT_EQ(bar.units, 1);
    EXPECT_EQ(bar.device, 0);
}

TEST_F(ShellStartup, InformationBoxLinesAreCentredOnTheirRows) {
    hl::keys({SNAP, K_SPACE});
    quit_from_bar();
    run();
    const Snapshot& info = shot(0);
    // Interior columns 17 to 63 (47 wide): "in" (2 characters) starts at 17 + (47 - 2) / 2.
    EXPECT_EQ(info.at(INFO_FIRST_ROW + 1, 17 + (47 - 2) / 2, 2), "in");
    // Integer division puts the odd cell on the right: 47 - 10 leaves 37, so 18 cells stand before
    // the text and 19 after it, and it starts in column 35.
    EXPECT_EQ(info.at(INFO_FIRST_ROW + 2, 17 + (47 - 10) / 2, 10), "SI - Units");
}

// The typed-ahead blank is waiting before the program starts. The box must throw it away, or SNAP
// would show the menu; the second blank is the one that closes the box.
TEST_F(ShellStartup, KeyTypedBeforeTheBoxAppearedDoesNotCloseIt) {
    hl::type_ahead(K_SPACE);
    hl::keys({SNAP, K_SPACE});
    quit_from_bar();
    run();
    EXPECT_TRUE(shot(0).contains("Properties of Water and Steam"));
}

// The second pause is longer than the whole time-out, so the box is gone by the second SNAP
// whether or not the first one restarted the count. The two pauses add up to 2400 ticks, above the
// 2390 asked for at the end.
TEST_F(ShellStartup, InformationBoxClosesByItselfAfter1200Ticks) {
    hl::pause(1190);
    hl::keys({SNAP}); // arrives just before the time-out: the box is still up
    hl::pause(1210);
    hl::keys({SNAP}); // the box has timed out and the menu waits
    quit_from_bar();
    run();
    EXPECT_TRUE(shot(0).contains("Properties of Water and Steam"));
    EXPECT_FALSE(shot(1).contains("Properties of Water and Steam"));
    // The box's title contains these words too, so they prove the menu bar only together with the
    // check before, that the title is gone.
    EXPECT_TRUE(shot(1).contains("Water and Steam"));
    EXPECT_GE(hl::ticks(), 1200 + 1190);
}

// One command line and what it must lead to. The number of waits also tells which snapshot is the
// first to show the information box.
struct OptionCase {
    std::vector<std::string> options;
    int bells;              // characters 7 written
    int waits;              // key waits before the information box
    bool memory, version;   // texts printed
    // Looked at only when both texts are printed; in the other cases its value has no effect.
    bool memory_first;      // -m before -v
    short ascii;
};

void PrintTo(const OptionCase& c, std::ostream* out) {
    *out << "vaplox";
    for (const std::string& w : c.options)
        *out << ' ' << w;
}

class ShellOptions : public ShellTest, public ::testing::WithParamInterface<OptionCase> {};

// Each wait gets a SNAP and a blank to go on, and the box gets one more pair. With -mv, snapshots
// 0 and 1 are taken during the two waits and snapshot 2 shows the box.
TEST_P(ShellOptions, PrintWaitAndSetAsTheLettersSay) {
    const OptionCase& c = GetParam();
    for (int k = 0; k < c.waits; ++k)
        hl::keys({SNAP, K_SPACE});
    hl::keys({SNAP, K_SPACE});
    quit_from_bar();
    ::testing::internal::CaptureStdout();
    run(c.options);
    const std::string out = ::testing::internal::GetCapturedStdout();

    // Each letter that is an option rings once, and an unknown one is silent: -abcd rings four
    // times, -xp once.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\a'), c.bells);
    const std::size_t memory = out.find("free Bytes of memory left : ");
    const std::size_t version = out.find("VAPLOX");
    EXPECT_EQ(memory != std::string::npos, c.memory) << out;
    EXPECT_EQ(version != std::string::npos, c.version) << out;
    // With one text missing its position is npos, and comparing the two would say nothing about
    // their order.
    if (c.memory && c.version) {
        EXPECT_EQ(memory < version, c.memory_first);
    }
    if (c.version) {
        // Cuts out the banner's line alone, so that the version number is not found in other
        // output.
        const std::string banner = out.substr(version, out.find('\n', version) - version);
        EXPECT_NE(banner.find("1.0"), std::string::npos) << banner;
    }
    // Each wait holds the program before the screen is drawn; then the box shows.
    for (int k = 0; k < c.waits; ++k)
        EXPECT_FALSE(shot(static_cast<std::size_t>(k)).contains("Properties of Water and Steam"));
    EXPECT_TRUE(shot(static_cast<std::size_t>(c.waits)).contains("Properties of Water and Steam"));
    // print_ascii keeps its value after the program ends, so it can be read here.
    EXPECT_EQ(print_ascii, c.ascii);
}

// The cases fix how words are read: upper and lower case are equal, letters act in the order
// given, an unknown letter does not stop the rest of its word, and the first word without a dash
// ends the options. So in -p name -v only the p acts.
INSTANTIATE_TEST_SUITE_P(
    Letters, ShellOptions,
    ::testing::Values(OptionCase{{}, 0, 0, false, false, false, 0},
                      OptionCase{{"-v"}, 1, 1, false, true, false, 0},
                      OptionCase{{"-m"}, 1, 1, true, false, false, 0},
                      OptionCase{{"-mv"}, 2, 2, true, true, true, 0},
                      OptionCase{{"-vm"}, 2, 2, true, true, false, 0},
                      OptionCase{{"-V", "-M"}, 2, 2, true, true, false, 0},
                      OptionCase{{"-x"}, 0, 0, false, false, false, 0},
                      OptionCase{{"-xp"}, 1, 0, false, false, false, 1},
                      OptionCase{{"-p", "name", "-v"}, 1, 0, false, false, false, 1},
                      OptionCase{{"name", "-p"}, 0, 0, false, false, false, 0},
                      OptionCase{{"-abcd"}, 4, 0, false, false, false, 0},
                      OptionCase{{"-P"}, 1, 0, false, false, false, 1}),
    [](const auto& info) {
        // The fixed first word gives the case without options a name too, as GoogleTest takes no
        // empty one.
        std::string words = "args";
        for (const std::string& w : info.param.options)
            words += " " + w;
        return case_name(words);
    });

// What the user had on the screen before the program started.
void draw_users_screen() {
    bind_test_keys();
    VPUTS(3, 5, 0x07, "user's own screen");
    // The cursor position is packed with the row in the high byte and the column in the low one:
    // row 10, column 20, the values the test below expects back.
    VCURPT_(10 * 256 + 20);
}

TEST_F(ShellStartup, QuitYesRestoresScreenAndCursorAndDeletesTheScreenCopy) {
    write_file("ifcscr.dmp", {'x'});
    vaplox_on_layer_ready(draw_users_screen);
    hl::keys({K_SPACE, SNAP});
    quit_from_bar();
    run();
    EXPECT_FALSE(shot(0).contains("user's own screen")) << "the screen is cleared at start";
    EXPECT_NE(hl::row_utf8(3).find("user's own screen"), std::string::npos);
    EXPECT_EQ(hl::row_utf8(0).find("Water and Steam"), std::string::npos);
    EXPECT_EQ(hl::cursor_row(), 10);
    EXPECT_EQ(hl::cursor_col(), 20);
    EXPECT_FALSE(exists("ifcscr.dmp"));
}

TEST_F(ShellStartup, EscapeOnTheBarDoesNotEndTheProgram) {
    hl::keys({K_SPACE, K_ESC, SNAP, K_ESC, K_ESC, SNAP});
    quit_from_bar();
    run();
    for (std::size_t k : {0u, 1u}) {
        EXPECT_TRUE(shot(k).contains("Water and Steam"));
        EXPECT_EQ(shot(k).at(STATUS_ROW, STATUS_HINT_COL, 10), " <F1> Help");
    }
    // An empty queue shows that the program ran on to the quitting keys; had Escape ended it, they
    // would be left over.
    EXPECT_EQ(hl::keys_left(), 0u);
}

// -h, --help, or h among other letters print the options and end at once:
// nothing is drawn, no key is read, no option acts.
TEST_F(ShellStartup, HelpOptionPrintsTheOptionsAndEndsAtOnce) {
    // The last form hides an upper-case h behind p, which must neither ring nor set print_ascii.
    for (const char* asked : {"-h", "--help", "-pH"}) {
        hl::clear_keys();
        // A key lies ready so that any read would be noticed: one must still be left afterwards.
        hl::key(K_SPACE);
        std::string word = asked;
        // argv needs writable characters, hence the copy in word, and a null pointer after the
        // last argument.
        char* argv[] = {const_cast<char*>("vaplox"), word.data(), nullptr};
        testing::internal::CaptureStdout();
        const int status = vaplox_main(2, argv);
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(status, 0) << asked;
        EXPECT_EQ(printed.rfind("Usage: vaplox", 0), 0u) << asked;
        // The blanks around each option keep it from being found inside other text.
        for (const char* option : {"  -a ", "  -b ", "  -c ", "  -d ", "  -m ", "  -p ", "  -v ", "  -h, --help "})
            EXPECT_NE(printed.find(option), std::string::npos) << asked << " " << option;
        EXPECT_EQ(printed.find('\a'), std::string::npos) << "no bell";
        EXPECT_EQ(hl::keys_left(), 1u) << asked;
        EXPECT_EQ(print_ascii, 0) << asked;
        EXPECT_FALSE(exists("ifcscr.dmp"));
    }
}

// --version prints the banner of -v and ends at once, like --help; its letters
// are no options then.
TEST_F(ShellStartup, VersionOptionPrintsTheBannerAndEndsAtOnce) {
    // Read as single letters the word would contain v, which rings and waits for a key. Comparing
    // the whole output rules out a bell, and the blank left in the queue rules out a wait.
    hl::clear_keys();
    hl::key(K_SPACE);
    std::string word = "--version";
    char* argv[] = {const_cast<char*>("vaplox"), word.data(), nullptr};
    testing::internal::CaptureStdout();
    const int status = vaplox_main(2, argv);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(printed, "VAPLOX water and steam library, version 1.0, 22 Dec 1993, The VAPLOX Project\n");
    EXPECT_EQ(hl::keys_left(), 1u) << "no key is read";
    EXPECT_FALSE(exists("ifcscr.dmp"));
}

// What --help and --version print must arrive: on a full device the program
// says so on standard error and ends with 1.
TEST_F(ShellStartup, HelpAndVersionOnAFullDeviceEndWithOne) {
    for (const char* asked : {"--help", "--version"}) {
        std::string word = asked;
        char* argv[] = {const_cast<char*>("vaplox"), word.data(), nullptr};
        // Text still in the buffer would otherwise be written to the full device after the switch.
        std::fflush(stdout);
        const int kept = dup(STDOUT_FILENO);
        // On Linux each write to this device fails with "no space left", the reason quoted in the
        // expected message.
        const int full = open("/dev/full", O_WRONLY);
        ASSERT_GE(full, 0);
        dup2(full, STDOUT_FILENO);
        testing::internal::CaptureStderr();
        const int status = vaplox_main(2, argv);
        const std::string told = testing::internal::GetCapturedStderr();
        // Flushed again while the descriptor still points at the full device, before the real
        // output is put back.
        std::fflush(stdout);
        dup2(kept, STDOUT_FILENO);
        close(kept);
        close(full);
        // The error flag of stdout stays set after a failed write. Cleared here, it cannot make
        // the next round, or a later test, look like a failure.
        std::clearerr(stdout);
        EXPECT_EQ(status, 1) << asked;
        EXPECT_EQ(told, "vaplox: cannot write to standard output: No space left on device\n") << asked;
    }
}

// The same -h that ends the program elsewhere is passed over here, so the menu bar comes up and
// the program must be quit by keys.
TEST_F(ShellStartup, HelpAfterTheFirstWordWithoutADashIsNoOption) {
    hl::keys({K_SPACE, SNAP});
    quit_from_bar();
    run({"name", "-h"});
    EXPECT_TRUE(shot(0).contains("Water and Steam"));
}

} // namespace
