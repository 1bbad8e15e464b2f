// The error box: a small red window near the cursor that shows one message,
// rings the bell and waits for a key.
#include <algorithm>

#include "kit.h"

namespace {

constexpr const char* error_title = "[ Error ]";
constexpr int error_border_attr = 0x4F;
constexpr int error_text_attr = 0x4E;
constexpr int error_box_rows = 3;

}  // namespace

using namespace textwin;

void BEEP() { backend().bell(); }

int WPERROR(const char* text) {
  const std::string message = cp437_text(text);
  const std::string title = error_title;
  // One blank before the message and one after it, and room for the title.
  int inner = std::max(static_cast<int>(message.size()) + 2, static_cast<int>(title.size()) + 2);
  inner = std::min(inner, SCREEN_COLS - 2);
  const int width = inner + 2;

  const ScreenImage& screen = visible_screen();
  const int cursor_row = screen.cursor_row, cursor_col = screen.cursor_col;
  const bool cursor_was_visible = screen.cursor_visible;
  int top = cursor_row + 1;
  if (top + error_box_rows > SCREEN_ROWS) top = cursor_row - error_box_rows;
  top = std::clamp(top, 0, SCREEN_ROWS - error_box_rows);
  const int left = std::clamp(cursor_col, 0, SCREEN_COLS - width);

  Window* box = window_open(top, left, top + error_box_rows - 1, left + width - 1, BOX_SINGLE,
                            error_border_attr, error_text_attr);
  if (!box) return -1;
  const int handle = box->handle;
  const int title_length = std::min(static_cast<int>(title.size()), inner);
  window_border_text(*box, false, 1 + (inner - title_length) / 2, error_border_attr,
                     std::string_view(title).substr(0, static_cast<std::size_t>(title_length)));
  window_text(*box, 0, 1, error_text_attr, message);
  set_cursor_visible(false);
  backend().bell();
  read_key(-1.0);
  window_close(handle);
  set_cursor(cursor_row, cursor_col);
  set_cursor_visible(cursor_was_visible);
  return succeed();
}
