// Turns the bytes a terminal sends into PC BIOS key codes: plain characters
// (UTF-8 into code page 437), control keys, and the escape sequences of the
// common terminals (xterm and its modifier forms, VT220, rxvt, the Linux
// console, screen and tmux), with ESC before a function key meaning Alt.
#ifndef TEXTWIN_SRC_KEYDECODE_H
#define TEXTWIN_SRC_KEYDECODE_H

#include <deque>
#include <string>
#include <string_view>

namespace textwin {

class KeyDecoder {
 public:
  void feed(unsigned char byte);
  // No further byte came within the escape delay: a lone ESC is the Escape
  // key, an unfinished sequence is dropped.
  void end_of_burst();
  bool waiting_for_more() const { return !pending_.empty(); }
  bool has_key() const { return !keys_.empty(); }
  int take();
  void reset();

 private:
  void resolve();
  std::string pending_;
  std::deque<int> keys_;
};

// Every key in a byte string, as if the bytes arrived at once and then
// nothing more came.
std::deque<int> decode_keys(std::string_view bytes);

}  // namespace textwin

#endif
