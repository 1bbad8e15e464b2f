// The screen model: the desktop, the stack of windows over it, the visible
// result of both, the cursor; and the direct screen operations.
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "kit.h"

// Keeps the screen as three layers of character cells: the desktop, the windows with cells of
// their own, and a composed image. Each drawing call changes the desktop or a window and then
// recomposes the cells it touched, so the image stays in step without a full redraw. The direct
// operations at the end write to the desktop but read the composed image, so text put beneath a
// window is stored yet reads back as the window's. The back end sees the image only through
// present_screen and present_step.
struct VSAVEBUF {
  std::array<textwin::Cell, SCREEN_ROWS * SCREEN_COLS> cells;
};

namespace textwin {
namespace {

struct ScreenState {
  std::array<Cell, SCREEN_ROWS * SCREEN_COLS> desktop{};
  std::vector<std::unique_ptr<Window>> stack;   // bottom first
  ScreenImage image;
  // Starts at 1, so a Window's default handle 0 matches no open window; numbers are not reused
  // until screen_reset.
  int next_handle = 1;
  bool touched = false;
  int video = 0;
  LayerTexts texts = english_texts();
};

ScreenState& state() {
  // Never destroyed: the exit hook may still use it after static destructors ran.
  static ScreenState& s = *new ScreenState;
  return s;
}

// Does no range check: callers test or clip the position first.
constexpr int index_of(int row, int col) { return row * SCREEN_COLS + col; }

bool on_screen(int row, int col) {
  return row >= 0 && row < SCREEN_ROWS && col >= 0 && col < SCREEN_COLS;
}

bool covers(const Window& w, int row, int col) {
  return row >= w.top && row <= w.bottom && col >= w.left && col <= w.right;
}

// What the screen shows at one cell: the topmost window there, else the desktop.
void recompose_cell(int row, int col) {
  ScreenState& s = state();
  Cell shown = s.desktop[index_of(row, col)];
  // The stack is bottom first, so walking it backwards meets the topmost window first and can stop
  // there.
  for (auto it = s.stack.rbegin(); it != s.stack.rend(); ++it) {
    const Window& w = **it;
    if (covers(w, row, col)) {
      // Screen position turned into the window's own: with top 5, left 10 and width 20, screen
      // cell (7, 13) is 2 * 20 + 3 = 43.
      shown = w.cells[static_cast<std::size_t>((row - w.top) * w.width() + (col - w.left))];
      break;
    }
  }
  s.image.cells[index_of(row, col)] = shown;
}

void recompose(int top, int left, int bottom, int right) {
  for (int r = std::max(top, 0); r <= std::min(bottom, SCREEN_ROWS - 1); ++r)
    for (int c = std::max(left, 0); c <= std::min(right, SCREEN_COLS - 1); ++c)
      recompose_cell(r, c);
  state().touched = true;
}

void draw_border(Window& w) {
  const BoxChars b = box_chars(w.box);
  const int h = w.height(), wd = w.width();
  for (int c = 1; c < wd - 1; ++c) {
    window_put(w, 0, c, {b.horizontal, w.battr});
    window_put(w, h - 1, c, {b.horizontal, w.battr});
  }
  for (int r = 1; r < h - 1; ++r) {
    window_put(w, r, 0, {b.vertical, w.battr});
    window_put(w, r, wd - 1, {b.vertical, w.battr});
  }
  window_put(w, 0, 0, {b.top_left, w.battr});
  window_put(w, 0, wd - 1, {b.top_right, w.battr});
  window_put(w, h - 1, 0, {b.bottom_left, w.battr});
  window_put(w, h - 1, wd - 1, {b.bottom_right, w.battr});
}

}  // namespace

// Destroys every window, so Window pointers held elsewhere become invalid. Desktop and image get
// the same blanks directly, because recompose would set touched again.
void screen_reset() {
  ScreenState& s = state();
  s.stack.clear();
  s.desktop.fill(Cell{' ', 0x07});
  s.image = ScreenImage{};
  s.image.cells.fill(Cell{' ', 0x07});
  s.next_handle = 1;
  s.touched = false;
  s.video = 0;
  s.texts = english_texts();
}

const ScreenImage& visible_screen() { return state().image; }
LayerTexts& layer_texts() { return state().texts; }

// The rectangle must lie on the screen and measure at least 3 by 3, which leaves one interior
// cell: top 4 needs bottom 6 or more. The stack owns the window; the returned pointer survives
// window_raise but not window_close or screen_reset.
Window* window_open(int top, int left, int bottom, int right, int box, int battr, int wattr) {
  if (!on_screen(top, left) || !on_screen(bottom, right) || bottom < top + 2 ||
      right < left + 2) {
    fail(TW_BAD_COORDS);
    return nullptr;
  }
  ScreenState& s = state();
  auto w = std::make_unique<Window>();
  w->handle = s.next_handle++;
  w->top = top, w->left = left, w->bottom = bottom, w->right = right;
  w->box = box & 0x7F;
  w->battr = static_cast<unsigned char>(clamp_attr(battr));
  w->wattr = static_cast<unsigned char>(clamp_attr(wattr));
  w->cells.assign(static_cast<std::size_t>(w->height() * w->width()), Cell{' ', w->wattr});
  Window* raw = w.get();
  // The window joins the stack before its border is drawn, since window_put recomposes from the
  // stack and would not find it otherwise.
  s.stack.push_back(std::move(w));
  draw_border(*raw);
  // The border calls composed only the edge cells; this brings the blank interior into the image.
  recompose(top, left, bottom, right);
  return raw;
}

bool window_close(int handle) {
  ScreenState& s = state();
  auto it = std::find_if(s.stack.begin(), s.stack.end(),
                         [&](const auto& w) { return w->handle == handle; });
  if (it == s.stack.end()) return false;
  // Copied because erase destroys the window, while its rectangle is still needed to uncover what
  // lay beneath.
  const Window gone = **it;
  s.stack.erase(it);
  recompose(gone.top, gone.left, gone.bottom, gone.right);
  return true;
}

Window* window_find(int handle) {
  for (auto& w : state().stack)
    if (w->handle == handle) return w.get();
  return nullptr;
}

Window* window_active() {
  ScreenState& s = state();
  return s.stack.empty() ? nullptr : s.stack.back().get();
}

bool window_raise(int handle) {
  ScreenState& s = state();
  auto it = std::find_if(s.stack.begin(), s.stack.end(),
                         [&](const auto& w) { return w->handle == handle; });
  if (it == s.stack.end()) return false;
  // Leaves a null entry in the stack until the erase, so nothing may recompose between the two
  // steps.
  std::unique_ptr<Window> w = std::move(*it);
  s.stack.erase(it);
  const Window& ref = *w;
  const int top = ref.top, left = ref.left, bottom = ref.bottom, right = ref.right;
  s.stack.push_back(std::move(w));
  recompose(top, left, bottom, right);
  return true;
}

int window_count() { return static_cast<int>(state().stack.size()); }

// Positions outside the rectangle are ignored. A cell hidden by a higher window is still stored
// and appears once that window goes.
void window_put(Window& w, int row, int col, Cell cell) {
  if (row < 0 || row >= w.height() || col < 0 || col >= w.width()) return;
  w.cells[static_cast<std::size_t>(row * w.width() + col)] = cell;
  recompose_cell(w.top + row, w.left + col);
  state().touched = true;
}

Cell window_get(const Window& w, int row, int col) {
  if (row < 0 || row >= w.height() || col < 0 || col >= w.width()) return Cell{0, 0};
  return w.cells[static_cast<std::size_t>(row * w.width() + col)];
}

// Clips on both sides: "Hello" at column -2 shows "llo" from interior column 0.
void window_text(Window& w, int row, int col, unsigned char attr, std::string_view text) {
  if (row < 0 || row >= w.inner_rows()) return;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int c = col + static_cast<int>(i);
    if (c < 0) continue;
    if (c >= w.inner_cols()) break;
    window_put(w, row + 1, c + 1, {static_cast<unsigned char>(text[i]), attr});
  }
}

void window_fill(Window& w, unsigned char attr) {
  for (int r = 1; r < w.height() - 1; ++r)
    for (int c = 1; c < w.width() - 1; ++c) window_put(w, r, c, {' ', attr});
}

// The offset counts from the left corner, so with offset 0 the first character is dropped.
void window_border_text(Window& w, bool bottom, int offset, unsigned char attr,
                        std::string_view text) {
  const int row = bottom ? w.height() - 1 : 0;
  // The corners stay: text runs from offset to the cell before the right corner.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int c = offset + static_cast<int>(i);
    if (c < 1) continue;
    if (c >= w.width() - 1) break;
    window_put(w, row, c, {static_cast<unsigned char>(text[i]), attr});
  }
}

// The window keeps the position as given; only the screen cursor is clamped.
void window_show_cursor_at(Window& w, int row, int col) {
  w.cursor_row = row, w.cursor_col = col;
  set_cursor(w.top + 1 + row, w.left + 1 + col);
}

void desktop_put(int row, int col, Cell cell) {
  if (!on_screen(row, col)) return;
  state().desktop[index_of(row, col)] = cell;
  recompose_cell(row, col);
  state().touched = true;
}

// Does not set touched, so moving the cursor on an undrawn screen gives present_screen nothing to
// send.
void set_cursor(int row, int col) {
  ScreenImage& image = state().image;
  image.cursor_row = std::clamp(row, 0, SCREEN_ROWS - 1);
  image.cursor_col = std::clamp(col, 0, SCREEN_COLS - 1);
}

void set_cursor_visible(bool visible) { state().image.cursor_visible = visible; }
bool cursor_visible() { return state().image.cursor_visible; }
bool screen_touched() { return state().touched; }
int video_flags() { return state().video; }
void set_video_flags(int flags) { state().video = flags; }

void present_screen() {
  if (state().touched) backend().present(state().image, state().video);
}

// Unlike present_screen, this does not depend on touched.
void present_step(double ticks) { backend().show_step(state().image, state().video, ticks); }

// Keeps the low eight bits instead of limiting the value: 0x11F becomes 0x1F.
int clamp_attr(int attr) { return attr & 0xFF; }

// The bytes are copied unchanged; no conversion takes place.
std::string cp437_text(const char* text) { return text ? std::string(text) : std::string(); }

}  // namespace textwin

using namespace textwin;

// A nonzero save returns a new copy that the caller holds until it is passed back with save 0.
// Restoring deletes the buffer, so each can be restored once. That path returns nullptr on success
// and failure alike; the status word tells them apart.
VSAVEBUF* VSAVE_(int save, VSAVEBUF* buffer) {
  if (save) {
    auto* copy = new (std::nothrow) VSAVEBUF;
    if (!copy) {
      fail(TW_NO_MEMORY);
      return nullptr;
    }
    copy->cells = visible_screen().cells;
    succeed();
    return copy;
  }
  if (!buffer) {
    fail(TW_BAD_ARGUMENT);
    return nullptr;
  }
  // The cells go to the desktop, so windows open now stay in front.
  for (int r = 0; r < SCREEN_ROWS; ++r)
    for (int c = 0; c < SCREEN_COLS; ++c) desktop_put(r, c, buffer->cells[index_of(r, c)]);
  delete buffer;
  succeed();
  return nullptr;
}

int VCLEAR(int attr) {
  for (int r = 0; r < SCREEN_ROWS; ++r)
    for (int c = 0; c < SCREEN_COLS; ++c)
      desktop_put(r, c, {' ', static_cast<unsigned char>(clamp_attr(attr))});
  return succeed();
}

// Packs the position as row * 256 + column: row 2, column 5 gives 517, which VCURPT_ splits again.
int VCURGT_() {
  succeed();
  return visible_screen().cursor_row * 256 + visible_screen().cursor_col;
}

int VCURPT_(int position) {
  const int row = (position >> 8) & 0xFF, col = position & 0xFF;
  if (!on_screen(row, col)) return fail(TW_BAD_COORDS);
  set_cursor(row, col);
  return succeed();
}

int VCURHID(int show) {
  set_cursor_visible(show != 0);
  return succeed();
}

// The buffer needs room for count + 1 bytes. Off-screen coordinates still leave an empty string in
// it.
int VGETS(int row, int col, char* buffer, int count) {
  if (!buffer || count < 0) return fail(TW_BAD_ARGUMENT);
  if (!on_screen(row, col)) {
    buffer[0] = '\0';
    return fail(TW_BAD_COORDS);
  }
  // Stops at the right edge without wrapping, so the result may be shorter than count.
  const int n = std::min(count, SCREEN_COLS - col);
  for (int i = 0; i < n; ++i)
    buffer[i] = static_cast<char>(visible_screen().cells[index_of(row, col + i)].ch);
  buffer[n] = '\0';
  succeed();
  return n;
}

int VGETC(int row, int col) {
  if (!on_screen(row, col)) return fail(TW_BAD_COORDS);
  succeed();
  return visible_screen().cells[index_of(row, col)].ch;
}

int VSHOWN(int c) {
  // Returns 0 here too, so only the status word separates a bad argument from a character that is
  // not shown.
  if (c < 0 || c > 0xFF) return fail(TW_BAD_ARGUMENT, 0);
  succeed();
  return backend().shows(static_cast<unsigned char>(c)) ? 1 : 0;
}

int VGETA(int row, int col) {
  if (!on_screen(row, col)) return fail(TW_BAD_COORDS);
  succeed();
  return visible_screen().cells[index_of(row, col)].attr;
}

int VPUTS(int row, int col, int attr, const char* text) {
  if (!on_screen(row, col)) return fail(TW_BAD_COORDS);
  if (!text) return fail(TW_BAD_ARGUMENT);
  // Text beyond the right edge is dropped, not wrapped.
  for (int c = col; *text && c < SCREEN_COLS; ++c, ++text)
    desktop_put(row, c, {static_cast<unsigned char>(*text),
                         static_cast<unsigned char>(clamp_attr(attr))});
  return succeed();
}

int MONOATTR(int attr) {
  // The five looks of a monochrome screen: dark, normal, bright, underlined
  // (as the monochrome adapter shows a blue foreground) and inverse.  Light
  // backgrounds (green, cyan, brown, grey) and the alarm backgrounds (red,
  // magenta, as of the error box) become inverse video.  On the other dark
  // backgrounds a blue or cyan foreground is underlined, so that a hot-key
  // letter stands out from the yellow or white text around it; the bright bit
  // makes either bright.
  if ((attr & 0x77) == 0) return 0x00;   // black on black stays dark
  const int background = (attr >> 4) & 0x07;
  const int foreground = attr & 0x07;
  const bool light = background == 2 || background == 3 || background == 6 || background == 7;
  const bool alarm = background == 4 || background == 5;
  // Inverse drops the foreground and bright bit: 0x4F gives 0x70.
  if (light || alarm) return 0x70;
  const bool cool = foreground == 1 || foreground == 3;
  const int bright = attr & 0x08;
  // Only backgrounds 0 and 1 get here: 0x1F gives 0x0F, and 0x1B, with its cyan foreground, gives
  // 0x09.
  return (cool ? 0x01 : 0x07) | bright;
}
