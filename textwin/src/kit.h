// What the modules of the layer share among themselves.
#ifndef TEXTWIN_SRC_KIT_H
#define TEXTWIN_SRC_KIT_H

#include <string>
#include <string_view>
#include <vector>

#include "backend.h"
#include "textwin.h"

namespace textwin {

// ------------------------------------------------------------ status word
// Sets TcxlCtl and returns the value an operation hands back for it.
int fail(int status, int returned = -1);
int succeed(int returned = 0);

// ----------------------------------------------------------------- windows
struct Window {
  int handle = 0;
  int top = 0, left = 0, bottom = 0, right = 0;   // screen rectangle, border included
  int box = BOX_SINGLE;
  unsigned char battr = 0x07, wattr = 0x07;
  std::vector<Cell> cells;   // the whole rectangle, row by row
  int cursor_row = 0, cursor_col = 0;   // interior position of the cursor

  int height() const { return bottom - top + 1; }
  int width() const { return right - left + 1; }
  int inner_rows() const { return height() - 2; }
  int inner_cols() const { return width() - 2; }
};

// The screen: a desktop beneath a stack of windows.  What is visible is
// always the desktop overlaid by every window in stack order, so windows
// can close in any order and each leaves what lay beneath.
void screen_reset();
const ScreenImage& visible_screen();
Window* window_open(int top, int left, int bottom, int right, int box, int battr, int wattr);
bool window_close(int handle);
Window* window_find(int handle);
Window* window_active();        // the top of the stack
bool window_raise(int handle);
int window_count();
void window_put(Window& w, int row, int col, Cell cell);   // rectangle-relative
Cell window_get(const Window& w, int row, int col);        // rectangle-relative
// Interior-relative text, clipped to the interior.
void window_text(Window& w, int row, int col, unsigned char attr, std::string_view text);
void window_fill(Window& w, unsigned char attr);
void window_border_text(Window& w, bool bottom, int offset, unsigned char attr,
                        std::string_view text);
void window_show_cursor_at(Window& w, int row, int col);
void desktop_put(int row, int col, Cell cell);
void set_cursor(int row, int col);
void set_cursor_visible(bool visible);
bool cursor_visible();
bool screen_touched();          // anything drawn since TCXLINIT?
void present_screen();          // hand the screen to the back end
void present_step(double ticks);   // the same as one step of an expanding opening
int video_flags();
void set_video_flags(int flags);

// ------------------------------------------------------------------ lines
struct BoxChars {
  unsigned char top_left, top_right, bottom_left, bottom_right, horizontal, vertical;
};
BoxChars box_chars(int box);
void draw_line(Window& w, int row, int col, int length, bool horizontal, int box,
               unsigned char attr);

// ------------------------------------------------------------------- keys
// Reads a key as every wait of the layer does: the key queue first, then the
// keyboard; hot keys and the help key act inside the wait.  max_ticks < 0
// waits without limit.  Returns -1 on time-out.
int read_key(double max_ticks);
void keys_reset();
double clock_ticks();

// ------------------------------------------------------------------- help
void help_reset();
bool help_takes_key(int key);   // the help key while help is defined
void help_show_current();
void help_enter_category(int category);   // a highlighted item or entered field

// ----------------------------------------------------------- menus, forms
void menus_reset();
void forms_reset();
bool escape_allowed();

// ---------------------------------------------------------------- printer
void printer_reset();
void printer_flush_quietly();

// ------------------------------------------------------------------ texts
// The messages the layer shows by itself, in code page 437; English until the
// program gives its own (WTXTSET).  They belong to the screen state.
struct LayerTexts {
  std::string no_spooler, spooler_not_started, spooler_refused, spooler_status, spooler_signal,
      spooler_late, spooler_lost, page_not_taken;
  std::string too_small, too_small_needs, too_small_asks, too_small_size;
};
LayerTexts english_texts();
LayerTexts& layer_texts();
// The error box's message for a page that was not printed.
std::string print_failure_text(const PrintOutcome& outcome);
// The lines that stand in for the screen on a terminal of that size.
std::vector<std::string> too_small_notice(int columns, int rows);

// --------------------------------------------------------------- helpers
int clamp_attr(int attr);
std::string cp437_text(const char* text);   // nullptr-safe copy

}  // namespace textwin

#endif
