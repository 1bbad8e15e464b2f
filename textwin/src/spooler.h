// Hands a printed page to the system's print spooler.
#ifndef TEXTWIN_SRC_SPOOLER_H
#define TEXTWIN_SRC_SPOOLER_H

#include <chrono>
#include <string>

#include "backend.h"

namespace textwin {

// Runs `lp` (or `lpr` when there is no lp) found on PATH, without a shell,
// with the page on its standard input; its own output goes to /dev/null.
// A spooler that has not taken the page and ended within the time limit is
// stopped (it and what it started), so that printing cannot hang the program.
constexpr std::chrono::milliseconds spooler_time_limit{20000};
PrintOutcome spool_page(const std::string& bytes, std::chrono::milliseconds time_limit = spooler_time_limit);
// The full path of an executable named `name` on PATH, or "".
std::string find_on_path(const std::string& name);

}  // namespace textwin

#endif
