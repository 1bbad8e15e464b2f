// Standard output and standard error of the program.
#ifndef VAPLOX_CLI_CONSOLE_H
#define VAPLOX_CLI_CONSOLE_H

#include <string_view>

namespace vaplox_cli {

// Writes all of text to standard output; false if that failed.
bool write_stdout(std::string_view text);

// Writes "vaplox-cli: " and the line to standard error.
void report(std::string_view line);

} // namespace vaplox_cli

#endif
