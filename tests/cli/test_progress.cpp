// The progress bar of a long table: on standard error when it is a terminal,
// never otherwise.
#include <gtest/gtest.h>

#include "cli_runner.h"

namespace {

// A table long enough to outlast the bar's quiet start of half a second:
// (h,s) states take the longest; some of the grid lies outside the table.
const std::vector<std::string> long_table = {"--format", "csv", "table", "h=500..3500:200", "s=1..8:200"};

TEST(Progress, ShowsOnATerminalOnly) {
    const CliResult piped = run_cli(long_table);
    ASSERT_EQ(piped.status, 1) << piped.err;
    EXPECT_EQ(piped.err, "");

    // script(1) gives the program a terminal; its standard output still goes to /dev/null.
    std::string command = std::string(VAPLOX_CLI_PROGRAM);
    for (const std::string &arg : long_table) command += " " + arg;
    command += " >/dev/null";
    const CliResult terminal = run_in_terminal(command);
    ASSERT_EQ(terminal.status, piped.status) << terminal.out;
    EXPECT_NE(terminal.out.find("\r["), std::string::npos) << terminal.out;
    EXPECT_NE(terminal.out.find(" %"), std::string::npos) << terminal.out;
    // The bar's line is blanked at the end.
    EXPECT_NE(terminal.out.rfind("\r\033[K"), std::string::npos);
}

} // namespace
