// Keys: the layer's own queue read before the keyboard, hot keys and the
// help key acting inside any wait, timed waits in clock ticks.
#include <algorithm>
#include <array>
#include <deque>
#include <map>

#include "kit.h"

namespace textwin {
namespace {

constexpr std::size_t queue_capacity = 256;

struct Binding {
  VFUNC function = nullptr;
  int mode = KB_CONSUME;
  bool running = false;
};

struct KeyState {
  std::deque<int> queue;
  std::map<int, Binding> bindings;
  VFUNC idle = nullptr;
  double start_ticks = 0.0;
};

KeyState& state() {
  // Never destroyed: the exit hook may still use it after static destructors ran.
  static KeyState& s = *new KeyState;
  return s;
}

// Scan codes of the US keyboard for the ASCII characters (0 where none).
constexpr std::array<unsigned char, 128> ascii_scan = [] {
  std::array<unsigned char, 128> t{};
  constexpr const char* rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  constexpr unsigned char starts[] = {0x10, 0x1E, 0x2C};
  for (int r = 0; r < 3; ++r)
    for (int i = 0; rows[r][i]; ++i) {
      const auto scan = static_cast<unsigned char>(starts[r] + i);
      const auto lower = static_cast<unsigned char>(rows[r][i]);
      t[lower] = scan;
      t[lower - 'a' + 'A'] = scan;
      t[lower - 'a' + 1] = scan;   // Ctrl+letter
    }
  constexpr const char* digits = "1234567890";
  constexpr const char* shifted = "!@#$%^&*()";
  for (int i = 0; i < 10; ++i) {
    t[static_cast<unsigned char>(digits[i])] = static_cast<unsigned char>(0x02 + i);
    t[static_cast<unsigned char>(shifted[i])] = static_cast<unsigned char>(0x02 + i);
  }
  constexpr struct {
    char plain, shift;
    unsigned char scan;
  } punctuation[] = {{'-', '_', 0x0C}, {'=', '+', 0x0D}, {'[', '{', 0x1A}, {']', '}', 0x1B},
                     {';', ':', 0x27}, {'\'', '"', 0x28}, {'`', '~', 0x29}, {'\\', '|', 0x2B},
                     {',', '<', 0x33}, {'.', '>', 0x34}, {'/', '?', 0x35}, {' ', ' ', 0x39}};
  for (const auto& p : punctuation) {
    t[static_cast<unsigned char>(p.plain)] = p.scan;
    t[static_cast<unsigned char>(p.shift)] = p.scan;
  }
  t[0x08] = 0x0E;   // Backspace
  t[0x09] = 0x0F;   // Tab
  t[0x0D] = 0x1C;   // Enter
  t[0x1B] = 0x01;   // Escape
  return t;
}();

// Scan codes of F1..F12 plain, with Shift, with Ctrl, with Alt.
constexpr unsigned char fkey_scan[4][12] = {
    {0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x41, 0x42, 0x43, 0x44, 0x85, 0x86},
    {0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x5B, 0x5C, 0x5D, 0x87, 0x88},
    {0x5E, 0x5F, 0x60, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x89, 0x8A},
    {0x68, 0x69, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x6F, 0x70, 0x71, 0x8B, 0x8C},
};

// Runs the function bound to key, if any; true when the key is used up.
bool run_binding(int key) {
  auto it = state().bindings.find(key);
  if (it == state().bindings.end() || it->second.running || !it->second.function) return false;
  Binding& b = it->second;
  const int saved_status = TcxlCtl;   // a hot key reports nothing to the wait
  const int mode = b.mode;
  const VFUNC function = b.function;
  b.running = true;
  function();
  // The function may have unbound or rebound keys; look the binding up again.
  auto again = state().bindings.find(key);
  if (again != state().bindings.end()) again->second.running = false;
  TcxlCtl = saved_status;
  return mode == KB_CONSUME;
}

}  // namespace

void keys_reset() {
  KeyState& s = state();
  s.queue.clear();
  s.bindings.clear();
  s.idle = nullptr;
  s.start_ticks = backend().now_ticks();
}

double clock_ticks() { return backend().now_ticks(); }

int read_key(double max_ticks) {
  KeyState& s = state();
  const bool timed = max_ticks >= 0;
  const double deadline = clock_ticks() + (timed ? max_ticks : 0.0);
  for (;;) {
    int key;
    if (!s.queue.empty()) {
      key = s.queue.front();
      s.queue.pop_front();
    } else {
      double remaining = -1.0;
      if (timed) remaining = std::max(0.0, deadline - clock_ticks());
      present_screen();
      key = backend().wait_key(remaining, s.idle);
      if (key < 0) return -1;
    }
    if (help_takes_key(key)) {
      const int saved_status = TcxlCtl;
      help_show_current();
      TcxlCtl = saved_status;
      continue;
    }
    if (run_binding(key)) continue;
    return key;
  }
}

}  // namespace textwin

using namespace textwin;

int KQUEPUT(int key) {
  if (state().queue.size() >= queue_capacity) return fail(TW_QUEUE_FULL);
  state().queue.push_back(key & 0xFFFF);
  return succeed();
}

int KQUECLR() {
  state().queue.clear();
  return succeed();
}

int KEYTIME(int ticks) {
  backend().flush_typeahead();
  const int key = read_key(ticks < 0 ? 0.0 : static_cast<double>(ticks));
  succeed();
  return key;
}

int KEYWAIT() {
  const int key = read_key(-1.0);
  succeed();
  return key;
}

int KEYREAD() {
  // A time-out of no ticks: a waiting key is taken (hot keys and F1 run as
  // in any wait), and without one the call returns at once.
  const int key = read_key(0.0);
  succeed();
  return key;
}

int KEYHIT() {
  succeed();
  return (!state().queue.empty() || backend().key_waiting()) ? 1 : 0;
}

int KBNDSET(int key, VFUNC function, int mode) {
  if (mode != KB_CONSUME && mode != KB_PASS) return fail(TW_BAD_ARGUMENT);
  if (!function) {
    state().bindings.erase(key);
  } else {
    Binding& b = state().bindings[key];
    b.function = function;
    b.mode = mode;
  }
  return succeed();
}

int KEYIDLE(VFUNC function) {
  state().idle = function;
  return succeed();
}

long TICKS() {
  succeed();
  return static_cast<long>(clock_ticks() - state().start_ticks);
}

int K_FKEY(int n, int modifier) {
  if (n < 1 || n > 12 || modifier < 0 || modifier > 3) return 0;
  return fkey_scan[modifier][n - 1] << 8;
}

int K_CHAR(unsigned char c) {
  if (c < 128) return (ascii_scan[c] << 8) | c;
  return c;
}
