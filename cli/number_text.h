// Numbers as text: the shortest text that reads back to the same double, or
// a given count of significant digits, with a decimal point or comma.
#ifndef VAPLOX_CLI_NUMBER_TEXT_H
#define VAPLOX_CLI_NUMBER_TEXT_H

#include <string>

namespace vaplox_cli {

// digits 0: shortest round-trip text; otherwise that many significant
// digits in the style of printf's %g.
void append_number(std::string &out, double value, int digits, bool decimal_comma);

} // namespace vaplox_cli

#endif
