// Alt+F1 writes the screen into "menue.dmp" wherever the user is.
#include "shell_harness.h"

namespace {

using namespace shell_harness;

// Drives the program with queued keys and holds the bytes of menue.dmp against the screen recorded
// by SNAP. Where SNAP stands relative to K_ALT_F1 decides which screen the file is compared with,
// and shot(n) picks the records in the order they were taken, from 0. The keys have to be queued
// before run(), with those from quit_from_bar() last so that the loop ends. ShellDumpDirect goes
// round that loop and calls SDUMP itself on a screen built by hand.
constexpr std::size_t DUMP_ROW_BYTES = 82; // 80 characters, CR LF
constexpr std::size_t DUMP_BYTES = 25 * DUMP_ROW_BYTES;

// Leaves the CR LF out: row 7 covers bytes 574 to 653. The range is not checked, so the dump must
// reach that far.
std::string dump_row(const std::vector<unsigned char>& dump, int row) {
    return std::string(dump.begin() + row * static_cast<long>(DUMP_ROW_BYTES),
                       dump.begin() + row * static_cast<long>(DUMP_ROW_BYTES) + 80);
}

void expect_screen_dump(const std::vector<unsigned char>& dump, const Snapshot& screen) {
    // The indexing below relies on this size, 25 * 82 = 2050. A failed ASSERT leaves this helper,
    // but the calling test goes on.
    ASSERT_EQ(dump.size(), DUMP_BYTES);
    for (int r = 0; r < SCREEN_ROWS; ++r) {
        EXPECT_EQ(dump[static_cast<std::size_t>(r) * DUMP_ROW_BYTES + 80], '\r');
        EXPECT_EQ(dump[static_cast<std::size_t>(r) * DUMP_ROW_BYTES + 81], '\n');
        EXPECT_EQ(dump_row(dump, r), screen.at(r, 0, 80)) << "row " << r;
    }
}

class ShellDump : public ShellTest {};

TEST_F(ShellDump, AltF1InTheInformationBoxWritesTheScreenAndClosesTheBox) {
    // No K_SPACE is queued to dismiss the box, because Alt+F1 itself has to close it before the
    // quit keys arrive.
    hl::keys({SNAP, K_ALT_F1, SNAP});
    quit_from_bar();
    run();
    expect_screen_dump(file_bytes("menue.dmp"), shot(0));
    EXPECT_NE(dump_row(file_bytes("menue.dmp"), 7).find("Properties of Water and Steam"), std::string::npos);
    EXPECT_FALSE(shot(1).contains("Properties of Water and Steam"));
}

TEST_F(ShellDump, AltF1InTheInformationBoxOfTheInfoItemAlsoClosesTheBox) {
    hl::keys({K_SPACE, 'i', K_ALT_F1, SNAP});
    quit_from_bar();
    run();
    EXPECT_NE(dump_row(file_bytes("menue.dmp"), 7).find("Properties of Water and Steam"), std::string::npos);
    EXPECT_FALSE(shot(0).contains("Properties of Water and Steam"));
}

TEST_F(ShellDump, AltF1InAMenuWritesTheScreenAndTheMenuStaysOpen) {
    // The two Escapes close the units submenu and then Setup, so that quitting starts from the
    // bar.
    hl::keys({K_SPACE, 'p', 'u', SNAP, K_ALT_F1, SNAP, K_ESC, K_ESC});
    quit_from_bar();
    run();
    expect_screen_dump(file_bytes("menue.dmp"), shot(0));
    EXPECT_EQ(shot(1).rows, shot(0).rows);
    EXPECT_EQ(dump_row(file_bytes("menue.dmp"), 23).substr(22, 22), "SI - Engineering Units");
}

TEST_F(ShellDump, EachDumpReplacesTheLastOne) {
    // The snapshot belongs to the second dump, made in the Quit pull-down. Had the file been
    // appended to, it would hold 4100 bytes and fail the size check.
    hl::keys({K_SPACE, 'p', K_ALT_F1, K_ESC, 'q', SNAP, K_ALT_F1, K_ESC});
    quit_from_bar();
    run();
    expect_screen_dump(file_bytes("menue.dmp"), shot(0));
}

TEST_F(ShellDump, AltF1InTheFileNameFormWritesTheScreen) {
    hl::keys({K_SPACE, 'p', 'o', 'f', SNAP, K_ALT_F1, K_ESC, K_ESC});
    quit_from_bar();
    run();
    expect_screen_dump(file_bytes("menue.dmp"), shot(0));
}

TEST_F(ShellDump, DumpThatCannotBeCreatedWritesNothingAndTheProgramGoesOn) {
    // A directory of that name makes opening the file for writing fail.
    std::filesystem::create_directory("menue.dmp");
    hl::keys({K_SPACE, 'p', K_ALT_F1, 'u', 'b', SNAP, K_ESC});
    quit_from_bar();
    run();
    EXPECT_TRUE(std::filesystem::is_directory("menue.dmp"));
    EXPECT_GE(hl::bells(), 1);
    EXPECT_EQ(shot(0).units, 3);
}

class ShellDumpDirect : public ::testing::Test {
protected:
    void SetUp() override {
        hl::install();
        TCXLINIT();
        char pattern[] = "/tmp/vaplox_dump_XXXXXX";
        // mkdtemp replaces the X's in place, hence the writable array.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        original_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_);
    }
    void TearDown() override {
        // Step out before deleting, or the next test would start in a directory that is gone.
        std::filesystem::current_path(original_);
        std::filesystem::remove_all(folder_);
        hl::uninstall();
    }
    std::filesystem::path folder_, original_;
};

TEST_F(ShellDumpDirect, WithoutAWindowNothingIsWrittenAndTheStatusSaysNoActiveWindow) {
    VPUTS(0, 0, 0x07, "desktop only");
    EXPECT_EQ(SDUMP(), -1);
    EXPECT_EQ(TcxlCtl, TW_NO_ACTIVE);
    EXPECT_FALSE(std::filesystem::exists("menue.dmp"));
}

TEST_F(ShellDumpDirect, ScreenDumpIsRawCodePage437WithoutConversion) {
    // The window starts on screen row 2, so its top border is dump row 2 and its first interior
    // row is dump row 3, with the border character in front.
    WOPEN(2, 0, 24, 79, BOX_SINGLE, 0x1E, 0x1E);
    WPRTS(0, 0, 0x1E, "\xEB \xEC \xE6");
    print_ascii = 1; // the plain-ASCII option is for printer and file, not for the dump
    EXPECT_EQ(SDUMP(), 0);
    // The option is global and TearDown does not reset it.
    print_ascii = 0;
    std::ifstream in("menue.dmp", std::ios::binary);
    const std::string dump((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(dump.size(), DUMP_BYTES);
    EXPECT_EQ(dump.substr(2 * DUMP_ROW_BYTES, 3), "\xDA\xC4\xC4");
    EXPECT_EQ(dump.substr(3 * DUMP_ROW_BYTES, 6), "\xB3\xEB \xEC \xE6");
}

} // namespace
