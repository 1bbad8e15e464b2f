// The headless back end: a screen nobody sees, a keyboard driven by a script,
// a clock that jumps instead of waiting.  Tests install it before TCXLINIT().
#ifndef TEXTWIN_TEXTWIN_HEADLESS_H
#define TEXTWIN_TEXTWIN_HEADLESS_H

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

namespace textwin::headless {

// Thrown from a key wait once the script has run dry more often than the
// exhaust limit allows, so that a program waiting for keys forever ends.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("headless key script exhausted") {}
};

// Use the headless back end from the next TCXLINIT() on, with a fresh script,
// clock, bell count and print capture.  TCXLINIT() resets the layer itself.
void install();
// Go back to the terminal back end for the next TCXLINIT().
void uninstall();

// Keys the program receives one by one as it waits for them.
void keys(std::initializer_list<int> codes);
void key(int code);
void text(const char* cp437);          // each byte as the key that types it
// The next scripted key arrives only after this many ticks of waiting.
void pause(long ticks);
// The next scripted key comes while the program works: it is missed by this
// many looks that do not wait (KEYHIT, KEYREAD) and is there at the next one.
void after_looks(int looks);
// Keys already typed before the program waits (KEYTIME() discards them).
void type_ahead(int code);
std::size_t keys_left();
void clear_keys();
// Once the script is empty each wait without limit returns K_ESC; after
// `limit` such returns the next one throws ScriptExhausted.  Default 50.
void set_exhaust_limit(int limit);
int exhausted_count();

// The screen as the program left it.
int ch(int row, int col);              // CP437 byte
int attr(int row, int col);
std::string row(int r);                // 80 CP437 bytes
std::string row_utf8(int r);           // the same row as UTF-8
std::string screen_utf8();             // 25 rows joined by '\n'
bool contains(const std::string& utf8);   // anywhere on one row
int cursor_row();
int cursor_col();
bool cursor_visible();

long ticks();                          // the virtual clock
int bells();
int idle_calls();

// Printed pages (the bytes sent, CR LF included), when printing is captured.
const std::vector<std::string>& pages();
void clear_pages();
// Send pages through the system spooler (lp, lpr on PATH) instead of capturing.
void print_through_spooler(bool yes);
// How long a spooler may take before it is stopped (20 s unless set).
void set_spooler_time_limit(int milliseconds);

// The notice a terminal of that size shows in place of the screen (a real one
// does while it is smaller than 80 x 25), line by line as UTF-8.
std::vector<std::string> too_small_notice(int columns, int rows);

// A screen that shows only printable ASCII, every other character by its plain
// stand-in, as a terminal without a UTF-8 locale and without line drawing.
void plain_ascii_screen(bool yes);

// The frames of expanding openings (windows opened with BOX_EXPLODE) as they
// were shown: the screen's 25 rows of CP437 bytes and how long each stood.
struct OpeningStep {
  std::vector<std::string> rows;
  double ticks = 0.0;
};
const std::vector<OpeningStep>& opening_steps();
void clear_opening_steps();

}  // namespace textwin::headless

#endif
