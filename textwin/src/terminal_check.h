// Whether the terminal of the standard streams can show the screen.
#ifndef TEXTWIN_SRC_TERMINAL_CHECK_H
#define TEXTWIN_SRC_TERMINAL_CHECK_H

namespace textwin {

// TW_OK, TW_NO_TERMINAL (a standard stream is a pipe or a file) or
// TW_TERMINAL_UNUSABLE (no cursor addressing: TERM=dumb, an unknown TERM).
int terminal_usable();

}  // namespace textwin

#endif
