// Line drawing: window borders, and lines that join the lines they meet.
//
// Every line-drawing character of code page 437 is a set of four arms (up,
// down, left, right), each absent, single or double.  A new line cell gets
// the arms of its own line plus an arm towards every neighbour that points
// at it, and shows the character with those arms.
#include <array>
#include <optional>

#include "kit.h"

namespace textwin {
namespace {

enum Arm { UP = 0, DOWN = 1, LEFT = 2, RIGHT = 3 };
using Arms = std::array<int, 4>;   // 0 none, 1 single, 2 double

struct Glyph {
  unsigned char ch;
  Arms arms;   // up, down, left, right
};

constexpr std::array<Glyph, 40> glyphs = {{
    {0xB3, {1, 1, 0, 0}}, {0xB4, {1, 1, 1, 0}}, {0xB5, {1, 1, 2, 0}}, {0xB6, {2, 2, 1, 0}},
    {0xB7, {0, 2, 1, 0}}, {0xB8, {0, 1, 2, 0}}, {0xB9, {2, 2, 2, 0}}, {0xBA, {2, 2, 0, 0}},
    {0xBB, {0, 2, 2, 0}}, {0xBC, {2, 0, 2, 0}}, {0xBD, {2, 0, 1, 0}}, {0xBE, {1, 0, 2, 0}},
    {0xBF, {0, 1, 1, 0}}, {0xC0, {1, 0, 0, 1}}, {0xC1, {1, 0, 1, 1}}, {0xC2, {0, 1, 1, 1}},
    {0xC3, {1, 1, 0, 1}}, {0xC4, {0, 0, 1, 1}}, {0xC5, {1, 1, 1, 1}}, {0xC6, {1, 1, 0, 2}},
    {0xC7, {2, 2, 0, 1}}, {0xC8, {2, 0, 0, 2}}, {0xC9, {0, 2, 0, 2}}, {0xCA, {2, 0, 2, 2}},
    {0xCB, {0, 2, 2, 2}}, {0xCC, {2, 2, 0, 2}}, {0xCD, {0, 0, 2, 2}}, {0xCE, {2, 2, 2, 2}},
    {0xCF, {1, 0, 2, 2}}, {0xD0, {2, 0, 1, 1}}, {0xD1, {0, 1, 2, 2}}, {0xD2, {0, 2, 1, 1}},
    {0xD3, {2, 0, 0, 1}}, {0xD4, {1, 0, 0, 2}}, {0xD5, {0, 1, 0, 2}}, {0xD6, {0, 2, 0, 1}},
    {0xD7, {2, 2, 1, 1}}, {0xD8, {1, 1, 2, 2}}, {0xD9, {1, 0, 1, 0}}, {0xDA, {0, 1, 0, 1}},
}};

std::optional<Arms> arms_of(unsigned char ch) {
  for (const Glyph& g : glyphs)
    if (g.ch == ch) return g.arms;
  return std::nullopt;
}

std::optional<unsigned char> glyph_with(const Arms& arms) {
  for (const Glyph& g : glyphs)
    if (g.arms == arms) return g.ch;
  // A lone arm is drawn as the whole line through the cell.
  const int vertical = arms[UP] ? arms[UP] : arms[DOWN];
  const int horizontal = arms[LEFT] ? arms[LEFT] : arms[RIGHT];
  if (!arms[UP] != !arms[DOWN] && !horizontal)
    return static_cast<unsigned char>(vertical == 2 ? 0xBA : 0xB3);
  if (!arms[LEFT] != !arms[RIGHT] && !vertical)
    return static_cast<unsigned char>(horizontal == 2 ? 0xCD : 0xC4);
  return std::nullopt;
}

// Code page 437 has no character that mixes single and double arms in one
// direction; such a cell takes the style of the line being drawn.
Arms unify(Arms arms, bool horizontal, int style) {
  int vertical_style = horizontal ? (arms[UP] ? arms[UP] : arms[DOWN]) : style;
  int horizontal_style = horizontal ? style : (arms[LEFT] ? arms[LEFT] : arms[RIGHT]);
  for (int a : {UP, DOWN})
    if (arms[a]) arms[a] = vertical_style;
  for (int a : {LEFT, RIGHT})
    if (arms[a]) arms[a] = horizontal_style;
  return arms;
}

int neighbour_arm(const Window& w, int row, int col, Arm towards_us) {
  const Cell cell = window_get(w, row, col);
  const auto arms = arms_of(cell.ch);
  return arms ? (*arms)[towards_us] : 0;
}

}  // namespace

BoxChars box_chars(int box) {
  switch (box & 0x7F) {
    case BOX_DOUBLE: return {0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA};
    case BOX_DOUBLE_TOP: return {0xD5, 0xB8, 0xD4, 0xBE, 0xCD, 0xB3};
    case BOX_DOUBLE_SIDES: return {0xD6, 0xB7, 0xD3, 0xBD, 0xC4, 0xBA};
    case 4: return {0xDB, 0xDB, 0xDB, 0xDB, 0xDF, 0xDB};
    case BOX_BLANK: return {' ', ' ', ' ', ' ', ' ', ' '};
    default: return {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3};
  }
}

void draw_line(Window& w, int row, int col, int length, bool horizontal, int box,
               unsigned char attr) {
  const int style = ((box & 0x7F) == BOX_DOUBLE) ? 2 : 1;
  for (int i = 0; i < length; ++i) {
    // Rectangle-relative position of this cell of the line.
    const int r = row + 1 + (horizontal ? 0 : i);
    const int c = col + 1 + (horizontal ? i : 0);
    if (r < 1 || r > w.inner_rows() || c < 1 || c > w.inner_cols()) continue;
    Arms arms{0, 0, 0, 0};
    if (horizontal) {
      if (i > 0) arms[LEFT] = style;
      if (i < length - 1) arms[RIGHT] = style;
    } else {
      if (i > 0) arms[UP] = style;
      if (i < length - 1) arms[DOWN] = style;
    }
    if (length == 1) arms[horizontal ? RIGHT : DOWN] = style;
    const int up = neighbour_arm(w, r - 1, c, DOWN);
    const int down = neighbour_arm(w, r + 1, c, UP);
    const int left = neighbour_arm(w, r, c - 1, RIGHT);
    const int right = neighbour_arm(w, r, c + 1, LEFT);
    if (up && !arms[UP]) arms[UP] = up;
    if (down && !arms[DOWN]) arms[DOWN] = down;
    if (left && !arms[LEFT]) arms[LEFT] = left;
    if (right && !arms[RIGHT]) arms[RIGHT] = right;
    std::optional<unsigned char> ch = glyph_with(arms);
    if (!ch) ch = glyph_with(unify(arms, horizontal, style));
    window_put(w, r, c, {ch.value_or(horizontal ? 0xC4 : 0xB3), attr});
  }
}

}  // namespace textwin
