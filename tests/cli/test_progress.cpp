// The progress bar of a table or batch longer than one block of rows: on
// standard error when it is a terminal, never otherwise.
#include <gtest/gtest.h>

#include "cli_runner.h"

namespace {

// 10 000 rows: three blocks.
const std::vector<std::string> long_table = {"--format", "csv", "table", "p=1..1000bar:100", "T=10..800C:100",
                                             "--props", "h"};

std::string command_line(const std::vector<std::string> &args) {
    std::string command = VAPLOX_CLI_PROGRAM;
    for (const std::string &arg : args) command += " " + arg;
    return command;
}

TEST(Progress, ShowsOnATerminalOnly) {
    const CliResult piped = run_cli(long_table);
    ASSERT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.err, "");

    // script(1) gives the program a terminal; its standard output still goes to /dev/null.
    const CliResult terminal = run_in_terminal(command_line(long_table) + " >/dev/null");
    ASSERT_EQ(terminal.status, 0) << terminal.out;
    EXPECT_NE(terminal.out.find("\r[" + std::string(16, '#')), std::string::npos) << terminal.out;
    EXPECT_NE(terminal.out.find("] 81 %"), std::string::npos) << terminal.out; // after 8192 rows
    // The bar's line is blanked at the end.
    EXPECT_NE(terminal.out.rfind("\r\033[K"), std::string::npos);

    // One block is no long run.
    const CliResult short_table = run_in_terminal(
        command_line({"--format", "csv", "table", "p=1..1000bar:10", "T=10..800C:10", "--props", "h"}) +
        " >/dev/null");
    EXPECT_EQ(short_table.out, "");
}

// In a narrow terminal the bar is shortened to fit its line: a longer one
// would wrap and leave a line behind at every update.
TEST(Progress, FitsANarrowTerminal) {
    for (const int columns : {30, 12}) {
        const CliResult narrow =
            run_in_terminal("stty cols " + std::to_string(columns) + "; " + command_line(long_table) + " >/dev/null");
        ASSERT_EQ(narrow.status, 0) << narrow.out;
        EXPECT_NE(narrow.out.find("] 81 %"), std::string::npos) << narrow.out;
        std::size_t start = 0;
        for (std::size_t end; (end = narrow.out.find('\r', start + 1)) != std::string::npos; start = end)
            EXPECT_LT(end - start - 1, static_cast<std::size_t>(columns)) << narrow.out.substr(start, end - start);
    }
    // Too narrow for any bar: nothing is drawn.
    const CliResult none = run_in_terminal("stty cols 6; " + command_line(long_table) + " >/dev/null");
    ASSERT_EQ(none.status, 0) << none.out;
    EXPECT_EQ(none.out.find('#'), std::string::npos) << none.out;
    EXPECT_EQ(none.out.find('%'), std::string::npos) << none.out;
}

TEST(Progress, CountsTheRowsOfABatchFromAPipe) {
    char path[] = "/tmp/vaplox_cli_rows_XXXXXX";
    const int file = mkstemp(path);
    std::string rows = "p[bar],T[C]\n";
    for (int k = 0; k < 10000; ++k) rows += std::to_string(1 + k % 900) + "," + std::to_string(10 + k % 780) + "\n";
    ASSERT_EQ(write(file, rows.data(), rows.size()), static_cast<ssize_t>(rows.size()));
    close(file);
    const CliResult piped = run_in_terminal(std::string("cat ") + path + " | " +
                                            command_line({"--lang", "de", "--format", "csv", "batch", "--props", "h"}) +
                                            " >/dev/null");
    const CliResult named = run_in_terminal(command_line({"--format", "csv", "batch", "--props", "h", path}) +
                                            " >/dev/null");
    unlink(path);
    EXPECT_NE(piped.out.find("\r8192 Zeilen"), std::string::npos) << piped.out;
    EXPECT_NE(piped.out.find("vaplox-cli: 10000 Zeilen, 0 fehlerhaft"), std::string::npos) << piped.out;
    // From a file, the share of its bytes read.
    EXPECT_NE(named.out.find(" %"), std::string::npos) << named.out;
}

} // namespace
