// Windows on the screen model: stacking, restoring, borders, text, lines.
#include <algorithm>
#include <iterator>
#include <array>
#include <set>
#include <vector>

#include "textwin_fixture.h"

namespace {

using Snapshot = std::vector<std::pair<int, int>>;

Snapshot snapshot() {
  Snapshot s;
  for (int r = 0; r < SCREEN_ROWS; ++r)
    for (int c = 0; c < SCREEN_COLS; ++c) s.push_back({hl::ch(r, c), hl::attr(r, c)});
  return s;
}

// A desktop where every cell differs from its neighbours.
void paint_desktop() {
  for (int r = 0; r < SCREEN_ROWS; ++r) {
    char line[SCREEN_COLS + 1];
    for (int c = 0; c < SCREEN_COLS; ++c) line[c] = static_cast<char>('!' + (r * 7 + c) % 90);
    line[SCREEN_COLS] = 0;
    VPUTS(r, 0, (r % 7) + 1, line);
  }
}

struct WindowLayout {
  int top, left, bottom, right, box, attr;
  const char* text;
};
// Three windows that overlap one another.
constexpr std::array<WindowLayout, 3> scene = {{
    {2, 5, 12, 40, BOX_SINGLE, 0x1E, "first window text"},
    {6, 20, 18, 60, BOX_DOUBLE, 0x4F, "second window"},
    {10, 30, 22, 75, BOX_SINGLE, 0x70, "third, topmost"},
}};

int open_scene_window(int k) {
  const WindowLayout& s = scene[static_cast<std::size_t>(k)];
  const int h = WOPEN(s.top, s.left, s.bottom, s.right, s.box, s.attr, s.attr);
  WPRTS(0, 0, s.attr, s.text);
  WPRTS(s.bottom - s.top - 2, 1, s.attr, "last row");
  return h;
}

}  // namespace

using TextwinWindows = Headless;

TEST_F(TextwinWindows, ClosingInAnyOrderLeavesWhatLayBeneath) {
  std::vector<int> order = {0, 1, 2};
  do {
    ASSERT_EQ(TCXLINIT(), 0);
    paint_desktop();
    const Snapshot bare = snapshot();
    std::array<int, 3> handles{};
    for (int k = 0; k < 3; ++k) handles[static_cast<std::size_t>(k)] = open_scene_window(k);
    std::set<int> open = {0, 1, 2};
    for (int k : order) {
      ASSERT_EQ(WCLOSEH(handles[static_cast<std::size_t>(k)]), 0);
      open.erase(k);
      const Snapshot now = snapshot();
      // The same screen as if only the remaining windows had ever been opened.
      ASSERT_EQ(TCXLINIT(), 0);
      paint_desktop();
      for (int w : open) open_scene_window(w);
      EXPECT_EQ(now, snapshot()) << "closing order " << order[0] << order[1] << order[2];
      // Rebuild the state the loop was in.
      ASSERT_EQ(TCXLINIT(), 0);
      paint_desktop();
      for (int j = 0; j < 3; ++j) handles[static_cast<std::size_t>(j)] = 0;
      for (int w : open) handles[static_cast<std::size_t>(w)] = open_scene_window(w);
    }
    EXPECT_EQ(snapshot(), bare);
  } while (std::next_permutation(order.begin(), order.end()));
}

// Where the double-line top-left corner stands on a screen of CP437 rows.
struct Corner {
  int row = -1, col = -1;
};
Corner top_left_corner(const std::vector<std::string>& rows) {
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const std::size_t c = rows[static_cast<std::size_t>(r)].find('\xC9');
    if (c != std::string::npos) return {r, static_cast<int>(c)};
  }
  return {};
}

// BOX_EXPLODE opens with a few frames growing from the middle, about 100 ms in
// all, and leaves nothing of them behind; other boxes open at once.
TEST_F(TextwinWindows, ExpandingOpeningGrowsFromTheMiddleInAFewShortSteps) {
  VPUTS(10, 30, 0x07, "beneath");
  const std::string before = hl::screen_utf8();
  ASSERT_GT(WOPEN(5, 20, 21, 60, BOX_DOUBLE | BOX_EXPLODE, 0x1E, 0x1E), 0);
  const auto& steps = hl::opening_steps();
  ASSERT_GE(steps.size(), 2u);
  ASSERT_LE(steps.size(), 6u);
  double ticks = 0.0;
  Corner last{13, 40};   // the middle of the window
  for (const hl::OpeningStep& step : steps) {
    const Corner c = top_left_corner(step.rows);
    EXPECT_GE(c.row, 5);
    EXPECT_GE(c.col, 20);
    EXPECT_TRUE(c.row < last.row && c.col < last.col) << "each frame larger than the one before";
    EXPECT_EQ(step.rows[static_cast<std::size_t>(c.row)].find('\xBB'), static_cast<std::size_t>(80 - c.col))
        << "centred: the right corner mirrors the left one";
    last = c;
    ticks += step.ticks;
  }
  EXPECT_GT(last.row, 5) << "the last frame is still smaller than the window";
  EXPECT_LE(ticks, 0.1 * TICKS_PER_SECOND + 1e-9);
  EXPECT_EQ(hl::ch(5, 20), 0xC9);
  EXPECT_EQ(hl::ch(21, 60), 0xBC);
  ASSERT_EQ(WCLOSE(), 0);
  EXPECT_EQ(hl::screen_utf8(), before) << "no frame of the opening is left";

  hl::clear_opening_steps();
  ASSERT_GT(WOPEN(2, 0, 24, 79, BOX_DOUBLE, 0x1E, 0x1E), 0);
  EXPECT_TRUE(hl::opening_steps().empty()) << "an ordinary box opens at once";
}

TEST_F(TextwinWindows, ActivatingAWindowBringsItToTheTopAndTakesTheOutput) {
  const int lower = WOPEN(5, 5, 15, 40, BOX_SINGLE, 0x1E, 0x1E);
  const int upper = WOPEN(8, 20, 20, 60, BOX_SINGLE, 0x70, 0x70);
  EXPECT_EQ(WHANDLE(), upper);
  EXPECT_EQ(hl::attr(10, 30), 0x70);
  ASSERT_EQ(WACTIV(lower), 0);
  EXPECT_EQ(WHANDLE(), lower);
  EXPECT_EQ(hl::attr(10, 30), 0x1E);   // the lower window now covers the overlap
  WPRTS(4, 20, 0x1F, "X");
  EXPECT_EQ(hl::ch(10, 26), 'X');
  ASSERT_EQ(WCLOSE(), 0);                // closes the lower one
  EXPECT_EQ(WHANDLE(), upper);
  EXPECT_EQ(hl::attr(10, 30), 0x70);
  EXPECT_EQ(WACTIV(9999), -1);
  EXPECT_EQ(TcxlCtl, TW_BAD_HANDLE);
}

TEST_F(TextwinWindows, BordersTitlesAndMessagesSitInTheFrame) {
  ASSERT_GT(WOPEN(8, 20, 14, 60, 0x81, 0x1E, 0x17), 0);
  EXPECT_EQ(hl::ch(8, 20), 0xC9);
  EXPECT_EQ(hl::ch(8, 60), 0xBB);
  EXPECT_EQ(hl::ch(14, 20), 0xC8);
  EXPECT_EQ(hl::ch(14, 60), 0xBC);
  EXPECT_EQ(hl::ch(11, 20), 0xBA);
  EXPECT_EQ(hl::ch(8, 40), 0xCD);
  EXPECT_EQ(hl::attr(8, 20), 0x1E);
  EXPECT_EQ(hl::attr(10, 30), 0x17);

  ASSERT_EQ(WTITLE(" f ( p , T ) ", TP_CENTER, 0x1F), 0);   // 13 characters, 39 of room
  EXPECT_EQ(row_text(8, 34, 46), " f ( p , T ) ");
  EXPECT_EQ(hl::attr(8, 35), 0x1F);

  ASSERT_EQ(WMESSAGE("Pressure", MSG_BOTTOM, 2, 0x1E), 0);
  EXPECT_EQ(row_text(14, 22, 29), "Pressure");
  EXPECT_EQ(hl::ch(14, 21), 0xCD);
  // The border comes back when the message is overwritten with line characters.
  ASSERT_EQ(WMESSAGE(std::string(37, '\xCD').c_str(), MSG_BOTTOM, 2, 0x1E), 0);
  for (int c = 21; c < 60; ++c) EXPECT_EQ(hl::ch(14, c), 0xCD) << c;
  // A message too long for the frame stops before the corner.
  ASSERT_EQ(WMESSAGE(std::string(60, 'x').c_str(), MSG_TOP, 2, 0x1E), 0);
  EXPECT_EQ(hl::ch(8, 59), 'x');
  EXPECT_EQ(hl::ch(8, 60), 0xBB);
}

TEST_F(TextwinWindows, TextIsClippedToTheInteriorAndCentredOnRequest) {
  ASSERT_GT(WOPEN(8, 20, 14, 60, BOX_SINGLE, 0x1E, 0x1E), 0);
  ASSERT_EQ(WPRTS(0, 35, 0x1E, "abcdefgh"), 0);
  EXPECT_EQ(row_text(9, 56, 60), "abcd│");
  ASSERT_EQ(WPRTCEN(2, 0x1E, "0123456789"), 0);   // (39 - 10) / 2 = 14
  EXPECT_EQ(row_text(11, 35, 44), "0123456789");
  EXPECT_EQ(WPRTS(5, 0, 0x1E, "outside"), -1);
  EXPECT_EQ(TcxlCtl, TW_BAD_COORDS);
  EXPECT_EQ(WPRTS(-1, 0, 0x1E, "outside"), -1);
  ASSERT_EQ(WCLRWIN(0x70), 0);
  EXPECT_EQ(hl::ch(9, 56), ' ');
  EXPECT_EQ(hl::attr(9, 56), 0x70);
  EXPECT_EQ(hl::attr(8, 20), 0x1E);   // the border keeps its colour
}

TEST_F(TextwinWindows, OperationsWithoutAWindowReportNoActiveWindow) {
  EXPECT_EQ(WPRTS(0, 0, 0x07, "x"), -1);
  EXPECT_EQ(TcxlCtl, TW_NO_ACTIVE);
  EXPECT_STREQ(WERRMSG(), "No active window");
  EXPECT_EQ(WCLOSE(), -1);
  EXPECT_EQ(TcxlCtl, TW_NO_ACTIVE);
  EXPECT_EQ(WHANDLE(), 0);
}

TEST_F(TextwinWindows, ImpossibleRectanglesAreRefused) {
  const int bad[][4] = {{-1, 0, 5, 10}, {0, 0, 25, 10}, {0, 0, 5, 80}, {5, 5, 6, 20}, {5, 5, 10, 6}};
  for (const auto& r : bad) {
    EXPECT_EQ(WOPEN(r[0], r[1], r[2], r[3], BOX_SINGLE, 7, 7), 0);
    EXPECT_EQ(TcxlCtl, TW_BAD_COORDS);
  }
  EXPECT_GT(WOPEN(0, 0, 24, 79, BOX_SINGLE, 7, 7), 0);
}

// The inner frame of the result window: two single-line boxes side by side.
TEST_F(TextwinWindows, LinesJoinIntoTwoAdjacentBoxes) {
  ASSERT_GT(WOPEN(2, 0, 24, 79, BOX_DOUBLE, 0x1E, 0x1E), 0);
  const int top = 2, left = 0, bottom = 24, right = 79;
  WDRWVER(0, 0, bottom - top - 2, BOX_SINGLE, 0x1E);
  WDRWVER(0, (left + right - 1) / 2, bottom - top - 2, BOX_SINGLE, 0x1E);
  WDRWVER(0, right - 2, bottom - top - 1, BOX_SINGLE, 0x1E);
  WDRWHOR(0, 0, right - left - 1, BOX_SINGLE, 0x1E);
  WDRWHOR(bottom - top - 2, 0, right - left - 1, BOX_SINGLE, 0x1E);
  // Screen rows 3..23, columns 1, 40 and 78.
  EXPECT_EQ(row_text(3, 0, 79), "║┌" + [] {
    std::string s;
    for (int i = 0; i < 38; ++i) s += "─";
    s += "┬";
    for (int i = 0; i < 37; ++i) s += "─";
    return s + "┐║";
  }());
  EXPECT_EQ(row_text(12, 0, 2), "║│ ");
  EXPECT_EQ(row_text(12, 39, 41), " │ ");
  EXPECT_EQ(row_text(12, 77, 79), " │║");
  EXPECT_EQ(row_text(23, 0, 2), "║└─");
  EXPECT_EQ(row_text(23, 39, 41), "─┴─");
  EXPECT_EQ(row_text(23, 77, 79), "─┘║");
  EXPECT_EQ(row_text(2, 0, 2), "╔══");     // the outer border is not joined
  EXPECT_EQ(row_text(24, 39, 41), "═══");
}

TEST_F(TextwinWindows, CrossingLinesGetCrossingCharacters) {
  ASSERT_GT(WOPEN(0, 0, 12, 30, BOX_SINGLE, 0x07, 0x07), 0);
  WDRWHOR(5, 0, 20, BOX_SINGLE, 0x07);
  WDRWVER(0, 10, 10, BOX_SINGLE, 0x07);   // single across single
  WDRWVER(0, 14, 10, BOX_DOUBLE, 0x07);   // double across single
  WDRWHOR(8, 12, 5, BOX_DOUBLE, 0x07);    // double across the double
  EXPECT_EQ(row_text(6, 11, 11), "┼");
  EXPECT_EQ(row_text(6, 15, 15), "╫");
  EXPECT_EQ(row_text(9, 15, 15), "╬");
  EXPECT_EQ(row_text(1, 11, 11), "│");    // a line start away from others stays plain
  EXPECT_EQ(row_text(6, 1, 1), "─");
}

TEST_F(TextwinWindows, ScreenCopyPutsEverythingBack) {
  paint_desktop();
  VCURPT_(7 * 256 + 33);
  const Snapshot before = snapshot();
  VSAVEBUF* copy = VSAVE_(1);
  ASSERT_NE(copy, nullptr);
  VCLEAR(0x00);
  EXPECT_EQ(hl::ch(3, 3), ' ');
  EXPECT_EQ(hl::attr(3, 3), 0x00);
  VSAVE_(0, copy);
  EXPECT_EQ(TcxlCtl, 0);
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(VCURGT_(), 7 * 256 + 33);
  EXPECT_EQ(VCURPT_(30 * 256), -1);
  EXPECT_EQ(TcxlCtl, TW_BAD_COORDS);
}

TEST_F(TextwinWindows, ScreenReadingGivesCharactersWithoutAttributes) {
  VCLEAR(0x07);
  VPUTS(4, 70, 0x1E, "0123456789");
  char buffer[SCREEN_COLS + 1];
  EXPECT_EQ(VGETS(4, 68, buffer, 20), 12);   // stops at the end of the row
  EXPECT_STREQ(buffer, "  0123456789");
  EXPECT_EQ(VGETC(4, 71), '1');
  EXPECT_EQ(VGETA(4, 71), 0x1E);
  EXPECT_EQ(VGETS(25, 0, buffer, 5), -1);
  EXPECT_EQ(TcxlCtl, TW_BAD_COORDS);
}

TEST_F(TextwinWindows, CursorCanBeHiddenAndShown) {
  ASSERT_EQ(VCURHID(0), 0);
  EXPECT_FALSE(hl::cursor_visible());
  ASSERT_EQ(VCURHID(1), 0);
  EXPECT_TRUE(hl::cursor_visible());
  ASSERT_GT(WOPEN(5, 10, 10, 40, BOX_SINGLE, 7, 7), 0);
  ASSERT_EQ(WGOTOXY(2, 3), 0);
  EXPECT_EQ(hl::cursor_row(), 8);
  EXPECT_EQ(hl::cursor_col(), 14);
}

TEST(TextwinMonochrome, ColoursMapToNormalBrightUnderlinedOrInverse) {
  const struct {
    int colour, mono;
  } cases[] = {{0x1E, 0x0F}, {0x70, 0x70}, {0x17, 0x07}, {0x1B, 0x09}, {0x13, 0x01},
               {0x4F, 0x70}, {0x4E, 0x70}, {0x5F, 0x70}, {0x37, 0x70}, {0x3F, 0x70},
               {0x30, 0x70}, {0x73, 0x70}, {0x07, 0x07}, {0x0F, 0x0F}, {0x09, 0x09},
               {0x00, 0x00}};
  for (const auto& c : cases) EXPECT_EQ(MONOATTR(c.colour), c.mono) << std::hex << c.colour;
}

// What stands side by side on the screen keeps a look of its own: the menu
// text, its hot-key letters, an unavailable item, the selection bar, and the
// error box among them.
TEST(TextwinMonochrome, NeighbouringAttributesStayDistinct) {
  const int text = 0x1E, hot_key = 0x1B, unavailable = 0x17, bar = 0x70, error_box = 0x4E;
  const int looks[] = {MONOATTR(text), MONOATTR(hot_key), MONOATTR(unavailable), MONOATTR(bar)};
  for (std::size_t i = 0; i < std::size(looks); ++i)
    for (std::size_t j = i + 1; j < std::size(looks); ++j) EXPECT_NE(looks[i], looks[j]) << i << " " << j;
  EXPECT_NE(MONOATTR(error_box), MONOATTR(text));
  EXPECT_NE(MONOATTR(0x4F), MONOATTR(text));
}
