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

// Why a page did not reach the printer; the error box says it in the layer's texts.
enum class PrintFailure {
  none,
  no_spooler,     // neither lp nor lpr on PATH
  not_started,    // the spooler could not be started
  refused,        // it ended badly and said why
  exit_status,    // it ended with a status other than 0 and said nothing
  signal,         // a signal ended it
  late,           // it did not end in time and was stopped
  lost,           // waiting for it failed
  page_not_taken  // it ended well without reading the whole page
};

struct PrintOutcome {
  int status = TW_OK;       // TW_OK, TW_NO_SPOOLER, TW_SPOOLER_FAILED, ...
  PrintFailure failure = PrintFailure::none;
  std::string spooler;      // its name, lp or lpr
  int exit_status = 0;
  std::string reason;       // the first line of its complaint, code page 437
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
