// Terminal bytes to BIOS key codes.
#include "keydecode.h"

#include <array>
#include <vector>

#include "cp437.h"
#include "textwin.h"

namespace textwin {
namespace {

// Cuts a stream of terminal bytes into key codes. KeyDecoder::feed adds each byte to pending_, and
// resolve parses from the front of it until it is empty or holds only the start of something
// longer. The parsers keep no state: each answers NeedMore, which leaves the bytes waiting, or
// Done with the number of bytes to drop and the key to queue, if any. The caller must call
// end_of_burst when input pauses, or a lone ESC would wait for ever.
constexpr unsigned char esc = 0x1B;
constexpr std::size_t longest_sequence = 24;

enum class Status { NeedMore, Done };

struct Parsed {
  Status status = Status::NeedMore;
  std::size_t used = 0;
  int key = 0;   // 0: the bytes make no key
};

Parsed need_more() { return {Status::NeedMore, 0, 0}; }
Parsed done(std::size_t used, int key) { return {Status::Done, used, key}; }

// The xterm modifier parameter: 1 + (Shift 1, Alt 2, Ctrl 4).
struct Modifiers {
  bool shift = false, alt = false, ctrl = false;
};

// Parameter 5 gives bits 4, which is Ctrl; 6 gives bits 5, Shift with Ctrl. 0 (left out) and 1
// both mean no modifier.
Modifiers modifiers_of(int parameter) {
  const int bits = parameter > 1 ? parameter - 1 : 0;
  return {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
}

// K_FKEY takes a single modifier, so of several held together Alt wins over Ctrl, and Ctrl over
// Shift.
int fkey(int n, const Modifiers& m) { return K_FKEY(n, m.alt ? 3 : m.ctrl ? 2 : m.shift ? 1 : 0); }

int arrow(char final, const Modifiers& m) {
  switch (final) {
    case 'A': return m.ctrl ? K_CTRL_UP : m.alt ? K_ALT_UP : K_UP;
    case 'B': return m.ctrl ? K_CTRL_DOWN : m.alt ? K_ALT_DOWN : K_DOWN;
    case 'C': return m.ctrl ? K_CTRL_RIGHT : m.alt ? K_ALT_RIGHT : K_RIGHT;
    case 'D': return m.ctrl ? K_CTRL_LEFT : m.alt ? K_ALT_LEFT : K_LEFT;
    case 'H': return m.ctrl ? K_CTRL_HOME : K_HOME;
    case 'F': return m.ctrl ? K_CTRL_END : K_END;
    case 'P': return fkey(1, m);
    case 'Q': return fkey(2, m);
    case 'R': return fkey(3, m);
    case 'S': return fkey(4, m);
    default: return 0;
  }
}

// The numbered keys of "ESC [ n ~" (VT220, xterm, rxvt).
int tilde_key(int n, const Modifiers& m) {
  switch (n) {
    case 1: case 7: return m.ctrl ? K_CTRL_HOME : K_HOME;
    case 2: return K_INS;
    case 3: return K_DEL;
    case 4: case 8: return m.ctrl ? K_CTRL_END : K_END;
    case 5: return m.ctrl ? K_CTRL_PGUP : K_PGUP;
    case 6: return m.ctrl ? K_CTRL_PGDN : K_PGDN;
    // The numbers skip 16 and 22, hence the changing offsets: 15 is F5, 17 is F6, 21 is F10 and 23
    // is F11.
    case 11: case 12: case 13: case 14: case 15: return fkey(n - 10, m);
    case 17: case 18: case 19: case 20: case 21: return fkey(n - 11, m);
    case 23: case 24: return fkey(n - 12, m);
    default: break;
  }
  // rxvt sends Shift+F3 .. Shift+F10 as numbers of their own.
  constexpr std::array<std::pair<int, int>, 8> rxvt_shifted = {
      {{25, 3}, {26, 4}, {28, 5}, {29, 6}, {31, 7}, {32, 8}, {33, 9}, {34, 10}}};
  for (const auto& [number, f] : rxvt_shifted)
    if (n == number) return K_FKEY(f, 1);
  return 0;
}

// Splits at semicolons: "1;5" gives {1, 5}. An omitted number counts as 0, and the result is never
// empty, so callers may read element 0 unchecked.
std::vector<int> parameters(std::string_view text) {
  std::vector<int> values{0};
  for (char c : text) {
    if (c == ';') {
      values.push_back(0);
    } else if (c >= '0' && c <= '9') {
      // Digits are ignored once the value reaches 10000, so it stays below 100000 and cannot
      // overflow.
      if (values.back() < 10000) values.back() = values.back() * 10 + (c - '0');
    }
  }
  return values;
}

int csi_key(std::string_view params, char final) {
  const std::vector<int> p = parameters(params);
  Modifiers m = modifiers_of(p.size() > 1 ? p[1] : 0);
  // Older xterms send the modifier alone: ESC [ 5 C for Ctrl+Right.
  if (p.size() == 1 && final != '~' && final != '^' && final != '$') m = modifiers_of(p[0]);
  if (final == '~' || final == '^' || final == '$') {
    if (final == '^') m.ctrl = true;   // rxvt
    if (final == '$') m.shift = true;  // rxvt
    return tilde_key(p[0], m);
  }
  if (final == 'Z') return K_SHIFT_TAB;
  return arrow(final, m);
}

int ss3_key(std::string_view digits, char final) {
  const Modifiers m = modifiers_of(parameters(digits)[0]);
  switch (final) {
    case 'a': return K_CTRL_UP;   // rxvt
    case 'b': return K_CTRL_DOWN;
    case 'c': return K_CTRL_RIGHT;
    case 'd': return K_CTRL_LEFT;
    case 'M': return K_ENTER;     // keypad Enter
    case 'j': return K_CHAR('*');
    case 'k': return K_CHAR('+');
    case 'm': return K_CHAR('-');
    case 'n': return K_CHAR('.');
    case 'o': return K_CHAR('/');
    default: break;
  }
  // The keypad digits run in order from 'p' for 0 to 'y' for 9, so 'r' gives '2'.
  if (final >= 'p' && final <= 'y') return K_CHAR(static_cast<unsigned char>('0' + (final - 'p')));
  return arrow(final, m);
}

bool is_function_key(int key) {
  for (int n = 1; n <= 12; ++n)
    if (key == K_FKEY(n, 0)) return true;
  return false;
}

// Alt with a function key sent after the ESC prefix.
int with_alt(int key) {
  for (int n = 1; n <= 12; ++n)
    if (key == K_FKEY(n, 0)) return K_FKEY(n, 3);
  return key;
}

int control_key(unsigned char c) {
  switch (c) {
    case '\r': case '\n': return K_ENTER;
    case '\t': return K_TAB;
    case 0x08: case 0x7F: return K_BACKSPACE;
    case 0x00: return 0;
    default: return K_CHAR(c);
  }
}

std::size_t utf8_length(unsigned char lead) {
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

Parsed parse_utf8(std::string_view s) {
  const std::size_t length = utf8_length(static_cast<unsigned char>(s[0]));
  if (length == 0) return done(1, 0);   // a stray continuation byte
  // A wrong byte drops only those before it and is then parsed afresh: 0xE2 followed by 'A' loses
  // 0xE2 but still gives the A. Checking before the length test finds this without waiting for the
  // full length.
  for (std::size_t i = 1; i < s.size() && i < length; ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return done(i, 0);
  if (s.size() < length) return need_more();
  char32_t u = 0;
  if (decode_utf8(s.substr(0, length), 0, u) != length) return done(length, 0);
  const int c = unicode_to_cp437(u);
  // A character with no place in code page 437 is consumed whole but makes no key.
  return done(length, c < 0 ? 0 : K_CHAR(static_cast<unsigned char>(c)));
}

Parsed parse_escape(std::string_view s);

Parsed parse_csi(std::string_view s) {
  if (s.size() < 3) return need_more();
  if (s[2] == '[') {   // Linux console F1..F5: ESC [ [ A..E
    if (s.size() < 4) return need_more();
    const char final = s[3];
    return done(4, (final >= 'A' && final <= 'E') ? K_FKEY(final - 'A' + 1, 0) : 0);
  }
  for (std::size_t j = 2; j < s.size(); ++j) {
    const auto c = static_cast<unsigned char>(s[j]);
    if (c >= 0x40 && c <= 0x7E) return done(j + 1, csi_key(s.substr(2, j - 2), static_cast<char>(c)));
    // '$' lies below the range of final bytes, so rxvt's shifted form needs its own test: ESC [ 2
    // 3 $ is Shift+F11. At least one byte must come before it.
    if (c == '$' && j > 2) return done(j + 1, csi_key(s.substr(2, j - 2), '$'));
    // The offending byte is not counted as used, so an ESC that interrupts a sequence starts a new
    // one.
    if (c < 0x20 || c > 0x3F) return done(j, 0);   // broken off: drop what came
  }
  // Gives up on a sequence that never ends, which would otherwise hold back all later keys.
  if (s.size() > longest_sequence) return done(s.size(), 0);
  return need_more();
}

Parsed parse_ss3(std::string_view s) {
  std::size_t j = 2;
  while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j;
  if (j >= s.size()) return s.size() > longest_sequence ? done(s.size(), 0) : need_more();
  return done(j + 1, ss3_key(s.substr(2, j - 2), s[j]));
}

Parsed parse_escape(std::string_view s) {
  if (s.size() < 2) return need_more();
  const auto next = static_cast<unsigned char>(s[1]);
  if (next == esc) {   // ESC as Alt before a function key sequence
    // Parses what follows as if the first ESC were absent. ESC ESC O P gives an inner F1 of 3
    // bytes, so 4 are used and the key is Alt+F1. For an arrow only the first ESC is used, as
    // Escape, and the arrow is parsed next.
    const Parsed inner = parse_escape(s.substr(1));
    if (inner.status == Status::NeedMore) return need_more();
    if (inner.used > 1 && is_function_key(inner.key)) return done(1 + inner.used, with_alt(inner.key));
    return done(1, K_ESC);   // Escape, then what follows on its own
  }
  if (next == '[') return parse_csi(s);
  if (next == 'O') return parse_ss3(s);
  // Any other ESC is the Escape key even when a key follows at once: a quick
  // Escape and then a letter or an arrow is likelier than Alt with it.
  return done(1, K_ESC);
}

Parsed parse(std::string_view s) {
  const auto first = static_cast<unsigned char>(s[0]);
  if (first == esc) return parse_escape(s);
  if (first >= 0x80) return parse_utf8(s);
  if (first < 0x20 || first == 0x7F) return done(1, control_key(first));
  return done(1, K_CHAR(first));
}

}  // namespace

void KeyDecoder::feed(unsigned char byte) {
  pending_ += static_cast<char>(byte);
  resolve();
}

void KeyDecoder::resolve() {
  while (!pending_.empty()) {
    const Parsed p = parse(pending_);
    if (p.status == Status::NeedMore) return;
    if (p.key) keys_.push_back(p.key);
    // At least one byte goes on each pass, so the loop must end.
    pending_.erase(0, p.used ? p.used : 1);
  }
}

void KeyDecoder::end_of_burst() {
  if (pending_.empty()) return;
  if (static_cast<unsigned char>(pending_[0]) == esc) {
    // ESC bytes alone have been waiting as possible Alt prefixes; each now counts as an Escape
    // key.
    if (pending_.find_first_not_of('\x1b') == std::string::npos) {
      for (std::size_t i = 0; i < pending_.size(); ++i) keys_.push_back(K_ESC);
    } else if (pending_.size() == 2) {   // Escape, then [ or O: no sequence after all
      keys_.push_back(K_ESC);
      keys_.push_back(K_CHAR(static_cast<unsigned char>(pending_[1])));
    }
  }
  // Also drops a UTF-8 character that was cut short, so it cannot mix with the next burst.
  pending_.clear();
}

// Call only when has_key() is true: reading the front of an empty deque is undefined.
int KeyDecoder::take() {
  const int key = keys_.front();
  keys_.pop_front();
  return key;
}

void KeyDecoder::reset() {
  pending_.clear();
  keys_.clear();
}

std::deque<int> decode_keys(std::string_view bytes) {
  KeyDecoder decoder;
  for (char c : bytes) decoder.feed(static_cast<unsigned char>(c));
  decoder.end_of_burst();
  std::deque<int> keys;
  while (decoder.has_key()) keys.push_back(decoder.take());
  return keys;
}

}  // namespace textwin
