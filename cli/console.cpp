/*
 * Sends each text out in a single fwrite; standard output is also flushed, so that a delayed write
 * error shows in the result.
 */
#include "console.h"

#include <cstdio>
#include <string>

namespace vaplox_cli {

bool write_stdout(std::string_view text) {
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
}

void report(std::string_view line) {
    std::string text = "vaplox-cli: ";
    text.append(line);
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), stderr);
}

} // namespace vaplox_cli
