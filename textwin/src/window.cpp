// The window operations of the public interface; all act on the active
// window unless they name a handle.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "kit.h"

using namespace textwin;

namespace {

// Implements the window calls as thin checked wrappers around the window model. A typical call
// fetches the active window, validates the start position, clamps the attribute, converts the
// text, hands the work to a window_ or draw_ function and records the outcome in the status word.
// Validation comes before drawing, so a refused call leaves the window as it was. Calls that open,
// close or raise a window also place the cursor in the window that is then active.
Window* active_or_fail() {
  Window* w = window_active();
  if (!w) fail(TW_NO_ACTIVE);
  return w;
}

// Coordinates count from 0 at the first cell within the border.
bool inside(const Window& w, int row, int col) {
  return row >= 0 && row < w.inner_rows() && col >= 0 && col < w.inner_cols();
}

// The expanding opening: a few frames growing from the middle of the window to
// its size, about 100 ms in all; only windows opened with BOX_EXPLODE have it.
constexpr int opening_steps = 4;                               // frames before the window itself
constexpr double opening_step_ticks = 0.02 * TICKS_PER_SECOND;  // 20 ms each

// Each frame is a real window, shown for one step and closed before the next is opened, so frames
// never pile up. With top 5 and bottom 15, step 1 gives half_rows 10 * 1 / 5 / 2 = 1 and rows 9 to
// 11; step 4 gives 4 and rows 6 to 14.
void expand_opening(int top, int left, int bottom, int right, int box, int battr, int wattr) {
  const int rows = bottom - top, cols = right - left;
  for (int step = 1; step <= opening_steps; ++step) {
    // The frame of this step: the window's height and width scaled by
    // step / (steps + 1) around its middle, never smaller than a box with an inside.
    const int half_rows = std::max(1, rows * step / (opening_steps + 1) / 2);
    const int half_cols = std::max(1, cols * step / (opening_steps + 1) / 2);
    const int middle_row = top + rows / 2, middle_col = left + cols / 2;
    const int t = std::max(top, middle_row - half_rows), b = std::min(bottom, middle_row + half_rows);
    const int l = std::max(left, middle_col - half_cols), r = std::min(right, middle_col + half_cols);
    // Clamping to the final rectangle can leave no inside when the window itself is tiny; such a
    // frame is skipped.
    if (b - t < 2 || r - l < 2) continue;
    Window* frame = window_open(t, l, b, r, box, battr, wattr);
    // A frame that cannot be opened costs only its step; the opening carries on.
    if (!frame) continue;
    const int handle = frame->handle;
    present_step(opening_step_ticks);
    window_close(handle);
  }
}

}  // namespace

int WOPEN(int top, int left, int bottom, int right, int box, int battr, int wattr) {
  if (box & BOX_EXPLODE) expand_opening(top, left, bottom, right, box, battr, wattr);
  Window* w = window_open(top, left, bottom, right, box, battr, wattr);
  // 0 is free to mean failure because WHANDLE likewise uses it for no window.
  if (!w) return 0;
  window_show_cursor_at(*w, 0, 0);
  return succeed(w->handle);
}

int WCLOSE() {
  Window* w = active_or_fail();
  if (!w) return -1;
  window_close(w->handle);
  // The active window is looked up again, since w has just been closed. If one remains, the cursor
  // returns to the position that window remembers.
  if (Window* now = window_active()) window_show_cursor_at(*now, now->cursor_row, now->cursor_col);
  return succeed();
}

int WCLOSEH(int handle) {
  if (!window_close(handle)) return fail(TW_BAD_HANDLE);
  if (Window* now = window_active()) window_show_cursor_at(*now, now->cursor_row, now->cursor_col);
  return succeed();
}

int WACTIV(int handle) {
  if (!window_raise(handle)) return fail(TW_BAD_HANDLE);
  // Not checked for null: a successful raise leaves that window active.
  Window* w = window_active();
  window_show_cursor_at(*w, w->cursor_row, w->cursor_col);
  return succeed();
}

int WHANDLE() {
  Window* w = window_active();
  // Having no window is a valid answer here, not an error, so the status is success even when 0 is
  // returned.
  succeed();
  return w ? w->handle : 0;
}

int WISOPEN(int handle) {
  succeed();
  return window_find(handle) ? 1 : 0;
}

int WRECTOF(int handle, WRECT* outer, WRECT* interior) {
  const Window* w = window_find(handle);
  if (!w) return fail(TW_BAD_HANDLE);
  // Either pointer may be null when the caller wants just one rectangle; a bad handle leaves both
  // untouched.
  if (outer) *outer = {w->top, w->left, w->bottom, w->right};
  if (interior) *interior = {w->top + 1, w->left + 1, w->bottom - 1, w->right - 1};
  return succeed();
}

int WTITLE(const char* text, int position, int attr) {
  Window* w = active_or_fail();
  if (!w) return -1;
  const std::string title = cp437_text(text);
  // The two corners are kept free, and a longer title is cut to fit. With room 20 and length 5, a
  // centred title starts at offset 8 and a right-aligned one at 16; any other position value means
  // left.
  const int room = w->width() - 2;
  const int length = std::min(static_cast<int>(title.size()), room);
  int offset = 1;
  if (position == TP_CENTER) offset = 1 + (room - length) / 2;
  if (position == TP_RIGHT) offset = 1 + room - length;
  window_border_text(*w, false, offset, static_cast<unsigned char>(clamp_attr(attr)),
                     std::string_view(title).substr(0, static_cast<std::size_t>(length)));
  return succeed();
}

int WMESSAGE(const char* text, int border, int offset, int attr) {
  Window* w = active_or_fail();
  if (!w) return -1;
  // Offsets below 1 become 1, which spares the left corner. Unlike WTITLE, the text is not
  // shortened here.
  window_border_text(*w, border == MSG_BOTTOM, std::max(offset, 1),
                     static_cast<unsigned char>(clamp_attr(attr)), cp437_text(text));
  return succeed();
}

int WPRTS(int row, int col, int attr, const char* text) {
  Window* w = active_or_fail();
  if (!w) return -1;
  // Only the starting cell is checked, not where the text ends.
  if (!inside(*w, row, col)) return fail(TW_BAD_COORDS);
  const std::string s = cp437_text(text);
  window_text(*w, row, col, static_cast<unsigned char>(clamp_attr(attr)), s);
  return succeed();
}

int WPRTCEN(int row, int attr, const char* text) {
  Window* w = active_or_fail();
  if (!w) return -1;
  if (row < 0 || row >= w->inner_rows()) return fail(TW_BAD_COORDS);
  const std::string s = cp437_text(text);
  // An inside of 40 columns and 7 characters give column 16; text wider than the window starts at
  // column 0.
  const int col = std::max(0, (w->inner_cols() - static_cast<int>(s.size())) / 2);
  window_text(*w, row, col, static_cast<unsigned char>(clamp_attr(attr)), s);
  return succeed();
}

int WPRTC(int row, int col, int attr, int ch) {
  Window* w = active_or_fail();
  if (!w) return -1;
  if (!inside(*w, row, col)) return fail(TW_BAD_COORDS);
  // No terminator is needed because the view carries its length, so character 0 can be passed too.
  const char one[1] = {static_cast<char>(ch)};
  window_text(*w, row, col, static_cast<unsigned char>(clamp_attr(attr)), std::string_view(one, 1));
  return succeed();
}

int WPRTF(int row, int col, int attr, const char* format, ...) {
  if (!format)
    return WPRTS(row, col, attr, "");
  // Longer output is cut to 511 characters plus the terminator.
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return WPRTS(row, col, attr, text);
}

int WCLEAR() {
  Window* w = active_or_fail();
  if (!w) return -1;
  window_fill(*w, w->wattr);
  window_show_cursor_at(*w, 0, 0);
  return succeed();
}

int WCLRWIN(int attr) {
  Window* w = active_or_fail();
  if (!w) return -1;
  window_fill(*w, static_cast<unsigned char>(clamp_attr(attr)));
  window_show_cursor_at(*w, 0, 0);
  return succeed();
}

int WGOTOXY(int row, int col) {
  Window* w = active_or_fail();
  if (!w) return -1;
  if (!inside(*w, row, col)) return fail(TW_BAD_COORDS);
  window_show_cursor_at(*w, row, col);
  return succeed();
}

int WDRWHOR(int row, int col, int length, int box, int attr) {
  Window* w = active_or_fail();
  if (!w) return -1;
  // The length must be positive, but the far end of the line is not checked against the window
  // here.
  if (!inside(*w, row, col) || length < 1) return fail(TW_BAD_COORDS);
  draw_line(*w, row, col, length, true, box, static_cast<unsigned char>(clamp_attr(attr)));
  return succeed();
}

int WDRWVER(int row, int col, int length, int box, int attr) {
  Window* w = active_or_fail();
  if (!w) return -1;
  if (!inside(*w, row, col) || length < 1) return fail(TW_BAD_COORDS);
  draw_line(*w, row, col, length, false, box, static_cast<unsigned char>(clamp_attr(attr)));
  return succeed();
}
