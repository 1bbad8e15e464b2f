// Hands a printed page to the system's print spooler.
#ifndef TEXTWIN_SRC_SPOOLER_H
#define TEXTWIN_SRC_SPOOLER_H

#include <string>

#include "backend.h"

namespace textwin {

// Runs `lp` (or `lpr` when there is no lp) found on PATH, without a shell,
// with the page on its standard input; its own output goes to /dev/null.
PrintOutcome spool_page(const std::string& bytes);
// The full path of an executable named `name` on PATH, or "".
std::string find_on_path(const std::string& name);

}  // namespace textwin

#endif
