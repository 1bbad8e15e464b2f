// The layer's own texts: English by default, the program's once given, with
// their marks filled in, and English again after TCXLINIT.
#include <string>
#include <vector>

#include "textwin_fixture.h"

namespace {

const std::vector<std::string> english_notice = {
    "The terminal is too small.", "This program needs at least 80 x 25 characters.",
    "Please make the terminal larger to go on.", "(now 60 x 20)"};

}  // namespace

using TextwinTexts = Headless;

TEST_F(TextwinTexts, TheTooSmallNoticeIsEnglishUntilTheProgramGivesItsOwn) {
  EXPECT_EQ(hl::too_small_notice(60, 20), english_notice);
  WTEXTS texts{};
  texts.too_small = CP437("Das Terminal ist zu klein.");
  texts.too_small_size = CP437("(jetzt {columns} × {rows} Zeichen, {rows}; {cols} {rows)");
  ASSERT_EQ(WTXTSET(&texts), 0);
  EXPECT_EQ(hl::too_small_notice(200, 9),
            (std::vector<std::string>{"Das Terminal ist zu klein.", english_notice[1], english_notice[2],
                                      "(jetzt 200 ? 9 Zeichen, 9; {cols} {rows)"}));
  // A text given again replaces the last; the others stay.
  texts = WTEXTS{};
  texts.too_small_asks = CP437("Bitte vergrößern.");
  ASSERT_EQ(WTXTSET(&texts), 0);
  EXPECT_EQ(hl::too_small_notice(1, 2)[0], "Das Terminal ist zu klein.");
  EXPECT_EQ(hl::too_small_notice(1, 2)[2], "Bitte vergrößern.");
  ASSERT_EQ(TCXLINIT(), 0);
  EXPECT_EQ(hl::too_small_notice(60, 20), english_notice);
}

TEST_F(TextwinTexts, NoTextsAtAllIsARefusal) {
  EXPECT_EQ(WTXTSET(nullptr), -1);
  EXPECT_EQ(TcxlCtl, TW_BAD_ARGUMENT);
  EXPECT_EQ(hl::too_small_notice(60, 20), english_notice);
}
