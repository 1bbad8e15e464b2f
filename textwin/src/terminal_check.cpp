// The screen is drawn by placing the cursor on the terminal of the standard
// streams; a pipe, a file or a terminal that cannot place the cursor would get
// garbage, so the layer refuses them before anything is drawn.
#include "terminal_check.h"

#include <unistd.h>

#include <curses.h>
#include <term.h>

#include "textwin.h"

namespace textwin {

int terminal_usable() {
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) return TW_NO_TERMINAL;
  // The description is read into a terminal of its own and dropped again.
  TERMINAL* const previous = cur_term;
  int error = 0;
  bool addresses = false;
  if (setupterm(nullptr, STDOUT_FILENO, &error) == OK) {
    const char* const cup = tigetstr("cup");
    addresses = cup != nullptr && cup != reinterpret_cast<const char*>(-1);
    del_curterm(cur_term);
  }
  set_curterm(previous);
  return addresses ? TW_OK : TW_TERMINAL_UNUSABLE;
}

}  // namespace textwin
