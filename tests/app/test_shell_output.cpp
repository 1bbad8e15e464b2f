// Printer and file copies of windows, the plain-ASCII conversion, the file-name
// form and the output file.
#include "shell_harness.h"
#include "../common/case_name.h"

namespace {

using namespace shell_harness;

// A code page 437 byte and the byte TOLOWASCII must turn it into.
struct Conversion {
    unsigned char in, out;
};

// GoogleTest calls this to describe the parameter of a failed case. The cast to int matters: the
// bare byte would go to the stream as a raw character.
void PrintTo(const Conversion& c, std::ostream* out) { *out << "code " << int(c.in); }

class ShellOutputAscii : public ::testing::TestWithParam<Conversion> {};

TEST_P(ShellOutputAscii, ConvertsCodePage437ForPrintersWithoutIt) {
    EXPECT_EQ(TOLOWASCII(GetParam().in), GetParam().out) << std::hex << int(GetParam().in);
}

// The case name is built from the decimal input code, 0xB3 giving Code179. GoogleTest needs unique
// names, so an input code may stand in this list only once.
INSTANTIATE_TEST_SUITE_P(
    Table, ShellOutputAscii,
    ::testing::Values(
        // single lines of the result window's frame
        Conversion{0xB3, '|'}, Conversion{0xBF, '+'}, Conversion{0xC0, '+'}, Conversion{0xD9, '+'},
        Conversion{0xDA, '+'}, Conversion{0xC1, '-'}, Conversion{0xC2, '-'}, Conversion{0xC4, '-'},
        // infinity and the Greek letters of the short names
        Conversion{0xEC, '!'}, Conversion{0xE0, 'A'}, Conversion{0xE1, 'B'}, Conversion{0xE5, 'F'},
        Conversion{0xE6, 'G'}, Conversion{0xE8, 'I'}, Conversion{0xEB, 'L'}, Conversion{0xEE, 'O'},
        Conversion{0xED, 'N'}, Conversion{0xEF, 'P'},
        // the other line characters, double lines, accented letters and signs: plain look-alikes
        Conversion{0xC3, '+'}, Conversion{0xB4, '+'}, Conversion{0xC5, '+'}, Conversion{0xCD, '='},
        Conversion{0xBA, '|'}, Conversion{0xC9, '+'}, Conversion{0x84, 'a'}, Conversion{0x82, 'e'},
        Conversion{0x90, 'E'}, Conversion{0xA4, 'n'}, Conversion{0xFA, '.'}, Conversion{0xF8, 'o'},
        Conversion{0xDB, '#'}, Conversion{0xF0, '='}, Conversion{0xFF, ' '},
        // ASCII passes unchanged
        Conversion{'A', 'A'}, Conversion{' ', ' '}, Conversion{0x00, 0x00}, Conversion{0x7F, 0x7F}),
    [](const ::testing::TestParamInfo<Conversion>& info) { return "Code" + std::to_string(int(info.param.in)); });

// Covers the upper half of the code page, including codes the table above does not list. The
// counter is an int because an unsigned char would wrap from 0xFF to 0 and the loop would not end.
TEST(ShellOutputAsciiRange, NoCodeAboveAsciiSurvivesTheConversion) {
    for (int c = 0x80; c <= 0xFF; ++c)
        EXPECT_LT(TOLOWASCII(static_cast<unsigned char>(c)), 0x80) << std::hex << c;
}

// The layer set up headless in a folder of the test's own, with a result-sized
// window on the screen.
class ShellOutput : public ShellTest {
protected:
    // The layer's settings are globals that outlive a single test, so each test puts them back
    // itself: setup 0 is English (the notice test below uses it as the language index), and
    // print_ascii 0 sends the frame characters unconverted.
    void SetUp() override {
        ShellTest::SetUp();
        TCXLINIT();
        setup = 0;
        print_ascii = 0;
        output_reset();
    }
    // Undoes SetUp in reverse order. Several tests leave an output file open, so it is closed
    // before the base class tears down its part, and print_ascii set by one test must not reach
    // the next.
    void TearDown() override {
        output_file_close();
        print_ascii = 0;
        ShellTest::TearDown();
    }

    // A window like the result window: rows 2 to 24, all columns, a single-line
    // box inside it, a Greek short name and an infinite value.
    static void open_result_like_window() {
        // The border takes one cell on each side, leaving an interior of 21 rows (3 to 23) by 78
        // columns (1 to 78). With CR LF a dumped row is 80 bytes, so interior row r, column c
        // stands at byte r * 80 + c of a dump.
        WOPEN(2, 0, 24, 79, BOX_DOUBLE, 0x1E, 0x1E);
        WDRWHOR(0, 0, 78, BOX_SINGLE, 0x1E);
        // Starts in the same cell as the horizontal line. The dump tests expect the corner 0xDA
        // there, so the two lines must join and not overwrite each other.
        WDRWVER(0, 0, 20, BOX_SINGLE, 0x1E);
        WPRTS(1, 2, 0x1E, "\xEB");      // δ
        WPRTS(1, 12, 0x1E, " \xEC");    // ∞
        WPRTS(2, 2, 0x1E, "\xE6 \xE1 \xE5 \xEE \xE8");
    }

    // The file-name form, fed with keys; returns what it left open.
    static void file_form(std::initializer_list<int> keys) {
        // The form runs inside WIN_FILE and reads its keys from this queue, so they must be queued
        // beforehand and end with one that leaves the form, Enter on an accepted name or Escape.
        hl::clear_keys();
        hl::keys(keys);
        WIN_FILE();
    }

    // Reads the file by name from the disk, so a file still open for output must be flushed first,
    // or bytes waiting in its stream buffer are missed.
    static std::string text(const char* name) {
        const auto bytes = file_bytes(name);
        return std::string(bytes.begin(), bytes.end());
    }
};

// The form feed completes the page and counts as its last byte: 21 rows of 80 bytes plus 1 make
// 1681.
TEST_F(ShellOutput, PrinterGetsTheWindowInteriorLineByLineWithCrLf) {
    open_result_like_window();
    ASSERT_EQ(WPRNDUMP(), 0);
    LPPUTC('\f');
    ASSERT_EQ(hl::pages().size(), 1u);
    const std::string& page = hl::pages()[0];
    ASSERT_EQ(page.size(), 21u * 80u + 1u);
    for (int r = 0; r < 21; ++r)
        EXPECT_EQ(page.substr(static_cast<std::size_t>(r) * 80 + 78, 2), "\r\n") << r;
    EXPECT_EQ(page.substr(0, 3), "\xDA\xC4\xC4") << "without -p the frame goes out as it stands";
    EXPECT_EQ(page.substr(80, 3), "\xB3 \xEB");
    EXPECT_EQ(page.substr(80 + 12, 2), " \xEC");
}

// The same window and byte offsets as in the test above, now with the look-alikes of the
// conversion table: 0xDA becomes '+', 0xC4 '-', 0xB3 '|', 0xEB 'L' and 0xEC '!'.
TEST_F(ShellOutput, WithPlainAsciiTheFrameIsPlusMinusBarAndGreekBecomesLatin) {
    print_ascii = 1;
    open_result_like_window();
    ASSERT_EQ(WPRNDUMP(), 0);
    LPPUTC('\f');
    ASSERT_EQ(hl::pages().size(), 1u);
    const std::string& page = hl::pages()[0];
    EXPECT_EQ(page.substr(0, 3), "+--");
    EXPECT_EQ(page.substr(80, 3), "| L");
    EXPECT_EQ(page.substr(80 + 12, 2), " !");
    // Row 2 starts at byte 2 * 80 = 160: the frame bar, a blank, then the nine characters written
    // from column 2, eleven in all.
    EXPECT_EQ(page.substr(160, 11), "| G B F O I");
}

// Both dumps report the missing window twice, by returning -1 and through TcxlCtl. The printer is
// flushed before the pages are counted.
TEST_F(ShellOutput, WithoutAWindowNothingIsPrintedAndTheStatusSaysSo) {
    EXPECT_EQ(WPRNDUMP(), -1);
    EXPECT_EQ(TcxlCtl, TW_NO_ACTIVE);
    EXPECT_EQ(WFILEDUMP(), -1);
    EXPECT_EQ(TcxlCtl, TW_NO_ACTIVE);
    LPFLUSH();
    EXPECT_TRUE(hl::pages().empty());
}

// Two dumps in a row show that the file is appended to. WFILEDUMP adds neither separator nor form
// feed, so the size is exactly 2 * 21 * 80 = 3360 bytes and the second block starts at byte 1680.
TEST_F(ShellOutput, FileFormOpensTheOutputFileAndTheWindowGoesIntoIt) {
    file_form({'R', 'E', 'S', '.', 'T', 'X', 'T', K_ENTER});
    ASSERT_NE(output_file(), nullptr);
    EXPECT_EQ(std::string(output_file_name), "RES.TXT");
    open_result_like_window();
    ASSERT_EQ(WFILEDUMP(), 0);
    ASSERT_EQ(WFILEDUMP(), 0);
    std::fflush(output_file());
    const std::string content = text("RES.TXT");
    ASSERT_EQ(content.size(), 2u * 21u * 80u);
    EXPECT_EQ(content.substr(0, 3), "\xDA\xC4\xC4");
    EXPECT_EQ(content.substr(78, 2), "\r\n");
    EXPECT_EQ(content.substr(21 * 80, 3), "\xDA\xC4\xC4") << "blocks follow each other";
}

// SNAP is the first key the form reads, so the picture shows the field before anything is typed.
// KBNDSET ties that key to take_snapshot, which runs it as a command and keeps it out of the name.
TEST_F(ShellOutput, NewNameClosesTheOldFileAndTheFormOffersTheNameTypedLast) {
    file_form({'A', '.', 'T', 'X', 'T', K_ENTER});
    open_result_like_window();
    WFILEDUMP();
    WCLOSE();
    hl::clear_keys();
    hl::keys({SNAP, 'B', '.', 'T', 'X', 'T', K_ENTER}); // typed over the name shown
    KBNDSET(SNAP, take_snapshot);
    WIN_FILE();
    ASSERT_EQ(snapshots().size(), 1u);
    EXPECT_TRUE(snapshots()[0].contains("A.TXT")) << snapshots()[0].screen();
    EXPECT_EQ(std::string(output_file_name), "B.TXT");
    // Nothing flushes A.TXT here, so its 1680 bytes are on the disk only if taking the new name
    // closed the first file.
    EXPECT_EQ(text("A.TXT").size(), 21u * 80u) << "the first file was closed whole";
    open_result_like_window();
    WFILEDUMP();
    std::fflush(output_file());
    EXPECT_EQ(text("B.TXT").size(), 21u * 80u);
}

// Tab leaves the field and so sets off the check of the name, which creates or empties the file.
// Escape then drops the form, but the old content is already gone.
TEST_F(ShellOutput, ExistingFileIsEmptiedByTheCheckEvenWhenTheFormIsLeftWithEscape) {
    write_file("OLD.TXT", {'o', 'l', 'd'});
    file_form({'O', 'L', 'D', '.', 'T', 'X', 'T', K_TAB, K_ESC});
    EXPECT_TRUE(file_bytes("OLD.TXT").empty());
    EXPECT_EQ(output_file(), nullptr) << "Escape opens no output file";
}

// A directory of that name already exists, so it cannot be opened as a file. Enter is refused and
// the form stays up, which is why Escape must follow to end it. The bell count runs on from test
// to test, hence the comparison with an earlier reading.
TEST_F(ShellOutput, NameThatCannotBeCreatedRingsAndKeepsTheCursorInTheField) {
    std::filesystem::create_directory("DIR");
    const int bells = hl::bells();
    file_form({'D', 'I', 'R', K_ENTER, K_ESC});
    EXPECT_GT(hl::bells(), bells);
    EXPECT_EQ(output_file(), nullptr);
}

// The refused keys leave no trace in the field: of the six characters typed only A and B remain.
TEST_F(ShellOutput, FormRefusesTheCharactersAFileNameCannotHold) {
    file_form({'A', '/', '*', '?', ' ', 'B', K_ENTER});
    EXPECT_EQ(std::string(output_file_name), "AB");
    EXPECT_TRUE(exists("AB"));
}

// result is the return value of VALIDATE_FILE: 0 for a name accepted, 1 for one refused.
struct NameCase {
    const char* name;
    int result;
};

// The quotes make empty and blank names visible in a failure message.
void PrintTo(const NameCase& c, std::ostream* out) { *out << '"' << c.name << '"'; }

class ShellOutputNames : public ShellOutput, public ::testing::WithParamInterface<NameCase> {};

// result also serves as the expected number of bells: an accepted name is silent, a refused one
// rings exactly once. FOLDER is made first for the case of a name taken by a directory.
TEST_P(ShellOutputNames, ValidateFileCreatesOrRefuses) {
    std::filesystem::create_directory("FOLDER");
    const int bells = hl::bells();
    EXPECT_EQ(VALIDATE_FILE(GetParam().name), GetParam().result) << GetParam().name;
    EXPECT_EQ(hl::bells() - bells, GetParam().result) << "a refused name rings the bell";
}

// The program's own files, such as ifc.set, are refused by exact spelling, so IFC.SET passes. The
// literal with the control character is split because a hex escape would otherwise take the B
// after it as another digit.
INSTANTIATE_TEST_SUITE_P(Names, ShellOutputNames,
                         ::testing::Values(NameCase{"RESULT.TXT", 0}, NameCase{"X", 0}, NameCase{"LIST.TXT   ", 0},
                                           NameCase{"", 1}, NameCase{"   ", 1}, NameCase{"FOLDER", 1},
                                           NameCase{".", 1}, NameCase{"..", 1}, NameCase{"A/B", 1},
                                           NameCase{"A*B", 1}, NameCase{"A\x01" "B", 1},
                                           NameCase{"ifc.set", 1}, NameCase{"menue.dmp", 1},
                                           NameCase{"ifcscr.dmp", 1}, NameCase{"IFC.SET", 0}),
                         [](const ::testing::TestParamInfo<NameCase>& info) {
                             // The index keeps the names apart even if two texts reduce to the
                             // same words.
                             return std::string(info.param.result == 0 ? "Accepts_" : "Refuses_") +
                                    std::to_string(info.index) + "_" + case_names::from_text(info.param.name);
                         });

TEST_F(ShellOutput, TrailingBlanksAreNotPartOfTheName) {
    EXPECT_EQ(VALIDATE_FILE("LIST.TXT   "), 0);
    EXPECT_TRUE(exists("LIST.TXT"));
    EXPECT_FALSE(exists("LIST.TXT   "));
}

// Four keys trace the boxes: the first call takes SNAP and one blank, leaving two; the two dumps
// show no box and take none; after the rearm the next box takes one more, leaving one. WFILEDUMP
// still returns 0, since a missing output file is not the missing window that gives -1.
TEST_F(ShellOutput, WithoutAnOutputFileNothingIsWrittenAndTheUserIsToldOnce) {
    open_result_like_window();
    hl::clear_keys();
    hl::keys({SNAP, K_SPACE, K_SPACE, K_SPACE});
    KBNDSET(SNAP, take_snapshot);
    const int bells = hl::bells();
    EXPECT_FALSE(output_file_ready());
    EXPECT_EQ(WFILEDUMP(), 0);
    WINFILEDUMP(3, 1, 23, 78);
    EXPECT_EQ(hl::bells() - bells, 1) << "one error box";
    ASSERT_EQ(snapshots().size(), 1u);
    EXPECT_TRUE(snapshots()[0].contains("No output file is open"));
    EXPECT_EQ(hl::keys_left(), 2u);

    output_file_rearm_notice(); // the next list tells again
    EXPECT_FALSE(output_file_ready());
    EXPECT_EQ(hl::keys_left(), 1u);
}

// The notice names the way to an output file in the menu of its language.
TEST_F(ShellOutput, TheNoOutputFileNoticeNamesTheMenuItemsOfItsLanguage) {
    // Indexed by the language number in setup, so the order must stay English, German, Spanish,
    // French.
    const char* const way[LANGUAGES] = {"Output Device, File", "Ausgabegerät, Datei", "Aparato de Salida, Archivo",
                                        "Appareil d' Émission, Mise en Mémoire"};
    open_result_like_window();
    KBNDSET(SNAP, take_snapshot);
    for (short language = 0; language < LANGUAGES; ++language) {
        setup = language;
        hl::clear_keys();
        hl::keys({SNAP, K_SPACE});
        // The notice appears once until rearmed, so without this only the first language would
        // show its box.
        output_file_rearm_notice();
        EXPECT_FALSE(output_file_ready());
        // Snapshots pile up over the loop, one for each language, and the latest belongs to this
        // round.
        ASSERT_EQ(snapshots().size(), static_cast<std::size_t>(language + 1));
        EXPECT_TRUE(snapshots().back().contains(way[language])) << language;
    }
    setup = 0;
}

// Goes through the whole program: the blank closes the information box, then p, o, f lead to the
// file-name form. Device 2 in the snapshot is the file. Nothing is dumped, yet END.TXT exists
// because accepting the name creates it.
TEST_F(ShellOutput, OutputFileIsClosedAtTheEndOfTheProgram) {
    hl::clear_keys();
    hl::keys({K_SPACE, 'p', 'o', 'f', 'E', 'N', 'D', '.', 'T', 'X', 'T', K_ENTER, SNAP, K_ESC});
    quit_from_bar();
    run();
    ASSERT_EQ(snapshots().size(), 1u);
    EXPECT_EQ(snapshots()[0].device, 2);
    EXPECT_EQ(output_file(), nullptr);
    EXPECT_TRUE(exists("END.TXT"));
}

} // namespace
