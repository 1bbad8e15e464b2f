// The error box and the status messages it shows.
#include <string>
#include <vector>

#include "textwin_fixture.h"

namespace {

// Captures how the error box looks while it is on the screen, since WPERROR removes it before
// returning. The fixture installs look_for_box as the idle routine; it runs during the wait for a
// key and appends a BoxLook to the shared list. Each test queues a key, calls WPERROR and then
// examines the list. The status tests also check the texts that go into the box.
struct BoxLook {
  int top = -1, left = -1, right = -1;
  std::string top_row, text_row;
  int border_attr = 0, title_attr = 0, text_attr = 0;
  int bells = 0;
};
std::vector<BoxLook> looks;

// Finds the error box on the screen while it waits for its key.
void look_for_box() {
  for (int r = 0; r < SCREEN_ROWS; ++r) {
    const std::string row = hl::row_utf8(r);
    // Used only to see whether the title is there: frame characters take several bytes in UTF-8,
    // so the offset is not a screen column. Columns are taken from the cells instead.
    const std::size_t at = row.find("[ Error ]");
    if (at == std::string::npos) continue;
    BoxLook look;
    look.top = r;
    for (int c = 0; c < SCREEN_COLS; ++c)
      if (hl::ch(r, c) == 0xDA) look.left = c;
    for (int c = SCREEN_COLS - 1; c >= 0; --c)
      if (hl::ch(r, c) == 0xBF) look.right = c;
    std::string top, text;
    for (int c = look.left; c <= look.right; ++c) {
      top += static_cast<char>(hl::ch(r, c));
      text += static_cast<char>(hl::ch(r + 1, c));
    }
    look.top_row = top;
    look.text_row = text;
    look.border_attr = hl::attr(r, look.left);
    for (int c = look.left; c <= look.right; ++c)
      if (hl::ch(r, c) == '[') look.title_attr = hl::attr(r, c);
    // The frame is at left and a blank at left + 1, so this is the first character of the message.
    look.text_attr = hl::attr(r + 1, look.left + 2);
    look.bells = hl::bells();
    looks.push_back(look);
    return;
  }
}

}  // namespace

class TextwinErrorBox : public Headless {
 protected:
  void SetUp() override {
    Headless::SetUp();
    // The list is shared by all tests, and the counts they expect start from zero.
    looks.clear();
    VCLEAR(0x07);
    KEYIDLE(look_for_box);
  }
};

TEST_F(TextwinErrorBox, ShowsTheMessageNearTheCursorRingsAndWaits) {
  // The position packs the row above the low eight bits: row 10, column 5. The box is expected one
  // row lower, in the same column.
  VCURPT_(10 * 256 + 5);
  hl::key(K_ENTER);
  EXPECT_EQ(WPERROR("No active window"), 0);
  ASSERT_EQ(looks.size(), 1u);
  const BoxLook& b = looks[0];
  EXPECT_EQ(b.top, 11);
  EXPECT_EQ(b.left, 5);
  // The 16-character message with a blank on either side makes 18 cells inside the frame. The
  // title takes 9, and the odd one of the 9 left over goes to the right: 4 before, 5 after.
  EXPECT_EQ(b.top_row, "\xDA\xC4\xC4\xC4\xC4[ Error ]\xC4\xC4\xC4\xC4\xC4\xBF");
  EXPECT_EQ(b.text_row, "\xB3 No active window \xB3");
  EXPECT_EQ(b.border_attr, 0x4F);
  EXPECT_EQ(b.title_attr, 0x4F);
  EXPECT_EQ(b.text_attr, 0x4E);
  EXPECT_EQ(b.bells, 1);            // the bell rang before the wait
  EXPECT_EQ(hl::keys_left(), 0u);   // and the key closed it
  EXPECT_FALSE(hl::contains("Error"));
  EXPECT_EQ(VCURGT_(), 10 * 256 + 5);
  EXPECT_EQ(TcxlCtl, 0);
}

TEST_F(TextwinErrorBox, StaysOnTheScreenAtItsEdges) {
  VCURPT_(24 * 256 + 78);
  hl::key(K_ESC);
  WPERROR(std::string(100, 'x').c_str());
  ASSERT_EQ(looks.size(), 1u);
  // Three rows no longer fit below row 24, so the box takes rows 21 to 23.
  EXPECT_EQ(looks[0].top, 21);   // above the cursor row
  EXPECT_EQ(looks[0].left, 0);
  EXPECT_EQ(looks[0].right, 79);
  hl::key(K_ESC);
  VCURPT_(3 * 256 + 70);
  WPERROR("ab");
  ASSERT_EQ(looks.size(), 2u);
  EXPECT_EQ(looks[1].top, 4);
  EXPECT_EQ(looks[1].right - looks[1].left + 1, 13);   // wide enough for the title
  // Thirteen columns from column 70 would end at 82, so the box has to move left.
  EXPECT_LE(looks[1].right, 79);
}

TEST_F(TextwinErrorBox, StatusMessagesOfTheLayer) {
  const struct {
    int status;
    const char* text;
  } cases[] = {{TW_NO_MEMORY, "Memory allocation error"},
               {TW_NO_ACTIVE, "No active window"},
               {TW_NO_HELP, "No help defined"},
               {TW_HELP_STACK_UNDERFLOW, "Help stack underflow"},
               {TW_NO_HELP_FILE, "No help-file found"},
               {TW_NO_SPOOLER, "No print spooler (lp or lpr) found"},
               {12345, "Unknown error"}};
  for (const auto& c : cases) {
    EXPECT_STREQ(WERRTXT(c.status), c.text);
    TcxlCtl = c.status;
    EXPECT_STREQ(WERRMSG(), c.text);
  }
}

TEST_F(TextwinErrorBox, ShowsTheMessageOfTheCurrentStatus) {
  WCLOSE();   // no window is open: status 4
  ASSERT_EQ(TcxlCtl, TW_NO_ACTIVE);
  hl::key(K_ENTER);
  WPERROR(WERRMSG());
  ASSERT_EQ(looks.size(), 1u);
  EXPECT_NE(looks[0].text_row.find(" No active window "), std::string::npos);
}
