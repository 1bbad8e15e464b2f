// What the layer needs from whatever shows the screen and reads the keys:
// the real terminal (ncurses) or the headless test double.
#ifndef TEXTWIN_SRC_BACKEND_H
#define TEXTWIN_SRC_BACKEND_H

#include <array>
#include <memory>
#include <string>

#include "textwin.h"

namespace textwin {

struct Cell {
  unsigned char ch = ' ';
  unsigned char attr = 0x07;
  bool operator==(const Cell&) const = default;
};

struct ScreenImage {
  std::array<Cell, SCREEN_ROWS * SCREEN_COLS> cells{};
  int cursor_row = 0;
  int cursor_col = 0;
  bool cursor_visible = true;
};

struct PrintOutcome {
  int status = TW_OK;       // TW_OK, TW_NO_SPOOLER, TW_SPOOLER_FAILED, ...
  std::string detail;       // what the error box says when status is not TW_OK
};

class Backend {
 public:
  virtual ~Backend() = default;
  // Shows the screen; called before every wait for a key.
  virtual void present(const ScreenImage& image, int video_flags) = 0;
  // Discards keys typed but not yet read.
  virtual void flush_typeahead() = 0;
  // Waits for one key at most max_ticks ticks (negative: no limit), calling
  // idle while it waits.  Returns the BIOS key code, or -1 on time-out.
  virtual int wait_key(double max_ticks, VFUNC idle) = 0;
  virtual bool key_waiting() = 0;
  virtual double now_ticks() = 0;   // a clock in ticks
  virtual void bell() = 0;
  virtual PrintOutcome print_page(const std::string& bytes) = 0;
  virtual void shutdown() = 0;      // give the terminal back
  // TW_OK when the screen can be drawn on, else the status that says why not.
  virtual int usable() { return TW_OK; }
  // Shows one step of an expanding opening and lets it stand that many ticks.
  virtual void show_step(const ScreenImage& image, int video_flags, double ticks) = 0;
  // Whether the code page 437 character c appears as itself rather than as a
  // plain ASCII stand-in.
  virtual bool shows(unsigned char c) = 0;
};

// The back end in use; TCXLINIT() chooses it.
Backend& backend();
void select_backend(std::unique_ptr<Backend> chosen);
std::unique_ptr<Backend> make_terminal_backend();
std::unique_ptr<Backend> make_headless_backend();
bool headless_requested();

// Video flags handed to present().
enum : int { VIDEO_COMPATIBLE = 1, VIDEO_MONO = 2 };

}  // namespace textwin

#endif
