// The headless back end and the test harness that drives it.
#include <deque>

#include "cp437.h"
#include "kit.h"
#include "spooler.h"
#include "textwin_headless.h"

namespace textwin {
namespace {

// Both counters run down while the key is at the front of the script; the keys behind it do not
// age.
struct ScriptedKey {
  int code;
  double delay;   // ticks of waiting before it arrives
  int looks;      // looks without waiting that miss it before it is there
};

struct HeadlessData {
  bool requested = false;
  std::deque<ScriptedKey> script;
  // Keys that have already arrived. They are delivered before the script, and flush_typeahead
  // drops them while the script stays.
  std::deque<int> type_ahead;
  double pending_delay = 0.0;
  int pending_looks = 0;
  // Simulated time in ticks. Only waits and opening steps move it on, so a test never really
  // sleeps.
  double clock = 0.0;
  int bells = 0;
  int idle_calls = 0;
  int exhaust_limit = 50;
  int exhausted = 0;
  bool through_spooler = false;
  // The qualified name is needed because the member hides the constant of the same name.
  std::chrono::milliseconds spooler_time_limit = textwin::spooler_time_limit;
  bool plain_ascii = false;
  std::vector<headless::OpeningStep> opening_steps;
  std::vector<std::string> pages;
};

HeadlessData& data() {
  static HeadlessData& d = *new HeadlessData;
  return d;
}

// Holds no state of its own; everything is in data(), where the harness functions can set and read
// it.
class HeadlessBackend final : public Backend {
 public:
  void present(const ScreenImage&, int) override {}
  // Keeps the characters of each step but not their attributes, and lets its ticks pass on the
  // simulated clock at once.
  void show_step(const ScreenImage& image, int, double ticks) override {
    headless::OpeningStep step;
    for (int r = 0; r < SCREEN_ROWS; ++r) {
      std::string row;
      for (int c = 0; c < SCREEN_COLS; ++c)
        row += static_cast<char>(image.cells[static_cast<std::size_t>(r * SCREEN_COLS + c)].ch);
      step.rows.push_back(row);
    }
    step.ticks = ticks;
    data().opening_steps.push_back(std::move(step));
    data().clock += ticks;
  }
  void flush_typeahead() override { data().type_ahead.clear(); }

  // A negative max_ticks waits without limit, 0 only looks, and a positive one is a time-out; -1
  // means no key came. The idle function runs once per call, before the keys are examined, so a
  // key it adds is found in the same call.
  int wait_key(double max_ticks, VFUNC idle) override {
    HeadlessData& d = data();
    if (idle) {
      ++d.idle_calls;
      idle();
    }
    if (!d.type_ahead.empty()) {
      const int key = d.type_ahead.front();
      d.type_ahead.pop_front();
      return key;
    }
    if (!d.script.empty()) {
      ScriptedKey& next = d.script.front();
      if (next.looks > 0) {
        if (max_ticks == 0) {   // a look without waiting misses it
          --next.looks;
          return -1;
        }
        next.looks = 0;   // a program that waits gets it
      }
      if (max_ticks < 0 || next.delay <= max_ticks) {
        d.clock += next.delay;
        const int key = next.code;
        d.script.pop_front();
        return key;
      }
      // A time-out uses up part of the delay: a key due in 10 ticks is due in 6 after a wait of 4,
      // and the next unlimited wait adds just those 6 to the clock.
      next.delay -= max_ticks;
      d.clock += max_ticks;
      return -1;
    }
    if (max_ticks >= 0) {
      d.clock += max_ticks;
      return -1;
    }
    // An unlimited wait with no keys left would hang the test. Escape is returned instead, to let
    // the program back out; with a limit of 50, the 51st such wait throws.
    if (++d.exhausted > d.exhaust_limit) throw headless::ScriptExhausted();
    return K_ESC;
  }

  // Uses up a look just as a wait of 0 ticks does. It does not move the clock, so polling alone
  // never brings a delayed key nearer.
  bool key_waiting() override {
    HeadlessData& d = data();
    if (!d.type_ahead.empty()) return true;
    if (d.script.empty()) return false;
    ScriptedKey& next = d.script.front();
    if (next.looks > 0) {
      --next.looks;
      return false;
    }
    return next.delay <= 0.0;
  }

  double now_ticks() override { return data().clock; }
  void bell() override { ++data().bells; }

  PrintOutcome print_page(const std::string& bytes) override {
    if (data().through_spooler) return spool_page(bytes, data().spooler_time_limit);
    data().pages.push_back(bytes);
    return {};
  }

  bool shows(unsigned char c) override {
    constexpr unsigned char first_printable = 0x20, last_printable = 0x7E;
    return !data().plain_ascii || (c >= first_printable && c <= last_printable);
  }

  void shutdown() override {}
};

}  // namespace

std::unique_ptr<Backend> make_headless_backend() { return std::make_unique<HeadlessBackend>(); }
bool headless_requested() { return data().requested; }

}  // namespace textwin

namespace textwin::headless {

void install() {
  HeadlessData& d = data();
  // Drops the script, counters, pages and settings of an earlier test. The flag must be set after
  // this, since the assignment clears it too.
  d = HeadlessData{};
  d.requested = true;
}

// Clears only the request; the recorded pages, steps and counters can still be read.
void uninstall() { data().requested = false; }

// A pause() or after_looks() made before this applies to the first key only, because key() resets
// both.
void keys(std::initializer_list<int> codes) {
  for (int code : codes) key(code);
}

void key(int code) {
  HeadlessData& d = data();
  d.script.push_back({code, d.pending_delay, d.pending_looks});
  d.pending_delay = 0.0;
  d.pending_looks = 0;
}

// Takes code page 437 bytes, not UTF-8, one key for each byte: 'a' becomes 0x1E61, scan code and
// character. A null pointer adds nothing.
void text(const char* cp437) {
  for (const char* p = cp437; p && *p; ++p) key(K_CHAR(static_cast<unsigned char>(*p)));
}

void pause(long ticks) { data().pending_delay += static_cast<double>(ticks); }
void after_looks(int looks) { data().pending_looks += looks; }
// Ignores a pending pause or look count, which stays in place for the next scripted key.
void type_ahead(int code) { data().type_ahead.push_back(code); }
// Keys put in the layer's own queue with KQUEPUT are not counted.
std::size_t keys_left() { return data().script.size() + data().type_ahead.size(); }

void clear_keys() {
  data().script.clear();
  data().type_ahead.clear();
  data().pending_delay = 0.0;
  data().pending_looks = 0;
}

void set_exhaust_limit(int limit) { data().exhaust_limit = limit; }
int exhausted_count() { return data().exhausted; }

int ch(int row, int col) {
  if (row < 0 || row >= SCREEN_ROWS || col < 0 || col >= SCREEN_COLS) return -1;
  return visible_screen().cells[static_cast<std::size_t>(row * SCREEN_COLS + col)].ch;
}

int attr(int row, int col) {
  if (row < 0 || row >= SCREEN_ROWS || col < 0 || col >= SCREEN_COLS) return -1;
  return visible_screen().cells[static_cast<std::size_t>(row * SCREEN_COLS + col)].attr;
}

// For a row off the screen, ch() gives -1 in each column, so the result is SCREEN_COLS bytes of
// 0xFF.
std::string row(int r) {
  std::string out;
  for (int c = 0; c < SCREEN_COLS; ++c) out += static_cast<char>(ch(r, c));
  return out;
}

std::string row_utf8(int r) { return cp437_to_utf8(row(r)); }

std::string screen_utf8() {
  std::string out;
  for (int r = 0; r < SCREEN_ROWS; ++r) {
    if (r) out += '\n';
    out += row_utf8(r);
  }
  return out;
}

// Searches each row on its own, so text that runs on into the next row is not found.
bool contains(const std::string& utf8) {
  for (int r = 0; r < SCREEN_ROWS; ++r)
    if (row_utf8(r).find(utf8) != std::string::npos) return true;
  return false;
}

int cursor_row() { return visible_screen().cursor_row; }
int cursor_col() { return visible_screen().cursor_col; }
bool cursor_visible() { return visible_screen().cursor_visible; }
// Fractions are cut off: 2.75 ticks read as 2.
long ticks() { return static_cast<long>(data().clock); }
int bells() { return data().bells; }
int idle_calls() { return data().idle_calls; }
const std::vector<std::string>& pages() { return data().pages; }
void clear_pages() { data().pages.clear(); }
void print_through_spooler(bool yes) { data().through_spooler = yes; }
void set_spooler_time_limit(int milliseconds) { data().spooler_time_limit = std::chrono::milliseconds(milliseconds); }
void plain_ascii_screen(bool yes) { data().plain_ascii = yes; }

std::vector<std::string> too_small_notice(int columns, int rows) {
  // Without the qualifier the call would find this function itself and recurse without end.
  std::vector<std::string> lines = textwin::too_small_notice(columns, rows);
  for (std::string& line : lines) line = cp437_to_utf8(line);
  return lines;
}
const std::vector<OpeningStep>& opening_steps() { return data().opening_steps; }
void clear_opening_steps() { data().opening_steps.clear(); }

}  // namespace textwin::headless
