// Help: the help file format, categories and their stack, the help window.
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "helpfile.h"
#include "textwin_fixture.h"

using textwin::find_help_page;

namespace {

// Exercises F1 help from the page parser up to menus, forms and result windows. The fixture writes
// a sample help file into a fresh temporary folder and points HLPPATH at it; tests then define
// help, set categories and script their keys in advance. The scripted keys are consumed inside a
// blocking call such as KEYWAIT, ENTGET or MNUGET, so the screen can only be seen from the KEYIDLE
// hook, which stores what it sees in shots or headings_seen for checking afterwards. The page
// parser is also tested alone on a string.
constexpr const char* sample_file =
    "## Sample help file: comments start with two hashes.\n"
    "@@ 1 The menu bar\n"
    "Bar text.\n"
    "@@ 3 Two-variable functions\n"
    "First line of category 3.\n"
    "## a comment inside the page\n"
    "Température in °C, δ and µ.\n"
    "\n"
    "@@ 9 Output device\n"
    "Screen, printer or file.\n"
    "@@ 15 Results\n"
    "Result window help.\n";

std::vector<std::string> shots;
void shoot() { shots.push_back(hl::screen_utf8()); }

int before_calls = 0;
// Runs when F1 opens help. It repeats the settings made by define_help, so the setup calls are
// also exercised from inside the hook.
void help_before() {
  ++before_calls;
  HLPTTL(" [ Help ] ", TP_CENTER, 0x3F);
  HLPWIND(0, 0, 24, 79, BOX_SINGLE);
}

// Skips one newline per row, so row must exist on the screen: past the end, npos + 1 wraps to 0
// and the search starts again at the top.
std::string line_of(const std::string& screen, int row) {
  std::size_t start = 0;
  for (int r = 0; r < row; ++r) start = screen.find('\n', start) + 1;
  return screen.substr(start, screen.find('\n', start) - start);
}

}  // namespace

class TextwinHelp : public Headless {
 protected:
  std::string folder;

  void SetUp() override {
    Headless::SetUp();
    // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/textwin-help-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    write("IFCHELP.ENG", sample_file);
    HLPPATH(folder.c_str());
    shots.clear();
    before_calls = 0;
  }
  void TearDown() override {
    std::system(("rm -rf '" + folder + "'").c_str());
    Headless::TearDown();
  }
  // Binary mode keeps line ends and UTF-8 bytes as given. The temporary stream closes at the end
  // of the statement, so the file is complete before HLPDEF looks for it.
  void write(const std::string& name, const std::string& text) {
    std::ofstream(folder + "/" + name, std::ios::binary) << text;
  }
  // HLPDEF has to come first: without defined help, HLPWIND and HLPTTL return -1 with TW_NO_HELP.
  void define_help() {
    ASSERT_EQ(HLPDEF("IFCHELP.ENG", K_F1, 0x37, 0x3F, 0x30, 0x3F, 0x73, BOX_DOUBLE, help_before), 0);
    ASSERT_EQ(HLPWIND(0, 0, 24, 79, BOX_SINGLE), 0);
    ASSERT_EQ(HLPTTL(" [ Help ] ", TP_CENTER, 0x3F), 0);
  }
  // Presses F1 during a wait, looks at the help window, closes it.
  std::string help_screen() {
    shots.clear();
    KEYIDLE(shoot);
    // F1 and Escape are used up by the help window; only the z reaches the caller and ends
    // KEYWAIT.
    hl::keys({K_F1, K_ESC, K_CHAR('z')});
    EXPECT_EQ(KEYWAIT(), K_CHAR('z'));
    KEYIDLE(nullptr);
    // The hook runs once before each key is read: shots[0] is the screen before F1, shots[1] the
    // open help window, shots[2] the screen after Escape. An empty string means help never got
    // that far.
    return shots.size() >= 2 ? shots[1] : std::string();
  }
};

TEST_F(TextwinHelp, F1ShowsThePageOfTheCurrentCategoryAndRestoresTheScreen) {
  define_help();
  VCLEAR(0x07);
  VPUTS(12, 10, 0x07, "underneath");
  HLPSET(3);
  const std::string screen = help_screen();
  EXPECT_EQ(line_of(screen, 0).find("┌──"), 0u);
  EXPECT_NE(line_of(screen, 0).find("─ [ Help ] ─"), std::string::npos);
  // The row fills all 80 columns: border, blank, 22 characters of heading, 55 blanks, border.
  EXPECT_EQ(line_of(screen, 1), "│ Two-variable functions" + std::string(55, ' ') + "│");
  EXPECT_EQ(line_of(screen, 2), "│" + std::string(78, ' ') + "│");
  EXPECT_EQ(line_of(screen, 3).find("│ First line of category 3. "), 0u);
  EXPECT_EQ(line_of(screen, 4).find("│ Température in °C, δ and µ. "), 0u);
  EXPECT_EQ(screen.find("comment"), std::string::npos);
  EXPECT_EQ(screen.find("Screen, printer"), std::string::npos);   // the next page
  EXPECT_EQ(before_calls, 1);
  // Back where F1 was pressed, with the screen as it was.
  EXPECT_TRUE(hl::contains("underneath"));
  EXPECT_EQ(hl::ch(0, 0), ' ');
}

TEST_F(TextwinHelp, HelpWindowUsesItsColours) {
  define_help();
  HLPSET(3);
  struct Probe {
    static void look() {
      // 0xDA is the top left corner of a single-line box in code page 437. It is there only while
      // help is open, so the waits before F1 and after Escape add no shot.
      if (hl::ch(0, 0) == 0xDA) {
        // Samples the border, the heading row and the first text row; column 2 is the first
        // character after the border and a blank.
        shots.push_back(std::to_string(hl::attr(0, 0)) + " " + std::to_string(hl::attr(1, 2)) +
                        " " + std::to_string(hl::attr(3, 2)));
      }
    }
  };
  KEYIDLE(Probe::look);
  hl::keys({K_F1, K_ESC, K_ENTER});
  KEYWAIT();
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0], std::to_string(0x3F) + " " + std::to_string(0x3F) + " " + std::to_string(0x37));
}

TEST_F(TextwinHelp, CategoryZeroShowsTheMostRecentNonZeroSavedOne) {
  define_help();
  HLPSET(9);          // the highlighted menu item
  HLPADD(16);         // the file-name form opens: 9 is saved
  // HLPADD saves the current 9 and makes 16 current; the HLPSET that follows replaces 16 but
  // leaves the saved 9 alone.
  HLPSET(0);          // the cursor enters a field
  EXPECT_NE(help_screen().find("Output device"), std::string::npos);
  HLPSET(3);
  HLPADD(0);          // saved: 3
  HLPADD(0);          // saved: 0, which does not count
  // From the top the stack now holds 0, 3, 9. The search skips the 0 and stops at 3 before it
  // reaches the older 9.
  EXPECT_NE(help_screen().find("Two-variable functions"), std::string::npos);
}

TEST_F(TextwinHelp, PairsOfSetAndResetNestLikeFormAndResultWindow) {
  define_help();
  HLPSET(3);               // pull-down item highlighted
  // Saves 3 and makes 3 current again, so the HLPSET(0) for the field changes only the current
  // category and the item's own stays on the stack.
  HLPADD(3);               // the form opens
  HLPSET(0);               // in a field
  HLPADD(15);              // the result window opens
  EXPECT_NE(help_screen().find("Result window help."), std::string::npos);
  ASSERT_EQ(HLPPOP(), 0);  // result window closed
  EXPECT_EQ(HLPCAT(), 0);
  EXPECT_NE(help_screen().find("Two-variable functions"), std::string::npos);
  ASSERT_EQ(HLPPOP(), 0);  // form closed
  EXPECT_EQ(HLPCAT(), 3);
  // Two HLPADD calls allow two pops; the third finds the stack empty.
  EXPECT_EQ(HLPPOP(), -1);
  EXPECT_EQ(TcxlCtl, TW_HELP_STACK_UNDERFLOW);
  EXPECT_STREQ(WERRMSG(), "Help stack underflow");
}

TEST_F(TextwinHelp, TheStackHoldsSixteenCategories) {
  define_help();
  for (int c = 1; c <= 20; ++c) ASSERT_EQ(HLPADD(c), 0);
  EXPECT_EQ(HLPCAT(), 20);
  // The twenty calls save 0, 1, 2 and so on up to 19. Only the first sixteen, 0 to 15, find room;
  // later calls still succeed and set the current category, but what they would save is dropped.
  // The pops therefore jump from 20 to 15 and end at 0.
  for (int expected = 15; expected >= 0; --expected) {
    ASSERT_EQ(HLPPOP(), 0);
    EXPECT_EQ(HLPCAT(), expected);
  }
  EXPECT_EQ(HLPPOP(), -1);
  EXPECT_EQ(TcxlCtl, TW_HELP_STACK_UNDERFLOW);
}

TEST_F(TextwinHelp, CategoryWithoutAPageShowsTheNotice) {
  define_help();
  for (int category : {42, -1}) {
    HLPSET(category);
    const std::string screen = help_screen();
    EXPECT_NE(screen.find("No help is available for this topic."), std::string::npos) << category;
  }
}

TEST_F(TextwinHelp, NoHelpFileMeansNoHelpAndTheStatusesSaySo) {
  // SetUp writes only the .ENG file, so this name is not found and help stays undefined for the
  // calls below.
  EXPECT_EQ(HLPDEF("IFCHELP.GER", K_F1, 0x37, 0x3F, 0x30, 0x3F, 0x73, 1, help_before), -1);
  EXPECT_EQ(TcxlCtl, TW_NO_HELP_FILE);
  EXPECT_STREQ(WERRMSG(), "No help-file found");
  EXPECT_EQ(HLPWIND(0, 0, 24, 79, 0), -1);
  EXPECT_EQ(TcxlCtl, TW_NO_HELP);
  EXPECT_STREQ(WERRMSG(), "No help defined");
  EXPECT_EQ(HLPTTL(" [ Hilfe ] ", 2, 0x3F), -1);
  EXPECT_EQ(TcxlCtl, TW_NO_HELP);
  // Setting and resetting categories does nothing, not even underflow.
  EXPECT_EQ(HLPADD(3), 0);
  EXPECT_EQ(HLPPOP(), 0);
  EXPECT_EQ(HLPPOP(), 0);
  // F1 is an ordinary key then.
  hl::key(K_F1);
  EXPECT_EQ(KEYWAIT(), K_F1);
  EXPECT_EQ(before_calls, 0);
}

TEST_F(TextwinHelp, SwitchingHelpOffReleasesTheKey) {
  define_help();
  ASSERT_EQ(HLPOFF(), 0);
  hl::key(K_F1);
  EXPECT_EQ(KEYWAIT(), K_F1);
  EXPECT_EQ(HLPOFF(), 0);   // twice is no error
}

TEST_F(TextwinHelp, LongPagesScroll) {
  std::string file = "@@ 7 Long page\n";
  for (int i = 1; i <= 40; ++i) file += "line " + std::to_string(i) + "\n";
  write("LONG.HLP", file);
  ASSERT_EQ(HLPDEF("LONG.HLP", K_F1, 0x37, 0x3F, 0x30, 0x3F, 0x73, 0, nullptr), 0);
  HLPSET(7);
  // The page is heading, blank, 40 lines: 42 rows in a window of 23.
  struct Probe {
    static void look() {
      if (hl::ch(0, 0) == 0xDA) shots.push_back(row_text(1, 0, 10));
    }
  };
  KEYIDLE(Probe::look);
  hl::keys({K_F1, K_PGDN, K_DOWN, K_UP, K_END, K_DOWN, K_HOME, K_UP, K_ESC, K_ENTER});
  EXPECT_EQ(KEYWAIT(), K_ENTER);
  EXPECT_EQ(shots, (std::vector<std::string>{"│ Long page", "│ line 18  ", "│ line 18  ",
                                              "│ line 17  ", "│ line 18  ", "│ line 18  ",
                                              "│ Long page", "│ Long page"}));
  EXPECT_TRUE(hl::row_utf8(24).find("PgUp") == std::string::npos);   // closed again
}

TEST_F(TextwinHelp, HotKeysStillWorkWhileHelpIsShown) {
  define_help();
  // Static, so the lambda can use it without a capture; only a lambda without captures converts to
  // the plain function pointer a hot key takes.
  static int dumps = 0;
  dumps = 0;
  KBNDSET(K_ALT_F1, [] { ++dumps; });
  HLPSET(1);
  hl::keys({K_F1, K_ALT_F1, K_ESC, K_ENTER});
  EXPECT_EQ(KEYWAIT(), K_ENTER);
  EXPECT_EQ(dumps, 1);
}

TEST_F(TextwinHelp, HelpFileIsFoundByNameInTheSearchFoldersOrByPath) {
  ASSERT_EQ(HLPDEF((folder + "/IFCHELP.ENG").c_str(), K_F1, 0x37, 0x3F, 0x30, 0x3F, 0x73, 0, nullptr), 0);
  // Neither folder exists, so the bare name must fail although the full path has just worked.
  HLPPATH("/nonexistent:/also-not-there");
  EXPECT_EQ(HLPDEF("IFCHELP.ENG", K_F1, 0x37, 0x3F, 0x30, 0x3F, 0x73, 0, nullptr), -1);
  HLPPATH(("/nonexistent:" + folder).c_str());
  EXPECT_EQ(HLPDEF("IFCHELP.ENG", K_F1, 0x37, 0x3F, 0x30, 0x3F, 0x73, 0, nullptr), 0);
}

TEST(TextwinHelpFile, PagesStartAtTheirMarkAndEndAtTheNext) {
  const std::string text =
      "\xEF\xBB\xBF## header\r\n"
      "@@ 2 Saturated Water and Steam\r\n"
      "one\r\n"
      "\r\n"
      "two\r\n"
      "\r\n"
      "\r\n"
      "@@ -1\n"
      "never shown\n"
      "@@3 glued\n"
      "@@ x broken\n"
      "@@ 4\tTabbed heading  \n"
      "a\tb\n"
      "£ and € and 日\n"
      "@@ 2 second page of 2\n"
      "ignored\n"
      "@@ 99999 too big\n";
  const auto two = find_help_page(text, 2);
  ASSERT_TRUE(two);
  EXPECT_EQ(two->heading, "Saturated Water and Steam");
  // The blank between the two lines belongs to the page; only the blanks before the next mark are
  // dropped, and the carriage returns go too.
  EXPECT_EQ(two->lines, (std::vector<std::string>{"one", "", "two"}));   // trailing blanks go
  const auto minus = find_help_page(text, -1);
  ASSERT_TRUE(minus);
  EXPECT_EQ(minus->heading, "");
  const auto three = find_help_page(text, 3);   // no blank needed after the marks
  ASSERT_TRUE(three);
  EXPECT_EQ(three->heading, "glued");
  EXPECT_TRUE(three->lines.empty());            // "@@ x broken" ends it
  const auto four = find_help_page(text, 4);
  ASSERT_TRUE(four);
  EXPECT_EQ(four->heading, "Tabbed heading");
  // The tab fills up to column 8, so seven blanks follow the a. The pound sign is 0x9C in code
  // page 437; the other two characters have no place there, and each becomes one question mark
  // however many bytes it had.
  EXPECT_EQ(four->lines, (std::vector<std::string>{"a       b", "\x9C and ? and ?"}));
  EXPECT_FALSE(find_help_page(text, 99999));
  EXPECT_FALSE(find_help_page("", 1));
}

namespace {

std::vector<std::string> headings_seen;
void note_heading() {
  // The help window's first text row holds the page heading.
  if (hl::ch(0, 0) != 0xDA) return;
  std::string row = hl::row_utf8(1);
  // The border takes three bytes in UTF-8, so its whole length is cut off. The left border stays
  // and is part of the expected texts.
  row.erase(row.size() - std::string("│").size());   // the right border
  row.erase(row.find_last_not_of(' ') + 1);
  headings_seen.push_back(row);
}

// Outlives the select function and holds the 12 characters of the template plus the terminator.
char value[13] = "            ";

// A select function like the calculator's two-variable item: the form sets
// its category, the result window its own, each resets it when it closes.
void form_then_result() {
  HLPADD(3);
  WOPEN(8, 20, 14, 60, BOX_DOUBLE, 0x1E, 0x1E);
  ENTDEF(0x70, 0x70, 1);
  ENTFLD(1, 22, value, "????????????", 0, 1, FLD_START_EMPTY, nullptr, 0);
  const int outcome = ENTGET(1);
  WCLOSE();
  // Only a completed form returns 0. After Escape no result window opens, but the HLPPOP at the
  // end still runs, so the stack stays balanced on both paths.
  if (outcome == 0) {
    HLPADD(15);
    WOPEN(2, 0, 24, 79, BOX_DOUBLE, 0x1E, 0x1E);
    KEYWAIT();
    WCLOSE();
    HLPPOP();
  }
  HLPPOP();
}

}  // namespace

TEST_F(TextwinHelp, F1FollowsTheMenuTheFormAndTheResultWindow) {
  define_help();
  headings_seen.clear();
  MNUDEF(2, 0, 5, 16, BOX_SINGLE, 0x1E, 0x1E, nullptr, 1);
  // The last argument is the item's help category, which becomes current while the item is
  // highlighted.
  MNUITM(0, 0, " f ( p , T ) ", 0, 1, ITEM_CLOSE_MENU, form_then_result, 0, 3);
  MNUEND(1, MENU_VERTICAL, 0, 0, 0x1E, 0x1B, 0x17, 0x70);
  KEYIDLE(note_heading);
  hl::keys({K_F1, K_ESC,            // on the highlighted item
            K_ENTER,                // the form opens
            K_F1, K_ESC,            // in its field (category 0)
            K_ENTER,                // completed: the result window
            K_F1, K_ESC,            // in the result window
            K_ENTER});              // any key closes it, the item closes its menu
  EXPECT_EQ(MNUGET(), 1);
  // The field sets category 0, so the second F1 falls back to the 3 saved by form_then_result and
  // shows the same page as the menu item.
  EXPECT_EQ(headings_seen, (std::vector<std::string>{"│ Two-variable functions", "│ Two-variable functions",
                                                      "│ Results"}))
      << headings_seen.size();
  EXPECT_EQ(HLPCAT(), 3);
}
